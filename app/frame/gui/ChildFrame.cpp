#include "app/frame/gui/ChildFrame.h"

#include "app/documents/gui/LumoMillingView.h"
#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "app/startup/AppQueries.h"
#include "app/startup/ShellGlobals.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "ui/ButtonCombo.h"
#include "ui/TrueColorToolBar.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QHideEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace {

QPointer<QMdiSubWindow> g_labFrame;

constexpr int kToolsResource = 128;
constexpr int kDoorCommand = 30108;
constexpr int kStandardResource = 222;
constexpr int kButtonWidth = 21;
constexpr int kViewPictures = 266;
constexpr int kMeasureResource = 30006;

std::string ChildText(const char* key) { return g_LangMain.GetValueNoMark("ChildFrm", key); }

void RegisterResources() {
    static bool done = false;
    if (done) return;
    done = true;
    CXPToolBar::RegisterToolBarResource(kToolsResource, {30099, 57601, 57603, 30102, 0, 30093, 0, 30092, 0, 30074, 30090, 30108});
    CXPToolBar::RegisterToolBarResource(kStandardResource,
                                        {30105, 30106, 30078, 30077, 30076, 30079, 0, 30184, 0, 30109, 30097, 30103, 30085,
                                         30104, 30129, 0, 30084, 30089, 0, 30130, 30110, 30115, 30086, 30088, 0, 30111});
    CXPToolBar::RegisterToolBarResource(kMeasureResource, {30024, 30025, 30026, 30027, 30028, 0, 30029});
}

}  // namespace

CChildFrame::CChildFrame(QWidget* parent) : kt::MessageWindow<QMdiSubWindow>(parent) {
    m_inner = new QMainWindow;
    m_inner->setWindowFlags(Qt::Widget);
    setWidget(m_inner);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A run starting or ending changes what may be chosen, as idle updates would show it.
    auto* states = new QTimer(this);
    connect(states, &QTimer::timeout, this, [this] {
        if (isVisible()) RefreshCommandStates();
    });
    states->start(300);
}

void CChildFrame::SetLabFrame(QMdiSubWindow* frame) { g_labFrame = frame; }

void CChildFrame::SetView(QWidget* view) {
    m_inner->setCentralWidget(view);
    RefreshCommandStates();
}

void CChildFrame::RefreshCommandStates() {
    auto* view = dynamic_cast<CLumoMillingView*>(m_inner->centralWidget());
    if (!view) return;
    // The tool-path view's tools are offered while it is shown.
    if (m_measureBar) m_measureBar->setVisible(view->IsMeasuring() && view->MeasureMode() == 1);
    for (CTrueColorToolBar* bar : {m_toolsBar, m_standardBar, m_measureBar}) {
        if (!bar) continue;
        for (QAction* action : bar->actions()) {
            const int id = action->data().toInt();
            CCmdUI ui(id);
            if (id <= 0 || !view->OnUpdateCommand(ui)) continue;
            action->setEnabled(ui.IsEnabled());
            if (ui.GetCheck()) action->setCheckable(true);
            if (action->isCheckable()) action->setChecked(ui.GetCheck() != 0);
        }
    }
    // The menu bar's New, Open, placing and clamping of the workpiece and machine parameters would
    // change the blank or the machine under the measuring: its pop-ups wait until it ends. The
    // measuring button and the tool-path bar leave it.
    ShowMenuBarFor(view->IsMeasuring());
}

void CChildFrame::ShowMenuBarFor(bool measuring) {
    if (auto* main = dynamic_cast<CMainFrame*>(window())) main->EnableMenuBar(!(measuring && isVisible()));
}

bool CChildFrame::UpdateCommand(int id, bool& enabled, bool& checked) const {
    auto* view = dynamic_cast<CLumoMillingView*>(m_inner->centralWidget());
    CCmdUI ui(id);
    if (!view || !view->OnUpdateCommand(ui)) return false;
    enabled = ui.IsEnabled();
    checked = ui.GetCheck() != 0;
    return true;
}

kt::LRESULT CChildFrame::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    // The view list's choice is the main frame's view direction.
    if (message == CButtonCombo::kChoiceMessage && int(wParam) == IDC_VIEWCOMBO)
        return window() != this ? kt::SendMessage(window(), message, wParam, lParam) : 0;
    if (message != kt::WM_COMMAND) return 0;
    if (auto* view = dynamic_cast<kt::MessageReceiver*>(m_inner->centralWidget())) {
        const kt::LRESULT result = view->OnWindowMessage(message, wParam, lParam);
        RefreshCommandStates();
        // The parameter and workpiece buttons open the main frame's pop-ups; the file buttons
        // (new program, open, save, save as) are the program's commands.
        const int id = int(wParam & 0xffff);
        const bool program = id == 30093 || id == 30074 || id == 30099 || id == 57601 || id == 57603 || id == 30102;
        if (result == 0 && program && window() != this)
            return kt::SendMessage(window(), message, wParam, lParam);
        return result;
    }
    return 0;
}

