// The read-only block display: which lines it shows, where the current line's highlight lies,
// how the top line follows the current one.
#include "controllers/fanuc0i/Fanuc0iBlockRows.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests give the control a text and a window rectangle, paint it into an image, and compare
// its layout getters with the pixels. The visible line count, highlight rectangle and characters
// per line are read only after a paint. White marks both the highlight and the text of the other
// lines, grey the background.
const QRgb kWhite = qRgb(255, 255, 255), kGrey = qRgb(192, 195, 203);

// RGB32 pixels read back as opaque, as qRgb values are, so colours can be compared with ==.
QImage Paint(CFanuc0iMdiBlkCtrl& control) { return control.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Whether any pixel of the row band [top, bottom) is white.
bool HasWhite(const QImage& image, int top, int bottom, int right = -1) {
    // Rows are clipped to the image, so a band below it simply holds no white. A negative right
    // scans the full width; any other value must not exceed it.
    for (int y = top; y < bottom && y < image.height(); ++y)
        for (int x = 0; x < (right < 0 ? image.width() : right); ++x)
            if (image.pixel(x, y) == kWhite) return true;
    return false;
}

}  // namespace

TEST(Fanuc0iMdiBlkCtrl, ShowsAtMostFiveLinesAndHighlightsTheCurrentOne) {
    const std::string text = "O0001\nN10 G00 X40.\nN20 G01 Z-20. F0.2\nN30 X50.\nN40 Z5.\nN50 X60.\nN60 M05\nN70 M30\n%";
    CFanuc0iMdiBlkCtrl control;
    control.SetProgramText(text.c_str());
    control.SetWindowPos(0, 0, 300, 400);  // room for twenty lines
    EXPECT_EQ(control.CountLines(), 9);
    QImage image = Paint(control);
    ASSERT_EQ(control.VisibleLines(), 5);
    // The rectangle holds left, top, right, bottom, so its height is that of one row.
    const int lineHeight = control.HighlightRect()[3] - control.HighlightRect()[1];
    ASSERT_GT(lineHeight, 0);
    EXPECT_TRUE(HasWhite(image, 4 * lineHeight, 5 * lineHeight));
    EXPECT_FALSE(HasWhite(image, 5 * lineHeight, image.height())) << "a sixth line was drawn";

    // Line 2 current: the highlight spans its characters, the line drawn grey inside it.
    control.SetCurrentLine(2);
    image = Paint(control);
    const int* h = control.HighlightRect();
    EXPECT_EQ(h[0], 0);
    EXPECT_EQ(h[1], 2 * lineHeight);
    EXPECT_EQ(h[3], 3 * lineHeight);
    // The line has 18 characters. The division drops any remainder, so the next check fails unless
    // the width is a whole number of cells: 145 would give 8 and then 144.
    const int charWidth = h[2] / int(std::string("N20 G01 Z-20. F0.2").size());
    EXPECT_EQ(h[2], charWidth * 18);
    EXPECT_EQ(image.pixel(h[2] - 1, h[1]), kWhite);
    EXPECT_EQ(image.pixel(h[2] + charWidth, h[1] + lineHeight / 2), kGrey) << "the highlight ran past the line";
    bool greyText = false;
    for (int x = 0; x < h[2] && !greyText; ++x)
        for (int y = h[1]; y < h[3] && !greyText; ++y) greyText = image.pixel(x, y) == qRgb(102, 105, 103);
    EXPECT_TRUE(greyText);
}

TEST(Fanuc0iMdiBlkCtrl, TopLineJumpsToACurrentLineOutOfView) {
    const std::string nine = "L0\nL1\nL2\nL3\nL4\nL5\nL6\nL7\nL8";
    CFanuc0iMdiBlkCtrl control;
    control.SetProgramText(nine.c_str());
    control.SetWindowPos(0, 0, 300, 400);
    Paint(control);
    ASSERT_EQ(control.VisibleLines(), 5);
    // The steps build on each other. With five lines in view, 4 keeps top 0, 5 falls outside and
    // becomes the top, 8 still fits in 5 to 9, and 2 lies above and becomes the top. 9 and -1 are
    // no lines of this text, so both current and top return to 0.
    const struct {
        int line, current, top;
    } steps[] = {{3, 3, 0}, {4, 4, 0}, {5, 5, 5}, {8, 8, 5}, {2, 2, 2}, {9, 0, 0}, {6, 6, 6}, {-1, 0, 0}};
    for (const auto& s : steps) {
        control.SetCurrentLine(s.line);
        EXPECT_EQ(control.CurrentLine(), s.current) << s.line;
        EXPECT_EQ(control.TopLine(), s.top) << s.line;
    }

    const std::string three = "A\nB\nC";
    control.SetProgramText(three.c_str());
    control.SetCurrentLine(7);
    EXPECT_EQ(control.CurrentLine(), 0);
    EXPECT_EQ(control.TopLine(), 0);
}

TEST(Fanuc0iMdiBlkCtrl, LongLinesAreCutAndAnEmptyTextDrawsNothing) {
    const std::string text = "O0001\nG01 X1234.567 Z-1234.567 F1000. S2000 M03 T0101\n%";
    CFanuc0iMdiBlkCtrl control;
    control.SetProgramText(text.c_str());
    control.SetWindowPos(0, 0, 120, 100);
    control.SetCurrentLine(1);
    QImage image = Paint(control);
    const int perLine = control.CharsPerLine();
    ASSERT_GT(perLine, 0);
    // The second line has 47 characters, so fewer than 40 per row guarantees that it is cut.
    ASSERT_LT(perLine, 40);
    const int* h = control.HighlightRect();
    EXPECT_EQ(h[2], h[2] / perLine * perLine) << "the highlight is not a whole number of cells";
    EXPECT_LE(h[2], 120);

    std::string line;
    // Lines count from 0: 2 is the last of three, and 3 is refused.
    EXPECT_TRUE(control.GetLine(line, 2));
    EXPECT_EQ(line, "%");
    EXPECT_FALSE(control.GetLine(line, 3));

    const std::string empty;
    CFanuc0iMdiBlkCtrl blank;
    blank.SetProgramText(empty.c_str());
    blank.SetWindowPos(0, 0, 120, 100);
    EXPECT_FALSE(HasWhite(Paint(blank), 0, 100));
    // Unlike the one before, this control never receives a text, and it must still paint without a
    // highlight.
    CFanuc0iMdiBlkCtrl none;
    none.SetWindowPos(0, 0, 120, 100);
    EXPECT_FALSE(HasWhite(Paint(none), 0, 100));
}
