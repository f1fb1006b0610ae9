#pragma once
// The CRT/MDI unit of the simulated FANUC 0i Mate MC/MD (milling): the picture of the unit with
// the screen pages inside, the header, the soft-key captions and the status line. One exists at a
// time, reached through Instance(); it lives in the main window's document area and is hidden,
// never destroyed, by its close button. While it exists it is the lab's FANUC 0i-M window, the
// milling unit of the controller state, the machining document's FANUC M window and the CRT
// refresh hook. Enter and Escape never close it.
#include "state/ProgramChecks.h"
#include "controllers/fanuc0i/Fanuc0iPageAlarm.h"
#include "controllers/fanuc0i/Fanuc0iPmcSubPages.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iSystemGroup.h"
#include "controllers/fanuc0i/pmc/PlcSignalTable.h"
#include "controllers/fanuc0im/Fanuc0iMPagePos.h"
#include "controllers/fanuc0im/Fanuc0iMPrgPages.h"
#include "controllers/fanuc0im/core/RefreshOnce.h"
#include "controllers/fanuc0im/core/ScreenPages.h"
#include "controllers/fanuc0im/core/StartupKeys.h"
#include "controllers/fanuc0im/program/MillLibrary.h"
#include "controllers/fanuc0im/program/PrgViews.h"
#include "lab/model/LabControllerWindow.h"
#include "state/FanucCrtLink.h"
#include "state/MachiningControllers.h"
#include "ui/CNCBaseDialog.h"

#include <QFont>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CBitmapButton;
class CCNCFuntionKey;
class CFanuc0iMBlockPage;
class CFanuc0iMCheckPage;
class CFanuc0iPageSysMonitorMenu;
class CFanuc0iMPageOft;
class CFanuc0iMPageGraph;
class CFanuc0iPageSysParam;
class CFanuc0iPageDGNOSCommon;
class CFanuc0iPagePLCCtrlSys;
class CFanuc0iPageDGNOSMenu;
class CFanuc0iMPagePLCLadder;
class CFanuc0iMLibPage;
class CColorStaticST;
class CFanucInfoBar;
class CFanuc0iLineInputCtrl;

class CFanuc0iMCRT : public CCNCBaseDialog, public CLabControllerWindow, public IFanucCrt, public IFanuc0iScreen {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8200;
    // The keys on the pad and under the screen the window answers.
    // The keys by command id: the pad's as fanuc0i::Key names them, and these.
    enum Key : int {
        kKeyPos = fanuc0i::kKeyPos, kKeyProg = fanuc0i::kKeyProg, kKeyOfs = fanuc0i::kKeyOfs, kKeySys = fanuc0i::kKeySys,
        kKeyMsg = fanuc0i::kKeyMsg, kKeyGraph = fanuc0i::kKeyGraph, kKeyReset = fanuc0i::kKeyReset, kKeyDel = fanuc0i::kKeyDel,
        kSoftLeft = fanuc0i::kSoftReturn, kSoft1, kSoft2, kSoft3, kSoft4, kSoft5, kSoftRight,
    };

    explicit CFanuc0iMCRT(QWidget* parent = nullptr);
    ~CFanuc0iMCRT() override;

    static CFanuc0iMCRT* Instance();
    static void SetDocumentArea(QWidget* area);
    static CFanuc0iMCRT* GetOrCreateUnit();
    static void RegisterLabFactory(std::function<QWidget*()> documentArea);
    // The main window's status-bar text (empty on every machine-state change).
    static void SetStatusTextSink(std::function<void(const std::string&)> sink);

    void SetVariant(int variant);
    int Variant() const { return m_variant; }
    void LoadLanguageTexts();
    // The picture of the variant and power state; false (nothing changes) when it cannot be read.
    bool LoadBackground();
    void ApplyLayout();

