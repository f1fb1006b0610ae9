#pragma once
// The work of the update check, apart from its dialog: fetch the update description named by
// "UPDATEURL" of general.ini over HTTP, keep it as tmp/update.ini of the data folder and compare
// its version with the installed one. Run may block up to its time-out per wait; Cancel, from any
// thread, ends it early.
#include "sharedlib/core/LumoExport.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

class LUMO_API CUpdateCheck {
public:
    enum class Outcome {
        NoAddress,    // no usable http(s) address in general.ini
        Unreachable,  // the server could not be reached or the transfer failed
        Compared,     // a description was asked for; Comparison() holds the verdict
    };
    // Largest description kept; a longer answer fails the check and leaves no file.
    static constexpr std::size_t kMaxDescription = 4 * 1024 * 1024;

    explicit CUpdateCheck(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // dataFolder: the library's data folder (general.ini, tmp/update.ini).
    Outcome Run(const std::string& dataFolder);
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }

    // HTTP status of the last request (0 when none was answered).
    long HttpStatus() const { return m_status; }
    // "VERSION" of "GENERAL" in tmp/update.ini ("" when unreadable).
    const std::string& NewestVersion() const { return m_newest; }
    // -1 no readable version, 1 the installed version is current, 0 a newer one is offered.
    int Comparison(const std::string& installed) const;

    // Versions compare numerically field by field ("1.10" > "1.9"; missing or empty fields count as 0);
    // a field that is not a number compares as text. <0, 0, >0 as a is older, equal, newer.
    static int CompareVersions(const std::string& a, const std::string& b);

private:
    bool Fetch(const std::string& url, std::string& body);

    std::chrono::milliseconds m_timeout;
    std::atomic<bool> m_cancelled{false};
    long m_status = 0;
    std::string m_newest;
};
