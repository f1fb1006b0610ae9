/*
 * Builds the program's main window, routes its messages and commands, and carries out the closing
 * of the program. The constructor makes the menu line and the document area; OnCreate then adds
 * the bars, the controller list, the language buttons, the side pane and the timers, so handlers
 * that Qt may call in between test their members for null. Commands the frame does not handle
 * itself go first to the recorder and then to the workspace from GetFrameWorkspace. Each way of
 * closing goes through CFrameCloseRules, which gets this frame to work on, and EndProgram sets
 * m_ending so that the final close is let through.
 */
#include "app/frame/gui/MainFrame.h"

#include "app/frame/ControllerList.h"
#include "app/frame/ExitPreparation.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/UpdateNotice.h"
#include "app/frame/gui/CaptionStrip.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/LumoStatusBar.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "app/frame/gui/TaskbarNotifier.h"
#include "app/frame/gui/WinMacroToolBar.h"
#include "app/recorder/gui/VscapWnd.h"
#include "app/startup/AppQueries.h"
#include "app/startup/LanguageTexts.h"
#include "app/startup/ShellGlobals.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "exam/ui/EkcncWorkPrcDlg.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"
#include "sharedlib/core/LumoSetup.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/AutoHideWnd.h"
#include "ui/Logo.h"
#include "ui/SaveSelectDlg.h"
#include "ui/StatusCombo.h"
#include "ui/TrueColorToolBar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <QUrl>

#include <filesystem>

namespace {

// The first frame constructed takes this place and clears it in its destructor; a further frame
// changes nothing here.
CMainFrame* g_mainFrame = nullptr;

// The caption-button pictures: the language's short name on a button face.
QImage CaptionPicture(const char* utf8) {
    QImage image(16, 14, QImage::Format_ARGB32);
    image.fill(QColor(0xEC, 0xE9, 0xD8));
    QPainter p(&image);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0x80));
    p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8(utf8));
    return image;
}

}  // namespace

CMainFrame* GetMainFrame() { return g_mainFrame; }

CMainFrame::CMainFrame(QWidget* parent) : kt::MessageWindow<QMainWindow>(parent) {
    if (!g_mainFrame) g_mainFrame = this;
    setWindowTitle(kt::FromCp936(GetClientProductName()));
    m_workProgress = new CEkcncWorkPrcDlg(this);
    m_workProgress->hide();
    // The menu bar shares its line with the logo and the language buttons.
    m_menuLine = new QWidget(this);
    m_menuLineLayout = new QHBoxLayout(m_menuLine);
    m_menuLineLayout->setContentsMargins(0, 0, 2, 0);
    m_menuLineLayout->setSpacing(4);
    m_menuBar = new QMenuBar(m_menuLine);
    m_menuLineLayout->addWidget(m_menuBar, 1);
    setMenuWidget(m_menuLine);
    m_mdiClient = new CMdiClientBMP(this);
    setCentralWidget(m_mdiClient);
    m_mdiClient->viewport()->installEventFilter(this);
    // Without tracking, Qt reports moves only while a mouse button is held, and the side pane
    // would miss a pointer that merely passes over the area.
    m_mdiClient->viewport()->setMouseTracking(true);
    connect(m_mdiClient, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // Qt sends a null window when no subwindow is active any more; the menu of the last one
        // then stays.
        if (!window) return;
        // AddDocumentFrame sets this property. A window without it leaves the current menu in
        // place.
        const QVariant menu = window->property("menuResource");
        if (menu.isValid()) SetMenuResource(menu.toInt());
        if (auto* child = qobject_cast<CChildFrame*>(window)) child->OnMDIActivate();
    });
    // The listener captures this frame, so the destructor has to remove it by the kept handle
    // before the frame goes.
    m_languageListener = AddLanguageListener([this] { ApplyTexts(); });
}

CMainFrame::~CMainFrame() {
    RemoveLanguageListener(m_languageListener);
    if (g_mainFrame == this) g_mainFrame = nullptr;
}

