/*
 * Builds and runs the assembly lab's window: a main window nested in the sub-window, holding the
 * tool bar, the 3-D view above a message row, two docked bars and a status bar. Tool-bar actions
 * go through OnCommand to the view or the document, and UpdateCommands then writes the resulting
 * states back to the actions and to an outside sink. OnOpenModel fills the document first and the
 * lists that read from it afterwards. The frame also serves as the assembly message sink, so
 * messages end up in its list and status line. Most methods rely on the widgets created by Build,
 * while the view arrives later through SetView and may be null.
 */
#include "assembly/gui/KTAssemblyFrame.h"

#include "assembly/AssemblyDoc.h"
#include "assembly/ToolObject.h"
#include "assembly/gui/AssemblyConfigDlg.h"
#include "assembly/Component.h"
#include "assembly/ModelPart.h"
#include "assembly/gui/KTAssemblyView.h"
#include "assembly/gui/LibEleSelectBar.h"
#include "assembly/gui/LibMessageFormView.h"
#include "assembly/gui/LibOperateMsg3DViewDlgBar.h"
#include "assembly/gui/LibOperateStepDlg.h"
#include "assembly/gui/TextProgressCtrl.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Every loader in OnOpenModel and the select bar's lists are given this one name.
constexpr const char* kModelName = "screw";
// The language key of a tool-bar action, read again when the language changes.
constexpr const char* kTextKey = "textKey";

QString BarText(const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark("AssemblyLabBar", key)); }

// Without the global settings object the lab counts as not in demo mode, which keeps the play
// commands off.
bool Demo() { return g_pGlobalInfor && g_pGlobalInfor->IsDemoMode(); }

CKTAssemblyFrame* g_labFrame = nullptr;

// The text stays in CP936; callers that hand it to Qt convert it with FromCp936, while message
// texts are passed on as they are.
std::string FrameText(const char* key) { return g_LangMain.GetValueNoMark("CMainFrm", key); }

}  // namespace

CKTAssemblyFrame* CKTAssemblyFrame::LabFrame() { return g_labFrame; }

CKTAssemblyFrame::CKTAssemblyFrame(QWidget* parent) : CAssemblyFrame(parent) {
    setWindowTitle("Assembly Lab");
    Build();
    // Registered only after Build, because AddMessage writes to the message view and the status
    // label that Build creates.
    SetAssemblyMessageSink(this);
    g_labFrame = this;
}

// The child widgets still exist while this body runs, so the view can be stopped here. Each global
// is cleared only if it still points to this frame or its view; otherwise closing an old frame
// would cut off a newer one that has registered since.
CKTAssemblyFrame::~CKTAssemblyFrame() {
    // Closing during a movement or the animation: no tick may reach the model being cleared.
    if (m_view) m_view->StopPlaying();
    if (g_pAssemblyMsgSink == this) SetAssemblyMessageSink(nullptr);
    if (g_labFrame == this) g_labFrame = nullptr;
    if (CKTAssemblyView::LabView() == m_view) CKTAssemblyView::SetLabView(nullptr);
}

