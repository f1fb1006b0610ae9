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
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "state/ProgramChecks.h"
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

constexpr int kAlarmEmergencyStop = 2001;
constexpr kt::COLORREF kScreen = kt::RGB(198, 214, 200);

CStateParams* State() { return g_pStateParams; }

CFanuc0iMCRT::FileChooser g_fileChooser;

// The application's load of a selected program: the directory's own files are taken, any other
// path is the program directory's to decide.
int TakeDirectoryProgram(const std::string& path) {
    if (!g_unit) return -1;
    const fanuc0im::CMillLibrary& library = g_unit->Library();
    for (int i = 0; i < library.Count(); ++i)
        if (CMillLibrary::ProgramFile(library.Number(i)) == path) return 1;
    return -1;
}

std::function<void(const std::string&)>& StatusTextSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

void RefreshUnitPages() {
    if (g_unit) g_unit->RefreshPages();
}

// The key places of the picture: the pad's keys 34 x 34 (SHIFT 36 x 36), the soft keys 31 x 23
// under the screen.
struct KeyPlace {
    int key, x, y, w, h;
};
constexpr KeyPlace Pad(int key, int x, int y) { return {key, x, y, 34, 34}; }
constexpr KeyPlace Soft(int k) { return {fanuc0i::kSoftReturn + k, 19 + 51 * k, 311, 31, 23}; }
namespace pad {
using namespace fanuc0i;
constexpr KeyPlace kKeyPlaces[] = {
    Pad(kKeyO, 409, 33),     Pad(kKeyN, 446, 33),     Pad(kKeyG, 483, 33),       Pad(kKeyX, 409, 70),
    Pad(kKeyY, 446, 70),     Pad(kKeyZ, 483, 70),     Pad(kKeyM, 409, 107),      Pad(kKeyS, 446, 107),
    Pad(kKeyT, 483, 107),    Pad(kKeyF, 409, 144),    Pad(kKeyH, 446, 144),      Pad(kKeyEOB, 483, 144),
    Pad(kKey7, 520, 33),     Pad(kKey8, 557, 33),     Pad(kKey9, 594, 33),       Pad(kKey4, 520, 70),
    Pad(kKey5, 557, 70),     Pad(kKey6, 594, 70),     Pad(kKey1, 520, 107),      Pad(kKey2, 557, 107),
    Pad(kKey3, 594, 107),    Pad(kKeyMinus, 520, 144), Pad(kKey0, 557, 144),     Pad(kKeyDot, 594, 144),
    Pad(kKeyPos, 409, 181),  Pad(kKeyProg, 446, 181), Pad(kKeyOfs, 483, 181),    {kKeyShift, 520, 181, 36, 36},
    Pad(kKeyCan, 557, 181),  Pad(kKeyInput, 594, 181), Pad(kKeySys, 409, 218),   Pad(kKeyMsg, 446, 218),
    Pad(kKeyGraph, 483, 218), Pad(kKeyAlter, 520, 218), Pad(kKeyInsert, 557, 218), Pad(kKeyDel, 594, 218),
    Pad(kKeyPageUp, 409, 255), Pad(kKeyPageDown, 409, 292), Pad(kKeyLeft, 446, 273), Pad(kKeyRight, 520, 273),
    Pad(kKeyUp, 483, 255),   Pad(kKeyDown, 483, 292), Pad(kKeyHelp, 594, 255),   Pad(kKeyReset, 594, 292),
    Soft(0), Soft(1), Soft(2), Soft(3), Soft(4), Soft(5), Soft(6),
};
}  // namespace pad
using pad::kKeyPlaces;

QRect ToQRect(const Rect& r) { return QRect(r.x, r.y, r.w, r.h); }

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

// ---- looks -------------------------------------------------------------------------------------

void CFanuc0iMCRT::SetVariant(int variant) {
    // Setting the screen starts the position page from its absolute form.
    m_pagePos.State().Reset();
    m_variant = variant;
    SetupKeyboard(variant);
    SetShift(false);
    ApplyLayout();
    LoadBackground();
    RefreshPages();
}

bool CFanuc0iMCRT::LoadBackground() {
    const bool on = IsCncOn();
    const char* file = BackgroundFile(m_variant, on, on, m_pages.BootMonitor());
    if (!*file) return false;
    const QPoint at = pos();
    if (!CCNCBaseDialog::LoadBackground(kt::JoinPath(GetAppDirectory(), kPictureFolder, file))) {
        kt::WriteDiagnostic(std::string("FANUC 0i-M unit: background ") + kPictureFolder + "/" + file + " cannot be read");
        return false;
    }
    move(at);
    m_backgroundName = file;
    return true;
}