// Finishes what the constructor began and returns 0 even when some bars are missing. The window is
// shown last, so that its first layout already finds the bars, the side pane and the translated
// texts.
int CMainFrame::OnCreate(bool show) {
    BuildMenuBar();
    RegisterFrameMenus();
    // The groups end early at a bar that cannot be made; the frame is made all the same.
    if (CreateCommonBars() && CreateLabBars() && CreateMachiningBars()) CreateAssemblyBars();

    // The controller list of the status bar, when the installation offers one.
    const ControllerListSpec list = ReadControllerList(ControllerListPath(), g_LanguageIndex);
    if (list.offered) {
        m_controllerCombo = new CStatusCombo(m_statusBar);
        m_controllerCombo->setObjectName("controllerCombo");
        if (m_controllerCombo->Create(*m_statusBar, IDC_CONTROLLER_COMBO)) {
            FillControllerCombo();
            connect(m_controllerCombo, &QComboBox::activated, this, &CMainFrame::OnControllerChange);
            m_controllerCombo->show();
            // The list is a child of the status bar and lies over pane 4, the same pane that
            // receives the chosen controller's name as text.
            m_statusBar->HostControl(m_controllerCombo, 4);
        } else {
            delete m_controllerCombo;
            m_controllerCombo = nullptr;
        }
    }

    // Logo and language buttons at the right end of the menu bar's line.
    QWidget* corner = m_menuLine;
    QHBoxLayout* cornerLayout = m_menuLineLayout;
    m_logo = new CLogo(corner);
    m_logo->setFixedSize(100, 22);
    cornerLayout->addWidget(m_logo);
    // Both pictures are registered before the buttons below, which refer to them by resource
    // number.
    kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, kChineseButtonBitmap, [] { return CaptionPicture("中"); });
    kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, kEnglishButtonBitmap, [] { return CaptionPicture("EN"); });
    m_captionStrip = new CCaptionStrip(this, 2, corner);
    m_captionButton1.Register(1, kChineseButtonBitmap);
    m_captionButton2.Register(2, kEnglishButtonBitmap);
    // Exactly one button starts pressed: index 0 is Chinese, any other value is English.
    // OnCaptionButtonHit keeps it that way.
    m_captionButton1.SetChecked(g_LanguageIndex == 0);
    m_captionButton2.SetChecked(g_LanguageIndex != 0);
    cornerLayout->addWidget(m_captionStrip);
    ReloadLogo();

    // The side pane over the right edge of the document area, hidden until a page is shown.
    m_sidePane = new CAutoHideWnd;
    m_sidePane->Create(0, 0x10000000u, QRect(0, 0, 340, 20), m_mdiClient, IDC_SIDEPANE);
    const std::string bin = GetAppDirectory();
    m_sidePane->SetHeaderIcons(QString::fromStdString(kt::ResolvePath(kt::JoinPath(bin, "image", "Pined.ico"))),
                               QString::fromStdString(kt::ResolvePath(kt::JoinPath(bin, "image", "unpined.ico"))));
    m_sidePane->hide();
    // Hiding by itself or coming back changes the document area's room.
    m_sidePane->installEventFilter(this);

    m_notifier = new CTaskbarNotifier(this);
    m_frameTimerId = SetTimer(kFrameTimerId, kFrameTimerPeriodMs);
    // The update description is looked for once a minute until one was shown.
    m_updateTimerId = SetTimer(kUpdateTimerId, 60000);
    ApplyTexts();
    if (show) showMaximized();
    return 0;
}

// ---- status line and panes ----

void CMainFrame::SetStatusText(const std::string& text, int mode) {
    if (m_statusBar) m_statusBar->SetMessage(text, mode);
}

// Remembers the text even while there is no status bar, so GetPaneString can still return it.
// Index 0 is stored but not displayed, because that pane shows the message of SetStatusText
// instead.
void CMainFrame::SetPaneString(const std::string& text, int index) {
    if (index < 0 || index >= int(m_paneStrings.size())) return;
    m_paneStrings[size_t(index)] = text;
    if (m_statusBar && index > 0) m_statusBar->SetPaneText(index, kt::FromCp936(text));
}

std::string CMainFrame::GetPaneString(int index) const {
    if (index < 0 || index >= int(m_paneStrings.size())) return {};
    return m_paneStrings[size_t(index)];
}

// A missing file leaves the pane as it is, with the page it had. Placing comes last, since the
// width depends on whether the pane shows a scroll bar with the new page in it.
void CMainFrame::ShowInfoPage(const std::string& path) {
    if (!m_sidePane) return;
    const std::string file = kt::ResolvePath(path);
    if (!kt::PathExists(file)) return;
    m_sidePane->NavigateIfExists(QString::fromStdString(file));
    m_sidePane->show();
    m_sidePane->raise();
    PlaceSidePane();
}

