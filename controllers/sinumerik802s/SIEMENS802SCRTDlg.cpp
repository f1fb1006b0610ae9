/*
 * Builds the SINUMERIK operator panel, switches its simulated NC on and off, and routes area keys,
 * soft keys and window messages to five area pages. The constructor makes the windows, fields,
 * keys and pages; Create then reads the texts and lays the panel out hidden, and Open or ShowAt
 * loads the controller's files and shows it. The key handlers for areas return at once while the
 * NC is off; otherwise they change m_nArea and m_nPrevArea, pass the key to the page concerned and
 * end by redrawing. Child widgets are kept in maps by control id, which the lookup functions near
 * the end read. One panel exists at a time, held in g_panel.
 */
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlgParts.h"
#include "controllers/sinumerik802s/SinumerikPanelKey.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "machining/gui/LumoHandWheel.h"
#include "nc/LumoCFLBuffer.h"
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
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"
#include "ui/HandUnitPanel.h"
#include "ui/LedButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QPushButton>

#include <chrono>
#include <cmath>
#include <random>

using namespace sinumerik;
using crt_dlg::IsOn;
using crt_dlg::JogSlotOfKey;
using crt_dlg::State;

namespace {

// PowerOff and PowerOn swap the screen background between these two colours.
constexpr kt::COLORREF kScreenOff = kt::RGB(18, 18, 25);
constexpr kt::COLORREF kScreenOn = kt::RGB(48, 100, 150);
constexpr kt::COLORREF kDarkBlue = kt::RGB(10, 30, 50);
constexpr kt::COLORREF kSteelText = kt::RGB(30, 80, 130);
constexpr kt::COLORREF kWhite = kt::RGB(255, 255, 255);
constexpr kt::COLORREF kCaptionBk = kt::RGB(192, 192, 192);
constexpr kt::COLORREF kCaptionText = kt::RGB(0, 128, 0);

// The nineteen screen windows in the order the window owns them, with their template numbers.
constexpr std::array<int, 19> kScreenDialogs = {3307, 3319, 3318, 3312, 3308, 3310, 3314, 3315, 3316, 3317,
                                                3404, 30052, 3300, 3301, 6148, 6147, 3302, 3303, 6113};
constexpr int kToolTableDialog = 3318;
constexpr int kInsertDialog = 3319;
constexpr int kSearchDialog = 3308;

// Tool tips of the keys (section "802CDLG").
struct KeyTip {
    int id;
    // Put in front of the translated text as it stands, so this part is the same in every
    // language.
    const char* prefix;
    const char* key;
};
// The last entry with id 0 only fills the table; AddToolTips skips it, as it does an id for which
// no key was built.
constexpr std::array<KeyTip, 21> kKeyTips = {{
    {6856, "", "BTNTIPINC"},        {6857, "", "BTNTIPJOG"},         {6858, "", "BTNTIPREF"},
    {6859, "", "BTNTIPAUTO"},       {6860, "Single Block\n", "BTNTIPSBL"}, {6861, "MDA\n", "BTNTIPMDA"},
    {6875, "", "BTNTIPSPCW"},       {6876, "", "BTNTIPSPCCW"},       {6862, "", "BTNTIPSPSTOP"},
    {6866, "", "BTNTIPXPLUSJOG"},   {6871, "", "BTNTIPYPLUSJOG"},    {6864, "", "BTNTIPZPLUSJOG"},
    {6868, "", "BTNTIPXMINSJOG"},   {6865, "", "BTNTIPYMINSJOG"},    {6870, "", "BTNTIPZMINSJOG"},
    {6867, "", "BTNTIPRAPID"},      {6874, "", "BTNTIPRESET"},       {6873, "", "BTNTIPNCSTOP"},
    {6872, "", "BTNTIPNCSTART"},    {1444, "", "BTNTIPEMERGENCY"},   {0, "", ""},
}};

// The page of an area that is not built yet: a blank screen with blank soft keys.
class CBlankAreaPage : public CSinumerikAreaPage {
public:
    explicit CBlankAreaPage(CSIEMENS802SCRTDlg& window) : m_window(window) {}
    // Blanks the captions through Field, which gives null for an id that has no field, hence the
    // check.
    void UpdateSoftKeys() override {
        for (int i = 0; i < 5; ++i)
            if (CColorStaticST* caption = m_window.Field(kFirstCaptionId + i)) caption->SetText("");
    }

private:
    // A plain reference to the panel, so the page must go before the panel does; DestroyWindow
    // sees to that.
    CSIEMENS802SCRTDlg& m_window;
};

// Set by the constructor and cleared by the destructor; it does not own the panel.
CSIEMENS802SCRTDlg* g_panel = nullptr;
// A QPointer turns null by itself when the area widget is destroyed, and GetOrCreatePanel then
// makes a top-level window instead of using a dead parent.
QPointer<QWidget> g_documentArea;

}  // namespace

