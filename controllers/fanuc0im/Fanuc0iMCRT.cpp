#include "controllers/fanuc0im/Fanuc0iMCRT.h"

#include "controllers/fanuc0im/Fanuc0iMBlockPage.h"
#include "controllers/fanuc0im/Fanuc0iMCheckPage.h"
#include "controllers/fanuc0im/Fanuc0iMPageGraph.h"
#include "controllers/fanuc0im/Fanuc0iMPageOft.h"
#include "controllers/fanuc0i/Fanuc0iPageSysParam.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSCommon.h"
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMenu.h"
#include "controllers/fanuc0i/ladder/Fanuc0iMPagePLCLadder.h"
#include "controllers/fanuc0im/Fanuc0iMLibPage.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "controllers/fanuc0i/HeldEditKeyFilter.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/FanucInfoBar.h"
#include "controllers/fanuc0i/Fanuc0iPageSysMonitorMenu.h"
#include "controllers/fanuc0im/core/Fanuc0iMModes.h"
#include "controllers/fanuc0im/core/Fanuc0iMVariants.h"
#include "controllers/fanuc0im/core/MillKeys.h"
#include "controllers/fanuc0im/core/PadImages.h"
#include "controllers/fanuc0im/core/PanelKeys.h"
#include "controllers/fanuc0im/core/PosFormats.h"
#include "lab/core/LibElem.h"
#include "machining/run/ProgramRun.h"
#include "nc/LumoCFLBuffer_M.h"
#include "state/ProgramLink.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"
#include "platform/DiagnosticLog.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/CNCFuntionKey.h"
#include "ui/ColorStaticST.h"
#include "ui/OpenFileDialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QPointer>

#include <algorithm>
#include <filesystem>

using namespace fanuc0im;
using fanuc0im::CWordEditor;

namespace {

CFanuc0iMCRT* g_unit = nullptr;
QPointer<QWidget> g_documentArea;

constexpr kt::COLORREF kScreen = kt::RGB(198, 214, 200);

CStateParams* State() { return g_pStateParams; }

// The application's load of a selected program: the directory's own files are taken, any other
// path is the program directory's to decide.
int TakeDirectoryProgram(const std::string& path) {
    if (!g_unit) return -1;
    const fanuc0im::CMillLibrary& library = g_unit->Library();
    for (int i = 0; i < library.Count(); ++i)
        if (CMillLibrary::ProgramFile(library.Number(i)) == path) return 1;
    return -1;
}

void RefreshUnitPages() {
    if (g_unit) g_unit->RefreshPages();
}

}  // namespace

// The unit's positions as the machining document reports them; the three pushes of a run frame
// give one refresh.
class CFanuc0iMCRT::PositionDisplay : public IMachiningController {
public:
    explicit PositionDisplay(CFanuc0iMCRT& unit) : m_unit(unit) {}
    void SetMachinePosition(double x, double y, double z) override {
        const double p[3] = {x, y, z};
        m_unit.m_pagePos.SetMachine(p);
        m_unit.m_refreshOnce.Request();
    }
    void SetCurrentPosition(double x, double y, double z) override {
        const double p[3] = {x, y, z};
        m_unit.m_pagePos.SetAbsolute(p);
        m_unit.m_refreshOnce.Request();
    }
    void SetWorkPosition(double x, double y, double z) override {
        const double p[3] = {x, y, z};
        m_unit.m_pagePos.SetEndPoint(p);
        m_unit.m_refreshOnce.Request();
    }
    // The run's point carries its program line.
    void SetExecutingBlock(int line) override { m_unit.ShowExecutingBlock(line); }
    // The MDI run reports the line it plays.
    void SetProgramLine(int line) override {
        if (g_OperatingMode.load() == 7) m_unit.ShowMdiExecutingLine(line);
    }
    void RefreshPage() override { m_unit.m_refreshOnce.Request(); }

private:
    CFanuc0iMCRT& m_unit;
};

