/*
 * Builds the FANUC lathe unit's screen and ties it to the rest of the simulator. The current
 * instance is kept in g_unit; its constructor registers it as controller window, machining
 * controller and run hub, and its destructor withdraws what still points at it. Reports from a run
 * enter through nested host classes, which either store a value and ask for a delayed refresh or
 * act on the pages at once. Clicked keys go to OnKey, PC keys to m_keys. The controls exist once
 * CreateDlg has run, so the opening paths call it before they lay out or show the unit.
 */
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"
#include "controllers/fanuc0i/ladder/Fanuc0iMPagePLCLadder.h"
#include "controllers/fanuc0i/Fanuc0iCRT.h"
#include "controllers/fanuc0i/Fanuc0iCRTParts.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/HeldEditKeyFilter.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "controllers/fanuc0i/core/Fanuc0iLooks.h"
#include "controllers/fanuc0i/core/Fanuc0iModeNames.h"
#include "common/IniFile.h"
#include "lab/core/LibElem.h"
#include "controllers/fanuc0i/Fanuc0iBlockPage.h"
#include "controllers/fanuc0i/Fanuc0iCheckPage.h"
#include "machining/document/MachiningDocument.h"
#include "nc/FanucLatheConversion.h"
#include "lab/devices/systems/SystemFanuc0iMate.h"
#include "lab/model/EDeviceLabModel.h"
#include "nc/FanucProgramWord.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/gui/FontMap.h"
#include "platform/TextFormat.h"
#include "state/PositionFormat.h"
#include "state/ProgramChecks.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/CNCFuntionKey.h"
#include "ui/EkcncJogButton.h"
#include "ui/ColorStaticST.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <utility>
#include <cstdio>

using namespace fanuc0i;
using namespace fanuc0i::crt;

// The sink is a function-local static, so the setter and the callers share one object, built on
// first use. It is empty until set, and calling an empty std::function throws, which is why
// OnJogKeyRepeat tests it first.
std::function<void(const std::string&)>& fanuc0i::crt::StatusTextSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

namespace {

CFanuc0iCRT* g_unit = nullptr;
// A QPointer turns null when its widget is destroyed, so a unit created after that gets no parent
// instead of a dangling one.
QPointer<QWidget> g_documentArea;

// The fonts are named by their cell height; the glyphs take about five sixths of it.
QFont CellFont(const char* name, int cellHeight) { return kt::MappedFont(name, std::max(1, cellHeight * 5 / 6)); }

void RefreshUnitPages() {
    if (g_unit) g_unit->RefreshPages();
}

// The application's load of a selected program: the lathe's own directory files are taken, any
// other path is the program directory's to decide.
int TakeDirectoryProgram(const std::string& path) {
    const CStateParams* state = State();
    if (!g_unit || !state) return -1;
    // Bounded by the slot count and by the vector's size, because the two are separate values and
    // the count could run past the end. A match returns 1; no match, no unit or no state returns
    // -1.
    for (int i = 0; i < state->m_fanucSlotCount && i < int(state->m_fanucProgramNumbers.size()); ++i)
        if (CFanuc0iLibrary::ProgramFile(state->m_fanucProgramNumbers[size_t(i)]) == path) return 1;
    return -1;
}

// Tool tips of the keys (section "Fanuc0iCRT").
constexpr std::pair<int, const char*> kKeyTips[] = {
    {kKeyPos, "TIP01"},      {kKeyProg, "TIP02"},     {kKeyOfs, "TIP03"},   {kKeyShift, "TIP04"},  {kKeyCan, "TIP05"},
    {kKeyInput, "TIP06"},    {kKeyEOB, "TIP11"},      {kKeySys, "TIP21"},   {kKeyMsg, "TIP22"},    {kKeyGraph, "TIP23"},
    {kKeyAlter, "TIP24"},    {kKeyInsert, "TIP25"},   {kKeyDel, "TIP26"},   {kKeyPageUp, "TIP31"}, {kKeyPageDown, "TIP32"},
    {kKeyLeft, "TIP33"},     {kKeyRight, "TIP34"},    {kKeyUp, "TIP35"},    {kKeyDown, "TIP36"},   {kKeyHelp, "TIP41"},
    {kKeyReset, "TIP42"},
};

}  // namespace

