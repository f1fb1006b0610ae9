#pragma once
// The HNC-21T machine operator panel without its window: the keys' guards and what each does to
// the HNC-21T state, the operating mode, the lamps and, through the host, the machining view, the
// run, the output list and the lab. The window turns clicks into these calls and shows the lamps.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace hnc21t {

// The operator-panel keys (control ids of the front).
enum PanelKey : int {
    kKeyXPlus = 20000, kKeyXMinus = 20001, kKeyZPlus = 20002, kKeyZMinus = 20003, kKeyRapid = 20004,
    kKeyAux1 = 20005, kKeyAux2 = 20006, kKeyInc0001 = 20007, kKeyInc001 = 20008, kKeyInc01 = 20009, kKeyInc1 = 20010,
    kKeyTool = 20011, kKeyToolSelect = 20012, kKeyCoolant = 20013, kKeyRapidPlus = 20014, kKeyRapidMinus = 20015,
    kKeyAuto = 20016, kKeyJog = 20017, kKeyInc = 20018, kKeyRef = 20019, kKeyCPlus = 20020, kKeyCMinus = 20021,
    kKeyLock = 20022, kKeyDryRun = 20023, kKeySkip = 20024, kKeySingleBlock = 20025, kKeyOptStop = 20026,
    kKeySpindlePlus = 20027, kKeySpindleMinus = 20028, kKeySpindleStop = 20029, kKeySpindleJog = 20030,
    kKeySpindleCcw = 20031, kKeySpindleCw = 20032, kKeyTailstock = 20033, kKeyChuck = 20034, kKeyRelease = 20035,
    kKeyFeedPlus = 20036, kKeyFeedMinus = 20037, kKeyLightness = 20038, kKeyEmergencyStop = 20039,
    kKeyCycleStart = 20040, kKeyFeedHold = 20041, kKeySpindle100 = 20042, kKeyRapid100 = 20043, kKeyFeed100 = 20044,
};

// One key of the table: its caption, its up and down pictures with the lamp off and on (0: a
// key without a lamp) and whether it repeats while held.
struct PanelKeyInfo {
    int id;
    const char* caption;
    int offUp, offDown, onUp, onDown;
    bool repeats;
};
const std::vector<PanelKeyInfo>& PanelKeys();
const PanelKeyInfo* FindPanelKey(int id);

// The operating modes the panel uses.
enum PanelMode : int { kModeJog = 0, kModeAuto = 1, kModeSingleBlock = 4, kModeDnc = 5, kModeInc = 8, kModeWheel = 9, kModeRef = 11 };

// The panel's texts in the screen's language (CP936 for language 0).
enum class PanelText { SwitchOn, SwitchMode, ReferenceX, ReferenceZ, CloseDoor, DisplayMode, ReturnReference, MdiInSbk, ModeChanged };
std::string PanelTextOf(PanelText id);
// "HNC21T: JOG" and the others by mode; empty for a mode without a name.
std::string ModeNotice(int mode);
// The summary panel's mode label by mode (CP936, the screen's Chinese in both languages); empty
// leaves it as it is.
std::string ModeLabel(int mode);