    void RefreshPages();
    void DrawModeStatus();
    void OnKey(int key);
    // The key at a point of the window, or 0.
    static int KeyAt(int x, int y);
    int ActivePage() const { return m_pages.Active(); }
    CFanuc0iMPagePos& PosPage() { return m_pagePos; }
    CFanuc0iPageAlarm& AlarmPage() { return m_pageAlarm; }
    CFanuc0iMPrgPage& PrgPage() { return *m_pagePrg; }
    CFanuc0iMMdiPage& MdiPage() { return *m_pageMdi; }
    fanuc0im::CPrgViews& PrgViews() { return m_prgViews; }
    CFanuc0iMBlockPage& BlockPage() { return *m_pageBlock; }
    CFanuc0iMCheckPage& CheckPage() { return *m_pageCheck; }
    CFanuc0iPageSysMonitorMenu& MonitorPage() { return *m_pageMonitor; }
    CFanuc0iMPageOft& OftPage() { return *m_pageOft; }
    CFanuc0iMPageGraph& GraphPage() { return *m_pageGraph; }
    CFanuc0iPageSysParam& SysParamPage() { return *m_pageSysParam; }
    CFanuc0iLineInputCtrl& SysKeyIn() { return *m_sysKeyIn; }
    CFanuc0iPageDGNOSCommon& DgnosPage() { return *m_pageDgnos; }
    CFanuc0iPagePLCCtrlSys& PmcPage() { return *m_pagePmc; }
    CFanuc0iPageDGNOSMenu& DgnosMenuPage() { return *m_pageMenu; }
    // The PMC ladder screen (SYSTEM, PMC soft key).
    CFanuc0iMPagePLCLadder& LadderPage() { return *m_pageLadder; }
    // The PMC menu's I/O module and I/O PROGRAM screens.
    fanuc0i::CPmcIoPages& PmcIoPages() { return *m_pmcIo; }
    const fanuc0i::CSystemGroup& SystemGroup() const { return m_sysGroup; }
    CFanuc0iMLibPage& LibPage() { return *m_pageLib; }
    fanuc0im::CMillLibrary& Library() { return *m_library; }
    // After another controller: the unit's current program becomes the work file and the text
    // EDIT shows, or both are emptied without one.
    void TakeCurrentProgram();
    // READ's file choice: true with the chosen path; unset, the open-file dialog asks.
    using FileChooser = std::function<bool(std::string& path)>;
    static void SetFileChooser(FileChooser chooser);
    // EDIT reads a PC file into the directory.
    bool IsReadRunning() const;
    // The status line's alarm cell: "HEAD SKP" while a read runs, else "ALM", shown and taken away.
    void FlashAlarmCell();
    // The key-in line of the PROG, OFS or GRAPH page, empty on the other pages.
    std::string GetKeyInText() const;
    // The OFS page's key-in line as a number (signs, digits, one point) or a whole number; 0 on
    // the other pages and for an empty or malformed line.
    int GetKeyInNumber(double& out) const;
    int GetKeyInInteger(int& out) const;
    // The parameter screen's page set again (the device data were made or reloaded).
    void LoadParameterSets();
    CFanuc0iLineInputCtrl* KeyInLine() const { return m_keyIn; }
    CFanucInfoBar* StatusLine() const { return m_statusLine; }
    const std::string& TitleText() const { return m_titleText; }
    // The header's program and sequence numbers and the spindle line.
    const std::string& ProgramNumberText() const;
    const std::string& SequenceNumberText() const;
    const std::string& SpindleText() const;
    const std::string& CaptionText(int n) const { return m_captionTexts[size_t(n - 1)]; }
    // Soft-key label n (1-5) shows pressed, the others released; 0 releases all.
    void HighlightSoftKey(int n);
    int HighlightedSoftKey() const { return m_highlighted; }
    const std::string& BackgroundName() const { return m_backgroundName; }
    const fanuc0im::CStartupKeys& StartupKeys() const { return m_startup; }
    // The tool tip of a pad key ("CFanuc0iCRT" of the main language texts); empty while the
    // tool-tip setting is off or for a key without one.
    std::string ToolTipText(int key) const;
    // The SHIFT latch of the pad.
    bool Shift() const { return m_shift; }
    // The pad's bitmap button of a key (the soft keys and SHIFT too), null for any other id.
    CBitmapButton* PadKey(int key) const;
    bool IsCncOn() const;

    // ---- IFanucCrt ----------------------------------------------------------------------------
    void OnResetKey();
    void ShowAlarmPage(int flag, int unused) override;
    void PostAlarm(int number, int axis) override;

