// The manual operations of the FANUC operator panel base: jog and reference return from the jog
// keys, the hand wheel and rapid, the spindle keys, the run switches, the override steps, the
// door and the tool magazine.
#include "controllers/fanuc0i/panels/FanucBasePanel.h"

#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "platform/Random.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"

#include <cmath>

namespace {

// Ascending order matters: SelectRapidOverrideButtons takes the first step that is not below its
// value, and the index of that step also picks the button and its picture ids.
constexpr double kRapidSteps[4] = {0.01, 0.25, 0.5, 1.0};

// The program's own machine: manual motion through the program run, the rest through the view.
class ProgramMachine : public IFanucPanelMachine {
public:
    // Filled through SetViewHooks. A hook may be left empty, and calling an empty std::function
    // throws, so the particle and door methods test it first.
    FanucPanelViewHooks hooks;
    void Jog(int axis, long step) override {
        if (CProgramRun* run = GetProgramRun()) run->Jog(axis, step);
    }
    void ReturnReference(int axis, std::function<void(int)> done) override {
        CProgramRun* run = GetProgramRun();
        // With no run, or a run that declines the axis, the callback is answered at once with 0,
        // so the caller's lamp stays as it is.
        if (!run || !run->ReturnReference(axis, done)) done(0);
    }
    void IndexMagazineOneStep() override {
        if (CProgramRun* run = GetProgramRun()) run->IndexMagazineOneStep();
    }
    void ResetParticles() override {
        if (hooks.resetParticles) hooks.resetParticles();
    }
    void RequestFrame() override {
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->RequestViewFrame();
    }
    void OpenDoor() override {
        if (hooks.door) hooks.door(true);
    }
    void CloseDoor() override {
        if (hooks.door) hooks.door(false);
    }
    bool DoorClosed() const override {
        const CMachiningDocument* doc = CMachiningDocument::Current();
        // Without a current document the door counts as not closed.
        return doc && doc->m_machine.m_doorClosed != 0;
    }
};

// The static local is built on the first call, so it does not depend on the initialization order
// of other files' globals.
ProgramMachine& OwnMachine() {
    static ProgramMachine machine;
    return machine;
}
// Null means that OwnMachine() serves the panels. The pointer is not owned here, so whoever
// installs a machine must keep it alive until it is replaced.
IFanucPanelMachine* g_machine = nullptr;

// The modes in which the start and stop keys work. This set differs from IsSpindleKeyMode: kInc
// and kRjog are only here and kRef is only there, so a command that must pass both tests gets
// through in kJog and kHnd alone.
bool IsManualSpindleMode(int mode) {
    return mode == CFanucBasePanel::kJog || mode == CFanucBasePanel::kInc || mode == CFanucBasePanel::kHnd ||
           mode == CFanucBasePanel::kRjog;
}
bool IsSpindleKeyMode(int mode) {
    return mode == CFanucBasePanel::kJog || mode == CFanucBasePanel::kHnd || mode == CFanucBasePanel::kRef;
}

// Returns the new value, 0 or 1, which the button handlers use to pick the matching pictures. Any
// nonzero value counts as on and turns to 0.
int Toggle(std::atomic<int>& flag) {
    const int value = flag.load() ? 0 : 1;
    flag = value;
    return value;
}

// The spindle's new state; a start from standstill lets the particles fly again.
void StoreSpindleState(int state) {
    // exchange stores the new state and returns the old one in a single step, so the standstill
    // test sees exactly the value that was replaced. A change from 1 to 2 does not restart the
    // chips.
    const int previous = g_SpindleState.exchange(state);
    if (previous == 0 && state != 0)
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->RestartChips();
}

}  // namespace

// The hooks go to the program's own machine even while another one is installed, and take effect
// once that one is removed.
void CFanucBasePanel::SetViewHooks(FanucPanelViewHooks hooks) { OwnMachine().hooks = std::move(hooks); }

