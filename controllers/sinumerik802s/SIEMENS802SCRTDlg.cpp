#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "machining/gui/LumoHandWheel.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/TextFormat.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/HandWheelState.h"
#include "state/LanguageFiles.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"
#include "ui/HandUnitPanel.h"
#include "ui/LedButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

using namespace sinumerik;

namespace {

// The jog keys' slots: 1 X+, 2 X-, 3 Y+, 4 Y-, 5 Z+, 6 Z-; 0 for any other key.
int JogSlotOfKey(int id) {
    switch (id) {
    case 6866: return 1;
    case 6868: return 2;
    case 6871: return 3;
    case 6865: return 4;
    case 6864: return 5;
    case 6870: return 6;
    default: return 0;
    }
}

constexpr kt::COLORREF kScreenOff = kt::RGB(18, 18, 25);
constexpr kt::COLORREF kScreenOn = kt::RGB(48, 100, 150);
constexpr kt::COLORREF kDarkBlue = kt::RGB(10, 30, 50);
constexpr kt::COLORREF kSteelText = kt::RGB(30, 80, 130);
constexpr kt::COLORREF kWhite = kt::RGB(255, 255, 255);
constexpr kt::COLORREF kCaptionBk = kt::RGB(192, 192, 192);
constexpr kt::COLORREF kCaptionText = kt::RGB(0, 128, 0);
constexpr QColor kBody(64, 64, 64);

// The nineteen screen windows in the order the window owns them, with their template numbers.
constexpr std::array<int, 19> kScreenDialogs = {3307, 3319, 3318, 3312, 3308, 3310, 3314, 3315, 3316, 3317,
                                                3404, 30052, 3300, 3301, 6148, 6147, 3302, 3303, 6113};
constexpr int kPasswordDialog = 3404;
constexpr int kSaveDialog = 30052;
constexpr int kToolTableDialog = 3318;
constexpr int kInsertDialog = 3319;
constexpr int kSearchDialog = 3308;

// Character keys: without and with SHIFT (0: nothing with SHIFT).
struct CharKey {
    int id;
    char plain, shifted;
};
constexpr std::array<CharKey, 31> kCharKeys = {{
    {6809, 'N', ':'}, {6810, 'G', 'E'}, {6811, 'F', 'O'}, {6812, 'S', 'Q'}, {6813, 'M', 'H'}, {6814, 'X', 0},
    {6815, '7', '>'}, {6816, '4', '<'}, {6817, '1', ','}, {6818, '.', 0},   {6819, 'Y', 0},   {6820, '8', '/'},
    {6821, '5', '*'}, {6822, '2', 0},   {6823, '0', '$'}, {6824, 'Z', 0},   {6825, '9', '+'}, {6826, '6', '-'},
    {6827, '3', '='}, {6829, 'T', '('}, {6830, 'I', '['}, {6831, 'L', '_'}, {6832, 'A', 'U'}, {6833, 'D', ')'},
    {6834, 'J', ']'}, {6835, 'P', ';'}, {6836, 'B', 'V'}, {6837, ' ', ' '}, {6839, 'K', 0},   {6840, 'R', '"'},
    {6841, 'C', 'W'},
}};

// Tool tips of the keys (section "802CDLG").
struct KeyTip {
    int id;
    const char* prefix;
    const char* key;
};
constexpr std::array<KeyTip, 21> kKeyTips = {{
    {6856, "", "BTNTIPINC"},        {6857, "", "BTNTIPJOG"},         {6858, "", "BTNTIPREF"},
    {6859, "", "BTNTIPAUTO"},       {6860, "Single Block\n", "BTNTIPSBL"}, {6861, "MDA\n", "BTNTIPMDA"},
    {6875, "", "BTNTIPSPCW"},       {6876, "", "BTNTIPSPCCW"},       {6862, "", "BTNTIPSPSTOP"},
    {6866, "", "BTNTIPXPLUSJOG"},   {6871, "", "BTNTIPYPLUSJOG"},    {6864, "", "BTNTIPZPLUSJOG"},
    {6868, "", "BTNTIPXMINSJOG"},   {6865, "", "BTNTIPYMINSJOG"},    {6870, "", "BTNTIPZMINSJOG"},
    {6867, "", "BTNTIPRAPID"},      {6874, "", "BTNTIPRESET"},       {6873, "", "BTNTIPNCSTOP"},
    {6872, "", "BTNTIPNCSTART"},    {1444, "", "BTNTIPEMERGENCY"},   {0, "", ""},
}};

const char* const kAreaTips[6] = {"TIPMILLING", "TIPMILLING", "TIPPARAM", "TIPPROGRAM", "TIPCOMM", "TIPDIAG"};

// The page of an area that is not built yet: a blank screen with blank soft keys.
class CBlankAreaPage : public CSinumerikAreaPage {
public:
    explicit CBlankAreaPage(CSIEMENS802SCRTDlg& window) : m_window(window) {}
    void UpdateSoftKeys() override {
        for (int i = 0; i < 5; ++i)
            if (CColorStaticST* caption = m_window.Field(kFirstCaptionId + i)) caption->SetText("");
    }

private:
    CSIEMENS802SCRTDlg& m_window;
};

CSIEMENS802SCRTDlg* g_panel = nullptr;
QPointer<QWidget> g_documentArea;

CStateParams* State() { return g_pStateParams; }
bool IsOn() { return State() && State()->IsPowerOn(); }

}  // namespace

// ---- construction ------------------------------------------------------------------------------

