// The main frame's tool bars, menus, tool tips and work modes.
#include "app/frame/gui/MainFrame.h"

#include "app/frame/CommandTips.h"
#include "app/frame/ControllerList.h"
#include "app/frame/FrameWorkspace.h"
#include "app/startup/AuxLibraries.h"
#include "app/frame/MenuTables.h"
#include "app/frame/ToolBarTable.h"
#include "app/frame/WorkModePlan.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/frame/gui/LumoStatusBar.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "app/frame/gui/WinMacroToolBar.h"
#include "app/startup/AppQueries.h"
#include "app/startup/LanguageTexts.h"
#include "app/startup/gui/LabWorkspace.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/model/LabControllerWindow.h"
#include "machining/document/SettingToolCommands.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"
#include "state/StateParams.h"
#include "ui/AutoHideWnd.h"
#include "ui/Logo.h"
#include "ui/StatusCombo.h"
#include "ui/TrueColorToolBar.h"

#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <QHelpEvent>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>

namespace {

// Builds the frame's tool bars, combos and menus from tables and brings them up to date after a
// change of language, work mode or menu resource. The bars must exist before the combos, notes and
// docking that refer to them, so creation runs before SetWorkMode and ApplyTexts. A menu click
// travels as WM_COMMAND with the id from the table, and marks and greying are worked out when a
// pop-up is about to show. The order of the bars is kept in m_dockOrder and replayed into Qt
// whenever a bar is docked beside another.
constexpr int kRecorderMenu = 343;

// The sides are bit flags and may be combined; DOCK_LEFT with DOCK_TOP allows both areas, and no
// flag at all gives an empty set.
Qt::ToolBarAreas AreasOf(unsigned sides) {
    Qt::ToolBarAreas areas;
    if (sides & DOCK_LEFT) areas |= Qt::LeftToolBarArea;
    if (sides & DOCK_TOP) areas |= Qt::TopToolBarArea;
    if (sides & DOCK_RIGHT) areas |= Qt::RightToolBarArea;
    if (sides & DOCK_BOTTOM) areas |= Qt::BottomToolBarArea;
    return areas;
}

// Index into the four lists of m_dockOrder: left 0, top 1, right 2, bottom 3. A value outside
// these four areas lands in the top slot.
int AreaSlot(Qt::ToolBarArea area) {
    switch (area) {
    case Qt::LeftToolBarArea: return 0;
    case Qt::RightToolBarArea: return 2;
    case Qt::BottomToolBarArea: return 3;
    default: return 1;
    }
}

// CreateBar calls this for each bar, but the table is registered only on the first call; it has to
// come before LoadToolBar, which asks for a bar by its resource number.
void RegisterToolBarResources() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const ToolBarSpec& spec : ToolBarTable()) CXPToolBar::RegisterToolBarResource(spec.resource, spec.buttons);
}

// The text is looked up on each call in g_LangMain, so a caption already set stays in the old
// language until its caller sets it again; ApplyTexts does that for the frame.
std::string AppText(const char* key) { return g_LangMain.GetValueNoMark("APPMSG", key); }
std::string TipText(const char* key) { return g_LangMain.GetValueNoMark("TIP", key); }

// Fills a pop-up with the items of a table, separators in the positions the table leaves out.
void FillPopup(QMenu* menu, const std::vector<MenuItemSpec>& items, QObject* target) {
    // Items must come in rising position. With positions 0, 1 and 3, next stands at 2 when the
    // third item is reached, one separator is added, and the item becomes action 3. Action index
    // and table position therefore agree, which RecaptionItems relies on.
    int next = 0;
    for (const MenuItemSpec& item : items) {
        for (; next < item.position; ++next) menu->addSeparator();
        QAction* action = menu->addAction(kt::FromCp936(MenuText(item.key)));
        action->setData(item.id);
        // The connection lives as long as the menu, which may outlast the target; the guarded
        // pointer turns a late click into nothing instead of a message to a deleted object.
        QPointer<QObject> receiver = target;
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, menu, [receiver, id] {
            if (receiver) kt::SendMessage(receiver, kt::WM_COMMAND, kt::WPARAM(id), 0);
        });
        next = item.position + 1;
    }
}