// Returns the machine installed before, so that a caller can put it back later. Null brings the
// program's own machine back. The setting is shared by all panels.
IFanucPanelMachine* CFanucBasePanel::SetMachine(IFanucPanelMachine* machine) {
    IFanucPanelMachine* previous = g_machine;
    g_machine = machine;
    return previous;
}

IFanucPanelMachine& CFanucBasePanel::Machine() { return g_machine ? *g_machine : OwnMachine(); }

// ---- jog and hand wheel --------------------------------------------------------------------------

int CFanucBasePanel::OnJogKey(int direction, int axis) {
    // Direction 0 is the positive way and 1 the negative. Axes 0, 1 and 2 match the X, Y and Z
    // reference lamps. Other values are turned away before any switch or motion is touched.
    if (direction != 0 && direction != 1) return 0;
    if (axis < 0 || axis > 2) return 0;
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    const long distance = JogDistance(direction);
    const double sign = direction == 1 ? -1.0 : 1.0;
    switch (g_OperatingMode.load()) {
    case kJog:
        Machine().Jog(axis, distance);
        return 1;
    case kRef: {
        // The negative key counts as handled here but starts no motion; the reference return runs
        // from the positive key.
        if (direction == 1) return 1;
        // The callback may run after this panel is gone. QPointer turns null when the widget is
        // destroyed, so the lambda tests it before it lights a lamp.
        QPointer<CFanucBasePanel> self(this);
        Machine().ReturnReference(axis, [self, axis](int reached) {
            if (!self || !reached) return;
            if (axis == 0) self->SetRefLampX(1);
            else if (axis == 1) self->SetRefLampY(1);
            else self->SetRefLampZ(1);
        });
        // Returned without looking at the outcome: 1 means that the key was accepted, and the lamp
        // tells when the axis has arrived.
        return 1;
    }
    case kHnd:
        // In this mode a jog key moves nothing. It picks the axis that the hand wheel, and later
        // the kRjog mode, will use.
        s.handWheelAxis = axis;
        return 1;
    case kRjog:
        // The axis chosen in kHnd is moved, not the one of the pressed key, which gives just the
        // sign. With a step of 0.1 the positive key sends 100 and the negative key -100. The cast
        // cuts off any fraction.
        Machine().Jog(s.handWheelAxis.load(), long(sign * s.handWheelStep.load() * 1000.0));
        return 1;
    default:
        Refuse("SWITCHJOG");
        return 0;
    }
}

// The signed step for one jog call: a base of 1000, or 10000 with rapid on, times the matching
// override and a random factor. The cast truncates toward zero, so a small enough override can
// give 0.
long CFanucBasePanel::JogDistance(int direction) const {
    const FanucPanelSwitches& s = g_FanucPanelSwitches;
    const bool rapid = s.rapid.load() != 0;
    // The random factor runs from 1.0 to 2.0. At a feed override of 1.0 a positive step therefore
    // lies between 1000 and 2000; with rapid on and its override at 0.25, between 2500 and 5000.
    double factor = double(kt::Rand()) / kt::kRandMax + 1.0;
    const double feedOverride = g_pStateParams ? g_pStateParams->m_feedOverride.load() : 1.0;
    // Each speed has its own override: the feed override has no effect on rapid, nor the rapid
    // override on plain jog.
    factor *= rapid ? s.rapidOverride.load() : feedOverride;
    return long((direction == 1 ? -1.0 : 1.0) * factor * (rapid ? 10000.0 : 1000.0));
}

