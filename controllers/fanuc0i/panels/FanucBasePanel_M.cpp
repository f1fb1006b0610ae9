/*
 * Turns key presses of a milling operator panel into changes of shared state: the switches in
 * g_FanucPanelSwitches, the run flag, the controller state and the CRT. Many of the key methods
 * ask HooksAllow first and look at the operating mode next, and the return value tells the caller
 * the new state or a refusal. The forms taking a CCustomButtonST run a toggle and then put its
 * result on the button. Mode and switches are read from the globals at each press, because other
 * code, such as a lab board's window, writes them too. The drawing helpers place captions from
 * widget geometry and restore the painter afterwards.
 */
#include "controllers/fanuc0i/panels/FanucBasePanel_M.h"

#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "machining/document/MachiningDocument.h"
#include "machining/gui/LumoHandWheel.h"
#include "machining/run/ProgramRun.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/CustomButtonST.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

// The first of the steps a value does not exceed; -1 above the last.
int StepIndex(double value, std::initializer_list<double> steps) {
    int i = 0;
    for (double step : steps) {
        // The small tolerance lets a value that rounding left just above a step still count as
        // that step. With the rapid steps, 0.3 exceeds 0.01 and 0.25 but not 0.5, so the result is
        // 2.
        if (value - step < 1e-13) return i;
        ++i;
    }
    return -1;
}

}  // namespace

CFanucBasePanel_M::CFanucBasePanel_M(int templateId, QWidget* parent) : CFanucBasePanel(templateId, parent) {
    SetMillUnitOnly(true);
    SetMillingBaseLook();
}

// With no controller state the CNC counts as off, so the key is refused rather than let through.
int CFanucBasePanel_M::CheckPowerOn() {
    if (g_pStateParams && g_pStateParams->IsPowerOn()) return 1;
    Refuse("TURNONSYS");
    return 0;
}

// A missing controller state is refused here as well, just as if the stop were pressed.
int CFanucBasePanel_M::CheckNotEmergency() {
    if (g_pStateParams && !g_pStateParams->m_emergencyStop.load()) return 1;
    Refuse("ESTOP");
    return 0;
}

// In MEM, MDI and THND the axes are tested in the order X, Y, Z and the first one without a
// reference names the refusal: with X and Z referenced but not Y, YREF is reported and the base is
// not called. With no document open the refusal is XREF. Other modes go straight to the base's
// cycle start.
int CFanucBasePanel_M::CycleStart() {
    if (!HooksAllow()) return 0;
    const int mode = g_OperatingMode.load();
    if (mode == kMem || mode == kMdi || mode == kThnd) {
        const CMachiningDocument* doc = CMachiningDocument::Current();
        static const char* const kKeys[3] = {"XREF", "YREF", "ZREF"};
        for (int axis = 0; axis < 3; ++axis) {
            if (doc && doc->m_referenced[size_t(axis)]) continue;
            Refuse(kKeys[axis]);
            return 0;
        }
    }
    return CFanucBasePanel::CycleStart();
}

// Direction is 0 or 1 and axis 0 to 2; anything else is dropped without a message, as is every key
// while the machine lock is on. A return of 1 means the key was taken, not that an axis moved: in
// REF, direction 0 answers 1 and does nothing.
int CFanucBasePanel_M::OnJogKey(int direction, int axis) {
    if (!HooksAllow() || g_FanucPanelSwitches.machineLock.load()) return 0;
    if ((direction != 0 && direction != 1) || axis < 0 || axis > 2) return 0;
    switch (g_OperatingMode.load()) {
    case kJog:
    case kHnd:
        Machine().Jog(axis, JogDistance(direction));
        return 1;
    case kRef:
        if (direction == 0) return 1;
        if (axis == 0 && m_xReference) {
            // The callback may run after the panel is gone, so it holds a guarded pointer and
            // lights the lamp only if the panel still exists and the reference was reached.
            QPointer<CFanucBasePanel_M> self(this);
            Machine().ReturnReference(0, [self](int reached) {
                if (self && reached) self->SetRefLampX(1);
            });
            return 1;
        }
        if (m_jogInRef) Machine().Jog(axis, JogDistance(1));
        return 1;
    case kRjog:
        // One press moves one hand-wheel step, given in thousandths: a step of 0.01 becomes 10,
        // negative for direction 1 and positive for direction 0.
        Machine().Jog(axis, long((direction == 1 ? -1.0 : 1.0) * g_FanucPanelSwitches.handWheelStep.load() * 1000.0));
        return 1;
    default:
        Refuse("SWITCHJOG");
        return 0;
    }
}

