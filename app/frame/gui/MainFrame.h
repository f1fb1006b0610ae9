#pragma once
// The main window of the program: menu bar, sixteen tool bars, the document area with the
// machining, lab, model-view and assembly frames, the side pane with the help browser, and the
// status bar. Other subsystems reach it through FrameServices.h and the members below.
//
// Closing: the close box runs the close rules (back to the welcome page in the ordinary run, the
// end of the program in the web exam); RequestEndProgram is the one way to end the program from
// anywhere else. Both end only after the application's exit preparation agreed.
//
// The work of the frame is split by concern: MainFrame.cpp (creation, layout, messages, closing),
// MainFrameBars.cpp (tool bars, menus, tips, work modes).
#include "app/frame/FrameCloseRules.h"
#include "app/frame/FrameTimerRule.h"
#include "platform/gui/MessageWindow.h"
#include "ui/CaptionButton.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <functional>
#include <string>
#include <vector>

class CAutoHideWnd;
class CEkcncWorkPrcDlg;
class CCaptionStrip;
class CChildFrame;
class CLogo;
class CLumoStatusBar;
class CMdiClientBMP;
class CStatusCombo;
class CTaskbarNotifier;
class CTrueColorToolBar;
class CVscapWnd;
class CWinMacroToolBar;
class QComboBox;
class QHBoxLayout;
class QHelpEvent;
class QLabel;
class QMenuBar;
class QMdiSubWindow;
class QMenu;

class CMainFrame : public kt::MessageWindow<QMainWindow>, private IFrameCloseHost {
    Q_OBJECT
public:
    static constexpr int kMenuResource = 128;
    static constexpr int IDC_CONTROLLER_COMBO = 30224;
    static constexpr int IDC_SIDEPANE = 10101;
    static constexpr int kUpdateTimerId = 912;
    static constexpr unsigned WM_VIEWDIRECTION = kt::WM_USER + 21;  // 1045
    // Caption-button pictures drawn by the frame.
    static constexpr int kChineseButtonBitmap = 30226;
    static constexpr int kEnglishButtonBitmap = 30227;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;
    // The progress window, made hidden with the frame.
    CEkcncWorkPrcDlg* WorkProgress() const { return m_workProgress; }

    // Builds bars, status bar, lists, logo, side pane and timers, then shows the frame maximised
    // (tests build it hidden). -1 when the frame cannot be made.
    int OnCreate(bool show = true);

    // Status line and panes.
    void SetStatusText(const std::string& text, int mode) override;
    void SetPaneString(const std::string& text, int index);
    std::string GetPaneString(int index) const;
    std::string GetControllerPaneText() const { return GetPaneString(4); }
    void SetControllerPaneText(const std::string& text) { SetPaneString(text, 4); }
    // A local page in the side pane's browser, when the file exists.
    void ShowInfoPage(const std::string& path);

    // Work modes (0 none, 1 model view, 2 wiring lab, 3 fault lab, 5 assembly lab).
    void SetWorkMode(int mode, int lock);
    void SetWorkModeValue(int mode);
    int WorkMode() const { return m_workMode; }
    void DockBarBeside(QToolBar* bar, QToolBar* neighbour);
    void DockMacroBar(int flag);

    // Menus and texts.
    void SetMenuResource(int resourceId);
    int MenuResourceId() const { return m_menuResource; }
    void TranslateMainMenu(int kind);
    // The menu bar's pop-ups offered or greyed as a whole (greyed while the blank is measured).
    void EnableMenuBar(bool enabled);
    void ReloadLogo();
    void RefreshFrameCombos();
    // Every text of the frame again (after a language switch).
    void ApplyTexts();
    std::string GetToolBarImagePath(const std::string& section, const std::string& key, int normal) const;
    // The tip of a command (CP936); the status line shows it too where the tables say so.
    std::string OnToolTipText(int id);
    void OnRecordDropDown(int commandId);

    // Messages and commands.
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    void OnCommand(int id);
    // The screen recorder's (30153 .. 30159) and the macro bar's (30180, 30181) commands; false
    // for any other.
    bool OnRecorderCommand(int id);
    kt::LRESULT OnViewDirection(kt::LPARAM which);
    void OnFullScreen();
    kt::LRESULT OnCaptionButtonHit(kt::WPARAM button, kt::LPARAM down);
    kt::LRESULT OnLogoClick();
    void OnControllerChange(int index);
    // Opens the controller window of a choice of the controller list (its CP936 name); the
    // program installs it once the controllers exist.
    using ControllerOpener = std::function<void(CMainFrame& frame, const std::string& name)>;
    static void SetControllerOpener(ControllerOpener opener);
    void OnMacroModeChange(int index);
    void OnCheckUpdate();
    void ToggleToolBars();
    // The check marks of a pop-up's items, as their update handlers set them before it shows.
    void UpdateMenuStates(QMenu* menu);

    // Closing.
    CloseOutcome OnSysCommandClose();
    CloseOutcome RequestEndProgram();
    // The end that does not wait for what runs: the classroom's rules.
    CloseOutcome ForceEndProgram();
    // While the start-up's classroom login runs, the frame timer's classroom rule does not count
    // (the login waits on the window's own event loop).
    void HoldClassroomRule(bool hold) { m_classroomRuleHeld = hold; }
    CloseOutcome OnConnectionLost();
    bool IsEnding() const { return m_ending; }