kt::LRESULT CFanucBasePanel::OnJogButtonMessage(kt::WPARAM wParam, kt::LPARAM) {
    ClearStatusPane();
    const int id = int(wParam);
    // Pairs of direction and axis for slots 0 to 5 of m_jogIds, the negative key before the
    // positive one on each axis. Slot 2, for example, is {1, 1}: axis 1 in the negative direction.
    static constexpr int kJogArgs[6][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}};
    // The held key's refusal was told at its first repeat; the later ones are silent.
    m_inRepeat = true;
    m_refused = false;
    for (int entry = 0; entry < 12; ++entry) {
        // An empty slot holds 0, so a message with id 0 must not match one.
        if (m_jogIds[size_t(entry)] != id || id == 0) continue;
        if (entry < 6) OnJogKey(kJogArgs[entry][0], kJogArgs[entry][1]);
        else if (entry == 10) MagazineStepKey();
        else if (entry == 11) OnSpareKey();
        else continue;
        // The first slot that acts ends the search. A match in slots 6 to 9 does nothing and lets
        // the search go on, so the same id in slot 10 or 11 would still be served.
        break;
    }
    // m_refused was cleared before the dispatch, so here it speaks for this message alone.
    // m_repeatRefused is set but not cleared here, which carries the refusal over to the next
    // repeats.
    if (m_refused) m_repeatRefused = true;
    m_inRepeat = false;
    return 0;
}

int CFanucBasePanel::MagazineStepKey() {
    if (!HooksAllow()) return 0;
    if (g_OperatingMode.load() != kJog) {
        Refuse("SWITCHJOG");
        return 0;
    }
    Machine().IndexMagazineOneStep();
    return 1;
}

// The key moves nothing; it just reports whether the hooks allow it.
int CFanucBasePanel::OnSpareKey() { return HooksAllow() ? 1 : 0; }

// Accepted in kHnd alone, but the value stays in the shared switches, where kRjog jogging and the
// hand wheel's conditions read it too. Outside kHnd the call returns 0 without a refusal message.
int CFanucBasePanel::SetHandWheelStep(double step) {
    if (g_OperatingMode.load() != kHnd) return 0;
    g_FanucPanelSwitches.handWheelStep = step;
    return 1;
}

// The result 0 has two meanings, rapid now off or key refused. ToggleRapidButton has to test the
// mode itself to tell them apart.
int CFanucBasePanel::ToggleRapid() {
    const int mode = g_OperatingMode.load();
    if (mode != kJog && mode != kHnd && mode != 10) {
        Refuse("SWITCHJOG");
        return 0;
    }
    return Toggle(g_FanucPanelSwitches.rapid);
}

// Needs kJog with rapid already on. The value is stored as given, without being rounded to one of
// kRapidSteps.
int CFanucBasePanel::SetRapidOverride(double value) {
    if (g_OperatingMode.load() != kJog || !g_FanucPanelSwitches.rapid.load()) return 0;
    g_FanucPanelSwitches.rapidOverride = value;
    return 1;
}

// Stores the nearest step at or above the value and repaints the four buttons to show it. A value
// of 0.3 gives 0.5; one above 1.0 finds no step, and then neither the override nor the pictures
// change.
void CFanucBasePanel::SelectRapidOverrideButtons(const std::array<CBitmapButton*, 4>& buttons, double value) {
    if (!HooksAllow()) return;
    int chosen = -1;
    for (int i = 0; i < 4 && chosen < 0; ++i)
        if (value - kRapidSteps[i] < 1e-13) chosen = i;
    if (chosen < 0) return;
    g_FanucPanelSwitches.rapidOverride = kRapidSteps[chosen];
    for (int i = 0; i < 4; ++i) {
        // Slots 0 and 1 hold the up and down pictures of the chosen step, 2 and 3 those of a step
        // not chosen. SetRapidButtonBitmap fills them.
        const auto& ids = m_rapidBitmaps[size_t(i)];
        if (i == chosen) LoadPair(buttons[size_t(i)], ids[0], ids[1]);
        else LoadPair(buttons[size_t(i)], ids[2], ids[3]);
    }
}

// ---- spindle -------------------------------------------------------------------------------------

bool CFanucBasePanel::ManualSpindleKeyAllowed() {
    if (!HooksAllow()) return false;
    if (IsManualSpindleMode(g_OperatingMode.load())) return true;
    Refuse("SWITCHJOG");
    return false;
}

