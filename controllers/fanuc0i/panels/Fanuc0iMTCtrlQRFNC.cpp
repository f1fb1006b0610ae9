/*
 * Builds a mill operator panel from bitmap keys, a lamp over each grid key, two override knobs and
 * a hand wheel, and turns mouse input into actions on the shared operating mode, panel switches
 * and state parameters. Jog, spindle and emergency-stop keys arrive through eventFilter, the
 * others through their click, and apart from jog keys they meet in OnKey, which hands the larger
 * jobs to one handler per key group. When a lab board is attached through m_owner, handlers also
 * press its keys and write its signals; without one those steps fall away. SetThreeAxisLayout has
 * to come before Build, because the layout decides which keys the grid gets.
 */
#include "controllers/fanuc0i/panels/Fanuc0iMTCtrlQRFNC.h"

#include "common/AppGlobals.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/core/FanucLatheDials.h"
#include "controllers/fanuc0i/panels/FanucBoardLab.h"
#include "controllers/fanuc0im/Fanuc0iMCRT.h"
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "machining/gui/LumoHandWheel.h"
#include "platform/Random.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/EkcncJogButton.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace {

// Pixel positions of the keys' top left corners. The wider gaps after the third and seventh column
// (179 to 242, 377 to 440) part the key groups; within a group the keys are 45 apart.
constexpr int kColumns[10] = {89, 134, 179, 242, 287, 332, 377, 440, 485, 530};
constexpr int kRows[4] = {33, 84, 135, 186};
// A lamp's top edge lies this far above its key's: in the first row, 33 - 12 = 21.
constexpr int kLampRise = 12;

// The picture is a stem, to which AddKey appends "_u" for the released and "_d" for the pressed
// bitmap. The control id is what links a key to its action and its lamp.
struct GridKey {
    int id;
    const char* picture;
};
// Groups A and B by row.
constexpr GridKey kGridAB[4][7] = {
    {{101, "auto"}, {102, "edit"}, {103, "mdi"}, {121, "remote"}, {122, "ref"}, {123, "jog"}, {124, "hand"}},
    {{104, "sbk"}, {105, "skip"}, {106, "ostop"}, {125, "btn"}, {125, "btn"}, {125, "btn"}, {125, "btn"}},
    {{107, "restart"}, {108, "mlk"}, {109, "dry"}, {125, "btn"}, {125, "btn"}, {125, "btn"}, {125, "btn"}},
    {{110, "f1"}, {111, "f2"}, {112, "f3"}, {127, "spdcw"}, {128, "spdstop"}, {129, "spdccw"}, {125, "btn"}},
};
// Last three columns of the three-axis layout. The two layouts share ids but not places: 134
// stands in row 1, column 7 here and in row 2, column 9 in the two-axis layout, so lamps must be
// looked up by id through GridPlace and not addressed by fixed coordinates.
constexpr GridKey kGridC3[4][3] = {
    {{131, "x1"}, {132, "x10"}, {133, "x100"}},
    {{134, "plusz"}, {135, "plusy"}, {125, "btn"}},
    {{136, "plusx"}, {137, "rapid"}, {140, "minusx"}},
    {{125, "btn"}, {139, "minusy"}, {138, "minusz"}},
};
// Last three columns of the two-axis layout. It has no Y keys (135, 139), so looking them up in
// the grid fails, and the plus X key 136 sits below its minus partner 140.
constexpr GridKey kGridC2[4][3] = {
    {{131, "x1"}, {132, "x10"}, {133, "x100"}},
    {{125, "btn"}, {140, "xu"}, {125, "btn"}},
    {{138, "zl"}, {137, "rapid"}, {134, "zr"}},
    {{125, "btn"}, {136, "xd"}, {125, "btn"}},
};

// The test goes id by id because 137, in the middle of the range, is the rapid switch and not a
// jog key.
bool IsJogKey(int id) { return id == 134 || id == 135 || id == 136 || id == 138 || id == 139 || id == 140; }
// Axis and direction of a jog key.
int JogAxis(int id) { return id == 136 || id == 140 ? 0 : id == 135 || id == 139 ? 1 : 2; }
bool JogPlus(int id) { return id == 134 || id == 135 || id == 136; }
// Board key and lab signal of a jog key: +X, +Y, +Z 14-16, -X, -Y, -Z 17-19.
int JogSignal(int id) { return (JogPlus(id) ? 14 : 17) + JogAxis(id); }
// Signal of the same axis in the other direction, which OnJogPress clears before setting its own.
// For key 139 (minus, axis 1) JogSignal gives 17 + 1 = 18 and this gives 14 + 1 = 15.
int OppositeJogSignal(int id) { return (JogPlus(id) ? 17 : 14) + JogAxis(id); }

// Knob detents from picture 1: the angle, the step between two, the count and the tolerance.
int Detent(double angle, double first, double step, int count, double tolerance) {
    // Detents run clockwise from the first angle. The difference is folded into -180 to 180 so
    // that angles a full turn apart match: with first -120 and step 15, a click at 120 degrees
    // meets k = 8, whose detent is at -240; the difference 360 folds to 0 and the result is
    // picture 9.
    for (int k = 0; k < count; ++k) {
        double d = std::fmod(angle - (first - step * k), 360.0);
        if (d > 180.0) d -= 360.0;
        if (d < -180.0) d += 360.0;
        if (std::fabs(d) < tolerance) return k + 1;
    }
    // No detent is near enough. This covers the arc outside the knob's travel and, as the
    // comparison is strict, a click exactly halfway between two detents when the tolerance is half
    // a step.
    return 0;
}

