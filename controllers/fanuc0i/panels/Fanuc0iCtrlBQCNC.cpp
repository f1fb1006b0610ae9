/*
 * Builds an operator panel's keys, picture switches and hand wheel in one of two skins and turns
 * clicks on them into controller actions. Feed hold, cycle start, rapid and the jog keys first
 * press a key on the owning lab element and act once the lab signal reads 1. The mode, feed
 * override and panel flags are shared globals, while the switch positions and the pictures shown
 * are kept here. The skin must be set before Build, and Build must run before pictures are shown,
 * because controls are found by id in the map it fills.
 */
#include "controllers/fanuc0i/panels/Fanuc0iCtrlBQCNC.h"

#include "common/AppGlobals.h"
#include "controllers/fanuc0i/core/FanucLatheDials.h"
#include "controllers/fanuc0i/panels/BoardPanelLayout.h"
#include "controllers/fanuc0i/panels/FanucBoardLab.h"
#include "lab/core/LibElem.h"
#include "machining/document/MachiningDocument.h"
#include "machining/gui/LumoHandWheel.h"
#include "platform/gui/Resources.h"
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

#include <cctype>
#include <cmath>

namespace bp = boardpanel;

namespace {

// One jog key: its lab signal, its direction (1 for minus, 0 for plus) and its axis (0 X, 1 Y, 2
// Z). Direction and axis go to OnJogKey as they stand.
struct JogKey {
    int id, signal, direction, axis;
    const char* file;  // skin 1's picture stem
};
constexpr JogKey kJogKeys[] = {
    {bp::kMinusX, 17, 1, 0, "minusx"}, {bp::kPlusX, 14, 0, 0, "plusx"}, {bp::kMinusY, 18, 1, 1, "minusy"},
    {bp::kPlusY, 15, 0, 1, "plusy"},   {bp::kMinusZ, 19, 1, 2, "minusz"}, {bp::kPlusZ, 16, 0, 2, "plusz"},
};
// Gives null for an id that is no jog key; the press and release handlers test for that before
// they touch the lab.
const JogKey* FindJogKey(int id) {
    for (const JogKey& k : kJogKeys)
        if (k.id == id) return &k;
    return nullptr;
}

// Skin 1's picture stems of the keys that are not jog keys.
const char* FolderStem(int id) {
    // Callers build a std::string straight from the result, which must not be done with null. An
    // id passed to ShowToggle in skin 1 therefore needs a stem here.
    switch (id) {
    case bp::kBlank: return "blank";
    case bp::kResetOverride: return "resetov";
    case bp::kRapid: return "rapid";
    case bp::kF1: return "f1";
    case bp::kSingleBlock: return "sbk";
    case bp::kOptionalStop: return "osp";
    case bp::kMachineLock: return "mlk";
    case bp::kDryRun: return "dry";
    case bp::kFeedHold: case bp::kPowerOff: return "bigred";
    case bp::kCycleStart: case bp::kPowerOn: return "biggreen";
    default: return nullptr;
    }
}

// The angle of a click to a switch's centre, with the switch's own offsets; degrees, dy upward.
double SwitchAngle(const QRect& r, const QPoint& p, double ox, double oy) {
    // The offsets move the pivot off the widget's centre: ox to the left, oy downward. With 2.5
    // and 14.5 the angle is taken around a point 2.5 pixels left of and 14.5 below the centre. 0
    // is to the right, 90 is up, and the result lies between -180 and 180.
    const double cx = r.x() + r.width() / 2, cy = r.y() + r.height() / 2;
    return std::atan2(cy - p.y() + oy, p.x() - cx + ox) * 180.0 / M_PI;
}
bool Near(double angle, double position, double tolerance) {
    // The difference is folded into -180 to 180 so that positions on both sides of the left-hand
    // seam compare properly: 175 against -172.5 gives 347.5, which folds to -12.5. The test is
    // strict, so an angle exactly on the tolerance does not match.
    double d = std::fmod(angle - position, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return std::fabs(d) < tolerance;
}

// One position of the mode switch: its angle, the levels for lab signals 25, 26, 27 and 28 in that
// order, and the base's selector for the mode.
struct ModePosition {
    double angle;
    int md4, md2, md1, zrn;
    int (CFanucBasePanel::*select)(int);
};
// The row number is also the picture index and m_modeIndex: EDIT, MEM, MDI, HND, JOG, REF. The
// levels must agree with the mode code GetKeyState gives. JOG and REF share 1, 0, 1 and differ in
// zrn alone.
constexpr ModePosition kModePositions[6] = {
    {-157.5, 0, 1, 1, 0, &CFanucBasePanel::SelectModeEdit}, {157.5, 0, 0, 1, 0, &CFanucBasePanel::SelectModeMem},
    {112.5, 0, 0, 0, 0, &CFanucBasePanel::SelectModeMdi},   {67.5, 1, 0, 0, 0, &CFanucBasePanel::SelectModeHnd},
    {22.5, 1, 0, 1, 0, &CFanucBasePanel::SelectModeJog},    {-22.5, 1, 0, 1, 1, &CFanucBasePanel::SelectModeRef},
};

// Counts as off while no controller state exists, so callers need no null test of their own.
bool Powered() { return g_pStateParams && g_pStateParams->IsPowerOn(); }

}  // namespace

// With a parent the panel is embedded as a plain child widget; without one it is a frameless
// window of its own.
CFanuc0iCtrlBQCNC::CFanuc0iCtrlBQCNC(QWidget* parent) : CFanucBasePanel(kTemplateId, parent) {
    if (parent) setWindowFlags(Qt::Widget);
    else setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The axis pictures are the same for both skins, so they are loaded here and not with the
    // skin's sets in Build, which already shows one of them.
    for (int k = 0; k < 3; ++k) m_axisPictures.push_back(kt::LoadBitmapResource(kAxisPictures + k));
    // Made released; the board's next pass presses it again while its circuit says so. Released
    // through the panels so the unit's EMG and 2001 go with it.
    if (g_pStateParams && g_pStateParams->m_emergencyStop.load()) SetEmergencyStop(0);
}

CFanuc0iCtrlBQCNC::~CFanuc0iCtrlBQCNC() = default;

// Null for an unknown id, and for every id before Build has filled the map. Callers pass the
// result to qobject_cast, which turns null into null, or test it themselves.
QWidget* CFanuc0iCtrlBQCNC::Control(int id) const {
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

// Always reads from the folder skin's directory, so names are given without path or extension. A
// picture that cannot be read gives a null pixmap.
QPixmap CFanuc0iCtrlBQCNC::FolderPicture(const std::string& name) const {
    QImageReader reader(QString::fromStdString(GetAppDirectory() + "/res_solvane_0iMD_rovak/" + name + ".bmp"));
    return QPixmap::fromImage(reader.read());
}

// Shows resource pictures on a key and records the released one. The file record is erased so that
// ShownFile does not go on reporting a picture that has been replaced.
void CFanuc0iCtrlBQCNC::ShowKey(int id, int up, int down) {
    auto* key = qobject_cast<CBitmapButton*>(Control(id));
    if (!key) return;
    key->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(up));
    key->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(down));
    m_shown[id] = up;
    m_shownFiles.erase(id);
    key->update();
}

