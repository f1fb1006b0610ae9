#pragma once
// The input-macro recorder: records the user's keyboard and mouse input into a macro file (or
// sends it to the teacher server) and plays macro files back, through the journal hooks of the
// windowing system (JournalHooks.h). The windowing system and the application shell are reached
// through two small interfaces whose defaults do nothing.
#include "common/InputEvent.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

using HookHandle = uintptr_t;  // 0: none
using JournalProc = long (*)(int code, EVENTMSG* event);

// Hook codes of journal procedures.
constexpr int HC_ACTION = 0;
constexpr int HC_GETNEXT = 1;
constexpr int HC_SKIP = 2;

enum class JournalKind { Record, Playback };

// The journal of the windowing system.
class IJournalPlatform {
public:
    virtual ~IJournalPlatform() = default;
    // Installs a record or playback procedure; 0 when that is not possible.
    virtual HookHandle InstallJournalHook(JournalKind kind, JournalProc proc) { return 0; }
    virtual void RemoveJournalHook(HookHandle hook) {}
    virtual long CallNextHook(HookHandle hook, int code, EVENTMSG* event) { return 0; }
    virtual bool IsKeyDown(int virtualKey) { return false; }
    // Clears the Control and Alt keys in the keyboard state.
    virtual void ReleaseModifierKeys() {}
    // Milliseconds of a monotonic tick counter.
    virtual uint32_t TickCount();
};

// What the recorder needs of the application shell.
class IMacroRecorderShell {
public:
    virtual ~IMacroRecorderShell() = default;
    virtual void SetStatusText(const std::string& text, int pane) {}
    // The 25-byte input-event message to the teacher server.
    virtual void SendInputEvent(const EVENTMSG& event) {}
    // The notice to the server that the teach-in ended.
    virtual void SendTeachInEnded() {}
    // A classroom message in the text form (203 .. 207 of the screen sharing).
    virtual void SendClassroomText(int type, const std::string& text) {}
    // The main window minimised while the students watch the teacher, and restored.
    virtual void MinimizeMainWindow() {}
    virtual void RestoreMainWindow() {}
};

// The outside screen server and viewer of the screen sharing.
class IScreenSharing {
public:
    virtual ~IScreenSharing() = default;
    // Shares this screen; allowControl: the viewer may use the mouse and keys.
    virtual bool StartServer(bool allowControl) { return false; }
    // Watches the screen at address:port; control: the viewer may control it. false when the
    // address is not one or the viewer cannot be started.
    virtual bool StartViewer(const std::string& address, int port, int option, bool control) { return false; }
    virtual bool IsViewerRunning() const { return false; }
    virtual bool IsServerRunning() const { return false; }
    virtual void StopViewer() {}
    virtual void StopServer() {}
};

// Tasks of the macro tool bar's mode box.
constexpr int kMacroAssist = 0, kMacroTeachIn = 1, kMacroRecord = 2, kMacroReplay = 3;

class CWinMacroRecorder {
public:
    // Without a platform or shell the defaults are used (no journal: nothing records or plays).
    explicit CWinMacroRecorder(IJournalPlatform* platform = nullptr, IMacroRecorderShell* shell = nullptr);
    virtual ~CWinMacroRecorder();
    CWinMacroRecorder(const CWinMacroRecorder&) = delete;
    CWinMacroRecorder& operator=(const CWinMacroRecorder&) = delete;

    // Starts recording into a new macro file (mode 1) or to the teacher server (mode 0).
    bool RecordToFile(const std::string& path);
    bool RecordToServer();
    // Plays a macro file 1 + repeatCount times; a file without the macro header shows
    // "FILEFORMATERR" (section "WINMACRO") and plays nothing.
    bool PlaybackFile(const std::string& path);
    // Stops recording (and, for screen sharing, tells the server that it ended).
    void Stop();

    // The tool bar's tasks. m_kind chooses: 0 screen sharing (mode: assist or teach-in), 1 the
    // macro file m_macroFileName. Each returns false when nothing started.
    bool StartRecord(int macroMode);
    bool StartPlayback(int macroMode);
    // Ends the viewer, the screen server and a replay; clears the busy flag.
    void StopSharing();
    // Blanks removed, at most 256 characters.
    void SetPeerAddress(const std::string& address);
    const std::string& PeerAddress() const { return m_peerAddress; }
    // Opens the macro file for reading or writing; an empty name or a file that cannot be
    // opened shows the error text and gives false.
    bool OpenMacroFile(const std::string& name, bool write, const std::string& errorText);
    void AddEvent(const EVENTMSG& event) { AddReceivedEvent(event); }
    int TakeEvent(EVENTMSG& event) { return TakeReceivedEvent(event); }
    void ClearEvents();
    // Busy while a viewer or a replay runs, active while recording or sharing.
    bool IsBusy() const { return m_busy || m_playing; }
    bool IsActive() const { return m_active || m_recording; }
    void SetScreenSharing(IScreenSharing* sharing) { m_sharing = sharing ? sharing : &m_defaultSharing; }

    // The network thread adds received events; the teach-in playback takes them.
    void AddReceivedEvent(const EVENTMSG& event);
    int TakeReceivedEvent(EVENTMSG& event);

    IJournalPlatform& Platform() { return *m_platform; }
    IMacroRecorderShell& Shell() { return *m_shell; }

    static constexpr char kHeader[6] = {'M', 'O', 'R', 'L', 'A', '\0'};

    // Read and changed by the journal procedures.
    HookHandle m_journalHook = 0;
    HookHandle m_messageHook = 0;
    int m_mode = 1;  // 1 macro file, 0 network
    uint32_t m_startTick = 0;
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::deque<EVENTMSG> m_events;
    std::mutex m_eventsLock;
    bool m_useRecordedTiming = true;
    uint32_t m_step = 0;  // milliseconds added per delivered event
    int m_repeatCount = 0;
    bool m_playing = false;
    bool m_recording = false;

    int m_kind = 0;          // 0 screen sharing, 1 macro file
    int m_numberOption = 0;  // from the server; the viewer's option is this + 3
    bool m_busy = false;
    bool m_active = false;
    int m_sharingMode = -1;  // the mode box's task of the sharing that runs
    std::string m_macroFileName;
    std::string m_peerAddress;
    int m_port = 5900;

private:
    // Sets the mode and start tick and installs the hook; false (and the macro file closed) when
    // the platform has no journal.
    bool StartJournal(int mode, JournalKind kind, JournalProc proc);

    IScreenSharing m_defaultSharing;
    IScreenSharing* m_sharing = &m_defaultSharing;
    IJournalPlatform m_defaultPlatform;
    IMacroRecorderShell m_defaultShell;
    IJournalPlatform* m_platform;
    IMacroRecorderShell* m_shell;
};

// The program's recorder, whose members the journal procedures use: the first one built.
extern CWinMacroRecorder* g_pMacroRecorder;