// ---- layout ----

namespace {
// One listener serves the whole program; setting another replaces it, and an empty function turns
// the notice off.
std::function<void()>& DocumentRoomListener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void CMainFrame::SetDocumentRoomListener(std::function<void()> listener) { DocumentRoomListener() = std::move(listener); }

// The part of the document area left of the side pane, in the area's own coordinates. QRect's
// right edge is inclusive, hence the minus one: in an area 1000 wide with the pane starting at
// 660, the room ends at column 659. A hidden pane, or one reaching the left edge, takes nothing
// off.
QRect CMainFrame::DocumentRoom() const {
    if (!m_mdiClient) return {};
    QRect room = m_mdiClient->rect();
    if (m_sidePane && m_sidePane->isVisible() && m_sidePane->geometry().left() > room.left())
        room.setRight(std::min(room.right(), m_sidePane->geometry().left() - 1));
    return room;
}

void CMainFrame::PlaceSidePane() {
    if (!m_sidePane || !m_mdiClient) return;
    const int v = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The pane's own width, without the scroll bar's room added the last time.
    const int w = m_sidePane->width() - (m_sidePaneScrollRoom ? v : 0);
    const QRect client = m_mdiClient->rect();
    m_sidePaneScrollRoom = m_sidePane->ScrollBarShown();
    const int width = m_sidePaneScrollRoom ? w + v : w;
    // The pane is held to the right edge: client.right() + 1 is the area's width, so 1000 minus
    // 357 puts its left side at 643.
    m_sidePane->setGeometry(client.right() + 1 - width, std::max(0, client.top()), width, client.height());
    // The pane is told to recompute its scroll range and layout after it has its new geometry, and
    // the listener follows last, so it reads the final room.
    kt::SendMessage(m_sidePane, CAutoHideWnd::WM_SCROLLRANGE);
    kt::SendMessage(m_sidePane, CAutoHideWnd::WM_LAYOUT);
    if (DocumentRoomListener()) DocumentRoomListener()();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Qt can send a resize before OnCreate has made the pane; PlaceSidePane returns at once in
    // that case.
    PlaceSidePane();
    if (m_mdiClient) GetFrameWorkspace().ResizeAssemblyLab(m_mdiClient->width(), m_mdiClient->height());
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && m_captionStrip) m_captionStrip->SetActive(isActiveWindow());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed here: the listener is told and the pane still handles its own
    // showing or hiding.
    if (watched == m_sidePane && (event->type() == QEvent::Show || event->type() == QEvent::Hide) && DocumentRoomListener())
        DocumentRoomListener()();
    if (event->type() == QEvent::ToolTip)
        if (auto* bar = qobject_cast<QToolBar*>(watched)) return ShowToolBarTip(bar, static_cast<QHelpEvent*>(event));
    // The side pane notices the pointer anywhere over the document area.
    if (m_mdiClient && watched == m_mdiClient->viewport() && event->type() == QEvent::MouseMove && m_sidePane)
        m_sidePane->OnMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return kt::MessageWindow<QMainWindow>::eventFilter(watched, event);
}

// ---- messages and commands ----

kt::LRESULT CMainFrame::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message == kt::WM_COMMAND) {
        // The command number is in the low 16 bits; the rest of wParam is dropped. The sender gets
        // 0 whether or not anyone took the command.
        OnCommand(int(wParam & 0xFFFF));
        return 0;
    }
    if (message == WM_VIEWDIRECTION) return OnViewDirection(lParam);
    if (message == CCaptionButton::HitMessage()) return OnCaptionButtonHit(wParam, lParam);
    if (message == CLogo::LogoClickMessage()) return OnLogoClick();
    return 0;
}

void CMainFrame::OnCommand(int id) {
    switch (id) {
    case 30165: OnFullScreen(); return;
    case 30163: OnCheckUpdate(); return;
    case 30182: ExitToWelcome(); return;
    case 59392: ToggleToolBars(); return;
    case 59393:
        // isHidden reports the bar's own hidden state, so the toggle also works while the main
        // window itself is not on the screen.
        if (m_statusBar) m_statusBar->setVisible(m_statusBar->isHidden());
        return;
    default: break;
    }
    // Recorder commands are tried before the workspace, which gets just what is left over.
    if (OnRecorderCommand(id)) return;
    GetFrameWorkspace().OnCommand(id);
}