    // ---- the program run -----------------------------------------------------------------------
    // The block the run executes: its program line, 0 the first, -1 none, -2 the program just
    // loaded.
    void ShowExecutingBlock(int block);
    int ExecutingBlock() const { return m_executingBlock; }
    // The emergency stop on the status line and alarm 2001 (1), or both taken away (0).
    void ShowEmergencyState(int on);
    void RemoveAlarm(int number, int axis);
    // Mode, run or emergency state changed: the status line and the page again.
    void OnMachineStateChanged();
    // Cycle start in MDI: 1 with the MDI program run started; 0 while there is none to run.
    int StartMdiRun();
    void ResetMdiProgram();
    // The MDI run's executing line.
    void ShowMdiExecutingLine(int line);
    // The hub this unit's runs report to (registered under its window).
    IRunHub& RunHub();

    // ---- IFanuc0iScreen -----------------------------------------------------------------------
    void SetTitleText(const std::string& text) override;
    void SetCaptionText(int n, const std::string& text) override;
    // Soft-key label n (1-5) shows a ladder symbol picture in place of its text (-1 none).
    void SetCaptionPicture(int n, int picture);
    kt::COLORREF ScreenColour() const override;

    // ---- the lab's controller window ----------------------------------------------------------
    void SetPower(int on) override;
    void Refresh() override { RefreshPages(); }
    void Open() override;
    void ShowAt(int x, int y) override;
    void Hide() override { hide(); }
    void Close() override { hide(); }
    int IsPowered() const override;
    // The lab's MC device (machine kind 6) shows variant 3, its MD device (kind 7) variant 5.
    int SetOwnerDevice(CLibElem* device) override;
    void RegisterIOLinkUnit(CLibElem* unit) override;
    // The lab registers its I/O-link chain anew after every evaluation pass.
    void ClearIOLinkUnits() override { m_ioLinkUnits.clear(); }
    const std::vector<int>& IOLinkUnits() const { return m_ioLinkUnits; }
    void SaveState(const std::string& section, CIniFile& file) override;
    void LoadState(const std::string& section, CIniFile& file) override;
    int SaveControllerData(const std::string& section, CIniFile& file) override;
    int LoadControllerData(const std::string& section, CIniFile& file) override;
    // The operator panel is on while the machine's system power is.
    int IsOperatorPanelOn() const override { return IsPowered(); }