// ---- construction ------------------------------------------------------------------------------

CSIEMENS802SCRTDlg::CSIEMENS802SCRTDlg(QWidget* parent) : MessageWindow<QDialog>(parent) {
    // GetOrCreatePanel returns this pointer rather than the object it has just made, so it has to
    // be set here.
    g_panel = this;
    setObjectName(QStringLiteral("sinumerik802sPanel"));
    // A child of the document area; a top-level window where there is none.
    if (parent) setWindowFlags(Qt::Widget);
    setAttribute(Qt::WA_StyledBackground, false);
    // The panel itself takes the focus so that typing reaches its keyPressEvent; the lamp keys and
    // the close button are set to NoFocus so that a click on them does not take it away.
    setFocusPolicy(Qt::StrongFocus);
    resize(kPanelWidth, kPanelHeight);

    // The panel owns the machine-data store; the core and the debug-switch window get the bare
    // pointer, so the store has to live as long as they use it.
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
    // The window gets the address of the flag, not its present value, so it can see each later
    // change of the shift key.
    m_originSet.SetShiftSource(&m_bShiftKey);
    m_toolTable.SetHost(&m_dialogHost);
    m_toolCalOrigin.SetHost(&m_dialogHost);
    m_calcOrigin.SetHost(&m_dialogHost);
    m_locateTool.SetHost(&m_dialogHost);
    // The position is worked out when the window asks for it, so a measurement uses the axis
    // position of that moment and not the one at construction.
    m_calcOrigin.SetPositionSource([this](int axis) { return MeasuringPosition(axis); });
    m_locateTool.SetPositionSource([this](int axis) { return MeasuringPosition(axis); });
    // From here the core's jog timers run on this window's timers: PanelTimers starts them, and
    // their ticks come back through OnTimer to OnJogTimer.
    SetTimers(&m_panelTimers);

    // The heights are cell heights: the glyphs are about six sevenths of them.
    m_fontA = kt::MappedFont("Arial", 13);
    m_fontA.setWeight(QFont::Light);
    // The header lists cell heights and the numbers here are glyph heights: 18 * 6 / 7 is about
    // 15.4, so 15; in the same way 15 becomes 13, 14 becomes 12 and 12 becomes 10.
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
        // An area for which Create returns null gets the blank page, so all five entries are
        // filled and InitScreen and Create can use them without a check.
        if (!m_pages[size_t(area)]) m_pages[size_t(area)] = std::make_unique<CBlankAreaPage>(*this);
    }

    // The order is the axis switch index, 3 * axis plus 0, 1 or 2 for the endings Z, M and P.
    // Index 5 is 3 * 1 + 2 and so YAXISP. PowerOff reads the over-travel flags with the same
    // index, so the order must not change.
    m_strAxisSwitchName = {"XAXISZ", "XAXISM", "XAXISP", "YAXISZ", "YAXISM", "YAXISP", "ZAXISZ", "ZAXISM", "ZAXISP"};
    m_nAxisMotorState = {};
    m_nLabSpindleValue = -1;
    m_pOwnerDevice = nullptr;

    const auto seed = unsigned(std::chrono::system_clock::now().time_since_epoch().count());
    // The remainder keeps the number within 0 to 32767, the range RandomUnit divides by. The
    // lambda is mutable because the engine it holds moves on with each draw. SetRandomSource can
    // replace it with a fixed sequence.
    m_random = [engine = std::minstd_rand(seed)]() mutable { return int(engine() % 32768u); };
    RegisterWithRun();
}

