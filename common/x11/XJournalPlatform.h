#pragma once
// The journal of the X11 windowing system: input is captured with the RECORD extension and played
// back with the XTEST extension, as the platform's journal events (InputEvent.h) so that macro
// files keep their layout. Everything runs on the thread that owns the object: the shell calls
// ProcessCaptured when the capture connection (CaptureFd) is readable and PlayStep from a timer.
#include "common/WinMacroRecorder.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

struct _XDisplay;

class CXJournalPlatform : public IJournalPlatform {
public:
    // displayName: nullptr for $DISPLAY.
    explicit CXJournalPlatform(const char* displayName = nullptr);
    ~CXJournalPlatform() override;
    CXJournalPlatform(const CXJournalPlatform&) = delete;
    CXJournalPlatform& operator=(const CXJournalPlatform&) = delete;

    // False, with the reason in GetError, without a display or its RECORD and XTEST extensions.
    bool IsAvailable() const { return m_control != nullptr; }
    const std::string& GetError() const { return m_error; }

    HookHandle InstallJournalHook(JournalKind kind, JournalProc proc) override;
    void RemoveJournalHook(HookHandle hook) override;
    bool IsKeyDown(int virtualKey) override;
    void ReleaseModifierKeys() override;

    // Captures every keyboard and mouse event of the display into the sink (the record hook
    // passes them to its procedure).
    using Sink = std::function<void(EVENTMSG&)>;
    bool StartCapture(Sink sink);
    void StopCapture();
    bool IsCapturing() const { return m_context != 0; }
    // The connection the captured events arrive on; -1 while nothing is captured.
    int CaptureFd() const;
    // Hands the events that arrived to the sink; returns how many.
    int ProcessCaptured();

    // One step of the installed playback procedure: asks it for the next event and, when that is
    // due, injects it. Returns the milliseconds to wait before the next step, or -1 when no
    // playback runs.
    long PlayStep();
    // Injects one event as if the user had made it.
    bool Inject(const EVENTMSG& event);

private:
    friend void XJournalIntercept(char* closure, void* data);
    bool Convert(const unsigned char* xevent, unsigned long serverTime, EVENTMSG& out);

    _XDisplay* m_control = nullptr;  // queries, XTEST and the RECORD context
    _XDisplay* m_data = nullptr;     // the RECORD data connection
    unsigned long m_context = 0;
    Sink m_sink;
    std::vector<EVENTMSG> m_arrived;
    std::set<int> m_keysDown;  // virtual keys held, as the captured events tell
    bool m_started = false;  // the server began to send the recorded data
    bool m_haveTimeOffset = false;
    uint32_t m_timeOffset = 0;  // tick count minus server time
    HookHandle m_nextHandle = 0;
    HookHandle m_recordHook = 0;
    HookHandle m_playHook = 0;
    JournalProc m_recordProc = nullptr;
    JournalProc m_playProc = nullptr;
    std::string m_error;
};

// The virtual key of an X key symbol (0 when there is none), and back (0: none).
int VirtualKeyFromKeysym(unsigned long keysym);
unsigned long KeysymFromVirtualKey(int virtualKey);