void CKTAssemblyFrame::Build() {
    // A window of its own inside the sub-window, so that the bars dock on its sides.
    m_client = new QMainWindow;
    // A QMainWindow is a top-level window by default; the plain widget flag lets it be embedded by
    // setWidget below.
    m_client->setWindowFlags(Qt::Widget);
    m_client->setDockOptions(QMainWindow::AnimatedDocks);
    m_toolBar = new QToolBar(m_client);
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* style = m_client->style();
    struct Button {
        int id;
        const char* key;
        QStyle::StandardPixmap icon;
        bool checkable;
    };
    // The table order is the order on the tool bar. The checkable column has to agree with
    // IsCheckableCommand, which tells the outside sink the same thing.
    const Button buttons[] = {
        {ID_OPEN_MODEL, "OPEN", QStyle::SP_DialogOpenButton, false},
        {ID_WINDOW_ZOOM, "WINDOWZOOM", QStyle::SP_FileDialogContentsView, true},
        {ID_DYNAMIC_ZOOM, "ZOOM", QStyle::SP_ArrowUp, true},
        {ID_PAN, "PAN", QStyle::SP_ArrowRight, true},
        {ID_ROTATE, "ROTATE", QStyle::SP_BrowserReload, true},
        {ID_FIT_ALL, "FITALL", QStyle::SP_TitleBarMaxButton, false},
        {ID_PLAY, "PLAY", QStyle::SP_MediaPlay, false},
        {ID_PAUSE, "PAUSE", QStyle::SP_MediaPause, false},
        {ID_STOP, "STOP", QStyle::SP_MediaStop, false},
        {ID_STEP_BACK, "STEPBACK", QStyle::SP_MediaSeekBackward, false},
        {ID_STEP_FORWARD, "STEPFORWARD", QStyle::SP_MediaSeekForward, false},
    };
    for (const Button& b : buttons) {
        if (b.id == ID_WINDOW_ZOOM || b.id == ID_PLAY) m_toolBar->addSeparator();
        QAction* action = m_toolBar->addAction(style->standardIcon(b.icon), BarText(b.key));
        // The key is kept on the action itself so that ApplyTexts can look the text up again in
        // another language.
        action->setProperty(kTextKey, b.key);
        action->setCheckable(b.checkable);
        // The id is captured by value since the table is local and gone by the time a button is
        // clicked.
        connect(action, &QAction::triggered, this, [this, id = b.id] { OnCommand(id); });
        m_actions[b.id] = action;
    }
    m_toolBar->addSeparator();
    // Options and exit are not entered in m_actions, so UpdateCommands never disables them.
    QAction* options = m_toolBar->addAction(style->standardIcon(QStyle::SP_FileDialogDetailedView), BarText("OPTIONS"));
    options->setProperty(kTextKey, "OPTIONS");
    connect(options, &QAction::triggered, this, &CKTAssemblyFrame::OpenOptions);
    QAction* exit = m_toolBar->addAction(style->standardIcon(QStyle::SP_DialogCloseButton), BarText("EXIT"));
    exit->setProperty(kTextKey, "EXIT");
    connect(exit, &QAction::triggered, this, &CKTAssemblyFrame::ExitRequested);
    m_client->addToolBar(m_toolBar);

    m_splitter = new QSplitter(Qt::Vertical, m_client);
    m_splitter->setChildrenCollapsible(false);
    // The message row: the message list, or the tool select dialog.
    m_messageView = new CLibMessageFormView(m_splitter);
    m_messageView->hide();
    ApplyMessageColours();
    m_client->setCentralWidget(m_splitter);

    m_selectBar = new CLibEleSelectBar;
    m_selectDock = new QDockWidget(kt::FromCp936(FrameText("LIBELESELBA_TITLE")), m_client);
    m_selectDock->setObjectName("selectBar");
    m_selectDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Movable alone leaves out closing and floating, so the user can only shift the bar between
    // the two allowed sides.
    m_selectDock->setFeatures(QDockWidget::DockWidgetMovable);
    m_selectDock->setWidget(m_selectBar);
    m_client->addDockWidget(Qt::RightDockWidgetArea, m_selectDock);

    m_operationBar = new CLibOperateMsg3DViewDlgBar;
    m_operationDock = new QDockWidget(kt::FromCp936(FrameText("LIBOPERATEMSG3DVIEWBAR_TITLE")), m_client);
    m_operationDock->setObjectName("operationBar");
    m_operationDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_operationDock->setFeatures(QDockWidget::DockWidgetMovable);
    m_operationDock->setWidget(m_operationBar);
    m_client->addDockWidget(Qt::LeftDockWidgetArea, m_operationDock);

    auto* status = new QStatusBar(m_client);
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_progress = new CTextProgressCtrl(status);
    m_progress->setFixedWidth(176);
    m_toolsSwitch = new QLabel(status);
    m_messagesSwitch = new QLabel(status);
    for (QLabel* s : {m_toolsSwitch, m_messagesSwitch}) {
        s->setFixedWidth(60);
        s->setAlignment(Qt::AlignCenter);
        // A QLabel has no click signal, so the releases are caught in eventFilter.
        s->installEventFilter(this);
    }
    SetSwitchPicture(m_toolsSwitch, 751);
    SetSwitchPicture(m_messagesSwitch, 753);
    status->addWidget(m_status, 1);
    status->addPermanentWidget(m_progress);
    status->addPermanentWidget(m_toolsSwitch);
    status->addPermanentWidget(m_messagesSwitch);
    m_client->setStatusBar(status);
    setWidget(m_client);
    UpdateCommands();
}

