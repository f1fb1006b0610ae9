// LINK: common
// The input-macro file replay on arbitrary bytes: the playback procedure reads the file record by
// record and stops at the end or at damage; every event it hands out is one the recorder writes.
#include "common/JournalHooks.h"
#include "common/WinMacroRecorder.h"
#include "tools/fuzz/QuietMessageBoxSink.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
class FakeJournal : public IJournalPlatform {
public:
    HookHandle InstallJournalHook(JournalKind, JournalProc) override { return 1; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    static const std::string path = "/tmp/kt_macro_fuzz_" + std::to_string(getpid()) + ".rec";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    // Most inputs get the header, so that the records are reached.
    if (size > 0 && (data[0] & 1)) std::fwrite("MORLA\0", 1, 6, f);
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    FakeJournal journal;
    CWinMacroRecorder recorder(&journal);
    recorder.m_kind = 1;
    recorder.m_useRecordedTiming = false;
    recorder.m_macroFileName = path;
    if (!recorder.StartPlayback(kMacroReplay)) return 0;
    for (size_t step = 0; step < size / 20 + 4 && recorder.m_playing; ++step) {
        EVENTMSG e;
        JournalPlaybackProc(HC_GETNEXT, &e);
        if (!recorder.m_playing) break;
        if (e.message < 0x0100 || e.message > 0x020A) std::abort();
        JournalPlaybackProc(HC_SKIP, nullptr);
    }
    StopPlayback();
    return 0;
}
