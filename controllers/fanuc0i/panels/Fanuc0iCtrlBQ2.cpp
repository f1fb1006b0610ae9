/*
 * Builds the operator panel of a FANUC 0iT lathe control and turns its clicks into changes of
 * shared global state: g_OperatingMode, g_RunFlag, g_FanucPanelSwitches and g_pStateParams. Bitmap
 * keys arrive through clicked signals and held jog keys through window messages, and both end in
 * OnCommand. The rotary switches are plain pictures, so a mouse release over them goes to
 * ClickSwitch, which turns the angle of the click into a switch position. Handlers that need power
 * ask Powered first, and several pass the key on to the owning lab board before they change flags
 * and lamps. The picture source must be set before a panel is constructed, because the pictures
 * are fetched once, there.
 */
#include "controllers/fanuc0i/panels/Fanuc0iCtrlBQ2.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/core/FanucLatheDials.h"
#include "controllers/fanuc0i/panels/LathePanelMachine.h"
#include "lab/devices/systems/FanucTerminalBoards.h"
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "machining/gui/LumoHandWheel.h"
#include "machining/run/ProgramRun.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WaitCursor.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/EkcncJogButton.h"
#include "ui/PanelToolTips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <ctime>
#include <iterator>

namespace {

// Shared by all panels of this class. While it is empty a new panel keeps its default-constructed
// pictures.
std::function<CFanuc0iCtrlBQ2::Pictures()> g_pictureSource;

// Lamp-key and button pictures of the resource folder.
constexpr int kRedOff = 16202, kRedOn = 16203, kGreenOff = 16204, kGreenOn = 16205;
// The key switch pair runs the other way round from the lamps: on is the lower number. Whether a
// picture is lit therefore cannot be told from its number being odd or even, and IsLit compares
// with each lit picture by name.
constexpr int kRapidOff = 16225, kRapidOn = 16226, kKeyOn = 16227, kKeyOff = 16228;
// Legend i uses resource kLegendFirst + i, so the fifteen legends take 16230 to 16244.
constexpr int kLegendFirst = 16230;
// The picture library draws the released button first, the pressed one after it.
constexpr int kModeStopReleased = 13, kModeStopPressed = 14;

// Returns the language file's text as bytes in code page 936; text meant for a Qt widget has to
// pass through kt::FromCp936 first, as ApplyTips does.
std::string Lang(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }
CMachiningDocument* Doc() { return CMachiningDocument::Current(); }
// Axis 0 is X and 2 is Z, the numbering Jog uses too. Without a document no axis counts as
// referenced, so CycleStart refuses.
bool Referenced(int axis) {
    CMachiningDocument* doc = Doc();
    return doc && doc->m_referenced[size_t(axis)] != 0;
}
// These three groups decide what a key may do: CycleStart runs the program in the first and the
// MDI input in the second, while Jog, SpindleKey and ToolKey accept the third. Modes 0, 11 and 25
// belong to none of them.
bool AutoGroup(int mode) { return mode == 1 || mode == 16 || mode == 17; }
bool MdiGroup(int mode) { return mode == 7 || (mode >= 13 && mode <= 15); }
bool WheelModes(int mode) { return mode >= 18 && mode <= 22; }

// The control's key number on the lab board, -1 for none.
int OwnerKey(int id) {
    // Controls that end in -1, such as kDryRun or kProtect, have no counterpart on the board;
    // Notify drops a negative number, so callers need not test for it.
    switch (id) {
    case CFanuc0iCtrlBQ2::kSpindleCw: return 8;
    case CFanuc0iCtrlBQ2::kSpindleStop: return 7;
    case CFanuc0iCtrlBQ2::kSpindleCcw: return 6;
    case CFanuc0iCtrlBQ2::kCoolant: return 22;
    case CFanuc0iCtrlBQ2::kPowerOn: return 12;
    case CFanuc0iCtrlBQ2::kEmergencyStop: return 0;
    case CFanuc0iCtrlBQ2::kPowerOff: return 13;
    case CFanuc0iCtrlBQ2::kTool: return 21;
    case CFanuc0iCtrlBQ2::kSingleBlock: return 4;
    case CFanuc0iCtrlBQ2::kRapid: return 20;
    case CFanuc0iCtrlBQ2::kMachineLock: return 1;
    default: return -1;
    }
}

}  // namespace

// Affects only panels constructed afterwards; an existing panel keeps the pictures it copied into
// m_pictures.
void CFanuc0iCtrlBQ2::SetPictureSource(std::function<Pictures()> source) { g_pictureSource = std::move(source); }

