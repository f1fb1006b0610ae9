#include "common/JournalHooks.h"

#include "common/GlobalIni.h"
#include "common/WinMacroRecorder.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstdio>

namespace {

// State of the playback procedures.
struct PlaybackState {
    int delivered = 0;
    int passes = 0;
    bool nextNeeded = true;
    bool more = true;
    size_t position = 0;
    EVENTMSG current;
};
PlaybackState g_play;

void ShowStatus(CWinMacroRecorder& r, const char* key) {
    r.Shell().SetStatusText(g_LangMain.GetValueNoMark("HOOKS", key), 1);
}

// The current event as it is due now, and the delay until then.
long Deliver(CWinMacroRecorder& r, EVENTMSG* event, bool recordedTiming) {
    *event = g_play.current;
    long long due = static_cast<long long>(r.m_step) * g_play.delivered + r.m_startTick +
                    (recordedTiming ? g_play.current.time : 0);
    event->time = static_cast<uint32_t>(due);
    long long delay = due - static_cast<long long>(r.Platform().TickCount());
    return static_cast<long>(std::max(0LL, delay));
}

enum class ReadResult { Got, End, Damaged };

// The messages the record hook writes; anything else in a file is damage.
bool IsRecordedMessage(uint32_t message) {
    switch (message) {
    case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

ReadResult ReadRecord(CWinMacroRecorder& r, EVENTMSG& event) {
    unsigned char record[kEventRecordSize];
    if (!r.m_file) return ReadResult::End;
    const size_t got = std::fread(record, 1, sizeof record, r.m_file.get());
    if (got == 0) return ReadResult::End;
    // A cut record or one the recorder never writes: nothing from here on is played.
    if (got != sizeof record) return ReadResult::Damaged;
    event = DecodeEvent(record);
    return IsRecordedMessage(event.message) ? ReadResult::Got : ReadResult::Damaged;
}

bool TakeStored(CWinMacroRecorder& r, EVENTMSG& event) {
    std::lock_guard<std::mutex> lock(r.m_eventsLock);
    if (g_play.position >= r.m_events.size()) return false;
    event = r.m_events[g_play.position++];
    return true;
}

}  // namespace

long JournalRecordProc(int code, EVENTMSG* event) {
    CWinMacroRecorder* r = g_pMacroRecorder;
    if (!r) return 0;
    if (r->Platform().IsKeyDown(VK_PAUSE)) {
        HookHandle hook = r->m_journalHook;
        r->Stop();
        return r->Platform().CallNextHook(hook, code, event);
    }
    if (code != HC_ACTION || !event) return r->Platform().CallNextHook(r->m_journalHook, code, event);
    event->time -= r->m_startTick;
    if (r->m_mode == 1) {
        unsigned char record[kEventRecordSize];
        EncodeEvent(*event, record);
        if (r->m_file) {
            std::fwrite(record, 1, sizeof record, r->m_file.get());
            std::fflush(r->m_file.get());
        }
    } else {
        r->Shell().SendInputEvent(*event);
    }
    return 0;
}

void StopPlayback() {
    if (CWinMacroRecorder* r = g_pMacroRecorder) {
        if (r->m_journalHook) r->Platform().RemoveJournalHook(r->m_journalHook);
        r->m_journalHook = 0;
        r->m_playing = false;
        r->m_busy = false;
        if (r->m_mode == 1) r->m_file.reset();
        std::lock_guard<std::mutex> lock(r->m_eventsLock);
        r->m_events.clear();
    }
    g_play = PlaybackState();
}

long JournalPlaybackProc(int code, EVENTMSG* event) {
    CWinMacroRecorder* r = g_pMacroRecorder;
    if (!r) return 0;
    if (code == HC_SKIP) {
        ++g_play.delivered;
        g_play.nextNeeded = true;
        return 0;
    }
    if (code != HC_GETNEXT || !event) return r->Platform().CallNextHook(r->m_journalHook, code, event);
    if (g_play.nextNeeded) {
        bool got;
        if (g_play.passes == 0) {
            const ReadResult read = ReadRecord(*r, g_play.current);
            if (read == ReadResult::Damaged) {
                StopPlayback();
                const std::string text = g_LangMain.GetValueNoMark("WINMACRO", "FILEDAMAGED");
                r->Shell().SetStatusText(text, 1);
                kt::MessageBox(text);
                return 0;
            }
            got = read == ReadResult::Got;
            if (got && r->m_repeatCount > 0) {
                std::lock_guard<std::mutex> lock(r->m_eventsLock);
                r->m_events.push_back(g_play.current);
            }
        } else {
            got = TakeStored(*r, g_play.current);
        }
        // End of a pass: start the next one from the stored events, or stop. A pass without
        // events ends at once.
        while (!got && g_play.passes < r->m_repeatCount) {
            ++g_play.passes;
            r->m_startTick = r->Platform().TickCount();
            g_play.delivered = 0;
            g_play.position = 0;
            r->Platform().ReleaseModifierKeys();
            r->m_playing = true;
            got = TakeStored(*r, g_play.current);
        }
        if (!got) {
            StopPlayback();
            ShowStatus(*r, "TEACHREPLAYOVER");
            return 0;
        }
        g_play.nextNeeded = false;
    }
    return Deliver(*r, event, r->m_useRecordedTiming);
}

long TeachInPlaybackProc(int code, EVENTMSG* event) {
    CWinMacroRecorder* r = g_pMacroRecorder;
    if (!r) return 0;
    if (!r->m_playing) {
        StopPlayback();
        ShowStatus(*r, "TEACHOVER");
        return 0;
    }
    if (code == HC_SKIP) {
        ++g_play.delivered;
        g_play.nextNeeded = true;
        return 0;
    }
    if (code != HC_GETNEXT || !event) return r->Platform().CallNextHook(r->m_journalHook, code, event);
    if (r->Platform().IsKeyDown(VK_PAUSE)) {
        StopPlayback();
        ShowStatus(*r, "TEACHOVER");
        return 0;
    }
    if (g_play.nextNeeded) {
        if (!r->TakeReceivedEvent(g_play.current)) {
            g_play.delivered = 0;
            g_play.nextNeeded = true;
            g_play.more = true;
            return 1;
        }
        g_play.nextNeeded = false;
    }
    return Deliver(*r, event, true);
}

long CancelJournalProc(int code, uint32_t message) {
    CWinMacroRecorder* r = g_pMacroRecorder;
    if (!r) return 0;
    if (code != HC_ACTION) return r->Platform().CallNextHook(r->m_messageHook, code, nullptr);
    if (message == WM_CANCELJOURNAL) {
        if (r->m_playing) {
            StopPlayback();
            r->Shell().SetStatusText("Playback Interrupted", 1);
        } else if (r->m_recording) {
            r->Stop();
        }
    }
    return 0;
}
