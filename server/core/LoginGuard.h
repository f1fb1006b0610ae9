#pragma once
// Password guessing at the classroom login. Failed logins are counted per connection, per peer
// address and per user name (names that are not in the register too, so the counts tell nothing
// about who exists). A connection is closed after a few failures; past its free failures an address
// or a name waits a delay that doubles with each further failure, up to a bound, and is forgotten
// after a quiet while. Both tables are bounded: when full, the entry whose last failure is oldest
// goes. Headless; the caller gives the time.
#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_map>

class CLoginGuard {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        int failuresPerConnection = 3;  // the connection is closed at this failure
        // A classroom behind one NAT address mistypes now and then: the address has more.
        int freeFailuresPerAddress = 10;
        int freeFailuresPerName = 3;
        std::chrono::milliseconds firstDelay{1000};
        std::chrono::milliseconds maxDelay{30000};
        std::chrono::milliseconds forgetAfter{15 * 60 * 1000};  // since the last failure
        std::size_t maxEntries = 4096;                          // of each table
    };

    void SetLimits(const Limits& limits) { m_limits = limits; }
    const Limits& GetLimits() const { return m_limits; }

    // How long a login from the address as the name must still wait before it is checked; zero
    // when it may be checked now.
    Clock::duration Wait(const std::string& address, const std::string& name, Clock::time_point now);

    struct Failure {
        int addressFailures = 0;  // in a row, this one included
        Clock::duration wait{};   // what the address or the name waits now (the longer)
    };
    // A login that was checked and failed.
    Failure Failed(const std::string& address, const std::string& name, Clock::time_point now);
    // A login that succeeded: the name's count starts again (the address's does not: an account of
    // one's own must not wash out the guesses made at others').
    void Succeeded(const std::string& name);

    std::size_t AddressEntries() const { return m_addresses.size(); }
    std::size_t NameEntries() const { return m_names.size(); }

private:
    struct Entry {
        int failures = 0;
        Clock::time_point last{}, until{};
    };
    using Table = std::unordered_map<std::string, Entry>;

    Entry* Find(Table& table, const std::string& key, Clock::time_point now);
    Entry& Count(Table& table, const std::string& key, int freeFailures, Clock::time_point now);
    void MakeRoom(Table& table, Clock::time_point now);

    Limits m_limits;
    Table m_addresses, m_names;
};
