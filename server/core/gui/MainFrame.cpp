/*
 * Builds the server's main window, with the log view beside the users pane, and routes its
 * commands. Menu items, tool bar buttons, shortcuts and the tray all end in OnCommand, which
 * handles the window's own commands and passes the rest to the document. Menu and tool bar share
 * one QAction per command through m_actions, so text, icon and enabled state stay the same in
 * both. A timer refreshes the status labels and enabled states, and closeEvent decides on each way
 * of closing, with m_closing marking a close already agreed.
 */
#include "server/core/gui/MainFrame.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/UsersPane.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QBitmap>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace {

// The commands this window names. The two FTP ones are still passed to the document, as are the
// bare numbers in the tables below.
enum Command {
    ID_FILE_SAVE = 57603,
    ID_FILE_PRINT = 57607,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_MONITOR = 32774,
    ID_SHOW_HIDE = 32776,
    ID_TRAY_EXIT = 32777,
    ID_FTP_TEST = 32902,
    ID_FTP_RESTART = 32903,
};
constexpr int kMainIcon = 128;
constexpr int kCloseNoticeType = 255;
constexpr int kBroadcastType = 25;
constexpr int kTipCharacters = 80;
constexpr int kToolBarBitmap = 195;
constexpr int kToolBarGreyBitmap = 196;
constexpr int kTrayIcon = 142;
constexpr int kButtonSize = 21;

// The section and key find the translated text; the caption is UTF-8 and stands until
// TranslateServerMenu replaces it.
struct MenuItem {
    int position;
    int command;
    const char* section;
    const char* key;
    const char* caption;  // the default before the language file's text
};
struct MenuTop {
    const char* key;
    const char* caption;
    std::vector<MenuItem> items;
};

// Menu 128; positions not listed are separators.
const std::vector<MenuTop>& MenuTable() {
    static const std::vector<MenuTop> table = {
        {"MENU1", "系统",
         {{0, ID_MONITOR, "MENUS", "ID_MONITOR", "监控设置"},
          {1, ID_FILE_SAVE, "MENUS", "ID_FILE_SAVE", "保存日志"},
          {2, 32803, "MENUS", "ID_ABOUT", "关于..."},
          {4, ID_APP_EXIT, "MENUS", "ID_APP_EXIT", "退出"}}},
        {"MENU2", "用户", {{0, 32797, "MENUS", "ID_USER_MANAGEMENT", "用户管理"}}},
        {"MENU3", "练习",
         {{0, 32778, "MENUS", "ID_EXE", "习题管理"}, {1, 32772, "MENUS", "ID_FAULTTEMP", "故障模版管理"}}},
        {"MENU4", "数控操作测试",
         {{0, 32784, "CUserManagement", "FieldName3", "评分标准"},
          {1, 32785, "MENUS", "ID_TEST_START_CNC", "开始数控操作测试"},
          {2, 32786, "MENUS", "ID_TEST_END_CNC", "结束数控操作测试"}}},
        {"MENU5", "考试",
         {{0, 32787, "MENUS", "ID_EXAM_LIB", "题库管理"},
          {1, 32788, "MENUS", "ID_EXAM_PAPER", "试卷管理"},
          {2, 32789, "MENUS", "ID_EXAM_EXE", "进行考试"},
          {4, 32793, "MENUS", "ID_PAPER_ANS", "考生提交试卷库"},
          {5, 32798, "MENUS", "ID_SCORE_STANDARD", "工件评分标准设置"},
          {6, 32795, "MENUS", "ID_WP_UPLOAD", "上载工件库"},
          {7, 32901, "MENUS", "ID_FAULTFILE_UPLOAD", "故障文件库"}}},
        {"MENU6", "考生",
         {{0, 32796, "MENUS", "ID_TEST_DATA", "考生数据"},
          {1, 1237, "MENUS", "ID_TICKET_DATA", "准考证"},
          {2, 32799, "MENUS", "ID_TESTSCORE_DATA", "考生成绩"}}},
    };
    return table;
}

