/*
 * Keeps the program's one welcome page in file-level globals and builds, shows and deletes it. The
 * document is owned here, while frame and view are held by QPointers that turn null when Qt
 * deletes the widgets elsewhere. For that reason the functions test them before each use.
 */
#include "app/welcome/gui/WelcomePage.h"

#include "app/frame/gui/MainFrame.h"
#include "app/welcome/WelcomeDoc.h"
#include "app/welcome/gui/WelcomeFrame.h"
#include "app/welcome/gui/WelcomeView.h"

#include <QPointer>

namespace {

// The welcome page's menu is the main menu of the program.
constexpr int kWelcomeMenuResource = 128;

std::unique_ptr<CWelcomeDoc> g_doc;
QPointer<CWelcomeFrame> g_frame;
QPointer<CWelcomeView> g_view;

}  // namespace

CWelcomeFrame* CreateWelcomePage(CMainFrame* mainFrame) {
    DestroyWelcomePage();
    g_doc = std::make_unique<CWelcomeDoc>();
    g_doc->OnNewDocument();
    g_frame = new CWelcomeFrame;
    // Closing the frame only hides it, so the page can be shown again.
    g_frame->setAttribute(Qt::WA_DeleteOnClose, false);
    g_view = new CWelcomeView;
    g_frame->setWidget(g_view);
    g_view->SetFrame(g_frame);
    if (mainFrame) mainFrame->AddDocumentFrame(g_frame, kWelcomeMenuResource);
    return g_frame;
}

CWelcomeView* GetWelcomeView() { return g_view; }
CWelcomeFrame* GetWelcomeFrame() { return g_frame; }
CWelcomeDoc* GetWelcomeDoc() { return g_doc.get(); }

bool ShowWelcomePage() {
    if (!g_view || g_view->ItemCount() < 1) return false;
    if (g_frame) g_frame->showMaximized();
    g_view->LayoutItems(true);
    return true;
}

void LayoutWelcomeItems(bool show) {
    if (g_view) g_view->LayoutItems(show);
}

void DestroyWelcomePage() {
    // The view may be a window of its own while it covers the screen.
    delete g_view.data();
    // Deleted second: a view still inside the frame is already gone and has removed itself from
    // its parent.
    delete g_frame.data();
    g_doc.reset();
}
