// The ladder sheet's window cells as the page paints them: the band, the glyphs, links and rails.
#include "controllers/fanuc0i/ladder/PLCEleImageStatic.h"

#include "controllers/fanuc0i/ladder/PLCEleList.h"
#include "platform/MessageBox.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Cells of 80 x 48: c = 10, u = 6, the middle line at 24, the band from 12 to 35.
constexpr int kW = 80, kH = 48, c = 10, u = 6, mid = 24;

// Paints one window cell at a time into an image and probes pixels at points worked out from the
// cell's size. Paint fills the cell's record in the sheet and hands over to Grab, which wraps the
// cell in a new widget and takes its picture. Because the cell belongs to the sheet, its state
// outlasts the widget: a test can change a cell and call Grab to see the effect. PaletteCellTest
// sets up the same panel with two columns, where the cell number and not the record's code picks
// the glyph.
class CellPaintTest : public ::testing::Test {
protected:
    explicit CellPaintTest(int columns = 8) : m_sink(&m_boxes), m_sheet(KT_SOURCE_DIR "/data/bin/fanuc0im/plcele.txt") {
        // InitPanel refuses a null page, so any address will do here; static storage keeps it
        // valid for the life of the sheet.
        static const int page = 0;
        m_sheet.InitPanel(&page, 80, kW, kH, columns, 30000, 0, 0);
    }
    // Window cell i with the given element, painted.
    QImage Paint(int i, int code, int linkMarks = 0, const char* lcr = "", const char* tmr = "", const char* text = "") {
        // Code, marks and texts are overwritten on every call, so nothing of them is left from an
        // earlier case. The selection is not touched.
        CPLCEleImage& cell = *m_sheet.WindowCell(i);
        cell.record.code = code;
        cell.record.linkMarks = linkMarks;
        cell.record.lcrpos = lcr;
        cell.record.tmrpos = tmr;
        cell.record.textinfo = text;
        return Grab(i);
    }
    QImage Grab(int i) {
        CPLCEleImageStatic widget(m_sheet, i, nullptr);
        widget.resize(kW, kH);
        return widget.grab().toImage();
    }
    // The limit of 100 lies below the grey of the background, so an empty cell counts as light
    // throughout.
    static bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }
    // QRect's bottom and right are the last pixels inside the area, hence the inclusive loops.
    static int DarkIn(const QImage& image, QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += Dark(image, x, y);
        return n;
    }

    // The order of these members matters: the sink needs the recorder, and the sheet's constructor
    // may already show a box when it reads its templates.
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_sink;
    CPLCEleList m_sheet;
};

TEST_F(CellPaintTest, AnEmptyCellShowsTheGreyTheSelectedBandAndTheRailsOfItsRow) {
    const QImage plain = Paint(1, 0);
    EXPECT_EQ(DarkIn(plain, plain.rect()), 0);
    EXPECT_EQ(plain.pixel(40, mid), CPLCEleImageStatic::kBackground);

    m_sheet.WindowCell(1)->selected = 1;
    const QImage selected = Grab(1);
    // The band includes both its edges: rows 12 and 35 are coloured, rows 11 and 36 are
    // background.
    for (int y : {2 * u, mid, kH - 2 * u - 1}) EXPECT_EQ(selected.pixel(40, y), CPLCEleImageStatic::kSelectedBand) << y;
    for (int y : {2 * u - 1, kH - 2 * u}) EXPECT_EQ(selected.pixel(40, y), CPLCEleImageStatic::kBackground) << y;

    // The power rails: two lines at the left of a row's first cell, at the right of its last.
    const QImage first = Paint(8, 0), last = Paint(15, 0);
    // With eight columns, cells 8 and 15 are the first and last of the second row. The rail runs
    // the full height, down to pixel row 47.
    EXPECT_TRUE(Dark(first, 0, 5) && Dark(first, 1, kH - 1));
    EXPECT_FALSE(Dark(first, 2, 5) || Dark(first, kW - 1, 5));
    EXPECT_TRUE(Dark(last, kW - 1, 5));
    EXPECT_FALSE(Dark(last, 0, 5) || Dark(last, kW - 3, 5));
}