// Tool bar 195, left to right; 0 is a separator.
constexpr int kToolBar[] = {32802, 32800, 32801, 0,     32778, 32797, 32798, 0,     32787,
                            32788, 32789, 32793, 32795, 0,     32796, 1237,  32799};

CMainFrame::UsersPaneFactory& PaneFactory() {
    static CMainFrame::UsersPaneFactory factory;
    return factory;
}

CMainFrame::MonitorDialog& MonitorRunner() {
    static CMainFrame::MonitorDialog dialog;
    return dialog;
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Button i of a tool bar strip, light grey transparent.
QPixmap ButtonPicture(const QImage& strip, int index) {
    // Button i needs (i + 1) * 21 pixels of width: button 2 covers columns 42 to 62, so the strip
    // must be at least 63 wide. Otherwise the picture is null.
    if (strip.isNull() || (index + 1) * kButtonSize > strip.width()) return {};
    QPixmap picture = QPixmap::fromImage(strip.copy(index * kButtonSize, 0, kButtonSize, kButtonSize));
    picture.setMask(picture.createMaskFromColor(QColor(192, 192, 192)));
    return picture;
}

}  // namespace

// The pane factory is read once, in the constructor, so it must be set before the window is made.
// The monitor dialog is looked up at each use and may be set later.
void CMainFrame::SetUsersPaneFactory(UsersPaneFactory factory) { PaneFactory() = std::move(factory); }
void CMainFrame::SetMonitorDialog(MonitorDialog dialog) { MonitorRunner() = std::move(dialog); }

CMainFrame::CMainFrame(CServerDoc& doc, QWidget* parent) : QMainWindow(parent), m_doc(doc) {
    setWindowIcon(kt::LoadIconResource(kMainIcon));

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_view = new CServerView(m_splitter);
    m_view->resize(200, 50);
    if (PaneFactory()) m_usersPane = PaneFactory()(m_splitter);
    // An empty widget stands in when there is no factory or it returns null, because the splitter
    // and the F6 focus switch need a second pane.
    if (!m_usersPane) m_usersPane = new QWidget(m_splitter);
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(m_usersPane);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);
    g_pMainFrame = this;
    g_pServerView = m_view;

    // The menu comes first: the tool bar reuses the actions it made and creates only those it does
    // not find.
    CreateMenu();
    CreateToolBar();
    // Pane 129 counts the messages received, pane 130 the users online.
    m_messagesLabel = new QLabel(this);
    m_messagesLabel->setObjectName("129");
    statusBar()->addPermanentWidget(m_messagesLabel);
    m_usersLabel = new QLabel(this);
    m_usersLabel->setObjectName("130");
    m_usersLabel->setMinimumWidth(100);
    statusBar()->addPermanentWidget(m_usersLabel);
    UpdateStatusPanes();

    const struct {
        QKeySequence keys;
        int command;
    } accelerators[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FTP_TEST},
        {QKeySequence(Qt::CTRL | Qt::Key_R), ID_FTP_RESTART},
        {QKeySequence(Qt::Key_F6), ID_NEXT_PANE},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), ID_PREV_PANE},
    };
    for (const auto& accelerator : accelerators) {
        auto* action = new QAction(this);
        action->setShortcut(accelerator.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Copied into a local so that the lambda holds its own value; the accelerators array is
        // gone once the constructor returns.
        const int command = accelerator.command;
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        addAction(action);
    }

    // Ctrl+S is the save item's own shortcut.
    // The status pane and the enabled commands follow logins and tests as they happen.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        UpdateStatusPanes();
        UpdateEnabled();
    });
    timer->start(500);

    m_tray.Create(this, [this](int command) { OnCommand(command); }, ServerText("CMainFrame", "sTemp"),
                  kt::LoadIconResource(kTrayIcon));
}

