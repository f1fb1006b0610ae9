/*
 * Keeps one process-wide sink, built on first use, that installing, writing and the recording
 * check all share without locking.
 */
#include "lab/core/SocketLog.h"

#include <utility>

namespace {
CSocketLog::Sink& TheSink() {
    static CSocketLog::Sink sink;
    return sink;
}
}  // namespace

void CSocketLog::Write(std::string_view channel, std::string_view line) {
    if (TheSink()) TheSink()(channel, line);
}

void CSocketLog::SetSink(Sink sink) { TheSink() = std::move(sink); }

bool CSocketLog::IsRecording() { return static_cast<bool>(TheSink()); }
