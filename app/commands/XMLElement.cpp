/*
 * Owns a node's children in insertion order and steps over them with a cursor stored in the node
 * itself, so two walks over one node disturb each other.
 */
#include "app/commands/XMLElement.h"

CXMLElement* CXMLElement::AddChild(std::unique_ptr<CXMLElement> child) {
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

CXMLElement* CXMLElement::GetFirstChild() {
    m_cursor = 0;
    return m_children.empty() ? nullptr : m_children[0].get();
}

CXMLElement* CXMLElement::GetNextChild() {
    if (m_cursor + 1 >= m_children.size()) {
        // Parking the cursor at the size keeps later calls returning null until GetFirstChild
        // resets it.
        m_cursor = m_children.size();
        return nullptr;
    }
    return m_children[++m_cursor].get();
}

std::string CXMLElement::GetAttribute(const std::string& name, bool* found) const {
    for (const auto& c : m_children) {
        if (c->GetKind() != KIND_ATTRIBUTE) continue;
        if (c->GetName() == name) {
            if (found) *found = true;
            return c->GetText();
        }
    }
    if (found) *found = false;
    return {};
}
