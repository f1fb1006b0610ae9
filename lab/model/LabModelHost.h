#pragma once
// What the lab model asks of the window side: message boxes, redrawing the lab and the library
// bar's device rows. The lab view implements it; without one the model uses the platform's
// message box and draws nothing, which is how the model runs in tests.
#include <string>

class CLabModelHost {
public:
    virtual ~CLabModelHost() = default;

    // A modal message box (platform button flags); the answer.
    virtual int ShowMessage(const std::string& text, const std::string& caption, unsigned type);
    // Draws the lab now (and the screen of the controller window of the machine kind).
    virtual void Redraw() {}
    // The library bar forgets the row of an element or wire.
    virtual void RemoveElementItem(int id) {}

    // The host used when a model has none.
    static CLabModelHost& Default();
};
