/*
 * Paces handshake starts with a token bucket and two counts of running handshakes, one in all and
 * one per address. Ask queues an id, and Next walks that queue, taking a slot and a token for each
 * id it hands out. The slot stays taken until Release is called with the same address. Forget only
 * erases the id from the waiting map; its entry in the order queue is dropped by a later Next.
 */
#include "net/HandshakeAdmission.h"

#include <algorithm>

namespace ktnet {

// Limits below 1 become 1: zero would admit nothing, and perSecond is a divisor in UntilNextStart.
// The next Refill starts with a full bucket, while handshakes already running stay counted.
void CHandshakeAdmission::SetLimits(const Limits& limits) {
    m_limits = limits;
    m_limits.perAddress = std::max(1, m_limits.perAddress);
    m_limits.total = std::max(1, m_limits.total);
    m_limits.perSecond = std::max(1, m_limits.perSecond);
    m_started = false;
}

void CHandshakeAdmission::Refill(Clock::time_point now) {
    if (!m_started) {
        m_started = true;
        m_tokens = m_limits.perSecond;
        m_refilled = now;
        return;
    }
    const double seconds = std::chrono::duration<double>(now - m_refilled).count();
    if (seconds <= 0) return;
    // Capped at one second's worth: at 400 per second, 10 ms add 4 tokens, and a long idle time
    // still leaves only 400.
    m_tokens = std::min(double(m_limits.perSecond), m_tokens + seconds * m_limits.perSecond);
    m_refilled = now;
}

bool CHandshakeAdmission::MayStart(const std::string& address, Clock::time_point now) {
    Refill(now);
    if (m_running >= m_limits.total || m_tokens < 1) return false;
    const auto it = m_runningByAddress.find(address);
    return it == m_runningByAddress.end() || it->second < m_limits.perAddress;
}

void CHandshakeAdmission::Take(const std::string& address) {
    ++m_running;
    ++m_runningByAddress[address];
    m_tokens -= 1;
}

void CHandshakeAdmission::Ask(int id, const std::string& address) {
    m_order.push_back(id);
    m_waiting[id] = address;
}

void CHandshakeAdmission::Release(const std::string& address) {
    const auto it = m_runningByAddress.find(address);
    // An address with nothing running changes neither count, so the total stays the sum of the
    // addresses.
    if (it == m_runningByAddress.end()) return;
    --m_running;
    if (--it->second <= 0) m_runningByAddress.erase(it);
}

void CHandshakeAdmission::Forget(int id) { m_waiting.erase(id); }

std::vector<int> CHandshakeAdmission::Next(Clock::time_point now) {
    std::vector<int> ready;
    for (auto it = m_order.begin(); it != m_order.end();) {
        const auto waiting = m_waiting.find(*it);
        if (waiting == m_waiting.end()) {
            it = m_order.erase(it);  // gone meanwhile
            continue;
        }
        Refill(now);
        // These two limits hold for every address, so no later id could start either and the walk
        // ends.
        if (m_running >= m_limits.total || m_tokens < 1) break;
        if (!MayStart(waiting->second, now)) {
            ++it;  // its address is full: the next address may start
            continue;
        }
        Take(waiting->second);
        ready.push_back(*it);
        m_waiting.erase(waiting);
        it = m_order.erase(it);
    }
    // What the front holds of gone ones is dropped; the rest stays in its order.
    while (!m_order.empty() && !m_waiting.count(m_order.front())) m_order.pop_front();
    return ready;
}

CHandshakeAdmission::Clock::duration CHandshakeAdmission::UntilNextStart(Clock::time_point now) const {
    if (m_waiting.empty() || m_tokens >= 1 || m_running >= m_limits.total) return Clock::duration::zero();
    // The time for the missing part of a token, less what has passed since the refill: with 0.5
    // tokens at 400 per second, 1.25 ms. The floor of 1 ms keeps the result from reading as zero,
    // which means no wait for the rate.
    const double seconds = (1 - m_tokens) / m_limits.perSecond;
    const auto elapsed = now - m_refilled;
    const auto wait = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)) - elapsed;
    return std::max(wait, Clock::duration(std::chrono::milliseconds(1)));
}

}  // namespace ktnet