// Finds the pressed button's place in the table of twelve ids and acts by that place, so the order
// of JogButtonIds must match the branches below. An id of 0 is turned away first, since it would
// match any entry that holds 0.
kt::LRESULT CFanucBasePanel_M::OnJogButtonMessage(kt::WPARAM wParam, kt::LPARAM) {
    ClearStatusPane();
    const int id = int(wParam);
    if (id == 0) return 0;
    const auto& ids = JogButtonIds();
    const int mode = g_OperatingMode.load();
    // Direction and axis for entries 0 to 5; entry 3, for example, is {0, 1}: direction 0 on axis
    // 1. Entries 8 and 9 jog the axis currently chosen for the hand wheel instead.
    static constexpr int kJogArgs[6][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}};
    for (int entry = 0; entry < 12; ++entry) {
        if (ids[size_t(entry)] != id) continue;
        const bool jogEntry = entry < 6 || entry == 8 || entry == 9;
        if (jogEntry && mode == kRjog) return 0;
        const int wheelAxis = g_FanucPanelSwitches.handWheelAxis.load();
        if (entry < 6) OnJogKey(kJogArgs[entry][0], kJogArgs[entry][1]);
        else if (entry == 8) OnJogKey(0, wheelAxis);
        else if (entry == 9) OnJogKey(1, wheelAxis);
        else if (entry == 10) MagazineStepKey();
        else if (entry == 11) {
            if (mode == kJog || mode == kHnd) {
                if (CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance()) crt->RefreshPages();
            } else {
                Refuse("SWITCHJOG");
            }
        } else {
            // Entries 6 and 7 have no action here, so the search goes on in case a later entry
            // carries the same id.
            continue;
        }
        break;
    }
    return 0;
}

// A commanded speed of zero leaves the display alone, yet the key still answers 1 because it was
// allowed.
int CFanucBasePanel_M::StartSpindle1() {
    if (!ManualSpindleKeyAllowed()) return 0;
    if (g_pStateParams && std::fabs(g_pStateParams->m_spindleSpeed.load()) > 1e-6) ShowSpindleState(g_RunFlag.load());
    return 1;
}

int CFanucBasePanel_M::StartSpindle2() {
    if (!ManualSpindleKeyAllowed()) return 0;
    if (g_pStateParams && std::fabs(g_pStateParams->m_spindleSpeed.load()) > 1e-6) {
        Machine().RequestFrame();
        ShowSpindleState(g_RunFlag.load());
    }
    return 1;
}

int CFanucBasePanel_M::StopSpindle() {
    if (!ManualSpindleKeyAllowed()) return 0;
    Machine().RequestFrame();
    Machine().ResetParticles();
    ShowSpindleState(g_RunFlag.load());
    return 1;
}

// The flag is flipped before the branches, which then act on the new value: from 0 it becomes 1,
// the run is stopped, the alarm page and emergency state are shown, and 1 is returned. Coolant and
// the run flag are cleared in both directions, so releasing the stop does not resume a cycle.
int CFanucBasePanel_M::SetEmergencyStop() {
    CStateParams* state = g_pStateParams;
    if (!state) return 0;
    g_FanucPanelSwitches.coolantCode = 9;
    g_FanucPanelSwitches.coolant = 0;
    state->m_emergencyStop = state->m_emergencyStop.load() ? 0 : 1;
    CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance();
    if (state->m_emergencyStop.load()) {
        if (CProgramRun* run = GetProgramRun()) run->StopSpindleAndReset();
        if (crt) {
            crt->ShowAlarmPage(1, -1);
            crt->ShowEmergencyState(1);
        }
        ShowSpindleState(0);
    } else if (crt) {
        // The alarm may be kept after the release, but the program is compiled again either way.
        if (!KeepEmergencyAlarm()) {
            crt->ShowEmergencyState(0);
            crt->RemoveAlarm(2001, -1);
            crt->ShowAlarmPage(0, -1);
        }
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->CompileProgram();
    }
    g_RunFlag = 0;
    return state->m_emergencyStop.load();
}

int CFanucBasePanel_M::PowerOn() {
    CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance();
    if (!crt || crt->IsPowered()) return 0;
    crt->SetPower(1);
    return 1;
}

