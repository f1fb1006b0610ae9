/*
 * Builds the lathe operator panel, a grid of keys with a lamp above each plus two knobs, an
 * emergency stop and a protect key, and turns clicks into changes of the shared machine state.
 * Clicks and the repeats of held keys meet in OnCommand, which hands the id to one handler; knob
 * clicks go through ClickKnob. Handlers write the globals (g_OperatingMode, g_RunFlag,
 * g_FanucPanelSwitches, g_pStateParams), set the lamps and tell the CRT to redraw. Most handlers
 * first ask Guard, so the emergency stop that the constructor presses must be released before they
 * act. SetPictureSource has to be called before a panel is constructed.
 */
#include "controllers/fanuc0i/panels/Fanuc0iCtrlStd.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/core/FanucLatheDials.h"
#include "controllers/fanuc0i/panels/LathePanelMachine.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "platform/Random.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WaitCursor.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "machining/gui/LumoHandWheel.h"
#include "ui/EkcncJogButton.h"
#include "ui/HandUnitPanel.h"
#include "ui/Led.h"
#include "ui/PanelToolTips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <ctime>
#include <tuple>

namespace {

// Kept outside the class because the constructor reads it once; a source set later does not change
// a panel that already exists.
std::function<CFanuc0iCtrlStd::Pictures()> g_pictureSource;

// Dialog units of the panel's template in pixels (its font at 96 dots per inch).
int Dx(int du) { return (du * 3 + 1) / 2; }
// The added 4 rounds to the nearest pixel: 23 units give (299 + 4) / 8 = 37. Dx rounds halves up
// in the same way, so 13 units give 20 pixels and a key of 21 by 21 units becomes 32 by 34.
int Dy(int du) { return (du * 13 + 4) / 8; }

// Left edges of the key columns in dialog units. The wider steps after the fourth and eighth
// columns (90 to 132, 209 to 251) split the keys into three blocks.
constexpr int kKeyX[CFanuc0iCtrlStd::kColumns] = {13, 39, 65, 90, 132, 158, 184, 209, 251, 276, 301};
constexpr int kKeyY[CFanuc0iCtrlStd::kRows] = {23, 56, 89, 122, 155};
// Picture of a key that has no entry in kFaces. As for the other keys, the pressed picture is the
// next number.
constexpr int kBlankUp = 10370;

// The mode keys in the order of their lamps (row 0) and the mode each selects. The EDIT key
// selects the edit mode the PROG page and the editors know (25).
using Std = CFanuc0iCtrlStd;
// The position in this table is also the lamp's column in row 0. ModeKey and ShowMachineState both
// rely on that, so a reordered entry would light the wrong lamp.
constexpr std::pair<int, int> kModeKeys[] = {{Std::kAuto, Std::kMem}, {Std::kEditKey, Std::kEdit}, {Std::kMdiKey, Std::kMdi},
                                             {Std::kDncKey, Std::kDnc}, {Std::kRefKey, Std::kRef}, {Std::kJogKey, Std::kJog},
                                             {Std::kIncKey, Std::kInc}, {Std::kHndlKey, Std::kHnd}};

// A key's pictures and its tip: the text of `tip` in `section` between `before` and `after`.
struct KeyFace {
    // Grid place of the key and the resource number of its released picture; the pressed one is
    // expected at up + 1.
    int row, column, up;
    // Null for a key without a tip; ApplyTips tests this before it builds the text.
    const char* tip;
    bool own;  // section "Fanuc0iCtrlStd", else "CFanuc0iCtrlBQ2"
    const char* before;
    const char* after;
};
// Places missing here, such as row 2, columns 3 to 7, get the blank picture and no tip. The entry
// at row 1, column 9 uses the blank picture too but still carries a tip.
constexpr KeyFace kFaces[] = {
    {0, 0, 10372, "TIPAUTO", false, "", "\nAUTO"},        {0, 1, 10378, "TIPEDIT", false, "", "\nEDIT"},
    {0, 2, 10390, "TIPJOG", false, "", "\nMDI"},          {0, 3, 10374, "TIPDNC", false, "", "\nDNC"},
    {0, 4, 10392, "TIPREF", false, "", "\nREF"},          {0, 5, 10380, "TIPFEED", false, "", "\nJOG"},
    {0, 6, 10382, "TIPPAUSEFEED", false, "", "\nINC"},    {0, 7, 10402, "TIPHNDL", true, "", "\nHNDL"},
    {0, 8, 10440, nullptr, false, "", ""},                {0, 9, 10442, nullptr, false, "", ""},
    {1, 0, 10396, "TIPSBK", false, "", ""},               {1, 1, 10398, "TIPSKP", true, "", ""},
    {1, 2, 10386, "TIPOPTSTOP", true, "", ""},            {1, 3, 10400, "TIPTEACH", true, "", ""},
    {1, 4, 10404, "TIPFEEDRATE", true, "", "1"},          {1, 5, 10406, "TIPFEEDRATE", true, "", "10"},
    {1, 6, 10408, "TIPFEEDRATE", true, "", "100"},        {1, 7, 10410, "TIPFEEDRATE", true, "", "1000"},
    {1, 8, 10412, "TIPFEED", false, "", "X"},             {1, 9, 10370, "TIPFEED", false, "", "Y"},
    {1, 10, 10416, "TIPFEED", false, "", "Z"},            {2, 0, 10394, "TIPPRGRESET", true, "", ""},
    {2, 1, 10388, "TIPMACH", false, "", ""},              {2, 2, 10376, "TIPDRN", false, "", ""},
    {2, 8, 10418, "TIPFEED", false, "", "4"},             {2, 9, 10420, "TIPFEED", false, "", "5"},
    {2, 10, 10422, "TIPFEED", false, "", "6"},            {3, 8, 10426, "TIPFORWARD", true, "", ""},
    {3, 9, 10428, "TIPRAPID", true, "", ""},              {3, 10, 10424, "TIPBACKWARD", true, "", ""},
    {4, 0, 10438, "TIPNCSTOP", false, "", ""},            {4, 1, 10436, "TIPNCSTART", false, "", ""},
    {4, 2, 10384, "TIPPRGSTOP", true, "M00", ""},         {4, 8, 10432, "TIPACW", false, "", ""},
    {4, 9, 10430, "TIPASTOP", false, "", ""},             {4, 10, 10434, "TIPACCW", false, "", ""},
};

std::string Lang(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

CMachiningDocument* Doc() { return CMachiningDocument::Current(); }

// Axis 3 keeps its reference flag in the panel switches, the others in the document. Without a
// document they count as not referenced, which makes the cycle start refuse.
bool Referenced(int axis) {
    if (axis == 3) return g_FanucPanelSwitches.fourthReferenced.load() != 0;
    CMachiningDocument* doc = Doc();
    return doc && doc->m_referenced[size_t(axis)] != 0;
}

// Row and column of a key id, false for another id.
bool KeyPlace(int id, int& row, int& column) {
    // Ids run down the columns, ten to a column, with keys on even offsets and their lamps on the
    // odd ones between. Id 10273 has offset 22, so column 2 and row 1; its lamp is 10274, which
    // this function rejects.
    const int offset = id - 10251;
    if (offset < 0 || offset % 2 != 0) return false;
    column = offset / 10;
    row = (offset % 10) / 2;
    return column < CFanuc0iCtrlStd::kColumns && row < CFanuc0iCtrlStd::kRows;
}

}  // namespace

void CFanuc0iCtrlStd::SetPictureSource(std::function<Pictures()> source) { g_pictureSource = std::move(source); }

int CFanuc0iCtrlStd::FourthAxisReferenced() { return g_FanucPanelSwitches.fourthReferenced.load(); }

CFanuc0iCtrlStd::CFanuc0iCtrlStd(QWidget* parent) : CFanucBasePanel(kTemplate, parent) {
    setWindowFlags(parent ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint);
    // A new panel starts in REF with X as the jog axis. The previous mode is set as well, so that
    // it names no mode from before the panel was made.
    g_OperatingMode = kRef;
    g_PreviousOperatingMode = kRef;
    g_FanucPanelSwitches.lastJogAxis = 0;
    if (g_pictureSource) m_pictures = g_pictureSource();
    setAutoFillBackground(false);

    // The knobs and the emergency stop stand right of the keys; the panel takes what they need.
    auto label = [this](int id, int x, int y, int w, int h) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::number(id));
        l->setGeometry(Dx(x), Dy(y), w, h);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    // A missing picture gives way to a fixed size, so the layout and the clickable areas still
    // exist without pictures.
    auto sized = [](const QImage& image, int w, int h) { return image.isNull() ? QSize(w, h) : image.size(); };
    const QSize feed = sized(m_pictures.feed[17], 123, 119), spindle = sized(m_pictures.spindle[5], 114, 122);
    const QSize key = sized(m_pictures.key[0], 39, 35), legend = sized(m_pictures.legend, 39, 34);
    m_feedKnob = label(kFeedKnob, 335, 105, feed.width(), feed.height());
    m_emergencyStop = label(kEmergencyStop, 345, 12, Dx(64), Dy(66));
    m_spindleKnob = label(kSpindleKnob, 425, 105, spindle.width(), spindle.height());
    m_protectLabel = label(kProtectLabel, 435, 20, legend.width(), legend.height());
    // The protect key is at least 27 by 23 dialog units (41 by 37 pixels), even when its picture
    // is smaller.
    m_protectKey = label(kProtectKey, 435, 45, std::max(key.width(), Dx(27)), std::max(key.height(), Dy(23)));
    int width = Dx(484), height = Dy(208);
    for (QLabel* l : {m_feedKnob, m_emergencyStop, m_spindleKnob, m_protectLabel, m_protectKey}) {
        // With the fallback sizes the spindle knob decides the width: it starts at 638 and is 114
        // wide, so its right edge is 751 and the panel becomes 759 instead of 726. The height
        // stays 338, because the lowest label ends well above that.
        width = std::max(width, l->geometry().right() + 8);
        height = std::max(height, l->geometry().bottom() + 8);
    }
    setFixedSize(width, height);