// The counterpart for folder pictures: -1 in m_shown marks that the picture came from a file,
// whose name is then in m_shownFiles.
void CFanuc0iCtrlBQCNC::ShowKeyFile(int id, const std::string& up, const std::string& down) {
    auto* key = qobject_cast<CBitmapButton*>(Control(id));
    if (!key) return;
    key->SetStateBitmap(CBitmapButton::kNormal, FolderPicture(up));
    key->SetStateBitmap(CBitmapButton::kSelected, FolderPicture(down));
    m_shown[id] = -1;
    m_shownFiles[id] = up;
    key->update();
}

// 0 means no picture was set for the key, -1 one from the folder; other values are the resource of
// the released state.
int CFanuc0iCtrlBQCNC::ShownPicture(int id) const {
    auto it = m_shown.find(id);
    return it == m_shown.end() ? 0 : it->second;
}

std::string CFanuc0iCtrlBQCNC::ShownFile(int id) const {
    auto it = m_shownFiles.find(id);
    return it == m_shownFiles.end() ? std::string() : it->second;
}

// Shows a lamp key lit or dark. In skin 1 both states share the pressed picture: single block
// gives sbk_on_u or sbk_off_u, and sbk_on_d while held.
void CFanuc0iCtrlBQCNC::ShowToggle(int id, int on) {
    if (m_skin == 1) {
        const std::string stem = FolderStem(id);
        ShowKeyFile(id, stem + (on ? "_on_u" : "_off_u"), stem + "_on_d");
        return;
    }
    ShowKey(id, on ? kWhiteOn : kWhiteOff, on ? kWhiteOnDown : kWhiteOffDown);
}

// An index outside the loaded set leaves the old picture standing, so a set that loaded short does
// no harm here.
void CFanuc0iCtrlBQCNC::ShowSwitch(int id, const std::vector<QPixmap>& pictures, int index) {
    auto* label = qobject_cast<QLabel*>(Control(id));
    if (!label || index < 0 || size_t(index) >= pictures.size()) return;
    label->setPixmap(pictures[size_t(index)]);
}

// Ordinary keys act on the finished click. Jog keys must act on press and release, so the panel
// also filters their events, and their messages reach it under number 1037.
void CFanuc0iCtrlBQCNC::AddKey(int id, bool jog) {
    CBitmapButton* key = jog ? new CEkcncJogButton(this) : new CBitmapButton(this);
    key->SetDlgCtrlID(id);
    // Without focus a click on a key leaves the keyboard focus where it was.
    key->setFocusPolicy(Qt::NoFocus);
    const bp::Place at = bp::Find(id, m_skin);
    key->setGeometry(at.x, at.y, at.w, at.h);
    m_controls[id] = key;
    if (jog) {
        static_cast<CEkcncJogButton*>(key)->SetNotify(this, 1037);
        connect(key, &QAbstractButton::pressed, this, [this] { OnJogButtonPressed(); });
        key->installEventFilter(this);
    } else {
        connect(key, &QAbstractButton::clicked, this, [this, id] { OnKey(id); });
    }
}