// Does nothing and answers 0 when there is no CRT or it is already off, so the switches are reset
// only on a real change from on to off.
int CFanucBasePanel_M::PowerOff() {
    CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance();
    if (!crt || !crt->IsPowered()) return 0;
    crt->SetPower(0);
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    // The hand-wheel step, and the rapid override below, fall back to their smallest steps, index
    // 0 in both step tables.
    s.handWheelStep = 0.001;
    g_RunFlag = 0;
    s.coolant = 0, s.machineLock = 0, s.dryRun = 0, s.blockSkip = 0, s.optionalStop = 0, s.singleBlock = 0;
    s.rapidOverride = 0.01;
    SetCycleLamp(0);
    ShowSpindleState(0);
    for (int i = 0; i < 6; ++i) SetLampState(i, 0);
    return 1;
}

// Only a refusal gives 0; without a controller state the key still answers 1.
int CFanucBasePanel_M::ResetKey() {
    if (!HooksAllow()) return 0;
    if (g_pStateParams) g_pStateParams->RequestReset();
    return 1;
}

// The mode is looked at only after the hooks pass, so SWITCHJOG is not reported for a key they
// already turned down.
bool CFanucBasePanel_M::HandleRangeAllowed() {
    if (!HooksAllow()) return false;
    const int mode = g_OperatingMode.load();
    if (mode == kJog || mode == kHnd || mode == 10) return true;
    Refuse("SWITCHJOG");
    return false;
}

// Position 2 is set only by this key. Pressing it again answers -1, the same as a refusal, and
// changes nothing.
int CFanucBasePanel_M::SelectHandleRange() {
    if (!HandleRangeAllowed()) return -1;
    if (g_FanucPanelSwitches.handleRange.load() == 2) return -1;
    g_FanucPanelSwitches.handleRange = 2;
    return 2;
}

// The stored position and the answer differ: from 0 it stores 1 and answers 2, from 1 it stores 0
// and answers 0, from 2 it stores 1 and answers 1. Callers must not take the result for
// handleRange.
int CFanucBasePanel_M::StepHandleRange() {
    if (!HandleRangeAllowed()) return -1;
    std::atomic<int>& range = g_FanucPanelSwitches.handleRange;
    const int from = range.load();
    const int to = from == 1 ? 0 : 1;
    if (to == 1 && g_pStateParams && g_pStateParams->m_emergencyStop.load()) return -1;
    range = to;
    return from == 0 ? 2 : from == 1 ? 0 : 1;
}

// A result of 0 means either switched off or refused; the switch itself has to be read to tell
// them apart.
int CFanucBasePanel_M::ToggleFeedSubstitution() {
    if (!HooksAllow()) return 0;
    const int on = g_FanucPanelSwitches.feedSubstitution.load() ? 0 : 1;
    g_FanucPanelSwitches.feedSubstitution = on;
    return on;
}

int CFanucBasePanel_M::RapidOverrideIndex() {
    return StepIndex(g_FanucPanelSwitches.rapidOverride.load(), {0.01, 0.25, 0.5, 1.0});
}

// These steps, like the rapid ones above, must stay equal to the kSteps tables of the button
// selectors below, or the index and the held button would disagree.
int CFanucBasePanel_M::HandWheelStepIndex() {
    return StepIndex(g_FanucPanelSwitches.handWheelStep.load(), {0.001, 0.01, 0.1, 1.0});
}

bool CFanucBasePanel_M::MoveBeside(int, int, int right, int bottom) {
    // Always below the unit, right edges together, one pixel lower.
    move(right - width(), bottom + 1);
    // Set before show(), because Qt looks at it when the window appears; the panel then comes up
    // without taking the keyboard focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    return true;
}

// ---- picture helpers -----------------------------------------------------------------------------

QRect CFanucBasePanel_M::LabelRect(const QWidget* control, int dy, bool above) const {
    QRect r = control->geometry();
    // A control at (100, 50) of size 40 x 20 with dy 2 gives a rectangle at y 72 below or y 35
    // above; the widening then makes it start at x 82, 76 wide and 23 high.
    r.translate(0, above ? -(13 + dy) : r.height() + dy);
    return r.adjusted(-18, 0, 18, 3);
}

void CFanucBasePanel_M::DrawLabel(QPainter& p, const QString& text, const QWidget* control, const QFont& font,
                                  const QColor& colour, int dy, bool above) const {
    if (!control) return;
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.setBackgroundMode(Qt::TransparentMode);
    p.drawText(LabelRect(control, dy, above), Qt::AlignCenter, text);
    p.restore();
}