// The one panel shared by calls of OpenForMillUnit. It is created on the first call, reused
// afterwards and cleared by the destructor, so a later call can build a new one.
CFanuc0iMTCtrlQRFNC* g_millUnitPanel = nullptr;

}  // namespace

// Sets only the window style and the shared starting values; keys and pictures come with Build, so
// that the axis layout can be chosen in between.
CFanuc0iMTCtrlQRFNC::CFanuc0iMTCtrlQRFNC(QWidget* parent) : CFanucBasePanel(kTemplateId, parent) {
    // Inside the main window's document area beside its unit; on its own a caption-less window.
    if (parent) setWindowFlags(Qt::Widget);
    else setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // These are shared globals, not members: constructing a panel resets the step, the chosen
    // axis, the programmed speed and the emergency stop for whatever else reads them.
    g_FanucPanelSwitches.handWheelStep = 0.01;
    g_FanucPanelSwitches.handWheelAxis = 0;
    if (g_pStateParams) {
        g_pStateParams->m_programmedSpeed = 100.0f;
        g_pStateParams->m_emergencyStop = 0;
    }
}

// The test keeps the destruction of a separately created panel from dropping the pointer to the
// shared one.
CFanuc0iMTCtrlQRFNC::~CFanuc0iMTCtrlQRFNC() {
    if (g_millUnitPanel == this) g_millUnitPanel = nullptr;
}

// A missing or unreadable file gives a null pixmap and no error, so callers that size something by
// a picture test isNull first.
QPixmap CFanuc0iMTCtrlQRFNC::Picture(const char* name) const {
    QImageReader reader(QString::fromStdString(m_folder + "/" + name + ".bmp"));
    return QPixmap::fromImage(reader.read());
}

// Finds the key by control id among the panel's children, so it has an effect only after AddKey
// has made that key. It leaves the key's size and visibility alone. Passing the same name twice
// makes the picture show a latched state instead of the mouse press.
void CFanuc0iMTCtrlQRFNC::SetKeyPictures(int id, const char* up, const char* down) {
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        auto* key = qobject_cast<CBitmapButton*>(b);
        if (!key || key->GetDlgCtrlID() != id) continue;
        key->SetStateBitmap(CBitmapButton::kNormal, Picture(up));
        key->SetStateBitmap(CBitmapButton::kSelected, Picture(down));
        key->update();
    }
}

// Creates one key and connects it by one of two routes: an event filter for keys that need the
// press or release itself, or the clicked signal straight to OnKey. A key must not get both, or
// one click would act twice.
void CFanuc0iMTCtrlQRFNC::AddKey(int id, const char* picture, int x, int y, bool jog) {
    CBitmapButton* key = jog ? new CEkcncJogButton(this) : new CBitmapButton(this);
    key->SetDlgCtrlID(id);
    key->move(x, y);
    const std::string name(picture);
    const QPixmap up = Picture((name + "_u").c_str()), down = Picture((name + "_d").c_str());
    if (!up.isNull() && !down.isNull()) {
        key->SetStateBitmap(CBitmapButton::kNormal, up);
        key->SetStateBitmap(CBitmapButton::kSelected, down);
        key->SizeToContent();
    } else {
        // A key whose pictures are missing stays out of sight.
        key->resize(40, 40);
        key->hide();
    }
    // Clicking a key leaves the keyboard focus where it was.
    key->setFocusPolicy(Qt::NoFocus);
    if (jog) {
        static_cast<CEkcncJogButton*>(key)->SetNotify(this, 1037);
        connect(key, &QAbstractButton::pressed, this, [this] { OnJogButtonPressed(); });
    }
    // Jog, spindle and emergency-stop keys act on press and release, the others on click.
    if (jog || id == kSpindleCw || id == kSpindleStop || id == kSpindleCcw || id == kEmergencyStop) key->installEventFilter(this);
    else connect(key, &QAbstractButton::clicked, this, [this, id] { OnKey(id); });
}