void CFanuc0iMCRT::ApplyLayout() {
    const PageLayout pages = LayoutPagesFor(m_variant, m_pages.BootMonitor());
    const SoftKeyRow keys = LayoutSoftKeysFor(m_variant, m_pages.BootMonitor());
    const HeaderLayout header = LayoutHeaderFor(m_variant);
    const Rect& p = pages.pages;
    m_pagePos.setGeometry(ToQRect(p));
    m_pagePos.SetVariant(m_variant);
    m_pagePrg->setGeometry(ToQRect(p));
    m_pageMdi->setGeometry(ToQRect(p));
    m_pageBlock->setGeometry(ToQRect(p));
    m_pageBlock->ApplyColors(m_variant);
    m_pageCheck->setGeometry(ToQRect(p));
    m_pageCheck->ApplyColors(m_variant);
    m_pageMonitor->setGeometry(ToQRect(pages.monitor));
    m_pageLib->setGeometry(ToQRect(p));
    m_pageLib->Layout();
    m_pageLib->RefreshPage();
    m_pagePrg->Layout();
    m_pageMdi->Layout();
    m_pageMdi->ApplyColors();
    m_pageAlarm.LayoutPage(p.x, p.y, p.w, p.h);
    m_title->setGeometry(ToQRect(header.title));
    m_programNumber->setGeometry(ToQRect(header.programNumber));
    m_sequenceNumber->setGeometry(ToQRect(header.sequenceNumber));
    m_statusLine->setGeometry(ToQRect(header.status));
    m_prompt->setGeometry(ToQRect(header.prompt));
    m_keyIn->SetWindowPos(header.prompt.x, header.prompt.y, header.prompt.w, header.prompt.h);
    m_spindle->setGeometry(ToQRect(header.spindle));
    const HeaderLook colours = HeaderLookFor(m_variant);
    m_title->SetColors(colours.titleBack, colours.titleText);
    for (CColorStaticST* number : {m_programNumber, m_sequenceNumber}) number->SetColors(colours.numberBack, colours.numberText);
    for (CColorStaticST* line : {m_prompt, m_spindle}) line->SetColors(colours.promptBack, colours.promptText);
    m_keyIn->SetColorsAndFont(colours.promptBack, colours.promptText, &m_fontSmall);
    m_pageOft->Layout(ToQRect(p), ToQRect(header.prompt));
    m_pageOft->SetVariant(m_variant);
    m_pageGraph->Layout(ToQRect(p), ToQRect(header.prompt));
    m_pageGraph->SetVariant(m_variant);
    m_pageSysParam->setGeometry(ToQRect(p));
    m_pageDgnos->setGeometry(ToQRect(p));
    m_pagePmc->setGeometry(ToQRect(p));
    m_pageLadder->Layout(p.x, p.y, p.w, p.h);
    m_pageMenu->setGeometry(ToQRect(p));
    m_pageSysParam->SetColorScheme(m_variant >= 3 && m_variant <= 5);
    m_pageMenu->SetColorScheme(m_variant >= 3 && m_variant <= 5);
    m_sysKeyIn->SetWindowPos(header.prompt.x, header.prompt.y, header.prompt.w, header.prompt.h);
    ApplyKeyInLook(*m_sysKeyIn, m_variant, m_fontSmall);
    m_statusLine->SetColors(colours.status[0], colours.status[1], colours.status[2], colours.status[3], colours.status[4], colours.status[5]);
    for (int n = 0; n < 5; ++n) m_captions[size_t(n)]->setGeometry(ToQRect(keys.labels[n]));
    const SoftKeyLook look = SoftKeyLookFor(m_variant, m_pages.BootMonitor());
    for (CCNCFuntionKey* label : m_captions) {
        label->SetColors(look.text, look.face, look.light, look.shadow);
        label->SetFramed(look.raised);
    }
    for (CCNCFuntionKey* side : m_sideLabels) {
        side->SetColors(look.text, look.face, look.light, look.shadow);
        side->SetFramed(look.raised);
    }
    if (keys.sideLabels) {
        m_sideLabels[0]->setGeometry(ToQRect(keys.left));
        m_sideLabels[1]->setGeometry(ToQRect(keys.right));
    }
    // A layout starts the status cells from their plain texts; the mode comes back with the next
    // mode redraw.
    m_statusLine->ClearItems();
    for (const auto& [cell, text] : {std::pair{0, "JOG"}, {1, "****"}, {2, "***"}, {3, "***"}, {4, ""}, {5, ""}})
        m_statusLine->SetItemText(cell, text, 0);
}

void CFanuc0iMCRT::LoadLanguageTexts() {
    const std::string file = g_LanguageIndex != 0 ? "fanuc0im_lan_en.ini" : "fanuc0im_lan_cn.ini";
    g_LangFanucPages.SetPath(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "lang", file)));
    g_LangFanucPages.ReadFile();
    m_pageAlarm.ReloadTexts();
}

void CFanuc0iMCRT::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && m_created) {
        // The screens' texts in the session's new language: the controller-text file (which the
        // language parameter holds to until it is applied again) and the unit's own.
        if (State()) State()->ApplyLanguageParam(1);
        LoadLanguageTexts();
        RefreshPages();
    }
    CCNCBaseDialog::changeEvent(event);
}

kt::COLORREF CFanuc0iMCRT::ScreenColour() const { return PageBrushFor(m_variant, m_pages.BootMonitor()); }

void CFanuc0iMCRT::SetTitleText(const std::string& text) {
    m_titleText = text;
    m_title->SetText(text);
}

void CFanuc0iMCRT::SetCaptionText(int n, const std::string& text) {
    if (n < 1 || n > 5) return;
    m_captionTexts[size_t(n - 1)] = text;
    m_captions[size_t(n - 1)]->SetKeyText(text);
    m_captions[size_t(n - 1)]->SetPicture(-1);
}

void CFanuc0iMCRT::SetCaptionPicture(int n, int picture) {
    if (n >= 1 && n <= 5) m_captions[size_t(n - 1)]->SetPicture(picture);
}

// ---- screen ------------------------------------------------------------------------------------

const std::string& CFanuc0iMCRT::ProgramNumberText() const { return m_programNumber->GetText(); }
const std::string& CFanuc0iMCRT::SequenceNumberText() const { return m_sequenceNumber->GetText(); }
const std::string& CFanuc0iMCRT::SpindleText() const { return m_spindle->GetText(); }

bool CFanuc0iMCRT::IsCncOn() const { return State() && State()->IsPowerOn(); }

int CFanuc0iMCRT::IsPowered() const { return IsCncOn() ? 1 : 0; }

void CFanuc0iMCRT::UpdateCaptions() {
    if (ActivePage() != kPagePos) return;
    // The main menu shows the form's key pressed; the operation menus none.
    const CPosPageState& pos = m_pagePos.State();
    HighlightSoftKey(pos.Level() == 0 && pos.Submenu() == 0 ? pos.Form() + 1 : 0);
    const CPosPageState::Caption* captions = m_pagePos.State().Captions();
    for (int n = 1; n <= 5; ++n)
        if (!captions[n - 1].keep) SetCaptionText(n, m_pagePos.CaptionText(n));
}

void CFanuc0iMCRT::ShowActivePage() {
    const bool on = IsCncOn();
    m_pagePos.setVisible(on && ActivePage() == kPagePos);
    m_pageAlarm.setVisible(on && ActivePage() == kPageMsg);
    m_pageMonitor->setVisible(on && ActivePage() == kPageMonitor);
    // The prompt line of the small screens reaches into the monitor's last message line.
    if (m_pageMonitor->isVisible() && children().last() != m_pageMonitor) m_pageMonitor->raise();
    const bool prog = on && ActivePage() == kPageProg;
    const int mode = g_OperatingMode.load();
    m_pagePrg->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kText);
    m_pageMdi->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kMdi);
    m_pageBlock->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kBlock);
    m_pageCheck->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kCheck);
    m_pageLib->setVisible(prog && m_prgViews.Shown(mode) == fanuc0im::PrgSubPage::kLibrary);
    const ScreenTexts shown = ScreenTextsFor(m_variant, on, m_pages.BootMonitor());
    for (QWidget* item : std::initializer_list<QWidget*>{m_title, m_programNumber, m_sequenceNumber}) item->setVisible(shown.header);
    // The SYSTEM group's PMC screen hides the info bar.
    m_statusLine->setVisible(shown.status && !(on && ActivePage() == kPageSystem && m_sysGroup.Active() == fanuc0i::CSystemGroup::kPmc));
    const bool ofs = on && ActivePage() == kPageOfs, graph = on && ActivePage() == kPageGraph;
    m_pageOft->Refresh(ofs);
    m_pageGraph->Refresh(graph);
    const bool sys = on && ActivePage() == kPageSystem;
    m_pageSysParam->setVisible(sys && m_sysGroup.Active() <= fanuc0i::CSystemGroup::kParam);
    m_pageDgnos->setVisible(sys && m_sysGroup.Active() == fanuc0i::CSystemGroup::kList);
    const bool pmc = sys && m_sysGroup.Active() == fanuc0i::CSystemGroup::kPmc;
    m_pagePmc->setVisible(pmc);
    if (pmc) m_statusLine->hide();
    m_pageMenu->setVisible(sys && m_sysGroup.Active() == fanuc0i::CSystemGroup::kMenu);
    m_sysKeyIn->setVisible(sys);
    m_prompt->setVisible(shown.prompt && !prog && !ofs && !graph && !sys);
    m_keyIn->setVisible(shown.prompt && prog && m_prgViews.KeyInShown(mode));
    // The PROG menus and the position page's form show their soft key pressed.
    if (!prog && !ofs && !graph && !sys && !(on && ActivePage() == kPagePos)) HighlightSoftKey(0);
    m_spindle->setVisible(shown.spindle);
    for (CCNCFuntionKey* caption : m_captions) caption->setVisible(shown.labels);
    for (CCNCFuntionKey* side : m_sideLabels) side->setVisible(shown.sideLabels);
}

