#pragma once
// Screen layout of one page of a parameter panel: the page's items in rows, broken into screens of
// at most linesPerScreen text lines. Kind 1 items take 3 lines, kind 3 items 2, one fewer each with
// lineFlag 1; other kinds take none.
#include "state/ParaPanTypes.h"

#include <cstdint>
#include <deque>
#include <string>

class CParaPanClass;

class parapartallpage {
public:
    parapartallpage();
    virtual ~parapartallpage();

    // Lays out the first page of that name; pageIndex becomes the number of pages before it.
    // Nothing changes when there is no such page.
    void LayoutPage(const std::string& pageName, const CParaPanClass& panel);
    // Lays out the page at that position of the panel, counted from 1.
    void LayoutPageNumber(int pageNumber, const CParaPanClass& panel);
    // With newScreen, appends a screen of that number holding the row; otherwise appends the row to
    // every screen of that number.
    void AddRow(const ParaRow& row, bool newScreen, int screenNumber);

    std::int32_t linesPerScreen = 10;
    std::int32_t screenCount = 0;
    std::int32_t pageIndex = 0;
    std::int32_t pageCount = 0;
    std::deque<ParaScreen> screens;

private:
    void Layout(const ParaPage& page, int index, int count);
};
