/*
 * Switches one frame between lab items, and loads models and their help pages into it.
 * SelectLabItem turns an item number into a mode, which sets the bar's lists, the side pane and
 * what OnModelButton later does. A model button then passes the model folder to the document,
 * shows the matching page and fills the bar from what was loaded. The current item, model button
 * and page are remembered so that a language switch can write them again. Texts, page display and
 * button states go out through CMacViewFrameHost.
 */
#include "models3d/gui/MacViewChildFrame3D.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "models3d/MacViewDoc.h"
#include "models3d/gui/MacViewChildFrameDlgBar.h"
#include "models3d/gui/MacViewFrameHost.h"
#include "models3d/gui/MacViewView.h"
#include "platform/CmdUI.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"

#include <QCloseEvent>
#include <QMainWindow>

#include <algorithm>
#include <array>

namespace {

// A row's position matters: OnModelButton uses id - ID_MODEL_FIRST as the index, so the ids must
// run on without gaps from 4000. RenewTexts finds the key again by the same position.
struct ModelButton {
    int id;
    const char* folder;  // below Model
    const char* key;     // pane text of "MAC_MILL"
};
constexpr std::array<ModelButton, 8> kModelButtons = {{
    {4000, "Milling/SCREW", "SUB_TEXT1"},
    {4001, "Milling/SPINDLE", "SUB_TEXT2"},
    {4002, "Milling/Servo", "SUB_TEXT3"},
    {4003, "Milling/ZAXIS", "SUB_TEXT4"},
    {4004, "Milling/spindleframe", "SUB_TEXT5"},
    {4005, "Milling/assembly", "SUB_TEXT6"},
    {4006, "Lathe/All", "SUB_TEXT7"},
    {4007, "Milling/VR1-All", "SUB_TEXT8"},
}};

// The mode goes both into m_mode and to the bar's SetBarMode, so the numbers must mean the same in
// both classes. The lock is handed to ArrangeBars as it stands.
struct LabItem {
    int item;
    int mode;
    int lock;
    const char* paneText4;  // section "SUB_TEXT"
    const char* paneText1;  // section "DEVICEFRM"
};
// Item 45, for example, gives mode 4 (Pneumatic) and lock 1, with SUB_TEXT12 in pane 4 and
// AIRELEMENT in pane 1.
constexpr std::array<LabItem, 6> kLabItems = {{
    {6, 0, 0, "SUB_TEXT1", "MACHINETIP"},
    {7, 1, 0, "SUB_TEXT2", "ASSEMTIP"},
    {8, 2, 0, "SUB_TEXT3", "DISASSEMTIP"},
    {11, 3, 1, "SUB_TEXT4", "MEASURESTD"},
    {45, 4, 1, "SUB_TEXT12", "AIRELEMENT"},
    {46, 5, 1, "SUB_TEXT13", "PRESSELEMENT"},
}};

// Item numbers have gaps, so the table is searched. Unknown items such as 12 give null, which
// callers must test; the pointer refers to the constant table.
const LabItem* FindItem(int item) {
    for (const LabItem& entry : kLabItems)
        if (entry.item == item) return &entry;
    return nullptr;
}

std::string LabText(const std::string& section, const std::string& key) { return g_LangLab.GetValueNoMark(section, key); }

// The commands whose buttons the frame keeps up to date: the model bar and the operation bar.
constexpr int kButtonIds[] = {4000, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 4221, 4222, 4223, 4224, 4225};

}  // namespace

CMacViewChildFrame3D::CMacViewChildFrame3D(QWidget* parent)
    : MessageWindow<QMdiSubWindow>(parent), m_inner(new QMainWindow), m_bar(new CMacViewChildFrameDlgBar) {
    setWindowTitle(QStringLiteral("Model View"));
    // A QMainWindow is a top-level window by default; the plain widget flag lets it sit inside the
    // sub-window, where it provides the dock areas for the bar.
    m_inner->setWindowFlags(Qt::Widget);
    m_inner->setDockOptions(QMainWindow::AnimatedDocks);
    setWidget(m_inner);
    const QSize client = CMacViewFrameHost::Get().ClientSize();
    // The bar asks for a fifth of the client width: 200 of 1000. ShowFrame repeats this, as the
    // client area may still be empty now.
    m_bar->Create("", m_inner, QSize(int(client.width() * 0.2), client.height()), kBarId);
    m_bar->EnableDocking(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_bar->SetOwnerWindow(this);
    m_bar->SetBarMode(CMacViewChildFrameDlgBar::Disassembly);
    // The exclusive or picks out a change of the active bit, so the handler runs on losing
    // activation as well as on gaining it, but not on a mere maximise.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before ^ now) & Qt::WindowActive) OnMDIActivate();
    });
}