void CMainFrame::ToggleToolBars() {
    // View > Toolbar hides the bars that show and brings the same ones back.
    if (!m_hiddenByToggle.empty()) {
        // The pointers are guarded, so a bar destroyed while hidden is skipped.
        for (const QPointer<QToolBar>& bar : m_hiddenByToggle)
            if (bar) bar->show();
        m_hiddenByToggle.clear();
        return;
    }
    for (int i = 0; i <= 15; ++i) {
        CTrueColorToolBar* bar = ToolBar(i);
        // isVisibleTo asks whether the bar would show with the frame, and so gives the right
        // answer while the frame is hidden. Bars already hidden are not recorded and stay hidden
        // when the others return. If no bar shows, the list stays empty and the next call searches
        // again.
        if (bar && bar->isVisibleTo(this)) {
            bar->hide();
            m_hiddenByToggle.emplace_back(bar);
        }
    }
}

kt::LRESULT CMainFrame::OnViewDirection(kt::LPARAM which) {
    IFrameWorkspace& workspace = GetFrameWorkspace();
    // Values 0 to 2 are view directions; 3 toggles the full screen, unlike OnFullScreen, which
    // always switches it on. Other values are ignored.
    if (which >= 0 && which <= 2) {
        workspace.SetViewDirection(int(which));
    } else if (which == 3) {
        const int on = g_MachiningFullScreen.load() ? 0 : 1;
        g_MachiningFullScreen.store(on);
        workspace.SetFullScreen(on);
    }
    return 0;
}

void CMainFrame::OnFullScreen() {
    g_MachiningFullScreen.store(1);
    GetFrameWorkspace().SetFullScreen(1);
}

kt::LRESULT CMainFrame::OnCaptionButtonHit(kt::WPARAM button, kt::LPARAM down) {
    // The button of the active language cannot be released.
    if (button == 1) {
        // A press switches the language and releases the other button. A release of the active
        // language's button is undone by checking it again, so the pair is never left with neither
        // pressed by that click.
        if (down) {
            GetFrameWorkspace().SwitchLanguage(0);
            m_captionButton2.SetChecked(false);
        } else if (g_LanguageIndex == 0) {
            m_captionButton1.SetChecked(true);
        }
    } else if (button == 2) {
        if (down) {
            GetFrameWorkspace().SwitchLanguage(1);
            m_captionButton1.SetChecked(false);
        } else if (g_LanguageIndex != 0) {
            m_captionButton2.SetChecked(true);
        }
    }
    // The strip paints the surface of both buttons, so a changed check state shows once it is
    // repainted.
    if (m_captionStrip) m_captionStrip->update();
    return 0;
}

kt::LRESULT CMainFrame::OnLogoClick() {
    // The maker's site of the general settings; the desktop's own handler opens it.
    const CStateParams* state = g_pStateParams;
    std::string site = state ? state->m_http : std::string();
    if (site.empty()) return 0;
    if (g_LanguageIndex != 0) {
        // The English page is appended to the site's address, with a slash put between them when
        // the setting does not end in one. An empty setting has already returned above, so back()
        // has a character to read.
        if (site.back() != '/') site += '/';
        site += "index_en.htm";
    }
    QDesktopServices::openUrl(QUrl(kt::FromCp936(site)));
    return 0;
}

namespace {
// Holds the one function that opens a chosen controller; OnControllerChange skips the step while
// it is empty.
CMainFrame::ControllerOpener& ControllerOpenerSlot() {
    static CMainFrame::ControllerOpener opener;
    return opener;
}
}  // namespace

void CMainFrame::SetControllerOpener(ControllerOpener opener) { ControllerOpenerSlot() = std::move(opener); }

