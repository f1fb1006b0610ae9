/*
 * Passes calls from the rest of the program on to the main frame and adds the menu, picture and
 * tool-tip work built on it. Calls that need the frame fetch it through GetMainFrame each time and
 * end quietly when it is null, so they may come before the frame exists or after it is gone. Menu
 * captions and tips are looked up at the moment of use, and their CP936 text is converted just
 * before it reaches Qt.
 */
#include "app/frame/gui/FrameServices.h"

#include "app/frame/CommandTips.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/MenuTables.h"
#include "app/frame/gui/ChildFrame.h"
#include "app/startup/AppQueries.h"
#include "state/StateParams.h"
#include "app/frame/gui/MainFrame.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QStatusTipEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolTip>
#include <QPixmap>

void SetStatusText(const std::string& text, int mode) {
    if (CMainFrame* frame = GetMainFrame()) frame->SetStatusText(text, mode);
}

void SetMainFramePaneString(const std::string& text, int index) {
    if (CMainFrame* frame = GetMainFrame()) frame->SetPaneString(text, index);
}

std::string GetMainFramePaneString(int index) {
    const CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetPaneString(index) : std::string();
}

void TranslateMainMenu(int, int kind) {
    if (CMainFrame* frame = GetMainFrame()) frame->TranslateMainMenu(kind);
}

// The table's positions count separators too, so they index the menu's action list directly. A
// position past the end or on a separator is skipped, which lets a shorter menu be captioned as
// far as it goes.
void TranslateLabMenu(int, QMenu* menu, int kind) {
    const LabMenuSpec* spec = LabMenuTable(kind);
    if (!menu || !spec) return;
    const QList<QAction*> actions = menu->actions();
    for (const MenuItemSpec& item : spec->items) {
        if (item.position >= actions.size() || actions[item.position]->isSeparator()) continue;
        actions[item.position]->setText(kt::FromCp936(MenuText(item.key)));
        actions[item.position]->setData(item.id);
    }
}

QMenu* BuildLabMenu(int kind, QWidget* parent) {
    const LabMenuSpec* spec = LabMenuTable(kind);
    if (!spec) return nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(spec->name);
    int next = 0;
    for (const MenuItemSpec& item : spec->items) {
        // Each position the table leaves out becomes a separator: items at 0, 1 and 3 give two
        // entries, a separator at 2, then the third entry. This needs the table in ascending
        // position order.
        for (; next < item.position; ++next) menu->addSeparator();
        menu->addAction(QString())->setData(item.id);
        next = item.position + 1;
    }
    // The actions were added without text; the captions come from the same call that re-captions
    // an existing menu.
    TranslateLabMenu(0, menu, kind);
    return menu;
}

void RefreshFrameCombos() {
    if (CMainFrame* frame = GetMainFrame()) frame->RefreshFrameCombos();
}

QPixmap LoadBitmapFile(const std::string& path) { return QPixmap(QString::fromStdString(kt::ResolvePath(path))); }

QPixmap LoadBitmapFileF(std::string_view format, std::initializer_list<kt::FormatArg> args) {
    return LoadBitmapFile(kt::FormatText(format, args));
}

void ShowWebExamLayout() {
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    IFrameWorkspace& workspace = GetFrameWorkspace();
    workspace.OpenLabKind(16);
    frame->SetWorkMode(2, 0);
    workspace.ShowLabFrameMaximized();
    frame->TranslateMainMenu(2);
    if (CChildFrame* machining = frame->MachiningFrame()) machining->hide();
    workspace.HideOtherFrames();
    workspace.StartNewWiringLab();
    if (CStateParams* state = g_pStateParams) {
        if (GetUserType() == 0) {
            state->SetDocumentMode(1);  // a student
        } else {
            const int item = workspace.WebExamItemType();
            // An item type above 1 leaves the document mode as it was.
            if (item <= 0)
                state->SetDocumentMode(0);
            else if (item == 1)
                state->SetDocumentMode(2);
        }
    }
    workspace.LayoutWelcomeItems(0);
}

bool ShowToolBarTip(QToolBar* bar, QHelpEvent* help) {
    QAction* action = bar ? bar->actionAt(help->pos()) : nullptr;
    CommandTip found;
    // Without an action or its command number, found keeps its defaults and the empty text hides a
    // tip still showing.
    if (action && action->data().isValid()) found = GetCommandTip(action->data().toInt(), g_MacroMode.load());
    const QString tip = kt::FromCp936(found.text).trimmed();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, bar);
    // The status line shows the tip too while the pointer stays (the button clears it on leaving).
    if (action && found.showInStatus) {
        // The status line takes the first line of a tip of several lines. The event is sent by
        // hand because the tip text was not yet on the action when the pointer entered the button.
        const QString line = tip.section('\n', 0, 0);
        action->setStatusTip(line);
        QStatusTipEvent status(line);
        QCoreApplication::sendEvent(bar->window(), &status);
    }
    return true;
}