void CKTAssemblyFrame::SetView(QWidget* view) {
    // A widget of another class is still placed in the splitter, but m_view stays null and the
    // view commands then do nothing.
    m_view = qobject_cast<CKTAssemblyView*>(view);
    if (!view) return;
    if (m_view) CKTAssemblyView::SetLabView(m_view);
    // Index 0 puts the view above the message row. UpdateMessageRow depends on this order when it
    // sets the two sizes.
    m_splitter->insertWidget(0, view);
    m_splitter->setStretchFactor(0, 1);
    // Each tick moves the step animation on, so the progress has to be read again. The frame is
    // the connection's context object, which ends the connection when the frame goes.
    if (m_view) connect(m_view, &CAssemblyView::Ticked, this, [this] {
            UpdateProgress();
            UpdateCommands();
        });
    UpdateCommands();
}

void CKTAssemblyFrame::showEvent(QShowEvent* event) {
    CAssemblyFrame::showEvent(event);
    // The bars start at three tenths of the frame's width, once it has one.
    if (m_barsSized || width() < 100) return;
    m_barsSized = true;
    m_client->resizeDocks({m_selectDock, m_operationDock}, {int(width() * 0.3), int(width() * 0.3)}, Qt::Horizontal);
}

// Null until SetView has received a lab view, so callers have to test the result.
CAssemblyDoc* CKTAssemblyFrame::Document() const { return m_view ? m_view->Document() : nullptr; }

bool CKTAssemblyFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_toolsSwitch) OnToolsSwitch();
        if (watched == m_messagesSwitch) OnMessagesSwitch();
    }
    // The release is passed on rather than swallowed, so the labels still get their normal
    // handling.
    return CAssemblyFrame::eventFilter(watched, event);
}

// Ids unknown to the frame also come back as enabled; UpdateCommands therefore combines this with
// HasCommand.
bool CKTAssemblyFrame::IsCommandEnabled(int id) const {
    switch (id) {
    case ID_PLAY: case ID_PAUSE: case ID_STOP: case ID_STEP_BACK: case ID_STEP_FORWARD: return Demo();
    default: return true;
    }
}

bool CKTAssemblyFrame::IsCommandChecked(int id) const {
    if (!m_view) return false;
    switch (id) {
    // GetMouseMode gives the view's default mode, not the one CurrentMouseMode reports, so the
    // buttons show the lasting choice.
    case ID_WINDOW_ZOOM: return m_view->GetMouseMode() == 2;
    case ID_DYNAMIC_ZOOM: return m_view->GetMouseMode() == 1;
    case ID_PAN: return m_view->GetMouseMode() == 3;
    case ID_ROTATE: return m_view->GetMouseMode() == 5;
    case ID_TRANSPARENT: return m_view->ShowTransparent() != 0;
    default: return false;
    }
}

namespace {
CKTAssemblyFrame::CommandStateSink& StateSink() {
    // One sink serves all frames. As a function-local static it is constructed on first use, so it
    // can be set before any frame exists.
    static CKTAssemblyFrame::CommandStateSink sink;
    return sink;
}

bool IsCheckableCommand(int id) {
    // The range test needs the ids from window zoom to rotate to be numbered without a
    // non-checkable command among them.
    return (id >= CKTAssemblyFrame::ID_WINDOW_ZOOM && id <= CKTAssemblyFrame::ID_ROTATE) ||
           id == CKTAssemblyFrame::ID_TRANSPARENT;
}
}  // namespace

void CKTAssemblyFrame::SetCommandStateSink(CommandStateSink sink) { StateSink() = std::move(sink); }

bool CKTAssemblyFrame::HasCommand(int id) {
    return id == ID_OPEN_MODEL || (id >= ID_WINDOW_ZOOM && id <= ID_TRANSPARENT) || (id >= ID_PLAY && id <= ID_STEP_FORWARD);
}