CMacViewChildFrame3D::~CMacViewChildFrame3D() {
    // The callback given to AddView captures this frame, so it must be withdrawn before the frame
    // goes. The child widgets are deleted only after this body, so the view can still name its
    // document.
    if (CMacViewDoc* doc = Document()) doc->RemoveView(m_viewEntry);
}

void CMacViewChildFrame3D::SetView(QWidget* view) {
    // A widget of another class still becomes the central widget, but m_view is null then and the
    // frame has no document.
    m_view = qobject_cast<CMacViewView*>(view);
    m_inner->setCentralWidget(view);
    if (CMacViewDoc* doc = Document()) {
        m_bar->SetDocument(doc);
        m_viewEntry = doc->AddView("CMacViewView", [this](int show) { ShowFrame(show); });
    }
}

CMacViewDoc* CMacViewChildFrame3D::Document() const { return m_view ? m_view->GetDocument() : nullptr; }

std::string CMacViewChildFrame3D::LabFolder() const {
    return kt::JoinPath(GetAppDirectory(), "Lab", "Assembly", CMacViewFrameHost::Get().DocFolder());
}

// ---- lab items ----

void CMacViewChildFrame3D::SelectLabItem(int item, int variant) {
    // Variant 0 sets the frame up for the item; variant 1 opens a model directly for items 11 and
    // 12 and leaves the mode and the bars alone.
    m_openedDirectly = variant == 1 ? 1 : 0;
    const LabItem* entry = FindItem(item);
    if (variant == 0) {
        // An item without a table row stays in InfoModel, with the bars untouched.
        m_mode = InfoModel;
        if (entry) {
            CMacViewFrameHost::Get().ArrangeBars(1, entry->lock);
            m_bar->show();
            if (entry->mode <= Disassembly) {
                ShowMeasurePane(false);
                m_bar->SetBarMode(entry->mode);
            } else {
                // The bar mode comes first here, because ShowMeasurePane reads it to choose the
                // blank page.
                m_bar->SetBarMode(entry->mode);
                ShowMeasurePane(true);
            }
            m_mode = entry->mode;
        }
    } else if (variant == 1) {
        if (item == 11) OnModelButton(4006);
        // Item 12 has no row in the table; returning at once keeps m_labItem, and so the pane
        // texts, at the item chosen before.
        if (item == 12) {
            OnModelButton(4005);
            return;
        }
    }
    SetItemTexts(item);
    RefreshCommandStates();
}

void CMacViewChildFrame3D::SetItemTexts(int item) {
    // Stored even when the item is unknown; RenewTexts then calls back here and leaves the panes
    // as they are.
    m_labItem = item;
    const LabItem* entry = FindItem(item);
    if (!entry) return;
    CMacViewFrameHost& host = CMacViewFrameHost::Get();
    host.SetPaneString(LabText("SUB_TEXT", entry->paneText4), 4);
    host.SetPaneString(LabText("DEVICEFRM", entry->paneText1), 1);
}

void CMacViewChildFrame3D::ShowPage(const std::string& path) {
    CMacViewFrameHost& host = CMacViewFrameHost::Get();
    m_page = path;
    // The folder is stored beside the path because RenewTexts must know which part of the path to
    // exchange. An empty path means there is no page to carry over.
    m_pageFolder = host.DocFolder();
    host.ShowInfoPage(path);
}

void CMacViewChildFrame3D::RenewTexts() {
    CMacViewFrameHost& host = CMacViewFrameHost::Get();
    if (m_labItem >= 0) SetItemTexts(m_labItem);
    // The button number counts from 1, with 0 for none, hence the step back by one for the table.
    if (m_currentModelButton > 0 && m_currentModelButton <= int(kModelButtons.size()))
        host.SetPaneString(LabText("MAC_MILL", kModelButtons[size_t(m_currentModelButton - 1)].key), 3);
    // Every page lies under the language's documentation folder: the same page of the new one.
    const std::string folder = host.DocFolder();
    if (m_page.empty() || m_pageFolder.empty() || folder == m_pageFolder) return;
    for (const char* separator : {"/", "\\"}) {
        // The separators on both sides make it match a whole folder name, and searching from the
        // end leaves an equal name higher up alone. With folders "aa" and "bbb", "x/aa/y.htm" is
        // found at 1, and the two characters from 2 are replaced, giving "x/bbb/y.htm".
        const size_t at = m_page.rfind(separator + m_pageFolder + separator);
        if (at == std::string::npos) continue;
        m_page.replace(at + 1, m_pageFolder.size(), folder);
        // Path and folder change together, so that the next switch can find the folder in the new
        // path.
        m_pageFolder = folder;
        host.SwapInfoPage(m_page);
        return;
    }
}