// Besides building the widgets, this sets the global operating mode to 11 (REF), so creating a
// panel changes the mode for everything that reads it. The order matters: m_pictures is filled
// before the first picture is shown, and all controls exist before the legends and tips look them
// up.
CFanuc0iCtrlBQ2::CFanuc0iCtrlBQ2(QWidget* parent) : CFanucBasePanel(kTemplate, parent) {
    setWindowFlags(parent ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint);
    SetBackgroundColor(QColor(50, 50, 60));
    g_OperatingMode = 11;
    g_PreviousOperatingMode = 11;
    if (g_pictureSource) m_pictures = g_pictureSource();
    setFixedSize(692, 300);

    // Closing only hides the panel, so its switch positions and lamps are still there when it is
    // shown again. Without focus the button cannot take the keyboard away.
    auto* close = new QPushButton(QStringLiteral("\u00d7"), this);
    close->setGeometry(2, 2, 18, 18);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    m_controls[kClose] = close;

    AddPicture(kModeSwitch, {24, 28, 128, 100});
    AddPicture(kFeedSwitch, {176, 20, 117, 114});
    // The spindle-override switch is not drawn; a click in its place still turns it.
    AddPicture(kSpindleSwitch, {310, 20, 112, 114})->setVisible(false);
    AddPicture(kEmergencyStop, {590, 28, 79, 81});
    m_wheel = new CLumoHandWheel(this);
    m_wheel->setGeometry(440, 10, 106, 110);
    if (!m_pictures.wheel.isNull()) m_wheel->SetKnobBitmap(QPixmap::fromImage(m_pictures.wheel));
    m_wheel->SetCentreAndSize(52, 60, 50);
    m_controls[kHandWheel] = m_wheel;

    // Lamp keys and buttons: a row of program switches, the spindle and cycle keys, power.
    struct Key {
        // up is the picture at rest and down the one while pressed. For lamp keys down is also the
        // lit picture, which Light later sets as the resting one.
        int id, x, y, up, down;
    };
    const Key keys[] = {
        {kSingleBlock, 24, 168, kGreenOff, kGreenOn},  {kDryRun, 124, 168, kGreenOff, kGreenOn},
        {kCoolant, 174, 168, kGreenOff, kGreenOn},     {kTool, 224, 168, kGreenOff, kGreenOn},
        {kRapid, 274, 168, kRapidOff, kRapidOn},       {kSpindleCw, 24, 226, kGreenOff, kGreenOn},
        {kSpindleStop, 74, 226, kRedOff, kRedOn},      {kSpindleCcw, 124, 226, kGreenOff, kGreenOn},
        {kReset, 174, 226, kRedOff, kRedOn},           {kNcStart, 224, 226, kGreenOff, kGreenOn},
        {kNcStop, 274, 226, kRedOff, kRedOn},          {kPowerOn, 600, 168, kGreenOff, kGreenOn},
        {kPowerOff, 600, 226, kRedOff, kRedOn},        {kProtect, 540, 176, kKeyOff, kKeyOn},
        {kMachineLock, 540, 234, kKeyOff, kKeyOn},     {kJogXPlus, 400, 150, 16207, 16208},
        {kJogXMinus, 400, 240, 16209, 16210},          {kJogZPlus, 450, 195, 16215, 16216},
        {kJogZMinus, 350, 195, 16217, 16218},
    };
    for (const Key& k : keys) AddButton(k.id, {k.x, k.y, 40, 30}, k.up, k.down);
    // The DNC lamp is a plain picture: its clicks do nothing.
    AddPicture(kStaticArea, {74, 168, 40, 30})->setPixmap(kt::LoadBitmapResource(kGreenOff));
    // The legend pictures above their keys, in the order of their resources.
    const int legendOver[] = {kPowerOn, kPowerOff, kProtect,   kSingleBlock, kStaticArea, kDryRun, kCoolant, kTool,
                              kMachineLock, kSpindleCw, kSpindleStop, kSpindleCcw, kNcStart, kNcStop, kReset};
    // The index picks the resource, the control id and the key together, so reordering legendOver
    // would put legends over the wrong keys. Each key must already exist, since its geometry is
    // read here. Example: kProtect has index 2 and sits at (540, 176), so resource 16232 goes to
    // (532, 161); being 56 wide, it overhangs the 40 wide key by 8 on both sides.
    for (size_t i = 0; i < std::size(legendOver); ++i) {
        const QRect key = Control(legendOver[i])->geometry();
        AddPicture(kFirstLegend + int(i), {key.x() - 8, key.y() - 15, 56, 14})->setPixmap(kt::LoadBitmapResource(kLegendFirst + int(i)));
    }
    // Takes the first id after the legends, kFirstLegend + 15, so it replaces none of them in
    // m_controls.
    auto* axes = AddPicture(kFirstLegend + int(std::size(legendOver)), {400, 195, 40, 30});
    axes->setText(QStringLiteral("X / Z"));
    axes->setStyleSheet(QStringLiteral("color: rgb(230, 230, 230); font-weight: bold; font-size: 10px;"));

    // The start pictures: lamps off, REF, 100 %, feed 1.0, the emergency stop shown pressed.
    ShowPicture(kModeSwitch, m_pictures.mode[12]);
    // Index 5 is 100 % because ClickSwitch computes 50 + 10 * position. These calls set pictures
    // only; the override values in the state are left as they are.
    ShowPicture(kSpindleSwitch, m_pictures.spindle[5]);
    ShowPicture(kFeedSwitch, m_pictures.feed[18]);
    // m_pictures.mode holds more than the mode switch: 0 to 12 are its positions, while 13 and 14
    // are the emergency stop button.
    ShowPicture(kEmergencyStop, m_pictures.mode[kModeStopPressed]);
    // Program protection lives in the state parameters and may already be on when the panel is
    // built, so this key takes its picture from there and does not simply start off.
    SetKeyPicture(kProtect, g_pStateParams && g_pStateParams->m_programProtect ? kKeyOn : kKeyOff);
    m_tips = new CPanelToolTips(this);
    // The setting is read each time the condition is called, so changing it takes effect without
    // rebuilding the tips. With no state there are no tips.
    m_tips->SetCondition([] { return g_pStateParams && g_pStateParams->m_controlTip != 0; });
    ApplyTips();
}