TEST_F(CellPaintTest, SheetGlyphsByCode) {
    struct Case {
        int code;
        const char *lcr, *tmr;
        std::vector<QPoint> dark, light;
    };
    // Points are given in c and u so that they follow the glyph's proportions. For 1001 the plates
    // are probed at (30,18) and (50,30) and the gap at (40,24), while (30,13) must be light
    // because the plate stops short of the band's edge. For the box codes 5 and 6, the code alone
    // does not settle the drawing: the same code with another column or row position gives other
    // sides.
    const Case cases[] = {
        // Normally open contact: the line, plates at 3c and 5c short of the band's edges, a gap.
        {1001, "", "", {{c, mid}, {3 * c, 3 * u}, {5 * c, 5 * u}, {7 * c, mid}}, {{4 * c, mid}, {3 * c, 2 * u + 1}}},
        // Normally closed: full plates and the slash through the gap.
        {1002, "", "", {{3 * c, 2 * u}, {4 * c, 4 * u}}, {{4 * c, 2 * u}}},
        // Coil: the line runs up to the ring, not through it.
        {1003, "", "", {{c, mid}, {2 * c + 1, mid}, {6 * c + 1, mid}, {4 * c, 2 * u + 1}}, {{4 * c, mid}}},
        {1005, "", "", {{c / 2, mid}, {c + c / 2, mid}}, {{c - 1, mid}, {2 * c - 1, mid}}},
        {1006, "", "", {{c, 2}, {c, mid - 1}, {6 * c, mid}}, {{c / 2, mid}, {c, 6 * u}}},
        {1008, "", "", {{kW - 2, u}, {kW - 1, mid}}, {{2, u}, {kW - 2, 6 * u}}},
        {1009, "", "", {{2, u}, {0, mid}}, {{kW - 2, u}, {2, 6 * u}}},
        {1089, "", "", {{2, u}, {kW - 2, u}}, {{2, 6 * u}}},
        {2101, "", "", {{2, u}, {kW - 2, 7 * u}}, {{c, mid}}},
        {3, "", "", {{c / 2, mid}, {c, 7 * u}}, {{3 * c, mid}, {c, u}}},
        // Function box sides: the top-left corner with its input, a lower cell's side only.
        {5, "L", "T", {{c / 2, mid}, {4 * c, 2 * u}, {c, 6 * u}}, {{c, u}}},
        {5, "C", "M", {{c, u}, {c, 7 * u}}, {{c / 2, mid}}},
        {6, "R", "M", {{2 * c, u}}, {{5 * c, mid}}},
        {6, "L", "T", {}, {{2 * c, u}, {5 * c, mid}}},
        {100, "R", "T", {{3 * c, 2 * u}, {6 * c, 6 * u}, {7 * c, mid}}, {{6 * c, u}}},
    };
    for (const Case& k : cases) {
        // Cell 2 is reused for each case, so a glyph that depended on the one before it would fail
        // here.
        const QImage image = Paint(2, k.code, 0, k.lcr, k.tmr);
        for (QPoint at : k.dark) EXPECT_TRUE(Dark(image, at.x(), at.y())) << k.code << k.lcr << k.tmr << " dark at " << at.x() << "," << at.y();
        for (QPoint at : k.light) EXPECT_FALSE(Dark(image, at.x(), at.y())) << k.code << k.lcr << k.tmr << " light at " << at.x() << "," << at.y();
    }
    // A painted sheet cell names its code as its owner.
    EXPECT_EQ(m_sheet.WindowCell(2)->owner, 100);
}