// The unit's positions as the machining document reports them; each report refreshes the pages.
class CFanuc0iCRT::PositionDisplay : public IMachiningController {
public:
    explicit PositionDisplay(CFanuc0iCRT& unit) : m_unit(unit) {}
    // Called on the GUI thread for every point a run plays: stored, shown by the next refresh.
    void SetMachinePosition(double x, double y, double z) override {
        const double p[3] = {x, y, z};
        // The machine position has no flag that says it was reported, so null is passed. The work
        // position and the block end hand over theirs.
        m_unit.StoreReportedPosition(m_unit.m_reportedMachine, p, nullptr);
        m_unit.RequestRunRefresh();
    }
    void SetCurrentPosition(double x, double y, double z) override {
        const double p[3] = {x, y, z};
        m_unit.StoreReportedPosition(m_unit.m_reportedWork, p, &m_unit.m_positionReported);
        m_unit.RequestRunRefresh();
    }
    void SetWorkPosition(double x, double y, double z) override {
        const double p[3] = {x, y, z};
        m_unit.StoreReportedPosition(m_unit.m_blockEnd, p, &m_unit.m_blockEndReported);
        m_unit.RequestRunRefresh();
    }
    void SetExecutingBlock(int point) override {
        // Kept pending like the positions: a further report before the refresh overwrites it, so
        // of points 4 and 5 in quick succession 5 remains.
        m_unit.m_pendingBlock = point;
        m_unit.RequestRunRefresh();
    }
    void SetProgramLine(int line) override {
        m_unit.m_pendingLine = line;
        m_unit.RequestRunRefresh();
    }
    void RefreshPage() override { m_unit.RequestRunRefresh(); }

private:
    // Held by reference, as in the other nested hosts: the unit owns them through unique_ptr and
    // so outlives them.
    CFanuc0iCRT& m_unit;
};

// The turret's reach into the unit: its PMC table, timers, the owning device's I/O unit, the
// MDI program and the ALARM page.
// What the PMC screens of the SYSTEM key use of this unit.
class CFanuc0iCRT::PmcHost : public fanuc0i::IPmcCrt {
public:
    explicit PmcHost(CFanuc0iCRT& unit) : m_unit(unit) {}
    void SetCaption(int n, const std::string& text) override { m_unit.SetCaptionText(n, text); }
    void HighlightSoftKey(int n) override { m_unit.HighlightSoftKey(n); }
    void SetTitle(const std::string& text) override { m_unit.SetTitleText(text); }
    void SetProgramNumber(const std::string& text) override { m_unit.m_programNumberText->SetText(text); }
    void SetSequenceNumber(const std::string& text) override { m_unit.m_sequenceNumberText->SetText(text); }
    bool IsPowered() const override { return m_unit.IsCncOn(); }
    // The PMC screens read and clear the SYSTEM page's key-in line, the same line the ladder
    // callbacks in the constructor use, so text typed there serves both.
    std::string KeyInText() const override { return m_unit.m_pageSystem.KeyInLine()->Text(); }
    void ClearKeyIn() override { m_unit.m_pageSystem.KeyInLine()->Clear(); }
    void ShowStatusLine(bool shown) override { m_unit.ShowInfoBar(shown); }

private:
    CFanuc0iCRT& m_unit;
};

// Keeps the turret logic free of the unit's class: signals, timers, alarms and the MDI program are
// reached through this interface. m_turret is constructed from a reference to this object, so the
// host must be built before it.
class CFanuc0iCRT::TurretHost : public ITurretHost {
public:
    explicit TurretHost(CFanuc0iCRT& unit) : m_unit(unit) {}
    int GetPmcSignal(char letter, int byte, int bit) const override { return m_unit.GetPmcSignal(letter, byte, bit); }
    void SetPmcSignal(char letter, int byte, int bit, int value) override { m_unit.SetPmcSignal(letter, byte, bit, value); }
    void StartTimer(int id, int ms) override { m_unit.m_timers.SetTimer(id, ms); }
    void KillTimer(int id) override { m_unit.m_timers.KillTimer(id); }
    void SendToIOUnit(const std::string& terminal, int value) override {
        tag_IOOutputSignal signal;
        signal.text = terminal;
        signal.value = value;
        // The cast gives null when the unit has no owner or the owner is of another class, and the
        // signal is then dropped without notice to the turret.
        if (auto* device = dynamic_cast<CEDeviceSystemFanuc0iMateTC*>(m_unit.m_ownerDevice)) device->ForwardToIOUnit(signal);
    }
    void ClearMdiProgram() override { m_unit.ClearMdiProgram(); }
    void PostAlarm(int number, int axis) override { m_unit.PostAlarm(number, axis); }
    void ShowAlarmPage(int flag) override { m_unit.ShowAlarmPage(flag, -1); }
    void RedrawLab() override { RedrawActiveLabView(); }

private:
    CFanuc0iCRT& m_unit;
};