CFanuc0iCtrlBQ2::~CFanuc0iCtrlBQ2() = default;

// A QLabel does not handle mouse presses and releases itself, so they travel on to the panel,
// whose mouse handlers compare the point with the label's geometry. That is how a picture becomes
// clickable. Adding an id a second time would replace its entry in m_controls.
QLabel* CFanuc0iCtrlBQ2::AddPicture(int id, QRect at) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::number(id));
    label->setGeometry(at);
    label->setAlignment(Qt::AlignCenter);
    m_controls[id] = label;
    return label;
}

QAbstractButton* CFanuc0iCtrlBQ2::AddButton(int id, QRect at, int up, int down) {
    // A range test, so it relies on the jog ids lying together with kJogXPlus lowest and
    // kJogZMinus highest. An id placed between them would become a repeating jog button.
    const bool jog = id >= kJogXPlus && id <= kJogZMinus;
    auto* button = jog ? new CEkcncJogButton(this) : new CBitmapButton(this);
    button->setObjectName(QString::number(id));
    // A held jog key's repeat names its key by this identifier.
    button->SetDlgCtrlID(id);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(at);
    button->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(up));
    button->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(down));
    // While held, a jog button posts to this panel, and OnWindowMessage turns the message into the
    // same command as a click.
    if (jog) static_cast<CEkcncJogButton*>(button)->SetNotify(this, kMsgJogRepeat);
    connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    m_controls[id] = button;
    // Records the resting picture by number, because IsLit works from this map and not from the
    // button.
    m_shown[id] = up;
    return button;
}

// Gives null for an unknown id. Callers that use the result directly rely on the constructor
// having added that control.
QWidget* CFanuc0iCtrlBQ2::Control(int id) const {
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

// Changes the resting picture only; the pressed one stays as AddButton set it. For a missing
// control or a plain label the cast gives null, and neither the picture nor m_shown changes.
void CFanuc0iCtrlBQ2::SetKeyPicture(int id, int resource) {
    auto* button = qobject_cast<CBitmapButton*>(Control(id));
    if (!button) return;
    button->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(resource));
    m_shown[id] = resource;
    button->update();
}

// Green is the default pair, and the ids tested below get their own. Example: Light(kSpindleStop,
// true) shows 16203, while Light(kCoolant, true) shows 16205.
void CFanuc0iCtrlBQ2::Light(int id, bool on) {
    int off = kGreenOff, lit = kGreenOn;
    if (id == kSpindleStop || id == kPowerOff || id == kReset || id == kNcStop) off = kRedOff, lit = kRedOn;
    if (id == kRapid) off = kRapidOff, lit = kRapidOn;
    if (id == kProtect || id == kMachineLock) off = kKeyOff, lit = kKeyOn;
    SetKeyPicture(id, on ? lit : off);
}

// Answers from the last picture set, so a key that is merely being pressed does not count as lit.
// Jog keys never do, since their pictures are in none of the lamp pairs.
bool CFanuc0iCtrlBQ2::IsLit(int id) const {
    const auto found = m_shown.find(id);
    if (found == m_shown.end()) return false;
    const int r = found->second;
    return r == kGreenOn || r == kRedOn || r == kRapidOn || r == kKeyOn;
}