// What a run reports to the unit (the run posts each call to the GUI thread): its lines mark the
// executing block; its end ends the panel's cycle, the MDI program and the block mark.
class CFanuc0iMCRT::UnitRunHub : public CIdleRunHub {
public:
    explicit UnitRunHub(CFanuc0iMCRT& unit) : m_unit(unit) {}
    void SetProgramLine(int line) override { m_unit.ShowExecutingBlock(line); }
    // A run stopped by RESET leaves no move to go.
    void ResetCursor() override { m_unit.m_pagePos.ClearDistanceToGo(); }
    void RunStopped() override {
        // The next run's end is a part of its own.
        if (State()) State()->m_fanucMill.partEndCounted = false;
        EndFanucCycle();
        m_unit.ResetMdiProgram();
        m_unit.ShowExecutingBlock(-1);
        m_unit.OnMachineStateChanged();
    }
    // 506 or 507 on the alarm line and page.
    void OverTravel(int axis, int side) override {
        const int alarm = State() ? State()->FanucOverTravel(axis, side) : 0;
        if (!alarm) return;
        m_unit.PostAlarm(alarm, axis + 1);
        m_unit.ShowAlarmPage(1, -1);
    }

private:
    CFanuc0iMCRT& m_unit;
};

// The unit's PMC table as the panel-key table reads and writes it.
class CFanuc0iMCRT::PmcSignals : public fanuc0im::IPmcSignals {
public:
    explicit PmcSignals(fanuc0i::CPlcSignalTable& table) : m_table(table) {}
    int GetSignal(const std::string& letter, int byte, int bit) override { return m_table.GetSignal(letter, byte, bit); }
    bool SetSignal(const std::string& letter, int byte, int bit, int value) override { return m_table.SetSignal(letter, byte, bit, value); }

private:
    fanuc0i::CPlcSignalTable& m_table;
};

// What the PMC screens write on this unit: captions, header and the SYSTEM key-in line.
class CFanuc0iMCRT::PmcCrt : public fanuc0i::IPmcCrt {
public:
    explicit PmcCrt(CFanuc0iMCRT& unit) : m_unit(unit) {}
    void SetCaption(int n, const std::string& text) override { m_unit.SetCaptionText(n, text); }
    void HighlightSoftKey(int n) override { m_unit.HighlightSoftKey(n); }
    void SetTitle(const std::string& text) override { m_unit.SetTitleText(text); }
    void SetProgramNumber(const std::string& text) override { m_unit.m_programNumber->SetText(text); }
    void SetSequenceNumber(const std::string& text) override { m_unit.m_sequenceNumber->SetText(text); }
    bool IsPowered() const override { return m_unit.IsCncOn(); }
    std::string KeyInText() const override { return m_unit.m_sysKeyIn->Text(); }
    void ClearKeyIn() override { m_unit.m_sysKeyIn->Clear(); }
    void ShowStatusLine(bool shown) override { m_unit.m_statusLine->setVisible(shown); }

private:
    CFanuc0iMCRT& m_unit;
};

// What the PROG menus do on this unit.
class CFanuc0iMCRT::PrgViewsHost : public fanuc0im::IPrgViewsHost {
public:
    explicit PrgViewsHost(CFanuc0iMCRT& unit) : m_unit(unit) {}
    bool HasSubPage(fanuc0im::PrgSubPage) const override { return true; }
    void ShowCheckDisplay(bool relative) override {
        relative ? m_unit.m_pageCheck->ShowRelative() : m_unit.m_pageCheck->ShowAbsolute();
    }
    void ShowBlockDisplay(bool second) override {
        second ? m_unit.m_pageBlock->ShowNextBlockDisplay() : m_unit.m_pageBlock->ShowModalDisplay();
    }
    bool Running() const override { return g_RunFlag.load() != 0; }
    void ClearKeyIn() override { m_unit.m_keyIn->Clear(); }
    void SearchSequenceNumber() override { m_unit.m_pagePrg->SearchSequenceNumber(); }
    void SearchForward() override { m_unit.m_pagePrg->Editor().SearchForward(); }
    void SearchBackward() override { m_unit.m_pagePrg->Editor().SearchBackward(); }
    void RewindCursor() override { m_unit.m_pagePrg->RewindCursor(); }
    int SearchProgram() override {
        if (!m_unit.m_library->SearchProgram()) return 0;
        m_unit.m_pagePrg->update();
        return 1;
    }
    int LibraryListStyle() const override { return m_unit.m_pageLib->ListStyle(); }
    void SetLibraryListStyle(int style) override {
        m_unit.m_pageLib->SetListStyle(style);
        m_unit.m_pageLib->RefreshList();
    }
    void ChooseReadFile() override {
        std::string path;
        if (m_unit.ChooseReadFile(path)) m_unit.m_readPath = path;
    }
    void ForgetReadFile() override { m_unit.m_readPath.clear(); }
    void Read() override { m_unit.Read(); }

private:
    CFanuc0iMCRT& m_unit;
};