// The order matters: pages and jog timers go while the panel and its timer object are still whole.
// The core base outlives the member m_panelTimers, so its pointer is cleared before that member is
// destroyed. The hand unit is held by a QPointer, so deleting it does nothing if it is already
// gone.
CSIEMENS802SCRTDlg::~CSIEMENS802SCRTDlg() {
    delete m_handUnit;
    UnregisterFromRun();
    DestroyWindow();
    SetTimers(nullptr);
    if (g_panel == this) g_panel = nullptr;
}

CSIEMENS802SCRTDlg* CSIEMENS802SCRTDlg::Instance() { return g_panel; }

void CSIEMENS802SCRTDlg::BuildScreenDialogs() {
    // The map owns the windows although the panel is also their Qt parent: members are destroyed
    // before the QWidget base deletes its children, and a destroyed child leaves its parent's
    // list, so none is deleted twice. The table order sets only the order of creation; loops over
    // the map run by ascending id.
    for (int id : kScreenDialogs) m_dialogs[id] = CSinumerikScreenDialog::Create(id, this);
}

void CSIEMENS802SCRTDlg::BuildFields() {
    // Makes one hidden field, enters it in m_fields under its id and returns it for further
    // settings. PowerOn makes the fields visible.
    auto add = [this](int id, kt::COLORREF bk, kt::COLORREF text, const QFont* font) {
        auto* field = new CColorStaticST(this);
        field->setObjectName(QStringLiteral("field%1").arg(id));
        field->SetDlgCtrlID(id);
        field->SetColorsAndFont(bk, text, font);
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Clicks go through the field to the panel beneath, so the panel can be dragged by its
        // screen as well.
        field->setAttribute(Qt::WA_TransparentForMouseEvents);
        field->hide();
        m_fields[id] = field;
        return field;
    };
    // Qt stacks a later sibling above an earlier one, so the background is made first to lie under
    // the other fields.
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

    // Makes a label for a bitmap number and enters it in m_pictures; number 0 leaves the label
    // without a picture.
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
    // The number is kept as well, so that ShowMachineName can tell whether the picture has to
    // change.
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
            // The other keys act on a completed click: pressing one and letting go outside it does
            // nothing.
            connect(key, &QAbstractButton::clicked, this, [this, id] { OnKeyCommand(id); });
        }
        m_keys[id] = key;
    }
    // Comes after the loop because the key whose face it sets must already exist.
    ShowEmergencyStopKey();
    m_closeButton = new QPushButton(QString::fromUtf8("\u00d7"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    // 26 pixels from the right edge less the width of 22 leaves a margin of 4, the same as at the
    // top.
    m_closeButton->setGeometry(kPanelWidth - 26, 4, 22, 20);
    connect(m_closeButton, &QPushButton::clicked, this, &CSIEMENS802SCRTDlg::OnCloseButton);
}

void CSIEMENS802SCRTDlg::BuildLampKeys() {
    for (int n = 1; n <= 12; ++n) {
        auto* key = new CLedButton(this);
        key->setObjectName(QStringLiteral("lamp%1").arg(n));
        if (!key->CreateFromBitmaps("", CLedButton::WS_VISIBLE, 515, 63, LampReleasedPicture(n), LampPressedPicture(n), this,
                                    kFirstLampKeyId + n - 1)) {
            // A missing picture is only logged; the key gets its place and size by hand and still
            // works.
            kt::WriteDiagnostic("SINUMERIK panel: picture " + std::to_string(LampReleasedPicture(n)) + " of key K" +
                                std::to_string(n) + " is missing");
            key->setGeometry(515, 63, kLampKeySize, kLampKeySize);
        }
        key->setFocusPolicy(Qt::NoFocus);
        // A disabled button sends no clicks, so K1 to K12 are dead until PowerOn enables them;
        // PowerOff disables them again.
        key->setEnabled(false);
        // K1 has the id kFirstLampKeyId and K12 that id plus 11; Control turns an id back into the
        // array index the same way.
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
    // Open, ShowAt and GetOrCreatePanel each call Create, so only the first call may do the work.
    if (m_created) return true;
    m_created = true;
    // The parameter area's windows take their texts from the controller-text file, which only
    // the FANUC screens load otherwise.
    if (g_LangCnc.GetValueNoMark("802OriginSetDlg", "ZEROOFS").empty()) LoadCncLanguageFile(false);
    // Has to follow the loading of the text file above, because the windows read their texts in
    // here.
    InitScreen();
    for (int area : {CSinumerikAreaPage::kMachine, CSinumerikAreaPage::kProgram}) m_pages[size_t(area)]->Initialize();
    if (State() && State()->m_controlTip) AddToolTips();
    LayoutControls();
    // Does nothing when the NC is already off; if the shared state still says on, the panel is
    // brought to its off state before it is first shown.
    PowerOff();
    for (int slot = 1; slot <= kJogSlots; ++slot) m_nJogTimer[size_t(slot)] = 0;
    PlaceWindow(DocumentCorner(), kPanelWidth);
    hide();
    return true;
}

// Can be called more than once, and the destructor calls it again. Afterwards Page returns null
// for each area, which is why its callers check the result.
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
    // A language change before Create needs no work, since Create reads the texts itself.
    if (!m_created) return;
    // The parameter area's windows follow the program's language; the FANUC screens, which load
    // the controller-text file in the language of their parameter 3190, load theirs again when
    // they next look at it.
    LoadCncLanguageFile(false);
    if (State()) State()->m_cachedLanguageBit = -1;
    for (auto& [id, dialog] : m_dialogs) dialog->RefreshTexts();
    if (State() && State()->m_controlTip) AddToolTips();
    ForEachPage([](CSinumerikAreaPage& page) { page.RefreshTexts(); });
    RefreshMode();
}

void CSIEMENS802SCRTDlg::changeEvent(QEvent* event) {
    // Qt sends this event to its widgets when a translator is installed or removed; the base class
    // still gets the event afterwards.
    if (event->type() == QEvent::LanguageChange) ApplyTexts();
    kt::MessageWindow<QDialog>::changeEvent(event);
}

void CSIEMENS802SCRTDlg::AddToolTips() {
    for (const KeyTip& tip : kKeyTips) {
        if (!tip.id) continue;
        // The language texts are in code page 936, so prefix and text are joined first and
        // converted to a Qt string together.
        if (CSinumerikPanelKey* key = Key(tip.id))
            key->setToolTip(kt::FromCp936(std::string(tip.prefix) + Text(tip.key)));
    }
    const std::pair<int, const char*> lampTips[] = {{1, "BTNTIPENABLE"}, {4, "BTNTIPCHANGETOOL"}, {6, "BTNTIPCOOLANT"},
                                                    {12, "BTNHANDWEELENABLE"}};
    // The pairs hold K numbers, which count from 1, while the array counts from 0.
    for (const auto& [n, key] : lampTips) m_ledKey[size_t(n - 1)]->setToolTip(kt::FromCp936(Text(key)));
}

// ---- the lab's controller window ---------------------------------------------------------------

void CSIEMENS802SCRTDlg::SetPower(int on) {
    if (on) PowerOn();
    else PowerOff();
}

// Close and Hide do the same as the panel's own close button, so the panel stays in existence and
// can be opened again.
void CSIEMENS802SCRTDlg::Close() { OnCloseButton(); }
void CSIEMENS802SCRTDlg::Hide() { OnCloseButton(); }

namespace {
// The controller's files (program directory, offsets, registers, R parameters) are read when it is
// placed; they are written back at the end, which must never put empty lists over them.
void PlaceController() {
    CStateParams* state = State();
    // When this controller's files are already in place they are not read again, so reopening the
    // panel keeps the data now in memory.
    if (!state || state->GetControllerFolder() == "802sem") return;
    // Has to be read before the reload, because it asks which controller was in place until now;
    // an empty folder means none was.
    const bool afterOther = !state->GetControllerFolder().empty();
    state->ReloadControllerData("802sem");
    if (!afterOther) {
        // The directory's selected program is what AUTO runs: when nothing was loaded yet, it is
        // loaded now, or NC START would play an empty buffer and call it running.
        if (state->m_selectedProgram >= 0 && g_WorkFilePath.empty() && g_ProgramBuffer.GetLength() == 0)
            state->ReselectProgram();
        return;
    }
    // The work file and the program buffer were the other controller's: the selected program
    // takes their place, or none, so that AUTO neither shows nor runs the other's program.
    if (state->m_selectedProgram >= 0) {
        state->ReselectProgram();
    } else {
        g_WorkFilePath.clear();
        g_ProgramBuffer.SetText("");
    }
}
}  // namespace

int CSIEMENS802SCRTDlg::BaseLinePicture() const {
    // A kind set by NameController wins over the current machine kind. With NameController(1) the
    // panel shows the general picture even while the machine kind is 802S; with 0 the machine kind
    // decides.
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
    // Open and ShowAt call this each time, so the bitmap is loaded only when the name really
    // changes.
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
    // The caller gives a screen point, but a child window is placed in its parent's coordinates; a
    // top-level panel takes the point unchanged.
    const QPoint at = parentWidget() ? parentWidget()->mapFromGlobal(QPoint(x, y)) : QPoint(x, y);
    ShowFullPanelAt(at.x(), at.y());
    raise();
    setFocus();
}

void CSIEMENS802SCRTDlg::SetPositions(const double machine[3], const double work[3]) {
    SetCurrentPosition({machine[0], machine[1], machine[2]});
    SetWorkPosition({work[0], work[1], work[2]});
}

// ---- power -------------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::PowerOn() {
    if (!State() || IsOn()) return;
    m_nArea = 1;
    m_nPrevArea = 1;
    g_PreviousOperatingMode = 0;
    g_OperatingMode = 0;
    g_SinumerikJogMode = 2;
    // Has to come before the refresh below, because the screen is not redrawn while the NC counts
    // as off.
    State()->SetPowerOn(1);
    for (CLedButton* key : m_ledKey) key->setEnabled(true);
    Field(kScreenBackgroundId)->SetBkColor(kScreenOn);
    for (int id : {kAreaNameId, kChannelStateId, kModeLineId, kIncrementId, kTextFieldId, kProgramNameId, kTipLineId,
                   kSoftKeyRowId})
        ShowField(id, 1);
    for (int i = 0; i < 6; ++i) ShowField(kFirstOptionFieldId + i, 1);
    for (int i = 0; i < 5; ++i) ShowField(kFirstCaptionId + i, 1);
    // The alarm field starts hidden, so the emergency-stop alarm at the end of this method has to
    // come after this line.
    ShowField(kAlarmFieldId, 0);
    // Power-on and power-off both count up. From the initial -1 the first power-on gives 0 and the
    // next power-off 1, the count at which an over-travelled direction is no longer blocked.
    for (int& count : m_nOverTravelCount) ++count;
    RefreshMode();
    SetCurrentPosition(m_vecMachinePos);
    // An emergency stop still engaged from before is shown as such: its key, and its alarm.
    ShowEmergencyStopKey();
    if (State()->m_emergencyStop) ShowAlarmNumber(kEmergencyStopAlarm);
}