void CFanuc0iCtrlBQ2::ShowPicture(int id, const QImage& image) { ShowPanelPicture(Control(id), image); }

// Can be called again at any time after construction: the old tips are removed first and every
// text is read anew from the language table.
void CFanuc0iCtrlBQ2::ApplyTips() {
    static constexpr std::pair<int, const char*> kTips[] = {
        {kFeedSwitch, "TIPFEED"},   {kSpindleCw, "TIPACW"},    {kSpindleStop, "TIPASTOP"}, {kSpindleCcw, "TIPACCW"},
        {kCoolant, "TIPCOOL"},      {kPowerOn, "TIPPON"},      {kEmergencyStop, "TIPEMGY"}, {kPowerOff, "TIPPOFF"},
        {kTool, "TIPTOOL"},         {kSingleBlock, "TIPSBK"},  {kDnc, "TIPDNC"},           {kDryRun, "TIPDRN"},
        {kReset, "TIPRESET"},       {kNcStart, "TIPNCSTART"}, {kNcStop, "TIPNCSTOP"},     {kProtect, "TIPPROTECT"},
        {kMachineLock, "TIPMACH"},
    };
    m_tips->RemoveAll();
    for (const auto& [id, key] : kTips) m_tips->AddTool(Control(id), kt::FromCp936(Lang("TOOL", key)));
    // The mode switch lists its positions under its title.
    auto t = [](const char* key) { return Lang("CFanuc0iCtrlBQ2", key); };
    // The title is followed by thirteen entries in switch order, so the last one, REF, matches
    // picture index 12. A change to the switch positions needs the same change here.
    const std::string text = t("TIPMODE") + "\r" + t("TIPEDIT") + "\n " + t("TIPJOG") + "1\n " + t("TIPJOG") + "2\n " +
                             t("TIPFEED") + "\n " + t("TIPPAUSEFEED") + "X1\n " + t("TIPPAUSEFEED") + "X10\n " +
                             t("TIPPAUSEFEED") + "X100\n " + t("TIPPAUSEFEED") + "X1000\n " + t("TIPPAUSEFEED") +
                             "X10000\n " + t("TIPJOG") + "3\n " + t("TIPAUTO") + "1\n " + t("TIPAUTO") + "2\n " + t("TIPREF");
    m_tips->AddTool(Control(kModeSwitch), kt::FromCp936(text));
}

// ---- guards, owner, refusals ------------------------------------------------------------------

bool CFanuc0iCtrlBQ2::Powered(bool refuse) {
    // True also guarantees that g_pStateParams is not null, which EmergencyStopKey relies on. With
    // refuse false the check stays silent.
    if (g_pStateParams && g_pStateParams->IsPowerOn()) return true;
    if (refuse) Refuse("TURNONSYS");
    return false;
}

bool CFanuc0iCtrlBQ2::EmergencyStopped() const { return g_pStateParams && g_pStateParams->m_emergencyStop.load(); }

// Sends the press only. A key that must also come up again needs its own ReleaseKey call, as in
// PowerOffKey. Without an owner board nothing happens.
void CFanuc0iCtrlBQ2::Notify(int key) {
    if (key < 0 || !m_owner) return;
    m_owner->PressKey(key, 1);
    RedrawActiveLabView();
}

void CFanuc0iCtrlBQ2::Refuse(const char* key) {
    const std::string text = Lang("CTRLPANEL", key);
    // The string_view makes this a comparison of the characters; comparing the two pointers would
    // not reliably match.
    if (std::string_view(key) == "CLOSEDOOR") AddDoorOpenRefusal(text, 2);
    else AddOutputWarning(text, 1, 2);
    kt::MessageBox(text, {}, kt::MB_OK);
}

// ---- commands ---------------------------------------------------------------------------------

void CFanuc0iCtrlBQ2::OnCommand(int id) {
    // The one entry for clicks, jog repeats and the picture controls, so every guard sits in the
    // handlers and holds for all three routes. Unknown ids are ignored.
    switch (id) {
    case kJogXPlus: case kJogXMinus: case kJogZPlus: case kJogZMinus: Jog(id); return;
    case kNcStart: CycleStart(); return;
    case kNcStop: OnNcStop(); return;
    case kReset: ResetKey(); return;
    case kPowerOn: PowerOnKey(); return;
    case kPowerOff: PowerOffKey(); return;
    case kEmergencyStop: EmergencyStopKey(); return;
    case kSingleBlock: case kDryRun: case kCoolant: case kRapid: case kProtect: case kMachineLock: ToggleKey(id); return;
    case kSpindleCw: case kSpindleStop: case kSpindleCcw: SpindleKey(id); return;
    case kTool: ToolKey(); return;
    case kStaticArea: OnStaticArea(); return;
    default: return;
    }
}