    const QCursor keyCursor = kt::LoadCursorResource(3010);
    const bool hasKeyCursor = kt::ResourceRegistry::Instance().Has(kt::ResourceKind::Cursor, 3010);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Row-major index shared by m_keys, m_lampWidgets and m_lampState; the lamp methods
            // compute it in the same way.
            const size_t i = size_t(row * kColumns + column);
            auto* button = new CEkcncJogButton(this);
            const int id = KeyId(row, column);
            button->setObjectName(QString::number(id));
            // A held key's repeat names its key by this identifier.
            button->SetDlgCtrlID(id);
            // Without focus on the keys, a click does not take the keyboard away from the window
            // that has it.
            button->setFocusPolicy(Qt::NoFocus);
            button->move(Dx(kKeyX[column]), Dy(kKeyY[row]));
            button->resize(Dx(21), Dy(21));
            // The id is captured by value, since the loop variable is gone by the time the key is
            // clicked.
            connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
            if (hasKeyCursor) button->setCursor(keyCursor);
            m_keys[i] = button;
            auto* lamp = new CLed(this);
            lamp->setObjectName(QString::number(id + 1));
            // The lamp's box is centred over its key, 11 units above the key's top. For the first
            // key, at (20, 37), it is 12 by 13 pixels at (30, 20); the next line centres the
            // fixed-size LED on the middle of that box.
            const QRect at(Dx(kKeyX[column]) + (Dx(21) - Dx(8)) / 2, Dy(kKeyY[row] - 11), Dx(8), Dy(8));
            lamp->setGeometry(QRect(at.center() - QPoint(CLed::kSize / 2, CLed::kSize / 2), QSize(CLed::kSize, CLed::kSize)));
            m_lampWidgets[i] = lamp;
        }
    }
    if (hasKeyCursor) {
        m_emergencyStop->setCursor(keyCursor);
        m_protectKey->setCursor(keyCursor);
    }

    // Initialisation: lamps grey, the axis lamps blinking for their reference returns, REF and
    // spindle STOP lit; the emergency stop pressed.
    for (size_t i = 0; i < m_lampWidgets.size(); ++i) {
        // The widgets are set directly here because SetLamp skips a lamp whose remembered state
        // already matches. Only after this loop do m_lampState and the widgets agree, so the calls
        // below must follow it.
        m_lampWidgets[i]->SetLamp(CLed::kYellow, CLed::kGrey, CLed::kRound);
        m_lampState[i] = 0;
    }
    BlinkAxisLamps(500);
    SetLamp(0, 4, 1);
    SetLamp(4, 9, 1);
    ShowPicture(kFeedKnob, m_pictures.feed[17]);
    // With the stop pressed Guard fails, so mode, axis, jog and run keys do nothing until the
    // emergency stop key is used.
    if (g_pStateParams) g_pStateParams->m_emergencyStop = 1;
    ShowPicture(kEmergencyStop, m_pictures.button[1]);
    ShowPicture(kSpindleKnob, m_pictures.spindle[5]);
    ShowPicture(kProtectKey, m_pictures.key[g_pStateParams && g_pStateParams->m_programProtect ? 1 : 0]);
    ShowPicture(kProtectLabel, m_pictures.legend);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            CEkcncJogButton* button = Key(row, column);
            int up = kBlankUp;
            // A place without an entry keeps kBlankUp. The numbers do not follow the grid, hence
            // the search through the table for each key.
            for (const KeyFace& f : kFaces)
                if (f.row == row && f.column == column) up = f.up;
            const QPixmap normal = kt::LoadBitmapResource(up), pressed = kt::LoadBitmapResource(up + 1);
            if (!normal.isNull()) {
                button->SetStateBitmap(CBitmapButton::kNormal, normal);
                // A key without a pressed picture shows its released one in both states. If even
                // the released one is missing, the key keeps the size given above.
                button->SetStateBitmap(CBitmapButton::kSelected, pressed.isNull() ? normal : pressed);
                button->SizeToContent();
            }
        }
    // Only these three keys repeat while held; the repeats arrive in OnWindowMessage as
    // kMsgKeyRepeat. Their ids must be valid grid ids, because KeyById returns null for others and
    // the result is used unchecked.
    for (int id : {kJogPlus, kJogMinus, kTool}) KeyById(id)->SetNotify(this, kMsgKeyRepeat);
    m_tips = new CPanelToolTips(this);
    // The setting is read inside the condition rather than here, so it can change while the panel
    // is open.
    m_tips->SetCondition([] { return g_pStateParams && g_pStateParams->m_controlTip != 0; });
    ApplyTips();
    // The unit may be switched on before its panel is made: it is told the mode and the pressed
    // emergency stop set here, as a press of the button tells it.
    if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance(); crt && crt->IsPowered()) {
        crt->ShowEmergencyState(1);
        crt->ShowAlarmPage(1, -1);
        crt->DrawModeStatus();
    }
}

