#pragma once
// The teacher server's main window: the log view left, the users pane right, the main menu, tool
// bar 195, the status bar with the users count, and the tray icon that hides and shows it.
#include "server/core/gui/ServerView.h"
#include "server/core/gui/TrayIconDriver.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>

class CServerDoc;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

class CMainFrame : public QMainWindow {
public:
    // Makes the right pane; registered by the users pane's code (nullptr or none: the pane stays
    // empty).
    using UsersPaneFactory = std::function<QWidget*(QWidget* parent)>;
    static void SetUsersPaneFactory(UsersPaneFactory factory);
    // The monitor-settings dialog, run with the document's broadcast option; it answers the
    // broadcast selection it closed with.
    using MonitorDialog = std::function<int(int broadcastOption)>;
    static void SetMonitorDialog(MonitorDialog dialog);

    explicit CMainFrame(CServerDoc& doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CServerView* LogView() const { return m_view; }
    QWidget* UsersPane() const { return m_usersPane; }
    CTrayIconDriver& TrayIcon() { return m_tray; }

    void ActivateLogPane();
    // Menu texts from the language file, each item keeping its command.
    void TranslateServerMenu();
    // The tool tip of a command; empty for one without a tip key.
    static std::string GetCommandTip(int command);
    // Runs a command of the menu, tool bar or accelerators; false for a disabled or unknown one.
    bool OnCommand(int command);
    QAction* ActionOf(int command) const;
    QMenu* TopMenu(int position) const;

    // Shows the window when hidden, hides it when visible, then sets the tray tip.
    void OnShowHide();
    // The tray tip that fits the window's visibility and the language.
    std::string TrayTip() const;
    void OnTrayDoubleClick();
    // The close question; on Yes every logged-in student is told and the window closes.
    void OnSystemClose();
    // Writes the log as text to the path; false when it cannot be written.
    bool SaveLog(const QString& path);
    // The status pane with the number of users online.
    QString UsersPaneText() const;
    // Both status panes from the document (also every half second).
    void UpdateStatusPanes();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateMenu();
    void CreateToolBar();
    void UpdateEnabled();
    void OnMonitor();
    void OnSaveLog();
    QAction* NewAction(int command, const QString& caption);

    CServerDoc& m_doc;
    QSplitter* m_splitter = nullptr;
    CServerView* m_view = nullptr;
    QWidget* m_usersPane = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_messagesLabel = nullptr;
    QLabel* m_usersLabel = nullptr;
    CTrayIconDriver m_tray;
    std::map<int, QAction*> m_actions;
    bool m_closing = false;
};