// Creates all the child widgets, so it is meant to run once per panel. The lamp pictures are
// loaded before the grid, which takes the lamp size from them, and the knob pictures before the
// knob labels. ShowPowerState comes last because it repaints keys and lamps that must already
// exist.
void CFanuc0iMTCtrlQRFNC::Build() {
    g_OperatingMode = kRef;
    g_PreviousOperatingMode = kRef;
    m_folder = GetAppDirectory() + "/res_fanuc0i_qrfnc";
    resize(650, 330);
    LoadBackground(m_folder + "/bk.bmp");
    m_ledOff = Picture("led_green_off");
    m_ledOn = Picture("led_green_on");
    // Pictures are numbered from 1 but stored from 0, so detent k is found at index k - 1 here and
    // in KnobClick.
    for (int k = 1; k <= 21; ++k) m_feedPictures.push_back(Picture(("feed" + std::to_string(k)).c_str()));
    for (int k = 1; k <= 8; ++k) m_spindlePictures.push_back(Picture(("speed" + std::to_string(k)).c_str()));

    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 10; ++column) {
            // Columns 0 to 6 are the same in both layouts; columns 7 to 9 come from the chosen
            // layout's table, with the index moved down by 7.
            const GridKey& key = column < 7 ? kGridAB[row][column] : (m_threeAxis ? kGridC3 : kGridC2)[row][column - 7];
            AddKey(key.id, key.picture, kColumns[column], kRows[row], IsJogKey(key.id));
            // Blank keys share one id, so a map entry could stand for only one of them; they are
            // left out and their lamps cannot be reached by id.
            if (key.id != kBlank) m_grid[key.id] = {row, column};
            QLabel* lamp = new QLabel(this);
            lamp->setPixmap(m_ledOff);
            lamp->resize(m_ledOff.isNull() ? QSize(12, 8) : m_ledOff.size());
            // Centres the lamp over a key 40 wide: a 12-wide lamp in the first column gets x = 89
            // + (40 - 12) / 2 = 103.
            lamp->move(kColumns[column] + (40 - lamp->width()) / 2, kRows[row] - kLampRise);
            m_lamps[size_t(row)][size_t(column)] = lamp;
        }
    }
    // The list keeps six places, minus before plus for X, Y and Z. Without a Y axis its two places
    // hold 0 instead of being removed, so the Z ids stay in the same positions.
    const std::vector<int> jogIds = {kMinusX, kPlusX, m_threeAxis ? kMinusY : 0, m_threeAxis ? kPlusY : 0, kMinusZ, kPlusZ};
    SetJogButtonIds(jogIds);
    AddKey(kPowerOn, "powon_off", 20, 33, false);
    AddKey(kPowerOff, "powoff", 20, 119, false);
    AddKey(kCycleStart, "cycle_off", 196, 270, false);
    AddKey(kFeedHold, "hold_off", 120, 270, false);
    AddKey(kEmergencyStop, "estop", 12, 236, false);
    const bool pressed = g_pStateParams && g_pStateParams->m_emergencyStop.load();
    // The picture starts from the shared emergency stop and is given for both button states, so
    // holding the mouse down does not change what it shows.
    SetKeyPictures(kEmergencyStop, pressed ? "estop_d" : "estop_u", pressed ? "estop_d" : "estop_u");
    AddKey(kProtect, "lock", 590, 40, false);
    SetKeyPictures(kProtect, "lock_l", "lock_l");
    // AddKey hides a key when its "_u" or "_d" picture is missing, and the lock uses "_l" and "_r"
    // pictures. Both latching keys are therefore sized again from the pictures just set and shown
    // explicitly.
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        auto* key = qobject_cast<CBitmapButton*>(b);
        if (key && (key->GetDlgCtrlID() == kProtect || key->GetDlgCtrlID() == kEmergencyStop)) {
            key->SizeToContent();
            key->show();
        }
    }
    m_feedKnob = new QLabel(this);
    m_feedKnob->move(410, 235);
    // One picture fixes the label's size for all detents; 60 by 60 stands in when that picture is
    // missing.
    m_feedKnob->resize(m_feedPictures[4].isNull() ? QSize(60, 60) : m_feedPictures[4].size());
    m_feedKnob->setPixmap(m_feedPictures[size_t(m_feedPicture - 1)]);
    m_spindleKnob = new QLabel(this);
    m_spindleKnob->move(280, 235);
    m_spindleKnob->resize(m_spindlePictures[2].isNull() ? QSize(60, 60) : m_spindlePictures[2].size());
    m_spindleKnob->setPixmap(m_spindlePictures[size_t(m_spindlePicture - 1)]);
    // The knobs are the panel's: a click on them reaches mousePressEvent.
    m_feedKnob->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spindleKnob->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* wheel = new CLumoHandWheel(this);
    wheel->move(545, 224);
    SetupHandWheel(wheel, Picture("wheel"), 55, 60, 51);
    // Puts the wheel beneath its sibling widgets, so where they overlap it neither covers them nor
    // takes their clicks.
    wheel->lower();
    auto* close = new QPushButton(QStringLiteral("×"), this);
    close->setGeometry(0, 0, 18, 16);
    close->setFocusPolicy(Qt::NoFocus);
    // Only hides the panel: its lamps and knob positions are kept for the next time it is shown.
    connect(close, &QPushButton::clicked, this, [this] { hide(); });
    InitPanel();
    ShowPowerState(0);
}

CFanuc0iMTCtrlQRFNC* CFanuc0iMTCtrlQRFNC::MillUnitPanel() { return g_millUnitPanel; }

// Returns null when there is no mill unit. The parent counts only on the call that creates the
// panel. On later calls the existing panel is docked again and its pictures brought in line with
// the unit's power and the shared emergency stop.
CFanuc0iMTCtrlQRFNC* CFanuc0iMTCtrlQRFNC::OpenForMillUnit(QWidget* parent) {
    CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance();
    if (!crt) return nullptr;
    if (!g_millUnitPanel) {
        g_millUnitPanel = new CFanuc0iMTCtrlQRFNC(parent);
        g_millUnitPanel->SetThreeAxisLayout(1);
        g_millUnitPanel->Build();
    }
    CFanuc0iMTCtrlQRFNC* panel = g_millUnitPanel;
    // It goes and comes with the unit.
    if (panel->m_crt != crt) {
        // The filter is installed once per unit; a different unit gets its own, so eventFilter can
        // follow its hide and show events.
        panel->m_crt = crt;
        crt->installEventFilter(panel);
    }
    // Docked: dragging the panel by its body carries the unit along.
    if (!DockMode()) panel->OnWindowMessage(kt::WM_COMMAND, kCmdDockMode, 0);
    panel->DockToCRT();
    panel->ShowPowerState(crt->IsPowered());
    panel->ShowEmergencyStopInput();
    crt->OnMachineStateChanged();
    panel->raise();
    return panel;
}