CFanuc0iCtrlStd::~CFanuc0iCtrlStd() = default;

void CFanuc0iCtrlStd::ApplyTips() {
    auto text = [](const KeyFace& f) {
        std::string t = f.before;
        t += Lang(f.own ? "Fanuc0iCtrlStd" : "CFanuc0iCtrlBQ2", f.tip);
        // The axis keys name their axis, the numbered ones their ordinal first.
        if (std::string_view(f.tip) == "TIPFEED" && f.row > 0) {
            if (f.row == 2) t += Lang("Fanuc0iCtrlStd", "ORD");
            t += f.after;
            t += Lang("Fanuc0iCtrlStd", "AXIS");
            return t;
        }
        return t + f.after;
    };
    // ApplyTips runs again on each language change; clearing first keeps the old texts from
    // staying beside the new ones.
    m_tips->RemoveAll();
    for (const KeyFace& f : kFaces)
        if (f.tip) m_tips->AddTool(Key(f.row, f.column), kt::FromCp936(text(f)));
    m_tips->AddTool(m_protectKey, kt::FromCp936(Lang("CFanuc0iCtrlBQ2", "TIPPROTECT")));
}

void CFanuc0iCtrlStd::changeEvent(QEvent* event) {
    // m_tips is created near the end of the constructor, so a change event that comes earlier must
    // not reach ApplyTips.
    if (event->type() == QEvent::LanguageChange && m_tips) ApplyTips();
    CFanucBasePanel::changeEvent(event);
}

// Gives null for ids outside the grid and for lamp ids, so a caller with an unchecked id has to
// test the result.
CEkcncJogButton* CFanuc0iCtrlStd::KeyById(int id) const {
    int row = 0, column = 0;
    return KeyPlace(id, row, column) ? Key(row, column) : nullptr;
}

QWidget* CFanuc0iCtrlStd::Control(int id) const {
    switch (id) {
    case kFeedKnob: return m_feedKnob;
    case kEmergencyStop: return m_emergencyStop;
    case kSpindleKnob: return m_spindleKnob;
    case kProtectLabel: return m_protectLabel;
    case kProtectKey: return m_protectKey;
    default: break;
    }
    if (CEkcncJogButton* key = KeyById(id)) return key;
    int row = 0, column = 0;
    // A lamp's id is its key's id plus one: 10252 is not a key, but 10251 is row 0, column 0, so
    // the lamp of that place is returned.
    return KeyPlace(id - 1, row, column) ? static_cast<QWidget*>(Lamp(row, column)) : nullptr;
}

