#include "app/frame/gui/FrameServices.h"

#include "app/frame/MenuTables.h"
#include "app/frame/gui/MainFrame.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"

#include <QMenu>
#include <QPixmap>

void SetStatusText(const std::string& text, int mode) {
    if (CMainFrame* frame = GetMainFrame()) frame->SetStatusText(text, mode);
}

void SetMainFramePaneString(const std::string& text, int index) {
    if (CMainFrame* frame = GetMainFrame()) frame->SetPaneString(text, index);
}

void TranslateMainMenu(int, int kind) {
    if (CMainFrame* frame = GetMainFrame()) frame->TranslateMainMenu(kind);
}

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
        for (; next < item.position; ++next) menu->addSeparator();
        menu->addAction(QString())->setData(item.id);
        next = item.position + 1;
    }
    TranslateLabMenu(0, menu, kind);
    return menu;
}

void RefreshFrameCombos() {
    if (CMainFrame* frame = GetMainFrame()) frame->RefreshFrameCombos();
}

QPixmap LoadBitmapFile(const std::string& path) {
    QPixmap picture(QString::fromStdString(kt::ResolvePath(path)));
    return picture;
}