void CMacViewChildFrame3D::ShowMeasurePane(bool show) {
    CMacViewFrameHost& host = CMacViewFrameHost::Get();
    if (!host.HasSidePane()) return;
    const QSize c = host.ClientSize();
    // The pane starts on the blank page of the bar's own list: the pneumatic and hydraulic
    // components have theirs, which say what to choose.
    const int barMode = m_bar ? m_bar->GetBarMode() : InfoModel;
    const std::string blank =
        barMode == CMacViewChildFrameDlgBar::Pneumatic || barMode == CMacViewChildFrameDlgBar::Hydraulic
            ? kt::JoinPath(GetAppDirectory(), "lab", "Air", CMacViewFrameHost::Get().DocFolder(),
                           barMode == CMacViewChildFrameDlgBar::Pneumatic ? "Air" : "Hyd", "blank.html")
            : kt::JoinPath(LabFolder(), "Measure", "blank.html");
    // Asking to show the pane without a view takes the hiding branch.
    if (show && m_view) {
        // A bar not laid out at its width yet (the frame just shown) gets it after this.
        const int barWidth = std::max(m_bar->width(), m_bar->DockedWidth());
        // The pane takes everything to the right of the bar: with a client width of 1000 and a bar
        // of 200 it starts at 200 and is 800 wide.
        host.PlaceSidePane(QRect(barWidth, 0, c.width() - barWidth, c.height()), true, true, true);
        ShowPage(blank);
    } else {
        // The pages first: showing a page brings the pane into sight, and it is to end hidden.
        ShowPage(blank);
        // This also empties m_page, so a language switch has no page to bring back while the pane
        // is hidden.
        ShowPage({});
        host.PlaceSidePane(QRect(3 * c.width() / 4, 0, c.width() / 4, c.height()), false, false, false);
    }
}

void CMacViewChildFrame3D::ShowFrame(int showCommand) {
    // The side pane belongs to the main frame and not to this window, so hiding the window alone
    // would leave it standing.
    if (showCommand == SW_HIDE) ShowMeasurePane(false);
    // The main window had no size yet when the frame was made.
    const QSize client = CMacViewFrameHost::Get().ClientSize();
    // A client width of 0 would shrink the bar to nothing, so the size is renewed only once there
    // is a real one.
    if (showCommand != SW_HIDE && client.width() > 0) m_bar->SetDefaultSize(QSize(int(client.width() * 0.2), client.height()));
    switch (showCommand) {
    case SW_HIDE: hide(); break;
    case SW_SHOWMAXIMIZED: showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: showMinimized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: showNormal(); break;
    default: show(); break;
    }
}

void CMacViewChildFrame3D::ResetFrame() {
    m_mode = InfoModel;
    // Cleared together with pane 3; otherwise RenewTexts would write the model's name back at the
    // next language switch.
    m_currentModelButton = 0;
    CMacViewFrameHost& host = CMacViewFrameHost::Get();
    host.SetPaneString({}, 3);
    ShowPage({});
    m_bar->ClearPartLists();
    RefreshCommandStates();
}

// ---- models and pages ----

void CMacViewChildFrame3D::OnModelButton(int id) {
    // Guards the table index below: 4002 gives row 2, ids outside 4000 to 4007 are ignored.
    if (id < ID_MODEL_FIRST || id > ID_MODEL_LAST) return;
    const ModelButton& button = kModelButtons[size_t(id - ID_MODEL_FIRST)];
    CMacViewDoc* doc = Document();
    CMacViewFrameHost& host = CMacViewFrameHost::Get();
    // The documentation modes load nothing: their bars are shown disabled. The first model
    // button shows the film page of the measurements.
    if (m_mode >= Measurement) {
        // Of the documentation modes only Measurement reacts, and only to button 4000. Any other
        // press returns here, so the checked button and pane 3 do not change.
        if (id != ID_MODEL_FIRST || m_mode != Measurement) return;
        if (g_pGlobalInfor) g_pGlobalInfor->SetModelName(kt::ToNativePath(button.folder));
        ShowPage(kt::JoinPath(LabFolder(), "Measure", "shipin.html"));
    } else {
        const std::string modelFolder = kt::JoinPath(GetAppDirectory(), "Model", button.folder);
        const std::string helpFolder = kt::JoinPath(LabFolder(), button.folder);
        if (g_pGlobalInfor) g_pGlobalInfor->SetModelName(kt::ToNativePath(button.folder));
        if (doc) {
            // InfoModel loads the model for study; modes 1 and 2 load it as an assembly, and the
            // mode tells the document which of the two is wanted.
            if (m_mode == InfoModel) doc->LoadModel(kt::ResolvePath(modelFolder));
            else doc->LoadAssembly(kt::ResolvePath(modelFolder), m_mode);
        }
        ShowPage(kt::JoinPath(helpFolder, m_mode == InfoModel ? "info.htm" : "ass.htm"));
        // The lists are read from the document, so they can be filled only after the load above.
        if (doc) {
            if (m_mode == InfoModel) m_bar->FillInfoList(doc->GetParts());
            else m_bar->FillAssemblyLists(doc->GetAssemblyParts(), doc->GetConnections());
        }
    }
    // Counted from 1 so that 0 can mean no model: 4000 is stored as 1 and 4007 as 8.
    m_currentModelButton = id - ID_MODEL_FIRST + 1;
    host.SetPaneString(LabText("MAC_MILL", button.key), 3);
    RefreshCommandStates();
}

