// The MDI view of the PROG page: the modal fields follow the played point into their own cells,
// the value cells read right-aligned, controller type 11 gives the program the whole view.
#include "controllers/fanuc0i/Fanuc0iMdiPage.h"
#include "nc/FanucLatheConversion.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The enum counts up from 16, so kT is 21, the last of the 22 fields that the final test walks.
enum { kF = 16, kS, kM, kH, kD, kT };

class MdiPageTest : public ::testing::Test {
protected:
    // g_FanucLatheSettings is global; without this reset the point played in one test would still
    // be there in the next.
    void TearDown() override { g_FanucLatheSettings = {}; }
    // Declared before the page, which is built with a reference to it: members are constructed in
    // this order and destroyed in reverse.
    CFanuc0iMdiProgram program{[] { return std::string(); }, [] { return false; }};
    CFanuc0iMdiPage page{program};
};

// The columns of the field's image that hold dark (text) pixels: first and last, -1 when none.
std::pair<int, int> InkColumns(CColorStaticST& field) {
    const QImage image = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                // The outer loop runs left to right, so first is set once and last is overwritten
                // by every later inked column. The break leaves only the inner loop, since one
                // dark pixel is enough for a column.
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

TEST_F(MdiPageTest, ModalFieldsFollowThePlayedPointIntoTheirCells) {
    page.RefreshModalInfo();
    EXPECT_EQ(page.FieldText(0), "G00");
    for (int i = kF; i <= kT; ++i) EXPECT_EQ(page.FieldText(i), "") << i;

    ToolPathPoint p;
    p.m_bFanucSpecial = 2;
    // The fraction is expected to be cut, not rounded: 150.9 reads 150.
    p.feed = 150.9f;
    p.speed = 800;
    p.m_nMCode = 3;
    p.m_nFanucWord1 = 5;
    g_FanucLatheSettings.played = p;
    g_FanucLatheSettings.hasPlayed = true;
    // This single offset is expected in both the H and the D field.
    g_FanucLatheSettings.xOffset = 7;
    page.RefreshModalInfo();
    EXPECT_EQ(page.FieldText(0), "G02");
    EXPECT_EQ(page.FieldText(1), "G90");
    EXPECT_EQ(page.FieldText(15), "G13");
    const struct {
        int field;
        const char* text;
    } values[] = {{kF, "150"}, {kS, "800"}, {kM, "03"}, {kH, "7"}, {kD, "7"}, {kT, "5"}};
    for (const auto& v : values) EXPECT_EQ(page.FieldText(v.field), v.text) << v.field;
}

TEST_F(MdiPageTest, ValuesAreRightAligned) {
    ToolPathPoint p;
    p.feed = 2;
    p.m_nFanucWord1 = 1;
    g_FanucLatheSettings.played = p;
    g_FanucLatheSettings.hasPlayed = true;
    page.RefreshModalInfo();
    page.show();
    for (int i : {kF, kT}) {
        // Field hands out a const pointer, but grabbing a widget's image is a non-const call.
        CColorStaticST& field = const_cast<CColorStaticST&>(*page.Field(i));
        const auto [first, last] = InkColumns(field);
        ASSERT_GE(first, 0) << i;
        // This works because the values are single digits; a long text could start left of the
        // middle and still be right-aligned.
        EXPECT_GT(first, field.width() / 2) << "value " << i << " not at the right";
        EXPECT_GE(last, field.width() - 6) << i;
    }
}

TEST_F(MdiPageTest, ControllerType11GivesTheProgramTheWholeView) {
    page.ShowModalInfo(false);
    EXPECT_EQ(page.ProgramControl().size(), QSize(300, 120));
    // The page itself is not shown in this test, so isVisible would be false for its children in
    // either layout; isHidden tells their own state.
    EXPECT_FALSE(page.ProgramControl().isHidden());
    for (int i = 0; i < 22; ++i) EXPECT_TRUE(page.Field(i)->isHidden()) << i;
    page.ShowModalInfo(true);
    EXPECT_EQ(page.ProgramControl().size(), QSize(300, 65));
    for (int i = 0; i < 22; ++i) EXPECT_FALSE(page.Field(i)->isHidden()) << i;
}
