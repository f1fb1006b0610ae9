#include "ui/SkinListCtrl.h"

#include "ui/tests/RenderProbe.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor kGrey(0xC0, 0xC3, 0xCB);

// A diagnosis page's table: black on grey, the cursor inverse.
struct Page {
    CSkinListCtrl list;
    explicit Page(int columns = 3, int rows = 6) {
        list.SetHeaderHeight(18);
        list.resize(60 + 80 * (columns - 1) + 4, 18 + 15 * rows + 4);
        list.InitFlatScrollBars();
        list.SetColors(0, 0xCBC3C0, 0xCBC3C0, 0);
        list.SetRowHeight(15);
        list.InsertColumn(0, "NO.", LVCFMT_LEFT, 60);
        for (int c = 1; c < columns; ++c) list.InsertColumn(c, "DATA", LVCFMT_LEFT, 80);
        list.SetColumnCount(columns);
        for (int r = 0; r < rows; ++r) {
            list.InsertItem(r, std::to_string(3000 + r));
            for (int c = 1; c < columns; ++c) list.SetItemText(r, c, "00101100");
        }
    }
    QImage Shot() { return probe::Shot(list); }
    QRect Cell(int row, int column) { return list.GetSubItemRect(row, column); }
};

int CharWidth() { return QFontMetrics([] {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(11);
    return f;
}()).horizontalAdvance('0'); }

TEST(SkinListCtrl, TheBitCursorSitsOnOneCharacterOfABitString) {
    Page page;
    page.list.SetCursorCell(1, 1);
    QImage image = page.Shot();
    QRect cell = page.Cell(1, 1);
    EXPECT_EQ(probe::Extent(image, cell, Qt::black, 0), cell);  // bit index 1: the whole cell
    EXPECT_TRUE(page.list.BitMode());
    EXPECT_EQ(page.list.CursorText(), "00101100");

    for (int i = 0; i < 3; ++i) page.list.CursorRight();  // bit index 4: the third character
    ASSERT_EQ(page.list.BitIndex(), 4);
    image = page.Shot();
    int w = CharWidth();
    // The top line holds no text: there the fill shows alone.
    QRect box = probe::Extent(image, QRect(cell.left(), cell.top(), cell.width(), 1), Qt::black, 0);
    EXPECT_EQ(box.left(), cell.left() + 2 * w);
    EXPECT_EQ(box.width(), w);
    box.setHeight(cell.height());
    EXPECT_GT(probe::Count(image, box, kGrey, 60), 3);  // the bit itself in the cursor text colour

    // Not a bit string (seven characters, or one character that is no bit): the whole cell.
    for (const char* text : {"0010110", "0010112"}) {
        page.list.SetItemText(1, 1, text);
        image = page.Shot();
        EXPECT_EQ(probe::Extent(image, cell, Qt::black, 0), cell) << text;
        EXPECT_FALSE(page.list.BitMode()) << text;
    }
}

TEST(SkinListCtrl, RightFromTheLastBitMovesDownAndBackToTheWholeCell) {
    Page page;
    page.list.SetCursorCell(1, 1);
    page.Shot();
    for (int i = 0; i < 8; ++i) page.list.CursorRight();
    ASSERT_EQ(page.list.BitIndex(), 9);
    page.list.CursorRight();
    EXPECT_EQ(page.list.CursorRow(), 2);
    EXPECT_EQ(page.list.CursorColumn(), 1);
    QImage image = page.Shot();
    EXPECT_EQ(page.list.BitIndex(), 1);
    EXPECT_EQ(probe::Extent(image, page.Cell(2, 1), Qt::black, 0), page.Cell(2, 1));
    EXPECT_EQ(probe::Count(image, page.Cell(1, 1), Qt::black, 0) < page.Cell(1, 1).width() * 3, true);
    page.list.CursorLeft();  // left does nothing in bit mode
    EXPECT_EQ(page.list.BitIndex(), 1);
}