void CFanucBasePanel_M::DrawTick(QPainter& p, const QWidget* control, const QColor& colour, int dy, int length) const {
    if (!control) return;
    const QRect r = control->geometry();
    // The tick stands over the control's middle and grows upwards: with the top at 100, dy 4 and
    // length 6 it runs from y 96 to y 90.
    const int x = r.left() + r.width() / 2, y = r.top() - dy;
    p.save();
    p.setPen(QPen(colour, 1));
    p.drawLine(x, y, x, y - length);
    p.restore();
}

void CFanucBasePanel_M::DrawLink(QPainter& p, const QWidget* control1, const QWidget* control2, const QColor& colour,
                                 int dy, int extra, const QString& text) const {
    if (!control1 || !control2) return;
    const QRect a = control1->geometry(), b = control2->geometry();
    const int x1 = a.left() + a.width() / 2, x2 = b.left() + b.width() / 2;
    // Measured from the higher of the two controls. With extra equal to the length of their ticks
    // the line meets the tick ends: top 100, dy 4 and extra 6 give y 90.
    const int y = std::min(a.top(), b.top()) - (dy + extra);
    p.save();
    p.setPen(QPen(colour, 1));
    p.drawLine(x1, y, x2, y);
    // The text sits in a 20-pixel strip on the line, in the painter's current font; min and abs
    // let the controls come in either order.
    if (!text.isEmpty()) p.drawText(QRect(std::min(x1, x2), y - 20, std::abs(x2 - x1), 20), Qt::AlignCenter | Qt::TextSingleLine, text);
    p.restore();
}

void CFanucBasePanel_M::DrawTransparentBitmap(QPainter& p, int x, int y, int areaWidth, const QImage& bitmap, int width,
                                              int height) {
    if (bitmap.isNull()) return;
    // Works on a copy, so the caller's image keeps its magenta, and in a format with alpha, so a
    // pixel set to 0 becomes fully transparent.
    QImage keyed = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < keyed.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(row));
        for (int col = 0; col < keyed.width(); ++col)
            if ((line[col] & 0xFFFFFF) == 0xFF00FF) line[col] = 0;
    }
    // Only the top left width x height part is drawn, unscaled; an area of 100 and a width of 40
    // put it 30 pixels in from x.
    p.drawImage(QRect(x + (areaWidth - width) / 2, y, width, height), keyed, QRect(0, 0, width, height));
}

// Counts of zero or less keep the rows loaded before; otherwise the whole set is replaced. With
// firstId 200 and 4 per row, row 1, picture 2 is resource 206.
void CFanucBasePanel_M::LoadBitmapRows(int rows, int perRow, int firstId) {
    if (rows <= 0 || perRow <= 0) return;
    std::vector<std::vector<QPixmap>> loaded(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < perRow; ++i) loaded[size_t(r)].push_back(kt::LoadBitmapResource(firstId + r * perRow + i));
    m_rows = std::move(loaded);
}

// ---- switches and their custom buttons ---------------------------------------------------------------

int CFanucBasePanel_M::ToggleSingleBlock() { return HooksAllow() ? CFanucBasePanel::ToggleSingleBlock() : 0; }
int CFanucBasePanel_M::ToggleOptionalStop() { return HooksAllow() ? CFanucBasePanel::ToggleOptionalStop() : 0; }
int CFanucBasePanel_M::ToggleMachineLock() { return HooksAllow() ? CFanucBasePanel::ToggleMachineLock() : 0; }

// Does the hook check on behalf of the base toggles it is given. A refusal returns before the
// button is touched, so its face keeps showing the unchanged state.
int CFanucBasePanel_M::ToggleShown(int (CFanucBasePanel::*toggle)(), CCustomButtonST* button, bool checks) {
    if (checks && !HooksAllow()) return 0;
    const int on = (this->*toggle)();
    if (button) button->SetPressed(on != 0);
    return on;
}

int CFanucBasePanel_M::ToggleCoolantButton(CCustomButtonST* b) { return ToggleShown(&CFanucBasePanel::ToggleCoolant, b, true); }
int CFanucBasePanel_M::ToggleSingleBlockButton(CCustomButtonST* b) {
    const int on = ToggleShown(&CFanucBasePanel::ToggleSingleBlock, b, true);
    if (on && g_RunFlag.load()) ClearAlarmLamp();
    return on;
}
int CFanucBasePanel_M::ToggleOptionalStopButton(CCustomButtonST* b) {
    return ToggleShown(&CFanucBasePanel::ToggleOptionalStop, b, true);
}
int CFanucBasePanel_M::ToggleBlockSkipButton(CCustomButtonST* b) { return ToggleShown(&CFanucBasePanel::ToggleBlockSkip, b, true); }
int CFanucBasePanel_M::ToggleDryRunButton(CCustomButtonST* b) { return ToggleShown(&CFanucBasePanel::ToggleDryRun, b, true); }
int CFanucBasePanel_M::ToggleMachineLockButton(CCustomButtonST* b) {
    return ToggleShown(&CFanucBasePanel::ToggleMachineLock, b, true);
}

