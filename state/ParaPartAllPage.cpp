/*
 * Breaks one page of the panel into numbered screens and keeps the result in the public fields.
 * LayoutPage and LayoutPageNumber pick the page, Layout measures its items, and AddRow stores each
 * row in a new or existing screen. Set linesPerScreen before the call, since a later change does
 * not move rows already laid out.
 */
#include "state/ParaPartAllPage.h"

#include "state/ParaPanClass.h"

parapartallpage::parapartallpage() = default;
parapartallpage::~parapartallpage() = default;

void parapartallpage::LayoutPage(const std::string& pageName, const CParaPanClass& panel) {
    const auto& pages = panel.Pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].name == pageName) {
            Layout(pages[i], int(i), int(pages.size()));
            return;
        }
    }
}

void parapartallpage::LayoutPageNumber(int pageNumber, const CParaPanClass& panel) {
    const auto& pages = panel.Pages();
    // Positions outside 1 to the page count leave the previous layout standing; position 1 gives
    // pageIndex 0.
    if (pageNumber < 1 || size_t(pageNumber) > pages.size()) return;
    Layout(pages[size_t(pageNumber) - 1], pageNumber - 1, int(pages.size()));
}

void parapartallpage::AddRow(const ParaRow& row, bool newScreen, int screenNumber) {
    if (newScreen) {
        ParaScreen screen;
        screen.rows.push_back(row);
        screen.number = screenNumber;
        screens.push_back(std::move(screen));
        return;
    }
    // Without a screen of this number the row is dropped, so Layout opens each screen before
    // adding to it.
    for (ParaScreen& screen : screens)
        if (screen.number == screenNumber) screen.rows.push_back(row);
}

void parapartallpage::Layout(const ParaPage& page, int index, int count) {
    // Each layout describes one page afresh, so the counts restart with the screens.
    screens.clear();
    screenCount = 0;
    pageIndex = index;
    pageCount = count;

    int total = 0;
    int rowCounter = 0;
    int screenNumber = 0;
    int height = 0;  // an item of another kind keeps the height of the item before it
    // Makes the first item open screen 1 even when it adds no lines; a page without items ends
    // with no screens.
    bool first = true;
    for (const ParaItem& item : page.items) {
        ++rowCounter;
        ParaRow row;
        row.itemName = item.name;
        row.line = rowCounter;
        int added = 0;
        if (item.kind == 1) added = item.lineFlag == 1 ? 2 : 3;
        else if (item.kind == 3) added = item.lineFlag == 1 ? 1 : 2;
        if (added > 0) height = added;
        total += added;
        row.height = height;
        // With 10 lines per screen, three items of 3 lines reach 9; a fourth makes 12, so it opens
        // screen 2 and total restarts at 3.
        if (total > linesPerScreen || first) {
            if (!first) total = added;
            first = false;
            ++screenNumber;
            ++screenCount;
            rowCounter = 1;
            row.line = 1;
            AddRow(row, true, screenNumber);
        } else {
            ++rowCounter;
            AddRow(row, false, screenNumber);
        }
    }
}
