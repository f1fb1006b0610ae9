/*
 * Runs the lab's sub-window: it hosts the device view, hangs the floating library bar on it, keeps
 * the wire style and loads exercises. Commands come in through OnCommand, which offers them to the
 * view before looking in the exercise table; OnUpdateCommand answers what each button should show,
 * and a timer sends those answers to the shell while the frame is shown. An exercise passes from
 * RunExercise to LoadExercise, which fills the view, the status pane and the guide page. The frame
 * keeps text keys rather than texts, so that ApplyLanguage can build the panes again. Showing and
 * hiding the frame also switches the controller's data back and aside.
 */
#include "lab/view/gui/EDeviceFrame.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/view/EDeviceDoc.h"
#include "lab/view/LabWireStyle.h"
#include "lab/view/gui/EDeviceView.h"
#include "lab/view/gui/LabFrameShell.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "state/StateParams.h"

#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMainWindow>
#include <QMdiArea>
#include <QStyle>

#include <memory>

namespace {

// The first frame constructed, until its destructor clears it. A second frame made meanwhile does
// not replace it.
CEDeviceFrame* g_frame = nullptr;
// Not owned. While it is null, CLabFrameShell::Get hands out a shared plain shell instead.
CLabFrameShell* g_shell = nullptr;
// The bar is placed floating once per run; later the user's position stays.
bool g_barPlaced = false;

std::string LabText(const std::string& section, const std::string& key) { return g_LangLab.GetValueNoMark(section, key); }

// The status text of a fault lab: what to do, and for a lab without prepared fault exercises
// that there are none.
std::string FaultLabHint(int labKind) {
    const std::string tip = LabText("DEVICEFRM", "FAULTTIP");
    // The note first: the status pane shows the start of its text.
    return labKind == 1 ? tip : LabText("DEVICEFRM", "NOFAULTEXERCISES") + " " + tip;
}

}  // namespace

// Callers get a usable object even before a shell is installed, so none of them tests for null.
CLabFrameShell& CLabFrameShell::Get() {
    static CLabFrameShell none;
    return g_shell ? *g_shell : none;
}

// Only the pointer is kept, so the shell has to outlive its use here or be replaced first; null
// brings the plain shell back.
void CLabFrameShell::Install(CLabFrameShell* shell) { g_shell = shell; }

CEDeviceFrame::CEDeviceFrame(QWidget* parent)
    : kt::MessageWindow<QMdiSubWindow>(parent), m_crWireColor(CLabWireStyle::kDefaultColour),
      m_dWireSize(CLabWireStyle::kDefaultSize) {
    resize(200, 200);
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (!g_frame) g_frame = this;
    // The exclusive or leaves the bits that changed. From active and maximised to maximised only,
    // the active bit remains and OnMDIActivate runs; a mere change to maximised does not call it.
    // Losing activation calls it as well as gaining it.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before ^ now) & Qt::WindowActive) OnMDIActivate();
    });
}

CEDeviceFrame::~CEDeviceFrame() {
    // The bar was given a reference to this frame, so it goes while the frame's members still
    // exist.
    DeleteLibraryBar();
    if (g_frame == this) g_frame = nullptr;
}

CEDeviceFrame* CEDeviceFrame::GetActive() { return g_frame; }

// The view is the frame's own widget at first and sits in the centre of the dock host once
// DockHost has run, so both places are searched. Null when neither holds a device view.
CEDeviceView* CEDeviceFrame::GetView() const {
    if (auto* view = qobject_cast<CEDeviceView*>(widget())) return view;
    return m_dockHost ? qobject_cast<CEDeviceView*>(m_dockHost->centralWidget()) : nullptr;
}

// Made at the first need and kept from then on. A QMainWindow is a top-level window by default;
// the plain widget flag lets it live inside the sub-window.
QMainWindow* CEDeviceFrame::DockHost() {
    if (m_dockHost) return m_dockHost;
    QWidget* view = widget();
    auto* host = new QMainWindow;
    host->setWindowFlags(Qt::Widget);
    host->setObjectName(QStringLiteral("labDockHost"));
    // Setting the host takes the view out of the frame; it goes into the host's centre.
    setWidget(host);
    // Qt does not show a child added to a parent that is already visible, and reparenting hides a
    // widget. Hence the host follows the frame's state here and the view is shown explicitly
    // below.
    host->setVisible(isVisible());
    if (view) {
        host->setCentralWidget(view);
        view->show();
    }
    m_dockHost = host;
    return host;
}