// The order matters: the controls come first, since the Show functions silently do nothing for an
// id not yet in m_controls, then the picture sets, then the start positions that draw from them.
void CFanuc0iCtrlBQCNC::Build() {
    InitPanel();
    SetBackgroundColor(QColor(57, 63, 75));
    const std::string folder = GetAppDirectory() + (m_skin == 1 ? "/res_solvane_0iMD_rovak" : "/res_BQCNC");

    // Keys: the six jog keys repeat while held.
    for (const JogKey& k : kJogKeys) AddKey(k.id, true);
    for (int id : {bp::kEmergencyStop, bp::kBlank, bp::kRapid, bp::kMachineLock, bp::kSingleBlock, bp::kOptionalStop,
                   bp::kDryRun, bp::kFeedHold, bp::kCycleStart, bp::kPowerOn, bp::kPowerOff, bp::kF1, bp::kProtect, bp::kLock,
                   bp::kResetOverride})
        AddKey(id, false);
    // The switches are pictures; a click on one reaches the panel.
    for (int id : {bp::kMultiplier, bp::kFeedSwitch, bp::kModeSwitch, bp::kAxisSwitch}) {
        auto* label = new QLabel(this);
        const bp::Place at = bp::Find(id, m_skin);
        label->setGeometry(at.x, at.y, at.w, at.h);
        label->setAlignment(Qt::AlignCenter);
        // The label lets mouse events through, so a click lands in the panel's mousePressEvent,
        // where SwitchClick works out the angle.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_controls[id] = label;
    }
    for (int id : {bp::kMultiplier, bp::kFeedSwitch, bp::kModeSwitch, bp::kProtect})
        if (QWidget* w = Control(id)) w->setCursor(Qt::PointingHandCursor);

    // The jog keys' labels under them and the Y of the axis selector, white on the panel.
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    // Label id, then the control it belongs to and its text. The label is placed from that
    // control's rectangle, so it follows the layout of the skin.
    static constexpr std::pair<int, std::pair<int, const char*>> kLabels[] = {
        {bp::kLabelPlusZ, {bp::kPlusZ, "+Z"}},   {bp::kLabelMinusZ, {bp::kMinusZ, "-Z"}}, {bp::kLabelPlusX, {bp::kPlusX, "+X"}},
        {bp::kLabelMinusX, {bp::kMinusX, "-X"}}, {bp::kLabelMinusY, {bp::kMinusY, "-Y"}}, {bp::kLabelPlusY, {bp::kPlusY, "+Y"}},
        {bp::kLabelY, {bp::kAxisSwitch, "Y"}},
    };
    for (const auto& [id, of] : kLabels) {
        auto* label = new QLabel(QString::fromLatin1(of.second), this);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        label->setAlignment(Qt::AlignCenter);
        const bp::Place key = bp::Find(of.first, m_skin);
        // The Y stands above the axis selector, 14 pixels high and ending one pixel short of it;
        // the other labels start right at their key's lower edge.
        if (id == bp::kLabelY) label->setGeometry(key.x, key.y - 15, key.w, 14);
        else label->setGeometry(key.x, key.y + key.h, key.w, 14);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_controls[id] = label;
    }

    auto* wheel = new CLumoHandWheel(this);
    const bp::Place w = bp::Find(bp::kHandWheel, m_skin);
    wheel->setGeometry(w.x, w.y, w.w, w.h);
    // The knob's centre 4 pixels below the picture's, its size half the picture less 2.
    SetupHandWheelCentred(wheel, kKnob, 0, -4, 2);
    // Puts the wheel beneath its sibling widgets, so where rectangles overlap the keys stay
    // visible and take the click.
    wheel->lower();
    m_controls[bp::kHandWheel] = wheel;

    // Slots 1, 2 and 3 hold the mode, multiplier and feed pictures. The numbers 6, 4 and 16 match
    // the position tables of the switch handlers, whose indexes choose the picture.
    if (m_skin == 1) {
        LoadResourceBitmaps(1, kModePictures1, 6);
        LoadResourceBitmaps(2, kMultiplierPictures1, 4);
        LoadResourceBitmaps(3, kFeedPictures1, 16);
    } else {
        LoadResourceBitmaps(1, kModePictures, 6);
        LoadResourceBitmaps(2, kMultiplierPictures, 4);
        LoadResourceBitmaps(3, kFeedPictures, 16);
    }
    m_modePictures = Bitmaps(1);
    m_multiplierPictures = Bitmaps(2);
    m_feedPictures = Bitmaps(3);

    // Key pictures.
    if (m_skin == 1) {
        for (const JogKey& k : kJogKeys) ShowKeyFile(k.id, std::string(k.file) + "_u", std::string(k.file) + "_d");
        // These three have a single look without lamp states, hence the stems without _on or _off.
        for (int id : {bp::kBlank, bp::kResetOverride, bp::kRapid})
            ShowKeyFile(id, std::string(FolderStem(id)) + "_u", std::string(FolderStem(id)) + "_d");
        for (int id : {bp::kF1, bp::kSingleBlock, bp::kOptionalStop, bp::kMachineLock}) ShowToggle(id, 0);
        for (int id : {bp::kFeedHold, bp::kPowerOff, bp::kCycleStart, bp::kPowerOn}) {
            const std::string stem = FolderStem(id);
            ShowKeyFile(id, stem + "_off_u", stem + "_on_d");
        }
        ShowKeyFile(bp::kProtect, "unlock", "lock");
        ShowKeyFile(bp::kLock, "lock", "unlock");
    } else {
        for (int id : {bp::kMinusX, bp::kPlusX, bp::kMinusY, bp::kPlusY, bp::kMinusZ, bp::kPlusZ, bp::kBlank, bp::kRapid,
                       bp::kMachineLock, bp::kSingleBlock, bp::kOptionalStop, bp::kF1, bp::kResetOverride})
            ShowKey(id, kWhiteOff, kWhiteOffDown);
        ShowKey(bp::kCycleStart, kGreenOff, kGreenOffDown);
        ShowKey(bp::kPowerOn, kGreenOff, kGreenOffDown);
        ShowKey(bp::kFeedHold, kRedOff, kRedOffDown);
        ShowKey(bp::kPowerOff, kRedOff, kRedOffDown);
        ShowKey(bp::kProtect, kKeyUnlocked, kKeyUnlocked);
        ShowKey(bp::kLock, kKeyLocked, kKeyLocked);
        if (QWidget* f1 = Control(bp::kF1)) f1->hide();
        // The held keys' repeat: -X 0, +X 1, -Y 2, +Y 3, -Z 4, +Z 5.
        SetJogButtonIds({bp::kMinusX, bp::kPlusX, bp::kMinusY, bp::kPlusY, bp::kMinusZ, bp::kPlusZ});
    }
    ShowToggle(bp::kDryRun, 1);
    // The stop key gets the same picture for released and held, so it shows the latched state and
    // does not move under the mouse. Both skins use the resource pictures for it.
    const int released = !(g_pStateParams && g_pStateParams->m_emergencyStop.load());
    ShowKey(bp::kEmergencyStop, released ? kStopReleased : kStopPressed, released ? kStopReleased : kStopPressed);
    // Program protect is a shared flag that may already be set when the panel is built, so the
    // key's unlocked picture from above is replaced here.
    if (g_FanucPanelSwitches.programProtect.load()) {
        if (m_skin == 1) ShowKeyFile(bp::kProtect, "lock", "unlock");
        else ShowKey(bp::kProtect, kKeyLocked, kKeyLocked);
    }

    auto* close = new QPushButton(QStringLiteral("\u00d7"), this);
    close->setGeometry(2, 2, 18, 16);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, [this] { hide(); });
    m_controls[bp::kClose] = close;

    // The start positions: the wheel's step 0 until the multiplier is turned, feed 1.0, JOG.
    g_FanucPanelSwitches.handWheelStep = 0.0;
    m_jogFactor = 1.0;
    m_multiplierIndex = 3;
    ShowSwitch(bp::kMultiplier, m_multiplierPictures, 3);
    if (g_pStateParams) g_pStateParams->m_feedOverride = 1.0;
    // Index 10 belongs to override 1.0, as OnFeedSwitch divides the index by 10; index 4 below is
    // the JOG row of kModePositions.
    m_feedIndex = 10;
    ShowSwitch(bp::kFeedSwitch, m_feedPictures, 10);
    m_modeIndex = 4;
    ShowSwitch(bp::kModeSwitch, m_modePictures, 4);
    ShowSwitch(bp::kAxisSwitch, m_axisPictures, m_axisIndex);
    // The mode in force is saved before JOG overwrites it; the other way round both would hold
    // JOG.
    g_PreviousOperatingMode = g_OperatingMode.load();
    g_OperatingMode = kJog;

    // If the background cannot be loaded, the size comes from the layout table, where entry 1
    // belongs to the folder skin and entry 0 to the other.
    if (!LoadBackground(folder + "/bk.bmp")) resize(bp::kWidth[m_skin ? 1 : 0], bp::kHeight[m_skin ? 1 : 0]);
}