CSIEMENS802SCRTDlg::CSIEMENS802SCRTDlg(QWidget* parent) : MessageWindow<QDialog>(parent) {
    g_panel = this;
    setObjectName(QStringLiteral("sinumerik802sPanel"));
    // A child of the document area; a top-level window where there is none.
    if (parent) setWindowFlags(Qt::Widget);
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus);
    resize(kPanelWidth, kPanelHeight);

    m_latheData = std::make_unique<C802SLatheData>();
    m_latheData->SetHost(&m_dialogHost);
    m_latheData->OnInitDialog();
    SetMachineData(m_latheData.get());
    m_debugSwitch.SetHost(&m_dialogHost, m_latheData.get());
    m_plcState.SetHost(&m_dialogHost);
    m_plcState.OnInitDialog();
    m_rs232.SetHost(&m_dialogHost);
    m_programControl.SetHost(&m_dialogHost);
    m_wheelChoice.SetHost(&m_dialogHost);
    m_originSet.SetHost(&m_dialogHost);
    m_originSet.SetShiftSource(&m_bShiftKey);
    m_toolTable.SetHost(&m_dialogHost);
    m_toolCalOrigin.SetHost(&m_dialogHost);
    m_calcOrigin.SetHost(&m_dialogHost);
    m_locateTool.SetHost(&m_dialogHost);
    m_calcOrigin.SetPositionSource([this](int axis) { return MeasuringPosition(axis); });
    m_locateTool.SetPositionSource([this](int axis) { return MeasuringPosition(axis); });
    SetTimers(&m_panelTimers);

    // The heights are cell heights: the glyphs are about six sevenths of them.
    m_fontA = kt::MappedFont("Arial", 13);
    m_fontA.setWeight(QFont::Light);
    m_fontB = kt::MappedFont("Arial", 15);
    m_fontB.setBold(true);
    m_fontC = kt::MappedFont("Arial", 12);
    m_fontD = kt::MappedFont("Arial", 10);

    BuildScreenDialogs();
    BuildFields();
    BuildKeys();
    BuildLampKeys();

    g_PreviousOperatingMode = 0;
    g_OperatingMode = 0;

    // Pages in the order machine, program, parameter, services, diagnosis.
    for (int area : {CSinumerikAreaPage::kMachine, CSinumerikAreaPage::kProgram, CSinumerikAreaPage::kParameter,
                     CSinumerikAreaPage::kServices, CSinumerikAreaPage::kDiagnosis})
    {
        m_pages[size_t(area)] = CSinumerikAreaPage::Create(area, *this);
        if (!m_pages[size_t(area)]) m_pages[size_t(area)] = std::make_unique<CBlankAreaPage>(*this);
    }

    m_strAxisSwitchName = {"XAXISZ", "XAXISM", "XAXISP", "YAXISZ", "YAXISM", "YAXISP", "ZAXISZ", "ZAXISM", "ZAXISP"};
    m_nAxisMotorState = {};
    m_nLabSpindleValue = -1;
    m_pOwnerDevice = nullptr;

    const auto seed = unsigned(std::chrono::system_clock::now().time_since_epoch().count());
    m_random = [engine = std::minstd_rand(seed)]() mutable { return int(engine() % 32768u); };
    RegisterWithRun();
}

CSIEMENS802SCRTDlg::~CSIEMENS802SCRTDlg() {
    delete m_handUnit;
    UnregisterFromRun();
    DestroyWindow();
    SetTimers(nullptr);
    if (g_panel == this) g_panel = nullptr;
}

CSIEMENS802SCRTDlg* CSIEMENS802SCRTDlg::Instance() { return g_panel; }

void CSIEMENS802SCRTDlg::BuildScreenDialogs() {
    for (int id : kScreenDialogs) m_dialogs[id] = CSinumerikScreenDialog::Create(id, this);
}

void CSIEMENS802SCRTDlg::BuildFields() {
    auto add = [this](int id, kt::COLORREF bk, kt::COLORREF text, const QFont* font) {
        auto* field = new CColorStaticST(this);
        field->setObjectName(QStringLiteral("field%1").arg(id));
        field->SetDlgCtrlID(id);
        field->SetColorsAndFont(bk, text, font);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        field->setAttribute(Qt::WA_TransparentForMouseEvents);
        field->hide();
        m_fields[id] = field;
        return field;
    };
    add(kScreenBackgroundId, kScreenOff, kWhite, nullptr);
    add(kTipLineId, kDarkBlue, kWhite, nullptr);
    add(kSoftKeyRowId, kDarkBlue, kSteelText, nullptr);
    add(kAreaNameId, kWhite, kSteelText, &m_fontA);
    add(kChannelStateId, kWhite, kSteelText, &m_fontA);
    add(kModeLineId, kWhite, kSteelText, &m_fontA);
    add(kIncrementId, kWhite, kSteelText, &m_fontA);
    add(kAlarmFieldId, kSteelText, kWhite, &m_fontC);
    // The option cells stand side by side, 25 pixels each: the small font leaves a gap between names.
    for (int i = 0; i < 6; ++i) add(kFirstOptionFieldId + i, kWhite, kSteelText, &m_fontD)->setAlignment(Qt::AlignCenter);
    add(kTextFieldId, kDarkBlue, kt::RGB(255, 0, 0), &m_fontA);
    add(kProgramNameId, kDarkBlue, kWhite, &m_fontA);
    for (int i = 0; i < 5; ++i) {
        CColorStaticST* caption = add(kFirstCaptionId + i, kCaptionBk, kCaptionText, &m_fontA);
        caption->setAlignment(Qt::AlignCenter);
        caption->setWordWrap(true);
    }
    m_fields[kAreaNameId]->setAlignment(Qt::AlignCenter);
    m_fields[kChannelStateId]->setAlignment(Qt::AlignCenter);

    auto picture = [this](int id, int bitmap) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("picture%1").arg(id));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (bitmap) label->setPixmap(kt::LoadBitmapResource(bitmap));
        m_pictures[id] = label;
        return label;
    };
    picture(kScreenFrameId, kScreenFramePicture);
    // The screen picture names a bitmap the installation does not hold: it stays empty.
    picture(kScreenPictureId, 0);
    picture(kBaseLineId, m_baseLinePicture = BaseLinePicture());
    picture(kRecallIndicatorId, kRecallIndicatorPicture)->hide();
    picture(kContinueIndicatorId, kContinueIndicatorPicture)->hide();
    for (int i = 0; i < 5; ++i) picture(kFirstSeparatorId + i, kSeparatorPicture);
}