CMainFrame::~CMainFrame() {
    ShowTaskbar(true);
    // Cleared only while they still point to this window, so that a frame created later keeps its
    // own registration.
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
    if (g_pServerView == m_view) g_pServerView = nullptr;
}

QAction* CMainFrame::NewAction(int command, const QString& caption) {
    auto* action = new QAction(caption, this);
    action->setData(command);
    // Cut after the conversion to QString, so the limit counts characters rather than code page
    // bytes and cannot split a double-byte character.
    const QString tip = kt::FromCp936(GetCommandTip(command)).left(kTipCharacters);
    action->setToolTip(tip);
    action->setStatusTip(tip);
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    // Only actions registered here are reached by UpdateEnabled and TranslateServerMenu; the
    // shortcut-only actions of the constructor are not, and stay enabled.
    m_actions[command] = action;
    return action;
}

void CMainFrame::CreateMenu() {
    for (const MenuTop& top : MenuTable()) {
        QMenu* menu = menuBar()->addMenu(Utf8(top.caption));
        int position = 0;
        for (const MenuItem& item : top.items) {
            // Fills the gaps with separators: in MENU1 the items at 2 and 4 leave one separator at
            // 3. Items must be listed by rising position, since an action's index in the menu has
            // to equal its position for TranslateServerMenu to find it.
            for (; position < item.position; ++position) menu->addSeparator();
            QAction* action = m_actions.count(item.command) ? m_actions[item.command] : NewAction(item.command, Utf8(item.caption));
            action->setText(Utf8(item.caption));
            menu->addAction(action);
            ++position;
        }
        // Refreshed as the menu opens, so that it does not show a state up to half a second old.
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateEnabled(); });
    }
    if (QAction* save = ActionOf(ID_FILE_SAVE)) save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

void CMainFrame::CreateToolBar() {
    m_toolBar = addToolBar(QString());
    m_toolBar->setObjectName("toolbar195");
    m_toolBar->setIconSize(QSize(21, 21));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QImage normal = kt::LoadBitmapImage(kToolBarBitmap);
    const QImage grey = kt::LoadBitmapImage(kToolBarGreyBitmap);
    int button = 0;
    for (int command : kToolBar) {
        if (!command) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = ActionOf(command);
        // Reached for 32802, 32800 and 32801, which no menu lists; their tip serves as the
        // caption.
        if (!action) action = NewAction(command, kt::FromCp936(GetCommandTip(command)));
        QIcon icon;
        icon.addPixmap(ButtonPicture(normal, button), QIcon::Normal);
        icon.addPixmap(ButtonPicture(grey, button), QIcon::Disabled);
        // Counts buttons, not table entries, because separators have no picture in the strip:
        // 32778 is entry 4 of the table but uses picture 3.
        ++button;
        if (!icon.isNull()) action->setIcon(icon);
        m_toolBar->addAction(action);
    }
}