void CFanuc0iCtrlStd::ShowPicture(int id, const QImage& image) { ShowPanelPicture(Control(id), image); }

// ---- lamps ------------------------------------------------------------------------------------

void CFanuc0iCtrlStd::SetLamp(int row, int column, int state) {
    const size_t i = size_t(row * kColumns + column);
    // Repeated calls with the same state cost nothing and leave the widget alone. A blinking lamp
    // is remembered as 2, so a call with 0 or 1 gets past this test and ends the blinking first.
    if (m_lampState[i] == state) return;
    m_lampWidgets[i]->Blink(0);
    m_lampWidgets[i]->SetMode(state ? CLed::kLit : CLed::kGrey);
    m_lampState[i] = state;
}

void CFanuc0iCtrlStd::BlinkLamp(int row, int column, int periodMs) {
    const size_t i = size_t(row * kColumns + column);
    m_lampWidgets[i]->Blink(periodMs);
    // State 2 is recorded even for a period of 0, which makes the next SetLamp take effect
    // whatever it asks for.
    m_lampState[i] = 2;
}

void CFanuc0iCtrlStd::FlashLamp(int row, int column, int durationMs) {
    // m_lampState is left as it is, because a flash is temporary and the lamp's lasting state has
    // not changed.
    m_lampWidgets[size_t(row * kColumns + column)]->Pulse(unsigned(durationMs));
}

// The three lamps are those of X, Z and the fourth axis. BlinkAxisLamps covers the same three, so
// a new axis key needs its lamp in both.
void CFanuc0iCtrlStd::SetAxisLamps(int state) {
    SetLamp(1, 8, state);
    SetLamp(1, 10, state);
    SetLamp(2, 8, state);
}

void CFanuc0iCtrlStd::BlinkAxisLamps(int period) {
    BlinkLamp(1, 8, period);
    BlinkLamp(1, 10, period);
    BlinkLamp(2, 8, period);
}

void CFanuc0iCtrlStd::SetSpindleLamps(int cw, int stop, int ccw) {
    SetLamp(4, 8, cw);
    SetLamp(4, 9, stop);
    SetLamp(4, 10, ccw);
}

void CFanuc0iCtrlStd::ShowNcStopLamp() {
    const int mode = g_OperatingMode.load();
    // The lamp is lit only where a program can be run, in MEM or MDI, and only with power on and
    // the emergency stop released. Callers therefore change the mode or the stop first and call
    // this afterwards.
    const bool on = Guard() && (mode == kMem || mode == kMdi);
    SetLamp(4, 0, on ? 1 : 0);
}

void CFanuc0iCtrlStd::LightStepLamp() {
    const double step = g_FanucPanelSwitches.handWheelStep.load();
    constexpr double kSteps[] = {0.001, 0.01, 0.1, 1.0};
    // The step is compared with a tolerance, as it is a floating-point value. This only lights the
    // matching lamp and darkens none; a step outside the four values lights nothing.
    for (int i = 0; i < 4; ++i)
        if (std::fabs(step - kSteps[i]) < 0.000001) SetLamp(1, 4 + i, 1);
}

void CFanuc0iCtrlStd::LightJogAxisLamp() {
    // Axis 1 has no case, since this lathe panel jogs X, Z and the fourth axis only.
    switch (g_FanucPanelSwitches.lastJogAxis.load()) {
    case 0: SetLamp(1, 8, 1); break;
    case 2: SetLamp(1, 10, 1); break;
    case 3: SetLamp(2, 8, 1); break;
    default: break;
    }
}

// ---- keys -------------------------------------------------------------------------------------

bool CFanuc0iCtrlStd::Guard() const {
    // Also covers a null g_pStateParams, so handlers that have passed it may use the pointer.
    return g_pStateParams && g_pStateParams->IsPowerOn() && !g_pStateParams->m_emergencyStop.load();
}

void CFanuc0iCtrlStd::OnCommand(int id) {
    switch (id) {
    case kAuto: case kEditKey: case kMdiKey: case kDncKey: case kRefKey: case kJogKey: case kIncKey: case kHndlKey:
        ModeKey(id);
        return;
    case kStep1: case kStep10: case kStep100: case kStep1000: StepKey(id); return;
    case kAxisX: case kAxisZ: case kAxis4: AxisKey(id); return;
    case kJogPlus: JogKey(true); return;
    case kJogMinus: JogKey(false); return;
    case kCool: case kSingleBlock: case kBlockSkip: case kOptionalStop: case kMachineLock: case kDryRun: case kRapid:
        ToggleKey(id);
        return;
    case kSpindleCw: case kSpindleStop: case kSpindleCcw: SpindleKey(id); return;
    case kTool: ToolKey(); return;
    case kProgramReset: ProgramReset(); return;
    case kNcStop: FeedHold(); return;
    case kNcStart: CycleStartKey(); return;
    case kEmergencyStop: EmergencyStopKey(); return;
    case kProtectKey: ProtectKey(); return;
    default: return;  // TEACH, program stop, 5, 6 and the blank keys
    }
}

std::string CFanuc0iCtrlStd::StdModeName(int mode) {
    switch (mode) {
    case kJog: return "FANUC 0iT: JOG";
    case kMem: return "FANUC 0iT:AUTO";
    case kDnc: return "FANUC 0iT: DNC";
    case kEdit: return "FANUC 0iT:EDIT";
    case kMdi: return "FANUC 0iT: MDI";
    case kInc: return "FANUC 0iT: INC";
    // The values 18 to 22 are shown as HND too, although the panel's own HNDL key only sets kHnd.
    case kHnd: case 18: case 19: case 20: case 21: case 22: return "FANUC 0iT: HND";
    case 10: return "FANUC 0iT:RJOG";
    case kRef: return "FANUC 0iT: REF";
    default: return {};
    }
}