void CSIEMENS802SCRTDlg::PowerOff() {
    // A second power-off must not run the rest, or it would count over-travel up again and take
    // new positions.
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
    // Drops a reference return that was only part of the way through.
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

    // The axes lose their reference at power-off and have to be referenced again after the next
    // start.
    m_bAxisReferenced = {};
    ClearReferenceMarks();
    m_vecPrevWorkPos = {};
    m_vecMachinePos = {};

    // Back inside the travel at a random place for an axis that ran onto a limit switch.
    std::array<double, 3> machine{}, zero{};
    // Without a machining document the two arrays stay zero, and the position shown becomes 0 on
    // all three axes.
    if (m_machineAxes) {
        m_machineAxes->GetMachinePosition(machine.data());
        for (int axis = 0; axis < 3; ++axis) {
            // Tests the two end switches of the axis, which are indices 1 and 2 for X, 4 and 5 for
            // Y, 7 and 8 for Z. An axis with neither flag set stays where it is.
            if (!m_bOverTravel[size_t(3 * axis + 1)] && !m_bOverTravel[size_t(3 * axis + 2)]) continue;
            const double r = RandomUnit();
            if (axis < 2) {
                const double half = m_machineAxes->GetHalfTravel(axis);
                // The place lies within 5 of minus half the travel. With r = 0.75 and half = 400
                // it is 2.5 - 400 = -397.5; half + placed is then 2.5, so the work-zero offset is
                // -2.5 for X and +2.5 for Y.
                const double placed = (r - 0.5) * 10.0 - half;
                const double offset = axis == 0 ? -(half + placed) : half + placed;
                m_machineAxes->PlaceAxis(axis, placed, offset);
            } else {
                // Z is placed between -55 and -45 without an offset; r = 0.75 gives -47.5.
                m_machineAxes->PlaceAxis(axis, (r - 0.5) * 10.0 - 50.0, 0.0);
            }
        }
        // Read again, because the loop may just have moved an axis.
        m_machineAxes->GetMachinePosition(machine.data());
        m_machineAxes->GetWorkZero(zero.data());
    }
    std::array<double, 3> position{};
    for (size_t i = 0; i < 3; ++i) position[i] = machine[i] - zero[i];
    SetCurrentPosition(position);
    SetWorkPosition(position);
    // The flags may be cleared only here, since the loop above needs them to find the axes to
    // move.
    m_bOverTravel = {};
    m_bLabSwitch = {};
    m_vecWorkPos2 = m_vecWorkPos;
    ClearReferenceMarks();
    for (int& count : m_nOverTravelCount) ++count;

    // Ends the repeat of a jog key that is still held down when the power goes.
    for (int slot = 1; slot <= kJogSlots; ++slot) KillJogTimer(1, slot);
    RefreshMode();
}