// ---- lamps and pictures ------------------------------------------------------------------------

void CFanuc0iMTCtrlQRFNC::SetLamp(int row, int column, int on) {
    // Row and column are not checked, so callers must stay within 4 by 10. The state is recorded
    // even when no label exists yet.
    QLabel* lamp = m_lamps[size_t(row)][size_t(column)];
    m_lampOn[size_t(row)][size_t(column)] = on ? 1 : 0;
    if (!lamp) return;
    lamp->setPixmap(on ? m_ledOn : m_ledOff);
    lamp->update();
}

// On failure row and column stay untouched. Callers start them at 0, 0, which is a real place (the
// AUTO key), so the result must be tested before a lamp is set.
bool CFanuc0iMTCtrlQRFNC::GridPlace(int id, int& row, int& column) const {
    auto it = m_grid.find(id);
    if (it == m_grid.end()) return false;
    row = it->second.first, column = it->second.second;
    return true;
}

// Changes the display only; the power itself is switched by the callers or the unit. All 40 lamps
// go dark first, then the mode lamp is lit again if the power is on.
void CFanuc0iMTCtrlQRFNC::ShowPowerState(int on) {
    SetKeyPictures(kPowerOn, on ? "powon_on_u" : "powon_off_u", on ? "powon_on_d" : "powon_off_d");
    SetKeyPictures(kPowerOff, "powoff_u", "powoff_d");
    SetKeyPictures(kCycleStart, on ? "cycle_on_u" : "cycle_off_u", on ? "cycle_on_d" : "cycle_off_d");
    SetKeyPictures(kFeedHold, on ? "hold_on_u" : "hold_off_u", on ? "hold_on_d" : "hold_off_d");
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 10; ++column) SetLamp(row, column, 0);
    // Power on lights the lamp of MEM, EDIT, MDI, REF or JOG; DNC and HND show none.
    const int mode = g_OperatingMode.load();
    if (on && mode != kDnc && mode != kHnd) ShowModeLamps(mode);
}

// Darkens the whole top row, which also holds the three step keys. Step lamps must therefore be
// drawn after this call, as OnModeKey does for HND. A mode without a key in the list, such as INC,
// leaves the row dark.
void CFanuc0iMTCtrlQRFNC::ShowModeLamps(int mode) {
    const int key = mode == kMem ? kAuto : mode == kEdit ? kEditKey : mode == kMdi ? kMdiKey
                  : mode == kRef ? kRefKey : mode == kJog ? kJogKey : mode == kDnc ? kRemote : mode == kHnd ? kHand : 0;
    for (int column = 0; column < 10; ++column) SetLamp(0, column, 0);
    int row = 0, column = 0;
    if (key && GridPlace(key, row, column)) SetLamp(row, column, 1);
}

// While a program runs, cycle start is lit and feed hold dark. Once it stops, cycle start goes
// dark and feed hold lights only in MEM or MDI with the power on.
void CFanuc0iMTCtrlQRFNC::SetCycleLamp(int running) {
    if (running) {
        SetKeyPictures(kCycleStart, "cycle_on_u", "cycle_on_d");
        SetKeyPictures(kFeedHold, "hold_off_u", "hold_off_d");
        return;
    }
    SetKeyPictures(kCycleStart, "cycle_off_u", "cycle_off_d");
    const int mode = g_OperatingMode.load();
    const bool hold = (mode == kMem || mode == kMdi) && g_pStateParams && g_pStateParams->IsPowerOn();
    SetKeyPictures(kFeedHold, hold ? "hold_on_u" : "hold_off_u", hold ? "hold_on_d" : "hold_off_d");
}

// Finds the lamp through the key's id, so it works in either layout: axis 2 with plus 0 gives the
// minus Z key. Y in the two-axis layout and axes outside 0 to 2 are ignored.
void CFanuc0iMTCtrlQRFNC::SetJogLamp(int axis, int plus, int on) {
    if (!m_threeAxis && axis == 1) return;
    static constexpr int kKeys[3][2] = {{kMinusX, kPlusX}, {kMinusY, kPlusY}, {kMinusZ, kPlusZ}};
    if (axis < 0 || axis > 2) return;
    int row = 0, column = 0;
    if (GridPlace(kKeys[axis][plus ? 1 : 0], row, column)) SetLamp(row, column, on);
}

