/*
 * Checks the segment display by reading its rendered picture back. The text is set, the control is
 * painted, and a pixel deep inside each segment is compared with the on and off colours; the lit
 * segments form a bit mask that is checked against a table. Other tests cover the character boxes,
 * style changes, formatted text and curve fitting. Boxes and picture must belong together, so
 * neither size nor text may change between painting and reading.
 */
#include "ui/Digistring.h"

#include "ui/Digi14Segment.h"
#include "ui/Digi7Segment.h"
#include "ui/DigiColonDotChar.h"

#include <QImage>
#include <gtest/gtest.h>

#include <map>

namespace {

// A pixel well inside segment k and outside every other segment of the character.
std::optional<QPoint> InsidePixel(const CDigiChar& ch, const QRectF& box, size_t k) {
    // Tries the pixels of the segment's bounding rectangle row by row. One qualifies when the
    // centres of the whole 5 x 5 block around it lie in segment k and in no other, which keeps the
    // sample 2 pixels clear of blended edges. A segment too thin for such a block gives nullopt.
    std::vector<QPainterPath> paths;
    for (const DigiSegment& s : ch.Segments()) paths.push_back(s.Path(box, ch.Width()));
    const QRect bounds = paths[k].boundingRect().toAlignedRect();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            bool good = true;
            for (int dy = -2; dy <= 2 && good; ++dy)
                for (int dx = -2; dx <= 2 && good; ++dx) {
                    QPointF c(x + dx + 0.5, y + dy + 0.5);
                    if (!paths[k].contains(c)) good = false;
                    for (size_t o = 0; o < paths.size() && good; ++o)
                        if (o != k && paths[o].contains(c)) good = false;
                }
            if (good) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The mask of lit segments of character i, read from the rendered picture.
int RenderedMask(const CDigistring& d, const QImage& image, size_t i) {
    const CDigiChar& ch = *d.Characters()[i];
    const QRectF box = d.CharacterBoxes()[i];
    // Segment k sets bit k: a 1 made of segments 2 and 5 gives 4 + 32 = 0x24. A sample that
    // matches neither colour exactly fails the test instead of passing as unlit.
    int mask = 0;
    for (size_t k = 0; k < ch.Segments().size(); ++k) {
        auto p = InsidePixel(ch, box, k);
        EXPECT_TRUE(p) << "segment " << k << " of character " << i << " has no inner pixel";
        if (!p) continue;
        const QColor c = image.pixelColor(*p);
        if (c == kt::ToQColor(d.OnColor()))
            mask |= 1 << k;
        else
            EXPECT_EQ(c, kt::ToQColor(d.OffColor())) << "segment " << k << " of character " << i;
    }
    return mask;
}

void ExpectMasks(const std::string& text, int style, const std::map<char, int>& expected) {
    CDigistring d;
    d.ChangeStyle(0, style);
    d.SetDisplayText(text);
    // Three times a 45 x 83 character cell: each character gets 135 x 249 pixels, which makes its
    // segments wide enough for the 5 x 5 sample.
    d.resize(int(text.size()) * 45 * 3, 83 * 3);
    const QImage image = d.grab().toImage();
    ASSERT_EQ(d.Characters().size(), text.size());
    // at() throws for a character without an entry, so the table must cover the whole text.
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(RenderedMask(d, image, i), expected.at(text[i])) << "'" << text[i] << "' style " << style;
}

// One bit for each of seven segments: 8 lights them all with 0x7F, 0 is the same without bit 3
// (0x77), and the minus is bit 3 alone (0x08).
const std::map<char, int> k7 = {{'0', 0x77}, {'1', 0x24}, {'2', 0x5D}, {'3', 0x6D}, {'4', 0x2E}, {'5', 0x6B},
                                {'6', 0x7B}, {'7', 0x25}, {'8', 0x7F}, {'9', 0x6F}, {'-', 0x08}, {' ', 0}};

// Bits 0 to 13 for fourteen segments. The minus is bits 6 and 7, and adding them to 0 gives 8:
// 0x3F00 + 0x00C0 = 0x3FC0.
const std::map<char, int> k14 = {
    {'A', 0x3BC0}, {'B', 0x3CA1}, {'C', 0x2700}, {'D', 0x3C21}, {'E', 0x27C0}, {'F', 0x23C0}, {'G', 0x2F80},
    {'H', 0x1BC0}, {'I', 0x2421}, {'J', 0x1E00}, {'K', 0x0354}, {'L', 0x0700}, {'M', 0x1B06}, {'N', 0x1B12},
    {'O', 0x3F00}, {'P', 0x33C0}, {'Q', 0x3F10}, {'R', 0x33D0}, {'S', 0x2DC0}, {'T', 0x2021}, {'U', 0x1F00},
    {'V', 0x030C}, {'W', 0x1B18}, {'X', 0x001E}, {'Y', 0x11E0}, {'Z', 0x240C}, {'*', 0x00FF}, {'+', 0x00E1},
    {'0', 0x3F00}, {'1', 0x1800}, {'8', 0x3FC0}, {'-', 0x00C0}};

TEST(Digistring, EveryDigitShowsItsSegmentsStraightAndCurved) {
    ExpectMasks("0123456789- ", 0, k7);
    ExpectMasks("0123456789- ", CDigistring::kCurved, k7);
}

TEST(Digistring, EveryLetterShowsItsSegmentsStraightAndCurved) {
    ExpectMasks("ABCDEFGHIJKLMNOPQRSTUVWXYZ*+", 0, k14);
    ExpectMasks("ABCDEFGHIJKLMNOPQRSTUVWXYZ*+", CDigistring::kCurved, k14);
}

TEST(Digistring, DigitsAsFourteenSegmentsAndColonDot) {
    ExpectMasks("018-", CDigistring::kDigits14, k14);
    CDigistring d;
    d.SetDisplayText("1.2:3");
    d.resize(600, 200);
    const QImage image = d.grab().toImage();
    // The dot is bit 2 and the colon is bits 0 and 1, so the masks 4 and 3 do not overlap.
    EXPECT_EQ(RenderedMask(d, image, 1), 4);
    EXPECT_EQ(RenderedMask(d, image, 3), 3);
}

TEST(Digistring, NewControlShowsEmptyCentredInGreenOnBlack) {
    CDigistring d;
    d.resize(800, 200);
    const QImage image = d.grab().toImage();
    ASSERT_EQ(d.Text(), "EMPTY");
    ASSERT_EQ(d.Characters().size(), 5u);
    for (const auto& ch : d.Characters()) EXPECT_NE(dynamic_cast<const CDigi14Segment*>(ch.get()), nullptr);
    const auto boxes = d.CharacterBoxes();
    // Height limits the scale: 200 / 83; the row is centred across.
    const double s = 200.0 / 83;
    // By width a scale of 800 / 225 = 3.56 would fit, but by height only 2.41, so the smaller one
    // counts. The row is then about 542 wide, which leaves about 129 on each side.
    EXPECT_NEAR(boxes.front().left(), (800 - 225 * s) / 2, 1e-9);
    EXPECT_NEAR(boxes.back().right(), 800 - (800 - 225 * s) / 2, 1e-9);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 0));
    EXPECT_EQ(RenderedMask(d, image, 0), 0x27C0);  // E
    EXPECT_EQ(d.OnColor(), 0x00FF00u);
}