// Gives 0 to 1 with both ends included, as 32767 / 32767 is 1. With an empty random source the
// result is 0, so PowerOff then uses the low end of its range.
double CSIEMENS802SCRTDlg::RandomUnit() { return double(m_random ? m_random() : 0) / 32767.0; }

// ---- area and soft keys ------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::ResetAllPages() {
    ForEachPage([](CSinumerikAreaPage& page) { page.Reset(); });
}

void CSIEMENS802SCRTDlg::ForEachPage(const std::function<void(CSinumerikAreaPage&)>& call) {
    for (int area : {CSinumerikAreaPage::kMachine, CSinumerikAreaPage::kProgram, CSinumerikAreaPage::kParameter,
                     CSinumerikAreaPage::kServices, CSinumerikAreaPage::kDiagnosis})
        if (CSinumerikAreaPage* page = Page(area)) call(*page);
}

// Goes straight to the machine area from anywhere, the area menu included, and resets all pages so
// that none comes back in a half-finished state.
void CSIEMENS802SCRTDlg::OnMachineAreaKey() {
    if (!IsOn()) return;
    m_nPrevArea = m_nArea;
    m_nArea = 1;
    ResetAllPages();
    ShowRecallIndicator(0);
    ShowContinueIndicator(0);
    RefreshMode();
}