void CSIEMENS802SCRTDlg::BuildKeys() {
    for (const KeySpec& spec : kKeys) {
        auto* key = new CSinumerikPanelKey(spec.id, spec.caption, this);
        key->setGeometry(spec.x, spec.y, spec.w, spec.h);
        key->SetBitmaps(ReleasedPicture(spec), PressedPicture(spec));
        const int id = spec.id;
        // A jog key acts while it is held: its press starts the motion, its release ends it.
        if (const int slot = JogSlotOfKey(id)) {
            connect(key, &QAbstractButton::pressed, this, [this, slot] { OnJogKeyPressed(slot); });
            connect(key, &QAbstractButton::released, this, [this, slot] { OnJogKeyReleased(slot); });
        } else {
            connect(key, &QAbstractButton::clicked, this, [this, id] { OnKeyCommand(id); });
        }
        m_keys[id] = key;
    }
    ShowEmergencyStopKey();
    m_closeButton = new QPushButton(QString::fromUtf8("\u00d7"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setGeometry(kPanelWidth - 26, 4, 22, 20);
    connect(m_closeButton, &QPushButton::clicked, this, &CSIEMENS802SCRTDlg::OnCloseButton);
}

void CSIEMENS802SCRTDlg::BuildLampKeys() {
    for (int n = 1; n <= 12; ++n) {
        auto* key = new CLedButton(this);
        key->setObjectName(QStringLiteral("lamp%1").arg(n));
        if (!key->CreateFromBitmaps("", CLedButton::WS_VISIBLE, 515, 63, LampReleasedPicture(n), LampPressedPicture(n), this,
                                    kFirstLampKeyId + n - 1)) {
            kt::WriteDiagnostic("SINUMERIK panel: picture " + std::to_string(LampReleasedPicture(n)) + " of key K" +
                                std::to_string(n) + " is missing");
            key->setGeometry(515, 63, kLampKeySize, kLampKeySize);
        }
        key->setFocusPolicy(Qt::NoFocus);
        key->setEnabled(false);
        const int id = kFirstLampKeyId + n - 1;
        connect(key, &QAbstractButton::clicked, this, [this, id] { OnKeyCommand(id); });
        m_ledKey[size_t(n - 1)] = key;
    }
    for (const OverrideLamp& lamp : kOverrideLamps) {
        auto* key = new CLedButton(this);
        key->setObjectName(QStringLiteral("lamp%1").arg(lamp.id));
        if (!key->CreateFromBitmaps("", CLedButton::WS_VISIBLE, lamp.x, lamp.y, lamp.released, lamp.pressed, this, lamp.id))
            key->setGeometry(lamp.x, lamp.y, kLampKeySize, kLampKeySize);
        key->setFocusPolicy(Qt::NoFocus);
        const int id = lamp.id;
        connect(key, &QAbstractButton::clicked, this, [this, id] { OnKeyCommand(id); });
        m_overrideKeys[lamp.id] = key;
    }
}

bool CSIEMENS802SCRTDlg::Create() {
    if (m_created) return true;
    m_created = true;
    // The parameter area's windows take their texts from the controller-text file, which only
    // the FANUC screens load otherwise.
    if (g_LangCnc.GetValueNoMark("802OriginSetDlg", "ZEROOFS").empty()) LoadCncLanguageFile(false);
    InitScreen();
    for (int area : {CSinumerikAreaPage::kMachine, CSinumerikAreaPage::kProgram}) m_pages[size_t(area)]->Initialize();
    if (State() && State()->m_controlTip) AddToolTips();
    LayoutControls();
    PowerOff();
    for (int slot = 1; slot <= kJogSlots; ++slot) m_nJogTimer[size_t(slot)] = 0;
    PlaceWindow(DocumentCorner(), kPanelWidth);
    hide();
    return true;
}

void CSIEMENS802SCRTDlg::DestroyWindow() {
    for (auto& page : m_pages) page.reset();
    m_pOwnerDevice = nullptr;
    for (int slot : {1, 3, 5, 2, 4, 6}) KillJogTimer(1, slot);
}

void CSIEMENS802SCRTDlg::InitScreen() {
    for (auto& [id, dialog] : m_dialogs) dialog->RefreshTexts();
    for (int area : {CSinumerikAreaPage::kMachine, CSinumerikAreaPage::kProgram, CSinumerikAreaPage::kParameter,
                     CSinumerikAreaPage::kServices, CSinumerikAreaPage::kDiagnosis})
        m_pages[size_t(area)]->CreateControls();
    SetFieldText(kAreaNameId, Text("TIPMILLING"));
    SetFieldText(kChannelStateId, Text("TIPRESET"));
    SetFieldText(kModeLineId, Text("TIPJOGREF"));
}

void CSIEMENS802SCRTDlg::ApplyTexts() {
    if (!m_created) return;
    for (auto& [id, dialog] : m_dialogs) dialog->RefreshTexts();
    if (State() && State()->m_controlTip) AddToolTips();
    ForEachPage([](CSinumerikAreaPage& page) { page.RefreshTexts(); });
    RefreshMode();
}

void CSIEMENS802SCRTDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ApplyTexts();
    kt::MessageWindow<QDialog>::changeEvent(event);
}

void CSIEMENS802SCRTDlg::AddToolTips() {
    for (const KeyTip& tip : kKeyTips) {
        if (!tip.id) continue;
        if (CSinumerikPanelKey* key = Key(tip.id))
            key->setToolTip(kt::FromCp936(std::string(tip.prefix) + Text(tip.key)));
    }
    const std::pair<int, const char*> lampTips[] = {{1, "BTNTIPENABLE"}, {4, "BTNTIPCHANGETOOL"}, {6, "BTNTIPCOOLANT"},
                                                    {12, "BTNHANDWEELENABLE"}};
    for (const auto& [n, key] : lampTips) m_ledKey[size_t(n - 1)]->setToolTip(kt::FromCp936(Text(key)));
}

// ---- the lab's controller window ---------------------------------------------------------------

void CSIEMENS802SCRTDlg::SetPower(int on) {
    if (on) PowerOn();
    else PowerOff();
}

void CSIEMENS802SCRTDlg::Close() { OnCloseButton(); }
void CSIEMENS802SCRTDlg::Hide() { OnCloseButton(); }

namespace {
// The controller's files (program directory, offsets, registers, R parameters) are read when it is
// placed; they are written back at the end, which must never put empty lists over them.
void PlaceController() {
    CStateParams* state = State();
    if (state && state->GetControllerFolder() != "802sem") state->ReloadControllerData("802sem");
}
}  // namespace

int CSIEMENS802SCRTDlg::BaseLinePicture() const {
    const int kind = m_namedKind ? m_namedKind : GetCurrentMachineKind();
    return kind == MACHINE_802S ? kBaseLine802SPicture : kBaseLinePicture;
}

void CSIEMENS802SCRTDlg::NameController(int kind) {
    m_namedKind = kind;
    ShowMachineName();
}

void CSIEMENS802SCRTDlg::ShowMachineName() {
    // One window serves both controllers: the line under the screen names the one placed.
    const int picture = BaseLinePicture();
    if (picture == m_baseLinePicture) return;
    m_baseLinePicture = picture;
    if (QLabel* label = m_pictures[kBaseLineId]) label->setPixmap(kt::LoadBitmapResource(picture));
}

void CSIEMENS802SCRTDlg::Open() {
    Create();
    PlaceController();
    ShowMachineName();
    ShowFullPanel();
    raise();
    setFocus();
}

void CSIEMENS802SCRTDlg::ShowAt(int x, int y) {
    Create();
    PlaceController();
    ShowMachineName();
    const QPoint at = parentWidget() ? parentWidget()->mapFromGlobal(QPoint(x, y)) : QPoint(x, y);
    ShowFullPanelAt(at.x(), at.y());
    raise();
    setFocus();
}

void CSIEMENS802SCRTDlg::SetPositions(const double machine[3], const double work[3]) {
    SetCurrentPosition({machine[0], machine[1], machine[2]});
    SetWorkPosition({work[0], work[1], work[2]});
}

// ---- texts -------------------------------------------------------------------------------------

std::string CSIEMENS802SCRTDlg::Text(const char* key, const char* section) { return g_LangMain.GetValueNoMark(section, key); }

void CSIEMENS802SCRTDlg::SetFieldText(int id, const std::string& text) {
    if (CColorStaticST* field = Field(id)) field->SetText(text);
}

void CSIEMENS802SCRTDlg::ShowField(int id, int show) {
    if (QWidget* control = Control(id)) ShowIfChanged(control, show);
}

// ---- power -------------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::PowerOn() {
    if (!State() || IsOn()) return;
    m_nArea = 1;
    m_nPrevArea = 1;
    g_PreviousOperatingMode = 0;
    g_OperatingMode = 0;
    g_SinumerikJogMode = 2;
    State()->SetPowerOn(1);
    for (CLedButton* key : m_ledKey) key->setEnabled(true);
    Field(kScreenBackgroundId)->SetBkColor(kScreenOn);
    for (int id : {kAreaNameId, kChannelStateId, kModeLineId, kIncrementId, kTextFieldId, kProgramNameId, kTipLineId,
                   kSoftKeyRowId})
        ShowField(id, 1);
    for (int i = 0; i < 6; ++i) ShowField(kFirstOptionFieldId + i, 1);
    for (int i = 0; i < 5; ++i) ShowField(kFirstCaptionId + i, 1);
    ShowField(kAlarmFieldId, 0);
    for (int& count : m_nOverTravelCount) ++count;
    RefreshMode();
    SetCurrentPosition(m_vecMachinePos);
    // An emergency stop still engaged from before is shown as such: its key, and its alarm.
    ShowEmergencyStopKey();
    if (State()->m_emergencyStop) ShowAlarmNumber(kEmergencyStopAlarm);
}

