/*
 * Fills the submenu box over F9 and carries out the row chosen in it. OpenDisplayMenu shows one of
 * four item lists, and ChooseDisplayRow either opens a child list and reports it in next, or sets
 * the display and ends. Nothing is remembered here, so the caller keeps track of which submenu is
 * open. The counts in DisplayMenuRows have to agree with the lists in OpenDisplayMenu.
 */
#include "controllers/hnc21t/menus/HncDisplayMenus.h"

#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"

namespace hnc21t {

namespace {
constexpr int kF9 = 8;
}  // namespace

void HideTablePages(IHncMenuScreen& screen) {
    // Relies on the enum order: the monitor page and the program file page come before kEditPage
    // and so stay untouched.
    for (int page = kEditPage; page < kPageCount; ++page) screen.ShowPage(HncPage(page), false);
}

std::array<std::string, 20> SubmenuRows(std::initializer_list<const char*> utf8Items) {
    std::array<std::string, 20> rows{};
    size_t i = 0;
    for (const char* item : utf8Items) {
        // The array holds ten text and key pairs, so an eleventh item is dropped instead of
        // written past the end.
        if (i >= 10) break;
        // The third item (i = 2) fills rows[4] with its text and rows[5] with "F3".
        rows[2 * i] = ScreenText(item);
        rows[2 * i + 1] = "F" + std::to_string(i + 1);
        ++i;
    }
    return rows;
}

int DisplayMenuRows(DisplayMenu menu) {
    switch (menu) {
    case DisplayMenu::Switch: return 3;
    case DisplayMenu::Mode: return 4;
    case DisplayMenu::Value: return 6;
    case DisplayMenu::System: return 3;
    }
    return 0;
}

void OpenDisplayMenu(IHncMenuScreen& screen, DisplayMenu menu) {
    switch (menu) {
    case DisplayMenu::Switch: screen.ShowSubmenu(kF9, SubmenuRows({"显示模式", "显示值  ", "坐标系  "})); break;
    case DisplayMenu::Mode: screen.ShowSubmenu(kF9, SubmenuRows({"正文", "大字符", "ZX平面图形", "坐标值联合显示"})); break;
    case DisplayMenu::Value:
        screen.ShowSubmenu(kF9, SubmenuRows({"指令位置", "实际位置", "剩余进给", "跟踪误差", "负载电流", "补偿值"}));
        break;
    case DisplayMenu::System: screen.ShowSubmenu(kF9, SubmenuRows({"机床坐标系", "工件坐标系", "相对坐标系"})); break;
    }
}

bool ChooseDisplayRow(IHncMenuScreen& screen, DisplayMenu menu, int row, DisplayMenu& next, int graphicsRow) {
    // Must come before the switch: the Switch case shows a child box in this same call, and hiding
    // later would take that one away.
    screen.HideSubmenu();
    switch (menu) {
    case DisplayMenu::Switch:
        next = row == 0 ? DisplayMenu::Mode : row == 1 ? DisplayMenu::Value : DisplayMenu::System;
        OpenDisplayMenu(screen, next);
        return true;
    case DisplayMenu::Mode:
        // "ZX平面图形" has no page of its own.
        if (row == 0) screen.ShowMonitorMode(0);
        else if (row == 1) screen.ShowMonitorMode(1);
        else if (row == 2 && graphicsRow >= 0) screen.ShowMonitorMode(graphicsRow);
        else if (row == 3) screen.ShowMonitorMode(3);
        return false;
    case DisplayMenu::Value: screen.SetDisplayValue(row); return false;
    case DisplayMenu::System: screen.SetCoordSystem(row); return false;
    }
    return false;
}

}  // namespace hnc21t
