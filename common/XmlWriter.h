#pragma once
// Writer of XML files one element per line, indented by one tab per open element, after the
// header "<?xml version="1.0" encoding="UTF-8" ?>". Texts are written as given (no escaping).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class CXmlWriter {
public:
    // Creates or empties the file; prints "Unable to open output file" when it cannot.
    explicit CXmlWriter(std::string path);
    ~CXmlWriter();
    CXmlWriter(const CXmlWriter&) = delete;
    CXmlWriter& operator=(const CXmlWriter&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    const std::string& GetPath() const { return m_path; }
    int GetDepth() const { return int(m_open.size()); }

    // Waits for the next element; written in the reverse order of adding.
    void AddAttribute(const std::string& name, const std::string& value);
    void OpenElement(const std::string& name);
    void WriteElement(const std::string& name, const std::string& text);
    void WriteComment(const std::string& text);
    // Closes the last open element; nothing when none is open.
    void CloseElement();
    // Closes every open element and the file.
    void CloseAll();

private:
    void Write(const std::string& text);
    void NewLine();
    std::string TakeAttributes();

    std::FILE* m_file = nullptr;
    std::string m_path;
    std::vector<std::string> m_open;
    std::vector<std::pair<std::string, std::string>> m_attributes;
};