// Lights the key matching the shared step and darkens the other two; the starting step 0.01 lights
// the second. A step that matches none of the three leaves the lamps as they are. The values are
// doubles, hence the tolerance.
void CFanuc0iMTCtrlQRFNC::ShowStepLamps() {
    const double step = g_FanucPanelSwitches.handWheelStep.load();
    const std::pair<int, double> steps[3] = {{kStep1, 0.001}, {kStep10, 0.01}, {kStep100, 0.1}};
    bool known = false;
    for (const auto& [id, value] : steps) known |= std::fabs(step - value) < 1e-6;
    if (!known) return;
    for (const auto& [id, value] : steps) {
        int row = 0, column = 0;
        if (GridPlace(id, row, column)) SetLamp(row, column, std::fabs(step - value) < 1e-6);
    }
}

// ---- keys ----------------------------------------------------------------------------------------

int CFanuc0iMTCtrlQRFNC::KeyAt(const QPoint& point) const {
    // Hidden keys are passed over, so a point on a key without pictures counts as empty and gives
    // 0.
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        auto* key = qobject_cast<CBitmapButton*>(b);
        if (key && key->isVisible() && key->geometry().contains(point)) return key->GetDlgCtrlID();
    }
    return 0;
}

// Serves both the unit, whose hiding and showing the panel follows, and the keys that need press
// and release. Returning false lets the button process the event as well, so it still draws itself
// pressed. The redocking is queued, so it runs after the unit's show event has been handled.
bool CFanuc0iMTCtrlQRFNC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_crt) {
        // The panel follows its unit out of sight and back.
        if (event->type() == QEvent::Hide) hide();
        else if (event->type() == QEvent::Show) QMetaObject::invokeMethod(this, [this] { DockToCRT(); }, Qt::QueuedConnection);
        return false;
    }
    auto* key = qobject_cast<CBitmapButton*>(watched);
    if (!key || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    // The release belongs to the key that took the press, wherever the pointer is let go.
    if (event->type() == QEvent::MouseButtonPress) {
        // Remembers any filtered key, not only a jog key; the release branch uses it to act on the
        // key that was pressed.
        m_jogKey = key->GetDlgCtrlID();
        if (!IsJogKey(m_jogKey)) return false;
        // OnJogPress returns nothing, so a refusal is recognised by the box count having changed
        // across the call.
        const int boxes = RefusalBoxesShown();
        OnJogPress(m_jogKey);
        if (RefusalBoxesShown() == boxes) return false;
        // The refusal's box took the release: the key is let go here, or it would stay held
        // behind the box and its repeats jog the axis once the mode allows.
        const int id = m_jogKey;
        m_jogKey = 0;
        OnJogRelease(id);
        // Swallows the press, so the button itself never goes down.
        return true;
    }
    const int id = m_jogKey ? m_jogKey : key->GetDlgCtrlID();
    m_jogKey = 0;
    // Spindle and emergency-stop keys act here, on release. Unlike a clicked signal, this also
    // fires when the pointer has left the key before the button is let go.
    if (IsJogKey(id)) OnJogRelease(id);
    else if (id == kSpindleCw || id == kSpindleStop || id == kSpindleCcw || id == kEmergencyStop) OnKey(id);
    return false;
}

void CFanuc0iMTCtrlQRFNC::OnKey(int id) {
    switch (id) {
    case kAuto: case kEditKey: case kMdiKey: case kRemote: case kRefKey: case kJogKey: case kHand:
        OnModeKey(id);
        return;
    case kSbk: case kSkip: case kOstop: case kRestart: case kMlk: case kDry: case kRapid:
        OnSwitchKey(id);
        return;
    case kStep1: case kStep10: case kStep100: {
        if (!HooksAllow()) return;
        // The step can be changed only in INC or HND, the modes that use it; elsewhere the key is
        // ignored without a message.
        const int mode = g_OperatingMode.load();
        if (mode != kInc && mode != kHnd) return;
        g_FanucPanelSwitches.handWheelStep = id == kStep1 ? 0.001 : id == kStep10 ? 0.01 : 0.1;
        ShowStepLamps();
        return;
    }
    case kSpindleCw: case kSpindleStop: case kSpindleCcw:
        OnSpindleKey(id);
        return;
    case kCycleStart:
        OnCycleStartKey();
        return;
    case kFeedHold:
        ClearAlarmLamp();
        return;
    case kPowerOn:
        if (m_owner) {
            // The unit's power follows the lab's evaluation of the board's power contacts.
            PressBoardKey(12);
            m_owner->ReleaseKey(12);
            RedrawLab();
            ShowPowerState(1);
            return;
        }
        // Without a board the panel switches the power itself, and the pictures follow the state
        // actually reached, so a power-on that did not take effect stays dark.
        PowerOnKey();
        ShowPowerState(g_pStateParams && g_pStateParams->IsPowerOn());
        return;
    case kPowerOff:
        if (m_owner) {
            m_owner->PressKey(13, 1);
            m_owner->ReleaseKey(13);
            RedrawLab();
            ShowPowerState(0);
            return;
        }
        PowerOffPanel();
        ShowPowerState(g_pStateParams && g_pStateParams->IsPowerOn());
        return;
    case kEmergencyStop:
        OnEmergencyStopKey();
        return;
    case kProtect: {
        // The switch has two resting positions, so its picture is the same pressed or released and
        // changes only with the returned state.
        const int on = ToggleProgramProtect();
        SetKeyPictures(kProtect, on ? "lock_r" : "lock_l", on ? "lock_r" : "lock_l");
        return;
    }
    default:
        return;  // F1-F3 and the blank keys do nothing
    }
}

