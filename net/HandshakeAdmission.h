#pragma once
// Which connection may start its TLS handshake now. At most so many handshakes run at once from
// one address and in all, and at most so many start in a second; a connection that asks past them
// waits its turn in the order of asking (a classroom behind one NAT address gets in seat by seat,
// not refused). Nothing here closes a connection: the caller holds the waiting ones to their
// deadline and tells this object when one goes. Headless; the caller gives the time.
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace ktnet {

class CHandshakeAdmission {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        int perAddress = 8;
        int total = 256;
        int perSecond = 400;  // with a burst of a second's worth
    };
    void SetLimits(const Limits& limits);

    // A connection that asks to start its handshake; it starts when Next hands it out.
    void Ask(int id, const std::string& address);
    // A handshake that ended (done, failed or dropped) gives its address's slot back.
    void Release(const std::string& address);
    // A waiting connection that went without its turn.
    void Forget(int id);
    // The waiting connections that may start now, in their order (one whose address is full lets
    // the next address's pass); their slots are taken.
    std::vector<int> Next(Clock::time_point now);
    // How long until the rate lets the next one start while some wait (zero: none waits for it).
    Clock::duration UntilNextStart(Clock::time_point now) const;

    int Running() const { return m_running; }
    std::size_t Waiting() const { return m_waiting.size(); }

private:
    bool MayStart(const std::string& address, Clock::time_point now);
    void Take(const std::string& address);
    void Refill(Clock::time_point now);

    Limits m_limits;
    double m_tokens = 0;
    Clock::time_point m_refilled{};
    bool m_started = false;
    int m_running = 0;
    std::map<std::string, int> m_runningByAddress;
    // In the order of asking; the address beside each, for its slot.
    std::deque<int> m_order;
    std::unordered_map<int, std::string> m_waiting;
};

}  // namespace ktnet