void CFanuc0iCtrlStd::ShowStdModeText(int mode) {
    const std::string name = StdModeName(mode);
    // The mode name also goes to the classroom when the run mode is 1; the output message is
    // written in either case.
    if (g_pStateParams && g_pStateParams->m_runMode == 1) SendClassroomText(name, 1);
    AddOutputMessage(Lang("CTRLPANEL", "MODE") + name, 1);
}

void CFanuc0iCtrlStd::ModeKey(int id) {
    if (!Guard()) return;
    int mode = -1, column = 0;
    for (const auto& [key, m] : kModeKeys) {
        // Counts the entries before the match, so column ends as the key's place in the table. For
        // kMdiKey two entries go by, which gives mode kMdi and column 2.
        if (key == id) mode = m;
        else if (mode < 0) ++column;
    }
    const int old = g_OperatingMode.load();
    // Pressing the current mode's key again does nothing, except for DNC and HNDL. For HNDL this
    // means a second press shows and raises the hand unit again.
    if (old == mode && id != kDncKey && id != kHndlKey) return;
    // A change of mode stops a running program. This comes before g_OperatingMode is written, so
    // FeedHold sets the NC stop lamp for the old mode and the SetLamp(4, 0) below corrects it for
    // the new one.
    if (g_RunFlag.load()) FeedHold();
    for (int c = 0; c < 8; ++c) SetLamp(0, c, c == column ? 1 : 0);
    // The step lamps have a meaning only in INC and HANDLE; every other mode darkens them.
    // LightStepLamp lights the current one again when either mode returns.
    if (id != kIncKey && id != kHndlKey)
        for (int c = 4; c < 8; ++c) SetLamp(1, c, 0);
    SetLamp(4, 0, mode == kMem || mode == kMdi ? 1 : 0);
    SetLamp(4, 1, 0);
    // Only REF uses blinking axis lamps, so every other mode ends the blinking before its own
    // lamps are set.
    if (id != kRefKey) BlinkAxisLamps(0);
    g_PreviousOperatingMode = old;
    g_OperatingMode = mode;
    CFanuc0iCRT* crt = CFanuc0iCRT::Instance();
    CMachiningDocument* doc = Doc();
    CStateParams* state = g_pStateParams;
    switch (id) {
    case kAuto: {
        if (crt) crt->RefreshPages();
        const bool changed = state && state->IsAnyDataChanged();
        // Unchanged data and a point other than 0 mean that a program is partly run: its place is
        // kept and nothing is compiled. At point 0, or after any change, the program is compiled
        // again and shown from its start.
        if (!changed && doc && doc->m_nCurPoint != 0) {
            if (crt) crt->ShowExecutingBlock(-3);
            break;
        }
        kt::WaitCursor wait;
        if (doc) doc->CompileProgram();
        if (crt) crt->ShowExecutingBlock(0);
        // Cleared only after the compile, so the next press of AUTO does not compile the same data
        // again.
        if (changed) state->SetAllDataChanged(0);
        RequestFrame();
        break;
    }
    case kEditKey: {
        if (crt) crt->RefreshPages();
        const int selected = g_FanucPanelSwitches.selectedProgram.load();
        const int loaded = g_FanucPanelSwitches.loadedProgram.load();
        // The buffer is loaded only when both numbers are valid and differ. Reloading the program
        // already in the buffer would replace its content with the file's.
        if (selected >= 0 && loaded >= 0 && selected != loaded && state) {
            g_ProgramBuffer.LoadFile(state->ProgramFilePath(selected));
            g_FanucPanelSwitches.loadedProgram = selected;
            if (crt) crt->ShowExecutingBlock(-2);
        }
        if (crt) crt->ShowExecutingBlock(-1);
        break;
    }
    case kRefKey:
        // Each entry is lamp row, lamp column and axis. Axes already referenced are lit steadily,
        // the others blink until their reference return.
        for (const auto& [row, column, axis] : {std::tuple{1, 8, 0}, std::tuple{1, 10, 2}, std::tuple{2, 8, 3}}) {
            if (Referenced(axis)) SetLamp(row, column, 1);
            else BlinkLamp(row, column, 500);
        }
        break;
    case kJogKey: LightJogAxisLamp(); break;
    case kIncKey: case kHndlKey:
        LightStepLamp();
        LightJogAxisLamp();
        break;
    default: break;
    }
    ShowStdModeText(mode);
    FollowHandUnit(mode);
    if (crt) crt->OnMachineStateChanged();
}

void CFanuc0iCtrlStd::FollowHandUnit(int mode) {
    // Every mode but HANDLE only hides the unit, so its window and connections are kept for the
    // next time.
    if (mode != kHnd) {
        if (m_handUnit) m_handUnit->hide();
        return;
    }
    if (!m_handUnit) {
        // A window of its own; it goes with the panel.
        m_handUnit = new CHandUnitPanel(this);
        if (!m_handUnit->Create()) {
            // A unit that could not be created is dropped and the pointer cleared, so the next
            // press of HNDL tries again.
            delete m_handUnit;
            m_handUnit = nullptr;
            return;
        }
        connect(m_handUnit, &CHandUnitPanel::selectionChanged, this,
                [this](int axis, double step) { TakeHandUnitSelection(axis, step); });
        if (auto* wheel = dynamic_cast<CLumoHandWheel*>(m_handUnit->HandWheel())) {
            // The lathe's wheel: HANDLE of this panel, the axis and step the panel shows.
            wheel->SetConditionsSource([] {
                // The conditions are built anew at each call, so the wheel follows the axis and
                // step chosen last, whether on the panel or on the unit.
                CLumoHandWheel::Conditions c = CLumoHandWheel::SharedConditions();
                c.panelType = 0;
                c.axis = g_FanucPanelSwitches.lastJogAxis.load();
                c.increment = g_FanucPanelSwitches.handWheelStep.load();
                return c;
            });
            // The wheel sends its movement directly to SendJog, in micrometres. This is why JogKey
            // has nothing to send in HANDLE.
            wheel->SetStepSink([this](int axis, long micrometres) { SendJog(axis, micrometres); });
        }
    }
    // Placed 4 pixels right of the panel in screen coordinates. It is placed again each time it is
    // shown, so it follows a panel that was moved.
    m_handUnit->move(mapToGlobal(QPoint(width() + 4, 0)));
    m_handUnit->resize(CHandUnitPanel::kUnfoldedSize);
    m_handUnit->show();
    m_handUnit->raise();
}