// Runs on the user's choice in the list. Selection from code does not raise the activated signal
// it is connected to.
void CMainFrame::OnControllerChange(int index) {
    if (!g_pStateParams || index < 0) return;
    // A program plays on the controller shown: another one comes only once it has stopped, and
    // the list goes back to the one still at work.
    const CMachiningDocument* doc = CMachiningDocument::Current();
    // The run flag and the document's run thread are both asked, so a run whose flag is already
    // cleared but whose thread is still at work also refuses the change.
    if (IsProgramRunning() || (doc && doc->m_runThreadActive.load())) {
        if (m_controllerCombo) {
            const QSignalBlocker quiet(m_controllerCombo);
            // g_ControlVariant still holds the old controller here. If the list has no such row,
            // -1 shows no selection; the blocker keeps the reset from raising the list's signals.
            m_controllerCombo->setCurrentIndex(g_ControlVariant < m_controllerCombo->count() ? g_ControlVariant : -1);
        }
        SetStatusText(GetMainLangText("APPMSG", "STOPCYCLESWITCH"), 1);
        return;
    }
    if (g_pStateParams->m_panelSelection != index) g_pStateParams->m_panelSelection = index;
    // The list is filled and selected from the controller index: the choice is that index too
    // (kept with the controller configuration), and the status line says what was chosen.
    g_ControlVariant = index;
    const std::string name = m_controllerCombo ? kt::ToCp936(m_controllerCombo->itemText(index)) : std::string();
    SetPaneString(name, 4);
    SetStatusText(kt::FormatText(GetMainLangText("APPMSG", "CONTROLCHOSEN"), {name}), 1);
    // The opener comes last: by then the index, the pane text and the status line already belong
    // to the new controller.
    if (ControllerOpenerSlot()) ControllerOpenerSlot()(*this, name);
}

void CMainFrame::OnMacroModeChange(int index) {
    // The mode is read when a tool tip is composed, so a change takes effect with the next tip. A
    // negative index means an empty selection and is ignored.
    if (index >= 0 && g_MacroMode.load() != index) g_MacroMode.store(index);
}

void CMainFrame::OnCheckUpdate() {
    // Once the user asks for updates, the minute check is no longer needed; an id of 0 marks its
    // timer as stopped.
    if (m_updateTimerId) {
        KillTimer(kUpdateTimerId);
        m_updateTimerId = 0;
    }
    GetFrameWorkspace().StartUpdateManager();
}

void CMainFrame::OnTimer(int id) {
    if (id == kFrameTimerId) {
        IFrameWorkspace& workspace = GetFrameWorkspace();
        const int runMode = g_pStateParams ? g_pStateParams->m_runMode : 0;
        // An unconfirmed classroom login ends the program whatever runs; its work is offered for saving.
        if (!m_classroomRuleHeld && m_timerRule.OnTick(runMode, workspace.LoginValidated(), workspace.RoleAccepted()))
            ForceEndProgram();
    } else if (id == kUpdateTimerId) {
        OnUpdateCheckTick();
    }
}

// Does nothing until the description file exists. The first tick that finds it uses it up: the
// notice is shown if one could be composed, then the file is removed and the timer stopped, so the
// same description is not announced again.
void CMainFrame::OnUpdateCheckTick() {
    const std::string path = UpdateDescriptionPath();
    if (!kt::PathExists(path)) return;
    std::string text;
    if (ComposeUpdateNotice(path, GetFrameWorkspace().ProgramVersionText(), text) == 1 && m_notifier)
        m_notifier->Show(text, 5000, 5000, 500, 1);
    std::error_code ignored;
    // The error code overload keeps a file that cannot be removed from throwing out of the timer
    // handler.
    std::filesystem::remove(path, ignored);
    KillTimer(kUpdateTimerId);
    m_updateTimerId = 0;
}

// ---- frames of the document area ----

CChildFrame* CMainFrame::MachiningFrame() const { return m_machiningFrame; }

void CMainFrame::AddMachiningFrame(CChildFrame* frame) {
    m_machiningFrame = frame;
    AddDocumentFrame(frame, CChildFrame::kMenuResource);
}

void CMainFrame::AddDocumentFrame(QMdiSubWindow* frame, int menuResource) {
    if (!frame || !m_mdiClient) return;
    // The property is set before the window is added, because adding it can lead to its
    // activation, and the activation handler reads the property to choose the menu.
    frame->setProperty("menuResource", menuResource);
    m_mdiClient->addSubWindow(frame);
    // The side pane is a child of the same area, so it is raised again above the frame just added.
    if (m_sidePane) m_sidePane->raise();
}

