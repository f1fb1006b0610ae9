/*
 * Passes the model view's requests on to the main frame. The methods that need the frame or its
 * side pane look it up again on each call instead of keeping a pointer, and do nothing or return
 * an empty result when it is missing. Calls reach this object through the base class, to which
 * InstallOnce hands the single static instance.
 */
#include "app/documents/gui/MacViewFrameHostWidgets.h"

#include "app/frame/gui/FrameServices.h"
#include "app/frame/gui/MainFrame.h"
#include "app/frame/gui/MdiClientBMP.h"
#include "app/startup/AppQueries.h"
#include "app/startup/LanguageList.h"
#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "state/StateParams.h"
#include "ui/AutoHideWnd.h"
#include "ui/TrueColorToolBar.h"

#include <QAction>

void CMacViewFrameHostWidgets::ArrangeBars(int kind, int lock) {
    if (CMainFrame* frame = GetMainFrame()) frame->SetWorkMode(kind, lock);
}

void CMacViewFrameHostWidgets::SetPaneString(const std::string& text, int index) { SetMainFramePaneString(text, index); }

void CMacViewFrameHostWidgets::ShowInfoPage(const std::string& path) {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    // A path shows that page through the frame, while an empty path switches the side pane to its
    // empty page.
    if (!path.empty()) frame->ShowInfoPage(path);
    else if (CAutoHideWnd* pane = frame->SidePane()) pane->ShowEmptyPage();
}

void CMacViewFrameHostWidgets::SwapInfoPage(const std::string& path) {
    CMainFrame* frame = GetMainFrame();
    CAutoHideWnd* pane = frame ? frame->SidePane() : nullptr;
    // Unlike in ShowInfoPage, an empty path leaves the page that is on show alone.
    if (pane && !path.empty()) pane->NavigateIfExists(QString::fromStdString(kt::ResolvePath(path)));
}

QSize CMacViewFrameHostWidgets::ClientSize() const {
    CMainFrame* frame = GetMainFrame();
    // QSize() is the invalid size -1 x -1, so a caller can tell a missing client area from one of
    // zero size.
    return frame && frame->MdiClient() ? frame->MdiClient()->size() : QSize();
}

bool CMacViewFrameHostWidgets::HasSidePane() const {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->SidePane();
}

void CMacViewFrameHostWidgets::PlaceSidePane(const QRect& rect, bool shown, bool pinned, bool pinLocked) {
    CMainFrame* frame = GetMainFrame();
    CAutoHideWnd* pane = frame ? frame->SidePane() : nullptr;
    if (!pane) return;
    // The flags and the geometry are set before WM_LAYOUT is sent, so the layout runs on the new
    // state and not on the previous one.
    pane->SetPinLocked(pinLocked);
    pane->SetPinned(pinned);
    pane->SetHiddenByItself(!shown);
    pane->setGeometry(rect);
    kt::SendMessage(pane, CAutoHideWnd::WM_LAYOUT);
    if (shown) {
        pane->show();
        pane->raise();
    } else {
        pane->hide();
    }
}

void CMacViewFrameHostWidgets::TranslateMainMenu(int kind) { ::TranslateMainMenu(g_LanguageIndex, kind); }

void CMacViewFrameHostWidgets::SetMainTitleToProduct() {
    if (CMainFrame* frame = GetMainFrame()) frame->setWindowTitle(kt::FromCp936(GetClientProductName()));
}

void CMacViewFrameHostWidgets::SetCommandState(int id, bool enabled, int check) {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    // The model bar (1) and the operation bar (9) carry the frame's buttons.
    for (int bar : {1, 9}) {
        CTrueColorToolBar* toolBar = frame->ToolBar(bar);
        QAction* action = toolBar ? toolBar->ActionFor(id) : nullptr;
        if (!action) continue;
        // A QAction shows a check state only while it is checkable, so this goes before
        // setChecked. The id may sit on one bar, both or neither.
        action->setCheckable(true);
        action->setChecked(check != 0);
        action->setEnabled(enabled);
    }
}

std::string CMacViewFrameHostWidgets::DocFolder() const {
    // The folder follows the language switched to since the start.
    CLanguageList languages;
    if (languages.Read()) return languages.GetDocFolder(g_LanguageIndex);
    // Without a readable language list the folder from the state parameters serves, and without
    // those an empty string.
    return g_pStateParams ? g_pStateParams->m_docFolder : std::string();
}

void CMacViewFrameHostWidgets::InstallOnce() {
    // The base class is given the address, so the object has to be static; a second call installs
    // the same one again.
    static CMacViewFrameHostWidgets host;
    CMacViewFrameHost::Install(&host);
}