// New captions of listed items by position; a missing or separator position is skipped.
void RecaptionItems(QMenu* menu, const std::vector<MenuItemSpec>& items) {
    // The menu may be null because RecaptionItems is handed QAction::menu() directly, which is
    // null for a top entry without a pop-up.
    if (!menu) return;
    const QList<QAction*> actions = menu->actions();
    for (const MenuItemSpec& item : items) {
        if (item.position < 0 || item.position >= actions.size()) continue;
        QAction* action = actions[item.position];
        if (action->isSeparator()) continue;
        action->setText(kt::FromCp936(MenuText(item.key)));
        // This id is what UpdateMenuStates reads. The click handler sends the id captured in
        // FillPopup, so the table recaptioned here must carry the same ids at the same positions
        // as the one the menu was filled from.
        action->setData(item.id);
    }
}

}  // namespace

// ---- bars ----

CTrueColorToolBar* CMainFrame::ToolBar(int index) const {
    // The macro bar has its own member and no slot in m_toolBars, so it is answered before the
    // range check. The result is also null for a bar that has not been created yet, and callers
    // test for that.
    if (index == kMacroBar) return m_macroBar;
    if (index < 0 || index >= int(m_toolBars.size())) return nullptr;
    return m_toolBars[size_t(index)];
}

QComboBox* CMainFrame::MacroModeCombo() const { return m_macroBar ? m_macroBar->ModeCombo() : nullptr; }

std::string CMainFrame::GetToolBarImagePath(const std::string& section, const std::string& key, int normal) const {
    const std::string ini = kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "image", "toolbar", "toolbar.ini"));
    (void)section;  // the pictures are listed in section NAME
    return ToolBarImagePath(ini, key, normal != 0);
}

bool CMainFrame::CreateBar(int index) {
    RegisterToolBarResources();
    // The index is used here as the position in the table, while ApplyBarTitles finds the bar
    // through spec.index; the two must stay equal for each row.
    const ToolBarSpec& spec = ToolBarTable()[size_t(index)];
    CTrueColorToolBar* bar = index == kMacroBar ? m_macroBar = new CWinMacroToolBar(this) : new CTrueColorToolBar(this);
    // The bar is recorded before its buttons are loaded. If LoadToolBar fails, the member still
    // points to it and the frame, as its parent, deletes it.
    if (index != kMacroBar) m_toolBars[size_t(index)] = bar;
    bar->setObjectName(QString("toolbar%1").arg(index));
    bar->SetOwner(this);
    if (!bar->LoadToolBar(spec.resource)) return false;
    bar->setAllowedAreas(AreasOf(spec.dockSides));
    const std::string normal = GetToolBarImagePath("NAME", spec.imageKey, 1);
    // Without a normal picture in the ini file the bar keeps what LoadToolBar gave it, and the
    // disabled picture is not looked up either.
    if (!normal.empty()) {
        const QString file = QString::fromStdString(kt::ResolvePath(normal));
        const QString disabled = QString::fromStdString(kt::ResolvePath(GetToolBarImagePath("NAME", spec.imageKey, 0)));
        bar->SetImageListsFromFiles(kToolBarButtonWidth, file, file, disabled);
    }
    bar->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, bar);
    // The new bar has just joined the last line of the top area, which may be the line of an
    // exercise note, so the notes are moved below it again.
    KeepExerciseNotesBelow();
    // Every new bar starts in the top line, hidden or not, so DockBarBeside can later find it as a
    // neighbour.
    m_dockOrder[size_t(AreaSlot(Qt::TopToolBarArea))].push_back(bar);
    // Bars not docked at creation are placed by the work modes.
    if (!spec.dockedAtCreation) bar->hide();
    return true;
}

bool CMainFrame::CreateCommonBars() {
    // The first failure ends the creation and leaves the status bar and the combo unmade. The list
    // has to contain bar 0 and the macro bar, since both are used below without a null test.
    for (int index : CommonBars())
        if (!CreateBar(index)) return false;
    m_statusBar = new CLumoStatusBar(this);
    setStatusBar(m_statusBar);
    SetStatusText("KTCNC" + AppText("DISTRIBUTORHTTP"), 1);
    m_toolBars[0]->AddDropDownButton(this, ID_RECORD_SETTINGS, kRecorderMenu);
    CreateMacroModeCombo();
    return true;
}