void CSIEMENS802SCRTDlg::PowerOff() {
    if (!IsOn()) return;
    State()->SetPowerOn(0);
    if (CSinumerikAreaPage* dg = Page(CSinumerikAreaPage::kDiagnosis)) dg->PowerOff();
    for (CLedButton* key : m_ledKey) {
        key->SetState(1);
        key->setEnabled(false);
    }
    g_SpindleState = 0;
    State()->m_coolantOn = 0;
    State()->m_lastCoolantCode = 9;
    State()->m_k5Latch = 0;
    m_bK5 = 0;
    State()->m_machineEnable = 0;
    m_nAxisMotorState = {};
    m_nRefStep = {};
    m_nLabSpindleValue = -1;

    Field(kScreenBackgroundId)->SetBkColor(kScreenOff);
    for (int id : {kAreaNameId, kChannelStateId, kModeLineId, kIncrementId, kTextFieldId, kProgramNameId, kTipLineId,
                   kSoftKeyRowId, kAlarmFieldId})
        ShowField(id, 0);
    for (int i = 0; i < 6; ++i) ShowField(kFirstOptionFieldId + i, 0);
    for (int i = 0; i < 5; ++i) ShowField(kFirstCaptionId + i, 0);
    ShowRecallIndicator(0);
    ShowContinueIndicator(0);

    m_bAxisReferenced = {};
    ClearReferenceMarks();
    m_vecPrevWorkPos = {};
    m_vecMachinePos = {};

    // Back inside the travel at a random place for an axis that ran onto a limit switch.
    std::array<double, 3> machine{}, zero{};
    if (m_machineAxes) {
        m_machineAxes->GetMachinePosition(machine.data());
        for (int axis = 0; axis < 3; ++axis) {
            if (!m_bOverTravel[size_t(3 * axis + 1)] && !m_bOverTravel[size_t(3 * axis + 2)]) continue;
            const double r = RandomUnit();
            if (axis < 2) {
                const double half = m_machineAxes->GetHalfTravel(axis);
                const double placed = (r - 0.5) * 10.0 - half;
                const double offset = axis == 0 ? -(half + placed) : half + placed;
                m_machineAxes->PlaceAxis(axis, placed, offset);
            } else {
                m_machineAxes->PlaceAxis(axis, (r - 0.5) * 10.0 - 50.0, 0.0);
            }
        }
        m_machineAxes->GetMachinePosition(machine.data());
        m_machineAxes->GetWorkZero(zero.data());
    }
    std::array<double, 3> position{};
    for (size_t i = 0; i < 3; ++i) position[i] = machine[i] - zero[i];
    SetCurrentPosition(position);
    SetWorkPosition(position);
    m_bOverTravel = {};
    m_bLabSwitch = {};
    m_vecWorkPos2 = m_vecWorkPos;
    ClearReferenceMarks();
    for (int& count : m_nOverTravelCount) ++count;

    for (int slot = 1; slot <= kJogSlots; ++slot) KillJogTimer(1, slot);
    RefreshMode();
}

double CSIEMENS802SCRTDlg::RandomUnit() { return double(m_random ? m_random() : 0) / 32767.0; }

// ---- screen state ------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::RefreshMode() {
    if (IsOn()) {
        static const char* const kChannel[4] = {nullptr, "MODERUN", "MODERESET", "MODESTOP"};
        if (m_nChannelState >= 1 && m_nChannelState <= 3) SetFieldText(kChannelStateId, Text(kChannel[m_nChannelState], "MAINGLVIEW"));
        else SetFieldText(kChannelStateId, Text("TIPRESET"));  // no run yet: the channel is in reset
        if (m_nArea >= 0 && m_nArea <= 5) {
            SetFieldText(kAreaNameId, Text(kAreaTips[m_nArea]));
            if (m_nArea == 0) RefreshAreaCaptions();
            else if (CSinumerikAreaPage* page = Page(m_nArea)) page->UpdateSoftKeys();
            RefreshStatusLine();
        }
    }
    ForEachPage([](CSinumerikAreaPage& page) { page.Refresh(); });
}