// Shows or hides the Y jog keys with their labels. The flag also decides whether OnAxisSwitch
// accepts the Y position. Skin 1 hides all these labels whatever is asked and leaves the keys as
// they are.
void CFanuc0iCtrlBQCNC::ShowAxisKeys(int show) {
    m_axisKeys = show ? 1 : 0;
    if (m_skin == 1) {
        for (int id : {bp::kLabelPlusZ, bp::kLabelMinusZ, bp::kLabelPlusX, bp::kLabelMinusX, bp::kLabelMinusY, bp::kLabelPlusY,
                       bp::kLabelY})
            if (QWidget* w = Control(id)) w->hide();
        return;
    }
    for (int id : {bp::kPlusY, bp::kMinusY, bp::kLabelPlusY, bp::kLabelMinusY, bp::kLabelY})
        if (QWidget* w = Control(id)) w->setVisible(m_axisKeys != 0);
}

// The level the panel gives for a signal number, taken from the present state and not from the
// last click. Numbers not listed give 0.
int CFanuc0iCtrlBQCNC::GetKeyState(int index) const {
    const int mode = g_OperatingMode.load();
    switch (index) {
    // This input is 1 while the stop is released and 0 while it is pressed; without a controller
    // state it counts as released.
    case 0: return g_pStateParams && g_pStateParams->m_emergencyStop.load() ? 0 : 1;
    case 1: return m_lockKey;
    case 5: return g_FanucPanelSwitches.programProtect.load() ? 1 : 0;
    // The axis in two bits: X gives 1 and 0, Y gives 0 and 1, Z gives 1 and 1. OnAxisSwitch
    // presses the same code.
    case 23: return m_axisIndex == 0 || m_axisIndex == 2 ? 1 : 0;
    case 24: return m_axisIndex == 1 || m_axisIndex == 2 ? 1 : 0;
    // The mode code: MD4, MD2, MD1 and ZRN.
    case 25: return mode == kJog || mode == kHnd || mode == kRef ? 1 : 0;
    // EDIT alone sets this bit. Read with its neighbours, HND gives 1, 0, 0 and EDIT 0, 1, 1,
    // while MDI leaves all four at 0.
    case 26: return mode == kEdit ? 1 : 0;
    case 27: return mode == kJog || mode == kMem || mode == kRef || mode == kEdit ? 1 : 0;
    case 28: return mode == kRef ? 1 : 0;
    default: return 0;
    }
}

