#pragma once
// What a student may upload: a size for each kind, a count for each student and kind within one
// exam (from its start, or from the server's start before any), and a margin of free space the
// disk keeps. The classroom port asks here before it stores; ktFtp holds the same limits (the
// document writes them into its configuration and the exam's start beside it).
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>

enum class UploadKind { Paper, Workpiece, FaultFile };

struct UploadLimits {
    // Of a paper, a workpiece, a fault file; far above a real one's.
    long long maxBytes[3] = {16ll << 20, 256ll << 20, 64ll << 20};
    int maxCount = 200;
    long long minFreeBytes = 1ll << 30;
};

enum class UploadRefusal { None, TooLarge, TooMany, DiskFull };

class CUploadQuota {
public:
    using FreeSpace = std::function<long long(const std::string& folder)>;

    CUploadQuota();
    void SetLimits(const UploadLimits& limits) { m_limits = limits; }
    const UploadLimits& Limits() const { return m_limits; }
    // Where the free space of a folder is asked (the file system's unless set); -1: unknown.
    void SetFreeSpace(FreeSpace freeSpace) { m_freeSpace = std::move(freeSpace); }

    // Whether the student may store size bytes of the kind in the folder now.
    UploadRefusal Check(const std::string& user, UploadKind kind, long long size, const std::string& folder) const;
    // An upload of the kind was stored for the student.
    void Stored(const std::string& user, UploadKind kind);
    // The counts start again (an exam starts).
    void BeginPeriod();
    std::chrono::system_clock::time_point PeriodStart() const { return m_periodStart; }

    // The teacher's log line of a refusal (the server's language).
    std::string RefusalText(UploadRefusal refusal, const std::string& user, UploadKind kind) const;

private:
    UploadLimits m_limits;
    FreeSpace m_freeSpace;
    std::map<std::pair<std::string, UploadKind>, int> m_counts;
    std::chrono::system_clock::time_point m_periodStart;
};

// The free bytes of the file system that holds the folder; -1 when it cannot be asked.
long long FreeBytesOf(const std::string& folder);