void CSIEMENS802SCRTDlg::RefreshStatusLine() {
    static const char* const kOptionNames[6] = {"SKP", "DRY", "ROV", "M01", "PRT", "SBL"};
    auto showOptions = [this] {
        const CStateParams* state = State();
        for (int i = 0; i < 6; ++i) {
            if (m_bScreenShown) ShowField(kFirstOptionFieldId + i, 1);
            const bool on = i < 5 ? state && state->m_programOptions[size_t(i)] != 0 : g_SinumerikSingleBlock != 0;
            SetFieldText(kFirstOptionFieldId + i, on ? kOptionNames[i] : "");
        }
    };
    switch (g_OperatingMode.load()) {
    case 0: {
        for (int i = 0; i < 6; ++i) ShowField(kFirstOptionFieldId + i, 0);
        SetFieldText(kModeLineId, Text("TIPJOG"));
        const int jog = g_SinumerikJogMode;
        if (jog == 1) SetFieldText(kIncrementId, kt::FormatText("%d  INC", {int(g_SinumerikJogIncrement.load() * 1000.0)}));
        else SetFieldText(kIncrementId, "");
        if (jog == 2) SetFieldText(kModeLineId, Text("TIPJOGREF"));
        break;
    }
    case 1:
        showOptions();
        SetFieldText(kModeLineId, Text("TIPAUTO"));
        break;
    case 3:
        showOptions();
        SetFieldText(kModeLineId, "MDA");
        break;
    default: break;
    }
}

void CSIEMENS802SCRTDlg::RefreshAreaCaptions() {
    if (!IsOn()) return;
    static const char* const kItems[5] = {"ITEMMACHINE", "ITEMPARAM", "ITEMPROGRAM", "ITEMCOMMUNT", "ITEMDIAGN"};
    for (int i = 0; i < 5; ++i) SetFieldText(kFirstCaptionId + i, Text(kItems[i]));
}

void CSIEMENS802SCRTDlg::SendModeText(int mode) {
    std::string text;
    switch (mode) {
    case 0: {
        const int jog = g_SinumerikJogMode;
        text = jog == 0 ? "SINUMERIK 802Se: Jog" : jog == 1 ? "SINUMERIK: VAR" : "SINUMERIK 802Se: Ref";
        break;
    }
    case 1: text = "SINUMERIK 802Se: Auto"; break;
    case 2: text = g_SinumerikSingleBlock ? "SINUMERIK 802Se:Single Block-On" : "SINUMERIK 802Se:Single Block-Off"; break;
    case 3: text = "SINUMERIK 802Se: MDA"; break;
    default: break;
    }
    if (State() && State()->m_runMode == 1) SendClassroomText(text, 1);
    AddOutputMessage(text, 1);
}

void CSIEMENS802SCRTDlg::ShowAlarmNumber(int number) { ShowAlarm(number, Text(("ALARMTEXT" + std::to_string(number)).c_str())); }

void CSIEMENS802SCRTDlg::ShowAlarm(int number, const std::string& text) {
    if (number <= 0) {
        m_bAlarmShown = 0;
        SetFieldText(kAlarmFieldId, "");
        SetFieldText(kTextFieldId, "");
        ShowField(kAlarmFieldId, 0);
        if (IsOn()) ShowField(kIncrementId, 1);
        return;
    }
    static const int kCommissioningAlarms[] = {700000, 700002, 700003, 700004, 700005, 700006, 700007, 700014, 700015};
    for (int alarm : kCommissioningAlarms)
        if (number == alarm && m_latheData->IsActivated()) return;
    SetFieldText(kAlarmFieldId, kt::FormatText("  %d", {number}));
    // The alarm's text on the line below, so that the operator reads why.
    SetFieldText(kTextFieldId, text);
    m_bAlarmShown = 1;
    m_nShownAlarm = number;
    if (IsOn()) ShowField(kAlarmFieldId, 1);
    ShowField(kIncrementId, 0);
}

void CSIEMENS802SCRTDlg::ClearAlarm(int number) {
    if (m_bAlarmShown && m_nShownAlarm == number) ShowAlarmNumber(0);
}

void CSIEMENS802SCRTDlg::ShowEmergencyStopKey() {
    const bool pressed = State() && State()->m_emergencyStop;
    if (CSinumerikPanelKey* key = Key(1444))
        key->SetBitmaps(pressed ? kEStopPressedPicture : kEStopReleasedPicture, kEStopPressedPicture);
}

void CSIEMENS802SCRTDlg::CheckCommissioningData() {
    struct Expected {
        const char* key;
        int value;
        int alarm;
    };
    static constexpr Expected kExpected[] = {
        {"14510[26]", 25, 700002}, {"14510[27]", 27, 700003}, {"14510[28]", 28, 700004}, {"14510[29]", 24, 700005},
        {"14510[30]", 23, 700006}, {"14510[31]", 29, 700007}, {"14512[0]", 255, 700014}, {"14512[1]", 255, 700014},
        {"14512[2]", 128, 700014}, {"14512[3]", 0, 700014},   {"14512[4]", 255, 700015}, {"14512[5]", 15, 700015},
        {"14512[6]", 0, 700015},   {"14512[7]", 0, 700015}};
    if (!m_latheData->IsActivated()) {
        ShowAlarmNumber(700000);
        return;
    }
    if (!State() || !State()->m_machineEnable) {
        ShowAlarmNumber(700016);
        return;
    }
    // The start-up alarms of an earlier check go once the data are activated and the machine on.
    if (m_bAlarmShown && (m_nShownAlarm == 700000 || m_nShownAlarm == 700016)) ShowAlarmNumber(0);
    for (const Expected& datum : kExpected) {
        int value = 0, isInteger = 0;
        // A datum that cannot be read counts as correct.
        if (m_latheData->GetDataInt("COMMDATA", datum.key, value, isInteger) && value != datum.value) {
            ShowAlarmNumber(datum.alarm);
            return;
        }
    }
}

int CSIEMENS802SCRTDlg::WriteMachineData(const std::string& section, const std::string& number, const std::string& text) {
    return m_latheData->SetDataValue(section, number, text);
}

void CSIEMENS802SCRTDlg::SetPlcSignal(const std::string& name, int state) {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, name, state] { m_plcState.SetSignal(name, state); }, Qt::QueuedConnection);
        return;
    }
    m_plcState.SetSignal(name, state);
}