// What the program directory asks of the unit.
class CFanuc0iMCRT::LibraryHost : public fanuc0im::IMillLibraryHost {
public:
    explicit LibraryHost(CFanuc0iMCRT& unit) : m_unit(unit) {}
    std::string KeyInText() const override { return m_unit.GetKeyInText(); }
    bool ProgramProtected() const override { return g_FanucPanelSwitches.programProtect.load() != 0; }
    bool Running() const override { return g_RunFlag.load() != 0; }
    void RaiseAlarm(int number) override {
        if (State()) State()->m_fanucMill.pendingAlarm = number;
        m_unit.PostAlarm(number, -1);
        m_unit.ShowAlarmPage(1, -1);
    }
    void Report(int kind, const std::string& text, bool box) override {
        if (kind == 0) AddOutputMessage(text, 1);
        else if (kind == 1) AddOutputWarning(text, 1, 1);
        else AddOutputError(text, 1, 1);
        if (box) kt::MessageBox(text);
    }
    void ProgramSelected() override {
        // The text EDIT works on is the selected program's, never the one before it.
        if (g_WorkFilePath.empty() || !g_LumoCFLBuffer_M.LoadFile(g_WorkFilePath)) g_LumoCFLBuffer_M.SetText("");
        m_unit.m_pagePrg->ResetCursor();
        // The application loads and compiles a program there is; with none (the current one
        // deleted) it would only say that the old file is gone.
        if (!g_WorkFilePath.empty()) CheckNcFileFound();
        m_unit.m_pagePrg->update();
    }
    void ListChanged() override { m_unit.m_pageLib->RefreshList(); }

private:
    CFanuc0iMCRT& m_unit;
};