void CFanuc0iCtrlStd::TakeHandUnitSelection(int axis, double step) {
    // The lathe has X and Z; the unit's Y and fourth positions choose no axis.
    if (axis == 0 || axis == 2) {
        g_FanucPanelSwitches.lastJogAxis = axis;
        SetLamp(1, 8, axis == 0 ? 1 : 0);
        SetLamp(1, 10, axis == 2 ? 1 : 0);
        SetLamp(2, 8, 0);
    }
    // The step is taken even when the unit's axis position was ignored above; axis and step are
    // independent.
    g_FanucPanelSwitches.handWheelStep = step;
    constexpr double kSteps[] = {0.001, 0.01, 0.1, 1.0};
    for (int i = 0; i < 4; ++i) SetLamp(1, 4 + i, std::fabs(step - kSteps[i]) < 0.000001 ? 1 : 0);
}

void CFanuc0iCtrlStd::hideEvent(QHideEvent* event) {
    // The hand unit goes with the panel and comes back with it in HANDLE.
    if (m_handUnit) m_handUnit->hide();
    CFanucBasePanel::hideEvent(event);
}

void CFanuc0iCtrlStd::showEvent(QShowEvent* event) {
    CFanucBasePanel::showEvent(event);
    if (m_handUnit && g_OperatingMode.load() == kHnd) FollowHandUnit(kHnd);
}

void CFanuc0iCtrlStd::StepKey(int id) {
    if (!Guard()) return;
    const int mode = g_OperatingMode.load();
    if (mode != kInc && mode != kHnd) return;
    // Any id that is not one of the first three counts as the 1000 key, so OnCommand must pass
    // only the four step keys. The index picks both step and lamp: kStep100 gives index 2, 0.1 and
    // column 6.
    const int index = id == kStep1 ? 0 : id == kStep10 ? 1 : id == kStep100 ? 2 : 3;
    constexpr double kSteps[] = {0.001, 0.01, 0.1, 1.0};
    g_FanucPanelSwitches.handWheelStep = kSteps[index];
    for (int i = 0; i < 4; ++i) SetLamp(1, 4 + i, i == index ? 1 : 0);
}

void CFanuc0iCtrlStd::AxisKey(int id) {
    if (!Guard()) return;
    const int mode = g_OperatingMode.load();
    const bool manual = mode == kJog || mode == kInc || mode == kHnd;
    if (id == kAxis4) {
        // The fourth axis key works only in REF and is silently ignored elsewhere, while X and Z
        // also select the jog axis in JOG, INC and HANDLE.
        if (mode != kRef) return;
        SetSpindleLamps(0, 1, 0);
        SendReferenceReturn(3);
        g_FanucPanelSwitches.lastJogAxis = 3;
        SetLamp(2, 8, 1);
        return;
    }
    const int axis = id == kAxisX ? 0 : 2;
    const int row = 1, column = id == kAxisX ? 8 : 10;
    if (mode == kRef) {
        SendReferenceReturn(axis);
        g_FanucPanelSwitches.lastJogAxis = axis;
        SetLamp(row, column, 1);
    } else if (manual) {
        // In the manual modes the key only selects the axis; the movement comes from the jog keys
        // or the hand wheel. Exactly one axis lamp stays lit.
        g_FanucPanelSwitches.lastJogAxis = axis;
        SetLamp(1, 8, axis == 0 ? 1 : 0);
        SetLamp(1, 10, axis == 2 ? 1 : 0);
        SetLamp(2, 8, 0);
    } else {
        Refuse("SWITCHREF");
    }
}

void CFanuc0iCtrlStd::JogKey(bool plus) {
    if (!Guard()) return;
    FlashLamp(3, plus ? 8 : 10, 250);
    // The factor is drawn from a generator seeded with the time in seconds, as the run expects.
    kt::SeedRand(unsigned(std::time(nullptr)));
    fanuc0i::StdJogInput in;
    in.mode = g_OperatingMode.load();
    in.rapid = g_FanucPanelSwitches.rapid.load() != 0;
    in.feedRatio = g_pStateParams ? g_pStateParams->m_feedOverride.load() : 1.0;
    in.handStep = g_FanucPanelSwitches.handWheelStep.load();
    in.random = kt::Rand();
    in.plus = plus;
    long step = 0;
    // In HANDLE the hand unit's wheel moves the axis; the jog keys have nothing to do.
    if (in.mode == kHnd) return;
    // A false result means that the mode allows no jogging, and step is then not used. Otherwise
    // step carries the signed movement for the axis selected last.
    if (!fanuc0i::StdJogStep(in, step)) {
        Refuse("SWITCHJOG");
        return;
    }
    SendJog(g_FanucPanelSwitches.lastJogAxis.load(), step);
}