// Asks the base class for the mode change first and touches lamps and pictures only if it was
// granted, so a refused change leaves the old mode's display standing.
void CFanuc0iMTCtrlQRFNC::OnModeKey(int id) {
    if (!HooksAllow()) return;
    const int target = id == kAuto ? kMem : id == kEditKey ? kEdit : id == kMdiKey ? kMdi
                     : id == kRemote ? kDnc : id == kRefKey ? kRef : id == kJogKey ? kJog : kHnd;
    // Pressing the current mode's key does nothing, except for HND, which runs through again and
    // so redraws the step and axis lamps.
    if (target != kHnd && g_OperatingMode.load() == target) return;
    int switched = 0;
    switch (target) {
    case kMem: switched = SelectModeMem(0); break;
    case kEdit: switched = SelectModeEdit(0); break;
    case kMdi: switched = SelectModeMdi(0); break;
    case kDnc: switched = SelectModeDnc(0); break;
    case kRef: switched = SelectModeRef(0); break;
    case kJog: switched = SelectModeJog(0); break;
    default: switched = SelectModeHnd(0); break;
    }
    if (!switched) return;
    ShowModeLamps(target);
    // Leaving for a mode other than MEM darkens cycle start; feed hold stays lit only for MDI. For
    // MEM both pictures are left as they were.
    if (target != kMem) {
        SetKeyPictures(kCycleStart, "cycle_off_u", "cycle_off_d");
        const bool hold = target == kMdi;
        SetKeyPictures(kFeedHold, hold ? "hold_on_u" : "hold_off_u", hold ? "hold_on_d" : "hold_off_d");
    }
    if (target == kHnd) {
        // Has to follow ShowModeLamps, which has just cleared the step lamps in the top row.
        ShowStepLamps();
        for (int axis = 0; axis < 3; ++axis) SetAxisLamp(axis, axis == g_FanucPanelSwitches.handWheelAxis.load());
    }
}

// Each toggle returns the switch's new state and the lamp shows that value, not an assumed flip.
// Machine lock is the one key here that skips the HooksAllow test.
void CFanuc0iMTCtrlQRFNC::OnSwitchKey(int id) {
    if (id != kMlk && !HooksAllow()) return;
    int on = 0;
    switch (id) {
    case kSbk: on = ToggleSingleBlock(); break;
    case kSkip: on = ToggleBlockSkip(); break;
    case kOstop: on = ToggleOptionalStop(); break;
    case kRestart: {
        // Program restart has no toggle call like the others; the shared switch is flipped in
        // place.
        on = g_FanucPanelSwitches.programRestart.load() ? 0 : 1;
        g_FanucPanelSwitches.programRestart = on;
        break;
    }
    case kMlk: on = ToggleMachineLock(); break;
    case kDry: on = ToggleDryRun(); break;
    default: on = ToggleRapid(); break;  // a refusal darkens the lamp
    }
    int row = 0, column = 0;
    if (GridPlace(id, row, column)) SetLamp(row, column, on);
}

// If the start or stop is refused, nothing else happens: board, signals and lamps keep their
// state. Otherwise exactly one of the three lamps ends up lit, the pressed key's.
void CFanuc0iMTCtrlQRFNC::OnSpindleKey(int id) {
    const int done = id == kSpindleCw ? StartSpindle1() : id == kSpindleStop ? StopSpindle() : StartSpindle2();
    if (!done) return;
    if (id != kSpindleStop && g_pStateParams) g_pStateParams->SetSpindleSpeed(g_pStateParams->m_programmedSpeed.load());
    if (m_owner) {
        // Board keys 8, 7 and 6 stand for clockwise, stop and counter-clockwise. Stop has no
        // signal of its own: it clears 6 and 8, while each direction sets its own signal and
        // clears the other, so the two are never left on together.
        m_owner->PressKey(id == kSpindleCw ? 8 : id == kSpindleStop ? 7 : 6, 1);
        if (id == kSpindleCw) SetLabSignal(8, 1), SetLabSignal(6, 0);
        else if (id == kSpindleStop) SetLabSignal(6, 0), SetLabSignal(8, 0);
        else SetLabSignal(6, 1), SetLabSignal(8, 0);
        RedrawLab();
    }
    for (int key : {kSpindleCw, kSpindleStop, kSpindleCcw}) {
        int row = 0, column = 0;
        if (GridPlace(key, row, column)) SetLamp(row, column, key == id);
    }
}

