#pragma once
// One node of the shell's small XML tree: an element (1), an attribute (2, with its value) or a
// text (3, the name holding the text). Attributes of an element come before its other children.
#include <memory>
#include <string>
#include <vector>

class CXMLElement {
public:
    enum Kind : int { KIND_ELEMENT = 1, KIND_ATTRIBUTE = 2, KIND_TEXT = 3 };

    CXMLElement() = default;
    CXMLElement(std::string name, int kind) : m_name(std::move(name)), m_kind(kind) {}
    virtual ~CXMLElement() = default;
    CXMLElement(const CXMLElement&) = delete;
    CXMLElement& operator=(const CXMLElement&) = delete;

    void SetName(std::string name, int kind) {
        m_name = std::move(name);
        m_kind = kind;
    }
    void SetText(std::string text) { m_value = std::move(text); }
    // The parent owns the child; returns it.
    CXMLElement* AddChild(std::unique_ptr<CXMLElement> child);

    const std::string& GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    // The value of an attribute; empty for other kinds.
    const std::string& GetText() const { return m_value; }
    int GetChildCount() const { return int(m_children.size()); }
    // The child walk: the first child (resetting the cursor), then each next one; null at the end.
    CXMLElement* GetFirstChild();
    CXMLElement* GetNextChild();
    CXMLElement* GetLastChild() const { return m_children.empty() ? nullptr : m_children.back().get(); }
    CXMLElement* GetChild(int i) const { return i >= 0 && i < GetChildCount() ? m_children[size_t(i)].get() : nullptr; }
    // The value of the attribute child of that name; found tells whether there is one.
    std::string GetAttribute(const std::string& name, bool* found = nullptr) const;

private:
    std::string m_name;
    int m_kind = KIND_ELEMENT;
    std::string m_value;
    std::vector<std::unique_ptr<CXMLElement>> m_children;
    size_t m_cursor = 0;
};