// PositionDisplay leaves its work to the refresh timer; this hub acts within the call on line
// changes, cursor resets, stops and over-travel. The machining document gets it through SetRunHub
// for the lathe's window.
class CFanuc0iCRT::UnitRunHub : public CIdleRunHub {
public:
    explicit UnitRunHub(CFanuc0iCRT& unit) : m_unit(unit) {}
    void SetProgramLine(int line) override {
        m_unit.ShowExecutingBlock(line);
        m_unit.UpdateRunPages(0, 0, 0);
    }
    void ResetCursor() override {
        m_unit.ShowExecutingBlock(0);
        m_unit.ClearMdiProgram();
        m_unit.ClearDistanceToGo();
    }
    void RunStopped() override {
        // The next run's end is a part of its own.
        g_FanucLatheSettings.partEndCounted = false;
        m_unit.OnMachineStateChanged();
    }
    // 506 or 507 on the alarm line and page.
    void OverTravel(int axis, int side) override {
        const int alarm = State() ? State()->FanucOverTravel(axis, side) : 0;
        if (!alarm) return;
        // The axis is counted from 0 here and posted from 1, so axis 0 goes out as 1. A code of 0
        // has already returned above, leaving the alarm page as it was.
        m_unit.PostAlarm(alarm, axis + 1);
        m_unit.ShowAlarmPage(1, -1);
    }

private:
    CFanuc0iCRT& m_unit;
};

// ---- construction ------------------------------------------------------------------------------

CFanuc0iCRT::CFanuc0iCRT(QWidget* parent)
    : CCNCBaseDialog(kTemplateId, parent),
      m_pagePos(*this, this),
      m_pagePrg(*this, this),
      m_pageOft(*this, this),
      m_pageGraph(*this, this),
      m_pageAlarm(*this, this),
      m_pageSystem(*this, this),
      m_pageMonitor(*this, this),
      m_screenColour(kScreenBrush),
      m_positionDisplay(std::make_unique<PositionDisplay>(*this)),
      m_turretHost(std::make_unique<TurretHost>(*this)),
      m_turret(*m_turretHost, m_terminals) {
    // Loaded ahead of the PMC page below, which is built over this same table.
    m_pmc.table.LoadSignalTable(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "pmc_param", "pmc_status_addr.ini")));
    g_unit = this;
    setObjectName(QStringLiteral("fanuc0iTCrt"));
    // With a parent the unit is a plain child widget placed in the parent's coordinates; without
    // one it stays a window of its own. ShowCRTWindow handles both cases.
    if (parent) setWindowFlags(Qt::Widget);
    setFocusPolicy(Qt::StrongFocus);
    m_prompts = {"FORMAT ERROR", "WRITE PROTECT", "DATA IS OUT OF RANGE", "TOO MANY DIGITS", "WRONG MODE", "EDIT REJECTED", ""};
    // CellFont works in whole numbers: a cell height of 28 gives 23, 15 gives 12 and 14 gives 11.
    m_fontVerdana28 = CellFont("Verdana", 28);
    m_fontVerdana15 = CellFont("Verdana", 15);
    m_fontTimes14 = CellFont("Times New Roman", 14);
    for (const auto& [i, rgb] : {std::pair{0, kt::RGB(240, 240, 240)}, std::pair{1, kt::RGB(30, 30, 30)},
                                 std::pair{2, kt::RGB(240, 240, 240)}, std::pair{3, kt::RGB(100, 100, 100)}})
        m_pens[size_t(i)] = QPen(kt::ToQColor(rgb), 1);
    const std::pair<int, CFanuc0iScreenPage*> pages[] = {
        {CFanuc0iCrtKeys::kPos, &m_pagePos},       {CFanuc0iCrtKeys::kProg, &m_pagePrg},
        {CFanuc0iCrtKeys::kOfs, &m_pageOft},       {CFanuc0iCrtKeys::kAlarm, &m_pageAlarm},
        {CFanuc0iCrtKeys::kGraph, &m_pageGraph},   {CFanuc0iCrtKeys::kSystem, &m_pageSystem},
        {CFanuc0iCrtKeys::kMonitor, &m_pageMonitor}};
    // m_keys holds the pages by index and PageOfIndex reads them back from there, so a page
    // missing from this table can't be found by its key.
    for (const auto& [index, page] : pages) m_keys.SetPage(index, page);
    // The PMC menu of the SYSTEM key over this unit's signal table.
    m_pmcHost = std::make_unique<PmcHost>(*this);
    auto* pmc = new CFanuc0iPagePLCCtrlSys(*m_pmcHost, m_pmc.table, &m_pageSystem);
    pmc->hide();
    CFanuc0iMPagePLCLadder::Host ladder;
    ladder.setCaption = [this](int n, const CLadderListModel::Caption& key) {
        // Soft keys are numbered 1 to 5 while m_captions starts at 0. A number outside that range
        // is ignored, which keeps the index below valid.
        if (n < 1 || n > 5) return;
        // keep leaves the caption's text and key id as they are; the picture is set in both cases.
        if (!key.keep) {
            SetCaptionText(n, key.text);
            m_captions[size_t(n - 1)]->SetKeyId(key.keyId, key.mode);
        }
        m_captions[size_t(n - 1)]->SetPicture(key.picture);
    };
    ladder.highlightSoftKey = [this](int n) { HighlightSoftKey(n); };
    ladder.millHost = false;
    // Selected records are marked while the milling unit is there and off.
    ladder.highlightSelected = [] { return GetFanucCrt(FanucCrtUnit::Mill) && !(State() && State()->IsPowerOn()); };
    ladder.keyInText = [this] { return m_pageSystem.KeyInLine()->Text(); };
    ladder.clearKeyIn = [this] { m_pageSystem.KeyInLine()->Clear(); };
    // The callbacks are moved into the page here, so they have to be complete above this line.
    // Anything assigned to ladder afterwards would not reach the page.
    m_pageLadder = new CFanuc0iMPagePLCLadder(std::move(ladder), pmc);
    m_pageLadder->OnInitDialog();
    m_pageLadder->hide();
    m_ladderSub = std::make_unique<fanuc0i::CLadderSubPage>(*m_pageLadder, pmc);
    pmc->SetLadderPage(m_ladderSub.get());
    m_pmcIo = std::make_unique<fanuc0i::CPmcIoPages>(*m_pmcHost, *pmc);
    m_pageSystem.SetPmcPage(pmc);
    // END in the boot monitor restarts the unit into POS.
    m_pageMonitor.SetRestart([this] { SetPower(0); }, [this] { SetPower(1); });

    // The registrations from here on hand out pointers into the unit or callbacks that use it. One
    // added here that holds the unit needs its counterpart in the destructor.
    CLabControllerWindow::Set(kFanuc0iT, this);
    SetFanucCrt(FanucCrtUnit::Lathe, this);
    SetMachiningController(WINDOW_FANUC_T, m_positionDisplay.get());
    m_runHub = std::make_unique<UnitRunHub>(*this);
    m_runRefresh = new QTimer(this);
    // Single shot: one start gives one ApplyRunRefresh, so a run that reports many points between
    // two timeouts need not repaint for each of them.
    m_runRefresh->setSingleShot(true);
    connect(m_runRefresh, &QTimer::timeout, this, [this] { ApplyRunRefresh(); });
    CMachiningDocument::SetRunHub(WINDOW_FANUC_T, m_runHub.get());
    // The lathe's frame, travel and reference: lathe points are not the mill model's.
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetUpHnc21tLathe();
    SetCrtRefreshHook(&RefreshUnitPages);
    SetOwnProgramListHook(MACHINE_FANUC_TC, &TakeDirectoryProgram);
    SetOwnProgramListHook(MACHINE_FANUC_TD, &TakeDirectoryProgram);
    // Goes through g_unit instead of capturing this, so it can still be called after the unit is
    // gone and then answers -1. The position provider below does capture this, which is why the
    // destructor replaces it with an empty one.
    CFanuc0iLineInputCtrl::SetVariantSource(false, [] { return g_unit ? g_unit->Variant() : -1; });
    SetAxisPositionProvider([this](AxisPositionInputs& in) { FillPositionInputs(in); });
    // The key is mapped with shift off, so whether a held key counts as an edit key depends on the
    // key and the keypad flag alone.
    new CHeldEditKeyFilter(this, [](int key, bool keypad) { return IsEditKey(MapPcKey(key, false, keypad).key); });
    TakeTurretTool();
}