int CChildFrame::OnCreate() {
    RegisterResources();
    m_toolsBar = new CTrueColorToolBar(m_inner);
    m_toolsBar->SetOwner(this);
    if (!m_toolsBar->LoadToolBar(kToolsResource)) return -1;
    m_toolsBar->SetImageLists(kButtonWidth, 30003, 30003, 30005);
    m_standardBar = new CTrueColorToolBar(m_inner);
    m_standardBar->SetOwner(this);
    if (!m_standardBar->LoadToolBar(kStandardResource)) return -1;
    m_standardBar->SetImageLists(kButtonWidth, 30001, 30001, 30002);
    m_measureBar = new CTrueColorToolBar(m_inner);
    m_measureBar->SetOwner(this);
    if (!m_measureBar->LoadToolBar(kMeasureResource)) return -1;
    m_measureBar->SetImageLists(kButtonWidth, 30006, 30006, 30007);

    // The view list takes the place of its button, 44 pixels wide.
    m_viewCombo = new CButtonCombo;
    m_viewCombo->setFixedSize(44, 24);
    std::string items;
    for (const char* key : {"TOOLBARBT1", "TOOLBARBT2", "TOOLBARBT3", "TOOLBARBT4"}) {
        if (!items.empty()) items += ";";
        items += ChildText(key);
    }
    if (!m_viewCombo->Create(QRect(0, 0, 44, 24), m_standardBar, IDC_VIEWCOMBO, 2, 2, kViewPictures, 4, kButtonWidth,
                             items, this)) {
        // Without its pictures the list is left out; the bars still work.
        delete m_viewCombo;
        m_viewCombo = nullptr;
    }
    QAction* place = m_standardBar->ActionFor(IDC_VIEWCOMBO);
    if (place && m_viewCombo) {
        QAction* control = m_standardBar->insertWidget(place, m_viewCombo);
        control->setVisible(true);
        place->setVisible(false);
    }
    m_toolsBar->installEventFilter(this);
    m_standardBar->installEventFilter(this);
    m_measureBar->installEventFilter(this);
    m_inner->addToolBar(Qt::LeftToolBarArea, m_toolsBar);
    m_inner->addToolBar(Qt::TopToolBarArea, m_standardBar);
    // A row of its own: the frame is half as wide while it shows.
    m_inner->addToolBarBreak(Qt::TopToolBarArea);
    m_inner->addToolBar(Qt::TopToolBarArea, m_measureBar);
    m_measureBar->hide();
    ApplyTexts();
    return 0;
}

void CChildFrame::ApplyTexts() {
    if (m_toolsBar) m_toolsBar->setWindowTitle(kt::FromCp936(ChildText("TOOLBARTOOLS")));
    // The door button carries its name under its picture: the refusal of a start with the door
    // open names it.
    if (QAction* door = m_toolsBar ? m_toolsBar->ActionFor(kDoorCommand) : nullptr) {
        door->setText(kt::FromCp936(ChildText("DOORBUTTON")));
        if (auto* button = qobject_cast<QToolButton*>(m_toolsBar->widgetForAction(door)))
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    if (m_standardBar) m_standardBar->setWindowTitle(kt::FromCp936(ChildText("TOOLBARSTANDARD")));
    if (m_measureBar) m_measureBar->setWindowTitle(kt::FromCp936(ChildText("TOOLBARMEASURE")));
}

void CChildFrame::ShowProgramCaption(const std::string& ncPath) {
    // The program's name: its folder says nothing to the student and crowds the title bar.
    setWindowTitle(ncPath.empty() ? QString(kDefaultTitle) : kt::FromCp936(kt::FileNamePart(ncPath)));
}

void CChildFrame::OnMDIActivate() {
    const MachiningFileState* files = GetMachiningFileState();
    // A path kept with no program loaded (another controller shown since) is no title.
    ShowProgramCaption(files && files->ncLoaded ? files->ncPath : std::string());
    if (QWidget* main = mdiArea() ? mdiArea()->window() : nullptr)
        main->setWindowTitle(kt::FromCp936(GetClientProductName()));
    if (isVisible()) TranslateMainMenu(0, 2);
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event) {
    auto* bar = qobject_cast<QToolBar*>(watched);
    if (bar && event->type() == QEvent::ToolTip) return ShowToolBarTip(bar, static_cast<QHelpEvent*>(event));
    return kt::MessageWindow<QMdiSubWindow>::eventFilter(watched, event);
}

namespace {
std::function<void(bool)>& WorkspaceListener() {
    static std::function<void(bool)> listener;
    return listener;
}
}  // namespace

void CChildFrame::SetWorkspaceListener(std::function<void(bool shown)> listener) { WorkspaceListener() = std::move(listener); }

void CChildFrame::showEvent(QShowEvent* event) {
    kt::MessageWindow<QMdiSubWindow>::showEvent(event);
    // A minimised main window is no change of workspace.
    if (!event->spontaneous() && WorkspaceListener()) WorkspaceListener()(true);
}

void CChildFrame::hideEvent(QHideEvent* event) {
    kt::MessageWindow<QMdiSubWindow>::hideEvent(event);
    // The other workspaces' menus are not the measuring's.
    ShowMenuBarFor(false);
    if (!event->spontaneous() && WorkspaceListener()) WorkspaceListener()(false);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // The document lives on; the lab comes forward instead.
    event->ignore();
    hide();
    if (g_labFrame) {
        g_labFrame->showMaximized();
        g_labFrame->raise();
        if (QMdiArea* area = g_labFrame->mdiArea()) area->setActiveSubWindow(g_labFrame);
    }
}