CFanuc0iMCRT::CFanuc0iMCRT(QWidget* parent)
    : CCNCBaseDialog(kTemplateId, parent),
      m_pagePos(this),
      m_pageAlarm(*this, this),
      m_prgViewsHost(std::make_unique<PrgViewsHost>(*this)),
      m_prgViews(*m_prgViewsHost),
      m_pmcSignals(std::make_unique<PmcSignals>(m_plcStatus)),
      m_positionDisplay(std::make_unique<PositionDisplay>(*this)) {
    const std::string table = kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "pmc_param", "pmc_status_addr.ini"));
    if (!m_plcStatus.LoadSignalTable(table)) kt::MessageBox(table + "\xB2\xBB\xB4\xE6\xD4\xDA!");  // "不存在!"
    g_unit = this;
    setObjectName(QStringLiteral("fanuc0iMCrt"));
    // A held PC key edits once: its repeats would insert, alter or delete again and again, and
    // without a program ask for one at every repeat.
    new CHeldEditKeyFilter(this, [this](int key, bool keypad) {
        return fanuc0i::IsEditKey(MapVirtualKey(VirtualKeyOf(key, keypad), false, m_variant).key);
    });
    if (parent) setWindowFlags(Qt::Widget);
    setFocusPolicy(Qt::StrongFocus);
    m_fontLarge = kt::MappedFont("White Rabbit", 20);
    m_fontSmall = kt::MappedFont("White Rabbit", 9);
    m_fontStatus = kt::MappedFont("Verdana", 8);
    m_pagePos.SetFonts(m_fontLarge, m_fontSmall);
    m_pageAlarm.SetFont(m_fontSmall);
    m_prgContext.keyInText = [this] { return GetKeyInText(); };
    m_prgContext.variant = [this] { return m_variant; };
    m_prgContext.prgPageShown = [this] { return IsCncOn() && ActivePage() == kPageProg; };
    m_prgContext.showGCodeTip = [this](int code, bool shortForm) {
        if (m_pagePrg) m_pagePrg->ShowGCodeTip(code, shortForm);
    };
    m_pagePrg = new CFanuc0iMPrgPage(m_prgContext, this);
    m_pageMdi = new CFanuc0iMMdiPage(m_prgContext, this);
    m_pageBlock = new CFanuc0iMBlockPage(m_fontSmall, this);
    m_pageCheck = new CFanuc0iMCheckPage(m_fontSmall, m_pagePos, [this] { return m_variant; }, this);
    m_pageMonitor = new CFanuc0iPageSysMonitorMenu(*this, this, false);
    m_pageMonitor->hide();
    m_pageMonitor->SetDStyleSource([this] { return m_pages.BootMonitor() && m_variant == 5; });
    // END in the boot monitor: off, and after the pause on again showing POS.
    m_pageMonitor->SetRestart([this] { SetPower(0); },
                              [this] {
                                  m_pages.EndBootMonitor(kPagePos);
                                  LoadBackground();
                                  SetPower(1);
                              });
    m_libraryHost = std::make_unique<LibraryHost>(*this);
    m_library = std::make_unique<CMillLibrary>([] { return State(); }, *m_libraryHost);
    m_pageLib = new CFanuc0iMLibPage(*m_library, m_fontSmall, [this] { return m_variant; }, this);
    m_keyIn = new CFanuc0iLineInputCtrl(this);
    m_keyIn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_keyIn->SetColorsAndFont(kScreen, kt::RGB(20, 20, 120), &m_fontSmall);
    m_pageOft = new CFanuc0iMPageOft(*this, this);
    m_pageOft->SetPageFont(m_fontSmall);
    m_pageGraph = new CFanuc0iMPageGraph(*this, this);
    m_pageGraph->SetPageFont(m_fontSmall);
    // SYSTEM: the parameter screen with its own key-in line.
    m_sysKeyIn = new CFanuc0iLineInputCtrl(this);
    m_sysKeyIn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sysKeyIn->hide();
    CFanuc0iPageSysParam::Host sysHost;
    sysHost.setCaption = [this](int n, const std::string& text) { SetCaptionText(n, text); };
    sysHost.setTitle = [this](const std::string& text) { SetTitleText(text); };
    sysHost.parameterWrite = [] { return State() ? State()->m_fanucMill.settings[0] : 0; };
    m_pageSysParam = new CFanuc0iPageSysParam(std::move(sysHost), *m_sysKeyIn, this);
    m_pageSysParam->SetPageFont(m_fontSmall);
    m_pageSysParam->hide();
    CFanuc0iPageDGNOSCommon::Host dgnosHost;
    dgnosHost.setTitle = [this](const std::string& text) { SetTitleText(text); };
    dgnosHost.returnToGroup = [this] { m_sysGroup.SetActive(fanuc0i::CSystemGroup::kGroup); };
    m_pageDgnos = new CFanuc0iPageDGNOSCommon(std::move(dgnosHost), this);
    m_pageDgnos->SetPageFont(m_fontSmall);
    m_pageDgnos->hide();
    m_pmcCrt = std::make_unique<PmcCrt>(*this);
    m_pagePmc = new CFanuc0iPagePLCCtrlSys(*m_pmcCrt, m_plcStatus, this);
    m_pagePmc->SetPageFont(m_fontSmall);
    m_pagePmc->hide();
    Fanuc0iDgnosHost menuHost;
    menuHost.setCaption = [this](int n, const std::string& text) { SetCaptionText(n, text); };
    menuHost.setTitle = [this](const std::string& text) { SetTitleText(text); };
    menuHost.highlight = [this](int n) { HighlightSoftKey(n); };
    menuHost.parameterWrite = [] { return State() ? State()->m_fanucMill.settings[0] : 0; };
    menuHost.keyIn = m_sysKeyIn;
    m_pageMenu = new CFanuc0iPageDGNOSMenu(std::move(menuHost), nullptr, nullptr, this);
    m_pageMenu->SetPageFont(m_fontSmall);
    m_pageMenu->hide();
    CFanuc0iMPagePLCLadder::Host ladderHost;
    ladderHost.setCaption = [this](int n, const CLadderListModel::Caption& key) {
        if (n < 1 || n > 5) return;
        if (!key.keep) {
            SetCaptionText(n, key.text);
            m_captions[size_t(n - 1)]->SetKeyId(key.keyId, key.mode);
        }
        SetCaptionPicture(n, key.picture);
    };
    ladderHost.highlightSoftKey = [this](int n) { HighlightSoftKey(n); };
    ladderHost.highlightSelected = [this] { return !IsPowered(); };
    ladderHost.keyInText = [this] { return m_sysKeyIn->Text(); };
    ladderHost.clearKeyIn = [this] { m_sysKeyIn->Clear(); };
    m_pageLadder = new CFanuc0iMPagePLCLadder(std::move(ladderHost), this);
    m_pageLadder->OnInitDialog();
    m_pageLadder->hide();
    m_ladderSub = std::make_unique<fanuc0i::CLadderSubPage>(*m_pageLadder);
    m_pagePmc->SetLadderPage(m_ladderSub.get());
    m_pmcIo = std::make_unique<fanuc0i::CPmcIoPages>(*m_pmcCrt, *m_pagePmc);
    auto text = [this] {
        auto* t = new CColorStaticST(this);
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        t->SetColorsAndFont(kScreen, kt::RGB(20, 20, 120), &m_fontSmall);
        return t;
    };
    m_title = text();
    m_programNumber = text();
    m_sequenceNumber = text();
    m_spindle = text();
    m_prompt = text();
    for (auto& caption : m_captions) {
        caption = new CCNCFuntionKey(this);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        caption->SetColors(kt::RGB(20, 20, 20), kt::RGB(176, 190, 178), kt::RGB(240, 240, 240), kt::RGB(30, 30, 30));
    }
    for (size_t n = 0; n < m_sideLabels.size(); ++n) {
        auto* side = new CCNCFuntionKey(this);
        side->setAttribute(Qt::WA_TransparentForMouseEvents);
        side->SetColors(kt::RGB(20, 20, 20), kt::RGB(176, 190, 178), kt::RGB(240, 240, 240), kt::RGB(30, 30, 30));
        side->SetTriangleMode(true);
        side->SetTriangleDirection(n == 0 ? CCNCFuntionKey::kLeft : CCNCFuntionKey::kRight);
        m_sideLabels[n] = side;
    }
    m_statusLine = new CFanucInfoBar(this);
    m_statusLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_statusLine->SetFont(m_fontStatus);
    m_statusLine->SetColors(kt::RGB(20, 20, 20), kScreen, kt::RGB(240, 240, 240), kt::RGB(180, 30, 30),
                            kt::RGB(240, 240, 240), kt::RGB(100, 100, 100));
    m_created = true;
    // The unit comes up in MDI; a lab file's saved mode follows later.
    g_OperatingMode = 7;

    CLabControllerWindow::Set(kFanuc0iM, this);
    SetFanucCrt(FanucCrtUnit::Mill, this);
    SetMachiningController(WINDOW_FANUC_M, m_positionDisplay.get());
    m_runHub = std::make_unique<UnitRunHub>(*this);
    CMachiningDocument::SetRunHub(WINDOW_FANUC_M, m_runHub.get());
    SetCrtRefreshHook(&RefreshUnitPages);
    SetOwnProgramListHook(MACHINE_FANUC_MC, &TakeDirectoryProgram);
    SetOwnProgramListHook(MACHINE_FANUC_MD, &TakeDirectoryProgram);
    CFanuc0iLineInputCtrl::SetVariantSource(true, [] { return g_unit ? g_unit->Variant() : -1; });
    SubclassKeys();
    ApplyLayout();
    LoadBackground();
    RefreshPages();
}

