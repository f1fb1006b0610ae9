#pragma once
// The shell's small XML reader and writer, and the conversion of an exam's measurement standards
// (one XML text) into standard files: one INI file per "stndname" element, with a section "Count"
// and one section "Measure<j>" per measurement, written into the folder set with SetFolder.
//
// The format it reads has no comments, CDATA, entities or self-closing tags. Documents over
// 4 MiB and nesting deeper than 64 levels are refused; an element never closed is dropped with
// everything after it at its level.
#include "app/commands/XMLElement.h"

#include <memory>
#include <string>
#include <vector>

class CXMLFile {
public:
    static constexpr size_t kMaxDocument = 4u << 20;
    static constexpr int kMaxDepth = 64;

    CXMLFile();
    virtual ~CXMLFile() = default;
    CXMLFile(const CXMLFile&) = delete;
    CXMLFile& operator=(const CXMLFile&) = delete;

    // 1 when the text parsed; 0 when it could not be read, is empty or too large, or an element's
    // content failed to parse (the tree built so far stays until the next load or Close).
    int LoadFile(const std::string& path);
    int LoadBuffer(const char* text, size_t length);
    // 1 when written; 0 without a tree or when the file cannot be written.
    int SaveFile(const std::string& path) const;
    void Close();

    void SetFolder(const std::string& folder) { m_folder = folder; }
    // Writes the standard files; standards whose name is not a plain file name are skipped.
    void ConvertStandards();

    // Depth-first from the root's children; the match (the n-th, counted from 1) becomes the found
    // element. Null when there is none.
    CXMLElement* FindElement(const std::string& name) { return FindNthElement(name, 1); }
    CXMLElement* FindNthElement(const std::string& name, int n);
    CXMLElement* GetFoundElement() const { return m_found; }
    // Shows the n-th (0 for the first) match in a message box: "name=value" of an attribute,
    // "name=<child count>" of an element.
    void ShowElement(const std::string& name, int n);

    CXMLElement* GetRoot() const { return m_root.get(); }
    const std::string& GetDocumentName() const { return m_documentName; }
    const std::vector<std::string>& GetStandardNames() const { return m_standardNames; }
    const std::vector<std::string>& GetStandardFiles() const { return m_standardFiles; }
    int GetStandardCount() const { return int(m_standardNames.size()); }

private:
    int Parse();
    bool ParseRange(size_t begin, size_t end, CXMLElement* parent, int depth);

    std::string m_buffer;
    std::unique_ptr<CXMLElement> m_root;
    std::string m_folder;
    std::string m_documentName;
    std::vector<std::string> m_standardFiles;
    std::vector<std::string> m_standardNames;
    CXMLElement* m_found = nullptr;
};