TEST(SkinListCtrl, OutsideBitModeLeftAndRightMoveTheColumnCounterWithinBounds) {
    Page page(4);
    page.list.SetItemText(1, 1, "12.5");
    page.list.SetCursorCell(1, 1);
    page.Shot();
    page.list.CursorRight();
    EXPECT_EQ(page.list.ColumnCounter(), 2);
    page.list.CursorRight();  // stops below the count minus one
    EXPECT_EQ(page.list.ColumnCounter(), 2);
    for (int i = 0; i < 4; ++i) page.list.CursorLeft();
    EXPECT_EQ(page.list.ColumnCounter(), 0);
}

TEST(SkinListCtrl, AnEmptyCursorCellIsPaintedAsANormalCell) {
    Page page;
    page.list.SetItemText(2, 1, "");
    page.list.SetCursorCell(2, 1);
    QImage image = page.Shot();
    EXPECT_EQ(probe::Count(image, page.Cell(2, 1), Qt::black, 0), 0);
}

TEST(SkinListCtrl, AHighlightRangeReplacesTheCursorCell) {
    Page page(6);
    for (int c = 1; c < 6; ++c) page.list.SetItemText(3, c, "V" + std::to_string(c));
    page.list.SetCursorCell(3, 1);
    page.list.SetHighlightRange(2, 4);
    QImage image = page.Shot();
    for (int c = 1; c < 6; ++c) {
        bool lit = c >= 2 && c <= 4;
        QRect cell = page.Cell(3, c);
        EXPECT_EQ(image.pixelColor(cell.left() + 1, cell.top() + 1), lit ? QColor(Qt::black) : kGrey) << c;
    }
    EXPECT_EQ(page.list.CursorText(), "V4");
    page.list.SetHighlightRange(-1, -1);
    image = page.Shot();
    QRect cursor = page.Cell(3, 1), other = page.Cell(3, 3);
    EXPECT_EQ(image.pixelColor(cursor.left() + 1, cursor.top() + 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(other.left() + 1, other.top() + 1), kGrey);
}

TEST(SkinListCtrl, TheWatchedCellIsRecordedAtEachPaint) {
    Page page;
    page.list.SetItemData(4, 77);
    page.list.SetWatchedCell(4, -1);
    page.Shot();
    EXPECT_EQ(page.list.WatchedText(), "3004");
    EXPECT_EQ(page.list.WatchedData(), 77u);
}

TEST(SkinListCtrl, MouseAndSidewaysKeysChangeNothingUpAndDownReachTheList) {
    Page page;
    page.list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.list));
    page.list.SetCursorCell(1, 1);
    page.list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    QImage before = page.Shot();
    QTest::mouseClick(&page.list, Qt::LeftButton, {}, page.Cell(3, 1).center());
    QTest::mouseClick(page.list.GetHeaderCtrl(), Qt::LeftButton, {}, {70, 9});
    QWheelEvent wheel(QPointF(30, 60), page.list.mapToGlobal(QPointF(30, 60)), {}, QPoint(0, -240), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&page.list, &wheel);
    QTest::keyClick(&page.list, Qt::Key_Right);
    QTest::keyClick(&page.list, Qt::Key_Left);
    EXPECT_EQ(page.Shot(), before);
    EXPECT_EQ(page.list.ColumnCounter(), 1);
    QTest::keyClick(&page.list, Qt::Key_Down);
    EXPECT_EQ(page.list.GetNextSelected(), 1);
}

TEST(SkinHeaderCtrl, ABlueBandWithWhiteTitles) {
    Page page;
    QImage image = page.Shot();
    EXPECT_EQ(image.pixelColor(58, 1), QColor(44, 97, 251));
    EXPECT_GT(probe::Count(image, QRect(0, 0, 60, 18), Qt::white, 60), 5);
}

}  // namespace