TEST_F(CellPaintTest, LinkMarksAndTheAddressAboveAContact) {
    struct Case {
        int marks;
        bool rightDown, leftDown, rightUp, leftUp;
    };
    // The marks are plain numbers and not bits: 3 draws the upper right link, not the links of 1
    // and 2 together. 11 and 56 both draw the two lower ones.
    const Case cases[] = {{1, true, false, false, false}, {5, true, false, false, false}, {2, false, true, false, false},
                          {6, false, true, false, false}, {3, false, false, true, false},  {4, false, false, false, true},
                          {11, true, true, false, false}, {56, true, true, false, false}};
    for (const Case& k : cases) {
        // Code 0 draws no glyph, so a dark pixel at these points can come only from a link.
        const QImage image = Paint(3, 0, k.marks);
        EXPECT_EQ(Dark(image, kW - 2, 7 * u), k.rightDown) << k.marks;
        EXPECT_EQ(Dark(image, 2, 7 * u), k.leftDown) << k.marks;
        EXPECT_EQ(Dark(image, kW - 2, u), k.rightUp) << k.marks;
        EXPECT_EQ(Dark(image, 2, u), k.leftUp) << k.marks;
    }
    // This covers x 11 to 79 and y 0 to 11, the strip above the band. The bare contact leaves it
    // light, so dark pixels in the second picture belong to the address. Counting them avoids
    // relying on the font's exact shapes.
    const QRect above(u + c - 5, 0, kW - (u + c - 5), 2 * u);
    EXPECT_EQ(DarkIn(Paint(3, 1001), above), 0);
    EXPECT_GT(DarkIn(Paint(3, 1001, 0, "", "", "X0008.4"), above), 10);
}

TEST_F(CellPaintTest, AClickInvertsTheCellsSelectionAlone) {
    CPLCEleImageStatic widget(m_sheet, 4, nullptr);
    widget.resize(kW, kH);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(m_sheet.WindowCell(4)->selected, 1);
    EXPECT_EQ(widget.grab().toImage().pixel(40, mid), CPLCEleImageStatic::kSelectedBand);
    // The click changes the window cell; the sheet cell behind it with the same index keeps its
    // own flag.
    EXPECT_EQ(m_sheet.SheetCells()[4].selected, 0);
    EXPECT_EQ(m_sheet.WindowCell(5)->selected, 0);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(m_sheet.WindowCell(4)->selected, 0);
    EXPECT_EQ(widget.grab().toImage().pixel(40, mid), CPLCEleImageStatic::kBackground);
}

class PaletteCellTest : public CellPaintTest {
protected:
    // The column count is what turns the panel into the palette.
    PaletteCellTest() : CellPaintTest(2) {}
};

TEST_F(PaletteCellTest, ThePaletteDrawsByCellNumberWithTheExtensionCaptions) {
    struct Case {
        int number;
        std::vector<QPoint> dark, light;
    };
    // Numbers 12 to 15 draw their vertical in the lower half: 12 and 14 at the right edge, 13 and
    // 15 at the left. Number 10 runs the full height.
    const Case cases[] = {
        {1, {{3 * c, 2 * u}, {7 * c, mid}}, {{4 * c, mid}}},
        {2, {{4 * c, 4 * u}}, {{4 * c, mid - 3}}},
        {10, {{kW - 2, u}, {kW - 2, 7 * u}}, {{c, mid}}},
        {12, {{kW - 2, 6 * u}}, {{kW - 2, u}, {2, 6 * u}}},
        {13, {{2, 6 * u}}, {{2, u}, {kW - 2, 6 * u}}},
        {14, {{kW - 2, 6 * u}}, {{kW - 2, u}}},
        {15, {{2, 6 * u}}, {{2, u}}},
    };
    for (const Case& k : cases) {
        // No code is set in this test, so the pixels say something about a glyph only if the cell
        // really has this number.
        ASSERT_EQ(m_sheet.WindowCell(k.number)->cellNumber, k.number);
        const QImage image = Grab(k.number);
        for (QPoint at : k.dark) EXPECT_TRUE(Dark(image, at.x(), at.y())) << k.number << " dark at " << at.x() << "," << at.y();
        for (QPoint at : k.light) EXPECT_FALSE(Dark(image, at.x(), at.y())) << k.number << " light at " << at.x() << "," << at.y();
    }
    // The caption of 12 to 15 beside the vertical, none on a plain line.
    const QRect caption(u + c - 2, c - 5, kW - 4 - (u + c - 2), 12);
    // The area spans x 14 to 75, clear of the vertical near x 78, so what is dark in it is the
    // caption. Number 10 confirms this with a count of zero.
    EXPECT_GT(DarkIn(Grab(12), caption), 10);
    EXPECT_GT(DarkIn(Grab(15), caption), 10);
    EXPECT_EQ(DarkIn(Grab(10), caption), 0);
}

}  // namespace
