#include "ui/TrueColorToolBar.h"

#include "platform/Codepage.h"
#include "platform/gui/Resources.h"

#include <QMenu>
#include <QToolButton>

#include <map>
#include <mutex>

namespace {

std::mutex g_menuMutex;
std::map<int, std::vector<std::pair<int, std::string>>>& MenuResources() {
    static std::map<int, std::vector<std::pair<int, std::string>>> menus;
    return menus;
}

// The picture with its mask colour made transparent. The first stored pixel of a bottom-up
// bitmap is the bottom-left one.
QImage Masked(const QImage& bitmap) {
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1) & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return image;
}

}  // namespace

void CTrueColorToolBar::RegisterMenuResource(int menuId, std::vector<std::pair<int, std::string>> items) {
    std::lock_guard<std::mutex> lock(g_menuMutex);
    MenuResources()[menuId] = std::move(items);
}

bool CTrueColorToolBar::SetStrip(int buttonWidth, const QImage& bitmap, Strip strip) {
    if (bitmap.isNull() || buttonWidth <= 0) return false;
    const QImage masked = Masked(bitmap);
    int index = 0;
    for (QAction* action : actions()) {
        if (action->isSeparator() || !action->data().isValid()) continue;
        if ((index + 1) * buttonWidth > masked.width()) break;
        const QPixmap picture = QPixmap::fromImage(masked.copy(index * buttonWidth, 0, buttonWidth, masked.height()));
        QIcon icon = action->icon();
        icon.addPixmap(picture, strip == Strip::Normal ? QIcon::Normal : strip == Strip::Hot ? QIcon::Active : QIcon::Disabled);
        action->setIcon(icon);
        ++index;
    }
    if (strip == Strip::Normal) setIconSize(QSize(buttonWidth, masked.height()));
    return true;
}

int CTrueColorToolBar::SetImageLists(int buttonWidth, int normalId, int hotId, int disabledId) {
    if (!SetStrip(buttonWidth, kt::LoadBitmapImage(normalId), Strip::Normal)) return 0;
    if (hotId && !SetStrip(buttonWidth, kt::LoadBitmapImage(hotId), Strip::Hot)) return 0;
    if (disabledId && !SetStrip(buttonWidth, kt::LoadBitmapImage(disabledId), Strip::Disabled)) return 0;
    return 1;
}

int CTrueColorToolBar::SetImageListsFromFiles(int buttonWidth, const QString& normal, const QString& hot,
                                              const QString& disabled) {
    if (!SetStrip(buttonWidth, QImage(normal), Strip::Normal)) return 0;
    if (!hot.isEmpty() && !SetStrip(buttonWidth, QImage(hot), Strip::Hot)) return 0;
    if (!disabled.isEmpty() && !SetStrip(buttonWidth, QImage(disabled), Strip::Disabled)) return 0;
    return 1;
}

void CTrueColorToolBar::AddDropDownButton(QObject* target, int commandId, int menuId) {
    m_dropDownStyleSet = true;
    SetDropDownStyle(commandId);
    m_dropDowns.push_back({commandId, menuId, target});
}

int CTrueColorToolBar::OnDropDown(int commandId) {
    for (const DropDown& entry : m_dropDowns) {
        if (entry.commandId != commandId) continue;
        std::vector<std::pair<int, std::string>> items;
        {
            std::lock_guard<std::mutex> lock(g_menuMutex);
            auto it = MenuResources().find(entry.menuId);
            if (it == MenuResources().end()) return TBDDRET_DEFAULT;
            items = it->second;
        }
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QObject> target = entry.target;
        for (const auto& [id, text] : items) {
            if (id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(kt::FromCp936(text));
            connect(action, &QAction::triggered, this, [target, id = id] {
                if (target) kt::PostMessage(target, kt::WM_COMMAND, kt::WPARAM(id), 0);
            });
        }
        QToolButton* button = ButtonFor(commandId);
        const QPoint at = button ? button->mapToGlobal(button->rect().bottomLeft() + QPoint(0, 1)) : QCursor::pos();
        m_openMenu = menu;
        menu->popup(at);
        return TBDDRET_DEFAULT;
    }
    return CXPToolBar::OnDropDown(commandId);
}