// A mode not listed gives an empty string, and ShowModeText then reports its prefix alone. Modes 1
// and 7 are such cases, although CycleStart accepts both.
std::string CFanuc0iCtrlBQ2::ModeText(int mode) {
    if (mode == 0) return "FANUC 0iT: JOG";
    if (mode == 11) return "FANUC 0iT: REF";
    if (mode >= 13 && mode <= 15) return "FANUC 0iT: MDI";
    if (mode == 16 || mode == 17) return "FANUC 0iT:AUTO";
    if (mode >= 18 && mode <= 22) return "FANUC 0iT: HND";
    if (mode == 25) return "FANUC 0iT:EDIT";
    return {};
}

void CFanuc0iCtrlBQ2::ShowModeText(int mode) {
    const std::string name = ModeText(mode);
    if (g_pStateParams && g_pStateParams->m_runMode == 1) SendClassroomText(name, 1);
    AddOutputMessage(Lang("CTRLPANEL", "MODE") + name, 1);
}

// The board names its modes by its own constants and not by rotary positions, so this path goes to
// the SelectMode functions and bypasses SelectModePosition. An unknown constant gives 0.
int CFanuc0iCtrlBQ2::SelectBoardMode(int position) {
    switch (position) {
    case IFanucBoardWindow::kEdit: return SelectModeEdit(1);
    case IFanucBoardWindow::kMem: return SelectModeMem(1);
    case IFanucBoardWindow::kMdi: return SelectModeMdi(1);
    case IFanucBoardWindow::kHnd: return SelectModeHnd(1);
    case IFanucBoardWindow::kJog: return SelectModeJog(1);
    case IFanucBoardWindow::kRef: return SelectModeRef(1);
    default: return 0;
    }
}

// The position must be a valid index into kRotaryModes; it is not checked here, and a negative
// value would turn into a huge index. ClickSwitch filters out -1 before calling.
void CFanuc0iCtrlBQ2::SelectModePosition(int position) {
    const fanuc0i::RotaryMode& p = fanuc0i::kRotaryModes[size_t(position)];
    const int old = g_OperatingMode.load();
    // Choosing a mode that is already active leaves the picture and m_modePosition untouched. Mode
    // 22 is exempt and goes through the whole change again.
    if (old == p.mode && p.mode != 22) return;
    // A running program is held before the mode changes under it.
    if (g_RunFlag.load()) FeedHold();
    m_modePosition = position;
    ShowPicture(kModeSwitch, m_pictures.mode[size_t(position)]);
    g_PreviousOperatingMode = old;
    g_OperatingMode = p.mode;
    // Positions without a step of their own keep the previous one, so Jog still finds the last
    // step chosen.
    if (p.handWheelStep > 0) g_FanucPanelSwitches.handWheelStep = p.handWheelStep;
    CFanuc0iCRT* crt = CFanuc0iCRT::Instance();
    CMachiningDocument* doc = Doc();
    CStateParams* state = g_pStateParams;
    if (p.mode == 16 || p.mode == 17) {
        if (crt) crt->RefreshPages();
        const bool changed = state && state->IsAnyDataChanged();
        // Compiling is skipped when nothing changed and the document already has points. Clearing
        // the change marks afterwards is what lets the next switch to AUTO skip it. changed can
        // only be true when state is not null.
        if (changed || !doc || doc->m_nCurPoint == 0) {
            kt::WaitCursor wait;
            if (doc) doc->CompileProgram();
            if (crt) crt->ShowExecutingBlock(0);
            if (changed) state->SetAllDataChanged(0);
            RequestFrame();
        }
    } else if (p.mode == 25) {
        if (crt) crt->RefreshPages();
        if (old != 25) {
            const int selected = g_FanucPanelSwitches.selectedProgram.load();
            const int loaded = g_FanucPanelSwitches.loadedProgram.load();
            // Loads the selected program only when both numbers are valid and differ.
            // loadedProgram is then brought level, so entering EDIT again does not read the file a
            // second time and overwrite the buffer.
            if (selected >= 0 && loaded >= 0 && selected != loaded && state) {
                g_ProgramBuffer.LoadFile(state->ProgramFilePath(selected));
                g_FanucPanelSwitches.loadedProgram = selected;
                if (crt) crt->ShowExecutingBlock(-2);
            }
            if (crt) crt->ShowExecutingBlock(-1);
        }
    }
    ShowModeText(p.mode);
    if (crt) crt->OnMachineStateChanged();
}