// ---- library bar -------------------------------------------------------------------------------

void CEDeviceFrame::DeleteLibraryBar() {
    delete m_pLibDlgBar.data();
    m_pLibDlgBar = nullptr;
}

// Replaces any earlier bar and leaves the new one hidden until ShowLibraryBar. If Create fails the
// pointer stays null, which the other methods take as having no bar.
void CEDeviceFrame::CreateLibraryBar() {
    DeleteLibraryBar();
    QMainWindow* host = DockHost();
    auto* bar = new CLibDlgBar(*this);
    if (!bar->Create(host, CLibDlgBar::kTemplate, kLibraryBarId, 1)) {
        delete bar;
        return;
    }
    host->addDockWidget(Qt::LeftDockWidgetArea, bar);
    bar->hide();
    m_pLibDlgBar = bar;
}

// Does nothing without a bar. The first placing happens even when the call is to hide the bar.
// With a frame width of 2 the bar lands 2 pixels right of and 6 below the client's top left
// corner.
void CEDeviceFrame::ShowLibraryBar(int mode, int show) {
    CLibDlgBar* bar = m_pLibDlgBar;
    if (!bar) return;
    if (!g_barPlaced) {
        const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // Floating comes before the move: while docked, its place is set by the host's layout.
        bar->setFloating(true);
        QWidget* client = m_dockHost ? static_cast<QWidget*>(m_dockHost) : this;
        bar->move(client->mapToGlobal(client->rect().topLeft()) + QPoint(edge, edge + 4));
        g_barPlaced = true;
    }
    if (!show) {
        bar->hide();
        return;
    }
    bar->show();
    bar->raise();
    bar->ShowForMode(mode);
}

// Without a bar the result is 0 and `type` is left untouched.
int CEDeviceFrame::TakePickedDeviceType(std::string& type) {
    return m_pLibDlgBar ? m_pLibDlgBar->TakePickedDeviceType(type) : 0;
}

int CEDeviceFrame::GetPickedCable(std::string& cable) { return m_pLibDlgBar ? m_pLibDlgBar->GetPickedCable(cable) : 0; }

void CEDeviceFrame::ClearLibrarySelection() {
    if (m_pLibDlgBar) m_pLibDlgBar->ClearPick();
}

// ---- wire style --------------------------------------------------------------------------------

void CEDeviceFrame::GetWireStyle(unsigned& colour, double& size) const {
    colour = m_crWireColor;
    size = m_dWireSize;
}

// An id that is no colour button changes nothing. Otherwise the frame keeps the colour even when
// there is no bar or view to pass it on to, and GetWireStyle returns it later.
void CEDeviceFrame::OnWireColourButton(int id) {
    unsigned colour = 0;
    if (!CLabWireStyle::ColourOfButton(id, colour)) return;
    m_crWireColor = colour;
    if (m_pLibDlgBar) m_pLibDlgBar->SetWireListColour(colour);
    if (CEDeviceView* view = GetView()) view->SetWireMaterial(colour, -1);
}

void CEDeviceFrame::OnWireTypeSelected(int row) {
    double size = 0.0;
    if (!CLabWireStyle::SizeOfRow(row, size)) return;
    m_dWireSize = size;
    if (CEDeviceView* view = GetView()) view->SetWireRadius(size, -1);
}

// ---- exercises ---------------------------------------------------------------------------------