// ---- lamps -----------------------------------------------------------------------------------------

void CFanuc0iCtrlBQCNC::ShowLampPicture(int index, const std::string& up, const std::string& down) {
    static constexpr int kLamps[4] = {bp::kFeedHold, bp::kCycleStart, bp::kPowerOn, bp::kPowerOff};
    if (index < 0 || index > 3) return;
    // A text that starts with a digit is a resource number, anything else a file name. An empty
    // text counts as a file name.
    const bool resource = !up.empty() && std::isdigit(static_cast<unsigned char>(up[0]));
    if (resource) {
        ShowKey(kLamps[index], std::atoi(up.c_str()), std::atoi(down.c_str()));
        return;
    }
    // A name of the program folder; the folder skin's own pictures by their stem.
    const std::string prefix = "res_solvane_0iMD_rovak/";
    // FolderPicture adds the folder itself, so the prefix is cut off:
    // res_solvane_0iMD_rovak/biggreen_on_u becomes biggreen_on_u. Names without the prefix pass
    // unchanged.
    auto stem = [&](const std::string& s) { return s.rfind(prefix, 0) == 0 ? s.substr(prefix.size()) : s; };
    ShowKeyFile(kLamps[index], stem(up), stem(down));
}

// Darkens all four big lamps. It changes pictures alone and leaves signals and run state
// untouched.
void CFanuc0iCtrlBQCNC::ResetBigLamps() {
    if (m_skin == 1) {
        ShowKeyFile(bp::kPowerOn, "biggreen_off_u", "biggreen_off_d");
        ShowKeyFile(bp::kCycleStart, "biggreen_off_u", "biggreen_off_d");
        ShowKeyFile(bp::kPowerOff, "bigred_off_u", "bigred_off_d");
        ShowKeyFile(bp::kFeedHold, "bigred_off_u", "bigred_off_d");
        return;
    }
    ShowKey(bp::kPowerOn, kGreenOff, kGreenOffDown);
    ShowKey(bp::kCycleStart, kGreenOff, kGreenOffDown);
    ShowKey(bp::kPowerOff, kRedOff, kRedOffDown);
    ShowKey(bp::kFeedHold, kRedOff, kRedOffDown);
}

// The two lamps are opposites: 1 lights cycle start and darkens feed hold, 0 does the reverse. To
// have both dark, ResetBigLamps is needed.
void CFanuc0iCtrlBQCNC::SetCycleLamp(int on) {
    if (m_skin == 1) {
        ShowKeyFile(bp::kFeedHold, on ? "bigred_off_u" : "bigred_on_u", on ? "bigred_off_d" : "bigred_on_d");
        ShowKeyFile(bp::kCycleStart, on ? "biggreen_on_u" : "biggreen_off_u", on ? "biggreen_on_d" : "biggreen_off_d");
        return;
    }
    ShowKey(bp::kFeedHold, on ? kRedOff : kRedOn, on ? kRedOffDown : kRedOnDown);
    ShowKey(bp::kCycleStart, on ? kGreenOn : kGreenOff, on ? kGreenOnDown : kGreenOffDown);
}

// Lights an axis's plus key as its reference lamp. Calls are dropped while the power is off or
// when the axis is not 0 to 2.
void CFanuc0iCtrlBQCNC::ShowRefLamp(int axis, int on) {
    if (!Powered() || axis < 0 || axis > 2) return;
    // Brought to 0 or 1 first, or a value such as 5 would look like a change against a stored 1
    // and redraw the key each time.
    on = on ? 1 : 0;
    if (m_refLamps[axis] == on) return;
    m_refLamps[axis] = on;
    // The folder skin has no lit jog pictures.
    if (m_skin == 1) return;
    static constexpr int kPlusKeys[3] = {bp::kPlusX, bp::kPlusY, bp::kPlusZ};
    ShowKey(kPlusKeys[axis], on ? kWhiteOn : kWhiteOff, on ? kWhiteOnDown : kWhiteOffDown);
}

// ---- the lab ---------------------------------------------------------------------------------------

bool CFanuc0iCtrlBQCNC::Handshake(int signal, int value) {
    // Presses the key on the lab element, has the lab take it over, then reads the signal back. It
    // fails without an owner, when the sync fails or when the signal does not read 1, and the
    // caller then leaves the controller alone.
    if (!m_owner) return false;
    m_owner->PressKey(signal, value);
    IFanucBoardLab& lab = IFanucBoardLab::Get();
    return lab.SyncKey(*m_owner, signal) && lab.GetSignal(signal) == 1;
}

void CFanuc0iCtrlBQCNC::Redraw() {
    if (m_owner) IFanucBoardLab::Get().Redraw();
}

// ---- keys ------------------------------------------------------------------------------------------