void CMacViewChildFrame3D::OnEntryPage(bool procedures, int row) {
    const std::vector<std::string>& pages = procedures ? m_bar->ProcedurePages() : m_bar->EntryPages();
    const int n = int(pages.size());
    if (n == 0) return;
    // A row outside the list, -1 included, selects the last page: with five pages -1 becomes 4.
    // The empty list has to be turned away first.
    if (row < 0 || row >= n) row = n - 1;
    ShowPage(pages[size_t(row)]);
}

kt::LRESULT CMacViewChildFrame3D::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    // The row travels in the unsigned wParam; the cast to the signed type brings a -1 back as -1.
    if (message == CMacViewChildFrameDlgBar::WM_ENTRY_PAGE || message == CMacViewChildFrameDlgBar::WM_PROCEDURE_PAGE)
        OnEntryPage(message == CMacViewChildFrameDlgBar::WM_PROCEDURE_PAGE, int(kt::LPARAM(wParam)));
    return 0;
}

// ---- commands ----

bool CMacViewChildFrame3D::OnCommand(int id) {
    bool handled = true;
    // A model id counts as handled even when OnModelButton ignores it in the current mode. For
    // other ids the document is asked only if the view declines.
    if (id >= ID_MODEL_FIRST && id <= ID_MODEL_LAST) OnModelButton(id);
    else if (!(m_view && m_view->OnCommand(id)) && !(Document() && Document()->OnCommand(id))) handled = false;
    // A command may change the state of buttons other than its own, so the whole set is renewed.
    if (handled) RefreshCommandStates();
    return handled;
}

bool CMacViewChildFrame3D::OnUpdateCommand(CCmdUI& ui) {
    const int id = ui.GetID();
    if (id >= ID_MODEL_FIRST && id <= ID_MODEL_LAST) {
        // The check follows m_currentModelButton: after 4002 was loaded it holds 3, and only that
        // button is checked.
        ui.SetCheck(m_currentModelButton == id - ID_MODEL_FIRST + 1 ? 1 : 0);
        return true;
    }
    if (m_view && m_view->OnUpdateCommand(ui)) return true;
    return Document() && Document()->OnUpdateCommand(ui);
}

void CMacViewChildFrame3D::RefreshCommandStates() {
    CMacViewFrameHost& host = CMacViewFrameHost::Get();
    for (int id : kButtonIds) {
        CCmdUI ui(id);
        // Buttons that neither the frame, the view nor the document answers for keep the state
        // they had.
        if (OnUpdateCommand(ui)) host.SetCommandState(id, ui.IsEnabled(), ui.GetCheck());
    }
}

// The language texts are code page 936 bytes and must be converted before Qt can show them.
void CMacViewChildFrame3D::ApplyTitle() { setWindowTitle(kt::FromCp936(g_LangMain.GetValueNoMark("MachineFrame", "TITLE"))); }

void CMacViewChildFrame3D::OnMDIActivate() {
    ApplyTitle();
    CMacViewFrameHost& host = CMacViewFrameHost::Get();
    host.SetMainTitleToProduct();
    // Activation can also change while the frame is hidden; the main menu is then left as it is.
    if (isVisible()) host.TranslateMainMenu(1);
}

// Refusing the event keeps the frame alive for good use by the document's callback; ShowFrame
// hides it instead.
void CMacViewChildFrame3D::closeEvent(QCloseEvent* event) { event->ignore(); }

// The main frame tells its sub-windows of a language switch; the bar is not told on its own.
void CMacViewChildFrame3D::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ApplyTitle();
        m_bar->RetitleLists();
        RenewTexts();
    }
    // The base class gets every event, language changes included, so its own handling still takes
    // place.
    MessageWindow<QMdiSubWindow>::changeEvent(event);
}