TEST(Digistring, LayoutOfCharacters) {
    CDigistring d;
    d.SetDisplayText("12:34");
    d.resize(300, 83);
    d.grab();
    auto boxes = d.CharacterBoxes();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_NEAR(boxes[2].width() * 3, boxes[0].width(), 1e-9);
    EXPECT_NE(dynamic_cast<const CDigi7Segment*>(d.Characters()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const CDigiColonDotChar*>(d.Characters()[2].get()), nullptr);

    d.SetDisplayText("a#b?");  // lower case shown upper case, unknown characters take no room
    d.grab();
    // Text() keeps the unknown characters while Characters() holds just A and B, so an index into
    // one is not an index into the other.
    EXPECT_EQ(d.Text(), "A#B?");
    EXPECT_EQ(d.Characters().size(), 2u);

    // The first argument removes styles and the second adds them. Naming the same unset style in
    // both returns 0 and leaves it unset.
    EXPECT_EQ(d.ChangeStyle(CDigistring::kCurved, CDigistring::kCurved), 0);
    EXPECT_EQ(d.Style(), CDigistring::kProportional);
    EXPECT_EQ(d.ChangeStyle(CDigistring::kProportional, 0), 1);  // stretch to fill
    d.grab();
    boxes = d.CharacterBoxes();
    EXPECT_DOUBLE_EQ(boxes.front().left(), 0);
    EXPECT_DOUBLE_EQ(boxes.back().right(), 300);
    EXPECT_DOUBLE_EQ(boxes.front().bottom(), 83);

    // The two values fill the two number fields, with 5 padded to 05; %s has no value and stays in
    // the text as written.
    d.SetDisplayTextFormat("%d:%02d%s", {7, 5});
    EXPECT_EQ(d.Text(), "7:05%s");
}

TEST(Digistring, FittedCubicFollowsThePoints) {
    // Points of a known cubic: the fit passes close to all of them.
    const QPointF p0(0, 0), c1(10, 30), c2(40, 30), p3(50, 0);
    std::vector<QPointF> q;
    for (int i = 0; i <= 6; ++i) {
        double t = i / 6.0, m = 1 - t;
        q.push_back(m * m * m * p0 + 3 * m * m * t * c1 + 3 * m * t * t * c2 + t * t * t * p3);
    }
    QPointF f1, f2;
    // The fit returns only the two inner control points; the ends of the curve are the first and
    // last point of the list.
    FitCubicBezier(q, f1, f2);
    EXPECT_LT(CubicFitError(q, f1, f2), 0.5);
    // The fit must also beat a crude guess that doubles the first and last steps, such as q0 + 2
    // (q1 - q0).
    EXPECT_LT(CubicFitError(q, f1, f2), CubicFitError(q, 2 * q[1] - q[0], 2 * q[5] - q[6]));
}

}  // namespace