// Returns 1 only when the state really changed; asking for the state already running gives 0.
// Going from 1 to 2 needs no stop in between. The sign of the commanded speed does not matter,
// since its absolute value is tested.
int CFanucBasePanel::StartSpindle(int state) {
    if (!ManualSpindleKeyAllowed()) return 0;
    // No commanded speed: the key does nothing.
    if (!g_pStateParams || std::fabs(g_pStateParams->m_spindleSpeed.load()) <= 1e-6) return 0;
    if (g_SpindleState.load() == state) return 0;
    StoreSpindleState(state);
    Machine().RequestFrame();
    ShowSpindleState(g_SpindleState.load());
    return 1;
}

int CFanucBasePanel::StartSpindle1() { return StartSpindle(1); }
int CFanucBasePanel::StartSpindle2() { return StartSpindle(2); }

// Works on a standing spindle too: the particles are still reset, the display is refreshed and the
// result is 1.
int CFanucBasePanel::StopSpindle() {
    if (!ManualSpindleKeyAllowed()) return 0;
    Machine().ResetParticles();
    StoreSpindleState(0);
    Machine().RequestFrame();
    ShowSpindleState(g_SpindleState.load());
    return 1;
}

// Remembers the code that SetSpindleDirection uses when it is called with -1. It is turned away
// while the spindle runs and in the kMem, kMdi and kEdit modes.
int CFanucBasePanel::PreselectSpindle(int code) {
    const int mode = g_OperatingMode.load();
    if (g_SpindleState.load() != 0 || mode == kMem || mode == kMdi || mode == kEdit) return 0;
    m_preselectedSpindle = code;
    return 1;
}

// Returns 0 in a mode without spindle keys, 2 when the command was carried out, and 1 when the
// mode fits but nothing was changed. In kRef the first test passes, but the start and stop keys
// then refuse, so the answer there is 1 at best.
int CFanucBasePanel::SetSpindleDirection(int code) {
    if (!IsSpindleKeyMode(g_OperatingMode.load())) return 0;
    if (code == -1) code = m_preselectedSpindle;
    // The callers' codes: 2 turns the spindle state-1 way, 1 the state-2 way.
    if (code == 2) return StartSpindle1() ? 2 : 1;
    if (code == 1) return StartSpindle2() ? 2 : 1;
    if (code == 0) {
        if (g_SpindleState.load() == 0) {
            // Already at standstill: the display is refreshed, but the particles and the frame are
            // left alone.
            ShowSpindleState(0);
            return 1;
        }
        return StopSpindle() ? 2 : 1;
    }
    return 1;
}

// An on/off switch above SetSpindleDirection. Switching on at standstill starts the preselected
// direction and returns that call's result; with the spindle already in state 1 or 2 it returns 3
// and changes nothing.
int CFanucBasePanel::SpindleSwitch(int on) {
    if (!IsSpindleKeyMode(g_OperatingMode.load())) return 0;
    if (on) {
        const int state = g_SpindleState.load();
        if (state == 0) {
            m_spindleSwitch = 1;
            return SetSpindleDirection(-1);
        }
        return state == 1 || state == 2 ? 3 : 1;
    }
    // The flag is set just when this switch was turned on at standstill. Switching off therefore
    // leaves a spindle running that was started with the keys.
    if (m_spindleSwitch) {
        SetSpindleDirection(0);
        m_spindleSwitch = 0;
    }
    return 1;
}

// ---- switches ------------------------------------------------------------------------------------