void CSIEMENS802SCRTDlg::ApplyProgramControl() {
    if (CStateParams* state = State()) {
        const int skip = state->m_programOptions[CStateParams::OPT_SKP].load();
        for (size_t i = 0; i < m_programControl.m_checks.size(); ++i)
            state->m_programOptions[i] = m_programControl.m_checks[i] ? 1 : 0;
        // The next AUTO or NC START translates again: skipped blocks change the points.
        if (state->m_programOptions[CStateParams::OPT_SKP].load() != skip) state->m_updateFlags[2] = 1;
        state->m_updateFlags[3] = 1;
    }
    RefreshStatusLine();
}

void CSIEMENS802SCRTDlg::ApplyHandWheelAxis() {
    const int axis = m_wheelChoice.m_nAxis;
    if (axis >= 0 && axis <= 2) m_nHandWheelAxis = axis;
}

void CSIEMENS802SCRTDlg::SetSoftKeyText(int key, const std::string& text) {
    if (key >= 1 && key <= 5) SetFieldText(kFirstCaptionId + key - 1, text);
}

void CSIEMENS802SCRTDlg::SetTipLine(const std::string& text) { SetFieldText(kTipLineId, text); }

double CSIEMENS802SCRTDlg::MeasuringPosition(int axis) const {
    if (axis < 0 || axis > 2) return 0.0;
    double zero[3] = {0.0, 0.0, 0.0};
    if (IMillingDocument* doc = GetMillingDocument()) doc->GetMachineZero(zero);
    return m_vecMachinePos[size_t(axis)] - zero[axis];
}

int CSIEMENS802SCRTDlg::ShowOrHideWindow(int templateId, int show) {
    CSinumerikScreenDialog* dialog = ScreenDialog(templateId);
    // Its own flag, not isVisible(): that stays false while the panel itself is hidden.
    if (!dialog || !dialog->isHidden() == (show != 0)) return 0;
    dialog->setVisible(show != 0);
    if (show) dialog->raise();
    return 1;
}

void CSIEMENS802SCRTDlg::DialogHostCalls::ShowInputBox(int show) {
    m_window.ShowOrHideWindow(C802SEnterPSWD::kTemplateId, show);
    Changed(C802SEnterPSWD::kTemplateId);
}

void CSIEMENS802SCRTDlg::DialogHostCalls::PowerOnNcAfter(int delayMs) {
    CSIEMENS802SCRTDlg* window = &m_window;
    QTimer::singleShot(delayMs, window, [window] {
        window->PowerOn();
        window->CheckCommissioningData();
    });
}

void CSIEMENS802SCRTDlg::DialogHostCalls::Changed(int templateId) {
    if (CSinumerikScreenDialog* dialog = m_window.ScreenDialog(templateId)) dialog->RefreshFromModel();
}

void CSIEMENS802SCRTDlg::SetChannelState(const std::string& text, int state) {
    SetFieldText(kChannelStateId, text);
    m_nChannelState = state;
}

// ---- area and soft keys ------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::ResetAllPages() {
    ForEachPage([](CSinumerikAreaPage& page) { page.Reset(); });
}

void CSIEMENS802SCRTDlg::ForEachPage(const std::function<void(CSinumerikAreaPage&)>& call) {
    for (int area : {CSinumerikAreaPage::kMachine, CSinumerikAreaPage::kProgram, CSinumerikAreaPage::kParameter,
                     CSinumerikAreaPage::kServices, CSinumerikAreaPage::kDiagnosis})
        if (CSinumerikAreaPage* page = Page(area)) call(*page);
}

void CSIEMENS802SCRTDlg::OnMachineAreaKey() {
    if (!IsOn()) return;
    m_nPrevArea = m_nArea;
    m_nArea = 1;
    ResetAllPages();
    ShowRecallIndicator(0);
    ShowContinueIndicator(0);
    RefreshMode();
}

void CSIEMENS802SCRTDlg::OnSoftKey(int key) {
    if (!IsOn() || key < 1 || key > 5) return;
    if (m_nArea == 0) {
        if (key == 3 || key == 5) {
            ShowRecallIndicator(0);
            ShowContinueIndicator(1);
        }
        m_nPrevArea = 0;
        m_nArea = key;
    } else {
        // F2 and F4 remember the area they were pressed in; F1, F3 and F5 do not.
        if (key == 2 || key == 4) m_nPrevArea = m_nArea;
        const int area = m_nArea;
        if (CSinumerikAreaPage* page = Page(area)) page->OnSoftKey(key);
        if (key == 4 && area == CSinumerikAreaPage::kDiagnosis)
            if (CSinumerikAreaPage* dg = Page(CSinumerikAreaPage::kDiagnosis)) dg->UpdateCommissioningHint();
    }
    if (key == 5)
        if (CSinumerikAreaPage* dg = Page(CSinumerikAreaPage::kDiagnosis)) dg->UpdateCommissioningHint();
    RefreshMode();
}

void CSIEMENS802SCRTDlg::OnAreaMenuKey() {
    if (!IsOn()) return;
    if (m_nArea == 0) {
        m_nArea = m_nPrevArea;
        ResetAllPages();
        ShowRecallIndicator(0);
        ShowContinueIndicator(0);
    } else {
        m_nPrevArea = m_nArea;
        m_nArea = 0;
    }
    RefreshMode();
}

void CSIEMENS802SCRTDlg::OnSelectKey() {
    if (!IsOn()) return;
    if (m_nArea != CSinumerikAreaPage::kProgram) RouteToPage([](CSinumerikAreaPage& page) { page.Select(); });
    RefreshStatusLine();
}

void CSIEMENS802SCRTDlg::OnInputKey() {
    if (!IsOn()) return;
    if (m_nArea != CSinumerikAreaPage::kParameter && m_nArea != CSinumerikAreaPage::kServices)
        RouteToPage([](CSinumerikAreaPage& page) { page.Input(); });
    RefreshStatusLine();
}

// ---- key pad -----------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::RouteToPage(const std::function<void(CSinumerikAreaPage&)>& call) {
    if (!IsOn() || m_nArea < 1 || m_nArea > 5) return;
    if (CSinumerikAreaPage* page = Page(m_nArea)) call(*page);
}

