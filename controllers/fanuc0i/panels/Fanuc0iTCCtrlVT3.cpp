/*
 * Runs a lathe operator panel: it builds the keys from one table, turns clicks and jog presses
 * into changes of the shared mode, switch and run state, and shows lamps by swapping key pictures.
 * A click enters through OnKey, which passes it to a handler that does its own checks of power,
 * emergency stop and mode. Lamp changes go through ShowKey, which remembers the lamp, and then
 * SetPictures, which loads the files. The constructor resets the shared state and creates no
 * widgets, so Build must run before the knobs, lamps or keys are used. Mode changes store the
 * previous mode beside the new one, and ShowModeLamps works from that pair.
 */
#include "controllers/fanuc0i/panels/Fanuc0iTCCtrlVT3.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/core/FanucLatheDials.h"
#include "controllers/fanuc0i/panels/FanucBoardLab.h"
#include "lab/core/LibElem.h"
#include "machining/document/MachiningDocument.h"
#include "machining/gui/LumoHandWheel.h"
#include "machining/run/ProgramRun.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WaitCursor.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "nc/LumoCFLBuffer.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/EkcncJogButton.h"

#include <QEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Despite its name this folder serves both languages for the background, knobs, reference lamps
// and the step, direction, cycle, power, stop and lock keys. The function keys are the ones that
// switch to the English folder.
constexpr const char* kChinese = "Res_vt3";
constexpr const char* kEnglish = "res_vt3_EN";

// The stem is the start of a picture file name; ShowKey adds the suffix for lamp and press, so
// "coolant" becomes "coolant_u" or "coolant_ON_U". x and y are the key's top left corner in panel
// pixels.
struct KeyPlace {
    int id;
    const char* stem;
    int x, y;
};
// The function keys, the direction keys, the cycle and power keys.
constexpr KeyPlace kKeys[] = {
    {110, "hydra", 125, 23},     {111, "caxis", 162, 23},    {113, "btaccw", 199, 23},    {112, "btacw", 236, 23},
    {114, "btast", 273, 23},     {126, "sleevefb", 125, 83}, {127, "axisst", 162, 83},    {128, "axispr", 199, 83},
    {129, "lub", 236, 83},       {130, "worklight", 273, 83}, {137, "fix", 125, 143},     {105, "axisccw", 162, 143},
    {108, "axiscw", 199, 143},   {138, "coolant", 236, 143}, {139, "tool", 273, 143},     {115, "xm", 349, 23},
    {116, "zm", 312, 83},        {119, "rapid", 349, 83},    {117, "zp", 386, 83},        {118, "xp", 349, 143},
    {120, "edit", 428, 23},      {121, "mdi", 465, 23},      {122, "auto", 502, 23},      {123, "jog", 539, 23},
    {124, "wheelx", 576, 23},    {125, "ref", 613, 23},      {131, "pulse1", 428, 83},    {132, "pulse10", 465, 83},
    {133, "pulse100", 502, 83},  {134, "pulse1000", 539, 83}, {135, "wheelz", 576, 83},   {136, "doorlock", 613, 83},
    {140, "sbk", 428, 143},      {141, "skp", 465, 143},     {142, "lathlock", 502, 143}, {143, "sst", 539, 143},
    {144, "drn", 576, 143},      {145, "proreset", 613, 143}, {147, "Gbtn", 17, 260},     {148, "Ybtn", 69, 260},
    {149, "green", 468, 210},    {150, "red", 468, 283},
};
// The 30 keys that take the language's pictures.
constexpr int kFunctionKeys[] = {122, 111, 110, 113, 112, 114, 119, 120, 121, 123, 124, 125, 126, 127, 128,
                                 129, 130, 135, 137, 138, 139, 140, 141, 142, 143, 144, 145, 136, 105, 108};

// Relies on the four direction ids being consecutive; OnJogButtonMessage indexes a table by the
// same order.
bool IsDirection(int id) { return id >= 115 && id <= 118; }
// The step ids must stay consecutive too, because StepKey uses the distance from the first one as
// a table index.
bool IsStep(int id) { return id >= 131 && id <= 134; }

std::string Lang(const char* key) { return g_LangMain.GetValueNoMark("CTRLPANEL", key); }

// The comparison goes through string_view so that it compares the characters; two plain char
// pointers would compare addresses. The door refusal has its own output call, and both paths end
// in the message box.
void Warn(const char* key) {
    const std::string text = Lang(key);
    if (std::string_view(key) == "CLOSEDOOR") AddDoorOpenRefusal(text, 2);
    else AddOutputWarning(text, 1, 2);
    kt::MessageBox(text, {}, kt::MB_OK);
}

CMachiningDocument* Doc() { return CMachiningDocument::Current(); }
// Without state parameters the panel counts as unpowered, and the next function counts it as
// stopped, so Ready() is false and the handlers that ask it do nothing.
bool Powered() { return g_pStateParams && g_pStateParams->IsPowerOn(); }
bool Stopped() { return !g_pStateParams || g_pStateParams->m_emergencyStop.load(); }
// Axis 0 is X and axis 2 is Z, as in the document's own array. With no document open neither axis
// counts as referenced, which makes cycle start refuse.
bool Referenced(int axis) {
    CMachiningDocument* doc = Doc();
    return doc && doc->m_referenced[size_t(axis)] != 0;
}

}  // namespace

// Puts the shared state into its starting condition: emergency stop in, feed at 1.0, spindle at
// 50, switches off, X and Z unreferenced. Creating a panel therefore overwrites whatever these
// globals held. With a parent it is an embedded child, without one a frameless window of its own.
CFanuc0iTCCtrlVT3::CFanuc0iTCCtrlVT3(QWidget* parent) : CFanucBasePanel(kTemplateId, parent) {
    if (parent) setWindowFlags(Qt::Widget);
    else setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    if (CStateParams* state = g_pStateParams) {
        state->m_emergencyStop = 1;
        state->m_machineReady = 1;
        state->m_feedOverride = 1.0;
        state->m_spindleOverride = 50;
        state->m_resetRequest = 0;
    }
    s.rapidOverride = 1.0;
    s.handWheelStep = 1.0;
    if (CMachiningDocument* doc = Doc()) doc->m_referenced[0] = doc->m_referenced[2] = 0;
    s.coolant = 0;
    s.coolantCode = 9;
    s.singleBlock = s.blockSkip = s.optionalStop = s.machineLock = s.dryRun = s.rapid = 0;
    s.handWheelAxis = 0;
    // -1 stands for no program loaded; ModeKey compares the loaded and the selected program when
    // both are 0 or more.
    s.loadedProgram = -1;
}