int CFanucBasePanel::ToggleSingleBlock() { return Toggle(g_FanucPanelSwitches.singleBlock); }
int CFanucBasePanel::ToggleOptionalStop() { return Toggle(g_FanucPanelSwitches.optionalStop); }
int CFanucBasePanel::ToggleBlockSkip() { return Toggle(g_FanucPanelSwitches.blockSkip); }
int CFanucBasePanel::ToggleDryRun() { return Toggle(g_FanucPanelSwitches.dryRun); }
int CFanucBasePanel::ToggleMachineLock() { return Toggle(g_FanucPanelSwitches.machineLock); }
int CFanucBasePanel::ToggleProgramProtect() { return Toggle(g_FanucPanelSwitches.programProtect); }
int CFanucBasePanel::ToggleCoolant() { return Toggle(g_FanucPanelSwitches.coolant); }
// This word lives in the controller's settings and not in the panel switches, so without state
// parameters there is nothing to toggle and the result is 0.
int CFanucBasePanel::ToggleOutputSwitch() {
    if (!g_pStateParams) return 0;
    int& word = g_pStateParams->m_settings.outputSwitch;
    word = word ? 0 : 1;
    return word;
}

// Stores the value as given but returns plain 0 or 1. Switching off leaves coolantCode at its last
// value, and ToggleCoolant does not touch the code at all.
int CFanucBasePanel::SetCoolant(int value) {
    g_FanucPanelSwitches.coolant = value;
    if (value) g_FanucPanelSwitches.coolantCode = 8;
    return value ? 1 : 0;
}

// A null button is accepted, so callers can toggle a switch that has no button on their panel.
void CFanucBasePanel::LoadPair(CBitmapButton* button, int upId, int downId) {
    if (!button) return;
    button->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(upId));
    button->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(downId));
    button->update();
}

// Runs the given toggle and shows the pictures for its new value. When the hooks do not allow it,
// the switch and the pictures both stay as they are, and the 0 returned looks the same as a switch
// turned off.
int CFanucBasePanel::ToggleWithButton(int (CFanucBasePanel::*toggle)(), CBitmapButton* button, const BitmapPair& pair) {
    if (!HooksAllow()) return 0;
    const int on = (this->*toggle)();
    if (on) LoadPair(button, pair.onUp, pair.onDown);
    else LoadPair(button, pair.offUp, pair.offDown);
    return on;
}

int CFanucBasePanel::ToggleCoolantButton(CBitmapButton* b, const BitmapPair& p) {
    return ToggleWithButton(&CFanucBasePanel::ToggleCoolant, b, p);
}
int CFanucBasePanel::ToggleSingleBlockButton(CBitmapButton* b, const BitmapPair& p) {
    if (!HooksAllow()) return 0;
    const int on = ToggleWithButton(&CFanucBasePanel::ToggleSingleBlock, b, p);
    // Single block on ends the cycle going.
    if (on && g_RunFlag.load()) ClearAlarmLamp();
    return on;
}
int CFanucBasePanel::ToggleOptionalStopButton(CBitmapButton* b, const BitmapPair& p) {
    return ToggleWithButton(&CFanucBasePanel::ToggleOptionalStop, b, p);
}
int CFanucBasePanel::ToggleBlockSkipButton(CBitmapButton* b, const BitmapPair& p) {
    return ToggleWithButton(&CFanucBasePanel::ToggleBlockSkip, b, p);
}
int CFanucBasePanel::ToggleDryRunButton(CBitmapButton* b, const BitmapPair& p) {
    return ToggleWithButton(&CFanucBasePanel::ToggleDryRun, b, p);
}
int CFanucBasePanel::ToggleMachineLockButton(CBitmapButton* b, const BitmapPair& p) {
    return ToggleWithButton(&CFanucBasePanel::ToggleMachineLock, b, p);
}
int CFanucBasePanel::ToggleRapidButton(CBitmapButton* b, const BitmapPair& p) {
    const int mode = g_OperatingMode.load();
    const bool allowed = mode == kJog || mode == kHnd || mode == 10;
    const int on = ToggleRapid();
    // A refused press returns before the pictures are loaded; otherwise the button would show
    // rapid as off while the switch may still be on.
    if (!allowed) return 0;
    if (on) LoadPair(b, p.onUp, p.onDown);
    else LoadPair(b, p.offUp, p.offDown);
    return on;
}