void CFanuc0iCtrlBQCNC::OnKey(int id) {
    switch (id) {
    case bp::kFeedHold:
        // The redraw follows whether or not the handshake succeeded, because the key press itself
        // already went to the lab element.
        if (Handshake(10)) ClearAlarmLamp();
        Redraw();
        return;
    case bp::kCycleStart:
        if (Handshake(9)) CycleStart();
        Redraw();
        return;
    case bp::kEmergencyStop: OnEmergencyStopKey(); return;
    case bp::kPowerOn: OnPowerOnKey(); return;
    case bp::kPowerOff: OnPowerOffKey(); return;
    case bp::kLock: OnLockKey(); return;
    case bp::kProtect: OnProtectKey(); return;
    case bp::kRapid: OnRapidKey(); return;
    case bp::kSingleBlock: {
        // The toggle returns the new state, which picks the picture. Single block, optional stop
        // and machine lock switch without a lab handshake.
        const int on = ToggleSingleBlock();
        ShowToggle(id, on);
        // Switching single block on during a run makes the same call as feed hold; switching it
        // off, or on with no run, changes nothing else.
        if (on && g_RunFlag.load()) ClearAlarmLamp();
        return;
    }
    case bp::kOptionalStop: ShowToggle(id, ToggleOptionalStop()); return;
    case bp::kMachineLock: ShowToggle(id, ToggleMachineLock()); return;
    // Dry run shows lit and never changes its flag.
    case bp::kDryRun: ShowToggle(id, 1); return;
    default: return;  // the blank key, F1 and the reset-override key
    }
}

// Signal 0 at 1 means released, at 0 pressed. A synced input reading 1 therefore releases the stop
// and one reading 0 presses it.
void CFanuc0iCtrlBQCNC::OnEmergencyStopKey() {
    IFanucBoardLab& lab = IFanucBoardLab::Get();
    bool wired = false;
    if (m_owner) {
        m_owner->PressKey(0, 1);
        wired = lab.SyncKey(*m_owner, 0);
    }
    // An unwired stop always presses; a live input toggles.
    if (!wired || lab.GetSignal(0) == 0) SetEmergencyStop(1);
    else SetEmergencyStop(0);
    // The picture follows the lab element's key and not the value just set; without an owner it
    // shows the pressed stop.
    const int released = m_owner ? m_owner->GetKeyState(0) : 0;
    ShowKey(bp::kEmergencyStop, released ? kStopReleased : kStopPressed, released ? kStopReleased : kStopPressed);
    // With the stop input at 0, signals 6 and 8 are dropped together if either is still on.
    if (m_owner && lab.GetSignal(0) == 0 && (lab.GetSignal(6) || lab.GetSignal(8))) {
        lab.SetSignal(6, 0);
        lab.SetSignal(8, 0);
    }
    Redraw();
}

// Ignored without an owner or panel supply, when the power is already on, or while the lock key's
// state on the board is 0. The press is followed at once by its release, so signal 12 gets a pulse
// and not a lasting level.
void CFanuc0iCtrlBQCNC::OnPowerOnKey() {
    // The unit's power follows the lab circuit the board's power contacts switch.
    if (!m_owner || !m_owner->CheckPanelSupply() || Powered() || !m_owner->GetKeyState(1)) return;
    m_owner->PressKey(12, 1);
    m_owner->ReleaseKey(12);
    Redraw();
    if (m_skin == 1) ShowKeyFile(bp::kPowerOn, "biggreen_on_u", "biggreen_on_d");
    else ShowKey(bp::kPowerOn, kGreenOn, kGreenOnDown);
}

// The pulse on 13 is sent only while the power is on, but the lamps are darkened in every case.
void CFanuc0iCtrlBQCNC::OnPowerOffKey() {
    if (m_owner && Powered()) {
        m_owner->PressKey(13, 1);
        m_owner->ReleaseKey(13);
        Redraw();
    }
    ResetBigLamps();
}

// The press turns the key on the board, and the state read back afterwards decides the picture.
// Board state 1 shows unlocked and sets m_lockKey to 0; state 0 shows locked and sets it to 1,
// which also makes OnPowerOnKey refuse.
void CFanuc0iCtrlBQCNC::OnLockKey() {
    if (!m_owner) return;
    m_owner->PressKey(1, 1);
    if (m_owner->GetKeyState(1)) {
        m_lockKey = 0;
        if (m_skin == 1) ShowKeyFile(bp::kLock, "unlock", "lock");
        else ShowKey(bp::kLock, kKeyUnlocked, kKeyUnlocked);
    } else {
        m_lockKey = 1;
        if (m_skin == 1) ShowKeyFile(bp::kLock, "lock", "unlock");
        else ShowKey(bp::kLock, kKeyLocked, kKeyLocked);
        // Turning to locked darkens the big lamps; power off is then set once more because in skin
        // 1 its held picture is the lit one.
        ResetBigLamps();
        if (m_skin == 1) ShowKeyFile(bp::kPowerOff, "bigred_off_u", "bigred_on_d");
        else ShowKey(bp::kPowerOff, kRedOff, kRedOffDown);
    }
    Redraw();
}

void CFanuc0iCtrlBQCNC::OnProtectKey() {
    IFanucBoardLab& lab = IFanucBoardLab::Get();
    // Read before anything is toggled, so the comparison at the end sees every change made on the
    // way. The flag and the picture change even without an owner.
    const int before = lab.GetSignal(5);
    const int on = ToggleProgramProtect();
    if (m_skin == 1) ShowKeyFile(bp::kProtect, on ? "lock" : "unlock", on ? "unlock" : "lock");
    else ShowKey(bp::kProtect, on ? kKeyLocked : kKeyUnlocked, on ? kKeyLocked : kKeyUnlocked);
    if (!m_owner) return;
    m_owner->PressKey(5, 1);
    // Filled by GetKeyLink, whose result alone is used: if the link exists, the sync fails and the
    // input reads 0, the input is raised to 1.
    tag_KeyLinkInfo info;
    // A board without the key's terminal leaves the input alone.
    if (m_owner->GetKeyLink(5, info) && !lab.SyncKey(*m_owner, 5) && lab.GetSignal(5) == 0) lab.SetSignal(5, 1);
    if (lab.GetSignal(5) != before) Redraw();
}

