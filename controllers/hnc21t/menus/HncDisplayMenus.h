#pragma once
// The display-switch submenu and its three children, the same in every menu that offers F9:
// display mode, display value and coordinate system.
#include "controllers/hnc21t/menus/HncMenuScreen.h"

namespace hnc21t {

// A menu keeps the four as consecutive states in this order.
enum class DisplayMenu : int { Switch = 0, Mode = 1, Value = 2, System = 3 };

int DisplayMenuRows(DisplayMenu menu);
// The box over F9.
void OpenDisplayMenu(IHncMenuScreen& screen, DisplayMenu menu);
// Row `row` (0-based) chosen: the box is hidden and the row's function done. True when the row
// opened the next submenu (`next`), false when the menu is done.
// `graphicsRow` is what "ZX平面图形" does: nothing (-1) or a display mode.
bool ChooseDisplayRow(IHncMenuScreen& screen, DisplayMenu menu, int row, DisplayMenu& next, int graphicsRow = -1);

// The item texts with the keys "F1", "F2", ... of their rows.
std::array<std::string, 20> SubmenuRows(std::initializer_list<const char*> utf8Items);

}  // namespace hnc21t