void CFanuc0iMCRT::RefreshPages() {
    // The screen language follows parameter 3190 bit 6 once it changed.
    if (State()) State()->ApplyLanguageParam(0);
    // Away from SYSTEM the PMC menu starts over.
    if (ActivePage() != kPageSystem) m_pagePmc->ResetCursor();
    ShowActivePage();
    if (!(ActivePage() == kPageSystem && IsCncOn())) {
        // Away from SYSTEM: the next SYS starts from the top and the parameter screen leaves its
        // operation set.
        m_sysGroup.ResetSystemKeyCycle();
        m_pageSysParam->ResetCursor();
    }
    if (!IsCncOn()) return;
    bool pmcHeader = false;
    if (ActivePage() == kPagePos) {
        SetTitleText(m_pagePos.TitleText());
        UpdateCaptions();
        m_pagePos.update();
    } else if (ActivePage() == kPageMonitor) {
        m_pageMonitor->Refresh();
        HighlightSoftKey(m_pageMonitor->UpdateSoftKeys());
    } else if (ActivePage() == kPageMsg) {
        m_pageAlarm.UpdateTitle();
        m_pageAlarm.UpdateSoftKeys();
        m_pageAlarm.Refresh();
    } else if (ActivePage() == kPageSystem) {
        fanuc0i::PlcMenu& pmc = m_pagePmc->Menu();
        const fanuc0i::CSystemGroup::View view = m_sysGroup.Refresh(
            {m_pageSysParam->Operation(), false, pmc.Title().Index(), pmc.GetLevel(), pmc.MoreKeys() != 0, pmc.GetSubPage()});
        if (view.resetPmc) {
            m_pagePmc->ResetCursor();
            pmc.Title().Reset();
        }
        ShowActivePage();
        m_pageSysParam->ShowSoftKeys();
        if (view.shown == fanuc0i::CSystemGroup::kParam) {
            m_pageSysParam->RefreshList();
            m_pageSysParam->GridView().update();
        } else if (view.shown == fanuc0i::CSystemGroup::kList) {
            m_pageDgnos->Show();
            m_pageDgnos->FillList();
        } else if (view.shown == fanuc0i::CSystemGroup::kPmc) {
            m_pagePmc->Refresh();
            pmcHeader = true;
        } else if (view.shown == fanuc0i::CSystemGroup::kMenu) {
            if (m_menuShow) m_pageMenu->Show();
            else m_pageMenu->RefreshCaptions();
            m_menuShow = false;
        } else {
            SetTitleText("");
        }
        HighlightSoftKey(view.shown == fanuc0i::CSystemGroup::kParam && m_pageSysParam->Operation() ? 0 : view.highlight);
        // The ladder's own captions and key only while the PMC menu shows it.
        if (view.shown == fanuc0i::CSystemGroup::kPmc && m_pagePmc->Menu().Shown().ladder) {
            m_pageLadder->Refresh();
            m_pageLadder->update();
        }
    } else if (ActivePage() == kPageProg) {
        ShowProgramTitleAndCaptions();
        m_pageMdi->ShowModalState();
        m_pageBlock->ShowModalCodes();
        m_pageBlock->FillBlocks();
        m_pageCheck->RefreshPositions();
        m_pageCheck->ShowModalState();
        if (m_pageLib->isVisible()) m_pageLib->RefreshPage();
        m_pagePrg->update();
        m_pageMdi->update();
    }
    char line[32];
    // The speed the spindle turns at: the commanded one with its override, 0 while it stands.
    std::snprintf(line, sizeof line, "S%5d L 0%%", TruncatedInt(State()->GetRunningSpindleSpeed()));
    m_spindle->SetText(line);
    // The current program's number and the sequence number of the block played last.
    const int current = ShownProgramNumber();
    // The PMC screens keep MONIT and RUN in the number fields; the other SYSTEM pages leave the
    // numbers as they stood, but never the PMC screens' words once those are left.
    if (pmcHeader) {
        m_pagePmc->UpdateHeader();
        m_pmcNumbersShown = true;
    } else if (ActivePage() != kPageSystem || m_pmcNumbersShown) {
        m_pmcNumbersShown = false;
        std::snprintf(line, sizeof line, "O%04d", std::clamp(current, 0, 9999));
        m_programNumber->SetText(line);
        std::snprintf(line, sizeof line, "N%05d", std::clamp(State()->m_fanucMill.modal.sequence, 0, 99999));
        m_sequenceNumber->SetText(line);
    }
    DrawModeStatus();
}

int CFanuc0iMCRT::ShownProgramNumber() {
    // The directory's current program while it is the one that runs; File > Open puts another
    // file in its place, and the header names that file's program. The shared program list's
    // selection is no program of this unit: the lab's shipped list names O0002 whatever runs.
    const int listed = m_library->CurrentNumber();
    const std::string work = kt::ResolvePath(g_WorkFilePath);
    if (work.empty() || (listed > 0 && kt::ResolvePath(fanuc0im::CMillLibrary::ProgramFile(listed)) == work)) return listed;
    const int opened = m_opened.Of(work);
    return opened > 0 ? opened : listed;
}

void CFanuc0iMCRT::ShowProgramTitleAndCaptions() {
    const int mode = g_OperatingMode.load();
    const fanuc0im::CPrgViews::Title title = m_prgViews.TitleOf(mode);
    if (!title.keep) SetTitleText(g_LangFanucPages.GetValueNoMark(title.section, title.key) + (title.mdi ? " (MDI)" : ""));
    const auto captions = m_prgViews.Captions(mode);
    for (int n = 1; n <= 5; ++n) {
        const fanuc0im::CPrgViews::Caption& c = captions[size_t(n - 1)];
        if (c.keep) continue;
        SetCaptionText(n, c.key ? g_LangFanucPages.GetValueNoMark(c.section, c.key) : std::string(c.text ? c.text : ""));
    }
    HighlightSoftKey(m_prgViews.Highlight(mode));
}