void CKTAssemblyFrame::UpdateCommands() {
    for (auto& [id, action] : m_actions) {
        action->setEnabled(IsCommandEnabled(id));
        // setChecked does not emit triggered, so this cannot call OnCommand again. It also
        // corrects the check mark that Qt flips by itself on a click, for example when the button
        // of the mode already in use is clicked.
        if (action->isCheckable()) action->setChecked(IsCommandChecked(id));
    }
    const CommandStateSink& sink = StateSink();
    if (!sink) return;
    // Bar 12's 4011-4017 have no command in the lab: shown disabled, as a button without a handler.
    auto hand = [&](int first, int last) {
        for (int id = first; id <= last; ++id) {
            const bool known = HasCommand(id);
            // An id without a command is reported as disabled and unchecked, whatever the two
            // queries would answer for it.
            sink(id, known && IsCommandEnabled(id), IsCheckableCommand(id), known && IsCommandChecked(id));
        }
    };
    hand(4010, 4017);
    hand(ID_WINDOW_ZOOM, ID_TRANSPARENT);
    hand(ID_PLAY, ID_STEP_FORWARD);
}

// True means that the id belongs to the frame, even if nothing happened for want of a view, a
// document or demo mode. False leaves the id to the caller.
bool CKTAssemblyFrame::OnCommand(int id) {
    switch (id) {
    case ID_OPEN_MODEL: OnOpenModel(); break;
    case ID_WINDOW_ZOOM: if (m_view) m_view->SetMouseMode(2); break;
    case ID_DYNAMIC_ZOOM: if (m_view) m_view->SetMouseMode(1); break;
    case ID_PAN: if (m_view) m_view->SetMouseMode(3); break;
    case ID_ROTATE: if (m_view) m_view->SetMouseMode(5); break;
    case ID_FIT_ALL: if (m_view) m_view->FitAllZ(); break;
    case ID_TRANSPARENT:
        if (m_view && Document()) {
            // The view holds the flag; the model and the marks in the step list are then set from
            // it so that all three agree before the redraw.
            m_view->SetShowTransparent(!m_view->ShowTransparent());
            Document()->GetModel().SetTransparent(m_view->ShowTransparent());
            MarkTransparent(m_view->ShowTransparent());
            m_view->RequestRedraw();
        }
        break;
    // Demo mode is tested again here because a command can reach this method without passing
    // through a disabled tool-bar button.
    case ID_PLAY: if (m_view && Demo()) m_view->Play(); break;
    case ID_PAUSE: if (m_view && Demo()) m_view->Pause(); break;
    case ID_STOP: if (m_view && Demo()) m_view->Stop(); break;
    case ID_STEP_BACK: if (m_view && Demo()) m_view->StepBack(); break;
    case ID_STEP_FORWARD: if (m_view && Demo()) m_view->StepForward(); break;
    case ID_TOOLS_SWITCH: OnToolsSwitch(); break;
    case ID_MESSAGES_SWITCH: OnMessagesSwitch(); break;
    // The document's own commands.
    case ID_IMPORT_BREP: if (Document()) Document()->ImportBrep(); break;
    case ID_EXPORT_BREP: if (Document()) Document()->ExportBrep(); break;
    default: return false;
    }
    // Runs after every handled command, so a new mouse mode or transparency shows on the buttons
    // at once.
    UpdateCommands();
    return true;
}

void CKTAssemblyFrame::OnOpenModel() {
    CAssemblyDoc* document = Document();
    // The shared model name is also written by the model view: the document knows what it holds.
    if (!document || document->HasLoadedModel()) return;
    if (g_pGlobalInfor) g_pGlobalInfor->SetModelName(kModelName);
    // The preview must not keep links into the model that goes.
    m_operationBar->ClearPreview(2);
    // Clearing comes before the loaders so that nothing of the previous content mixes with the new
    // model.
    document->ClearModel();
    KAM::AssemblyModel& model = document->GetModel();
    model.LoadTools(kModelName);
    model.LoadLibrary(kModelName);
    model.LoadModelParts(kModelName);
    model.LoadComponents(kModelName);
    model.LoadSteps(kModelName);
    // From here on the test at the top turns further calls away, so a second click on the open
    // button does not load the model twice.
    document->SetModelLoaded(true);
    // The view is brought in only once the model is complete, and the camera is fitted last, when
    // there is something to fit.
    if (m_view) {
        m_view->EnterAssembly();
        m_view->FitAllZ();
    }
    UpdateProgress();
    // The lists first, so that the step list finds each element's list for its icon.
    m_selectBar->FillLists(kModelName);
    // The tool list can be filled only after LoadTools has run.
    ToolDialog()->FillTools();
    RefreshStepList();
}