// Takes the unit apart from the active parts inwards: timers, the PMC page, then the
// registrations. A registration is compared with this unit's own pointer first, so one that
// another object has taken over since is left alone.
CFanuc0iCRT::~CFanuc0iCRT() {
    // No turret timer may fire into a unit that is going.
    m_turret.StopTimers();
    // The PMC screens hold the signal table, which goes before the child windows do.
    CFanuc0iPagePLCCtrlSys* pmc = m_pageSystem.PmcPage();
    // Detached before the delete, so that the SYSTEM page is not left with a pointer to a
    // destroyed page.
    m_pageSystem.SetPmcPage(nullptr);
    delete pmc;
    if (CLabControllerWindow::Get(kFanuc0iT) == this) CLabControllerWindow::Set(kFanuc0iT, nullptr);
    if (GetFanucCrt(FanucCrtUnit::Lathe) == this) SetFanucCrt(FanucCrtUnit::Lathe, nullptr);
    if (GetMachiningController(WINDOW_FANUC_T) == m_positionDisplay.get()) SetMachiningController(WINDOW_FANUC_T, nullptr);
    if (CMachiningDocument::GetWindowRunHub(WINDOW_FANUC_T) == m_runHub.get()) CMachiningDocument::SetRunHub(WINDOW_FANUC_T, nullptr);
    // The hooks are not compared one by one; g_unit stands for their owner. If a newer unit has
    // replaced it, the hooks belong to that unit and stay.
    if (g_unit == this) {
        SetCrtRefreshHook(nullptr);
        SetOwnProgramListHook(MACHINE_FANUC_TC, nullptr);
        SetOwnProgramListHook(MACHINE_FANUC_TD, nullptr);
        SetAxisPositionProvider({});
        g_unit = nullptr;
    }
}