void CSIEMENS802SCRTDlg::OnKeyCommand(int id) {
    switch (id) {
    case 6800: OnMachineAreaKey(); return;
    case 6802: case 6803: case 6804: case 6805: case 6806: OnSoftKey(id - 6801); return;
    case 6808: OnAreaMenuKey(); return;
    case 6848: OnSelectKey(); return;
    case 6842: OnInputKey(); return;
    case 6828: OnShiftKey(); return;
    case 6867: OnRapidKey(); return;
    case 6943: OnToolChangeKey(); return;
    case 6944: OnK5Key(); return;
    case 6950: OnHandWheelEnableKey(); return;
    case 6856: OnIncKey(); return;
    case 6857: OnJogKey(); return;
    case 6858: OnRefKey(); return;
    case 6859: OnAutoKey(); return;
    case 6860: OnSingleBlockKey(); return;
    case 6861: OnMdaKey(); return;
    case 6872: OnCycleStart(); return;
    case 6873: OnNcStop(); return;
    case 6874: OnResetKey(); return;
    case 1444: OnEmergencyStopKey(); return;
    case 6940: OnEnableKey(); return;
    case 6945: OnCoolantKey(); return;
    case 6875: OnSpindleCwKey(); return;
    case 6876: OnSpindleCcwKey(); return;
    case 6862: OnSpindleStopKey(); return;
    case 6961: OnFeedOverridePlus(); return;
    case 6962: OnFeedOverride100(); return;
    case 6963: OnFeedOverrideMinus(); return;
    case 6964: OnSpindleOverridePlus(); return;
    case 6965: OnSpindleOverride100(); return;
    case 6966: OnSpindleOverrideMinus(); return;
    case 6866: case 6868: case 6871: case 6865: case 6864: case 6870:
        // A click: pressed and released at once.
        OnJogKeyPressed(JogSlotOfKey(id));
        OnJogKeyReleased(JogSlotOfKey(id));
        return;
    case kCloseButtonId: OnCloseButton(); return;
    case 6843: RouteToPage([](CSinumerikAreaPage& p) { p.CursorLeft(); }); return;
    case 6844: RouteToPage([](CSinumerikAreaPage& p) { p.CursorRight(); }); return;
    case 6845: RouteToPage([](CSinumerikAreaPage& p) { p.CursorDown(); }); return;
    case 6846: RouteToPage([](CSinumerikAreaPage& p) { p.CursorUp(); }); return;
    case 6838: RouteToPage([](CSinumerikAreaPage& p) { p.Delete(); }); return;
    case 6801: RouteToPage([](CSinumerikAreaPage& p) { p.Recall(); }); return;
    case 6807: RouteToPage([](CSinumerikAreaPage& p) { p.Extend(); }); return;
    case 6849:
        if (m_nArea == CSinumerikAreaPage::kProgram) RouteToPage([](CSinumerikAreaPage& p) { p.VerticalMenu(); });
        return;
    case 6847: return;
    default: break;
    }
    for (const CharKey& key : kCharKeys)
        if (key.id == id) {
            OnCharKey(id);
            return;
        }
}

void CSIEMENS802SCRTDlg::OnCharKey(int id) {
    for (const CharKey& key : kCharKeys) {
        if (key.id != id) continue;
        const char c = m_bShiftKey ? key.shifted : key.plain;
        if (!c) return;
        RouteToPage([c](CSinumerikAreaPage& page) { page.TypeChar(c); });
        return;
    }
}

void CSIEMENS802SCRTDlg::OnShiftKey() {
    if (!IsOn()) return;
    m_bShiftKey = !m_bShiftKey;
    if (CSinumerikPanelKey* key = Key(6828))
        key->SetBitmaps(m_bShiftKey ? kShiftLatchedPicture : kShiftPicture, kShiftLatchedPicture);
}

void CSIEMENS802SCRTDlg::OnRapidKey() {
    if (!IsOn() || !State()->m_machineEnable) return;
    m_bRapid = !m_bRapid;
    if (CSinumerikPanelKey* key = Key(6867))
        key->SetBitmaps(m_bRapid ? kRapidLatchedPicture : kRapidPicture, kRapidLatchedPicture);
}

void CSIEMENS802SCRTDlg::OnToolChangeKey() {
    if (!IsOn() || !State()->m_machineEnable) return;
    m_ledKey[3]->Pulse(250);
    const int mode = g_OperatingMode;
    if (mode == 0 || mode == 3)
        if (IMillingDocument* document = GetMillingDocument()) document->IndexMagazineOneStep();
}

void CSIEMENS802SCRTDlg::OnK5Key() {
    if (!IsOn()) return;
    m_bK5 = !m_bK5;
    State()->m_k5Latch = m_bK5;
    m_ledKey[4]->SetState(m_bK5 ? 0 : 1);
}

void CSIEMENS802SCRTDlg::OnHandWheelEnableKey() {
    if (!IsOn()) return;
    m_bHandWheelEnable = !m_bHandWheelEnable;
    m_ledKey[11]->SetState(m_bHandWheelEnable ? 0 : 1);
    if (m_bHandWheelEnable) OpenHandUnit();
    else if (m_handUnit) m_handUnit->hide();
}

void CSIEMENS802SCRTDlg::OpenHandUnit() {
    if (!m_handUnit) {
        // A window of its own; it goes with the panel.
        m_handUnit = new CHandUnitPanel(this);
        if (!m_handUnit->Create()) {
            delete m_handUnit;
            return;
        }
        connect(m_handUnit, &CHandUnitPanel::selectionChanged, this, [](int axis, double step) {
            if (axis >= 0 && axis <= 2) g_HandWheelAxis = axis;
            g_HandWheelIncrement = step;
        });
        if (auto* wheel = dynamic_cast<CLumoHandWheel*>(m_handUnit->HandWheel())) {
            QPointer<CSIEMENS802SCRTDlg> self(this);
            // The SINUMERIK's hand-wheel mode: Jog with K12 on.
            wheel->SetConditionsSource([self] {
                CLumoHandWheel::Conditions c = CLumoHandWheel::SharedConditions();
                if (!self) return c;
                if (g_OperatingMode.load() == 0 && self->m_bHandWheelEnable) c.mode = 9;
                const int axis = self->m_handUnit ? self->m_handUnit->Axis() : -1;
                c.axis = axis >= 0 && axis <= 2 ? axis : self->m_nHandWheelAxis;
                if (self->m_handUnit) c.increment = self->m_handUnit->Step();
                return c;
            });
        }
    }
    const QPoint corner = mapToGlobal(QPoint(width() + 4, 0));
    m_handUnit->move(corner);
    m_handUnit->resize(CHandUnitPanel::kUnfoldedSize);
    m_handUnit->show();
    m_handUnit->raise();
}