bool CMainFrame::CreateLabBars() {
    for (int index : LabBars())
        if (!CreateBar(index)) return false;
    // Runs after the loop because a note is tied to its exercise bar, and rows whose bar does not
    // exist yet are skipped.
    RefreshExerciseNotes();
    return true;
}

namespace {

// The exercise bars whose exercises need a controller window, with its family and name.
struct ExerciseBarController {
    int bar;
    CLabControllerWindow::Family family;
    const char* product;
};
// The first column is the index taken by ToolBar, the family decides whether a note is needed, and
// the product name is put into the note's text. A new row is enough to give another bar a note.
constexpr ExerciseBarController kExerciseBarControllers[] = {
    {4, CLabControllerWindow::kFanuc0iM, "FANUC 0i Mate MC/MD"},
    {5, CLabControllerWindow::kFanuc0iT, "FANUC 0i Mate TC/TD"},
    {6, CLabControllerWindow::kHnc21T, "HNC-21T"},
};

}  // namespace

QLabel* CMainFrame::ExerciseNote(int bar) const {
    // Looked up with find because operator[] would insert an empty entry; the answer is null until
    // RefreshExerciseNotes has made the note.
    const auto it = m_exerciseNotes.find(bar);
    return it == m_exerciseNotes.end() ? nullptr : it->second;
}

// Makes each note once and afterwards only renews its text and visibility, so it can be called
// again after a language switch or once a controller window has been installed.
void CMainFrame::RefreshExerciseNotes() {
    for (const ExerciseBarController& c : kExerciseBarControllers) {
        CTrueColorToolBar* bar = ToolBar(c.bar);
        if (!bar) continue;
        // A reference into the map: a first visit inserts null, and the assignment of the new
        // label below stores it for ExerciseNote.
        QLabel*& note = m_exerciseNotes[c.bar];
        if (!note) {
            // A line of its own under the bars, shown with the exercise bar, so that no button of
            // the bars' line is pushed out.
            auto* line = new QToolBar(this);
            line->setObjectName(QString("exerciseNoteBar%1").arg(c.bar));
            line->setMovable(false);
            line->setFloatable(false);
            note = new QLabel(line);
            note->setObjectName(QString("exerciseNote%1").arg(c.bar));
            note->setContentsMargins(8, 0, 8, 0);
            line->addWidget(note);
            m_exerciseNoteBars.push_back(line);
            // The break has to be added before the line, otherwise the note would share the row of
            // the exercise bars.
            addToolBarBreak(Qt::TopToolBarArea);
            addToolBar(Qt::TopToolBarArea, line);
            line->hide();
            // The factory is asked at each change of visibility, not once at creation, so a
            // controller installed later silences the note the next time the bar shows. The line
            // is the context object, so the connection ends with it.
            connect(bar, &QToolBar::visibilityChanged, line, [line, family = c.family](bool shown) {
                line->setVisible(shown && !CLabControllerWindow::HasFactory(family));
            });
        }
        note->setText(kt::FromCp936(kt::FormatText(GetMainLangText("CEDeviceView", "EXERCISENEEDSCONTROLLER"), {c.product})));
        // The controller has landed: its exercises can be done and nothing is said.
        if (auto* line = qobject_cast<QToolBar*>(note->parentWidget()))
            line->setVisible(bar->isVisibleTo(this) && !CLabControllerWindow::HasFactory(c.family));
    }
}

bool CMainFrame::CreateMachiningBars() {
    for (int index : MachiningBars())
        if (!CreateBar(index)) return false;
    return true;
}

bool CMainFrame::CreateAssemblyBars() {
    for (int index : AssemblyBars())
        if (!CreateBar(index)) return false;
    return true;
}