CFanuc0iMCRT::~CFanuc0iMCRT() {
    if (CLabControllerWindow::Get(kFanuc0iM) == this) CLabControllerWindow::Set(kFanuc0iM, nullptr);
    if (GetFanucCrt(FanucCrtUnit::Mill) == this) SetFanucCrt(FanucCrtUnit::Mill, nullptr);
    if (GetMachiningController(WINDOW_FANUC_M) == m_positionDisplay.get()) SetMachiningController(WINDOW_FANUC_M, nullptr);
    if (CMachiningDocument::GetWindowRunHub(WINDOW_FANUC_M) == m_runHub.get()) CMachiningDocument::SetRunHub(WINDOW_FANUC_M, nullptr);
    if (g_unit == this) {
        CFanuc0iLineInputCtrl::SetVariantSource(true, nullptr);
        SetCrtRefreshHook(nullptr);
        SetOwnProgramListHook(MACHINE_FANUC_MC, nullptr);
        SetOwnProgramListHook(MACHINE_FANUC_MD, nullptr);
        g_unit = nullptr;
    }
    // The PMC screens hold the signal table, which goes before the child windows do; by now no
    // hook reaches the unit.
    delete m_pagePmc;
    m_pagePmc = nullptr;
}

CFanuc0iMCRT* CFanuc0iMCRT::Instance() { return g_unit; }