void CFanuc0iCtrlStd::ToggleKey(int id) {
    if (!Guard()) return;
    FanucPanelSwitches& s = g_FanucPanelSwitches;
    auto flip = [](std::atomic<int>& flag) {
        flag = flag.load() ? 0 : 1;
        return flag.load();
    };
    switch (id) {
    case kCool: SetLamp(0, 8, flip(s.coolant)); break;
    case kSingleBlock:
        // Switching single block on stops a running program first; switching it off does not touch
        // the run.
        if (!s.singleBlock.load()) FeedHold();
        SetLamp(1, 0, flip(s.singleBlock));
        break;
    case kBlockSkip: SetLamp(1, 1, flip(s.blockSkip)); break;
    case kOptionalStop: SetLamp(1, 2, flip(s.optionalStop)); break;
    case kMachineLock: SetLamp(2, 1, flip(s.machineLock)); break;
    case kDryRun: SetLamp(2, 2, flip(s.dryRun)); break;
    case kRapid: {
        const int on = flip(s.rapid);
        FlashLamp(3, 9, 250);
        SetLamp(3, 9, on);
        break;
    }
    default: break;
    }
}

void CFanuc0iCtrlStd::SpindleKey(int id) {
    if (!Guard()) return;
    const int mode = g_OperatingMode.load();
    if (mode != kJog && mode != kInc && mode != kHnd) {
        Refuse("SWITCHJOG");
        return;
    }
    CMachiningDocument* doc = Doc();
    if (id == kSpindleStop) {
        if (g_SpindleState.load() != 0) {
            g_SpindleState = 0;
            RequestFrame();
        }
        SetSpindleLamps(0, 1, 0);
        return;
    }
    const int direction = id == kSpindleCw ? 1 : 2;
    const double s = g_pStateParams ? g_pStateParams->m_spindleSpeed.load() : 0.0;
    // A speed within 0.000001 of zero counts as none: g_SpindleState and the document are left
    // alone and only the lamps follow the key.
    if (std::fabs(s) > 0.000001) {
        // Read before the state is set to 0 below; afterwards the comparison would report a change
        // each time. It decides whether the chips are restarted.
        const bool changed = g_SpindleState.load() != direction;
        // The document signs the spindle only on a change of direction; here it signs it always.
        if (doc) {
            g_SpindleState = 0;
            doc->SetSpindleDirection(direction);
        }
        g_SpindleState = direction;
        if (changed && doc) doc->RestartChips();
    }
    if (direction == 1) SetSpindleLamps(1, 0, 0);
    else SetSpindleLamps(0, 0, 1);
}

void CFanuc0iCtrlStd::ToolKey() {
    if (!Guard()) return;
    const int mode = g_OperatingMode.load();
    if (mode != kJog && mode != kInc && mode != kHnd) {
        Refuse("SWITCHJOG");
        return;
    }
    FlashLamp(0, 9, 200);
    if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) crt->RefreshPages();
}

void CFanuc0iCtrlStd::ProgramReset() {
    if (!Guard()) return;
    if (g_pStateParams) g_pStateParams->RequestReset();
    if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance()) {
        crt->ShowExecutingBlock(0);
        crt->ClearMdiProgram();
        crt->RefreshPages();
    }
}

void CFanuc0iCtrlStd::FeedHold() {
    // The flag is lowered without a Guard test, since ModeKey, ToggleKey and the NC stop key all
    // use this to end a run; only the lamp depends on Guard.
    g_RunFlag = 0;
    ShowNcStopLamp();
    SetLamp(4, 1, 0);
}

void CFanuc0iCtrlStd::CycleStartKey() {
    ClearStatusPane();
    // The key does nothing while a run is active, so a second press cannot start another one. The
    // status pane has been cleared by then, even when the press is ignored.
    if (!Guard() || g_RunFlag.load()) return;
    if (g_StaticDisplay.load()) {
        Refuse("DSPMODE");
        return;
    }
    const int mode = g_OperatingMode.load();
    if (mode == kDnc) {
        g_RunFlag = 0;
        return;
    }
    if (mode != kMem && mode != kMdi) {
        Refuse("SWITCHMODE");
        return;
    }
    // X is tested before Z, so with both missing the operator is told about X first and about Z at
    // the next press.
    if (!Referenced(0)) {
        Refuse("XREF");
        return;
    }
    if (!Referenced(2)) {
        Refuse("ZREF");
        return;
    }
    if (mode == kMem) {
        CMachiningDocument* doc = Doc();
        const bool doorOpen = doc && doc->m_machine.m_doorClosed == 0;
        // An open door blocks the start only if the door check is switched on, and not in single
        // block. MDI starts are not subject to this test.
        if (doc && doc->Settings().doorCheck && doorOpen && !g_FanucPanelSwitches.singleBlock.load()) {
            Refuse("CLOSEDOOR");
            return;
        }
        // Each cycle times itself from its start.
        if (doc) doc->AccumulateCycleTime();
        // A run that does not start leaves no running flag behind to refuse the next start.
        if (!StartRun()) return;
    } else if (!StartMdi()) {
        return;
    }
    // The run raised the running flag itself: a short run may already have ended and lowered it.
    SetLamp(4, 0, 0);
    SetLamp(4, 1, 1);
    SetLamp(4, 2, 0);
}

void CFanuc0iCtrlStd::EmergencyStopKey() {
    kt::WaitCursor wait;
    if (g_pStateParams) g_pStateParams->m_spindleSpeed = 0.0;
    // There is no Guard test here, as the key must work while the stop is pressed in order to
    // release it. The returned state, not an own toggle, chooses the picture.
    const int active = SetEmergencyStop(0);
    g_SpindleState = 0;
    SetLamp(0, 8, 0);
    const bool ref = g_OperatingMode.load() == kRef;
    if (active) {
        ShowPicture(kEmergencyStop, m_pictures.button[1]);
        if (ref) SetAxisLamps(0);
    } else {
        ShowPicture(kEmergencyStop, m_pictures.button[0]);
        if (ref) BlinkAxisLamps(500);
    }
    g_RunFlag = 0;
    SetLamp(4, 2, 0);
    SetSpindleLamps(0, 1, 0);
    // Comes after the stop has been switched, because the lamp depends on Guard and on the mode.
    ShowNcStopLamp();
    SetLamp(4, 1, 0);
}