// Sets the board contact and signals first, then acts by mode: JOG and INC move the axis, REF
// sends it home, HND selects it for the wheel. The same two checks guard OnJogRelease, so press
// and release are let through on equal terms.
void CFanuc0iMTCtrlQRFNC::OnJogPress(int id) {
    if (!CanSwitchMode(0) || !CanSwitchMode2(0)) return;
    const int axis = JogAxis(id);
    const bool plus = JogPlus(id);
    const int mode = g_OperatingMode.load();
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    if (m_owner) {
        m_owner->PressKey(JogSignal(id), 1);
        SetLabSignal(OppositeJogSignal(id), 0);
        SetLabSignal(JogSignal(id), 1);
        RedrawLab();
    }
    // In HND only the plus keys choose the axis; a minus key leaves the selection alone. In the
    // other modes the axis is stored for either direction, and the jog calls below read it back.
    if (plus || mode != kHnd) s.handWheelAxis = axis;
    const double r = double(kt::Rand()) / kt::kRandMax;
    const double sign = plus ? 1.0 : -1.0;
    if (mode == kJog) {
        const double feed = g_pStateParams ? g_pStateParams->m_feedOverride.load() : 1.0;
        // The random share r lies between 0 and 1, so at feed override 1.0 the value passed varies
        // between 1000 and 2000, or between 10000 and 20000 with rapid on; minus keys negate it.
        Machine().Jog(s.handWheelAxis.load(), long(sign * (1.0 + r) * feed * (s.rapid.load() ? 10000.0 : 1000.0)));
        SetJogLamp(axis, plus, 1);
    } else if (mode == kInc) {
        // INC moves by the chosen step alone, without override or random share: 0.01 becomes 10,
        // or -10 for a minus key.
        Machine().Jog(s.handWheelAxis.load(), long(sign * s.handWheelStep.load() * 1000.0));
        SetJogLamp(axis, plus, 1);
    } else if (mode == kRef && plus) {
        SetAxisLamp(axis, 1);
        // The callback may come after the panel is gone, so it holds a guarded pointer and tests
        // it. Until it runs, the signal and the axis lamp stay on; it clears both whatever result
        // it is given.
        QPointer<CFanuc0iMTCtrlQRFNC> self(this);
        const int signal = JogSignal(id);
        Machine().ReturnReference(axis, [self, axis, signal](int) {
            if (!self) return;
            self->SetLabSignal(signal, 0);
            self->RedrawLab();
            self->SetAxisLamp(axis, 0);
        });
    } else if (mode == kHnd) {
        if (plus)
            for (int a = 0; a < 3; ++a) SetAxisLamp(a, a == axis);
    } else {
        // Besides the modes that cannot jog, a minus key in REF ends here. The board contact and
        // signal were already set above; eventFilter notices the box and calls OnJogRelease, which
        // takes them back.
        Refuse("SWITCHJOG");
    }
}

void CFanuc0iMTCtrlQRFNC::OnJogRelease(int id) {
    if (!CanSwitchMode(0) || !CanSwitchMode2(0)) return;
    const int mode = g_OperatingMode.load();
    if (m_owner) {
        // The board's jog contacts toggle, so the second press opens the contact.
        m_owner->PressKey(JogSignal(id), 1);
        // For a plus key in REF the signal must outlast the key, because the axis is still
        // travelling; the callback in OnJogPress clears it.
        if (!(JogPlus(id) && mode == kRef)) SetLabSignal(JogSignal(id), 0);
        RedrawLab();
    }
    // Other modes keep their lamps: in REF the callback darkens the axis lamp, and in HND it shows
    // the selected axis.
    if (mode == kJog || mode == kInc) SetJogLamp(JogAxis(id), JogPlus(id), 0);
}

// In INC one press is one step, so messages from a held key are dropped; otherwise holding it
// would add further moves.
kt::LRESULT CFanuc0iMTCtrlQRFNC::OnJogButtonMessage(kt::WPARAM id, kt::LPARAM lParam) {
    if (g_OperatingMode.load() == kInc) return 0;
    return CFanucBasePanel::OnJogButtonMessage(id, lParam);
}

void CFanuc0iMTCtrlQRFNC::PressBoardKey(int key) {
    if (!m_owner) return;
    m_owner->PressKey(key, 1);
    RedrawLab();
}

// Does nothing without a board, as do PressBoardKey and RedrawLab, so callers outside an m_owner
// block need no test of their own.
void CFanuc0iMTCtrlQRFNC::SetLabSignal(int code, int value) {
    if (m_owner) SetPanelSignal(code, value);
}

void CFanuc0iMTCtrlQRFNC::RedrawLab() {
    if (m_owner) RedrawActiveLabView();
}

void CFanuc0iMTCtrlQRFNC::OnCycleStartKey() {
    if (g_OperatingMode.load() != kRef) {
        CycleStart();
        return;
    }
    // REF: Z home first, then X, then Y, each after the one before has arrived.
    ClearAlarmLamp();
    ReferenceChain(0);
}

// Each step starts the next from its callback, so the axes never travel together. Step 0 homes Z,
// step 1 X, step 2 Y, and step 3 ends the chain; the two-axis layout ends at step 2. An axis that
// reports 0 stops the chain, leaving its lamp and the later axes untouched.
void CFanuc0iMTCtrlQRFNC::ReferenceChain(int step) {
    static constexpr int kOrder[3] = {2, 0, 1};
    if (step > 2 || (!m_threeAxis && kOrder[step] == 1)) return;
    QPointer<CFanuc0iMTCtrlQRFNC> self(this);
    Machine().ReturnReference(kOrder[step], [self, step](int reached) {
        if (!self || !reached) return;
        const int axis = kOrder[step];
        if (axis == 2) self->SetRefLampZ(1);
        else if (axis == 0) self->SetRefLampX(1);
        else self->SetRefLampY(1);
        self->ReferenceChain(step + 1);
    });
}