bool CEDeviceFrame::OnUpdateCommand(int id, bool& enabled, bool& checked) const {
    // False means the id is not known here, and UpdateCommandStates then sends nothing for it. A
    // missing view counts as no probe held.
    const CEDeviceView* view = GetView();
    const bool probeFree = !view || view->GetProbeMode() == 0;
    if (id >= CLibDlgBar::kPlaceMode && id <= CLibDlgBar::kSelectMode) {
        enabled = probeFree;
        checked = view && view->GetEditMode() == id;
        return true;
    }
    if (id == kMultimeterCommand) {
        enabled = true;
        checked = false;
        return true;
    }
    // The view is asked before the exercise table, so it decides for an id that both know.
    if (view && view->OnUpdateLabCommand(id, enabled, checked)) return true;
    const tag_LabExercise* row = CLabExercises::FindByCommand(id);
    if (!row) return false;
    enabled = probeFree && !(g_pStateParams && g_pStateParams->IsExerciseMode());
    // Number 0 stands for no exercise; ClearExercise sets it.
    checked = m_nCurExercise == row->number;
    return true;
}

void CEDeviceFrame::UpdateCommandStates() {
    CLabFrameShell& shell = CLabFrameShell::Get();
    auto update = [&](int id) {
        bool enabled = false, checked = false;
        if (OnUpdateCommand(id, enabled, checked)) shell.SetCommandState(id, enabled, checked);
    };
    for (int id = CLibDlgBar::kPlaceMode; id <= CLibDlgBar::kSelectMode; ++id) update(id);
    update(kMultimeterCommand);
    for (int id : LabCommandRules::Commands()) update(id);
    // Rows whose command is 0 have no button to update.
    for (const tag_LabExercise& row : CLabExercises::Table())
        if (row.command) update(row.command);
    WatchLibraryBar();
}

// Tells a bar the user closed from one that went with a minimised frame, by the mark changeEvent
// sets. A showing bar clears the mark; a hidden bar without it is reported as closed, again at
// each update while that lasts. Nothing is concluded while the frame is hidden or another
// sub-window is active.
void CEDeviceFrame::WatchLibraryBar() {
    CLibDlgBar* bar = m_pLibDlgBar;
    CEDeviceView* view = GetView();
    if (!bar || !view || !isVisible() || (mdiArea() && mdiArea()->activeSubWindow() != this)) return;
    if (!bar->isHidden()) {
        bar->SetMinimised(0);
    } else if (!bar->IsMinimised()) {
        view->OnLibraryBarClosed();
    }
}

// True means the command was taken, and the order of the tests decides who gets it. An exercise
// that is disabled just now is also taken, without being run.
bool CEDeviceFrame::OnCommand(int id) {
    if (id >= CLibDlgBar::kPlaceMode && id <= CLibDlgBar::kSelectMode) {
        if (CEDeviceView* view = GetView()) view->OnEditModeCommand(id);
        UpdateCommandStates();
        return true;
    }
    if (CEDeviceView* view = GetView(); view && view->OnLabCommand(id)) return true;
    if (CEDeviceView* view = GetView(); view && view->OnFaultCommand(id)) return true;
    if (CEDeviceView* view = GetView(); view && view->OnEditCommand(id)) return true;
    if (id == kMultimeterCommand) {
        if (CEDeviceView* view = GetView()) view->OnMultimeterCommand();
        return true;
    }
    if (id == kLabToolsCommand) {
        ShowLabToolsMenu();
        return true;
    }
    const tag_LabExercise* row = CLabExercises::FindByCommand(id);
    if (!row) return false;
    // The button may show the state of the last timer tick, so the state is worked out afresh
    // before running.
    bool enabled = false, checked = false;
    OnUpdateCommand(id, enabled, checked);
    // No exercise while a probe is held or a fault exercise file is loaded.
    if (enabled) RunExercise(*row, true);
    return true;
}

// Entries are only ever disabled here, so one the shell has already disabled stays so. The menu
// lives until the end of the method, which keeps the chosen action valid while its id is read;
// dismissing the menu gives null.
void CEDeviceFrame::ShowLabToolsMenu() {
    CLabFrameShell& shell = CLabFrameShell::Get();
    std::unique_ptr<QMenu> menu(shell.BuildLabMenu(2, nullptr));
    if (!menu) return;
    CEDeviceView* view = GetView();
    const tag_LabCommandContext context = view ? view->CommandContext() : tag_LabCommandContext{};
    for (QAction* action : menu->actions())
        if (!LabCommandRules::IsToolsEntryEnabled(action->data().toInt(), context)) action->setEnabled(false);
    if (QAction* chosen = menu->exec(QCursor::pos())) OnCommand(chosen->data().toInt());
}