void CFanuc0iCtrlBQCNC::OnRapidKey() {
    if (Handshake(20, g_FanucPanelSwitches.rapid.load() ? 0 : 1)) ToggleRapid();
    Redraw();
}

// ---- jog keys --------------------------------------------------------------------------------------

void CFanuc0iCtrlBQCNC::OnJogPress(int id) {
    const JogKey* k = FindJogKey(id);
    // Cleared before the handshake so that repeats left from an earlier key are refused. The key
    // is noted even without an owner, so the release can find it.
    m_jogArrived = false;
    m_jogKey = id;
    if (!k || !m_owner) return;
    if (Handshake(k->signal)) {
        // Set before the jog call, since OnJogButtonMessage drops repeats until it is true. For -X
        // the path is signal 17, then OnJogKey with direction 1 and axis 0.
        m_jogArrived = true;
        Redraw();
        OnJogKey(k->direction, k->axis);
    }
    Redraw();
}

// The flags are cleared first, so a repeat message still waiting is dropped. The signal is then
// put to 0 if it still reads 1; for +Z that is signal 16.
void CFanuc0iCtrlBQCNC::OnJogRelease(int id) {
    const JogKey* k = FindJogKey(id);
    m_jogArrived = false;
    m_jogKey = 0;
    if (!k || !m_owner) return;
    IFanucBoardLab& lab = IFanucBoardLab::Get();
    m_owner->PressKey(k->signal, 1);
    if (lab.GetSignal(k->signal) == 1) lab.SetSignal(k->signal, 0);
    Redraw();
}

kt::LRESULT CFanuc0iCtrlBQCNC::OnJogButtonMessage(kt::WPARAM id, kt::LPARAM lParam) {
    // Only a key whose press reached the controller repeats (the folder skin's keys never do).
    if (!m_jogArrived || int(id) != m_jogKey) return 0;
    return CFanucBasePanel::OnJogButtonMessage(id, lParam);
}

// The filter runs before the key handles the event itself, so the lab handshake is done before the
// key's pressed signal and its first repeat.
bool CFanuc0iCtrlBQCNC::eventFilter(QObject* watched, QEvent* event) {
    auto* key = qobject_cast<CBitmapButton*>(watched);
    if (!key || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return CFanucBasePanel::eventFilter(watched, event);
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    // The release belongs to the key that took the press, wherever the pointer is let go.
    if (event->type() != QEvent::MouseButtonPress) {
        // m_jogKey is 0 when the press was already let go after a refusal; the id of the key that
        // got the event then stands in.
        OnJogRelease(m_jogKey ? m_jogKey : key->GetDlgCtrlID());
        return false;
    }
    const int id = key->GetDlgCtrlID();
    // Counted before the press so that a box opened during OnJogPress shows as a difference
    // afterwards.
    const int boxes = RefusalBoxesShown();
    OnJogPress(id);
    if (RefusalBoxesShown() == boxes) return false;
    // The refusal's box took the release: the key is let go here, or it would stay held behind
    // the box, its signal on, and its repeats jog the axis once the mode allows.
    OnJogRelease(id);
    // Swallowing the press keeps the button from going down, so neither its pressed signal nor its
    // repeats start.
    return true;
}

// ---- switches --------------------------------------------------------------------------------------

bool CFanuc0iCtrlBQCNC::SwitchClick(const QPoint& point) {
    struct Offsets {
        int id;
        double ox, oy;
        void (CFanuc0iCtrlBQCNC::*turn)(double);
    };
    // Each switch has its own pivot offsets for SwitchAngle, as the knob is not in the middle of
    // its picture; the mode switch needs different ones for each skin.
    const Offsets switches[] = {
        {bp::kFeedSwitch, 2.5, 14.5, &CFanuc0iCtrlBQCNC::OnFeedSwitch},
        {bp::kMultiplier, -12.0, 17.0, &CFanuc0iCtrlBQCNC::OnMultiplier},
        {bp::kModeSwitch, m_skin == 1 ? 6.0 : 1.5, m_skin == 1 ? 17.5 : 14.5, &CFanuc0iCtrlBQCNC::OnModeSwitch},
        {bp::kAxisSwitch, 9.5, 9.0, &CFanuc0iCtrlBQCNC::OnAxisSwitch},
    };
    for (const Offsets& s : switches) {
        QWidget* w = Control(s.id);
        if (!w || !w->geometry().contains(point)) continue;
        (this->*s.turn)(SwitchAngle(w->geometry(), point, s.ox, s.oy));
        // A click inside a switch counts as handled even if its angle fits no position, so it does
        // not go on to the base class.
        return true;
    }
    return false;
}

void CFanuc0iCtrlBQCNC::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && SwitchClick(event->position().toPoint())) return;
    CFanucBasePanel::mousePressEvent(event);
}

