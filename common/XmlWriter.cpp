/*
 * Writes the file as the calls come in: m_open holds the names of the open elements, and its size
 * gives the indentation of the next line. Attributes wait in m_attributes until OpenElement or
 * WriteElement takes them. The closing tags come from CloseElement or CloseAll, as the destructor
 * closes just the file. With no file open, text is dropped while the element stack still works.
 */
#include "common/XmlWriter.h"

CXmlWriter::CXmlWriter(std::string path) : m_path(std::move(path)) {
    m_file = std::fopen(m_path.c_str(), "wb");
    if (m_file == nullptr) {
        std::fputs("Unable to open output file", stdout);
        return;
    }
    Write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
}

CXmlWriter::~CXmlWriter() {
    if (m_file != nullptr) std::fclose(m_file);
}

void CXmlWriter::Write(const std::string& text) {
    if (m_file != nullptr) std::fwrite(text.data(), 1, text.size(), m_file);
}

void CXmlWriter::NewLine() {
    // The break comes before the line, so the file ends without one; two open elements give a
    // break and two tabs.
    std::string text(1, '\n');
    text.append(m_open.size(), '\t');
    Write(text);
}

std::string CXmlWriter::TakeAttributes() {
    std::string text;
    for (auto it = m_attributes.rbegin(); it != m_attributes.rend(); ++it)
        text += " " + it->first + "=\"" + it->second + "\"";
    m_attributes.clear();
    return text;
}

void CXmlWriter::AddAttribute(const std::string& name, const std::string& value) {
    m_attributes.emplace_back(name, value);
}

void CXmlWriter::OpenElement(const std::string& name) {
    NewLine();
    Write("<" + name + TakeAttributes() + ">");
    // Pushed after writing, so the tag stands at its parent's depth; CloseElement pops first for
    // the same reason.
    m_open.push_back(name);
}

void CXmlWriter::WriteElement(const std::string& name, const std::string& text) {
    NewLine();
    Write("<" + name + TakeAttributes() + ">" + text + "</" + name + ">");
}

void CXmlWriter::WriteComment(const std::string& text) {
    NewLine();
    Write("<!--" + text + "-->");
}

void CXmlWriter::CloseElement() {
    if (m_open.empty()) return;
    std::string name = std::move(m_open.back());
    m_open.pop_back();
    NewLine();
    Write("</" + name + ">");
}

void CXmlWriter::CloseAll() {
    while (!m_open.empty()) CloseElement();
    if (m_file != nullptr) std::fclose(m_file);
    m_file = nullptr;
}
