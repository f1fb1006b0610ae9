/*
 * Checks two list controls, a report table for the CNC pages and a list box with a colour per
 * item. The Table fixture builds a list in which exactly ten rows fit below the header, and the
 * tests then page it, select a row or send it mouse input, reading the result from the list's
 * state and from a rendered picture. Page numbers returned by paging start at 1, row indices at 0.
 */
#include "ui/CNCListCtrl.h"
#include "ui/ColorListBox.h"

#include "ui/tests/RenderProbe.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A FANUC page's table: rows black on grey, the selected cell inverted, titles white on black.
struct Table {
    CCNCListCtrl list;
    explicit Table(int rows, int columns = 2) {
        list.SetHeaderHeight(18);
        // The header's 18 pixels and ten rows of 15 give a page of ten rows. Changing one of these
        // heights changes the page counts the tests expect.
        list.resize(200, 18 + 10 * 15);
        list.InitFlatScrollBar();
        // The colours come in pairs: black text on grey for rows, grey on black for the selected
        // cell, then black behind white for the titles. They are COLORREF values, with blue in the
        // highest byte.
        list.SetColors(0, 0xCBC3C0, 0xCBC3C0, 0, 0, 0xFFFFFF);
        list.SetRowHeight(15);
        list.InsertColumn(0, "NO.", LVCFMT_LEFT, 60);
        for (int c = 1; c < columns; ++c) list.InsertColumn(c, "DATA", LVCFMT_LEFT, 100);
        for (int r = 0; r < rows; ++r) {
            list.InsertItem(r, "O" + std::to_string(1000 + r));
            if (columns > 1) list.SetItemText(r, 1, "X100.0");
        }
    }
    // The picture is thrown away. What matters is that the list gets painted between two page
    // steps, as it would be on screen.
    void Draw() { probe::Shot(list); }
};

const QColor kGrey(0xC0, 0xC3, 0xCB);

TEST(CNCListCtrl, PagesByWholeScreensAndStopsAtBothEnds) {
    Table t(40);
    ASSERT_EQ(t.list.GetCountPerPage(), 10);
    EXPECT_EQ(t.list.GetPageCount(), 4);
    // Already on the first page, so the page number and the top row stay as they are.
    EXPECT_EQ(t.list.PageUp(-1), 1);
    EXPECT_EQ(t.list.GetTopIndex(), 0);
    // Each page starts where it should, whatever row the last page left selected.
    for (int page = 2; page <= 4; ++page) {
        t.Draw();
        // With -1 the first row of the new page becomes the selected one: page 3 starts at row 20
        // and selects row 20.
        EXPECT_EQ(t.list.PageDown(-1), page);
        EXPECT_EQ(t.list.GetTopIndex(), (page - 1) * 10);
        EXPECT_EQ(t.list.GetNextSelected(), (page - 1) * 10);
        EXPECT_TRUE(t.list.GetItemState((page - 1) * 10, LVIS_FOCUSED));
    }
    EXPECT_EQ(t.list.PageDown(-1), 4);  // the last page
    EXPECT_EQ(t.list.GetTopIndex(), 30);
    // A row given explicitly is selected as it is, even when it lies outside the page shown: rows
    // 20 to 29 are visible and 35 is selected.
    EXPECT_EQ(t.list.PageUp(35), 3);
    EXPECT_EQ(t.list.GetTopIndex(), 20);
    EXPECT_EQ(t.list.GetNextSelected(), 35);

    // A last page holding one row still counts, and paging reaches it.
    Table u(41);
    EXPECT_EQ(u.list.GetPageCount(), 5);
    for (int page = 2; page <= 5; ++page) {
        u.Draw();
        EXPECT_EQ(u.list.PageDown(-1), page);
    }
    // The top row is not fixed here: starting the last page at row 40 or stopping at 31, with the
    // screen full, both show row 41 of 41.
    EXPECT_GE(u.list.GetTopIndex() + u.list.GetCountPerPage(), 41);  // the last row is on screen
}