CFanuc0iCRT* CFanuc0iCRT::Instance() { return g_unit; }

// Matters for a unit created later: one that exists keeps the parent it was built with.
void CFanuc0iCRT::SetDocumentArea(QWidget* area) { g_documentArea = area; }

void CFanuc0iCRT::SetStatusTextSink(std::function<void(const std::string&)> sink) { StatusTextSink() = std::move(sink); }

// The first call builds the unit and brings up the controller data; later calls return the same
// pointer and change nothing. The new unit is left hidden with the power flag cleared, and ShowAt
// or Open puts it on the screen.
CFanuc0iCRT* CFanuc0iCRT::GetOrCreateUnit() {
    if (!g_unit) {
        // What the controller system device does when it opens its controller.
        const bool afterOther = State() && !State()->GetControllerFolder().empty() && State()->GetControllerFolder() != "fanuc0it";
        // afterOther is worked out above, before this reload, while the folder can still name the
        // previous controller. An empty folder or "fanuc0it" gives false; another name such as
        // "fanuc0im" gives true and makes the program page take its selected program below.
        if (State()) {
            State()->InitDeviceData();
            State()->ApplyLanguageParam(1);
            State()->ReloadControllerData("fanuc0it");
        }
        auto* unit = new CFanuc0iCRT(g_documentArea.data());
        // The layout, menu and caption calls that follow work on controls that CreateDlg builds,
        // so it must come first.
        unit->CreateDlg();
        if (afterOther) unit->m_pagePrg.TakeSelectedProgram();
        unit->LayoutItems(0);
        unit->SetFunctionKeyPos();
        unit->SetMenu();
        if (State()) State()->SetPowerOn(0);
        unit->LoadLanguageTexts();
        unit->SetCtrlParam(unit->Variant());
        unit->OnMachineStateChanged();
        unit->ApplyLayout(0);
        unit->RefreshPages();
        unit->ReloadSystemParameters();
        unit->hide();
    }
    return g_unit;
}

void CFanuc0iCRT::RegisterLabFactory(std::function<QWidget*()> documentArea) {
    // The document area is asked for on each call but serves as parent when the unit is first
    // created. The callback is captured by value because the factory runs after RegisterLabFactory
    // has returned.
    CLabControllerWindow::SetFactory(kFanuc0iT, [documentArea] {
        if (documentArea)
            if (QWidget* area = documentArea()) SetDocumentArea(area);
        CFanuc0iCRT* unit = GetOrCreateUnit();
        // A lab closing its controllers lets go of the unit while it lives on: take it back.
        if (unit && !CLabControllerWindow::Get(kFanuc0iT)) CLabControllerWindow::Set(kFanuc0iT, unit);
        return static_cast<CLabControllerWindow*>(unit);
    });
}

// May be called again at will: m_created makes later calls return true at once. The flag is set
// before the work, so a nested call can't build the controls twice. BuildControls precedes
// OnInitDialog, which writes into the controls it made.
bool CFanuc0iCRT::CreateDlg() {
    if (m_created) return true;
    m_created = true;
    BuildControls();
    return OnInitDialog();
}

bool CFanuc0iCRT::OnInitDialog() {
    m_fontLarge = CellFont("White Rabbit", 24);
    m_fontMiddle = CellFont("White Rabbit", 14);
    m_fontSmall = CellFont("White Rabbit", 10);
    PlaceKeys();
    m_title->SetText(g_LangFanucPages.GetValueNoMark("CFanuc0iCRT", "TITLE"));
    const char* const captionKeys[] = {"ABS", "REL", "ALL"};
    // The three texts go to the first three of the five captions; the last two get none here.
    for (int i = 0; i < 3; ++i) m_captions[size_t(i)]->SetKeyText(g_LangFanucPages.GetValueNoMark("CFanuc0iCRT", captionKeys[i]));
    m_spindle->SetText("S   0  L   0%");
    m_spindle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_spindle, m_promptLine, m_spare}) hidden->hide();
    SetCtrlParam(m_variant);
    AddToolTips();
    return true;
}