void CFanuc0iMCRT::HighlightSoftKey(int n) {
    m_highlighted = n >= 1 && n <= 5 ? n : 0;
    for (int k = 1; k <= 5; ++k) m_captions[size_t(k - 1)]->SetPressed(k == m_highlighted);
}

void CFanuc0iMCRT::DrawModeStatus() {
    m_startup.Cancel();
    if (!IsCncOn()) {
        m_statusLine->update();
        return;
    }
    // An unlisted mode leaves the cells as they were.
    const char* name = ModeStatusText(g_OperatingMode.load());
    if (!name) return;
    m_statusLine->SetItemText(0, name, 0);
    m_statusLine->SetItemText(1, "****", 0);
    if (!State()->m_emergencyStop.load()) m_statusLine->SetItemText(2, "***", 0);
}

// ---- keys --------------------------------------------------------------------------------------

int CFanuc0iMCRT::KeyAt(int x, int y) {
    for (const KeyPlace& k : kKeyPlaces)
        if (x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h) return k.key;
    return 0;
}

void CFanuc0iMCRT::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (const int key = KeyAt(at.x(), at.y())) {
        OnKey(key);
        event->accept();
        return;
    }
    CCNCBaseDialog::mousePressEvent(event);
}

void CFanuc0iMCRT::OnKey(int key) {
    // A parameter a key changed is on the disk at once.
    struct SaveParameters {
        ~SaveParameters() {
            if (State()) State()->SaveDeviceData();
        }
    } saveParameters;
    const bool on = IsCncOn();
    // SHIFT and the two right soft keys leave the start-up sequences alone.
    if (key != fanuc0i::kKeyShift && key != kSoftRight && key != kSoft5) m_startup.Cancel();
    if (!on) {
        // The start-up sequences are pressed while the controller is off.
        switch (key) {
        case kSoftRight: m_startup.OnRightSoftKey(); break;
        case kSoft5: m_startup.OnSoftKey5(); break;
        case kKeyReset: m_startup.OnReset(); break;
        case kKeyDel: m_startup.OnDel(); break;
        default: break;
        }
        ShowPadFaces();
        return;
    }
    if (key == kSoftRight || key == kSoft5) {
        m_startup.OnPoweredSoftKey(key == kSoft5);
        ShowPadFaces();
    }
    if (key == fanuc0i::kKeyShift) {
        SetShift(!m_shift);
        return;
    }
    if (fanuc0i::IsCharacterKey(key)) {
        OnCharacterKey(key);
        return;
    }
    static const std::pair<int, int> kFunctionKeys[] = {{kKeyPos, kPagePos},   {kKeyProg, kPageProg}, {kKeyOfs, kPageOfs},
                                                        {kKeySys, kPageSystem}, {kKeyMsg, kPageMsg},  {kKeyGraph, kPageGraph}};
    for (const auto& [k, page] : kFunctionKeys) {
        if (k != key) continue;
        // A page not built yet is absent: its key does nothing.
        if (page != kPagePos && page != kPageMsg && page != kPageProg && page != kPageOfs && page != kPageGraph && page != kPageSystem) return;
        // SYS walks the group's sub-pages; entering SYSTEM starts with the parameters.
        if (page == kPageSystem) {
            if (ActivePage() != kPageSystem || !on) m_sysGroup.ResetSystemKeyCycle();
            m_sysGroup.OnSystemKey();
            m_pageSysParam->ResetCursor();
            // SYS takes the group to its top: PMCDGN starts again from the title data.
            m_pagePmc->ResetCursor();
            m_pagePmc->Menu().Title().Reset();
            m_pageMenu->Reset();
            m_menuShow = true;
        }
        if (page == kPageProg) m_prgViews.Reset();
        switch (m_pages.OnFunctionKey(page, on)) {
        case CScreenPages::kPosNextForm: m_pagePos.State().OnPageDown(); break;
        case CScreenPages::kPosLeave: m_pagePos.State().LeaveOperation(); break;
        default: break;
        }
        RefreshPages();
        return;
    }
    if (key == kKeyReset) {
        OnResetKey();
        return;
    }
    if (ActivePage() == kPageMonitor) {
        OnMonitorKey(key);
        return;
    }
    if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPagePos) {
        m_pagePos.OnSoftKey(key - kSoftLeft);
        RefreshPages();
    } else if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPageProg) {
        m_prgViews.OnSoftKey(g_OperatingMode.load(), key - kSoftLeft);
        RefreshPages();
    } else if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPageOfs) {
        m_pageOft->OnSoftKey(key - kSoftLeft);
        RefreshPages();
    } else if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPageSystem) {
        OnSystemSoftKey(key - kSoftLeft);
        RefreshPages();
    } else if (key >= kSoftLeft && key <= kSoftRight && ActivePage() == kPageGraph) {
        // The graph page's soft keys only label it.
    } else if (key >= kSoft1 && key <= kSoft5 && ActivePage() == kPageMsg) {
        m_pageAlarm.SoftKey(key - kSoftLeft);
        RefreshPages();
    } else {
        OnEditingKey(key);
    }
}

void CFanuc0iMCRT::OnMonitorKey(int key) {
    if (key >= kSoft1 && key <= kSoft5) m_pageMonitor->SoftKey(key - kSoft1 + 1);
    else if (key == kSoftLeft) m_pageMonitor->ReturnKey();
    else if (key == kSoftRight) m_pageMonitor->NextMenuKey();
    else if (key == fanuc0i::kKeyPageUp) m_pageMonitor->PageUp();
    else if (key == fanuc0i::kKeyPageDown) m_pageMonitor->PageDown();
    else if (key == fanuc0i::kKeyLeft) m_pageMonitor->CursorLeft();
    else return;
    if (ActivePage() == kPageMonitor) RefreshPages();
}

void CFanuc0iMCRT::SetShift(bool on) {
    if (m_shift == on) return;
    m_shift = on;
    ShowPadFaces();
}

void CFanuc0iMCRT::SubclassKeys() {
    for (const KeyPlace& place : kKeyPlaces) {
        auto* button = new CBitmapButton(this);
        button->setObjectName(QStringLiteral("key%1").arg(place.key));
        // The unit keeps the focus: the PC keyboard types on the pad, Space never clicks a key.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(place.x, place.y, place.w, place.h);
        connect(button, &QAbstractButton::clicked, this, [this, key = place.key] { OnKey(key); });
        m_padKeys.emplace_back(place.key, button);
    }
    SetupKeyboard(m_variant);
}

