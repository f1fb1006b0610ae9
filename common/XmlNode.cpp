/*
 * Holds the tree: a node owns its children in a map keyed by insertion number and keeps a plain
 * pointer up to its parent. GetFirstChild and GetNextChild share the node's single cursor, so two
 * walks of one node cannot overlap. Deletion moves whole subtrees to a work list instead of
 * letting destructors nest.
 */
#include "common/XmlNode.h"

#include <atomic>
#include <vector>

namespace {

std::atomic<int> g_liveNodes{0};

// Detaches the children before they are destroyed, so a deep tree never recurses.
void DestroyChildren(std::map<int, std::unique_ptr<CXmlNode>>& children,
                     std::vector<std::unique_ptr<CXmlNode>>& pending) {
    for (auto& [number, child] : children) pending.push_back(std::move(child));
    children.clear();
}

}  // namespace

CXmlNode::CXmlNode(std::string name, CXmlNode* parent) : m_name(std::move(name)), m_parent(parent) { ++g_liveNodes; }

CXmlNode::~CXmlNode() {
    DeleteChildren();
    --g_liveNodes;
}

int CXmlNode::LiveCount() { return g_liveNodes.load(); }

CXmlNode* CXmlNode::AddChild(const std::string& name) {
    // Highest number plus one: after children 0, 1 and 2 comes 3. Children go only all together,
    // so the numbers have no gaps.
    int number = m_children.empty() ? 0 : m_children.rbegin()->first + 1;
    auto& slot = m_children[number];
    slot = std::make_unique<CXmlNode>(name, this);
    return slot.get();
}

CXmlNode* CXmlNode::GetFirstChild() {
    m_open = true;
    // Child 0 is returned here, so the cursor already names the next one.
    m_cursor = 1;
    return GetChild(0);
}

CXmlNode* CXmlNode::GetNextChild() {
    CXmlNode* child = GetChild(m_cursor);
    if (child != nullptr) ++m_cursor;
    return child;
}

CXmlNode* CXmlNode::GetChild(int number) const {
    auto it = m_children.find(number);
    return it == m_children.end() ? nullptr : it->second.get();
}

const std::string& CXmlNode::GetValue(const std::string& name) { return m_values[name]; }

void CXmlNode::DeleteChildren() {
    m_values.clear();
    m_cursor = 0;
    std::vector<std::unique_ptr<CXmlNode>> pending;
    DestroyChildren(m_children, pending);
    while (!pending.empty()) {
        std::unique_ptr<CXmlNode> node = std::move(pending.back());
        pending.pop_back();
        // The popped node gives up its children before it dies at the end of this pass, so its own
        // destructor finds none.
        DestroyChildren(node->m_children, pending);
    }
}

void CXmlNode::ResetCounters() {
    std::vector<CXmlNode*> pending{this};
    while (!pending.empty()) {
        CXmlNode* node = pending.back();
        pending.pop_back();
        node->m_cursor = 0;
        for (auto& [number, child] : node->m_children) pending.push_back(child.get());
    }
}
