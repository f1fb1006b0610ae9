// What the program editor draws: clipped lines, the cursor band and caret, marked ranges and the
// current-block band. A font of 8 x 16 pixels.
#include "controllers/sinumerik802s/controls/tests/EditorFixture.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using editortest::Editor;
using sinumerik::Rect;
using sinumerik::Rgb;
using Item = sinumerik::SinumerikProgramView::PaintItem;

// Row n is filled from 16n + 1 to 16n + 16, so a rectangle from 33 to 48 is row 2 and one from 49
// to 64 is row 3.
constexpr int kCw = 8, kLh = 16;
// The cursor band and marked ranges share this colour, so the tests tell them apart by whether
// marking is on.
const sinumerik::Colour kBand = Rgb(109, 205, 109);

// Keeps the paint order, so index 0 is the item drawn first. The kind has to match as well as the
// colour, because black is used both for the caret, a fill, and for the text on a band.
std::vector<Item> Of(const std::vector<Item>& items, Item::Kind kind, sinumerik::Colour colour) {
    std::vector<Item> out;
    for (const Item& i : items)
        if (i.kind == kind && i.colour == colour) out.push_back(i);
    return out;
}

// Line i reads N(10(i + 1)) X(i), so Numbered(20) runs from "N10 X0" to "N200 X19". Breaks go
// between lines, not after the last one, so the buffer gets no extra empty line.
std::string Numbered(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += (i ? "\nN" : "N") + std::to_string(10 * (i + 1)) + " X" + std::to_string(i);
    return text;
}

TEST(EditorPaint, LinesScrollSidewaysWithTheCursorColumn) {
    Editor e(std::string(60, 'A') + "\n" + std::string(20, 'B'));
    e.view.SetTextSize(36 * kCw, 144);
    e.Place(0, 0, 40);
    const auto texts = Of(e.view.Paint(kCw, kLh), Item::kText, sinumerik::kSteelBlue);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, std::string(36, 'A'));  // columns 4..39
    EXPECT_EQ(texts[1].text, std::string(20, 'B'));  // shorter lines show whole
    EXPECT_EQ(texts[1].y, 16);

    // A row of equal letters proves the length but not the offset. Here the characters show it:
    // with 36 columns and the cursor at 40, drawing starts at column 40 - 36 = 4, while a cursor
    // at 10 fits and leaves the start at 0.
    Editor p("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    p.view.SetTextSize(36 * kCw, 144);
    p.Place(0, 0, 40);
    EXPECT_EQ(Of(p.view.Paint(kCw, kLh), Item::kText, sinumerik::kSteelBlue)[0].text,
              "456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    p.Place(0, 0, 10);
    EXPECT_EQ(Of(p.view.Paint(kCw, kLh), Item::kText, sinumerik::kSteelBlue)[0].text,
              "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(EditorPaint, CursorBandAndCaretOutsideMarking) {
    Editor e;
    e.view.SetTextSize(300, 144);
    e.Place(1, 3, 4);
    const auto items = e.view.Paint(kCw, kLh);
    const int y = 2 * kLh;  // row 2
    const auto bands = Of(items, Item::kFill, kBand);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].rect, (Rect{0, y + 1, 300, y + kLh}));
    const auto black = Of(items, Item::kText, Rgb(0, 0, 0));
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ(black[0].text, "N40 M03 S800");
    EXPECT_EQ(black[0].y, y + 1);
    EXPECT_EQ(e.view.CaretRect(), (Rect{4 * kCw + 2, y + 1, 4 * kCw + 3, y + kLh}));
    // Eight rows, from the top line.
    const auto lines = Of(items, Item::kText, sinumerik::kSteelBlue);
    // The count includes the cursor line. It is drawn in blue like the others and again in black
    // for its band, so the black text comes in addition to these eight.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].text, "N20 T1 D1");
    EXPECT_EQ(lines[7].text, "N90 M05");
}