QAction* CMainFrame::ActionOf(int command) const {
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

// Positions follow the order in which CreateMenu added the menus, counted from 0; one out of range
// gives null.
QMenu* CMainFrame::TopMenu(int position) const {
    const QList<QAction*> tops = menuBar()->actions();
    return position >= 0 && position < tops.size() ? tops[position]->menu() : nullptr;
}

void CMainFrame::TranslateServerMenu() {
    int position = 0;
    for (const MenuTop& top : MenuTable()) {
        QMenu* menu = TopMenu(position++);
        if (!menu) continue;
        menu->setTitle(kt::FromCp936(ServerText("MENUS", top.key)));
        const QList<QAction*> items = menu->actions();
        for (const MenuItem& item : top.items) {
            // The menu's action list includes the separators, so the item's position is a direct
            // index into it.
            if (item.position < items.size()) items[item.position]->setText(kt::FromCp936(ServerText(item.section, item.key)));
        }
    }
    for (auto& [command, action] : m_actions) {
        const QString tip = kt::FromCp936(GetCommandTip(command)).left(kTipCharacters);
        action->setToolTip(tip);
        action->setStatusTip(tip);
        // The users pane's three buttons have no menu item: their tip is their text.
        if (command >= 32800 && command <= 32802) action->setText(tip);
    }
    menuBar()->update();
}

// The tip is in code page 936 and needs FromCp936 before Qt shows it. A command without an entry,
// such as ID_FILE_SAVE, gives an empty string.
std::string CMainFrame::GetCommandTip(int command) {
    static const std::map<int, const char*> keys = {
        {202, "ID_USERMANAGERVIEW"},   {1237, "ID_TICKET_DATA"},      {32772, "ID_FAULTTEMP"},
        {32778, "ID_EXE"},             {32787, "ID_EXAM_LIB"},        {32788, "ID_EXAM_PAPER"},
        {32789, "ID_EXAM_EXE"},        {32793, "ID_PAPER_ANS"},       {32795, "ID_WP_UPLOAD"},
        {32796, "ID_TEST_DATA"},       {32797, "ID_USER_MANAGEMENT"}, {32798, "ID_SCORE_STANDARD"},
        {32799, "ID_TESTSCORE_DATA"},  {32800, "ID_SET_TEACHER"},     {32801, "ID_USER_FORCE_OFFLINE"},
        {32802, "ID_USER_MSG_VIEWER"}, {32901, "ID_FAULTFILE_UPLOAD"},
    };
    const auto it = keys.find(command);
    return it == keys.end() ? std::string() : ServerText("CMainFrame", it->second);
}

void CMainFrame::UpdateEnabled() {
    for (auto& [command, action] : m_actions) {
        switch (command) {
        // Without a registered monitor dialog the command has nothing to open, so it is greyed;
        // OnMonitor tests for the dialog too.
        case ID_MONITOR: action->setEnabled(bool(MonitorRunner())); break;
        case ID_FILE_SAVE: case ID_APP_EXIT: action->setEnabled(true); break;
        default: action->setEnabled(m_doc.IsCommandEnabled(command));
        }
    }
}

bool CMainFrame::OnCommand(int command) {
    switch (command) {
    case ID_MONITOR: OnMonitor(); return bool(MonitorRunner());
    case ID_SHOW_HIDE: OnShowHide(); return true;
    case ID_TRAY_EXIT:
        m_tray.RemoveIcon();
        // Queued, so the tray's handler returns before the window closes. A close() from code is
        // not spontaneous, so closeEvent asks about an unsaved log, not whether to close the
        // server.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return true;
    case ID_FILE_SAVE: OnSaveLog(); return true;
    case ID_FILE_PRINT: kt::MessageBox(ServerText("CServerView", "MSG_PRINT")); return true;
    case ID_APP_EXIT: close(); return true;
    case ID_NEXT_PANE: case ID_PREV_PANE:
        (m_view->hasFocus() ? m_usersPane : static_cast<QWidget*>(m_view))->setFocus();
        return true;
    default: return m_doc.OnCommand(command);
    }
}

void CMainFrame::ActivateLogPane() {
    m_view->setFocus();
    if (auto* pane = dynamic_cast<IUsersPane*>(m_usersPane)) pane->Refresh(true, false);
}

void CMainFrame::OnMonitor() {
    if (!MonitorRunner()) return;
    const int selection = MonitorRunner()(m_doc.m_nBDOption);
    // An unchanged selection is not broadcast, but the settings below are saved either way.
    if (selection != m_doc.m_nBDOption) {
        m_doc.m_nBDOption = selection;
        // Every logged-in student: a class keeps one option.
        m_doc.SendToAllUsers(std::to_string(selection), kBroadcastType);
    }
    // The dialog may have changed tips and passwords too: on disk at once, not only at exit.
    m_doc.SaveSettings();
}

// The text depends on whether the window is visible at the moment of the call: a hidden window
// advertises the double click, a visible one does not.
std::string CMainFrame::TrayTip() const {
    const bool visible = isVisible();
    if (g_nLanguage == 0) return kt::Utf8ToCp936(visible ? "点右键" : "双击或点右键");
    return visible ? "Click right button" : "Double click or click right button";
}

void CMainFrame::OnShowHide() {
    if (isVisible()) hide();
    else showNormal();
    // Must follow the hide or show above, because TrayTip reads the new visibility.
    m_tray.SetTooltipText(TrayTip());
    m_tray.SetIcon(kt::LoadIconResource(kMainIcon));
}

void CMainFrame::OnTrayDoubleClick() {
    // A double click only brings a hidden window back; it never hides a visible one.
    if (!isVisible()) OnShowHide();
}

// The close box's way out. closeEvent has already ignored the event, so answering No simply leaves
// the window open.
void CMainFrame::OnSystemClose() {
    if (kt::MessageBox("Are you sure to close the server?", {}, kt::MB_YESNO | kt::MB_ICONQUESTION) != kt::IDYES) return;
    m_view->SetModified(false);
    // Every student logged in hears that the classroom ends, not only those chosen for a paper.
    m_doc.SendToAllUsers(ServerText("CMainFrame", "MSG_SERVERCLOSE"), kCloseNoticeType);
    // Set before the queued close, which then passes at the top of closeEvent: the log's save
    // question is not asked and the students are not told twice.
    m_closing = true;
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    // Spontaneous events come from the window system; a close() called by this code takes the path
    // below.
    if (event->spontaneous()) {
        // The window's close box.
        event->ignore();
        OnSystemClose();
        return;
    }
    // Answering No falls through and closes without saving; Cancel keeps the server running.
    if (m_view->IsModified()) {
        const int answer = kt::MessageBox(ServerText("CMainFrame", "MSG_SAVELOG"), {}, kt::MB_YESNOCANCEL | kt::MB_ICONQUESTION);
        if (answer == kt::IDCANCEL) {
            event->ignore();
            return;
        }
        if (answer == kt::IDYES) {
            OnSaveLog();
            // Still modified means the file dialog was cancelled or the write failed. The close is
            // called off so that the log is not lost.
            if (m_view->IsModified()) {
                event->ignore();
                return;
            }
        }
    }
    // System > Exit ends the classroom as the close box does: every student hears it.
    m_doc.SendToAllUsers(ServerText("CMainFrame", "MSG_SERVERCLOSE"), kCloseNoticeType);
    m_closing = true;
    event->accept();
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        m_tray.SetTooltipText(TrayTip());
        m_tray.SetIcon(kt::LoadIconResource(kMainIcon));
    }
}