void CFanuc0iCRT::BuildControls() {
    // Both ends belong to the range, so kLastKey gets a button too.
    for (int id = kFirstKey; id <= kLastKey; ++id) BuildKey(id);
    for (int n = 0; n < 5; ++n) {
        auto* caption = new CCNCFuntionKey(this);
        // Qt passes mouse events through a widget with this attribute, so a caption lying over the
        // screen does not swallow a click meant for what is beneath it. The text cells below are
        // set the same way.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_captions[size_t(n)] = caption;
    }
    for (int n = 0; n < 2; ++n) {
        auto* arrow = new CCNCFuntionKey(this);
        arrow->SetTriangleMode(true);
        arrow->SetTriangleDirection(n == 0 ? CCNCFuntionKey::kLeft : CCNCFuntionKey::kRight);
        m_arrowCaptions[size_t(n)] = arrow;
    }
    auto text = [this] {
        auto* t = new CColorStaticST(this);
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        return t;
    };
    m_title = text();
    m_programNumberText = text();
    m_sequenceNumberText = text();
    m_spare = text();
    m_spindle = text();
    m_promptLine = text();
    m_statusLine = new CFanucInfoBar(this);
    m_statusLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_programNumberText->SetText("O0000");
    m_sequenceNumberText->SetText("N00000");
    m_closeButton = new QPushButton(QStringLiteral("\u00d7"), this);
    m_closeButton->setObjectName(QStringLiteral("fanuc0iTCrtClose"));
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setFlat(true);
    m_closeButton->setFixedSize(18, 18);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { OnCloseButton(); });
}

// The id does three jobs: control id, index into m_keyButtons and argument for OnKey. The lambda
// captures it by value, so the button keeps its own id after this call ends.
void CFanuc0iCRT::BuildKey(int id) {
    CBitmapButton* key = IsNumberKey(id) ? new CEkcncJogButton(this) : new CBitmapButton(this);
    key->setObjectName(QStringLiteral("fanuc0iKey%1").arg(id));
    key->SetDlgCtrlID(id);
    // Without this a clicked key would take the focus, and the PC's space bar would then press
    // that key again instead of reaching the unit's keyPressEvent.
    key->setFocusPolicy(Qt::NoFocus);
    connect(key, &QAbstractButton::clicked, this, [this, id] { OnKey(id); });
    m_keyButtons[id] = key;
}

// Looks among the keys first, then the captions by offset (kFirstCaption + 2 is m_captions[2]),
// then the single controls; an unknown id gives null. find is used because operator[] would add an
// entry, which a const method can't do.
QWidget* CFanuc0iCRT::Control(int id) const {
    if (const auto it = m_keyButtons.find(id); it != m_keyButtons.end()) return it->second;
    if (id >= kFirstCaption && id < kFirstCaption + 5) return m_captions[size_t(id - kFirstCaption)];
    switch (id) {
    case kTitle: return m_title;
    case kProgramNumber: return m_programNumberText;
    case kSequenceNumber: return m_sequenceNumberText;
    case kStatusLine: return m_statusLine;
    case kLeftArrowCaption: return m_arrowCaptions[0];
    case kRightArrowCaption: return m_arrowCaptions[1];
    case kCloseButton: return m_closeButton;
    default: return nullptr;
    }
}

// The cast gives null for an empty slot as well as for a page of another class, so callers have to
// test the result.
CFanuc0iScreenPage* CFanuc0iCRT::PageOfIndex(int index) const {
    return dynamic_cast<CFanuc0iScreenPage*>(m_keys.PageAt(index));
}

CFanuc0iScreenPage* CFanuc0iCRT::Page(int index) const { return PageOfIndex(index); }

// Language index 0 picks the "cn" file and any other value the "en" file. The texts are read into
// the shared g_LangFanucPages, so widgets filled earlier keep their old text until they are set
// again.
void CFanuc0iCRT::LoadLanguageTexts() {
    const std::string file = g_LanguageIndex != 0 ? "fanuc0it_lan_en.ini" : "fanuc0it_lan_cn.ini";
    g_LangFanucPages.SetPath(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "lang", file)));
    g_LangFanucPages.ReadFile();
    // Before CreateDlg there are no widgets to update. The file is still read, and OnInitDialog
    // then takes the title from it.
    if (m_created) {
        m_title->SetText(g_LangFanucPages.GetValueNoMark("CFanuc0iCRT", "TITLE"));
        AddToolTips();
    }
}

// Run again after a change of language. With tips switched off, or no state, an empty string is
// set, which removes a tip given earlier.
void CFanuc0iCRT::AddToolTips() {
    const bool tips = State() && State()->m_controlTip;
    // operator[] adds a null entry for an id without a button, and the test then skips it.
    for (const auto& [id, key] : kKeyTips)
        if (CBitmapButton* button = m_keyButtons[id])
            button->setToolTip(tips ? kt::FromCp936(g_LangFanucPages.GetValueNoMark("Fanuc0iCRT", key)) : QString());
}