// Serves single clicks and repeats alike, one call per step. The mode decides what is sent: a
// random-length step in JOG, an exact step in the hand wheel modes, a reference return in REF.
void CFanuc0iCtrlBQ2::Jog(int id) {
    if (!Powered(true) || EmergencyStopped()) return;
    const bool x = id == kJogXPlus || id == kJogXMinus;
    const bool plus = id == kJogXPlus || id == kJogZPlus;
    const int axis = x ? 0 : 2;
    const int mode = g_OperatingMode.load();
    // The factor comes from a generator seeded with the time in seconds, as the run expects.
    kt::SeedRand(unsigned(std::time(nullptr)));
    // A Rand result of 0 gives the factor 1 and 32767 gives 2, before the feed override scales it.
    // Steps within the same second are seeded alike and so get the same factor.
    const double f = (double(kt::Rand()) / 32767.0 + 1.0) * (g_pStateParams ? g_pStateParams->m_feedOverride.load() : 1.0);
    const double sign = plus ? 1.0 : -1.0;
    if (mode == 0) {
        const bool rapid = g_FanucPanelSwitches.rapid.load() != 0;
        // Adding 10 to the axis marks a rapid move. With f = 1.5, X plus sends 1500 on 0, or 15000
        // on 10 with rapid on. The length is truncated before the sign is applied, so both
        // directions are equally long.
        SendJog(axis + (rapid ? 10 : 0), long(sign * std::trunc(f * (rapid ? 10000.0 : 1000.0))));
    } else if (WheelModes(mode)) {
        // The random factor and the feed override play no part here. A step of 0.1 sends 100 on 10
        // for X plus and -100 on 12 for Z minus.
        SendJog(axis + 10, long(sign * std::trunc(g_FanucPanelSwitches.handWheelStep.load() * 1000.0)));
    } else if (mode == 11 && plus) {
        // Only the plus keys start a reference return; a minus key in this mode falls through to
        // the refusal.
        SendReferenceReturn(axis);
    } else {
        Refuse("SWITCHJOG");
    }
    g_FanucPanelSwitches.lastJogAxis = axis;
}

// The guards run in a fixed order and the first that fails ends the call, so the operator sees one
// message at a time. An emergency stop or a program already running ends it without any message.
void CFanuc0iCtrlBQ2::CycleStart() {
    CFanucBasePanel::ClearStatusPane();
    if (!Powered(true)) return;
    if (EmergencyStopped() || g_RunFlag.load()) return;
    if (g_StaticDisplay.load()) return Refuse("DSPMODE");
    const int mode = g_OperatingMode.load();
    if (!AutoGroup(mode) && !MdiGroup(mode)) return Refuse("SWITCHMODE");
    // Both axes must be referenced for MDI as well as for a program, and X is reported before Z.
    if (!Referenced(0)) return Refuse("XREF");
    if (!Referenced(2)) return Refuse("ZREF");
    if (AutoGroup(mode)) {
        CMachiningDocument* doc = Doc();
        const bool doorOpen = doc && doc->m_machine.m_doorClosed == 0;
        // The door only matters for a program run, with the door setting on and single block off.
        // MDI starts do not reach this test.
        if (doc && doc->Settings().doorCheck && doorOpen && !g_FanucPanelSwitches.singleBlock.load())
            return Refuse("CLOSEDOOR");
        // The run raises the running flag itself: a short run may already have ended and
        // lowered it again.
        StartRun();
        return;
    }
    StartMdi();
}

// Lowers the running flag and resets nothing, unlike power off and the emergency stop, which also
// call StopSpindleAndReset.
void CFanuc0iCtrlBQ2::FeedHold() { g_RunFlag = 0; }

// The MDI program is cleared before the pages are refreshed, so the refresh already sees it empty.
void CFanuc0iCtrlBQ2::ResetKey() {
    if (!Powered(true) || EmergencyStopped()) return;
    if (g_pStateParams) g_pStateParams->RequestReset();
    if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) {
        crt->ShowExecutingBlock(0);
        crt->ClearMdiProgram();
        crt->RefreshPages();
    }
}

// The board hears of the key and the lamp lights even while the emergency stop is pressed. The
// compile is then left to EmergencyStopKey, which does it when the stop is released.
void CFanuc0iCtrlBQ2::PowerOnKey() {
    Notify(OwnerKey(kPowerOn));
    Light(kPowerOn, true);
    if (EmergencyStopped()) return;
    kt::WaitCursor wait;
    if (g_pStateParams) g_pStateParams->m_spindleSpeed = 0.0;
    if (CMachiningDocument* doc = Doc()) doc->CompileProgram();
    g_RunFlag = 0;
}