CBitmapButton* CFanuc0iMCRT::PadKey(int key) const {
    for (const auto& [k, button] : m_padKeys)
        if (k == key) return button;
    return nullptr;
}

void CFanuc0iMCRT::SetupKeyboard(int variant) {
    // Variant 2 keeps the pictures and places the keys have.
    if (variant != 2) {
        m_keySet = variant;
        for (const auto& [key, button] : m_padKeys) {
            const KeyImages images = PadKeyImages(key, variant);
            if (!images.up) continue;
            button->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(images.up));
            button->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(images.down));
        }
        m_padFaces.clear();
    }
    ShowPadFaces();
}

void CFanuc0iMCRT::ShowPadFaces() {
    auto show = [this](int key, KeyImages images) {
        CBitmapButton* button = PadKey(key);
        if (!button || !images.up) return;
        // By picture number: every load is a new pixmap, and a key repainted from the unit's paint
        // would repaint the unit again, without end.
        auto [shown, added] = m_padFaces.try_emplace(key, images.up);
        if (!added && shown->second == images.up) return;
        shown->second = images.up;
        button->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(images.up));
        button->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(images.down));
        button->update();
    };
    const int shift = ShiftImage(m_shift, m_variant);
    show(fanuc0i::kKeyShift, {shift, shift});
    // A start-up key shows pressed while its sequence holds it, else its set's pictures.
    const std::pair<int, int> startup[] = {{kSoftRight, m_startup.RightImage()}, {kSoft5, m_startup.Key5Image()},
                                           {kKeyReset, m_startup.ResetImage()}, {kKeyDel, m_startup.DelImage()}};
    for (const auto& [key, depth] : startup) {
        const KeyImages pressed = StartupImages(key, depth);
        show(key, pressed.up ? pressed : PadKeyImages(key, m_keySet));
    }
}

void CFanuc0iMCRT::OnCharacterKey(int key) {
    const int page = ActivePage();
    const TypedKey typed = TypeKey(key, m_shift, m_variant, page);
    if (typed.releaseShift) SetShift(false);
    if (!typed.c) return;
    if (page == kPageProg) {
        if (!m_prgViews.OnType(g_OperatingMode.load())) return;
        m_keyIn->AppendChar(typed.c);
        m_pagePrg->ShowGCodeTip(-1, false);
        RefreshPages();
        return;
    }
    if (page == kPageSystem) {
        m_sysKeyIn->AppendChar(typed.c);
        return;
    }
    if (page == kPageOfs || page == kPageGraph) {
        page == kPageOfs ? m_pageOft->TypeChar(typed.c) : m_pageGraph->TypeChar(typed.c);
        RefreshPages();
        return;
    }
    // The position page takes its axis keys and the preset's digits.
    if (page != kPagePos) return;
    CPosPageState& pos = m_pagePos.State();
    if ((key == fanuc0i::kKeyX || key == fanuc0i::kKeyY || key == fanuc0i::kKeyZ) && !typed.releaseShift) pos.OnAxisKey(key - fanuc0i::kKeyX);
    else pos.TypeChar(typed.c);
    RefreshPages();
}

void CFanuc0iMCRT::OnEditingKey(int key) {
    const int page = ActivePage();
    if (!PageTakesKey(key, page)) return;
    if (page == kPagePos) {
        CPosPageState& pos = m_pagePos.State();
        if (key == fanuc0i::kKeyCan) pos.Backspace();
        else if (key == fanuc0i::kKeyPageUp) pos.OnPageUp();
        else if (key == fanuc0i::kKeyPageDown) pos.OnPageDown();
        m_pagePos.update();
        UpdateCaptions();
        SetTitleText(m_pagePos.TitleText());
    } else if (page == kPageMsg) {
        if (key == fanuc0i::kKeyPageUp) m_pageAlarm.PageUp();
        else if (key == fanuc0i::kKeyPageDown) m_pageAlarm.PageDown();
    } else if (page == kPageOfs) {
        m_pageOft->OnPadKey(key);
        RefreshPages();
    } else if (page == kPageSystem) {
        OnSystemPadKey(key);
        RefreshPages();
    } else if (page == kPageProg) {
        OnProgramKey(key);
    }
}

void CFanuc0iMCRT::OnSystemSoftKey(int n) {
    using G = fanuc0i::CSystemGroup;
    m_menuShow = true;
    if (n == 0) {
        const int sub = m_sysGroup.OnReturnKey();
        if (sub == G::kGroup || sub == G::kParam) {
            // Outside the operation set the leftmost key is a SYS press, then the group level.
            if (!m_pageSysParam->OnSoftKey(0)) m_sysGroup.OnSystemKey();
            m_sysGroup.SetActive(G::kGroup);
        } else if (sub == G::kList) {
            m_pageDgnos->OnSoftKeyReturn();
        } else if (sub == G::kPmc) {
            if (m_pagePmc->OnGroupReturn()) m_sysGroup.SetActive(G::kGroup);
        } else if (sub == G::kMenu) {
            m_pageMenu->OnGroupReturnKey();
        } else {
            m_sysGroup.SetActive(G::kGroup);
        }
        return;
    }
    fanuc0i::SystemSubPages pages;
    pages.paramOperation = m_pageSysParam->Operation();
    pages.menuOperation = m_pageMenu->Operation();
    const int sub = m_sysGroup.OnSoftKey(n, pages);
    if (sub == G::kParam) m_pageSysParam->OnSoftKey(n);
    else if (sub == G::kPmc) n == 6 ? m_pagePmc->OnSoftKeyNext() : m_pagePmc->OnSoftKey(n);
    else if (sub == G::kMenu) n == 6 ? m_pageMenu->OnSoftKeyNext() : m_pageMenu->OnSoftKey(n);
}

