#pragma once
// The welcome page as the start-up and the main frame use it: one document, frame and view for
// the whole run.
//
//   CreateWelcomePage(mainFrame);   // at File New of the start-up, after the main frame exists
//   ShowWelcomePage();              // full screen when the page lists an item
//   LayoutWelcomeItems(false);      // the web exam's layout; true again from the Exit item
#include <memory>

class CMainFrame;
class CWelcomeDoc;
class CWelcomeFrame;
class CWelcomeView;

// Builds the document, the frame (caption "Welcome") and the view, and puts the frame into the
// main frame's document area when one is given (else it stays a window of its own). Replaces an
// earlier page. Returns the frame; the page is not shown yet.
CWelcomeFrame* CreateWelcomePage(CMainFrame* mainFrame);
// The page while it exists, else null.
CWelcomeView* GetWelcomeView();
CWelcomeFrame* GetWelcomeFrame();
CWelcomeDoc* GetWelcomeDoc();
// Shows the frame and lays the page out over the screen; false (nothing shown) when there is no
// page or it lists no item.
bool ShowWelcomePage();
// The view's LayoutItems, when the page exists.
void LayoutWelcomeItems(bool show);
// Deletes the page (at the end of the program and in tests).
void DestroyWelcomePage();