void CFanuc0iMCRT::SetDocumentArea(QWidget* area) { g_documentArea = area; }

CFanuc0iMCRT* CFanuc0iMCRT::GetOrCreateUnit() {
    if (!g_unit) {
        const bool afterOther = State() && !State()->GetControllerFolder().empty() && State()->GetControllerFolder() != "fanuc0im";
        if (State()) {
            // As Open does: the lathe's library waits aside, whole, before the reload.
            State()->TakeFanucTurn(CStateParams::FanucUnit::Mill);
            State()->InitDeviceData();
            State()->ApplyLanguageParam(1);
            State()->ReloadControllerData("fanuc0im");
            State()->LoadFanucMillOffsets();
            State()->SetPowerOn(0);
            State()->ClearAlarms();
        }
        auto* unit = new CFanuc0iMCRT(g_documentArea.data());
        if (afterOther) unit->TakeCurrentProgram();
        unit->LoadLanguageTexts();
        unit->RefreshPages();
        unit->hide();
    }
    return g_unit;
}

void CFanuc0iMCRT::RegisterLabFactory(std::function<QWidget*()> documentArea) {
    CLabControllerWindow::SetFactory(kFanuc0iM, [documentArea] {
        if (GetCurrentMachineKind() != MACHINE_FANUC_MC && GetCurrentMachineKind() != MACHINE_FANUC_MD)
            SetCurrentMachineKind(MACHINE_FANUC_MC);
        if (documentArea)
            if (QWidget* area = documentArea()) SetDocumentArea(area);
        CFanuc0iMCRT* unit = GetOrCreateUnit();
        // A lab closing its controllers lets go of the unit while it lives on: take it back.
        if (unit && !CLabControllerWindow::Get(kFanuc0iM)) CLabControllerWindow::Set(kFanuc0iM, unit);
        // Every opening reads the parameter screen's page set again.
        if (unit) unit->LoadParameterSets();
        return static_cast<CLabControllerWindow*>(unit);
    });
}

IRunHub& CFanuc0iMCRT::RunHub() { return *m_runHub; }

// ---- the lab -----------------------------------------------------------------------------------