void CFanuc0iMCRT::OnSystemPadKey(int key) {
    using namespace fanuc0i;
    const int sub = m_sysGroup.Active();
    if (sub <= CSystemGroup::kParam) {
        m_pageSysParam->OnKey(key);
    } else if (sub == CSystemGroup::kList) {
        switch (key) {
        case kKeyUp: m_pageDgnos->OnCursorUp(); break;
        case kKeyDown: m_pageDgnos->OnCursorDown(); break;
        case kKeyPageUp: m_pageDgnos->PrevPage(); break;
        case kKeyPageDown: m_pageDgnos->NextPage(); break;
        case kKeyLeft: m_pageDgnos->OnCursorLeft(); break;
        case kKeyRight: m_pageDgnos->OnCursorRight(); break;
        case kKeyCan: m_sysKeyIn->Backspace(); break;
        case kKeyDel: m_sysKeyIn->Clear(); break;
        default: break;
        }
    } else if (sub == CSystemGroup::kPmc) {
        m_pagePmc->OnKey(key);
        // The search address is typed on the key-in line: CAN takes back a character.
        if (key == kKeyCan) m_sysKeyIn->Backspace();
        else if (key == kKeyDel) m_sysKeyIn->Clear();
    } else if (sub == CSystemGroup::kMenu) {
        switch (key) {
        case kKeyUp: m_pageMenu->OnCursorUp(); break;
        case kKeyDown: m_pageMenu->OnCursorDown(); break;
        case kKeyPageUp: m_pageMenu->OnPageUp(); break;
        case kKeyPageDown: m_pageMenu->OnPageDown(); break;
        case kKeyLeft: m_pageMenu->OnCursorLeft(); break;
        case kKeyRight: m_pageMenu->OnCursorRight(); break;
        case kKeyInput: m_pageMenu->OnInput(); break;
        case kKeyCan: m_pageMenu->OnCanKey(); break;
        case kKeyDel:
            m_pageMenu->OnDelete();
            m_sysKeyIn->Clear();
            break;
        default: break;
        }
    } else if (key == kKeyDel) {
        m_sysKeyIn->Clear();
    }
}

int CFanuc0iMCRT::GetKeyInNumber(double& out) const {
    if (!m_pageOft || ActivePage() != kPageOfs) return 0;
    return m_pageOft->KeyIn().GetDouble(out) ? 1 : 0;
}

int CFanuc0iMCRT::GetKeyInInteger(int& out) const {
    if (!m_pageOft || ActivePage() != kPageOfs) return 0;
    return m_pageOft->KeyIn().GetInteger(out) ? 1 : 0;
}

void CFanuc0iMCRT::LoadParameterSets() { m_pageSysParam->LoadParams(); }

std::string CFanuc0iMCRT::GetKeyInText() const {
    if (m_pageOft && ActivePage() == kPageOfs) return m_pageOft->KeyIn().Text();
    if (m_pageGraph && ActivePage() == kPageGraph) return m_pageGraph->KeyIn().Text();
    if (m_sysKeyIn && ActivePage() == kPageSystem) return m_sysKeyIn->Text();
    if (!m_keyIn || ActivePage() != kPageProg) return {};
    return m_keyIn->Text();
}

bool CFanuc0iMCRT::OpenOrCreate(int openExisting, int createMissing) {
    if (!m_library->OpenOrCreateProgram(openExisting, createMissing)) return false;
    if (fanuc0im::PrgGroupOf(g_OperatingMode.load()) == fanuc0im::PrgGroup::kEdit) m_prgViews.SetState(fanuc0im::PrgGroup::kEdit, 0);
    RefreshPages();
    return true;
}

void CFanuc0iMCRT::OnProgramKey(int key) {
    using fanuc0im::PrgGroup;
    const int mode = g_OperatingMode.load();
    const PrgGroup group = fanuc0im::PrgGroupOf(mode);
    const int state = m_prgViews.State(group);
    CWordEditor& text = m_pagePrg->Editor();
    CWordEditor& mdi = m_pageMdi->Editor();
    // MDI moves the program text in its states 0 and 4, the MDI program on its MDI page.
    const bool mdiText = group == PrgGroup::kMdi && (state == 0 || state == 4);
    const bool mdiPage = group == PrgGroup::kMdi && state == 1;
    const bool editText = group == PrgGroup::kEdit && state != 3;
    const bool directory = group == PrgGroup::kEdit && state == 3;
    const bool running = g_RunFlag.load() != 0;
    const bool cursorKey = key == fanuc0i::kKeyLeft || key == fanuc0i::kKeyRight || key == fanuc0i::kKeyUp || key == fanuc0i::kKeyDown;
    bool clear = cursorKey;
    switch (key) {
    case fanuc0i::kKeyCan:
        m_keyIn->Backspace();
        m_pagePrg->ShowGCodeTip(-1, false);
        break;
    case fanuc0i::kKeyInsert:
    case fanuc0i::kKeyAlter:
    case fanuc0i::kKeyDel: clear = OnProgramEditKey(key); break;
    case fanuc0i::kKeyInput:
        // The directory creates the keyed-in number; MDI's INPUT does nothing.
        if (group == PrgGroup::kEdit) {
            if (directory) OpenOrCreate(0, 1);
            clear = true;
        }
        break;
    case fanuc0i::kKeyPageUp:
    case fanuc0i::kKeyPageDown: {
        const bool up = key == fanuc0i::kKeyPageUp;
        if (editText || mdiText) up ? text.PageUp() : text.PageDown();
        else if (mdiPage) up ? mdi.PageUp() : mdi.PageDown();
        else if (directory) up ? m_pageLib->PageBack() : m_pageLib->PageForward();
        break;
    }
    case fanuc0i::kKeyLeft:
    case fanuc0i::kKeyRight:
    case fanuc0i::kKeyUp:
    case fanuc0i::kKeyDown: {
        const bool vertical = key == fanuc0i::kKeyUp || key == fanuc0i::kKeyDown;
        const bool back = key == fanuc0i::kKeyLeft || key == fanuc0i::kKeyUp;
        if (group == PrgGroup::kMem) {
            // MEM: an O number keyed in opens that program.
            if (!running && (state == 0 || state == 4)) OpenOrCreate(1, 0);
        } else if (group == PrgGroup::kEdit) {
            if (CMillLibrary::IsProgramNumberInput(GetKeyInText()) && (vertical || (state != 2 && state != 4))) {
                OpenOrCreate(1, 1);
            } else if (!vertical && state != 3) {
                back ? text.WordLeft() : text.WordRight();
            } else if (vertical && (state == 0 || state == 1)) {
                back ? m_pagePrg->CursorUp() : m_pagePrg->CursorDown();
            }
        } else if (mdiText) {
            if (vertical) back ? m_pagePrg->CursorUp() : m_pagePrg->CursorDown();
            else back ? text.WordLeft() : text.WordRight();
        } else if (mdiPage) {
            if (vertical) back ? mdi.LineUp() : mdi.LineDown();
            else back ? mdi.WordLeft() : mdi.WordRight();
        }
        break;
    }
    default: break;
    }
    if (clear) m_keyIn->Clear();
    m_keyIn->update();
    m_pagePrg->update();
    m_pageMdi->update();
}

bool CFanuc0iMCRT::RefuseProtectedEdit() {
    if (!g_FanucPanelSwitches.programProtect.load()) return false;
    const std::string text = g_LangFanucPages.GetValueNoMark("FILE", "EDITPROTECT");
    AddOutputWarning(text, 1, 0);
    kt::MessageBox(text);
    return true;
}

