#pragma once
// The welcome page's document: it holds no data, a new one only initialises, and saving or
// loading it does nothing. It lives for the whole run, like the page.
class CWelcomeDoc {
public:
    bool OnNewDocument() { return true; }
    void Serialize() {}
};
