#pragma once
// A node of the line-oriented XML tree: an element with its numbered child elements and the
// one-line elements directly inside it as name/text values. Texts are 8-bit, as in the file.
#include <map>
#include <memory>
#include <string>

class CXmlNode {
public:
    explicit CXmlNode(std::string name, CXmlNode* parent = nullptr);
    ~CXmlNode();  // deletes the subtree, however deep, without recursion
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    const std::string& GetName() const { return m_name; }
    CXmlNode* GetParent() const { return m_parent; }

    // The new child takes the next insertion number (0, 1, 2 ...).
    CXmlNode* AddChild(const std::string& name);
    // The child walk: the first child (and the open flag set), then each next one; null at the end.
    CXmlNode* GetFirstChild();
    CXmlNode* GetNextChild();
    CXmlNode* GetChild(int number) const;
    int GetChildCount() const { return int(m_children.size()); }

    // Getting a missing name adds it with an empty text.
    const std::string& GetValue(const std::string& name);
    void SetValue(const std::string& name, const std::string& text) { m_values[name] = text; }
    const std::map<std::string, std::string>& GetValues() const { return m_values; }

    // Deletes all children and empties the values.
    void DeleteChildren();
    // Restarts the child walk of the whole subtree.
    void ResetCounters();

    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }

    // Nodes alive in the process.
    static int LiveCount();

private:
    std::string m_name;
    CXmlNode* m_parent;
    std::map<int, std::unique_ptr<CXmlNode>> m_children;
    std::map<std::string, std::string> m_values;
    int m_cursor = 0;
    bool m_open = false;
};
