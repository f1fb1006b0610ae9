/*
 * Keeps failure counts in two tables, by address and by name, and turns them into deadlines.
 * Failed raises both counts, and Wait reads the deadlines without counting. Stale entries go when
 * they are looked up or when a full table needs room. Nothing here locks, so calls need outside
 * serialization.
 */
#include "server/core/LoginGuard.h"

#include <algorithm>

CLoginGuard::Entry* CLoginGuard::Find(Table& table, const std::string& key, Clock::time_point now) {
    const auto it = table.find(key);
    if (it == table.end()) return nullptr;
    // Age runs from the last failure, whatever until says, so forgetAfter must not be shorter than
    // maxDelay or a wait ends early.
    if (now - it->second.last >= m_limits.forgetAfter) {
        table.erase(it);
        return nullptr;
    }
    return &it->second;
}

CLoginGuard::Clock::duration CLoginGuard::Wait(const std::string& address, const std::string& name,
                                               Clock::time_point now) {
    Clock::duration wait{};
    for (const Entry* entry : {Find(m_addresses, address, now), Find(m_names, name, now)})
        if (entry && entry->until > now) wait = std::max(wait, entry->until - now);
    return wait;
}

void CLoginGuard::MakeRoom(Table& table, Clock::time_point now) {
    if (table.size() < m_limits.maxEntries) return;
    std::erase_if(table, [&](const auto& entry) { return now - entry.second.last >= m_limits.forgetAfter; });
    // The empty check matters for a maxEntries of 0, where erasing end() would be undefined.
    if (table.size() < m_limits.maxEntries || table.empty()) return;
    const auto oldest = std::min_element(table.begin(), table.end(),
                                         [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
    table.erase(oldest);
}

CLoginGuard::Entry& CLoginGuard::Count(Table& table, const std::string& key, int freeFailures, Clock::time_point now) {
    Entry* found = Find(table, key, now);
    if (!found) {
        MakeRoom(table, now);
        found = &table[key];
    }
    Entry& entry = *found;
    ++entry.failures;
    entry.last = now;
    // With the default limits for a name, failure 4 gives over 1 and 1 s, failure 5 gives 2 s, and
    // failure 9 would give 32 s but is held to 30 s.
    const int over = entry.failures - freeFailures;
    if (over > 0) {
        // Doubling from the first delay; the shift is bounded long before it could overflow.
        const auto delay = std::min<Clock::duration>(m_limits.firstDelay * (int64_t(1) << std::min(over - 1, 20)),
                                                     m_limits.maxDelay);
        entry.until = now + delay;
    }
    return entry;
}

CLoginGuard::Failure CLoginGuard::Failed(const std::string& address, const std::string& name, Clock::time_point now) {
    Failure failure;
    const Entry& byAddress = Count(m_addresses, address, m_limits.freeFailuresPerAddress, now);
    failure.addressFailures = byAddress.failures;
    const Entry& byName = Count(m_names, name, m_limits.freeFailuresPerName, now);
    // An entry still within its free failures has no deadline set; the zero keeps its negative
    // difference out.
    failure.wait = std::max({Clock::duration{}, byAddress.until - now, byName.until - now});
    return failure;
}

void CLoginGuard::Succeeded(const std::string& name) { m_names.erase(name); }