// A file that is missing or unreadable gives a null pixmap and no error, so callers have to test
// isNull before they use it.
QPixmap CFanuc0iTCCtrlVT3::Picture(const std::string& folder, const std::string& name) const {
    QImageReader reader(QString::fromStdString(m_app + "/" + folder + "/" + name + ".bmp"));
    return QPixmap::fromImage(reader.read());
}

// Finds the key by searching the child buttons for its control id; an unknown id does nothing.
// Both files are read from disk on each call, so callers that repeat often should first check
// whether anything changed.
void CFanuc0iTCCtrlVT3::SetPictures(int id, const std::string& folder, const std::string& up, const std::string& down) {
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        auto* key = qobject_cast<CBitmapButton*>(b);
        if (!key || key->GetDlgCtrlID() != id) continue;
        const QPixmap u = Picture(folder, up), d = Picture(folder, down);
        // A pair that does not load leaves the key as it was.
        if (u.isNull() || d.isNull()) return;
        key->SetStateBitmap(CBitmapButton::kNormal, u);
        key->SetStateBitmap(CBitmapButton::kSelected, d);
        // Keys start hidden and get their final size and visibility here, so a key whose pictures
        // never load stays invisible.
        key->SizeToContent();
        key->show();
        key->update();
        // Recorded after a successful load, so KeyPicture reports what the key really shows and
        // not what was last asked for.
        m_shown[id] = {folder, up, down};
        return;
    }
}

// Creates a hidden key and files its stem under its id. Direction keys are jog buttons that report
// presses as well as clicks; the rest report clicks.
void CFanuc0iTCCtrlVT3::AddKey(int id, const char* stem, int x, int y, bool direction) {
    CBitmapButton* key = direction ? new CEkcncJogButton(this) : new CBitmapButton(this);
    key->SetDlgCtrlID(id);
    // The size goes by id: below 147 it is 36 by 36, for 147 and 148 it is 38 by 38, and from 149
    // on 46 by 35. SetPictures later fits the key to its picture.
    key->setGeometry(x, y, id >= 147 ? (id >= 149 ? 46 : 38) : 36, id >= 147 ? (id >= 149 ? 35 : 38) : 36);
    // A key that takes no focus leaves the keyboard where it was, so a click does not draw the
    // arrow keys away from the panel's keyPressEvent.
    key->setFocusPolicy(Qt::NoFocus);
    // The hand over every key.
    key->setCursor(kt::LoadCursorResource(3013));
    key->setProperty("ktCursorId", 3013);
    key->hide();
    // ShowKey builds file names from this entry. An id without one would get an empty stem and
    // names that start with the suffix.
    m_stems[id] = stem;
    if (direction) {
        // The cast holds because the same flag chose the jog button class above. Motion starts
        // from the press, while the clicked signal below leads to OnKey.
        static_cast<CEkcncJogButton*>(key)->SetNotify(this, 1037);
        connect(key, &QAbstractButton::pressed, this, [this] { OnJogButtonPressed(); });
    }
    connect(key, &QAbstractButton::clicked, this, [this, id] { OnKey(id); });
}

