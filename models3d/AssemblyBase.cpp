/*
 * Bookkeeping for a connection type: a stock count that is lowered only in full amounts, and an
 * ordered list of user parts without duplicates.
 */
#include "models3d/AssemblyBase.h"

#include <algorithm>

CAssemblyBase::CAssemblyBase(std::string id, std::string name, std::string tip)
    : m_name(std::move(name)), m_id(std::move(id)), m_tip(std::move(tip)) {}

int CAssemblyBase::TakeCount(int n) {
    if (m_count < n) return 0;
    m_count -= n;
    return 1;
}

int CAssemblyBase::AddUser(CAssemblyPart* part) {
    if (!part || std::find(m_users.begin(), m_users.end(), part) != m_users.end()) return 0;
    m_users.push_back(part);
    return 1;
}

CAssemblyPart* CAssemblyBase::GetNextUser(const CAssemblyPart* after) const {
    if (!after) return m_users.empty() ? nullptr : m_users.front();
    // Each step searches again from the front, so the list itself holds no cursor; the end test
    // must come first, since at + 1 is invalid there.
    const auto at = std::find(m_users.begin(), m_users.end(), after);
    if (at == m_users.end() || at + 1 == m_users.end()) return nullptr;
    return *(at + 1);
}