void CFanuc0iMCRT::TakeCurrentProgram() {
    // The work file and the text EDIT shows were another controller's: the unit's current program
    // takes their place, or none, so that no edit goes into the other's file.
    if (m_library->SelectCurrent()) return;
    g_WorkFilePath.clear();
    g_LumoCFLBuffer_M.SetText("");
    if (m_pagePrg) m_pagePrg->update();
}

void CFanuc0iMCRT::Open() {
    // Its own program directory in place of the lathe's library, and the mode it was left in,
    // before the reload below puts this unit's program list over the lathe's paths.
    if (CStateParams* state = State()) state->TakeFanucTurn(CStateParams::FanucUnit::Mill);
    // Back from another controller, whose files were in place: the unit reads its own again, so
    // that it neither shows nor writes over the other's offsets and programs.
    if (CStateParams* state = State(); state && !state->GetControllerFolder().empty() && state->GetControllerFolder() != "fanuc0im") {
        state->ReloadControllerData("fanuc0im");
        TakeCurrentProgram();
    }
    // A fresh installation has chosen no program yet: the unit's folder's programs are its
    // directory, and the first, the shipped demonstration, is the one MEM runs.
    if (CStateParams* state = State(); state && state->m_fanucMill.currentProgram == 0 && !g_RunFlag) {
        m_library->ListProgramFolder();
        TakeCurrentProgram();
    }
    if (!isVisible() && parentWidget()) move(0, 0);
    show();
    raise();
}

void CFanuc0iMCRT::ShowAt(int x, int y) {
    const QPoint at = parentWidget() ? parentWidget()->mapFromGlobal(QPoint(x, y)) : QPoint(x, y);
    // Opening a hidden unit puts it at the corner; the point asked for comes after.
    Open();
    move(at);
}

int CFanuc0iMCRT::SetOwnerDevice(CLibElem* device) {
    if (!device) return 1;
    SetVariant(GetCurrentMachineKind() == MACHINE_FANUC_MD ? 5 : 3);
    return 1;
}

void CFanuc0iMCRT::RegisterIOLinkUnit(CLibElem* unit) {
    if (unit && std::find(m_ioLinkUnits.begin(), m_ioLinkUnits.end(), unit->GetEID()) == m_ioLinkUnits.end())
        m_ioLinkUnits.push_back(unit->GetEID());
}

void CFanuc0iMCRT::SaveState(const std::string& section, CIniFile& file) { WriteSavedMode(file, section, g_OperatingMode.load()); }

int CFanuc0iMCRT::SaveControllerData(const std::string& section, CIniFile& file) {
    SaveState(section, file);
    return 1;
}

int CFanuc0iMCRT::LoadControllerData(const std::string& section, CIniFile& file) {
    LoadState(section, file);
    return 1;
}

void CFanuc0iMCRT::SetPanelKey(int code, int value) { fanuc0im::SetPanelKey(*m_pmcSignals, code, value); }

int CFanuc0iMCRT::GetPanelKey(int code) { return fanuc0im::GetPanelKey(*m_pmcSignals, code); }

int CFanuc0iMCRT::GetJogDirection(int axis) { return fanuc0im::GetJogDirection(*m_pmcSignals, axis); }

void CFanuc0iMCRT::SetPmcBit(char letter, int byte, int bit, int value) { m_plcStatus.SetSignal(std::string_view(&letter, 1), byte, bit, value); }

int CFanuc0iMCRT::GetPmcBit(char letter, int byte, int bit) const { return m_plcStatus.GetSignal(std::string_view(&letter, 1), byte, bit); }

void CFanuc0iMCRT::ReleasePanelKeyLater() {
    QTimer::singleShot(50, this, [this] {
        if (GetPanelSignal(9)) SetPanelKey(9, 0);
    });
}

void CFanuc0iMCRT::LoadState(const std::string& section, CIniFile& file) {
    int mode = g_OperatingMode.load();
    if (ReadSavedMode(file, section, mode)) g_OperatingMode = mode;
}