// Call it once: the knob picture lists are appended to and the keys are created anew, so a second
// call would double them. Pictures come first, then the keys, then the labels that show them, and
// the function keys are drawn last.
void CFanuc0iTCCtrlVT3::Build() {
    m_app = GetAppDirectory();
    m_language = g_LanguageIndex;
    resize(665, 340);
    LoadBackground(m_app + "/" + kChinese + "/bk.bmp");
    // The order is X off, X on, Z off, Z on; SetRefLampX picks from the first two and SetRefLampZ
    // from the last two.
    m_refPictures[0] = Picture(kChinese, "refx_tinfo");
    m_refPictures[1] = Picture(kChinese, "refx_tinfo_on");
    m_refPictures[2] = Picture(kChinese, "refz_tinfo");
    m_refPictures[3] = Picture(kChinese, "refz_tinfo_on");
    // List index k holds file number k + 1. A picture that fails to load is still added as a null
    // pixmap, which keeps the index equal to the knob position and the fixed indexes below within
    // range.
    for (int k = 1; k <= 8; ++k) m_spindlePictures.push_back(Picture(kChinese, "spindle" + std::to_string(k)));
    for (int k = 1; k <= 21; ++k) m_feedPictures.push_back(Picture(kChinese, "feedrate" + std::to_string(k)));
    // Both modes are set alike, so ShowModeLamps sees no change and returns until a key brings a
    // new mode.
    g_OperatingMode = kRef;
    g_PreviousOperatingMode = kRef;
    // -1 means that no axis is chosen for the hand wheel, the same value ModeKey writes when a
    // wheel key is switched off.
    g_FanucPanelSwitches.handWheelAxis = -1;
    g_FanucPanelSwitches.programProtect = g_pStateParams && g_pStateParams->m_programProtect ? 1 : 0;

    for (const KeyPlace& k : kKeys) AddKey(k.id, k.stem, k.x, k.y, IsDirection(k.id));
    // The ids go in pairs of minus and plus for X, Y and Z. This panel has no Y keys, so that pair
    // is 0.
    SetJogButtonIds({kXMinus, kXPlus, 0, 0, kZMinus, kZPlus});
    SetPictures(kXPlus, kChinese, "xp_u", "xp_d");
    SetPictures(kZPlus, kChinese, "zp_u", "zp_d");
    SetPictures(kXMinus, kChinese, "xm_u", "xm_d");
    SetPictures(kZMinus, kChinese, "zm_u", "zm_d");
    SetPictures(kStep1, kChinese, "pulse1_U", "pulse1_D");
    for (int id : {kStep10, kStep100, kStep1000}) SetPictures(id, kChinese, m_stems[id] + "_u", m_stems[id] + "_d");
    SetPictures(kCycleStart, kChinese, "Gbtn_off_UP", "Gbtn_off_Down");
    SetPictures(kFeedHold, kChinese, "Ybtn_off_UP", "Ybtn_off_Down");
    SetPictures(kPowerOn, kChinese, "green_off_u", "green_off_d");
    SetPictures(kPowerOff, kChinese, "red_off_u", "red_off_d");

    auto picture = [this](int id, int x, int y, int w, int h) {
        auto* label = new QLabel(this);
        // The object name carries the control id, so a label can be found by number among the
        // children.
        label->setObjectName(QString::number(id));
        label->setGeometry(x, y, w, h);
        label->setAlignment(Qt::AlignCenter);
        // The panel hit-tests its knobs itself.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_refLamp[0] = picture(kRefLampX, 312, 23, 36, 36);
    m_refLamp[1] = picture(kRefLampZ, 386, 23, 36, 36);
    m_feedKnob = picture(kFeedKnob, 122, 200, 123, 123);
    m_spindleKnob = picture(kSpindleKnob, 252, 200, 123, 123);
    // The knobs start on picture 11 for feed and picture 1 for spindle. They are set by index and
    // not derived from the overrides the constructor wrote, so a change to those starting values
    // needs a change here as well.
    if (!m_feedPictures[10].isNull()) {
        m_feedKnob->resize(m_feedPictures[10].size());
        m_feedKnob->setPixmap(m_feedPictures[10]);
    }
    if (!m_spindlePictures[0].isNull()) {
        m_spindleKnob->resize(m_spindlePictures[0].size());
        m_spindleKnob->setPixmap(m_spindlePictures[0]);
    }
    auto* wheel = new CLumoHandWheel(this);
    wheel->move(14, 36);
    SetupHandWheel(wheel, Picture(kChinese, "wheel"), 50, 70, 49);
    // The machining view's turning cursor over the dials.
    wheel->setCursor(kt::LoadCursorResource(172));
    wheel->setProperty("ktCursorId", 172);
    // Without tracking Qt sends move events only while a button is held, and the dial cursor in
    // mouseMoveEvent would not appear on plain hovering.
    setMouseTracking(true);

    // These two keys stand outside the key table and have no stem, so they must be drawn with
    // SetPictures directly and not with ShowKey.
    for (auto [id, x, y] : {std::tuple{int(kEmergencyStop), 539, 213}, std::tuple{int(kKeySwitch), 390, 252}}) {
        auto* key = new CBitmapButton(this);
        key->SetDlgCtrlID(id);
        key->move(x, y);
        key->setFocusPolicy(Qt::NoFocus);
        if (id == kEmergencyStop) key->setCursor(kt::LoadCursorResource(3013));
        connect(key, &QAbstractButton::clicked, this, [this, id] { OnKey(id); });
    }
    // The up and the pressed picture are the same file, so the key looks latched and changes when
    // the state does, not while the mouse is down. The constructor sets the stop, so the key
    // starts pressed in.
    const std::string stop = Stopped() ? "estop_d" : "estop_u";
    SetPictures(kEmergencyStop, kChinese, stop, stop);
    const std::string lock = g_FanucPanelSwitches.programProtect.load() ? "unlock" : "lock";
    SetPictures(kKeySwitch, kChinese, lock, lock);

    auto* close = new QPushButton(QStringLiteral("×"), this);
    close->setGeometry(0, 0, 18, 16);
    close->setFocusPolicy(Qt::NoFocus);
    // Closing hides the panel; the object, its lamps and the shared switches stay as they are.
    connect(close, &QPushButton::clicked, this, [this] { hide(); });
    InitPanel();
    // Draws the function keys for the first time. Their lamp entries do not exist yet and are
    // created as false, so these keys start unlit.
    LoadKeyPictures();
}

void CFanuc0iTCCtrlVT3::DockBottomRight() {
    // Places the panel against the lower right corner of its parent: in an area of 1000 by 800 it
    // lands at 335, 460. The size must match the one in Build. Without a parent the panel is just
    // shown where it is.
    if (QWidget* area = parentWidget()) setGeometry(area->width() - 665, area->height() - 340, 665, 340);
    show();
}

void CFanuc0iTCCtrlVT3::DockBottomRightAndRedraw() {
    DockBottomRight();
    update();
}

// ---- pictures ------------------------------------------------------------------------------------

void CFanuc0iTCCtrlVT3::ShowKey(int id, bool lit) {
    // The lamp is remembered before any picture is loaded, so a later language switch repaints the
    // right state even if this load fails.
    m_lit[id] = lit;
    const std::string& s = m_stems[id];
    // Step keys carry no words that need translation here: they keep the same folder in both
    // languages and leave before the language is looked at.
    if (IsStep(id)) {
        SetPictures(id, kChinese, s + (lit ? "_ON_U" : "_u"), s + (lit ? "_ON_D" : "_d"));
        return;
    }
    if (m_language != 0) {
        // Rapid has no lit English pictures.
        const bool on = lit && id != kRapid;
        SetPictures(id, kEnglish, s + (on ? "_en_on_u" : "_en_u"), s + (on ? "_en_on_d" : "_en_d"));
        return;
    }
    // From here on the names belong to the first folder. The lines below cover files that break
    // the "_ON_U" and "_ON_D" pattern, in letter case or in the picture used; on a file system
    // that tells case apart a wrong letter means the key keeps its old picture.
    std::string up = s + (lit ? "_ON_U" : "_u"), down = s + (lit ? "_ON_D" : "_d");
    if (lit && (id == kWheelX || id == kWheelZ)) up = s + "_on_u", down = s + "_on_d";
    if (lit && id == kAuxCw) down = "btacw_ON_d";
    // The lit tool key keeps the plain "tool_u" when up, so in this language its lamp can be seen
    // only while it is pressed.
    if (lit && id == kTool) up = "tool_u";
    SetPictures(id, kChinese, up, down);
}

void CFanuc0iTCCtrlVT3::ShowToolKey(bool ready) { ShowKey(kTool, ready); }

void CFanuc0iTCCtrlVT3::LoadKeyPictures() {
    // Must come before the loop, because ShowKey chooses the folder by m_language and not by the
    // global index.
    m_language = g_LanguageIndex;
    for (int id : kFunctionKeys) ShowKey(id, m_lit[id]);
}

// Only the pressed picture depends on the lamp; the up picture is the same either way. The state
// is not entered in m_lit, so KeyLit does not follow it for these keys.
void CFanuc0iTCCtrlVT3::ShowDirectionKeys(bool lit) {
    for (int id : {kXPlus, kZPlus, kXMinus, kZMinus}) {
        const std::string& s = m_stems[id];
        SetPictures(id, kChinese, s + "_u", s + (lit ? "_ON_D" : "_d"));
    }
}

// Gives the up picture as folder and name, for instance "Res_vt3/coolant_u", or an empty string if
// no pair has been loaded for the key.
std::string CFanuc0iTCCtrlVT3::KeyPicture(int id) const {
    auto it = m_shown.find(id);
    return it == m_shown.end() ? std::string() : it->second.folder + "/" + it->second.up;
}

bool CFanuc0iTCCtrlVT3::KeyLit(int id) const {
    // Looks the id up instead of indexing, which would insert an entry and is not possible in a
    // const method. An unknown key counts as unlit.
    auto it = m_lit.find(id);
    return it != m_lit.end() && it->second;
}

void CFanuc0iTCCtrlVT3::changeEvent(QEvent* event) {
    // The function keys follow a language switch with their lamps as they stand.
    if (event->type() == QEvent::LanguageChange && m_language != g_LanguageIndex) LoadKeyPictures();
    CFanucBasePanel::changeEvent(event);
}

// ---- keys ----------------------------------------------------------------------------------------

bool CFanuc0iTCCtrlVT3::Ready() const { return Powered() && !Stopped(); }

// Jog, step and hand wheel modes count as manual. Reference mode does not, so the spindle and
// auxiliary keys do nothing there.
bool CFanuc0iTCCtrlVT3::ManualMode() const {
    const int mode = g_OperatingMode.load();
    return mode == kJog || mode == kInc || mode == kHnd;
}

// Returns 1 when the run flag was cleared and 0 when the panel has no power, in which case the
// flag is left alone.
int CFanuc0iTCCtrlVT3::StopRun() {
    if (!Powered()) return 0;
    g_RunFlag = 0;
    return 1;
}

// The dispatcher makes no common check: each case or handler decides whether power, stop or mode
// matters. A new key needs its own check.
void CFanuc0iTCCtrlVT3::OnKey(int id) {
    switch (id) {
    case kEditKey: case kMdiKey: case kAutoKey: case kJogKey: case kWheelX: case kRefKey: case kWheelZ: ModeKey(id); return;
    // Motion comes from the press through OnJogButtonMessage. The click merely makes the lit
    // picture the one shown while the key is held.
    case kZMinus: case kZPlus: {
        const std::string& s = m_stems[id];
        SetPictures(id, kChinese, s + "_u", s + "_ON_D");
        return;
    }
    case kRapid:
        if (!Ready()) return;
        // The toggle goes by the panel's own lamp flag, and the shared switch is then set from it.
        m_rapidLamp = m_rapidLamp ? 0 : 1;
        g_FanucPanelSwitches.rapid = m_rapidLamp;
        ShowKey(kRapid, m_rapidLamp);
        return;
    case kStep1: case kStep10: case kStep100: case kStep1000: StepKey(id); return;
    case kCycleStart: CycleStartKey(); return;
    case kFeedHold: FeedHold(); return;
    case kEmergencyStop: EmergencyStopKey(); return;
    case kPowerOn: PowerKey(true); return;
    case kPowerOff: PowerKey(false); return;
    case kKeySwitch: {
        // The lock turns without power and during an emergency stop. The value is kept twice, in
        // the switches and in the state parameters, and the two must stay equal because Build
        // restores the switch from the state. 1 shows "unlock".
        const int protect = g_FanucPanelSwitches.programProtect.load() ? 0 : 1;
        g_FanucPanelSwitches.programProtect = protect;
        if (g_pStateParams) g_pStateParams->m_programProtect = protect;
        const char* picture = protect ? "unlock" : "lock";
        SetPictures(kKeySwitch, kChinese, picture, picture);
        return;
    }
    case kSpindleCw: case kSpindleCcw: case kSpindleStop: case kSpindleJog: SpindleKey(id); return;
    case kAuxCw: case kAuxCcw: case kAuxStop: AuxKey(id); return;
    case kCoolant: {
        if (!Ready()) return;
        // Toggles from the shared flag and not from a panel copy, so the key acts on the present
        // state even if other code has changed it.
        const int on = g_FanucPanelSwitches.coolant.load() ? 0 : 1;
        g_FanucPanelSwitches.coolant = on;
        if (on) g_FanucPanelSwitches.coolantCode = 8;
        ShowKey(kCoolant, on);
        return;
    }
    case kHydraulic: case kChuck: case kQuill: case kCAxis: case kLube: case kWorkLight: case kRestart: LampKey(id); return;
    case kDoor: DoorKey(); return;
    case kTool: ToolKey(); return;
    case kSingleBlock: case kBlockSkip: case kMachineLock: case kOptionalStop: case kDryRun: SwitchKey(id); return;
    default: return;  // X- and X+ clicks
    }
}

// A mode not listed gives an empty name, and ShowModeText then writes the label with nothing after
// it.
std::string CFanuc0iTCCtrlVT3::Vt3ModeName(int mode) {
    switch (mode) {
    case kJog: return "FANUC 0iT: JOG";
    case kMem: return "FANUC 0iT:AUTO";
    case kDnc: return "FANUC 0iT: DNC";
    case kMdi: return "FANUC 0iT: MDI";
    case kInc: return "FANUC 0iT: INC";
    case kHnd: return "FANUC 0iT: HNDL";
    case 10: return "FANUC 0iT:RJOG";
    case kRef: return "FANUC 0iT: ZRN";
    case kEdit: return "FANUC 0iT:EDIT";
    default: return {};
    }
}

void CFanuc0iTCCtrlVT3::ShowModeText(int mode) {
    const std::string name = Vt3ModeName(mode);
    // The classroom link gets the text in run mode 1 alone; the output message is written in any
    // case.
    if (g_pStateParams && g_pStateParams->m_runMode == 1) SendClassroomText(name, 1);
    AddOutputMessage(Lang("MODE") + name, 1);
}

// Needs the previous and the new mode already stored in the two globals. The old lamps go off
// before the new ones come on. That order matters from JOG to REF, since both light the direction
// keys: the other way round they would end up dark.
void CFanuc0iTCCtrlVT3::ShowModeLamps() {
    const int previous = g_PreviousOperatingMode.load(), mode = g_OperatingMode.load();
    if (previous == mode) return;
    CFanuc0iCRT* crt = CFanuc0iCRT::Instance();
    switch (previous) {
    case kEdit:
        // Leaving EDIT sets PMC signal Y1.6, provided the CRT exists.
        if (crt) crt->SetPmcSignal('Y', 1, 6, 1);
        ShowKey(kEditKey, false);
        break;
    case kMdi: ShowKey(kMdiKey, false); break;
    case kMem: ShowKey(kAutoKey, false); break;
    case kJog: ShowKey(kJogKey, false), ShowDirectionKeys(false); break;
    case kHnd:
        // Leaving hand wheel mode forgets the chosen axis, so the next press of either wheel key
        // counts as switching on and not as switching off.
        m_wheelX = m_wheelZ = 0;
        ShowKey(kWheelX, false), ShowKey(kWheelZ, false);
        break;
    case kRef: ShowKey(kRefKey, false), ShowDirectionKeys(false); break;
    default: break;
    }
    switch (mode) {
    case kEdit: ShowKey(kEditKey, true); break;
    case kMdi: ShowKey(kMdiKey, true); break;
    case kMem: ShowKey(kAutoKey, true); break;
    case kJog: ShowKey(kJogKey, true), ShowDirectionKeys(true); break;
    case kHnd:
        if (m_wheelX) ShowKey(kWheelX, true);
        if (m_wheelZ) ShowKey(kWheelZ, true);
        break;
    case kRef: ShowKey(kRefKey, true), ShowDirectionKeys(true); break;
    default: break;
    }
}

// Changes the mode and then does what each mode needs on entry. MDI is the exception in several
// places: it works during an emergency stop, needs the CRT, and writes no mode text. The others
// return silently while the stop is in.
void CFanuc0iTCCtrlVT3::ModeKey(int id) {
    CFanuc0iCRT* crt = CFanuc0iCRT::Instance();
    if (!Powered()) {
        if (id != kMdiKey || crt) Warn("TURNONSYS");
        return;
    }
    if (id != kMdiKey && Stopped()) return;
    const int target = id == kEditKey ? kEdit : id == kMdiKey ? kMdi : id == kAutoKey ? kMem : id == kJogKey ? kJog
                     : id == kRefKey ? kRef : kHnd;
    if (id == kMdiKey && !crt) return;
    // Pressing AUTO again is ignored, so it can neither recompile the program nor disturb a run in
    // progress.
    if (id == kAutoKey && g_OperatingMode.load() == kMem) return;
    // Clears G43.0 to G43.2, the mode select bits, whose all-zero pattern is MDI. The CRT is known
    // to exist here because the check above has returned otherwise.
    if (id == kMdiKey)
        for (int bit = 0; bit < 3; ++bit) crt->SetPmcSignal('G', 43, bit, 0);
    // The old mode has to be saved before the new one is written, since ShowModeLamps and the EDIT
    // branch below compare the two. Pressing the key of the current mode makes them equal, and no
    // mode lamps are redrawn.
    g_PreviousOperatingMode = g_OperatingMode.load();
    g_OperatingMode = target;
    // A run survives a switch to AUTO but no other mode key, including the one for the mode
    // already active.
    if (id != kAutoKey && g_RunFlag.load()) StopRun();
    ShowModeLamps();
    CStateParams* state = g_pStateParams;
    CMachiningDocument* doc = Doc();
    // The previous mode was stored a moment ago, so this holds on entering EDIT and not on a
    // repeated press. The program buffer is reloaded if another program was selected meanwhile; a
    // negative number on either side means there is nothing to compare.
    if (id == kEditKey && g_PreviousOperatingMode.load() != kEdit && crt) {
        const int selected = g_FanucPanelSwitches.selectedProgram.load();
        const int loaded = g_FanucPanelSwitches.loadedProgram.load();
        if (selected >= 0 && loaded >= 0 && selected != loaded && state) {
            g_ProgramBuffer.LoadFile(state->ProgramFilePath(selected));
            g_FanucPanelSwitches.loadedProgram = selected;
            crt->ShowExecutingBlock(-2);
        }
        crt->ShowExecutingBlock(-1);
    }
    if (id == kAutoKey) {
        if (crt) crt->RefreshPages();
        const bool changed = state && state->IsAnyDataChanged();
        // Compiles when data has changed or the run stands at its first point. Otherwise the
        // compiled program and the position within it are kept, so a run stopped midway is not
        // thrown back by a visit to another mode.
        if (changed || (doc && doc->m_nCurPoint == 0)) {
            kt::WaitCursor wait;
            // Reset ahead of the compile, so the reset cannot wipe anything the compile stores
            // there.
            g_FanucPendingAlarm = -1;
            if (doc) doc->CompileProgram();
            if (state) state->SetAllDataChanged(0);
            RequestFrame();
        }
    }
    if (id != kMdiKey) ShowModeText(target);
    if (crt) crt->OnMachineStateChanged();
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    if (id == kAutoKey) ShowToolKey(state && state->m_machineReady.load());
    else if (id == kJogKey) ShowToolKey(true);
    else if (id == kWheelX || id == kWheelZ) {
        // The two wheel keys exclude each other. Pressing X sets axis 0; pressing Z then clears X
        // and sets axis 2; pressing Z again gives axis -1 while the mode stays on the hand wheel.
        // This runs after ShowModeLamps, which lights the wheel keys from the flags as they were
        // before the press.
        int& mine = id == kWheelX ? m_wheelX : m_wheelZ;
        int& other = id == kWheelX ? m_wheelZ : m_wheelX;
        mine = mine ? 0 : 1;
        if (mine) {
            other = 0;
            s.handWheelAxis = id == kWheelX ? 0 : 2;
            ShowKey(id, true);
            ShowKey(id == kWheelX ? kWheelZ : kWheelX, false);
        } else {
            s.handWheelAxis = -1;
            ShowKey(id, false);
        }
    }
}

void CFanuc0iTCCtrlVT3::StepKey(int id) {
    if (!Ready()) return;
    // One key sets two things, the hand wheel step and the rapid override. The third key has index
    // 2, which gives a step of 0.1 and rapid at 0.5.
    static constexpr std::pair<double, double> kSteps[] = {{0.001, 0.01}, {0.01, 0.25}, {0.1, 0.5}, {1.0, 1.0}};
    const auto& [step, rapid] = kSteps[id - kStep1];
    g_FanucPanelSwitches.handWheelStep = step;
    g_FanucPanelSwitches.rapidOverride = rapid;
    // Redraws the whole group so that exactly the pressed step is lit.
    for (int k = kStep1; k <= kStep1000; ++k) ShowKey(k, k == id);
}

kt::LRESULT CFanuc0iTCCtrlVT3::OnJogButtonMessage(kt::WPARAM wParam, kt::LPARAM) {
    const int id = int(wParam);
    if (id == kTool) {
        ToolKey();
        return 0;
    }
    if (!IsDirection(id)) return 0;
    ClearStatusPane();
    // Each pair is the minus flag and the axis, in id order. The Z- key is index 1 and gives {1,
    // 2}, minus on axis 2. Changing the ids means reordering this table.
    static constexpr int kArgs[4][2] = {{1, 0}, {1, 2}, {0, 2}, {0, 0}};  // X-, Z-, Z+, X+
    OnJogKey(kArgs[id - kXMinus][0], kArgs[id - kXMinus][1]);
    return 0;
}

void CFanuc0iTCCtrlVT3::SetRefLampX(int on) {
    // Without power the call is dropped and not remembered, so the caller has to repeat it once
    // power is on. The comparison saves a repaint when the lamp already shows the value.
    if (!Powered() || m_refShown[0] == on) return;
    m_refShown[0] = on;
    m_refLamp[0]->setPixmap(m_refPictures[on ? 1 : 0]);
}

void CFanuc0iTCCtrlVT3::SetRefLampZ(int on) {
    if (!Powered() || m_refShown[1] == on) return;
    m_refShown[1] = on;
    m_refLamp[1]->setPixmap(m_refPictures[on ? 3 : 2]);
}

// ---- cycle, emergency stop, power ------------------------------------------------------------

void CFanuc0iTCCtrlVT3::CycleStartKey() {
    // The conditions are tested one after another and the first that fails ends the start, so the
    // operator sees one message at a time. An emergency stop or a run already going is refused
    // without a message.
    ClearStatusPane();
    if (!Powered()) {
        Warn("TURNONSYS");
        return;
    }
    if (Stopped() || g_RunFlag.load()) return;
    if (g_StaticDisplay.load()) {
        Warn("DSPMODE");
        return;
    }
    const int mode = g_OperatingMode.load();
    if (mode == kMem || mode == kMdi || mode == kThnd) {
        // Both axes must be referenced, and X is asked first: with neither done the message names
        // X, and Z follows at the next attempt.
        if (!Referenced(0)) {
            Warn("XREF");
            return;
        }
        if (!Referenced(2)) {
            Warn("ZREF");
            return;
        }
    } else if (mode != kDnc) {
        Warn("SWITCHMODE");
        return;
    }
    if (mode == kDnc) {
        g_RunFlag = 0;
        return;
    }
    CMachiningDocument* doc = Doc();
    if (mode == kMdi) {
        CFanuc0iCRT* crt = CFanuc0iCRT::Instance();
        if (!crt) return;
        crt->StartTurretIndex();
        // The typed program runs after its T word has turned the turret; the run raises the flag.
        if (!StartMdi()) return;
    } else {
        // An open door stops the start only if the door check is set, single block is off and the
        // mode is not kThnd. With the door open and the check set, MEM is refused, but the same
        // start passes with single block on. Without a document the check counts as off.
        const bool doorClosed = doc && doc->m_machine.m_doorClosed != 0;
        const bool interlock = doc && doc->Settings().doorCheck != 0;
        if (!(doorClosed || g_FanucPanelSwitches.singleBlock.load() || !interlock || mode == kThnd)) {
            Warn("CLOSEDOOR");
            return;
        }
        // The cycle times itself from its start; the run time already holds the last one.
        if (g_pStateParams) g_pStateParams->RestartCycleTime();
        if (doc) doc->RestartChips();
        if (!StartRun()) return;
    }
    // Reached after a successful start, so a refused one leaves the keys dark. Cycle start and
    // feed hold light up together.
    SetPictures(kCycleStart, kChinese, "Gbtn_on_UP", "Gbtn_on_Down");
    SetPictures(kFeedHold, kChinese, "Ybtn_on_UP", "Ybtn_on_Down");
    m_cycle = 1;
}

// Clears the run flag and darkens both cycle keys. Position and program are not touched here;
// going on takes another press of cycle start with its full set of checks.
void CFanuc0iTCCtrlVT3::FeedHold() {
    if (!Ready()) return;
    g_RunFlag = 0;
    SetPictures(kCycleStart, kChinese, "Gbtn_off_UP", "Gbtn_off_Down");
    SetPictures(kFeedHold, kChinese, "Ybtn_off_UP", "Ybtn_off_Down");
    m_cycle = 0;
}

void CFanuc0iTCCtrlVT3::RedrawLab() {
    // A panel without a lab board has nothing to redraw, so callers need no test of their own.
    if (m_owner) IFanucBoardLab::Get().Redraw();
}

void CFanuc0iTCCtrlVT3::EmergencyStopKey() {
    if (m_owner) {
        m_owner->PressKey(0, 1);
        RedrawLab();
    }
    // Ready flag, key picture and tool lamp are taken from the returned state, so they agree with
    // the stop as it now stands. Ready is the opposite of pressed.
    const int pressed = SetEmergencyStop(0);
    if (g_pStateParams) g_pStateParams->m_machineReady = pressed ? 0 : 1;
    const char* picture = pressed ? "estop_d" : "estop_u";
    SetPictures(kEmergencyStop, kChinese, picture, picture);
    ShowToolKey(g_pStateParams && g_pStateParams->m_machineReady.load());
}

void CFanuc0iTCCtrlVT3::PowerKey(bool on) {
    // Power is switched by the lab board, not by the panel: without a board the keys do nothing,
    // and a press that asks for the present state is ignored. The board key is pressed and
    // released within one click.
    if (!m_owner || Powered() == on) return;
    const int key = on ? 12 : 13;
    m_owner->PressKey(key, 1);
    if (!on) RedrawLab();
    m_owner->ReleaseKey(key);
    RedrawLab();
}

// ---- spindle and machine keys ----------------------------------------------------------------

void CFanuc0iTCCtrlVT3::ShowSpindleState(int state) {
    // Points at the member array, so the writes below last. State 1 maps to slot 0 (reverse), 2 to
    // slot 1 (forward) and 0 to slot 2 (stop); other values are ignored. A state already shown
    // returns early, which spares reloading the pictures on repeated calls.
    int* shown = m_spindleShown;  // reverse, forward, stop
    const int index = state == 1 ? 0 : state == 2 ? 1 : state == 0 ? 2 : -1;
    if (index < 0 || shown[index]) return;
    shown[0] = shown[1] = shown[2] = 0;
    shown[index] = 1;
    const int lit = index == 0 ? kSpindleCcw : index == 1 ? kSpindleCw : kSpindleStop;
    for (int k : {kSpindleCcw, kSpindleCw, kSpindleStop, kSpindleJog}) ShowKey(k, k == lit);
}

void CFanuc0iTCCtrlVT3::SpindleKey(int id) {
    if (!ManualMode()) return;
    auto lightOnly = [this](int lit) {
        for (int k : {kSpindleCcw, kSpindleCw, kSpindleStop, kSpindleJog}) ShowKey(k, k == lit);
    };
    auto turn = [this](int state) {
        if (g_SpindleState.load() != state) {
            // The exchange yields the old state in the same step as it writes the new one. Chips
            // restart only when the spindle starts from standstill, and a repeated press of the
            // same direction changes nothing.
            const int previous = g_SpindleState.exchange(state);
            RequestFrame();
            if (previous == 0)
                if (CMachiningDocument* doc = Doc()) doc->RestartChips();
        }
    };
    // Handled before the Ready check, so in a manual mode the spindle can be stopped even during
    // an emergency stop or without power.
    if (id == kSpindleStop) {
        g_SpindleState = 0;
        RequestFrame();
        if (CMachiningDocument* doc = Doc()) doc->RestartChips();
        lightOnly(kSpindleStop);
        m_spindleKeys = 0;
        return;
    }
    if (!Ready()) return;
    if (id == kSpindleJog) {
        if (g_SpindleState.load() != 0) return;
        g_SpindleState = 1;
        RequestFrame();
        g_SpindleState = 0;
        lightOnly(kSpindleJog);
        return;
    }
    int swap = g_pStateParams ? g_pStateParams->m_configIni.GetValueI("GENERAL", "CTRLVTAXISREV") : 0;
    // A negative setting counts as off; anything above 0 exchanges the directions.
    if (swap < 0) swap = 0;
    // Forward turns state 2 (reverse 1); the option exchanges them. A direction needs stop first.
    int state = id == kSpindleCw ? 2 : 1;
    // Subtracting from 3 turns 1 into 2 and 2 into 1.
    if (swap) state = 3 - state;
    // 3 - state is the opposite direction. With forward running m_spindleKeys is 2; the reverse
    // key gives state 1, and 3 - 1 is 2, so the press is ignored until stop has set it to 0.
    if (m_spindleKeys == 3 - state) return;
    turn(state);
    // The lamp follows the resulting state, as in ShowSpindleState, so with the directions
    // exchanged the other key lights.
    lightOnly(state == 2 ? kSpindleCw : kSpindleCcw);
    m_spindleKeys = state;
}

void CFanuc0iTCCtrlVT3::AuxKey(int id) {
    if (!Ready() || !ManualMode()) return;
    // Changing direction needs the auxiliary stop in between; it clears both direction flags.
    // Afterwards exactly one of the three flags is set.
    if (id == kAuxCw && m_auxCcw) return;
    if (id == kAuxCcw && m_auxCw) return;
    m_auxCw = id == kAuxCw, m_auxCcw = id == kAuxCcw, m_auxStop = id == kAuxStop;
    for (int k : {kAuxCw, kAuxCcw, kAuxStop}) ShowKey(k, k == id);
}

void CFanuc0iTCCtrlVT3::LampKey(int id) {
    if (!Ready()) return;
    // Chuck, quill and restart are left out, so they also work outside the manual modes.
    const bool manualOnly = id == kHydraulic || id == kCAxis || id == kLube || id == kWorkLight;
    if (manualOnly && !ManualMode()) return;
    // Chuck and quill depend on the hydraulics. While those are off a press forces the flag to 0
    // instead of toggling it.
    if ((id == kChuck || id == kQuill) && !m_hydraulic) {
        (id == kChuck ? m_chuck : m_quill) = 0;
        return;
    }
    // A reference to the member that belongs to the key, so the toggle below writes straight into
    // it. Restart is what remains at the end of the chain.
    int& flag = id == kHydraulic ? m_hydraulic : id == kChuck ? m_chuck : id == kQuill ? m_quill : id == kCAxis ? m_cAxis
              : id == kLube ? m_lube : id == kWorkLight ? m_workLight : m_restart;
    flag = flag ? 0 : 1;
    ShowKey(id, flag);
    // Switching the hydraulics off releases the chuck too, in flag and lamp, so the chuck is never
    // shown closed without pressure.
    if (id == kHydraulic && !flag) {
        m_chuck = 0;
        ShowKey(kChuck, false);
    }
    // Of these keys restart alone also has a shared switch; the others change panel flags and
    // lamps.
    if (id == kRestart) g_FanucPanelSwitches.programRestart = flag;
}

void CFanuc0iTCCtrlVT3::SwitchKey(int id) {
    if (!Ready()) return;
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    int on = 0;
    switch (id) {
    case kSingleBlock:
        on = s.singleBlock.load() ? 0 : 1;
        s.singleBlock = on;
        // Switching single block on during a run stops it at once; switching it off does not start
        // it again.
        if (on && g_RunFlag.load()) StopRun();
        break;
    case kBlockSkip: on = ToggleBlockSkip(); break;
    case kMachineLock: on = ToggleMachineLock(); break;
    case kOptionalStop: on = ToggleOptionalStop(); break;
    default: on = ToggleDryRun(); break;
    }
    ShowKey(id, on);
}

void CFanuc0iTCCtrlVT3::DoorKey() {
    IFanucPanelMachine& machine = Machine();
    if (machine.DoorClosed()) machine.OpenDoor();
    else machine.CloseDoor();
    // The door is asked again after the move, so the lamp shows where it really ended up. Lit
    // means closed.
    ShowKey(kDoor, machine.DoorClosed());
}

void CFanuc0iTCCtrlVT3::ToolKey() {
    if (!Ready() || !ManualMode()) return;
    if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) crt->RefreshPages();
}