TEST(EditorPaint, CurrentBlockBandOnlyWithItsFlag) {
    Editor e;
    e.Place(0, 2, 0);
    EXPECT_TRUE(Of(e.view.Paint(kCw, kLh), Item::kFill, Rgb(192, 192, 102)).empty());
    e.view.m_bCurrentBlock = 1;
    const auto items = e.view.Paint(kCw, kLh);
    const auto block = Of(items, Item::kFill, Rgb(192, 192, 102));
    ASSERT_EQ(block.size(), 1u);
    EXPECT_EQ(block[0].rect, (Rect{2, 33, 298, 48}));
    EXPECT_EQ(Of(items, Item::kText, Rgb(48, 48, 48)).size(), 1u);
    // Outside marking the cursor band comes after it and covers it.
    size_t blockAt = 0, bandAt = 0;
    // Items are painted in list order, so a higher index means drawn on top. The loop keeps the
    // last index of each colour.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].colour == Rgb(192, 192, 102)) blockAt = i;
        if (items[i].colour == kBand) bandAt = i;
    }
    EXPECT_LT(blockAt, bandAt);
    // The flag is still set here; an empty program has no block to highlight.
    e.buffer->SetText("");
    EXPECT_TRUE(Of(e.view.Paint(kCw, kLh), Item::kFill, Rgb(192, 192, 102)).empty());
}

TEST(EditorPaint, RangeOverSeveralLines) {
    Editor e;
    e.Place(0, 3, 2);
    e.StartMarking();
    for (int i = 0; i < 3; ++i) e.view.LineDown(0);
    e.view.CursorLeft();  // 3:2 to 6:1
    const auto items = e.view.Paint(kCw, kLh);
    const auto bands = Of(items, Item::kFill, kBand);
    const std::vector<Rect> want = {
        {2 * kCw, 49, 12 * kCw, 64},  // line 3 from column 2 to its end
        {0, 65, 16 * kCw, 80},        // lines 4 and 5 whole
        {0, 81, 8 * kCw, 96},
        {0, 97, 1 * kCw, 112},        // line 6 up to column 1
    };
    ASSERT_EQ(bands.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(bands[i].rect, want[i]) << i;
    const auto texts = Of(items, Item::kText, Rgb(0, 0, 0));
    ASSERT_EQ(texts.size(), 4u);
    // "N40 M03 S800" without its first two columns. Text starts two pixels to the right of its
    // band's left edge.
    EXPECT_EQ(texts[0].text, "0 M03 S800");
    EXPECT_EQ(texts[0].x, 2 * kCw + 2);
    EXPECT_EQ(texts[3].text, "N");
    // The caret while marking: one pixel further left.
    EXPECT_EQ(e.view.CaretRect(), (Rect{kCw + 1, 97, kCw + 2, 112}));
}

TEST(EditorPaint, RangeReachingBelowTheShownRows) {
    Editor e(Numbered(20));
    e.Place(2, 9, 0);
    e.view.m_bMark = 1;
    e.view.m_nAnchorLine = 10;
    e.view.m_nAnchorColumn = 2;
    for (int i = 0; i < 4; ++i) e.view.LineUp(0);
    e.view.CursorRight();  // 5:1 to 10:2 with lines 2..9 shown
    const auto bands = Of(e.view.Paint(kCw, kLh), Item::kFill, kBand);
    ASSERT_EQ(bands.size(), 5u);  // lines 5..9; nothing below the last row
    EXPECT_EQ(bands[0].rect.left, kCw);
    EXPECT_EQ(bands[0].rect.top, 3 * kLh + 1);
    EXPECT_EQ(bands[4].rect.top, 7 * kLh + 1);
    EXPECT_EQ(bands[4].rect.left, 0);
}

// The end column is exclusive: 2 to 5 draws columns 2, 3 and 4, from pixel 16 to 40. A cursor past
// column 10 scrolls the line so that the view ends at it. With the cursor at 14 columns 4 to 13
// show, so a range starting at 8 begins at (8 - 4) * 8 = 32. With the cursor at 8 nothing scrolls
// and the range to 14 is cut at the edge, leaving "89". With the cursor at 12 columns 2 to 11
// show, and a range starting at 12 has nothing to draw.
TEST(EditorPaint, RangeOnOneLine) {
    const std::string line = "0123456789ABCDEFGHIJ";
    struct Case {
        const char* name;
        int anchor, cursor;
        bool band;
        Rect rect;
        const char* text;
    };
    // Ten visible columns.
    const Case cases[] = {
        {"inside the columns", 2, 5, true, {16, 0, 40, 16}, "234"},
        {"past the edge, longer than the columns", 3, 14, true, {0, 0, 80, 16}, "456789ABCD"},
        {"past the edge, cursor at its end", 8, 14, true, {32, 0, 80, 16}, "89ABCD"},
        {"past the edge, cursor at its start", 14, 8, true, {64, 0, 80, 16}, "89"},
        {"starting beyond the columns, cursor at its start", 14, 12, false, {}, ""},
    };
    for (const Case& c : cases) {
        Editor e(line + "\nN2");
        e.view.SetTextSize(10 * kCw, 144);
        e.Place(0, 0, c.cursor);
        e.view.m_bMark = 1;
        e.view.m_nAnchorColumn = c.anchor;
        e.view.m_nMarkEndColumn = c.cursor;
        const auto items = e.view.Paint(kCw, kLh);
        const auto bands = Of(items, Item::kFill, kBand);
        ASSERT_EQ(bands.size(), c.band ? 1u : 0u) << c.name;
        const auto carets = Of(items, Item::kFill, Rgb(0, 0, 0));
        EXPECT_EQ(carets.size(), 1u) << c.name;
        // The caret was checked above even where no band is drawn; the checks below index bands[0]
        // and need one.
        if (!c.band) continue;
        EXPECT_EQ(bands[0].rect, c.rect) << c.name;
        const auto texts = Of(items, Item::kText, Rgb(0, 0, 0));
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].text, c.text) << c.name;
        EXPECT_EQ(texts[0].x, c.rect.left + 2) << c.name;
    }
}