bool CFanuc0iMCRT::OnProgramEditKey(int key) {
    using fanuc0im::PrgGroup;
    const PrgGroup group = fanuc0im::PrgGroupOf(g_OperatingMode.load());
    const int state = m_prgViews.State(group);
    CWordEditor& text = m_pagePrg->Editor();
    CWordEditor& mdi = m_pageMdi->Editor();
    auto edit = [key](CWordEditor& e) {
        if (key == fanuc0i::kKeyInsert) e.Insert();
        else if (key == fanuc0i::kKeyAlter) e.Alter();
        else e.Delete();
    };
    if (group == PrgGroup::kMdi) {
        if (state == 0 || state == 4) edit(text);
        else if (state == 1) edit(mdi);
        return true;
    }
    if (group != PrgGroup::kEdit) return false;
    const bool directoryShown = m_pageLib->isVisible();
    if (key == fanuc0i::kKeyDel) {
        // A word of the program text, or a program of the directory; the key-in line stays but
        // for a deleted program.
        if (state == 0 || (state == 1 && !directoryShown)) {
            if (RefuseProtectedEdit()) return false;
            edit(text);
        }
        if (state == 3 || (state == 1 && directoryShown)) {
            if (RefuseProtectedEdit()) return false;
            if (m_library->DeleteProgram()) {
                RefreshPages();
                return true;
            }
        }
        return false;
    }
    if (key == fanuc0i::kKeyInsert && state == 3) {
        // The directory creates the keyed-in number (it refuses itself under program protect).
        OpenOrCreate(0, 1);
        return true;
    }
    if (state != 0 && state != 1) return false;
    if (RefuseProtectedEdit()) return true;
    // An O number creates that program, never a word of the text.
    if (key == fanuc0i::kKeyInsert && CMillLibrary::IsProgramNumberInput(GetKeyInText())) {
        OpenOrCreate(0, 1);
        return true;
    }
    edit(text);
    return true;
}

// ---- READ --------------------------------------------------------------------------------------

void CFanuc0iMCRT::SetFileChooser(FileChooser chooser) { g_fileChooser = std::move(chooser); }

bool CFanuc0iMCRT::ChooseReadFile(std::string& path) {
    if (g_fileChooser) return g_fileChooser(path);
    const std::string filter = g_LangFanucPages.GetValueNoMark("FILE", "NCFILE") + " (*.cnc;*.nc;*.txt)|*.cnc;*.nc;*.txt|" +
                               g_LangFanucPages.GetValueNoMark("FILE", "ALLFILE") + " (*.*)|*.*||";
    COpenFileDialog dialog(true, QString(), QString(), 4 | 2, kt::FromCp936(filter), this);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toLocal8Bit().toStdString();
    return true;
}

bool CFanuc0iMCRT::IsReadRunning() const {
    return g_OperatingMode.load() == 25 && m_prgViews.State(fanuc0im::PrgGroup::kEdit) == 5;
}

void CFanuc0iMCRT::FlashAlarmCell() {
    const bool reading = IsCncOn() && IsReadRunning();
    m_statusLine->SetItemText(3, reading ? "HEAD SKP" : "ALM", 1);
    m_statusLine->SetItemText(3, "", 0);
}

void CFanuc0iMCRT::Read() {
    using fanuc0im::PrgGroup;
    m_prgViews.SetState(PrgGroup::kEdit, 5);
    FlashAlarmCell();
    auto stop = [this] {
        m_prgViews.SetState(PrgGroup::kEdit, 4);
        m_readPath.clear();
        FlashAlarmCell();
    };
    auto refuse = [&stop](const std::string& message) {
        AddOutputMessage(message, 1);
        kt::MessageBox(message);
        stop();
    };
    if (m_readPath.empty() && !ChooseReadFile(m_readPath)) {
        stop();
        return;
    }
    if (!kt::PathExists(m_readPath)) {
        refuse(g_LangFanucPages.GetValueNoMark("FILE", "NCFILENOFD"));
        return;
    }
    int number = -1;
    std::string message;
    if (!CheckProgramStart(m_readPath, number, message) || !CheckProgramEnd(m_readPath, message)) {
        // A file that cannot be opened gives no message of its own.
        refuse(message.empty() ? g_LangFanucPages.GetValueNoMark("FILE", "NCFILENOFD") : message);
        return;
    }
    if (m_library->ImportProgram(m_readPath, number)) {
        m_keyIn->Clear();
        m_prgViews.SetState(PrgGroup::kEdit, 0);
    } else {
        m_prgViews.SetState(PrgGroup::kEdit, 4);
    }
    m_readPath.clear();
    FlashAlarmCell();
    RefreshPages();
}

void CFanuc0iMCRT::keyPressEvent(QKeyEvent* event) {
    // While an alarm waits for its page the keys go on as they came.
    if (g_AlarmPending.load() != 0) {
        CCNCBaseDialog::keyPressEvent(event);
        return;
    }
    const bool pcShift = event->modifiers() & Qt::ShiftModifier;
    const fanuc0im::PcKey mapped = MapVirtualKey(VirtualKeyOf(event->key(), event->modifiers() & Qt::KeypadModifier), pcShift, m_variant);
    const bool latched = m_shift;
    if (pcShift) m_shift = true;
    if (mapped.shift >= 0) m_shift = mapped.shift != 0;
    if (mapped.slash) m_startup.Cancel();  // only variant 2 types it, into pages the unit lacks yet
    else if (mapped.key) OnKey(mapped.key);
    m_shift = latched;
    ShowPadFaces();
    event->accept();
}

std::string CFanuc0iMCRT::ToolTipText(int key) const {
    static constexpr std::pair<int, const char*> kTips[] = {
        {fanuc0i::kKeyPos, "TIPPOS"},       {fanuc0i::kKeyProg, "TIPPROG"},     {fanuc0i::kKeyOfs, "TIPOSF"},
        {fanuc0i::kKeyShift, "TIPSHIFT"},   {fanuc0i::kKeyCan, "TIPCAN"},       {fanuc0i::kKeyInput, "TIPINPUT"},
        {fanuc0i::kKeyEOB, "TIPEOB"},       {fanuc0i::kKeySys, "TIPSYS"},       {fanuc0i::kKeyMsg, "TIPMSG"},
        {fanuc0i::kKeyGraph, "TIPGRAPH"},   {fanuc0i::kKeyAlter, "TIPALTER"},   {fanuc0i::kKeyInsert, "TIPINSERT"},
        {fanuc0i::kKeyDel, "TIPDEL"},       {fanuc0i::kKeyPageUp, "TIPPAGEUP"}, {fanuc0i::kKeyPageDown, "TIPPAGEDOWN"},
        {fanuc0i::kKeyLeft, "TIPARRL"},     {fanuc0i::kKeyRight, "TIPARRR"},    {fanuc0i::kKeyUp, "TIPARRU"},
        {fanuc0i::kKeyDown, "TIPARRD"},     {fanuc0i::kKeyHelp, "TIPHELP"},     {fanuc0i::kKeyReset, "TIPRESET"},
    };
    if (!State() || !State()->m_controlTip) return {};
    for (const auto& [k, name] : kTips)
        if (k == key) return g_LangMain.GetValueNoMark("CFanuc0iCRT", name);
    return {};
}