void CKTAssemblyFrame::RefreshStepList() { m_operationBar->StepList()->FillTree(); }

void CKTAssemblyFrame::MarkStep(const std::string& key, int done) { m_operationBar->StepList()->SetItemDone(key, done); }

void CKTAssemblyFrame::MarkAllSteps(int done) { m_operationBar->StepList()->SetAllDone(done); }

void CKTAssemblyFrame::MarkTransparent(int flag) { m_operationBar->StepList()->SetAllTransparent(flag); }

void CKTAssemblyFrame::OpenOptions() {
    CAssemblyConfigDlg dialog;
    // A cancelled dialog changes nothing in the view. After an accepted one the gradient is set
    // again and a redraw requested, as the view would otherwise keep its last picture.
    if (dialog.exec() != QDialog::Accepted || !m_view) return;
    m_view->ApplyBackgroundColours();
    m_view->RequestRedraw();
}

void CKTAssemblyFrame::ToggleBars() {
    m_barsHidden = !m_barsHidden;
    m_selectDock->setVisible(!m_barsHidden);
    m_operationDock->setVisible(!m_barsHidden);
}

// The select bar's units.

int CKTAssemblyFrame::GetElementCount(const std::string& key) { return m_selectBar->GetElementCount(key); }

int CKTAssemblyFrame::TakeElement(const std::string& key) {
    // The count is tested first, so an element with no units left gives 0 and the bar is not
    // touched; 1 means that one unit was taken.
    if (GetElementCount(key) <= 0) return 0;
    m_selectBar->TakeElement(key);
    return 1;
}

int CKTAssemblyFrame::ReturnElement(const std::string& key) {
    // The view lets go of its chosen element before the unit goes back, so that it cannot go on
    // placing a unit that is in the list again.
    if (m_view) m_view->ClearChosenElement();
    return m_selectBar->ReturnElement(key);
}

int CKTAssemblyFrame::ReturnComponent(const std::string& key) { return m_selectBar->ReturnByKind(key, 2); }

void CKTAssemblyFrame::ResetElementLists() { m_selectBar->ResetLists(); }

void CKTAssemblyFrame::ResetElementListsForAssembly() { m_selectBar->ResetListsForAssembly(); }

int CKTAssemblyFrame::GetElementKind(const std::string& name) const { return m_selectBar->GetElementKind(name); }

int CKTAssemblyFrame::GetElementKindByName(const std::string& name) const { return m_selectBar->GetElementKindByName(name); }

// Looks the name up as a part, a component and a tool, and builds a missing shape before showing
// it. Components and tools are searched by key first and then by name, parts by key only.
void CKTAssemblyFrame::PreviewElement(const std::string& name) {
    CAssemblyDoc* document = Document();
    if (!document) return;
    KAM::AssemblyModel& model = document->GetModel();
    KAM::ModelPart* part = model.FindPartByKey(name);
    KAM::Component* component = model.FindComponent(name);
    if (!component) component = model.FindComponentByName(name);
    KAM::ToolObject* tool = model.FindTool(name);
    if (!tool) tool = model.FindToolByName(name);
    // A name that fits both a part and a component is ambiguous and is only reported. A tool of
    // the same name raises no error: the part or component is shown instead.
    if (part && component) return AddErrorMessage(kt::FormatText(FrameText("ERRORMSG1"), {name}));
    if (!part && !component && !tool) return AddErrorMessage(kt::FormatText(FrameText("ERRORMSG2"), {name}));
    // Override cursors are stacked, so each one needs its restore. The error returns lie above
    // this line and no path below leaves early.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (part) {
        if (!part->GetModelShape().IsNull() || part->BuildModelShape()) m_operationBar->PreviewPart(part);
    } else if (component) {
        bool built = true;
        // A component is shown only when all its parts have shapes; the first part that cannot be
        // built ends the loop and the preview stays as it was.
        for (KAM::ModelPart* member : component->GetParts())
            if (member->GetModelShape().IsNull() && !member->BuildModelShape()) {
                built = false;
                break;
            }
        if (built) m_operationBar->PreviewComponent(component);
    } else if (!tool->GetShape().IsNull() || tool->BuildShape()) {
        m_operationBar->PreviewTool(tool);
    }
    QApplication::restoreOverrideCursor();
}