    // The frames of the document area.
    void AddMachiningFrame(CChildFrame* frame);
    void AddDocumentFrame(QMdiSubWindow* frame, int menuResource);
    CChildFrame* MachiningFrame() const;
    // Machining frame at the left half, lab frame at the right half of the document area.
    void TileLabAndMachiningFrames(QMdiSubWindow* labFrame);

    // Parts, for the subsystems and the tests.
    CTrueColorToolBar* ToolBar(int index) const;
    // The line an exercise bar shows while its controller window is not installed (null: none).
    QLabel* ExerciseNote(int bar) const;
    CWinMacroToolBar* MacroBar() const { return m_macroBar; }
    // The screen recorder's window, made at its first command (null until then).
    CVscapWnd* ScreenRecorder() const { return m_screenRecorder.get(); }
    CLumoStatusBar* StatusBar() const { return m_statusBar; }
    CMdiClientBMP* MdiClient() const { return m_mdiClient; }
    CStatusCombo* ControllerCombo() const { return m_controllerCombo; }
    QComboBox* MacroModeCombo() const;
    CAutoHideWnd* SidePane() const { return m_sidePane; }
    // The part of the document area not under the shown side pane, in its coordinates.
    QRect DocumentRoom() const;
    // Told when the document area or its side pane changes size.
    static void SetDocumentRoomListener(std::function<void()> listener);
    CLogo* Logo() const { return m_logo; }
    CCaptionStrip* CaptionStrip() const { return m_captionStrip; }
    CCaptionButton& CaptionButton(int number) { return number == 1 ? m_captionButton1 : m_captionButton2; }
    CTaskbarNotifier* Notifier() const { return m_notifier; }
    const CFrameTimerRule& TimerRule() const { return m_timerRule; }
    int UpdateTimerId() const { return m_updateTimerId; }
    QMenuBar* FrameMenuBar() const { return m_menuBar; }
    // A menu of the menu bar by its top position (1 the first pop-up); null when there is none.
    QMenu* MenuAt(int position) const;
    // Pop-up `index` of menu 343 at the cursor, captioned and routed as the menu bar's items.
    // Made on each call; the caller may run it (exec) or inspect it, and owns it.
    QMenu* FramePopup(int index);

    // One tick of a timer, as the timer would run it.
    void OnTimer(int id) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The save-selection dialog; kt::IDCANCEL when cancelled.
    int RunSaveSelect() override;
    int Ask(const std::string& text, unsigned type) override;

private:
    // Bars.
    bool CreateBar(int index);
    bool CreateCommonBars();
    bool CreateLabBars();
    bool CreateMachiningBars();
    bool CreateAssemblyBars();
    void CreateMacroModeCombo();
    void FillMacroModeCombo();
    void FillControllerCombo();
    void ApplyBarTitles();
    // The exercise bars of controllers that are not installed say that their exercises need them.
    void RefreshExerciseNotes();
    void BuildMenuBar();
    void RegisterFrameMenus();
    void PlaceSidePane();
    void RestackArea(Qt::ToolBarArea area);
    void KeepExerciseNotesBelow();
    void OnUpdateCheckTick();

    // IFrameCloseHost
    bool IsScreenRecording() const override;
    bool IsProgramRunning() const override;
    bool IsMacroRecorderBusy() const override;
    bool AnyFileToSave() const override;
    bool IsLabChanged() const override;
    bool SaveLab(int argument) override;
    bool IsExamScreen() const override;
    bool IsWebExam() const override;
    bool IsLabBusy() const override;
    bool IsExamInProgress() const override;
    bool SaveExamWork() override;
    void ExitToWelcome() override;
    int ConfirmExit() override;
    void PrepareForcedExit() override;
    void EndProgram() override;

    QWidget* m_menuLine = nullptr;
    QHBoxLayout* m_menuLineLayout = nullptr;
    QMenuBar* m_menuBar = nullptr;
    CLumoStatusBar* m_statusBar = nullptr;
    std::array<CTrueColorToolBar*, 15> m_toolBars{};
    std::map<int, QLabel*> m_exerciseNotes;
    std::vector<QToolBar*> m_exerciseNoteBars;
    CWinMacroToolBar* m_macroBar = nullptr;
    std::unique_ptr<CVscapWnd> m_screenRecorder;
    CMdiClientBMP* m_mdiClient = nullptr;
    CEkcncWorkPrcDlg* m_workProgress = nullptr;
    CStatusCombo* m_controllerCombo = nullptr;
    CLogo* m_logo = nullptr;
    CCaptionButton m_captionButton1;
    CCaptionButton m_captionButton2;
    CCaptionStrip* m_captionStrip = nullptr;
    CAutoHideWnd* m_sidePane = nullptr;
    bool m_sidePaneScrollRoom = false;
    std::vector<QPointer<QToolBar>> m_hiddenByToggle;
    CTaskbarNotifier* m_notifier = nullptr;
    int m_updateTimerId = 0;
    int m_frameTimerId = 0;
    int m_workMode = 0;
    std::array<std::string, 5> m_paneStrings;

    CFrameTimerRule m_timerRule;
    int m_menuResource = kMenuResource;
    int m_languageListener = -1;
    bool m_ending = false;
    bool m_classroomRuleHeld = false;
    QPointer<CChildFrame> m_machiningFrame;
    // The order of the bars along each dock line, as DockBarBeside arranges them.
    std::array<std::vector<QToolBar*>, 4> m_dockOrder;
};