void CFanuc0iCtrlBQ2::PowerOffKey() {
    // The board gets a full press and release here, with the redraw in between while the key is
    // still down.
    if (m_owner) {
        m_owner->PressKey(13, 1);
        RedrawActiveLabView();
        m_owner->ReleaseKey(13);
    }
    Light(kPowerOn, false);
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    s.rapid = 0;
    if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) crt->SetPower(0);
    g_RunFlag = 0;
    if (CProgramRun* run = GetProgramRun()) run->StopSpindleAndReset();
    // Machine lock and program protection are not in this list, so both survive a power off.
    s.blockSkip = 0, s.singleBlock = 0, s.dryRun = 0, s.optionalStop = 0, s.rapid = 0, s.coolant = 0;
    for (int id : {kSingleBlock, kDryRun, kSpindleCw, kSpindleCcw, kCoolant, kSpindleStop, kRapid}) Light(id, false);
    ShowPicture(kEmergencyStop, m_pictures.mode[kModeStopPressed]);
    // Power off leaves the emergency stop pressed, so after the next power on the operator must
    // release it before jogging or starting a program.
    if (g_pStateParams) g_pStateParams->m_emergencyStop = 1;
}

void CFanuc0iCtrlBQ2::EmergencyStopKey() {
    if (!Powered(true)) return;
    Notify(OwnerKey(kEmergencyStop));
    CStateParams* state = g_pStateParams;
    // One key both presses and releases: it inverts the flag, and the branches below then act on
    // the new value. state needs no null test because Powered has already returned true.
    state->m_emergencyStop = state->m_emergencyStop.load() ? 0 : 1;
    kt::WaitCursor wait;
    state->m_spindleSpeed = 0.0;
    g_FanucPanelSwitches.coolantCode = 9;
    if (state->m_emergencyStop.load()) {
        ShowPicture(kEmergencyStop, m_pictures.mode[kModeStopPressed]);
        if (CProgramRun* run = GetProgramRun()) run->StopSpindleAndReset();
    } else {
        ShowPicture(kEmergencyStop, m_pictures.mode[kModeStopReleased]);
        if (CMachiningDocument* doc = Doc()) doc->CompileProgram();
        // Nothing is refused here; Refuse is used to show a notice after the release.
        // Powered(false) keeps the check itself from adding a message.
        if (Powered(false)) Refuse("TOHOME");
    }
    g_RunFlag = 0;
}

void CFanuc0iCtrlBQ2::ToggleKey(int id) {
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    // Flag and lamp change together, and the lamp follows the value just stored, so the two cannot
    // drift apart through this key.
    auto flip = [this, id](std::atomic<int>& flag) {
        flag = flag.load() ? 0 : 1;
        Light(id, flag.load() != 0);
    };
    switch (id) {
    case kSingleBlock:
        if (!Powered(true)) return;
        Notify(OwnerKey(id));
        // The flag has not been flipped yet, so 0 here means single block is about to be switched
        // on. Only then is a running program held; switching it off lets the run go on.
        if (!s.singleBlock.load() && g_RunFlag.load()) FeedHold();
        flip(s.singleBlock);
        return;
    case kDryRun:
        if (Powered(true)) flip(s.dryRun);
        return;
    case kCoolant:
        if (!Powered(true)) return;
        Notify(OwnerKey(id));
        flip(s.coolant);
        return;
    case kRapid:
        if (!Powered(true)) return;
        Notify(OwnerKey(id));
        flip(s.rapid);
        return;
    case kProtect:
        if (g_pStateParams) {
            // A reference, so the toggle writes the state parameter itself; the copy in the panel
            // switches is then set to match. This key and the machine lock work without power.
            int& protect = g_pStateParams->m_programProtect;
            protect = protect ? 0 : 1;
            s.programProtect = protect;
            Light(kProtect, protect != 0);
        }
        return;
    case kMachineLock:
        Notify(OwnerKey(id));
        flip(s.machineLock);
        return;
    default: return;
    }
}

// The board is told before the emergency stop and the mode are checked, so it sees the key even
// when the panel refuses it. Accepted are modes 0, 10 and 18 to 22. Afterwards exactly one of the
// three lamps is lit, that of the pressed key.
void CFanuc0iCtrlBQ2::SpindleKey(int id) {
    if (!Powered(true)) return;
    Notify(OwnerKey(id));
    if (EmergencyStopped()) return;
    const int mode = g_OperatingMode.load();
    if (mode != 0 && mode != 10 && !WheelModes(mode)) return Refuse("SWITCHJOG");
    // Only the lamps: the spindle turns from the program and the lab.
    Light(kSpindleCw, id == kSpindleCw);
    Light(kSpindleStop, id == kSpindleStop);
    Light(kSpindleCcw, id == kSpindleCcw);
}