void CFanuc0iCtrlStd::ShowMachineState() {
    const bool pressed = g_pStateParams && g_pStateParams->m_emergencyStop.load();
    ShowPicture(kEmergencyStop, m_pictures.button[pressed ? 1 : 0]);
    const int mode = g_OperatingMode.load();
    // Sets all eight mode lamps from g_OperatingMode, for a mode that was not chosen with this
    // panel's keys. A mode absent from kModeKeys leaves them all dark.
    for (int c = 0; c < 8; ++c) SetLamp(0, c, kModeKeys[c].second == mode ? 1 : 0);
    if (mode != kRef) BlinkAxisLamps(0);
    ShowNcStopLamp();
    if (CFanuc0iCRT* crt = CFanuc0iCRT::Instance(); crt && crt->IsPowered()) {
        crt->ShowEmergencyState(pressed ? 1 : 0);
        crt->DrawModeStatus();
    }
}

void CFanuc0iCtrlStd::ProtectKey() {
    // The protect key does not ask Guard, so it also turns with the power off or the emergency
    // stop pressed.
    if (!g_pStateParams) return;
    int& protect = g_pStateParams->m_programProtect;
    protect = protect ? 0 : 1;
    // The state is kept in two places, the state parameters and the panel switches; both must be
    // written together.
    g_FanucPanelSwitches.programProtect = protect;
    ShowPicture(kProtectKey, m_pictures.key[protect ? 1 : 0]);
}

// ---- knobs, mouse, keyboard, messages ---------------------------------------------------------

bool CFanuc0iCtrlStd::ClickKnob(QPoint at) {
    const QRectF feed = m_feedKnob->geometry(), spindle = m_spindleKnob->geometry();
    if (feed.contains(at)) {
        const QPointF c = feed.center();
        // The position comes from the angle of the click around the knob's centre, so the knob
        // jumps to the clicked mark instead of moving one step. A negative position means that no
        // mark was hit, and the knob stays where it is.
        const int position = fanuc0i::StdFeedKnobPosition(fanuc0i::StdFeedKnobAngle(at.x(), at.y(), c.x(), c.y()));
        if (position >= 0) {
            m_feedPosition = position;
            // The position indexes the ratio table and the pictures alike, so both need the same
            // order and length.
            if (g_pStateParams) g_pStateParams->m_feedOverride = fanuc0i::kStdFeedRatios[size_t(position)];
            ShowPicture(kFeedKnob, m_pictures.feed[size_t(position)]);
        }
        const CMachiningDocument* doc = Doc();
        const double ratio = g_pStateParams ? g_pStateParams->m_feedOverride.load() : 1.0;
        // The feed override also changes the drawing speed, so the points per frame are worked out
        // again from the document's speed and the ratio now in force.
        if (doc) g_PointsPerFrame = fanuc0i::EffectiveSimulationSpeed(doc->Settings().simulationSpeed, ratio);
        return true;
    }
    if (spindle.contains(at)) {
        const QPointF c = spindle.center();
        const int position = fanuc0i::StdSpindleKnobPosition(fanuc0i::StdSpindleKnobAngle(at.x(), at.y(), c.x(), c.y()));
        if (position >= 0) {
            m_spindlePosition = position;
            if (g_pStateParams) g_pStateParams->m_spindleOverride = fanuc0i::kStdSpindlePercents[size_t(position)];
            ShowPicture(kSpindleKnob, m_pictures.spindle[size_t(position)]);
        }
        // The click counts as used even when no mark was hit, so it is not passed on to the base
        // panel.
        return true;
    }
    return false;
}

void CFanuc0iCtrlStd::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Presses on the knobs, the stop and the protect key are kept from the base class, because
    // these controls act on release. The labels do not handle the mouse themselves, so their
    // events arrive here in panel coordinates.
    if (m_feedKnob->geometry().contains(at) || m_spindleKnob->geometry().contains(at)) return;
    if (m_emergencyStop->geometry().contains(at) || m_protectKey->geometry().contains(at)) return;
    CFanucBasePanel::mousePressEvent(event);
}

void CFanuc0iCtrlStd::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only the left button works the controls; releases of other buttons, and those beside the
    // controls, go to the base class.
    if (event->button() == Qt::LeftButton) {
        if (ClickKnob(at)) return;
        if (m_emergencyStop->geometry().contains(at)) {
            OnCommand(kEmergencyStop);
            return;
        }
        if (m_protectKey->geometry().contains(at)) {
            OnCommand(kProtectKey);
            return;
        }
    }
    CFanucBasePanel::mouseReleaseEvent(event);
}

void CFanuc0iCtrlStd::keyPressEvent(QKeyEvent* event) {
    if (IsPanelCloseKey(event)) {
        event->accept();
        return;
    }
    CFanucBasePanel::keyPressEvent(event);
}

void CFanuc0iCtrlStd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(64, 64, 72));
}

kt::LRESULT CFanuc0iCtrlStd::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message == kMsgKeyRepeat) {
        const int id = int(wParam);
        // Ids other than the three repeating keys are dropped, but the message still counts as
        // handled and returns 0.
        if (id == kJogPlus || id == kJogMinus || id == kTool) {
            ClearStatusPane();
            OnCommand(id);
        }
        return 0;
    }
    return CFanucBasePanel::OnWindowMessage(message, wParam, lParam);
}