TEST(CNCListCtrl, TheSelectedRowHighlightsItsFirstCellOnly) {
    Table t(5);
    t.list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    QImage image = probe::Shot(t.list);
    // The middle of the third row: the header, two rows of 15 and half a row more, 55 in all.
    int y = 18 + 2 * 15 + 7;
    // Close to the right edge of the 60-pixel cell, beyond the short text, so the pixel shows the
    // cell's background.
    EXPECT_EQ(image.pixelColor(58, y), QColor(Qt::black));  // first cell inverted
    EXPECT_EQ(image.pixelColor(190, y), kGrey);              // second cell normal
    EXPECT_EQ(image.pixelColor(58, y - 15), kGrey);          // other rows normal
    EXPECT_GT(probe::Count(image, QRect(0, y - 7, 60, 15), kGrey, 60), 5);  // its text in the selected colour
    EXPECT_EQ(t.list.SelectedRow(), 2);
    EXPECT_EQ(image.pixelColor(100, 5), QColor(Qt::black));  // header background
    EXPECT_GT(probe::Count(image, QRect(0, 0, 200, 18), Qt::white, 60), 5);
}

TEST(CNCListCtrl, TheMouseChangesNothing) {
    Table t(30);
    t.list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.list));
    t.list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The reference is taken after the selection, so that a hover or focus effect of the mouse
    // shows up as a difference.
    QImage before = probe::Shot(t.list);
    QTest::mouseClick(&t.list, Qt::LeftButton, {}, {30, 18 + 3 * 15 + 5});
    QTest::mouseClick(&t.list, Qt::RightButton, {}, {30, 18 + 4 * 15 + 5});
    // At x 60 the click falls on the border between the two columns, where a header would normally
    // let its width be changed.
    QTest::mouseClick(t.list.Header(), Qt::LeftButton, {}, {60, 9});
    // Two wheel notches downwards. Thirty rows leave the list room to scroll, so an unmoved top
    // row means the wheel was ignored.
    QWheelEvent wheel(QPointF(30, 60), t.list.mapToGlobal(QPointF(30, 60)), {}, QPoint(0, -240), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&t.list, &wheel);
    EXPECT_EQ(t.list.GetNextSelected(), 0);
    EXPECT_EQ(t.list.GetTopIndex(), 0);
    EXPECT_EQ(probe::Shot(t.list), before);
}

TEST(CNCListCtrl, SingleTitleModeDrawsOnlyTheFirstTitle) {
    Table t(1);
    // Starts just past the first column, so the first title's letters are not counted.
    QRect second(62, 0, 100, 18);
    EXPECT_GT(probe::Count(probe::Shot(t.list), second, Qt::white, 60), 5);
    t.list.SetSingleTitle(true);
    QImage image = probe::Shot(t.list);
    EXPECT_EQ(probe::Count(image, second, Qt::white, 60), 0);
    EXPECT_GT(probe::Count(image, QRect(0, 0, 60, 18), Qt::white, 60), 5);
}

TEST(ColorListBox, ItemColoursAndTheirSelectedLook) {
    CColorListBox box;
    box.resize(200, 120);
    EXPECT_EQ(box.AddColorString("plain", 0), 0);
    EXPECT_EQ(box.AddColorString("ERROR 1001", 0x0000FF), 1);
    // Colour 0 stands for an item without a colour of its own: it takes the system's text colours,
    // selected or not.
    EXPECT_EQ(box.TextColorOf(0, false), kt::SystemColor(QPalette::Text));
    EXPECT_EQ(box.TextColorOf(0, true), kt::SystemColor(QPalette::HighlightedText));
    EXPECT_EQ(box.TextColorOf(1, false), 0x0000FFu);
    EXPECT_EQ(box.TextColorOf(1, true), 0xFFFF00u);  // the inverse: cyan

    box.setCurrentRow(1);
    QImage image = probe::Shot(box);
    // Qt gives the item's rectangle within the viewport, while the picture covers the whole box
    // with its frame, so the rectangle is shifted by the viewport's position.
    QRect item = box.visualItemRect(box.item(1)).translated(box.viewport()->pos());
    // A selected item is filled with its own colour, so more than half of it is red and its
    // letters have the inverse.
    EXPECT_GT(probe::Count(image, item, Qt::red, 0), item.width() * item.height() / 2);
    EXPECT_GT(probe::Count(image, item, Qt::cyan, 60), 5);

    box.ModifyStyle(0, LBS_NOSEL);  // selected items look unselected
    image = probe::Shot(box);
    // Now red is just the ink of the letters, far less than a filled row, and no cyan is left.
    EXPECT_LT(probe::Count(image, item, Qt::red, 0), item.width() * item.height() / 4);
    EXPECT_EQ(probe::Count(image, item, Qt::cyan, 60), 0);
}

}  // namespace