// A language change before the controls exist is not acted on here. In either case the event goes
// on to the base class.
void CFanuc0iCRT::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && m_created) {
        // The screens' texts in the session's new language: the controller-text file (which the
        // language parameter holds to until it is applied again) and the unit's own.
        if (State()) State()->ApplyLanguageParam(1);
        LoadLanguageTexts();
        RefreshPages();
    }
    CCNCBaseDialog::changeEvent(event);
}

// Closing hides the unit and no more: it keeps its registrations and its state, and a later ShowAt
// or Open shows the same instance.
void CFanuc0iCRT::OnCloseButton() { hide(); }

// x and y are global screen coordinates, while move works in the parent's, hence the mapping. The
// size is set when a background width is known; otherwise the present size stays.
void CFanuc0iCRT::ShowCRTWindow(int x, int y) {
    const QPoint at = parentWidget() ? parentWidget()->mapFromGlobal(QPoint(x, y)) : QPoint(x, y);
    move(at);
    if (m_backgroundWidth > 0) resize(m_backgroundWidth, m_backgroundHeight);
    show();
    raise();
    // PC keys reach keyPressEvent while the unit has the focus, so showing it without this would
    // leave typing with the previous widget.
    setFocus();
}

// ---- the lab's controller window ---------------------------------------------------------------

int CFanuc0iCRT::SetOwnerDevice(CLibElem* device) {
    // A null device just detaches the owner and leaves the screen as it is. After that
    // TurretHost::SendToIOUnit has nowhere to send its signals.
    m_ownerDevice = device;
    if (!device) return 1;
    CreateDlg();
    const OwnerLook look = OwnerLookOf(device->GetTypeName());
    SetOwnerLegend(look.legend);
    // A negative style means the device type sets none, and g_ControlVariant keeps its value. This
    // is done before the texts, layout and pages are renewed below.
    if (look.style >= 0) g_ControlVariant = look.style;
    LoadLanguageTexts();
    SetCtrlParam(look.variant);
    OnMachineStateChanged();
    ApplyLayout(0);
    RefreshPages();
    update();
    return 1;
}

void CFanuc0iCRT::RegisterIOLinkUnit(CLibElem* unit) {
    if (unit) AddIOLinkUnit(unit->GetEID());
}

// Ids are kept once, in the order they were first added, so registering the same unit again has no
// effect.
void CFanuc0iCRT::AddIOLinkUnit(int id) {
    if (std::find(m_ioLinkUnits.begin(), m_ioLinkUnits.end(), id) == m_ioLinkUnits.end()) m_ioLinkUnits.push_back(id);
}

// Unlike Open, this reloads no controller data and selects no program: it takes the lathe's turn,
// makes sure the controls exist and shows the unit at a global point.
void CFanuc0iCRT::ShowAt(int x, int y) {
    if (State()) State()->TakeFanucTurn(CStateParams::FanucUnit::Lathe);
    CreateDlg();
    ShowCRTWindow(x, y);
}

void CFanuc0iCRT::Open() {
    // Back from another controller, whose files were in place: the unit reads its own again, so
    // that it neither shows nor writes over the other's offsets and programs.
    const bool reloaded = State() && !State()->GetControllerFolder().empty() && State()->GetControllerFolder() != "fanuc0it";
    // The result is kept in reloaded because the steps that depend on it come later: the turret
    // tool right after the reload, the program once the lathe has its turn and the controls exist.
    if (reloaded) State()->ReloadControllerData("fanuc0it");
    if (reloaded) TakeTurretTool();
    // Its own library in place of the mill's directory, over the paths the reload put there.
    if (State()) State()->TakeFanucTurn(CStateParams::FanucUnit::Lathe);
    CreateDlg();
    // The work file and the program buffer were the other controller's: the unit's selected
    // program takes their place, or none, so that no edit goes into the other's file.
    if (reloaded) m_pagePrg.TakeSelectedProgram();
    // No program chosen yet (a fresh installation): the library lists its folder's shipped
    // programs when it lists none, and the first, the demonstration, is the one MEM runs.
    if (CFanuc0iLibrary* library = m_pagePrg.Library(); library && library->CurrentIndex() < 0 && !g_RunFlag.load()) {
        // Reached with no program selected and no run active, so an existing choice is kept and
        // the program is not exchanged under a run. The folder is listed first so that index 0 has
        // something to refer to.
        library->ListProgramFolder();
        library->SelectIndex(0);
    }
    // A unit already on the screen keeps its place. A hidden one goes to the top left corner of
    // its parent, or stays at its own position when it has none.
    if (!isVisible()) {
        const QWidget* area = parentWidget();
        move(area ? QPoint(0, 0) : pos());
    }
    if (m_backgroundWidth > 0) resize(m_backgroundWidth, m_backgroundHeight);
    show();
    raise();
    setFocus();
}

