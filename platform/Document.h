#pragma once
// The base of the program's documents: the file a document was opened on and its title. The
// documents of the workspaces derive from it; a document is created and owned by its template.
#include <string>

class CDocument {
public:
    virtual ~CDocument() = default;
    // Opens the document on a file; false when it cannot be opened (the template then drops it).
    virtual bool OnOpenDocument(const std::string& path) {
        m_pathName = path;
        return true;
    }
    const std::string& GetPathName() const { return m_pathName; }
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetTitle() const { return m_title; }

private:
    std::string m_pathName, m_title;
};