void CKTAssemblyFrame::SetStatusText(const std::string& text) { m_status->setText(kt::FromCp936(text)); }

// Returns UTF-8, whereas SetStatusText takes CP936, so the two strings differ in bytes for any
// text outside ASCII.
std::string CKTAssemblyFrame::StatusText() const { return m_status->text().toStdString(); }

int CKTAssemblyFrame::ProgressValue() const { return m_progress->value(); }

void CKTAssemblyFrame::ShowTip(const std::string& text) {
    if (text.empty()) return;
    AddTipMessage(text);
}

void CKTAssemblyFrame::ShowBars(int show) {
    m_barsShown = show != 0;
    m_selectDock->setVisible(m_barsShown);
    m_operationDock->setVisible(m_barsShown);
    // The select bar is laid out again after the visibility change.
    m_selectBar->Layout();
}

void CKTAssemblyFrame::AddMessage(const std::string& text, int kind) {
    AssemblyMsg message;
    // The time consists of ASCII digits and signs only, so it can be joined to CP936 texts and
    // converted with them in MessageAt.
    message.m_time = QDateTime::currentDateTime().toString("yyyy/MM/dd HH:mm").toStdString();
    message.m_text = text;
    // A single backslash stands for an empty column. The tool keeps it when no tool is current or
    // its id is not in the model.
    message.m_extra1 = message.m_extra2 = message.m_element = message.m_tool = "\\";
    message.m_kind = kind;
    if (CAssemblyDoc* document = Document(); document && !document->GetCurToolId().empty())
        if (const KAM::ToolObject* found = document->GetModel().FindTool(document->GetCurToolId())) message.m_tool = found->GetName();
    // Without a view the element becomes an empty string, which MessageAt shows as a backslash.
    message.m_element = m_view ? m_view->GetElementName() : std::string();
    m_messageView->AddMessage(message);
    SetStatusText(text);
}

int CKTAssemblyFrame::MessageCount() const { return int(m_messageView->Messages().size()); }

std::string CKTAssemblyFrame::MessageAt(int row) const {
    const auto& messages = m_messageView->Messages();
    if (row < 0 || row >= int(messages.size())) return {};
    // Rows count back from the end of the list: with five messages row 0 is index 4 and row 4 is
    // index 0. The bounds test above keeps the unsigned subtraction from wrapping.
    const AssemblyMsg& m = messages[messages.size() - 1 - size_t(row)];
    return kt::FromCp936(m.m_time + "  " + m.m_text + "  " + (m.m_element.empty() ? "\\" : m.m_element) + "  " + m.m_tool).toStdString();
}

CLibEleToolSelectDlg* CKTAssemblyFrame::ToolDialog() const { return m_messageView->ToolDialog(); }

void CKTAssemblyFrame::ApplyMessageColours() {
    // These values serve when there is no global settings object to supply the colours.
    unsigned normal = 0x008000, warning = 0x0000FF, error = 0x0000FF;
    if (g_pGlobalInfor) g_pGlobalInfor->GetMessageColors(normal, warning, error, 0);
    m_messageView->SetNormalColours(0xFFFFFF, normal);
    m_messageView->SetWarningColours(0xFFFFFF, warning);
    m_messageView->SetErrorColours(0xFFFFFF, error);
}

void CKTAssemblyFrame::UpdateProgress() {
    CAssemblyDoc* document = Document();
    if (!document) return;
    const KAM::AssemblyModel& model = document->GetModel();
    double p = Demo() ? model.GetStepProgress() : model.GetAssembledFraction();
    // Taking apart runs the other way: an assembled fraction of 0.25 means 0.75 of the work is
    // done and shows as 75.
    if (g_pGlobalInfor && g_pGlobalInfor->IsDisassemblyMode()) p = 1.0 - p;
    // The conversion cuts the decimals off, so two thirds show as 66, and 100 appears only when
    // the fraction is complete.
    m_progress->setValue(int(100.0 * p));
    // The play commands follow the demonstration switch, which reports through here.
    UpdateCommands();
}

// Switches and the message row.