bool CFanuc0iMCRT::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const std::string text = ToolTipText(KeyAt(help->pos().x(), help->pos().y()));
        if (text.empty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), kt::FromCp936(text), this);
        return true;
    }
    return CCNCBaseDialog::event(e);
}

void CFanuc0iMCRT::paintEvent(QPaintEvent* event) {
    CCNCBaseDialog::paintEvent(event);
    // The start-up sequences step without telling: their keys' looks follow here.
    ShowPadFaces();
}

// ---- power, reset, alarms ----------------------------------------------------------------------

void CFanuc0iMCRT::SetPower(int on) {
    on = on ? 1 : 0;
    if (!State() || State()->IsPowerOn() == on) return;
    State()->SetPowerOn(on);
    // The layout resets the status cells; the emergency stop's texts stand on them.
    ApplyLayout();
    if (on) {
        const CStartupKeys::PowerOn start = m_startup.SwitchOn();
        if (start.clearParameters) {
            State()->ResetParameterValues(1);
            State()->CacheSpindleParams();
        }
        State()->ApplyLanguageParam(0);
        // Only a parameter clear starts the check afresh; otherwise the alarms the controller
        // keeps (a servo set-up not yet initialised again) stand again after the power cycle.
        State()->ApplyParameters(start.clearParameters ? 1 : 0);
        if (!start.clearParameters) State()->MergeActiveAlarms();
        // A new cycle; the run time holds each second of the last one already.
        State()->RestartCycleTime();
        m_pages.PowerOn(start.bootMonitor);
        if (start.clearParameters && !start.bootMonitor) m_pages.ShowAlarmPage(true, true, true);
        if (start.bootMonitor) {
            // The monitor's place and look follow the boot flag.
            ApplyLayout();
            m_pageMonitor->StartMonitor();
        }
        m_pagePos.State().Reset();
        if (State()->m_emergencyStop.load() != 0) {
            PostAlarm(kAlarmEmergencyStop, -1);
            ShowAlarmPage(1, -1);
            m_statusLine->SetItemText(2, "- -EMG- -", 1);
            m_statusLine->SetItemText(3, "- -ALM- -", 1);
        } else {
            State()->RemoveAlarm(kAlarmEmergencyStop, -1);
            m_pageAlarm.RefreshList();
            m_statusLine->SetItemText(3, "", 0);
        }
    } else {
        m_statusLine->SetItemText(2, "***", 0);
        m_statusLine->SetItemText(3, "", 0);
    }
    // The power-on check and a parameter clear change parameters.
    State()->SaveDeviceData();
    LoadBackground();
    RefreshPages();
    update();
}

void CFanuc0iMCRT::OnResetKey() {
    if (!IsCncOn()) {
        m_startup.OnReset();
        return;
    }
    // Over-travel alarms go once their limit is left; alarm 100 once parameter writing is off.
    // The over-travel alarms record their axis as 1..3, as the unit posts them.
    for (int axis = 0; axis < 3; ++axis) {
        if (!State()->m_overTravel[size_t(3 + axis)]) State()->RemoveAlarm(506, axis + 1);
        if (!State()->m_overTravel[size_t(axis)]) State()->RemoveAlarm(507, axis + 1);
    }
    if (!State()->m_fanucMill.settings[0]) State()->RemoveAlarm(100, -1);
    m_pageAlarm.ClearAndRefresh();
    State()->RequestReset();
    // The program views go back to the program's first block; no move is left to go.
    ShowExecutingBlock(0);
    ResetMdiProgram();
    m_pagePos.ClearDistanceToGo();
    ShowAlarmPage(0, -1);
    RefreshPages();
}

// ---- the program run ---------------------------------------------------------------------------

void CFanuc0iMCRT::ShowExecutingBlock(int block) {
    m_executingBlock = block < -2 ? -1 : block;
    if (block >= 0) {
        m_pageBlock->SetCurrentBlock(block);
        m_pageCheck->BlockCtrl().SetCurrentBlock(block);
    }
    m_pagePrg->Editor().SetExecutingBlock(block);
    m_refreshOnce.Request();
}

void CFanuc0iMCRT::ShowEmergencyState(int on) {
    if (!State()) return;
    if (on) {
        PostAlarm(kAlarmEmergencyStop, -1);
        if (IsCncOn()) {
            m_statusLine->SetItemText(2, "- -EMG- -", 1);
            m_statusLine->SetItemText(3, "- -ALM- -", 1);
        }
    } else if (IsCncOn()) {
        m_statusLine->SetItemText(2, "***", 0);
        m_statusLine->SetItemText(3, "", 0);
    }
    RefreshPages();
}

void CFanuc0iMCRT::RemoveAlarm(int number, int axis) {
    if (!State()) return;
    State()->RemoveAlarm(number, axis);
    m_pageAlarm.RefreshList();
    RefreshPages();
}

void CFanuc0iMCRT::SetStatusTextSink(std::function<void(const std::string&)> sink) { StatusTextSink() = std::move(sink); }

void CFanuc0iMCRT::OnMachineStateChanged() {
    if (StatusTextSink()) StatusTextSink()("");
    if (State()) State()->SaveRegisters();
    DrawModeStatus();
    RefreshPages();
}

int CFanuc0iMCRT::StartMdiRun() {
    CProgramRun* run = GetProgramRun();
    if (!run || run->IsActive()) return 0;
    ToolPathPointStore points;
    // Nothing to run, or a translation the executor refused (it said why): no run, no flag.
    if (!m_pageMdi->PrepareRun(points)) return 0;
    return run->StartMdiRun(points);
}

void CFanuc0iMCRT::ResetMdiProgram() { m_pageMdi->Reset(); }

void CFanuc0iMCRT::ShowMdiExecutingLine(int line) { m_pageMdi->SetExecutingLine(line); }

IRunHub& CFanuc0iMCRT::RunHub() { return *m_runHub; }

void CFanuc0iMCRT::PostAlarm(int number, int axis) {
    if (number < 0) return;
    m_pageAlarm.AddAlarm(number, axis);
}

void CFanuc0iMCRT::ShowAlarmPage(int flag, int) {
    m_pages.ShowAlarmPage(flag != 0, m_pageAlarm.HasAlarms(), IsCncOn());
    RefreshPages();
}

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