// Returns true only when every byte was written and flushed, and only then clears the modified
// flag, which closeEvent relies on. Opening truncates, so an existing file loses its old content
// even if the write then fails.
bool CMainFrame::SaveLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const std::string text = m_view->SavedText();
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush()) return false;
    m_view->SetModified(false);
    return true;
}

void CMainFrame::OnSaveLog() {
    QString path = QFileDialog::getSaveFileName(this, QString(), QString(), "Text Files (*.txt)");
    if (path.isEmpty()) return;
    // "log" becomes "log.txt", while "LOG.TXT" is kept because the comparison ignores case.
    if (!path.endsWith(".txt", Qt::CaseInsensitive)) path += ".txt";
    if (!SaveLog(path)) kt::MessageBox(ServerText("CMainFrame", "MSG_SAVEFAIL"), {}, kt::MB_OK | kt::MB_ICONERROR);
}

QString CMainFrame::UsersPaneText() const { return kt::FromCp936(m_doc.UsersPaneText()); }

// Runs once from the constructor, so that the labels are filled before the first timer tick, and
// then every 500 ms.
void CMainFrame::UpdateStatusPanes() {
    if (m_messagesLabel) m_messagesLabel->setText(kt::FromCp936(m_doc.MessagesPaneText()));
    if (m_usersLabel) m_usersLabel->setText(UsersPaneText());
}
