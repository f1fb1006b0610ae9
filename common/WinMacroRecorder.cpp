/*
 * Starts and stops journal recording, macro replay and screen sharing, and keeps the state the
 * journal procedures work on. StartRecord and StartPlayback branch on m_kind: a macro file goes
 * through StartJournal, which installs the hook, while sharing goes to the IScreenSharing object
 * and installs none. Stop ends recording and announces the end of sharing; StopSharing ends the
 * viewer, the screen server and a replay. Received events pass through m_events under
 * m_eventsLock, in the order they came.
 */
#include "common/WinMacroRecorder.h"

#include "common/GlobalIni.h"
#include "common/JournalHooks.h"
#include "platform/MessageBox.h"

#include <chrono>
#include <cstring>

CWinMacroRecorder* g_pMacroRecorder = nullptr;

uint32_t IJournalPlatform::TickCount() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days; an unsigned
    // difference of two ticks stays right across one wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CWinMacroRecorder::CWinMacroRecorder(IJournalPlatform* platform, IMacroRecorderShell* shell)
    : m_platform(platform ? platform : &m_defaultPlatform), m_shell(shell ? shell : &m_defaultShell) {
    // A recorder built while another holds the pointer does not take it over.
    if (!g_pMacroRecorder) g_pMacroRecorder = this;
}

CWinMacroRecorder::~CWinMacroRecorder() {
    if (g_pMacroRecorder == this) {
        if (m_playing) StopPlayback();
        if (m_recording) Stop();
        g_pMacroRecorder = nullptr;
    }
    // Stop zeroes the handle it removes, so after it the hook is not removed a second time.
    if (m_journalHook) m_platform->RemoveJournalHook(m_journalHook);
}

bool CWinMacroRecorder::RecordToFile(const std::string& path) {
    if (m_recording || m_playing) return false;
    m_file.reset(std::fopen(path.c_str(), "wb"));
    // The header is written and flushed before the hook goes in, so a file that cannot be written
    // fails here and no input is recorded.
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
    // The header has been read, so the file stands at the first byte after it, offset 6, when the
    // playback procedure is installed.
    m_playing = StartJournal(1, JournalKind::Playback, JournalPlaybackProc);
    return m_playing;
}

void CWinMacroRecorder::Stop() {
    // A playback hook is left in place here; ending a replay is StopPlayback's task.
    if (m_journalHook && !m_playing) {
        m_platform->RemoveJournalHook(m_journalHook);
        m_journalHook = 0;
    }
    if (m_recording) {
        if (m_mode == 1) {
            m_file.reset();
        } else {
            m_shell->SendTeachInEnded();
        }
    }
    m_recording = false;
    // Must come before the two resets below, as it needs the old m_active and m_sharingMode.
    // Teach-in sends 204 and assist 207, the counterparts of 203 and 205 at the start.
    if (m_kind == 0 && m_active && m_sharingMode >= 0)
        m_shell->SendClassroomText(m_sharingMode == kMacroTeachIn ? 204 : 207, " ");
    m_active = false;
    m_sharingMode = -1;
}

namespace {
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

bool CWinMacroRecorder::OpenMacroFile(const std::string& name, bool write, const std::string& errorText) {
    const std::string path = Trimmed(name);
    if (!path.empty()) m_file.reset(std::fopen(path.c_str(), write ? "wb" : "rb"));
    if (path.empty() || !m_file) {
        kt::MessageBox(errorText);
        return false;
    }
    return true;
}

bool CWinMacroRecorder::StartRecord(int macroMode) {
    if (IsBusy() || IsActive()) return false;
    m_startTick = m_platform->TickCount();
    if (m_kind == 1) {
        if (!OpenMacroFile(m_macroFileName, true, g_LangMain.GetValueNoMark("WINMACRO", "INPUTMACRONAME"))) return false;
        if (std::fwrite(kHeader, 1, sizeof kHeader, m_file.get()) != sizeof kHeader || std::fflush(m_file.get()) != 0) {
            m_file.reset();
            return false;
        }
        m_recording = StartJournal(1, JournalKind::Record, JournalRecordProc);
        m_active = m_recording;
        return m_active;
    }
    // Only assist lets the viewer control this screen. The state and the classroom message follow
    // a successful start, so a failure leaves the recorder inactive.
    if (!m_sharing->StartServer(macroMode == kMacroAssist)) return false;
    m_active = true;
    m_sharingMode = macroMode;
    m_shell->SendClassroomText(macroMode == kMacroTeachIn ? 203 : 205, " ");
    return true;
}

bool CWinMacroRecorder::StartPlayback(int macroMode) {
    ClearEvents();
    // Busy before anything is tried: a failed start leaves the stop button to clear it.
    m_busy = true;
    m_startTick = m_platform->TickCount();
    if (m_kind == 1) {
        if (m_recording || m_playing) return false;
        if (!OpenMacroFile(m_macroFileName, false, "Please enter a valid filename to playback.")) return false;
        // This first opening only tests the name and shows the error text; PlaybackFile opens the
        // file again and checks its header.
        m_file.reset();
        return PlaybackFile(Trimmed(m_macroFileName));
    }
    const bool control = macroMode == kMacroAssist;
    m_shell->SetStatusText(g_LangMain.GetValueNoMark("WINMACRO", control ? "BEGINASSIST" : "BEGINTEACHIN"), 1);
    if (!control) m_shell->MinimizeMainWindow();
    // For teach-in the main window is minimised before the viewer starts, so a failed start has to
    // restore it.
    if (!m_sharing->StartViewer(m_peerAddress, m_port, m_numberOption + 3, control)) {
        kt::MessageBox(g_LangMain.GetValueNoMark("WINMACRO", "SYSTEMERR"));
        m_shell->RestoreMainWindow();
        return false;
    }
    return true;
}

void CWinMacroRecorder::StopSharing() {
    if (m_sharing->IsViewerRunning()) {
        m_sharing->StopViewer();
        m_shell->RestoreMainWindow();
    }
    if (m_sharing->IsServerRunning()) m_sharing->StopServer();
    // The stop button also ends a replay that runs.
    if (m_playing) StopPlayback();
    m_busy = false;
}

void CWinMacroRecorder::SetPeerAddress(const std::string& address) {
    std::string kept;
    for (char c : address)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
    // The limit applies after the blanks are gone and counts bytes.
    if (kept.size() > 256) kept.resize(256);
    m_peerAddress = kept;
}

void CWinMacroRecorder::ClearEvents() {
    std::lock_guard<std::mutex> lock(m_eventsLock);
    m_events.clear();
}

void CWinMacroRecorder::AddReceivedEvent(const EVENTMSG& event) {
    std::lock_guard<std::mutex> lock(m_eventsLock);
    m_events.push_back(event);
}

// Returns 0 and leaves event unchanged when the queue is empty; testing and taking under one lock
// keeps another thread from emptying it in between.
int CWinMacroRecorder::TakeReceivedEvent(EVENTMSG& event) {
    std::lock_guard<std::mutex> lock(m_eventsLock);
    if (m_events.empty()) return 0;
    event = m_events.front();
    m_events.pop_front();
    return 1;
}