void CMainFrame::CreateMacroModeCombo() {
    auto* combo = new QComboBox;
    combo->setObjectName("macroModeCombo");
    combo->setMinimumWidth(90);  // and as wide as its longest text
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Handed over before filling, because FillMacroModeCombo fetches the combo back through
    // MacroModeCombo.
    m_macroBar->SetModeCombo(combo);
    // The bar's table reserves a button as a placeholder; the combo is inserted in front of it and
    // the button is hidden, which keeps the combo in the intended place among the buttons.
    if (QAction* place = m_macroBar->ActionFor(ID_MACRO_COMBO_PLACE)) {
        m_macroBar->insertWidget(place, combo);
        place->setVisible(false);
    }
    FillMacroModeCombo();
    // Set after the filling, since an empty combo accepts no index.
    combo->setCurrentIndex(g_MacroMode.load());
    // The activated signal comes only from a choice by the user, so setting the index in code, as
    // RefreshFrameCombos does, does not change the stored macro mode.
    connect(combo, &QComboBox::activated, this, &CMainFrame::OnMacroModeChange);
}

void CMainFrame::FillMacroModeCombo() {
    QComboBox* combo = MacroModeCombo();
    if (!combo) return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    // The order is the numbering of g_MacroMode, whose value is used directly as the index: ASSIST
    // is 0, TEACHIN 1, RECORD 2 and REPLAY 3.
    for (const char* key : {"ASSIST", "TEACHIN", "RECORD", "REPLAY"}) combo->addItem(kt::FromCp936(TipText(key)));
}

void CMainFrame::FillControllerCombo() {
    if (!m_controllerCombo) return;
    // Clearing and refilling moves the current index several times; the blocker keeps these steps
    // from being taken for a change of controller.
    const QSignalBlocker quiet(m_controllerCombo);
    m_controllerCombo->clear();
    for (const std::string& name : ReadControllerList(ControllerListPath(), g_LanguageIndex).names)
        m_controllerCombo->addItem(kt::FromCp936(name));
    // g_ControlVariant is the position in the list. With six names, variant 5 selects the last one
    // and variant 6 selects none, rather than naming a wrong controller.
    m_controllerCombo->setCurrentIndex(g_ControlVariant < m_controllerCombo->count() ? g_ControlVariant : -1);
    // Its pane is as wide as the longest name needs (never narrower than its own width), so no
    // controller's name is cut.
    if (m_statusBar) {
        const QFontMetrics metrics(m_controllerCombo->font());
        int widest = 0;
        for (int i = 0; i < m_controllerCombo->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(m_controllerCombo->itemText(i)));
        // The extra room goes around the text: a longest name of 200 pixels asks for a pane of 240
        // and a drop-down list of at least 224.
        m_statusBar->SetPaneWidth(4, std::max(CLumoStatusBar::kWidths[4], widest + 40));
        m_controllerCombo->view()->setMinimumWidth(widest + 24);
    }
}

void CMainFrame::RefreshFrameCombos() {
    FillControllerCombo();
    FillMacroModeCombo();
    // The list shows its first entry; the stored mode stays as it was.
    if (QComboBox* combo = MacroModeCombo()) combo->setCurrentIndex(0);
}

void CMainFrame::ApplyBarTitles() {
    for (const ToolBarSpec& spec : ToolBarTable()) {
        CTrueColorToolBar* bar = ToolBar(spec.index);
        if (!bar) continue;
        // A row without a title key gets an empty title, and its prefix is dropped as well.
        const std::string title = *spec.titleKey ? spec.prefix + MenuText(spec.titleKey) : std::string();
        bar->setWindowTitle(kt::FromCp936(title));
    }
    RefreshExerciseNotes();
}