int CFanucBasePanel_M::ToggleOutputSwitchButton(CCustomButtonST* b) {
    return ToggleShown(&CFanucBasePanel::ToggleOutputSwitch, b, true);
}

int CFanucBasePanel_M::ToggleRapidButton(CCustomButtonST* button) {
    const int mode = g_OperatingMode.load();
    const bool allowed = mode == kJog || mode == kHnd || mode == 10;
    const int on = ToggleRapid();
    if (!allowed) return 0;
    if (button) button->SetPressed(on != 0);
    return on;
}

int CFanucBasePanel_M::ToggleProgramProtectButton(CCustomButtonST* button, int onId, int offId) {
    const int on = ToggleProgramProtect();
    // Both faces get the same picture, so it shows the switch's state whether or not the button is
    // held.
    ShowOnBothFaces(button, on ? onId : offId);
    return on;
}

int CFanucBasePanel_M::ToggleEmergencyStopButton(CCustomButtonST* button, int releasedId, int pressedId) {
    const int pressed = SetEmergencyStop();
    ShowOnBothFaces(button, pressed ? pressedId : releasedId);
    return pressed;
}

namespace {

// The first step at or above the value, -1 above the last; that button held down, the others up.
int HoldStep(const std::array<CCustomButtonST*, 4>& buttons, double value, const std::array<double, 4>& steps) {
    int chosen = -1;
    for (int i = 0; i < 4 && chosen < 0; ++i)
        if (value - steps[size_t(i)] < 1e-13) chosen = i;
    // A value above the last step leaves all buttons as they are, and the callers then leave their
    // switch unchanged too.
    if (chosen < 0) return -1;
    for (int i = 0; i < 4; ++i)
        if (buttons[size_t(i)]) buttons[size_t(i)]->SetPressed(i == chosen);
    return chosen;
}

}  // namespace

void CFanucBasePanel_M::SelectRapidOverrideButtons(const std::array<CCustomButtonST*, 4>& buttons, double value) {
    if (!HooksAllow() || !g_FanucPanelSwitches.rapid.load()) return;
    static constexpr std::array<double, 4> kSteps{0.01, 0.25, 0.5, 1.0};
    const int chosen = HoldStep(buttons, value, kSteps);
    // The step is stored, not the value passed in: 0.3 holds the third button and stores 0.5.
    if (chosen >= 0) g_FanucPanelSwitches.rapidOverride = kSteps[size_t(chosen)];
}

void CFanucBasePanel_M::SelectHandWheelStepButtons(const std::array<CCustomButtonST*, 4>& buttons, double value) {
    if (!HooksAllow() || g_OperatingMode.load() != kRjog) return;
    static constexpr std::array<double, 4> kSteps{0.001, 0.01, 0.1, 1.0};
    const int chosen = HoldStep(buttons, value, kSteps);
    // The next RJOG key press in OnJogKey moves by this step.
    if (chosen >= 0) g_FanucPanelSwitches.handWheelStep = kSteps[size_t(chosen)];
}

// ---- bitmaps and the hand wheel ------------------------------------------------------------------

void CFanucBasePanel_M::LoadResourceBitmaps(int array, int firstId, int count, QLabel* shown, int index) {
    CFanucBasePanel::LoadResourceBitmaps(array, firstId, count);
    if (!shown || array < 1 || array > 5) return;
    const std::vector<QPixmap>& pictures = Bitmaps(array);
    // An index outside the loaded pictures leaves the label with what it showed before.
    if (index >= 0 && size_t(index) < pictures.size()) shown->setPixmap(pictures[size_t(index)]);
}

void CFanucBasePanel_M::SetupHandWheelCentred(CLumoHandWheel* wheel, int resourceId, int a, int b, int c) {
    if (!wheel) return;
    CFanucBasePanel::SetupHandWheelCentred(wheel, resourceId, a, b, c);
    // Read after the base's setup, whose geometry the next call replaces. A 100 x 100 control with
    // a 40, b 40 and c 10 gets 10, 10 and 40.
    const int w = wheel->width(), h = wheel->height();
    wheel->SetGeometry(w / 2 - a, h / 2 - b, w / 2 - c);
}
