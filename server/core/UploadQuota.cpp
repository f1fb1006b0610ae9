/*
 * Decides whether a student's upload may be stored and words a refusal for the teacher. Check
 * changes nothing; a count grows when the caller reports a finished store through Stored, so each
 * stored file needs that call. BeginPeriod empties the counts and moves the period's start
 * together.
 */
#include "server/core/UploadQuota.h"

#include "platform/TextFormat.h"
#include "server/core/ServerGlobals.h"

#include <sys/statvfs.h>

namespace {

const char* KindKey(UploadKind kind) {
    switch (kind) {
    case UploadKind::Paper: return "KIND_PAPER";
    case UploadKind::Workpiece: return "KIND_WORKPIECE";
    case UploadKind::FaultFile: return "KIND_FAULTFILE";
    }
    return "KIND_PAPER";
}

}  // namespace

long long FreeBytesOf(const std::string& folder) {
    struct statvfs status {};
    if (::statvfs(folder.c_str(), &status) != 0) return -1;
    // f_bavail counts blocks of f_frsize bytes, so these two belong together. Both are widened
    // before the product, which may exceed 32 bits.
    return (long long)status.f_bavail * (long long)status.f_frsize;
}

CUploadQuota::CUploadQuota() : m_freeSpace(FreeBytesOf), m_periodStart(std::chrono::system_clock::now()) {}

UploadRefusal CUploadQuota::Check(const std::string& user, UploadKind kind, long long size,
                                  const std::string& folder) const {
    // A size equal to the limit passes: a paper of 16777216 bytes is accepted, one byte more is
    // not.
    if (size > m_limits.maxBytes[int(kind)]) return UploadRefusal::TooLarge;
    const auto counted = m_counts.find({user, kind});
    // With 199 stored and a limit of 200, one more passes; with 200 stored it is refused.
    if (counted != m_counts.end() && counted->second >= m_limits.maxCount) return UploadRefusal::TooMany;
    // A disk that cannot be asked is not refused on a guess.
    const long long free = m_freeSpace ? m_freeSpace(folder) : -1;
    // The margin must remain after the upload: 1100 MiB free less 100 MiB leaves 1000, under the
    // default 1024, so it is refused.
    if (free >= 0 && free - size < m_limits.minFreeBytes) return UploadRefusal::DiskFull;
    return UploadRefusal::None;
}

void CUploadQuota::Stored(const std::string& user, UploadKind kind) { ++m_counts[{user, kind}]; }

void CUploadQuota::BeginPeriod() {
    m_counts.clear();
    m_periodStart = std::chrono::system_clock::now();
}

std::string CUploadQuota::RefusalText(UploadRefusal refusal, const std::string& user, UploadKind kind) const {
    const std::string what = ServerText("CServerDoc", KindKey(kind));
    switch (refusal) {
    case UploadRefusal::TooLarge:
        // The shift by 20 turns bytes into whole MiB, so 256 << 20 is shown as 256.
        return kt::FormatText(ServerText("CServerDoc", "LOG_UPLOADTOOLARGE"),
                              {user, what, m_limits.maxBytes[int(kind)] >> 20});
    case UploadRefusal::TooMany:
        return kt::FormatText(ServerText("CServerDoc", "LOG_UPLOADTOOMANY"), {user, what, m_limits.maxCount});
    case UploadRefusal::DiskFull:
        return kt::FormatText(ServerText("CServerDoc", "LOG_UPLOADDISKFULL"), {user, what, m_limits.minFreeBytes >> 20});
    case UploadRefusal::None:
        break;
    }
    return {};
}