void CKTAssemblyFrame::ApplyTexts() {
    // A language change can be handled only once Build has created the widgets.
    if (!m_toolBar) return;
    // Goes over the bar's own actions rather than m_actions, so options and exit are included.
    // Separators carry no key and are skipped.
    for (QAction* action : m_toolBar->actions())
        if (const QVariant key = action->property(kTextKey); key.isValid()) action->setText(BarText(key.toByteArray().constData()));
    m_selectDock->setWindowTitle(kt::FromCp936(FrameText("LIBELESELBA_TITLE")));
    m_operationDock->setWindowTitle(kt::FromCp936(FrameText("LIBOPERATEMSG3DVIEWBAR_TITLE")));
    // The model's names first: the step list shows them.
    if (CAssemblyDoc* document = Document()) document->GetModel().RenewTexts();
    m_operationBar->ApplyTexts();
    m_messageView->ApplyTexts();
    m_selectBar->RenewNames();
    if (ToolDialog()) ToolDialog()->RenewNames();
    if (m_view) m_view->RenewChoiceNames();
    // The switch pictures contain words, so they are loaded again for the new language with their
    // on or off state kept.
    SetSwitchPicture(m_toolsSwitch, m_toolsOn ? 752 : 751);
    SetSwitchPicture(m_messagesSwitch, m_messagesOn ? 754 : 753);
}

void CKTAssemblyFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ApplyTexts();
    QMdiSubWindow::changeEvent(event);
}

void CKTAssemblyFrame::SetSwitchPicture(QLabel* label, int bitmap) {
    // 751 to 754 carry the English words, 755 to 758 the same switches in Chinese.
    const QPixmap picture = kt::LoadBitmapResource(g_LanguageIndex == 0 ? bitmap + 4 : bitmap);
    // Without a picture the label shows text instead. Odd numbers are the off pictures and give 1,
    // even ones are on and give 1 in brackets: 751 is off, 752 is on.
    if (picture.isNull())
        label->setText(bitmap % 2 ? "1" : "[1]");
    else
        label->setPixmap(picture);
}

// The two switches share one row, so turning one on turns the other off, while both may be off.
// With the messages showing, a click here sets m_toolsOn, clears m_messagesOn and leaves the row
// open in mode 1.
void CKTAssemblyFrame::OnToolsSwitch() {
    if (m_toolsOn) {
        SetSwitchPicture(m_toolsSwitch, 751);
        m_toolsOn = false;
    } else {
        SetSwitchPicture(m_toolsSwitch, 752);
        m_toolsOn = true;
        if (m_messagesOn) {
            SetSwitchPicture(m_messagesSwitch, 753);
            m_messagesOn = false;
        }
    }
    UpdateMessageRow();
}

// Mirrors OnToolsSwitch; keep the two in step, since UpdateMessageRow expects at most one flag to
// be set.
void CKTAssemblyFrame::OnMessagesSwitch() {
    if (m_messagesOn) {
        SetSwitchPicture(m_messagesSwitch, 753);
        m_messagesOn = false;
    } else {
        SetSwitchPicture(m_messagesSwitch, 754);
        m_messagesOn = true;
        if (m_toolsOn) {
            SetSwitchPicture(m_toolsSwitch, 751);
            m_toolsOn = false;
        }
    }
    UpdateMessageRow();
}

void CKTAssemblyFrame::UpdateMessageRow() {
    const bool wasShown = m_rowShown;
    // Sizes are set only when the row opens. Changing between messages and tools leaves the height
    // the user has dragged it to.
    if (!m_rowShown && (m_messagesOn || m_toolsOn)) {
        m_messageView->show();
        m_rowShown = true;
        // A row that comes back takes a quarter of the height, room for one row of tiles.
        const int total = m_splitter->height();
        // The sizes are for the view and then the row: a height of 1000 gives 750 and 250, while
        // 400 gives 240 and 160 because of the minimum. A splitter without a height yet is left
        // alone.
        if (total > 0) m_splitter->setSizes({total - std::max(160, total / 4), std::max(160, total / 4)});
    }
    if (m_messagesOn)
        m_rowMode = 0;
    else if (m_toolsOn)
        m_rowMode = 1;
    else if (wasShown) {
        m_messageView->hide();
        m_rowShown = false;
    }
    // When both switches are off the mode keeps its last value, so the hidden row stays on the
    // page it showed.
    m_messageView->SetMode(m_rowMode);
    update();
}