void CSIEMENS802SCRTDlg::OnCloseButton() {
    hide();
    for (int id : {kPasswordDialog, kSaveDialog})
        if (CSinumerikScreenDialog* dialog = ScreenDialog(id)) dialog->hide();
}

// ---- messages ----------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::OnRunFinished() {
    EnableStartKey();
    g_RunFlag = 0;
}

void CSIEMENS802SCRTDlg::OnAxisReferenced(int axis) {
    if (axis < 0 || axis > 2) return;
    if (CSinumerikAreaPage* page = Page(CSinumerikAreaPage::kMachine)) page->ShowReferenceMark(axis, 1);
}

kt::LRESULT CSIEMENS802SCRTDlg::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM) {
    switch (message) {
    case kMsgRunStateChanged: OnRunStateChanged(); return 0;
    case kMsgRunFinished: OnRunFinished(); return 0;
    case kMsgAxisReferenced: OnAxisReferenced(int(wParam)); return 0;
    case kMsgPanelKeyNotice: return 0;
    default: return 0;
    }
}

void CSIEMENS802SCRTDlg::OnTimer(int id) { OnJogTimer(id); }

// ---- positions ---------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::SetCurrentPosition(const std::array<double, 3>& machine) { m_vecMachinePos = machine; }

void CSIEMENS802SCRTDlg::SetWorkPosition(const std::array<double, 3>& work) {
    m_vecPrevWorkPos = m_vecWorkPos;
    m_vecWorkPos = work;
}

void CSIEMENS802SCRTDlg::ClearReferenceMarks() {
    if (CSinumerikAreaPage* page = Page(CSinumerikAreaPage::kMachine))
        for (int axis = 0; axis < 3; ++axis) page->ShowReferenceMark(axis, 0);
}

// ---- access ------------------------------------------------------------------------------------

CSinumerikAreaPage* CSIEMENS802SCRTDlg::Page(int area) const {
    return area >= 1 && area <= 5 ? m_pages[size_t(area)].get() : nullptr;
}

CColorStaticST* CSIEMENS802SCRTDlg::Field(int id) const {
    const auto it = m_fields.find(id);
    return it == m_fields.end() ? nullptr : it->second;
}

CSinumerikPanelKey* CSIEMENS802SCRTDlg::Key(int id) const {
    const auto it = m_keys.find(id);
    return it == m_keys.end() ? nullptr : it->second;
}

CLedButton* CSIEMENS802SCRTDlg::LampKey(int n) const { return n >= 1 && n <= 12 ? m_ledKey[size_t(n - 1)] : nullptr; }

QWidget* CSIEMENS802SCRTDlg::Control(int id) const {
    if (CColorStaticST* field = Field(id)) return field;
    if (CSinumerikPanelKey* key = Key(id)) return key;
    if (const auto it = m_pictures.find(id); it != m_pictures.end()) return it->second;
    if (id >= kFirstLampKeyId && id < kFirstLampKeyId + 12) return m_ledKey[size_t(id - kFirstLampKeyId)];
    if (const auto it = m_overrideKeys.find(id); it != m_overrideKeys.end()) return it->second;
    return nullptr;
}

CSinumerikScreenDialog* CSIEMENS802SCRTDlg::ScreenDialog(int templateId) const {
    const auto it = m_dialogs.find(templateId);
    return it == m_dialogs.end() ? nullptr : it->second.get();
}

// ---- painting, dragging, the PC keyboard --------------------------------------------------------

void CSIEMENS802SCRTDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBody);
}

void CSIEMENS802SCRTDlg::mousePressEvent(QMouseEvent* event) {
    // The panel moves when dragged by its body.
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragStart = event->globalPosition().toPoint() - pos();
    }
    QDialog::mousePressEvent(event);
}

void CSIEMENS802SCRTDlg::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) move(KeptInArea(event->globalPosition().toPoint() - m_dragStart));
    QDialog::mouseMoveEvent(event);
}

QPoint CSIEMENS802SCRTDlg::KeptInArea(QPoint at) const {
    // In the document area when docked there, else on the screen's free part.
    const QWidget* area = parentWidget();
    const QRect bounds = area ? area->rect() : screen() ? screen()->availableGeometry() : QRect();
    if (bounds.isEmpty()) return at;
    const QSize extent = area ? size() : frameGeometry().size();
    // A panel larger than the area may go out on the near side only as far as brings its far
    // keys into reach.
    auto keep = [](int v, int low, int span, int length) {
        const int high = low + span - length;
        return high >= low ? std::clamp(v, low, high) : std::clamp(v, high, low);
    };
    return {keep(at.x(), bounds.left(), bounds.width(), extent.width()),
            keep(at.y(), bounds.top(), bounds.height(), extent.height())};
}

void CSIEMENS802SCRTDlg::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CSIEMENS802SCRTDlg::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    KeepFloatingDialogsInPlace();
}

void CSIEMENS802SCRTDlg::KeepFloatingDialogsInPlace() {
    const int w = width(), h = height();
    for (int id : {kPasswordDialog, kSaveDialog}) {
        CSinumerikScreenDialog* dialog = ScreenDialog(id);
        if (!dialog) continue;
        // They are children of the panel: their place is relative to its client area.
        dialog->setGeometry(int(w * 0.135), int(h * 0.33), 300, 75);
        dialog->raise();
    }
}

// ---- the one panel and how it is opened --------------------------------------------------------

void CSIEMENS802SCRTDlg::SetDocumentArea(QWidget* area) { g_documentArea = area; }

CSIEMENS802SCRTDlg* CSIEMENS802SCRTDlg::GetOrCreatePanel() {
    if (!g_panel) {
        auto* panel = new CSIEMENS802SCRTDlg(g_documentArea.data());
        if (!g_documentArea) panel->setAttribute(Qt::WA_DeleteOnClose, false);
        panel->Create();
    }
    return g_panel;
}

void CSIEMENS802SCRTDlg::RegisterLabFactory(std::function<QWidget*()> documentArea) {
    CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, [documentArea] {
        SetCurrentMachineKind(1);
        if (documentArea)
            if (QWidget* area = documentArea()) SetDocumentArea(area);
        return static_cast<CLabControllerWindow*>(GetOrCreatePanel());
    });
}