void CFanuc0iCtrlBQ2::ToolKey() {
    if (!Powered(true)) return;
    Notify(OwnerKey(kTool));
    const int mode = g_OperatingMode.load();
    // Narrower than the test in SpindleKey: mode 10 is refused here.
    if (mode != 0 && !WheelModes(mode)) return Refuse("SWITCHJOG");
    if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) crt->RefreshPages();
}

// ---- switches, mouse, keyboard, messages ------------------------------------------------------

bool CFanuc0iCtrlBQ2::ClickSwitch(QPoint at) {
    // The QRectF copies give the exact centre for the angle: the mode switch at (24, 28), 128 by
    // 100, has (88, 78), where the integer QRect::center would give (87, 77). A hidden label keeps
    // its geometry, so the spindle switch can still be hit.
    const QRectF mode = Control(kModeSwitch)->geometry(), feed = Control(kFeedSwitch)->geometry(),
                 spindle = Control(kSpindleSwitch)->geometry();
    if (mode.contains(at)) {
        const QPointF c = mode.center();
        const int position = fanuc0i::RotaryModePosition(fanuc0i::RotaryModeAngle(at.x(), at.y(), c.x(), c.y()));
        if (position >= 0) SelectModePosition(position);
        return true;
    }
    if (feed.contains(at)) {
        const QPointF c = feed.center();
        const int position = fanuc0i::RotaryFeedPosition(fanuc0i::RotaryFeedAngle(at.x(), at.y(), c.x(), c.y()));
        if (position >= 0) {
            m_feedPosition = position;
            if (g_pStateParams) g_pStateParams->m_feedOverride = fanuc0i::kRotaryFeedRatios[size_t(position)];
            ShowPicture(kFeedSwitch, m_pictures.feed[size_t(position)]);
        }
        // The drawing speed depends on the feed override too, so it is worked out again from the
        // ratio now in force. Without a document it stays unchanged.
        const double ratio = g_pStateParams ? g_pStateParams->m_feedOverride.load() : 1.0;
        if (const CMachiningDocument* doc = Doc())
            g_PointsPerFrame = fanuc0i::EffectiveSimulationSpeed(doc->Settings().simulationSpeed, ratio);
        return true;
    }
    if (spindle.contains(at)) {
        const QPointF c = spindle.center();
        const int position = fanuc0i::RotarySpindlePosition(fanuc0i::RotarySpindleAngle(at.x(), at.y(), c.x(), c.y()));
        if (position >= 0) {
            m_spindlePosition = position;
            // Position 0 gives 50 %, position 5 gives 100 %, and each further position adds 10.
            if (g_pStateParams) g_pStateParams->m_spindleOverride = 50 + 10 * position;
            ShowPicture(kSpindleSwitch, m_pictures.spindle[size_t(position)]);
        }
        return true;
    }
    return false;
}

// Presses on the switches, the emergency stop and the static area are swallowed here, so the base
// class never sees them; they act on release.
void CFanuc0iCtrlBQ2::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    for (int id : {kModeSwitch, kFeedSwitch, kSpindleSwitch})
        if (Control(id)->geometry().contains(at)) return;
    if (Control(kEmergencyStop)->geometry().contains(at) || Control(kStaticArea)->geometry().contains(at)) return;
    CFanucBasePanel::mousePressEvent(event);
}

void CFanuc0iCtrlBQ2::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only the left button works the controls, and the release point decides which one. Other
    // buttons go on to the base class.
    if (event->button() == Qt::LeftButton) {
        if (ClickSwitch(at)) return;
        if (Control(kEmergencyStop)->geometry().contains(at)) {
            OnCommand(kEmergencyStop);
            return;
        }
        if (Control(kStaticArea)->geometry().contains(at)) {
            OnCommand(kStaticArea);
            return;
        }
    }
    CFanucBasePanel::mouseReleaseEvent(event);
}

void CFanuc0iCtrlBQ2::keyPressEvent(QKeyEvent* event) {
    // Accepting the event without acting on it keeps a close key from reaching the base class or a
    // parent widget, so the panel stays open.
    if (IsPanelCloseKey(event)) {
        event->accept();
        return;
    }
    CFanucBasePanel::keyPressEvent(event);
}

kt::LRESULT CFanuc0iCtrlBQ2::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message == kMsgJogRepeat) {
        const int id = int(wParam);
        // The id comes out of a message parameter, so only the four jog ids are let through to
        // OnCommand. Each repeat passes Jog's power and emergency stop checks again, so a held key
        // stops moving the axis once either fails.
        if (id == kJogXPlus || id == kJogXMinus || id == kJogZPlus || id == kJogZMinus) {
            CFanucBasePanel::ClearStatusPane();
            OnCommand(id);
        }
        return 0;
    }
    return CFanucBasePanel::OnWindowMessage(message, wParam, lParam);
}
