#pragma once
// The welcome page in the start-up's slot (app/startup/gui/WelcomePageSlot.h): the start-up's
// document template makes the view through it, lays it out and, at the end, shows it over the
// main window. InstallWelcomePage puts it in the slot once, before the start-up makes its
// documents.
#include "app/startup/gui/WelcomePageSlot.h"
#include "app/welcome/gui/WelcomeView.h"

#include <QPointer>

class CWelcomeView;

class CWelcomePageAdapter : public IWelcomePage {
public:
    QWidget* CreateView(QWidget* frame) override;
    int ItemCount() const override;
    void LayoutItems(bool show) override;
    void ShowOverMainWindow(QWidget* mainWindow) override;

    CWelcomeView* View() const { return m_view; }

private:
    QPointer<CWelcomeView> m_view;
};

// Installs the program's welcome page in the start-up's slot (the same one on every call).
void InstallWelcomePage();