void CFanuc0iCtrlBQCNC::OnFeedSwitch(double angle) {
    // Sixteen positions 15 degrees apart, clockwise from the lower left, each reaching 7.5 degrees
    // to either side. A click at 50 is nearest to 52.5, index 10, and gives override 1.0. Angles
    // between -150 and -30, at the bottom, change nothing.
    static constexpr double kPositions[16] = {-157.5, -172.5, 172.5, 157.5, 142.5, 127.5, 112.5, 97.5,
                                              82.5,   67.5,   52.5,  37.5,  22.5,  7.5,   -7.5,  -22.5};
    for (int k = 0; k < 16; ++k) {
        if (!Near(angle, kPositions[k], 7.5)) continue;
        m_feedIndex = k;
        ShowSwitch(bp::kFeedSwitch, m_feedPictures, k);
        // The picture has turned by now; without a controller state there is no override to set.
        if (!g_pStateParams) return;
        g_pStateParams->m_feedOverride = k / 10.0;
        // A loaded document's simulation speed is worked out again with the new override, so the
        // change also reaches a run in progress.
        if (const CMachiningDocument* doc = CMachiningDocument::Current())
            g_PointsPerFrame = fanuc0i::EffectiveSimulationSpeed(doc->Settings().simulationSpeed, k / 10.0);
        return;
    }
}

void CFanuc0iCtrlBQCNC::OnMultiplier(double angle) {
    // Angle, wheel step, jog factor and picture index. A click at 100 lies within 15 of 90 and
    // gives step 0.1, factor 0.5 and picture 2. The angles run against the picture order, hence
    // the separate index.
    static constexpr struct {
        double angle, step, factor;
        int index;
    } kPositions[4] = {{60.0, 1.0, 1.0, 3}, {90.0, 0.1, 0.5, 2}, {120.0, 0.01, 0.25, 1}, {150.0, 0.001, 0.05, 0}};
    for (const auto& p : kPositions) {
        if (!Near(angle, p.angle, 15.0)) continue;
        g_FanucPanelSwitches.handWheelStep = p.step;
        m_jogFactor = p.factor;
        m_multiplierIndex = p.index;
        ShowSwitch(bp::kMultiplier, m_multiplierPictures, p.index);
        return;
    }
}

void CFanuc0iCtrlBQCNC::OnModeSwitch(double angle) {
    if (m_skin == 1) {
        // The folder skin's switch only turns.
        for (int k = 0; k < 6; ++k)
            if (Near(angle, 165.0 - 30.0 * k, 15.0)) {
                m_modeIndex = k;
                ShowSwitch(bp::kModeSwitch, m_modePictures, k);
                return;
            }
        return;
    }
    for (int k = 0; k < 6; ++k) {
        const ModePosition& p = kModePositions[k];
        // The positions are 45 degrees apart but reach only 7.5 to each side, so a click at 130,
        // between 112.5 and 157.5, leaves the switch alone.
        if (!Near(angle, p.angle, 7.5)) continue;
        m_modeIndex = k;
        ShowSwitch(bp::kModeSwitch, m_modePictures, k);
        IFanucBoardLab& lab = IFanucBoardLab::Get();
        if (m_owner) {
            const int code[3] = {p.md4, p.md2, p.md1};
            // The picture has already turned; the controller's mode follows only if all three code
            // bits were synced and read back as pressed.
            bool wired = true;
            for (int i = 0; i < 3; ++i) {
                m_owner->PressKey(25 + i, code[i]);
                // SyncKey stands before wired on purpose: the other way round, one failed bit
                // would short-circuit the syncs of the bits after it.
                wired = lab.SyncKey(*m_owner, 25 + i) && wired;
            }
            // Signal 28 is set directly and not checked below. As JOG and REF have the same three
            // bits, the mode comes from the table row and not from the signals read back.
            lab.SetSignal(28, p.zrn);
            if (wired && lab.GetSignal(25) == code[0] && lab.GetSignal(26) == code[1] && lab.GetSignal(27) == code[2])
                (this->*p.select)(1);
        }
        Redraw();
        return;
    }
}

void CFanuc0iCtrlBQCNC::OnAxisSwitch(double angle) {
    // Angle, axis and the two code bits. The ranges of 22.5 to each side meet, covering 22.5 to
    // 157.5; without the Y keys the middle range is skipped.
    static constexpr struct {
        double angle;
        int axis, b1, b2;
    } kPositions[3] = {{135.0, 0, 1, 0}, {90.0, 1, 0, 1}, {45.0, 2, 1, 1}};
    for (const auto& p : kPositions) {
        if (!Near(angle, p.angle, 22.5) || (p.axis == 1 && !m_axisKeys)) continue;
        m_axisIndex = p.axis;
        ShowSwitch(bp::kAxisSwitch, m_axisPictures, p.axis);
        // This skin sets the jog and wheel axis at once, without asking the lab.
        if (m_skin == 1) {
            g_FanucPanelSwitches.lastJogAxis = p.axis;
            g_FanucPanelSwitches.handWheelAxis = p.axis;
            return;
        }
        if (m_owner) {
            IFanucBoardLab& lab = IFanucBoardLab::Get();
            m_owner->PressKey(23, p.b1);
            m_owner->PressKey(24, p.b2);
            // Both syncs are stored before they are combined, so the second is made even when the
            // first fails. The axis changes only if both bits read back as pressed; otherwise the
            // picture alone has turned.
            const bool first = lab.SyncKey(*m_owner, 23);
            const bool second = lab.SyncKey(*m_owner, 24);
            if (first && second && lab.GetSignal(23) == p.b1 && lab.GetSignal(24) == p.b2) {
                g_FanucPanelSwitches.lastJogAxis = p.axis;
                g_FanucPanelSwitches.handWheelAxis = p.axis;
            }
        }
        Redraw();
        return;
    }
}