// Area 0 is the area menu, where key 1 to 5 picks the area of the same number. In an area the key
// belongs to its page. For example, key 5 in the menu opens diagnosis and also updates its
// commissioning hint.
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
        // Taken before the page runs, so the test for key 4 below still means the area the key was
        // pressed in, even if the page changes m_nArea.
        const int area = m_nArea;
        if (CSinumerikAreaPage* page = Page(area)) page->OnSoftKey(key);
        if (key == 4 && area == CSinumerikAreaPage::kDiagnosis)
            if (CSinumerikAreaPage* dg = Page(CSinumerikAreaPage::kDiagnosis)) dg->UpdateCommissioningHint();
    }
    if (key == 5)
        if (CSinumerikAreaPage* dg = Page(CSinumerikAreaPage::kDiagnosis)) dg->UpdateCommissioningHint();
    RefreshMode();
}

// Switches between the area menu and the area last left: from area 3 the first press stores 3 and
// shows the menu, the second goes back to 3 with its pages reset.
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
    // In the program area the key is not passed on; only the status line is redrawn.
    if (m_nArea != CSinumerikAreaPage::kProgram) RouteToPage([](CSinumerikAreaPage& page) { page.Select(); });
    RefreshStatusLine();
}

void CSIEMENS802SCRTDlg::OnInputKey() {
    if (!IsOn()) return;
    // The parameter and services areas do not get the input key through this route.
    if (m_nArea != CSinumerikAreaPage::kParameter && m_nArea != CSinumerikAreaPage::kServices)
        RouteToPage([](CSinumerikAreaPage& page) { page.Input(); });
    RefreshStatusLine();
}