// Anchor and cursor coincide, so the range is empty. The usual cursor band is missing too, because
// marking replaces it; the one black fill is the caret.
TEST(EditorPaint, MarkingWithoutARangeDrawsOnlyTheCaret) {
    Editor e;
    e.Place(0, 2, 3);
    e.StartMarking();
    const auto items = e.view.Paint(kCw, kLh);
    EXPECT_TRUE(Of(items, Item::kFill, kBand).empty());
    EXPECT_EQ(Of(items, Item::kFill, Rgb(0, 0, 0)).size(), 1u);
}

TEST(EditorPaint, ChineseCharactersCutByTheEdgeShowAsBlanks) {
    Editor e(kt::Utf8ToCp936("N10;粗车外圆") + "\n" + kt::Utf8ToCp936("N20;精车"));
    // In code page 936 each of these characters takes two bytes, and a column is one byte. Six
    // columns hold "N10;" and both bytes of the first character.
    e.view.SetTextSize(6 * kCw, 144);  // six columns: "N10;" and half of the first character
    e.Place(0, 1, 0);
    const auto texts = Of(e.view.Paint(kCw, kLh), Item::kText, sinumerik::kSteelBlue);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "N10;" + kt::Utf8ToCp936("粗"));
    // Five columns end between the two bytes of the first character. A lone lead byte is not a
    // printable character, so a blank takes its column.
    e.view.SetTextSize(5 * kCw, 144);
    EXPECT_EQ(Of(e.view.Paint(kCw, kLh), Item::kText, sinumerik::kSteelBlue)[0].text, "N10; ");
}

}  // namespace
