#pragma once
// The tray icon of the teacher server. Without a system tray (a bare X server) Create answers 0
// and so does every later call: the window then works without it.
#include <QIcon>

#include <functional>

#include <string>

class QMenu;
class QSystemTrayIcon;
class QWidget;

class CTrayIconDriver {
public:
    CTrayIconDriver() = default;
    ~CTrayIconDriver();
    CTrayIconDriver(const CTrayIconDriver&) = delete;
    CTrayIconDriver& operator=(const CTrayIconDriver&) = delete;

    // The owner gets commands 32776 (show or hide) and 32777 (leave) through the runner. 1 when
    // the icon is shown.
    int Create(QWidget* owner, std::function<void(int command)> run, const std::string& tip, const QIcon& icon);
    // CP936; cut to 127 bytes.
    int SetTooltipText(const std::string& tip);
    int SetIcon(const QIcon& icon);
    void RemoveIcon();
    QWidget* GetOwner() const { return m_owner; }
    bool IsPresent() const { return m_icon != nullptr; }

private:
    void ShowMenu();

    QWidget* m_owner = nullptr;
    std::function<void(int)> m_run;
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
};

// There is no task bar to show or hide here.
bool ShowTaskbar(bool show);
