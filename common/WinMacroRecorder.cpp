#include "common/WinMacroRecorder.h"

#include "common/GlobalIni.h"
#include "common/JournalHooks.h"
#include "platform/MessageBox.h"

#include <chrono>
#include <cstring>

CWinMacroRecorder* g_pMacroRecorder = nullptr;

uint32_t IJournalPlatform::TickCount() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CWinMacroRecorder::CWinMacroRecorder(IJournalPlatform* platform, IMacroRecorderShell* shell)
    : m_platform(platform ? platform : &m_defaultPlatform), m_shell(shell ? shell : &m_defaultShell) {
    if (!g_pMacroRecorder) g_pMacroRecorder = this;
}

CWinMacroRecorder::~CWinMacroRecorder() {
    if (g_pMacroRecorder == this) {
        if (m_playing) StopPlayback();
        if (m_recording) Stop();
        g_pMacroRecorder = nullptr;
    }
    if (m_journalHook) m_platform->RemoveJournalHook(m_journalHook);
}

bool CWinMacroRecorder::RecordToFile(const std::string& path) {
    if (m_recording || m_playing) return false;
    m_file.reset(std::fopen(path.c_str(), "wb"));
    if (!m_file || std::fwrite(kHeader, 1, sizeof kHeader, m_file.get()) != sizeof kHeader ||
        std::fflush(m_file.get()) != 0) {
        m_file.reset();
        return false;
    }
    m_recording = StartJournal(1, JournalKind::Record, JournalRecordProc);
    return m_recording;
}

bool CWinMacroRecorder::RecordToServer() {
    if (m_recording || m_playing) return false;
    m_recording = StartJournal(0, JournalKind::Record, JournalRecordProc);
    return m_recording;
}

bool CWinMacroRecorder::StartJournal(int mode, JournalKind kind, JournalProc proc) {
    m_mode = mode;
    m_startTick = m_platform->TickCount();
    m_journalHook = m_platform->InstallJournalHook(kind, proc);
    if (!m_journalHook) m_file.reset();
    return m_journalHook != 0;
}

bool CWinMacroRecorder::PlaybackFile(const std::string& path) {
    if (m_recording || m_playing) return false;
    m_file.reset(std::fopen(path.c_str(), "rb"));
    if (!m_file) return false;
    char header[sizeof kHeader];
    if (std::fread(header, 1, sizeof header, m_file.get()) != sizeof header ||
        std::memcmp(header, kHeader, sizeof header) != 0) {
        m_file.reset();
        kt::MessageBox(g_LangMain.GetValueNoMark("WINMACRO", "FILEFORMATERR"));
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_eventsLock);
        m_events.clear();
    }
    m_playing = StartJournal(1, JournalKind::Playback, JournalPlaybackProc);
    return m_playing;
}

void CWinMacroRecorder::Stop() {
    if (m_journalHook) m_platform->RemoveJournalHook(m_journalHook);
    m_journalHook = 0;
    if (m_mode == 1) {
        m_file.reset();
    } else if (m_recording) {
        m_shell->SendTeachInEnded();
    }
    m_recording = false;
}

void CWinMacroRecorder::AddReceivedEvent(const EVENTMSG& event) {
    std::lock_guard<std::mutex> lock(m_eventsLock);
    m_events.push_back(event);
}

int CWinMacroRecorder::TakeReceivedEvent(EVENTMSG& event) {
    std::lock_guard<std::mutex> lock(m_eventsLock);
    if (m_events.empty()) return 0;
    event = m_events.front();
    m_events.pop_front();
    return 1;
}