// Calls the texts up again after g_LanguageIndex has changed. The index and the language tables
// must already be those of the new language, as the steps below only read them.
void CMainFrame::ApplyTexts() {
    // The shared library's dialogs follow the program's language.
    SetLUMODllLanguage(g_LanguageIndex);
    SetMerixLanguage(g_LanguageIndex);
    RegisterFrameMenus();
    ApplyBarTitles();
    // The menus are made anew in the new language; the call after it renews the logo too.
    BuildMenuBar();
    TranslateMainMenu(2);
    RefreshFrameCombos();
    if (m_machiningFrame) m_machiningFrame->ApplyTexts();
    SetStatusText("KTCNC" + AppText("DISTRIBUTORHTTP"), 1);
    // Windows that keep a title or header of their own retitle themselves on this event.
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once and takes no ownership, so one event on the stack can serve all
    // the receivers in turn.
    if (m_sidePane) QCoreApplication::sendEvent(m_sidePane, &change);
    if (m_mdiClient) {
        for (QMdiSubWindow* window : m_mdiClient->subWindowList()) QCoreApplication::sendEvent(window, &change);
        // The controller panels float in the document area beside the sub-windows.
        for (QDialog* panel : m_mdiClient->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
            QCoreApplication::sendEvent(panel, &change);
    }
    // The two buttons act as a pair: index 0 marks the first, any other index the second.
    m_captionButton1.SetChecked(g_LanguageIndex == 0);
    m_captionButton2.SetChecked(g_LanguageIndex != 0);
}

// ---- tips ----

std::string CMainFrame::OnToolTipText(int id) { return GetCommandTip(id, g_MacroMode.load()).text; }

void CMainFrame::OnRecordDropDown(int commandId) {
    if (commandId == ID_RECORD_SETTINGS && m_toolBars[0]) m_toolBars[0]->OnDropDown(commandId);
}

// Stores the recorder's ids and captions under the number that CreateCommonBars gave to the
// drop-down button. The captions are stored as finished text, hence the new registration in
// ApplyTexts. Without a table, an empty list is registered.
void CMainFrame::RegisterFrameMenus() {
    std::vector<std::pair<int, std::string>> items;
    if (const auto* recorder = FrameSubMenu(5))
        for (const MenuItemSpec& item : *recorder) items.emplace_back(item.id, MenuText(item.key));
    CTrueColorToolBar::RegisterMenuResource(kRecorderMenu, std::move(items));
}

// ---- menus ----

void CMainFrame::SetMenuResource(int resourceId) {
    // The same resource is not built twice, but an empty menu bar is filled even when the number
    // matches, as on the first call with the default resource.
    if (resourceId == m_menuResource && !m_menuBar->actions().isEmpty()) return;
    m_menuResource = resourceId;
    BuildMenuBar();
}

void CMainFrame::BuildMenuBar() {
    QMenuBar* bar = m_menuBar;
    bar->clear();
    for (const MenuPopupSpec& popup : MenuResource(m_menuResource)) {
        QMenu* menu = bar->addMenu(kt::FromCp936(MenuText(popup.key)));
        FillPopup(menu, popup.items, this);
        // States are worked out just before the pop-up opens, so commands that change a state need
        // not update the menu themselves.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuStates(menu); });
    }
}

void CMainFrame::UpdateMenuStates(QMenu* menu) {
    if (!menu) return;
    // The machining view's answer; enabled when it has none.
    auto viewEnables = [this](int id) {
        // These starting values stand when there is no machining frame or when it leaves them
        // untouched, so a command without an answer is enabled.
        bool enabled = true, checked = false;
        if (m_machiningFrame) m_machiningFrame->UpdateCommand(id, enabled, checked);
        return enabled;
    };
    for (QAction* action : menu->actions()) {
        // Separators carry no data and give id 0, which matches none of the numbers listed below.
        const int id = action->data().toInt();
        if (id == 59392) {  // View > Toolbar: checked while the bars are not hidden by it
            action->setCheckable(true);
            // SetWorkMode empties this list, so the mark comes back with a change of mode.
            action->setChecked(m_hiddenByToggle.empty());
        } else if (id == 59393) {
            action->setCheckable(true);
            // isHidden tells only whether the bar itself was hidden, so the mark is right even
            // while the frame is not shown.
            action->setChecked(m_statusBar && !m_statusBar->isHidden());
        } else if (const char* key = SettingToolMenuKey(id, g_RefStickMounted != 0, g_EdgeFinderMounted != 0)) {
            // The caption depends on whether the tool is mounted at this moment, so it is
            // rewritten each time the menu opens.
            action->setText(kt::FromCp936(MenuText(key)));
            action->setEnabled(viewEnables(id));
        } else if (id == 30147 || id == 30148 || id == 30152) {
            // The feature views: a mark at the one the machining view shows while measuring.
            bool enabled = true, checked = false;
            if (m_machiningFrame) m_machiningFrame->UpdateCommand(id, enabled, checked);
            action->setCheckable(true);
            action->setChecked(checked);
        } else if (bool enabled = true, checked = false; UpdateLabCommand(id, enabled, checked)) {
            // UpdateLabCommand is asked before the last branch, so for an id it answers, the
            // machining view has no say.
            action->setEnabled(enabled);
        } else if (id == 57601 || id == 30205 || id == 30132 || id == 30125) {
            // A file opened while measuring would leave the reading of a blank no longer there:
            // Open waits, as the tool bar's button does. The tool library and the clamping are
            // the mills' only.
            action->setEnabled(viewEnables(id));
        }
    }
}

QMenu* CMainFrame::FramePopup(int index) {
    const std::vector<MenuItemSpec>* items = FrameSubMenu(index);
    if (!items) return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QString("framePopup%1").arg(index));
    FillPopup(menu, *items, this);
    // This pop-up has no aboutToShow connection like those of the menu bar, so its marks are set
    // here once, for the state at the time of the call.
    UpdateMenuStates(menu);
    return menu;
}