// `remember` decides whether the exercise's button becomes checked. When the user declines at the
// save question or the load fails, the exercise number stays as it was.
void CEDeviceFrame::RunExercise(const tag_LabExercise& row, bool remember) {
    if (CEDeviceView* view = GetView(); view && !view->AskSaveChanges()) return;
    const tag_ExerciseLoad load = CLabExercises::Resolve(row, g_LabControllerKind.load(), GetAppDirectory(),
                                                         CLabFrameShell::Get().LanguageFolder());
    if (!LoadExercise(load.templatePath, load.background, load.section, load.key, load.pagePath, load.pageAnchor)) return;
    if (remember) m_nCurExercise = row.number;
    // Set after LoadExercise, which clears it. The address is kept for ApplyLanguage, so `row`
    // must be an entry that lasts, not a temporary.
    m_shownExercise = &row;
    UpdateCommandStates();
}

bool CEDeviceFrame::LoadExercise(const std::string& templatePath, int background, const std::string& section,
                                 const std::string& key, const std::string& pagePath, const std::string& pageAnchor) {
    if (CEDeviceView* view = GetView()) {
        view->MakeGLCurrent();
        // Until its template is made, an exercise's button shows only its guide page.
        const std::string file = kt::ResolvePath(templatePath);
        // Only a file that exists and fails to load stops here, before the section, key and page
        // are replaced. A missing file or a directory skips the load and goes on.
        if (kt::PathExists(file) && !kt::IsDirectory(file) && !view->GetModel().LoadModel(file, nullptr, true)) {
            view->update();
            return false;
        }
        view->HideAllTips();
        // An exercise is saved under a name of the user's, never over its template.
        view->ForgetLabPath();
        view->SetBackgroundKind(background);
        if (CEDeviceDoc* document = view->GetDocument()) document->LoadPowerRules();
    }
    CLabFrameShell& shell = CLabFrameShell::Get();
    // Callers may pass a page that belongs to no table row; a row left here would make
    // ApplyLanguage bring back the earlier exercise's page.
    m_shownExercise = nullptr;
    m_exerciseSection = section;
    m_exerciseKey = key;
    shell.SetPaneString(LabText(section, key), 3);
    shell.ShowInfoPage(pagePath, pageAnchor);
    // Fitted once the guide shows: the lab goes into the part of the view the pane leaves.
    if (CEDeviceView* view = GetView()) {
        view->FitView(-1, -1);
        view->update();
    }
    return true;
}

// Starting a lab sets its texts and controller kind but loads no model here; starting an exercise
// goes through RunExercise, with asCommand deciding whether its button is checked.
void CEDeviceFrame::StartLabFromWelcome(int item) {
    const int branding = g_pStateParams ? g_pStateParams->m_settings.welcomeBranding : 0;
    const tag_WelcomeStart start = CLabExercises::PlanWelcomeStart(branding, item);
    CLabFrameShell& shell = CLabFrameShell::Get();
    switch (start.kind) {
    case tag_WelcomeStart::Lab:
        m_labTitleKey = start.titleKey;
        m_faultLab = start.fault;
        shell.SetPaneString(LabText("TEXT", start.fault ? "TEXT3" : "TEXT2") + "-" + LabText("SUB_TEXT", start.titleKey), 4);
        // The fault lab's hint goes with the fault lab; only the SINUMERIK 802C cabinet has
        // prepared fault exercises, the other fault labs say so.
        shell.SetPaneString(start.fault ? FaultLabHint(start.labKind) : std::string(), 1);
        // RunExercise resolves its files with this kind, and ApplyLanguage builds the fault hint
        // from it again.
        g_LabControllerKind = start.labKind;
        break;
    case tag_WelcomeStart::Exercise:
        if (start.exercise) RunExercise(*start.exercise, start.asCommand);
        break;
    case tag_WelcomeStart::None: break;
    }
}