void CFanuc0iMTCtrlQRFNC::OnEmergencyStopKey() {
    if (m_owner) m_owner->PressKey(0, 1);
    // Must come before ShowEmergencyStopInput, which reads the shared state that results from it.
    const int pressed = SetEmergencyStop(0);
    ShowEmergencyStopInput();
    // With a board its key 0 shows the key: set is released.
    const bool released = m_owner ? m_owner->GetKeyState(0) != 0 : !pressed;
    SetKeyPictures(kEmergencyStop, released ? "estop_u" : "estop_d", released ? "estop_u" : "estop_d");
    // Signal 0 at 0 means the stop is in force, so the spindle direction signals set by
    // OnSpindleKey are dropped as well.
    if (m_owner && CanSwitchMode(0) && GetPanelSignal(0) == 0) {
        if (GetPanelSignal(6)) SetPanelSignal(6, 0);
        if (GetPanelSignal(8)) SetPanelSignal(8, 0);
        RedrawLab();
    } else {
        RedrawLab();
    }
}

// The input is inverted: 1 means released, 0 pressed, and without state parameters it counts as
// released. It goes to the lab when a board is attached, otherwise to the unit's own key 0, and
// nowhere if there is neither.
void CFanuc0iMTCtrlQRFNC::ShowEmergencyStopInput() {
    const int released = g_pStateParams && g_pStateParams->m_emergencyStop.load() ? 0 : 1;
    if (m_owner) {
        // The MD board writes its keys' signals itself; the turning board leaves the lathe unit's.
        const int kind = GetCurrentMachineKind();
        if (kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD) SetLabSignal(0, released);
    } else if (m_crt) {
        if (CFanuc0iMCRT* crt = CFanuc0iMCRT::Instance()) crt->SetPanelKey(0, released);
    }
}

// Carries the lab's wiring back into the shared emergency stop, the opposite direction to
// ShowEmergencyStopInput. The stop is lifted only if key 0 is both connected and set; a broken
// connection counts as pressed, forces the stop and pulls signal 0 down.
void CFanuc0iMTCtrlQRFNC::SyncEmergencyStopFromLab() {
    if (!m_owner) return;
    IFanucBoardLab& lab = IFanucBoardLab::Get();
    if (lab.SyncKey(*m_owner, 0) && m_owner->GetKeyState(0)) {
        if (lab.GetSignal(0) == 0) {
            lab.SetSignal(0, 1);
            if (g_pStateParams) g_pStateParams->m_emergencyStop = 0;
        } else if (g_pStateParams && g_pStateParams->m_emergencyStop.load()) {
            SetEmergencyStop(0);
        }
    } else {
        SetEmergencyStop(1);
        if (lab.GetSignal(0)) lab.SetSignal(0, 0);
    }
    // An unwired key lock leaves program editing unlocked; a board without the terminal, alone.
    tag_KeyLinkInfo info;
    if (m_owner->GetKeyLink(5, info) && !lab.SyncKey(*m_owner, 5) && lab.GetSignal(5) == 0) lab.SetSignal(5, 1);
}

// ---- knobs ---------------------------------------------------------------------------------------

bool CFanuc0iMTCtrlQRFNC::KnobClick(const QPoint& point) {
    for (QLabel* knob : {m_feedKnob, m_spindleKnob}) {
        if (!knob || !knob->geometry().contains(point)) continue;
        const QPointF c = QRectF(knob->geometry()).center();
        // Screen y grows downwards, so it is subtracted the other way round: 0 degrees points
        // right, 90 straight up, and angles grow counter-clockwise.
        const double angle = std::atan2(c.y() - point.y(), point.x() - c.x()) * 180.0 / M_PI;
        // Each detent sets its override, the feed one with the simulation speed it gives.
        if (knob == m_feedKnob) {
            // 21 detents of 15 degrees leave a dead arc of 45 degrees at the bottom. A click
            // straight up, at 90, meets k = 10 (-120 - 150 = -270), so picture 11 and the ratio at
            // index 10 are taken.
            const int k = Detent(angle, -120.0, 15.0, 21, 7.5);
            if (k) {
                m_feedPicture = k, knob->setPixmap(m_feedPictures[size_t(k - 1)]);
                if (g_pStateParams) g_pStateParams->m_feedOverride = fanuc0i::kStdFeedRatios[size_t(k - 1)];
                // The simulation speed is recalculated only with a document open, since its
                // settings supply the base speed; the override is stored either way.
                const CMachiningDocument* doc = CMachiningDocument::Current();
                if (doc && g_pStateParams)
                    g_PointsPerFrame = fanuc0i::EffectiveSimulationSpeed(doc->Settings().simulationSpeed, g_pStateParams->m_feedOverride.load());
            }
        } else {
            // Eight detents of 30 degrees: straight up meets k = 5 and gives picture 6. The arc
            // between the last and the first detent changes nothing.
            const int k = Detent(angle, -120.0, 30.0, 8, 15.0);
            if (k) {
                m_spindlePicture = k, knob->setPixmap(m_spindlePictures[size_t(k - 1)]);
                if (g_pStateParams) g_pStateParams->m_spindleOverride = fanuc0i::kStdSpindlePercents[size_t(k - 1)];
            }
        }
        // A click inside a knob's rectangle counts as taken even when no detent matched, so it is
        // not passed on to the base panel's own mouse handling.
        return true;
    }
    return false;
}

void CFanuc0iMTCtrlQRFNC::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && KnobClick(event->position().toPoint())) return;
    CFanucBasePanel::mousePressEvent(event);
}
