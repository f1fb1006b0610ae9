#pragma once
// Reader of XML files written one element per line (as CXmlWriter writes them): opening lines
// open an element, "</...>" lines close the current one, one-line elements "<name>text</name>"
// become values of the current element; "<?" and "<!" lines are skipped. Attributes are not read.
// A line that does not start with "<" (a blank line too), a closing line without an open element,
// a one-line element outside any element, a second top-level element or a line over 999
// characters fails the load, and the tree is then empty.
#include "common/XmlNode.h"

#include <memory>
#include <string>
#include <string_view>

class CXmlReader {
public:
    static constexpr size_t kMaxLineLength = 999;

    // Loads the file at once; prints "Fle opened successfuly" or "Unable to open file".
    explicit CXmlReader(std::string path);
    // Prints "\nAll Node Objects deleted" when no node is left alive.
    ~CXmlReader();
    CXmlReader(const CXmlReader&) = delete;
    CXmlReader& operator=(const CXmlReader&) = delete;

    bool IsLoaded() const { return m_root != nullptr; }
    CXmlNode* GetRoot() const { return m_root.get(); }
    const std::string& GetPath() const { return m_path; }

private:
    bool Load(std::string_view data);
    bool ReadLine(std::string_view line);

    std::string m_path;
    std::unique_ptr<CXmlNode> m_root;
    CXmlNode* m_current = nullptr;
};