int CFanucBasePanel::ToggleProgramProtectButton(CBitmapButton* button, int onId, int offId) {
    const int on = ToggleProgramProtect();
    const int id = on ? onId : offId;
    // The same picture serves for up and down, so the button's look follows the switch and not the
    // press.
    LoadPair(button, id, id);
    return on;
}

// ---- overrides -----------------------------------------------------------------------------------

void CFanucBasePanel::FeedOverrideUp() {
    if (!g_pStateParams) return;
    const double f = g_pStateParams->m_feedOverride.load();
    // 0.01, 0.1, 0.2 ... 1.4 step to 0.1, 0.2 ... 1.5.
    for (int i = 0; i <= 14; ++i) {
        const double step = i == 0 ? 0.01 : i / 10.0;
        // Compared with a tolerance because tenths have no exact binary form. A value between the
        // steps, such as 0.55, matches none and stays put, as does the top value 1.5.
        if (std::fabs(f - step) < 0.001) {
            g_pStateParams->m_feedOverride = (i + 1) / 10.0;
            return;
        }
    }
}

void CFanucBasePanel::FeedOverrideDown() {
    if (!g_pStateParams) return;
    const double f = g_pStateParams->m_feedOverride.load();
    for (int i = 1; i <= 15; ++i) {
        if (std::fabs(f - i / 10.0) < 0.001) {
            // The lowest step is 0.01 instead of 0, so stepping down never sets the feed to zero.
            // From 0.01 itself no step matches and the value stays.
            g_pStateParams->m_feedOverride = i == 1 ? 0.01 : (i - 1) / 10.0;
            return;
        }
    }
}

void CFanucBasePanel::FeedOverrideReset() {
    if (g_pStateParams) g_pStateParams->m_feedOverride = 1.0;
}

void CFanucBasePanel::SpindleOverrideUp() {
    if (!g_pStateParams) return;
    const int p = g_pStateParams->m_spindleOverride.load();
    // 5, 10, 20 ... 140: the first step p does not exceed moves to the next.
    for (int i = 0; i <= 14; ++i) {
        const int step = i == 0 ? 5 : i * 10;
        if (p - step < 1e-13) {
            // From 5 the next step is 10, from 100 it is 110. A value between steps is first
            // rounded up: 7 counts as 10 and becomes 20. Above 140 nothing matches, so stepping up
            // ends at 150.
            g_pStateParams->m_spindleOverride = i == 0 ? 10 : step + 10;
            return;
        }
    }
}

void CFanucBasePanel::SpindleOverrideDown() {
    if (!g_pStateParams) return;
    const int p = g_pStateParams->m_spindleOverride.load();
    for (int i = 1; i <= 15; ++i) {
        const int step = i * 10;
        if (p - step < 1e-13) {
            // Here 100 becomes 90 and 10 becomes 5, where the value stays on further presses. A
            // value between steps counts as the next higher one: 15 is taken as 20 and becomes 10.
            g_pStateParams->m_spindleOverride = i == 1 ? 5 : step - 10;
            return;
        }
    }
}

void CFanucBasePanel::SpindleOverrideReset() {
    if (g_pStateParams) g_pStateParams->m_spindleOverride = 100;
}

// ---- door, over-travel ---------------------------------------------------------------------------

int CFanucBasePanel::CloseDoor() {
    Machine().CloseDoor();
    return Machine().DoorClosed() ? 1 : 0;
}

// Like CloseDoor, this returns the closed state read right after the command, so here 0 means that
// the door is no longer closed.
int CFanucBasePanel::OpenDoor() {
    Machine().OpenDoor();
    return Machine().DoorClosed() ? 1 : 0;
}

int CFanucBasePanel::IsAnyOvertravel() const {
    if (!g_pStateParams) return 0;
    for (int flag : g_pStateParams->m_overTravel)
        if (flag) return 1;
    return 0;
}