QMenu* CMainFrame::MenuAt(int position) const {
    const QList<QAction*> tops = m_menuBar->actions();
    // Positions count from 1, so 1 returns the menu of tops[0], while 0 and anything past the last
    // entry return null.
    if (position < 1 || position > tops.size()) return nullptr;
    return tops[position - 1]->menu();
}

void CMainFrame::TranslateMainMenu(int kind) {
    ReloadLogo();
    // Other kinds renew the logo and leave the captions alone.
    if (kind == 1 || kind == 2) {
        // The shown menu takes the captions of its own table, whichever document asked.
        const QList<QAction*> tops = m_menuBar->actions();
        for (const MenuPopupSpec& popup : MenuResource(m_menuResource)) {
            // Table positions count from 1 as in MenuAt. The check also covers a menu bar that has
            // not been filled yet.
            if (popup.position < 1 || popup.position > tops.size()) continue;
            tops[popup.position - 1]->setText(kt::FromCp936(MenuText(popup.key)));
            RecaptionItems(tops[popup.position - 1]->menu(), popup.items);
        }
    }
    m_menuBar->update();
}

void CMainFrame::EnableMenuBar(bool enabled) {
    // Only the top entries are greyed; the items keep their own states. BuildMenuBar creates new,
    // enabled entries, so the greying does not outlast a rebuild.
    for (QAction* top : m_menuBar->actions()) top->setEnabled(enabled);
}

void CMainFrame::ReloadLogo() {
    if (!m_logo) return;
    const std::string folder = kt::JoinPath(GetAppDirectory(), "pic");
    const bool chinese = g_LanguageIndex == 0;
    auto load = [&](const char* name) {
        return QPixmap(QString::fromStdString(kt::ResolvePath(kt::JoinPath(folder, std::string(name) + ".bmp"))));
    };
    // Language 0 takes logo_u and logo_d, the others logo_e_u and logo_e_d. A file that cannot be
    // read yields a null pixmap, not an error.
    m_logo->SetPictures(load(chinese ? "logo_u" : "logo_e_u"), load(chinese ? "logo_d" : "logo_e_d"));
    m_logo->update();
}

// ---- work modes ----

void CMainFrame::SetWorkModeValue(int mode) {
    // The member and the global screen mode are written together here; setting only one of them
    // would let the frame and the readers of the global disagree.
    m_workMode = mode;
    SetMainFrameScreenMode(mode);
}