void CMainFrame::TileLabAndMachiningFrames(QMdiSubWindow* labFrame) {
    if (!m_mdiClient || !m_machiningFrame || !labFrame) return;
    const QRect client = m_mdiClient->viewport()->rect();
    const int r = client.right() + 1, b = client.bottom() + 1;
    // A maximised or minimised subwindow does not take a tiled geometry, so it goes back to normal
    // first.
    if (m_machiningFrame->isMaximized() || m_machiningFrame->isMinimized()) m_machiningFrame->showNormal();
    if (labFrame->isMaximized()) labFrame->showNormal();
    // Each frame gets half the width, and 44 pixels stay free at the bottom: an area of 1200 by
    // 800 gives two frames of 600 by 756, the lab's starting at column 600.
    m_machiningFrame->setGeometry(0, 0, r / 2, b - 44);
    labFrame->setGeometry(r / 2, 0, r / 2, b - 44);
    m_machiningFrame->show();
    labFrame->show();
}

// ---- closing ----

CloseOutcome CMainFrame::OnSysCommandClose() { return CFrameCloseRules(*this).OnClose(CloseRequest::CloseBox); }
CloseOutcome CMainFrame::RequestEndProgram() { return CFrameCloseRules(*this).OnClose(CloseRequest::EndProgram); }
CloseOutcome CMainFrame::ForceEndProgram() { return CFrameCloseRules(*this).OnClose(CloseRequest::Forced); }
CloseOutcome CMainFrame::OnConnectionLost() { return CFrameCloseRules(*this).OnConnectionLost(); }

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Set by EndProgram, whose own close() arrives here as well. Without this test it would be
    // ignored and the close rules asked again.
    if (m_ending) {
        event->accept();
        return;
    }
    // The window system's close box: the close rules decide, and close again when the program ends.
    event->ignore();
    OnSysCommandClose();
}

bool CMainFrame::IsScreenRecording() const { return GetFrameWorkspace().IsScreenRecording(); }
bool CMainFrame::IsProgramRunning() const { return g_RunFlag.load() != 0; }
bool CMainFrame::IsMacroRecorderBusy() const { return GetFrameWorkspace().IsMacroRecorderBusy(); }

bool CMainFrame::AnyFileToSave() const {
    const MachiningFileState* files = GetMachiningFileState();
    // Without a file state there is nothing to save.
    return files && AnyMachiningFileToSave(*files);
}

int CMainFrame::RunSaveSelect() {
    CSaveSelectDlg dialog(1, this);
    // A file chosen but not saved is as good as a cancel: the program must not go on and drop it.
    return dialog.exec() == QDialog::Accepted && !dialog.UnsavedChoice() ? kt::IDOK : kt::IDCANCEL;
}

int CMainFrame::Ask(const std::string& text, unsigned type) { return kt::MessageBox(text, {}, type); }

bool CMainFrame::IsLabChanged() const { return GetFrameWorkspace().IsLabChanged(); }
bool CMainFrame::SaveLab(int argument) { return GetFrameWorkspace().SaveLab(argument); }
// The leading :: reaches the program-wide function; without it the method would call itself.
bool CMainFrame::IsExamScreen() const { return ::IsExamScreen() != 0; }
bool CMainFrame::IsWebExam() const { return g_pStateParams && g_pStateParams->m_webExam; }
bool CMainFrame::IsLabBusy() const { return GetFrameWorkspace().IsLabBusy(); }
bool CMainFrame::IsExamInProgress() const { return GetFrameWorkspace().IsExamInProgress(); }
bool CMainFrame::SaveExamWork() { return GetFrameWorkspace().SaveExamWork(); }

void CMainFrame::ExitToWelcome() {
    // A busy lab refuses the return to the welcome page. The work mode is reset after the
    // workspace has left, so the workspace still sees the old mode while it does so.
    if (GetFrameWorkspace().IsLabBusy()) return;
    GetFrameWorkspace().ExitToWelcome();
    SetWorkModeValue(0);
}

int CMainFrame::ConfirmExit() {
    IExitPreparation* preparation = GetExitPreparation();
    // With no exit preparation set, the answer is 1.
    return preparation ? preparation->ConfirmExit() : 1;
}

void CMainFrame::PrepareForcedExit() {
    if (IExitPreparation* preparation = GetExitPreparation()) preparation->PrepareForcedExit();
}

void CMainFrame::EndProgram() {
    // Has to be set before close(), which calls closeEvent. The frame timer stops too, so the
    // classroom rule cannot ask for another end during the shutdown.
    m_ending = true;
    KillTimer(kFrameTimerId);
    close();
    // The program ends with its main window, also while it is hidden behind the welcome page or
    // another window of its own (the output window) still shows. Not quit(), which asks every
    // window to close first; and only from a running loop, so no later loop ends at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}
