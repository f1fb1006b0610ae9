#pragma once
// The flat toolbar with 24-bit button pictures (normal, hot and disabled strips, one picture per
// button of the given width; the colour of the first stored pixel is transparent) and with
// drop-down buttons that open a menu under the button.
#include "ui/XPToolBar.h"

#include <QImage>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

#include <QMenu>

class CTrueColorToolBar : public CXPToolBar {
    Q_OBJECT
public:
    using CXPToolBar::CXPToolBar;

    // A menu resource: the items of its first pop-up (command id and text, CP936; id 0 a separator).
    static void RegisterMenuResource(int menuId, std::vector<std::pair<int, std::string>> items);

    // 1 when every requested strip was set; stops at the first failure with 0.
    int SetImageLists(int buttonWidth, int normalId, int hotId = 0, int disabledId = 0);
    int SetImageListsFromFiles(int buttonWidth, const QString& normal, const QString& hot = {},
                               const QString& disabled = {});
    void AddDropDownButton(QObject* target, int commandId, int menuId);
    int OnDropDown(int commandId) override;

    // The menu opened by the last drop-down (null once it closed).
    QMenu* OpenMenu() const { return m_openMenu; }

private:
    enum class Strip { Normal, Hot, Disabled };
    bool SetStrip(int buttonWidth, const QImage& bitmap, Strip strip);

    struct DropDown {
        int commandId;
        int menuId;
        QObject* target;
    };
    std::vector<DropDown> m_dropDowns;
    bool m_dropDownStyleSet = false;
    QPointer<QMenu> m_openMenu;
};