// Everything the panel does outside the HNC-21T state and the operating mode.
class IHncPanelHost {
public:
    virtual ~IHncPanelHost() = default;
    // A refusal: an output warning of level 2 and a box with the same text.
    virtual void Warn(const std::string& text) = 0;
    // The warning of a start refused with the door open (the first one costs nothing).
    virtual void WarnDoorOpen(const std::string& text) { Warn(text); }
    // A plain output message, and a box with it when `box`.
    virtual void Say(const std::string& text, bool box) = 0;
    // The classroom's teacher (type 1), only in classroom mode.
    virtual void SendToTeacher(const std::string& text) = 0;
    virtual void ClearStatusText() = 0;
    // The crash or over-travel text a run left on the status bar goes: a new mode, cycle start,
    // the emergency stop and the reference return start afresh.
    virtual void ClearRunReport() {}
    virtual void SetModeLabel(const std::string& text) = 0;
    virtual void RefreshOverrides() = 0;
    virtual void LampChanged(int key, bool on) = 0;
    virtual void ShowEmergencyStop(bool pressed) = 0;
    // Message 1026 to the machining view.
    virtual void PostJog(int wParam, long lParam) = 0;
    // The view's reference return of axis 0 (X) or 2 (Z); `done` gets 1 when it arrived.
    virtual void ReturnReference(int axis, std::function<void(int)> done) = 0;
    // The machining document's referenced flag of X (0) or Z (2).
    virtual int Referenced(int axis) const = 0;
    virtual int Compile() = 0;
    virtual int RunPointIndex() const = 0;
    virtual void ShowExecutingBlock(int line) = 0;
    virtual void RequestFrame() = 0;
    // The run of the machining view from where it stands: 1 started.
    virtual int StartRun() = 0;
    virtual void StopSpindleAndReset() = 0;
    virtual void ResetParticles() = 0;
    virtual void UpdateCuttingSound() = 0;
    virtual int AlternateDisplay() const = 0;
    virtual int DoorOpen() const = 0;
    virtual int MdiInputActive() const = 0;
    virtual int RunMdiBlock() = 0;
    // The lab: an output signal of the I/O table switched; 1 when the lab's pin changed. Without
    // a lab device nothing is written (0).
    virtual int WriteOutput(int signal, bool on) { (void)signal, (void)on; return 0; }
    virtual void UpdateLab() {}
    virtual void StartTurretTimer() {}
    virtual void SetLabSensor(const std::string& label, int value) { (void)label, (void)value; }
    virtual bool HasLabDevice() const { return false; }
};

// Output signals of the I/O table the panel writes.
enum PanelSignal : int { kMagCw = 14, kCoolantOn = 16, kSpindleCw = 17, kSpindleCcw = 18, kServoEnable = 19, kReset = 20, kEnable = 21 };

class HncOperatorPanel {
public:
    explicit HncOperatorPanel(IHncPanelHost& host) : m_host(host) {}

    // A click (release) of a key; the jog keys act on press and release instead.
    void Click(int key);
    // A jog key pressed (1) or let go (0).
    void Jog(int key, int pressed);
    // The repeat of a held key (message 1037): jog keys as a press, the six step keys as a click.
    void Repeat(int key);

    void SetNcPower(int on);
    void PowerOnInit();
    void ResetPanel();
    void CycleStart();
    void FeedHold();
    void EmergencyStop();
    // The lab view's turret timer fired.
    void TurretTimerElapsed();
    // 1 when the lab's turret stands at the requested tool.
    int NotifyTurretPosition(int position) const;
    // While a tool change runs: the turret reached the requested tool (the lab's inputs).
    void TurretPositionReached(int position);
    // The run ended: NCSTART off, NCSTOP on.
    void RunEnded();

    bool Lamp(int key) const;
    int Rapid() const { return m_rapid; }
    int Chuck() const { return m_chuck; }
    int Tailstock() const { return m_tailstock; }
    int Release() const { return m_release; }
    int ToolSelectCount() const { return m_toolSelect; }
    int ToolChangeRunning() const { return m_toolChange; }
    int LabDirection(int axis) const { return m_direction[size_t(axis)]; }
    int RequestedTool() const { return m_requestedTool; }
    int TurretPosition() const { return m_turretPosition; }
    void SetTurretPosition(int position) { m_turretPosition = position; }
    // The effective feed after the last feed key.
    int EffectiveFeed() const { return m_effectiveFeed; }

private:
    bool Guard() const;
    void SetLamp(int key, bool on);
    void Mode(int mode);
    void UpdateModeLamps();
    void NotifyModeChange(int mode);
    void UpdateModeLabel();
    // The summary's mode label: the emergency stop while it is pressed, else the mode.
    void ShowModeLabel();
    void Increment(int key, double step);
    void Override(int key);
    // Each 100 % lamp on exactly while its override is 100 %.
    void ShowOverrideLamps();
    void Spindle(int key);
    void Turret(int key);

    IHncPanelHost& m_host;
    std::array<bool, 45> m_lamps{};
    int m_rapid = 0, m_chuck = 0, m_tailstock = 0, m_release = 0;
    int m_toolSelect = 0, m_toolChange = 0;
    std::array<int, 3> m_direction{};
    int m_turretPosition = 1, m_requestedTool = 1;
    int m_effectiveFeed = 0;
};

}  // namespace hnc21t