void CMainFrame::SetWorkMode(int mode, int lock) {
    // Bars hidden by the toggle are forgotten first, because from here on the plan decides what is
    // visible and a later toggle must not bring back bars of the former mode.
    m_hiddenByToggle.clear();
    SetWorkModeValue(mode);
    WorkModeInput input;
    input.mode = mode;
    input.lock = lock;
    input.family = g_LabControllerKind.load();
    input.webExam = IsWebExam();
    input.customerEdition = g_pStateParams && g_pStateParams->m_settings.welcomeBranding == 1;
    // The decision is made entirely from the input gathered above; the rest of the method only
    // carries it out, so rules about which bars a mode shows belong in PlanWorkMode.
    const WorkModePlan plan = PlanWorkMode(input);
    // Enabling comes before the loop, which may disable the shown bars again; in the reverse order
    // disableShown would have no effect.
    if (plan.enableAll)
        for (int i = 0; i < kToolBarCount; ++i)
            if (CTrueColorToolBar* bar = ToolBar(i)) bar->setEnabled(true);
    for (int i = 0; i < kToolBarCount; ++i) {
        CTrueColorToolBar* bar = ToolBar(i);
        if (!bar) continue;
        switch (plan.bars[size_t(i)]) {
        case BarChange::Show:
            bar->show();
            if (plan.disableShown) bar->setEnabled(false);
            break;
        case BarChange::Hide: bar->hide(); break;
        case BarChange::Keep: break;
        }
    }
    // Docking follows showing and hiding because RestackArea preserves the visibility it finds.
    // Pairs naming a bar that does not exist are ignored by DockBarBeside.
    for (const auto& [first, second] : plan.docking) DockBarBeside(ToolBar(first), ToolBar(second));
    // The wiring and fault labs name their own lab in pane 4; the machining simulation's
    // controller list would cover it with the controller of another screen.
    if (m_controllerCombo) m_controllerCombo->setVisible(mode != 2 && mode != 3);
    update();
}

void CMainFrame::DockBarBeside(QToolBar* bar, QToolBar* neighbour) {
    if (!bar || !neighbour || bar == neighbour) return;
    const Qt::ToolBarArea area = toolBarArea(neighbour);
    // The bar may come from another side, so it is removed from all four lists and is then
    // recorded once. This precedes the search because erasing invalidates iterators.
    for (auto& order : m_dockOrder) std::erase(order, bar);
    auto& order = m_dockOrder[size_t(AreaSlot(area))];
    auto at = std::find(order.begin(), order.end(), neighbour);
    // A neighbour not recorded on this side is appended first to serve as the anchor; push_back
    // may move the list's storage, so the iterator is taken anew.
    if (at == order.end()) {
        order.push_back(neighbour);
        at = order.end() - 1;
    }
    // From the order A, B, C, docking C beside A first leaves A, B, finds A at position 0 and
    // inserts at 1, which gives A, C, B.
    order.insert(at + 1, bar);
    RestackArea(area);
}

void CMainFrame::RestackArea(Qt::ToolBarArea area) {
    // Adding a bar again moves it to the end of the line, so the line takes the recorded order.
    for (QToolBar* bar : m_dockOrder[size_t(AreaSlot(area))]) {
        // Visibility is noted before the move and put back after it, so reordering neither reveals
        // nor hides a bar. isVisibleTo also answers correctly while the frame itself is hidden.
        const bool visible = bar->isVisibleTo(this);
        addToolBar(area, bar);
        bar->setVisible(visible);
    }
    if (area == Qt::TopToolBarArea) KeepExerciseNotesBelow();
}

void CMainFrame::KeepExerciseNotesBelow() {
    // A bar added to the area joins its last line: the notes go below it again.
    for (QToolBar* line : m_exerciseNoteBars) {
        const bool visible = line->isVisibleTo(this);
        // The break is found through its bar, so it is removed while the bar is still in the area;
        // a new break followed by the bar then forms a row at the bottom. Since removeToolBar
        // hides the line, its visibility is restored at the end.
        removeToolBarBreak(line);
        removeToolBar(line);
        addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, line);
        line->setVisible(visible);
    }
}

void CMainFrame::DockMacroBar(int flag) {
    // A nonzero flag puts the macro bar directly after bar 0, on whatever side that is docked;
    // zero leaves the bar where it is.
    if (flag) DockBarBeside(m_macroBar, m_toolBars[0]);
}