// ---- messages ----------------------------------------------------------------------------------

void CSIEMENS802SCRTDlg::OnRunFinished() {
    EnableStartKey();
    g_RunFlag = 0;
}

void CSIEMENS802SCRTDlg::OnAxisReferenced(int axis) {
    // The axis comes from a message parameter, so a value outside 0 to 2 is dropped before it
    // reaches the page.
    if (axis < 0 || axis > 2) return;
    if (CSinumerikAreaPage* page = Page(CSinumerikAreaPage::kMachine)) page->ShowReferenceMark(axis, 1);
}

// Messages from the run arrive here and go to the same methods that other code may call directly.
// For kMsgAxisReferenced, wParam is the axis index. The key notice and unknown numbers have no
// effect.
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

// The position shown until now becomes the previous one, so each call moves both values on by one
// step.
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
    // Entry 0 stands for the area menu and has no page, so it gives null like a number outside 1
    // to 5.
    return area >= 1 && area <= 5 ? m_pages[size_t(area)].get() : nullptr;
}

CColorStaticST* CSIEMENS802SCRTDlg::Field(int id) const {
    // Uses find rather than the index operator, which would add an empty entry for an unknown id.
    const auto it = m_fields.find(id);
    return it == m_fields.end() ? nullptr : it->second;
}

CSinumerikPanelKey* CSIEMENS802SCRTDlg::Key(int id) const {
    const auto it = m_keys.find(id);
    return it == m_keys.end() ? nullptr : it->second;
}

CLedButton* CSIEMENS802SCRTDlg::LampKey(int n) const { return n >= 1 && n <= 12 ? m_ledKey[size_t(n - 1)] : nullptr; }

// Looks through fields, keys, pictures, lamp keys and override keys in this order, so an id used
// in two groups would give the earlier one; an unknown id gives null.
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

// ---- the one panel and how it is opened --------------------------------------------------------

void CSIEMENS802SCRTDlg::SetDocumentArea(QWidget* area) { g_documentArea = area; }

CSIEMENS802SCRTDlg* CSIEMENS802SCRTDlg::GetOrCreatePanel() {
    if (!g_panel) {
        // The constructor sets g_panel, so this happens only once while the panel lives. A
        // document area set later does not move a panel that already exists.
        auto* panel = new CSIEMENS802SCRTDlg(g_documentArea.data());
        if (!g_documentArea) panel->setAttribute(Qt::WA_DeleteOnClose, false);
        panel->Create();
    }
    return g_panel;
}

void CSIEMENS802SCRTDlg::RegisterLabFactory(std::function<QWidget*()> documentArea) {
    // The function runs when the lab asks for its window, not at registration, so the callback is
    // kept by copy. It sets the machine kind before the panel is made or fetched.
    CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, [documentArea] {
        SetCurrentMachineKind(kMachineKind);
        if (documentArea)
            if (QWidget* area = documentArea()) SetDocumentArea(area);
        return static_cast<CLabControllerWindow*>(GetOrCreatePanel());
    });
}
