/*
 * Forwards the start-up's calls to the view that CreateView made last. The QPointer turns null
 * when that view is deleted, for instance with its frame; the count is then 0 and the other calls
 * do nothing.
 */
#include "app/welcome/gui/WelcomePageAdapter.h"

#include "app/welcome/gui/WelcomeView.h"

#include <QMdiSubWindow>

QWidget* CWelcomePageAdapter::CreateView(QWidget* frame) {
    m_view = new CWelcomeView(frame);
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(frame)) m_view->SetFrame(subWindow);
    return m_view;
}

int CWelcomePageAdapter::ItemCount() const { return m_view ? m_view->ItemCount() : 0; }

void CWelcomePageAdapter::LayoutItems(bool show) {
    if (m_view) m_view->LayoutItems(show);
}

void CWelcomePageAdapter::ShowOverMainWindow(QWidget* mainWindow) {
    if (m_view) m_view->ShowOverMainWindow(mainWindow);
}

void InstallWelcomePage() {
    static CWelcomePageAdapter page;
    SetWelcomePage(&page);
}