// Answers numbered signal queries with 0 or 1 for the modes; an unknown code reads as 0, the same
// as off. Signal 0 is on while the stop is released. In REF mode codes 25, 27 and 28 give 1 and
// code 26 gives 0.
int CFanuc0iTCCtrlVT3::QuerySignal(int code) const {
    const int mode = g_OperatingMode.load();
    switch (code) {
    case 0: return Stopped() ? 0 : 1;
    case 1: return g_FanucPanelSwitches.machineLock.load();
    case 5: return g_FanucPanelSwitches.programProtect.load();
    case 25: return mode == kJog || mode == kHnd || mode == kRef;
    case 26: return mode == kEdit;
    case 27: return mode == kJog || mode == kMem || mode == kRef || mode == kEdit;
    case 28: return mode == kRef;
    default: return 0;
    }
}

// ---- knobs, mouse, keyboard -------------------------------------------------------------------

bool CFanuc0iTCCtrlVT3::KnobClick(const QPoint& point) {
    if (m_spindleKnob->geometry().contains(point)) {
        // The conversion to QRectF keeps the half pixel: a knob 123 wide at x 252 has its centre
        // at 313.5, where the integer rectangle would say 313.
        const QPointF c = QRectF(m_spindleKnob->geometry()).center();
        const int k = fanuc0i::StdSpindleKnobPosition(fanuc0i::StdSpindleKnobAngle(point.x(), point.y(), c.x(), c.y()));
        // A negative position means the angle belongs to no detent: the knob stays, but the click
        // still counts as taken. Otherwise k picks both the picture and the percentage, so the two
        // tables must keep the same order; k = 2 shows spindle3.
        if (k >= 0) {
            m_spindlePicture = k + 1;
            m_spindleKnob->setPixmap(m_spindlePictures[size_t(k)]);
            if (g_pStateParams) g_pStateParams->m_spindleOverride = fanuc0i::kStdSpindlePercents[size_t(k)];
        }
        if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) crt->RefreshPages();
        return true;
    }
    if (m_feedKnob->geometry().contains(point)) {
        const QPointF c = QRectF(m_feedKnob->geometry()).center();
        const int k = fanuc0i::Vt3FeedKnobPosition(fanuc0i::Vt3FeedKnobAngle(point.x(), point.y(), c.x(), c.y()));
        if (k >= 0) {
            m_feedPicture = k + 1;
            m_feedKnob->setPixmap(m_feedPictures[size_t(k)]);
            if (g_pStateParams) g_pStateParams->m_feedOverride = fanuc0i::kStdFeedRatios[size_t(k)];
        }
        const CMachiningDocument* doc = Doc();
        // The feed knob also sets how fast the simulation runs. The ratio is read back from the
        // state, so it is right even when the click hit no detent; without state it is 1.0.
        const double ratio = g_pStateParams ? g_pStateParams->m_feedOverride.load() : 1.0;
        if (doc) g_PointsPerFrame = fanuc0i::EffectiveSimulationSpeed(doc->Settings().simulationSpeed, ratio);
        return true;
    }
    return false;
}

void CFanuc0iTCCtrlVT3::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) KnobClick(event->position().toPoint());
    // Every click may drag the panel by its body.
    CFanucBasePanel::mousePressEvent(event);
}

void CFanuc0iTCCtrlVT3::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool dial = m_feedKnob->geometry().contains(at) || m_spindleKnob->geometry().contains(at);
    if (dial) setCursor(kt::LoadCursorResource(172));
    else unsetCursor();
    // The property repeats the cursor number beside the cursor itself, with 0 off the dials, and
    // has to change together with it.
    setProperty("ktCursorId", dial ? 172 : 0);
    CFanucBasePanel::mouseMoveEvent(event);
}

void CFanuc0iTCCtrlVT3::keyPressEvent(QKeyEvent* event) {
    // Accepting the key ends it here, so it neither reaches the base class nor travels on to the
    // parent widget.
    if (IsPanelCloseKey(event)) {
        event->accept();
        return;
    }
    // The left and right arrows show the Z direction keys pressed.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const int id = event->key() == Qt::Key_Left ? kZMinus : kZPlus;
        SetPictures(id, kChinese, m_stems[id] + "_u", m_stems[id] + "_ON_D");
    }
    CFanucBasePanel::keyPressEvent(event);
}