void CFanuc0iCRT::SetPositions(const double machine[3], const double work[3]) {
    SetMachinePosition(machine);
    SetWorkPosition(work);
}

int CFanuc0iCRT::IsPowered() const { return IsCncOn() ? 1 : 0; }

bool CFanuc0iCRT::IsCncOn() const { return State() && State()->IsPowerOn(); }

int CFanuc0iCRT::OperatingMode() const { return g_OperatingMode.load(); }

// The leading :: picks the free function; without it the name would find this member, which would
// call itself without end.
int CFanuc0iCRT::CheckProgramWord(const std::string& text) { return ::CheckProgramWord(text); }

// ---- PMC signals and the turret ----------------------------------------------------------------

int CFanuc0iCRT::GetPmcSignal(char letter, int byte, int bit) const { return m_pmc.GetPmcSignal(letter, byte, bit); }

void CFanuc0iCRT::SetPmcSignal(char letter, int byte, int bit, int value) { m_pmc.SetPmcSignal(letter, byte, bit, value); }

// The turret gets the MDI program's text as it stands at this moment, so the text must be in place
// before indexing starts.
void CFanuc0iCRT::StartTurretIndex() { m_turret.StartTurretIndex(m_pagePrg.MdiProgramText()); }

// The id is passed on unchecked; the turret starts its timers through TurretHost::StartTimer and
// has to recognise its own ids.
void CFanuc0iCRT::OnTimer(int id) { m_turret.OnTimer(id); }

void CFanuc0iCRT::SaveState(const std::string& section, CIniFile& file) {
    file.SetValue(section, "CURMODE", std::to_string(g_OperatingMode.load()));
}

// The current mode is handed to the reader along with the section. g_OperatingMode is shared
// beyond this unit, so loading a lab changes the mode for its other readers too.
void CFanuc0iCRT::LoadState(const std::string& section, CIniFile& file) {
    g_OperatingMode = ReadLabFileMode(file, section, g_OperatingMode.load());
}

// The operating mode, under CURMODE, is what this unit stores in a lab file; LoadControllerData
// reads it back. Both return 1 in every case.
int CFanuc0iCRT::SaveControllerData(const std::string& section, CIniFile& file) {
    SaveState(section, file);
    return 1;
}

int CFanuc0iCRT::LoadControllerData(const std::string& section, CIniFile& file) {
    LoadState(section, file);
    return 1;
}

// ---- keys --------------------------------------------------------------------------------------

void CFanuc0iCRT::ShowShiftState(bool on) {
    CBitmapButton* shift = m_keyButtons[kKeyShift];
    // Variants 3, 4 and 5 use the second set of shift pictures. The same picture id is passed
    // twice below, so the look follows the shift state and not the mouse button.
    const bool second = m_variant == 3 || m_variant == 4 || m_variant == 5;
    SetKeyPictures(shift, ShiftPictureId(second, on), ShiftPictureId(second, on), kKeyShift);
}

void CFanuc0iCRT::OnJogKeyRepeat(int id) {
    // Clears the status text before the repeat is handled as an ordinary press of that key. The
    // test covers a sink that was never set.
    if (StatusTextSink()) StatusTextSink()("");
    OnKey(id);
}

kt::LRESULT CFanuc0iCRT::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    // The repeat message carries the key's control id in wParam, the id BuildKey gave the button.
    // Other messages go to the base class.
    if (message == kMsgJogKeyRepeat) {
        OnJogKeyRepeat(int(wParam));
        return 0;
    }
    return CCNCBaseDialog::OnWindowMessage(message, wParam, lParam);
}

// m_keys decides with the run flag and the auto-repeat flag in hand, so it can refuse a key during
// a run or while it is held. A key it does not take goes to the base class unaccepted.
void CFanuc0iCRT::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (m_keys.OnPcKey(event->key(), shift, keypad, g_RunFlag.load() != 0, event->isAutoRepeat())) {
        event->accept();
        return;
    }
    CCNCBaseDialog::keyPressEvent(event);
}

// Returns whether the window was visible before the call, 1 or 0, and 0 for null.
int ShowChildWindow(QWidget* window, int show) {
    if (!window) return 0;
    // isVisible and isHidden are not opposites in Qt: a child that was not hidden itself, inside a
    // hidden parent, is neither. For such a child this returns 0, yet show = 0 still hides it, so
    // it does not appear when the parent is shown.
    const int wasVisible = window->isVisible() ? 1 : 0;
    if (show && window->isHidden()) window->show();
    else if (!show && !window->isHidden()) window->hide();
    return wasVisible;
}