void CEDeviceFrame::ApplyLanguage() {
    CLabFrameShell& shell = CLabFrameShell::Get();
    if (m_labTitleKey) {
        shell.SetPaneString(LabText("TEXT", m_faultLab ? "TEXT3" : "TEXT2") + "-" + LabText("SUB_TEXT", m_labTitleKey), 4);
        if (m_faultLab) shell.SetPaneString(FaultLabHint(g_LabControllerKind.load()), 1);
    }
    if (!m_exerciseKey.empty()) shell.SetPaneString(LabText(m_exerciseSection, m_exerciseKey), 3);
    // The page goes to the side pane only while the lab is what the user sees.
    if (m_shownExercise && isVisible()) {
        // Resolved again rather than remembered, because the result depends on the shell's
        // language folder.
        const tag_ExerciseLoad load =
            CLabExercises::Resolve(*m_shownExercise, g_LabControllerKind.load(), GetAppDirectory(), shell.LanguageFolder());
        shell.ShowInfoPage(load.pagePath, load.pageAnchor);
    }
}

void CEDeviceFrame::ShowWebExamPage() { CLabFrameShell::Get().ShowInfoPage(CLabExercises::WebExamPage(GetAppDirectory()), {}); }

void CEDeviceFrame::ClearExercise() {
    m_nCurExercise = 0;
    m_shownExercise = nullptr;
    m_exerciseSection.clear();
    m_exerciseKey.clear();
    CLabFrameShell::Get().ShowInfoPage({}, {});
    UpdateCommandStates();
}

// All three marks are tested because they are set separately: LoadExercise alone leaves only the
// key, and an exercise run without `remember` leaves the number as it was.
void CEDeviceFrame::EndExercise() {
    if (m_nCurExercise == 0 && !m_shownExercise && m_exerciseKey.empty()) return;
    CLabFrameShell::Get().SetPaneString({}, 3);
    ClearExercise();
}

// ---- window behaviour --------------------------------------------------------------------------

void CEDeviceFrame::OnMDIActivate() {
    setWindowTitle(kt::FromCp936(g_LangMain.GetValueNoMark("CEDeviceFrame", "DEVICEVIEW")));
    if (QWidget* main = mdiArea() ? mdiArea()->window() : nullptr) main->setWindowTitle(QStringLiteral("KTCNC Lab"));
    if (isVisible()) CLabFrameShell::Get().TranslateMainMenu(g_LanguageIndex, 2);
}

void CEDeviceFrame::closeEvent(QCloseEvent* event) {
    // The lab stays open for the whole run.
    event->ignore();
}

// Undoes what hideEvent did to the timer and the controller data; the library bar is not made
// again here.
void CEDeviceFrame::showEvent(QShowEvent* event) {
    kt::MessageWindow<QMdiSubWindow>::showEvent(event);
    SetTimer(kCommandStateTimer, kCommandStateMs);
    UpdateCommandStates();
    CEDeviceLabModel::SetControllerDataAside(false);
}

void CEDeviceFrame::hideEvent(QHideEvent* event) {
    kt::MessageWindow<QMdiSubWindow>::hideEvent(event);
    // Qt hides and shows the frame again while it maximises or restores it: not a hide of the lab.
    if (event->spontaneous() || m_changingState) return;
    KillTimer(kCommandStateTimer);
    DeleteLibraryBar();
    // The student left the lab: the stand-alone controller must not run on its data.
    CEDeviceLabModel::SetControllerDataAside(true);
}

void CEDeviceFrame::OnTimer(int id) {
    if (id == kCommandStateTimer) UpdateCommandStates();
}

void CEDeviceFrame::changeEvent(QEvent* event) {
    // Minimised with the bar showing: the bar goes with the frame and is not taken for closed.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_pLibDlgBar && m_pLibDlgBar->isVisible())
        m_pLibDlgBar->SetMinimised(1);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(kt::FromCp936(g_LangMain.GetValueNoMark("CEDeviceFrame", "DEVICEVIEW")));
        if (m_pLibDlgBar) m_pLibDlgBar->ApplyCaption();
        ApplyLanguage();
    }
    // hideEvent reads the flag while the base class handles the state change. Saving the old value
    // keeps nested events right: one of another type clears the flag for its own time, then gives
    // back true to the state change around it.
    const bool changing = m_changingState;
    m_changingState = event->type() == QEvent::WindowStateChange;
    kt::MessageWindow<QMdiSubWindow>::changeEvent(event);
    m_changingState = changing;
}