    // ---- PMC signals: the operator-panel keys by lab code, and single bits -------------------
    void SetPanelKey(int code, int value) override;
    int GetPanelKey(int code) override;
    // Axis 0-2: 1 plus, -1 minus, 0 none.
    int GetJogDirection(int axis);
    void SetPmcBit(char letter, int byte, int bit, int value) override;
    int GetPmcBit(char letter, int byte, int bit) const override;
    // 50 ms on, panel key 9 (cycle start) is let go if the lab still holds it.
    void ReleasePanelKeyLater();
    // The PMC STATUS page's table; the unit holds it until its SYSTEM pages come.
    fanuc0i::CPlcSignalTable& PlcStatus() { return m_plcStatus; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The PC keyboard types on the pad; every key is taken, except while an alarm is pending.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void accept() override {}
    void reject() override {}

private:
    class PositionDisplay;
    void ShowActivePage();
    void OnCharacterKey(int key);
    void OnEditingKey(int key);
    // The boot monitor takes the soft keys, the PAGE keys and LEFT while it is shown.
    void OnMonitorKey(int key);
    void SetShift(bool on);
    // The pad's keys as bitmap buttons at their places, with the standard pictures.
    void SubclassKeys();
    // A variant's pictures on the keys (variant 2 keeps the pictures it has).
    void SetupKeyboard(int variant);
    // SHIFT's picture by the latch and the start-up keys' pressed looks.
    void ShowPadFaces();
    void UpdateCaptions();
    void OnProgramKey(int key);
    // INSERT, ALTER and DELETE on the PROG page; true when the key-in line is cleared after it.
    bool OnProgramEditKey(int key);
    // The program-protect key is on: a warning and a box, nothing edited.
    bool RefuseProtectedEdit();
    void ShowProgramTitleAndCaptions();
    // The directory's open or create; on success EDIT shows the program text.
    bool OpenOrCreate(int openExisting, int createMissing);
    // READ's file choice and the read into the directory.
    bool ChooseReadFile(std::string& path);
    void Read();

    bool m_created = false;
    int m_variant = 3;
    bool m_shift = false;
    std::vector<std::pair<int, CBitmapButton*>> m_padKeys;
    std::map<int, int> m_padFaces;  // key -> the up picture ShowPadFaces gave it
    int m_keySet = 3;  // the variant whose pictures the keys show (variant 2 keeps the last)
    fanuc0im::CScreenPages m_pages;
    fanuc0im::CStartupKeys m_startup;
    CFanuc0iMPagePos m_pagePos;
    CFanuc0iPageAlarm m_pageAlarm;
    Fanuc0iMPrgContext m_prgContext;
    class PrgViewsHost;
    std::unique_ptr<PrgViewsHost> m_prgViewsHost;
    fanuc0im::CPrgViews m_prgViews;
    CFanuc0iMPrgPage* m_pagePrg = nullptr;
    CFanuc0iMMdiPage* m_pageMdi = nullptr;
    CFanuc0iMBlockPage* m_pageBlock = nullptr;
    CFanuc0iMCheckPage* m_pageCheck = nullptr;
    CFanuc0iPageSysMonitorMenu* m_pageMonitor = nullptr;
    CFanuc0iMPageOft* m_pageOft = nullptr;
    CFanuc0iMPageGraph* m_pageGraph = nullptr;
    CFanuc0iPageSysParam* m_pageSysParam = nullptr;
    CFanuc0iLineInputCtrl* m_sysKeyIn = nullptr;
    CFanuc0iPageDGNOSCommon* m_pageDgnos = nullptr;
    class PmcCrt;
    std::unique_ptr<PmcCrt> m_pmcCrt;
    CFanuc0iPagePLCCtrlSys* m_pagePmc = nullptr;
    CFanuc0iPageDGNOSMenu* m_pageMenu = nullptr;
    // The menu is shown again after a soft key or SYS, not after the pad's keys (which move it).
    bool m_menuShow = true;
    CFanuc0iMPagePLCLadder* m_pageLadder = nullptr;
    std::unique_ptr<fanuc0i::CLadderSubPage> m_ladderSub;
    std::unique_ptr<fanuc0i::CPmcIoPages> m_pmcIo;
    fanuc0i::CSystemGroup m_sysGroup;
    void OnSystemSoftKey(int n);
    void OnSystemPadKey(int key);
    class LibraryHost;
    std::unique_ptr<LibraryHost> m_libraryHost;
    std::unique_ptr<fanuc0im::CMillLibrary> m_library;
    CFanuc0iMLibPage* m_pageLib = nullptr;
    std::string m_readPath;  // the PC file READ takes, empty until chosen
    CFanuc0iLineInputCtrl* m_keyIn = nullptr;
    std::string m_backgroundName;
    std::vector<int> m_ioLinkUnits;
    fanuc0i::CPlcSignalTable m_plcStatus;
    class PmcSignals;
    std::unique_ptr<PmcSignals> m_pmcSignals;
    std::string m_titleText;
    std::array<std::string, 5> m_captionTexts;
    std::array<CCNCFuntionKey*, 5> m_captions{};
    std::array<CCNCFuntionKey*, 2> m_sideLabels{};  // the large screens' arrows beside the labels
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_programNumber = nullptr;
    CColorStaticST* m_sequenceNumber = nullptr;
    CColorStaticST* m_spindle = nullptr;
    CColorStaticST* m_prompt = nullptr;
    CFanucInfoBar* m_statusLine = nullptr;
    QFont m_fontLarge, m_fontSmall, m_fontStatus;
    std::unique_ptr<PositionDisplay> m_positionDisplay;
    class UnitRunHub;
    std::unique_ptr<UnitRunHub> m_runHub;
    int m_executingBlock = -1;
    // The number fields hold the PMC screens' MONIT and RUN.
    bool m_pmcNumbersShown = false;
    int m_highlighted = 0;
    // The header's program number; the "O" number heading a file opened outside the directory is
    // read again only when the working file or its time changes.
    int ShownProgramNumber();
    CProgramStartNumber m_opened;
    fanuc0im::CRefreshOnce m_refreshOnce{[this] { RefreshPages(); }};
};
