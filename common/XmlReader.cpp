/*
 * Builds the CXmlNode tree in the constructor: Load cuts the text into lines and ReadLine acts on
 * them one by one, with m_current as the innermost open element. An opening line moves m_current
 * down to the new node, a closing line moves it up to the parent, and a one-line element leaves it
 * in place. A refused line ends the load and drops the whole tree.
 */
#include "common/XmlReader.h"

#include "common/IniStore.h"

#include <cstdio>

namespace {

std::string_view Strip(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The element name after "<": up to the first blank, tab or ">".
std::string ElementName(std::string_view line) {
    std::string_view rest = line.substr(1);
    return std::string(rest.substr(0, rest.find_first_of(" \t>")));
}

}  // namespace

CXmlReader::CXmlReader(std::string path) : m_path(std::move(path)) {
    std::string data;
    if (!kt::ReadWholeFile(m_path, data)) {
        std::fputs("Unable to open file", stdout);
        return;
    }
    std::fputs("Fle opened successfuly", stdout);
    if (!Load(data)) m_root.reset();
    // Points into the tree, which a failed load has just deleted, and is needed during loading
    // only.
    m_current = nullptr;
}

CXmlReader::~CXmlReader() {
    // The tree goes first, otherwise its own nodes would still be in the live count.
    m_root.reset();
    if (CXmlNode::LiveCount() == 0) std::fputs("\nAll Node Objects deleted", stdout);
}

bool CXmlReader::Load(std::string_view data) {
    while (!data.empty()) {
        size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        // A final line break leaves no data, so it does not count as a blank line at the end.
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
        // The limit applies to the raw line, with indentation and carriage return, because
        // stripping comes after.
        if (line.size() > kMaxLineLength || !ReadLine(Strip(line))) return false;
    }
    return true;
}

bool CXmlReader::ReadLine(std::string_view line) {
    if (line.empty() || line.front() != '<') return false;
    if (line.size() >= 2 && (line[1] == '!' || line[1] == '?')) return true;
    if (line.size() >= 2 && line[1] == '/') {
        if (m_current == nullptr) return false;
        m_current->SetOpen(false);
        m_current = m_current->GetParent();
        return true;
    }
    // Without a second "<" this is an opening line.
    if (line.find('<', 1) == std::string_view::npos) {
        if (m_current != nullptr) {
            m_current = m_current->AddChild(ElementName(line));
        } else if (m_root == nullptr) {
            m_root = std::make_unique<CXmlNode>(ElementName(line));
            m_current = m_root.get();
        } else {
            return false;  // a second top-level element
        }
        return true;
    }
    if (m_current == nullptr) return false;
    size_t open = line.find('>');
    std::string value;
    if (open != std::string_view::npos) {
        std::string_view rest = line.substr(open + 1);
        // For "<a>x</a>" open is 2, rest is "x</a>", and the cut leaves "x".
        value.assign(rest.substr(0, rest.find('<')));
    }
    m_current->SetValue(ElementName(line), value);
    return true;
}
