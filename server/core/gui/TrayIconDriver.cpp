/*
 * Puts an icon with a context menu into the system tray and turns clicks on it into command
 * numbers for the runner given to Create. The icon's presence is the state the other calls test:
 * without it they change nothing and answer 0.
 */
#include "server/core/gui/TrayIconDriver.h"

#include "platform/Codepage.h"
#include "server/core/ServerGlobals.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {
constexpr int kShowHide = 32776;
constexpr int kExit = 32777;
constexpr size_t kTipBytes = 127;
}  // namespace

CTrayIconDriver::~CTrayIconDriver() { RemoveIcon(); }

// An earlier icon goes first, so a repeated call leaves one icon, or none when there is no tray.
int CTrayIconDriver::Create(QWidget* owner, std::function<void(int)> run, const std::string& tip, const QIcon& icon) {
    RemoveIcon();
    if (!owner || !QSystemTrayIcon::isSystemTrayAvailable()) return 0;
    m_owner = owner;
    m_run = std::move(run);
    m_icon = new QSystemTrayIcon(icon, owner);
    m_menu = new QMenu(owner);
    m_icon->setContextMenu(m_menu);
    QObject::connect(m_menu, &QMenu::aboutToShow, owner, [this] { ShowMenu(); });
    QObject::connect(m_icon, &QSystemTrayIcon::activated, owner, [this](QSystemTrayIcon::ActivationReason reason) {
        // A double click brings back a hidden window; with a visible one it does nothing.
        if (reason == QSystemTrayIcon::DoubleClick && m_owner && !m_owner->isVisible() && m_run) m_run(kShowHide);
    });
    SetTooltipText(tip);
    m_icon->show();
    return 1;
}

// Rebuilt at each opening, since the first entry's text depends on whether the window is visible
// at that moment. clear() also deletes the old actions, and their connections with them.
void CTrayIconDriver::ShowMenu() {
    m_menu->clear();
    const bool visible = m_owner && m_owner->isVisible();
    QAction* first = m_menu->addAction(kt::FromCp936(ServerText("CTrayIconDriver", visible ? "sTemp1" : "sTemp2")));
    m_menu->setDefaultAction(first);
    QAction* exit = m_menu->addAction(kt::FromCp936(ServerText("CTrayIconDriver", "sExit")));
    QObject::connect(first, &QAction::triggered, m_owner, [this] { if (m_run) m_run(kShowHide); });
    QObject::connect(exit, &QAction::triggered, m_owner, [this] { if (m_run) m_run(kExit); });
    if (m_owner) m_owner->activateWindow();
}

int CTrayIconDriver::SetTooltipText(const std::string& tip) {
    if (!m_icon) return 0;
    // The limit counts CP936 bytes, so the cut comes before the conversion: of 130 bytes the last
    // 3 go.
    m_icon->setToolTip(kt::FromCp936(tip.substr(0, kTipBytes)));
    return 1;
}

int CTrayIconDriver::SetIcon(const QIcon& icon) {
    if (!m_icon) return 0;
    m_icon->setIcon(icon);
    return 1;
}

void CTrayIconDriver::RemoveIcon() {
    // The icon does not own its context menu, so both are deleted, the icon first while its menu
    // still exists. The null pointers make a second call harmless.
    delete m_icon;
    m_icon = nullptr;
    delete m_menu;
    m_menu = nullptr;
}

bool ShowTaskbar(bool) { return false; }
