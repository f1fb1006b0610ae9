// The HNC-21T monitor page and its block list: the controls of each display mode, the large
// values of kinds 3 to 5, F and S, the title and values after a change of coordinate system, the
// start-up moves, and the block list following the current line.
#include "controllers/hnc21t/pages/gui/HNC21PageMnt.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/pages/gui/HNC21BlkCtrl.h"
#include "common/AppGlobals.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"
#include "ui/ColorStaticST.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The page reads its inputs through a callback that returns m_in, so a test sets m_in and then
// calls ShowValueTitle() or Refresh() to bring the controls up to date. m_page is declared last:
// the fonts and inputs it is given exist before it and outlive it.
class HNC21PageMntTest : public ::testing::Test {
protected:
    HNC21PageMntTest() : m_page(nullptr, {&m_font, &m_font, &m_font, &m_font, &m_font}, [this] { return m_in; }) {}
    std::string Text(int id) const { return m_page.Control(id)->GetText(); }

    QFont m_font;
    hnc21t::MonitorInputs m_in;
    CHNC21PageMnt m_page;
};

}  // namespace

TEST_F(HNC21PageMntTest, EachModeShowsItsControls) {
    // isVisible() is true only when the parent is shown as well, so without this call the
    // visibility checks for shown controls would fail.
    m_page.show();
    const struct {
        void (CHNC21PageMnt::*show)();
        int mode;
        bool blocks, large, combined, dark;
    } cases[] = {
        {&CHNC21PageMnt::ShowTextMode, 0, true, false, false, false},
        {&CHNC21PageMnt::ShowLargeMode, 1, false, true, false, true},
        {&CHNC21PageMnt::ShowGraphicsMode, 2, false, false, false, true},
        {&CHNC21PageMnt::ShowCombinedMode, 3, false, false, true, true},
    };
    for (const auto& c : cases) {
        (m_page.*c.show)();
        EXPECT_EQ(m_page.Mode(), c.mode);
        EXPECT_EQ(m_page.BlockList()->isVisible(), c.blocks) << c.mode;
        EXPECT_EQ(m_page.Control(20440)->isVisible(), c.blocks) << c.mode;
        // This value is shared by the text and large modes, hence a test on the mode number
        // instead of a table column.
        EXPECT_EQ(m_page.Control(20431)->isVisible(), c.mode <= 1) << c.mode;
        EXPECT_EQ(m_page.Control(20449)->isVisible(), c.large) << c.mode;
        EXPECT_EQ(m_page.Control(20475)->isVisible(), c.combined) << c.mode;
        EXPECT_EQ(m_page.IsDark(), c.dark) << c.mode;
    }
    // The moved controls lie inside the page.
    for (int id : {20443, 20453, 20455, 20475}) EXPECT_TRUE(m_page.rect().contains(m_page.Control(id)->geometry())) << id;
    // The loop ends in mode 3, the last one, and NextMode() is expected to stay there, not to wrap
    // to 0.
    m_page.NextMode();
    EXPECT_EQ(m_page.Mode(), 3);
}

TEST_F(HNC21PageMntTest, LargeValuesFollowTheKindAndTheSystem) {
    // X is shown as a diameter and Z as it is: command X 10 gives 20.000, actual X 11 gives
    // 22.000, and the way left, 12 - 10, gives 4.000.
    m_in.position.command = {10.0, 0.0, 5.0};
    m_in.position.actual = {11.0, 0.0, 6.0};
    m_in.position.relativeOrigin = {1.0, 0.0, 1.0};
    m_in.position.moveEnd = {12.0, 0.0, 2.0};
    m_page.ShowValueTitle();
    EXPECT_EQ(Text(20443), kt::Utf8ToCp936("机床指令坐标"));
    EXPECT_EQ(Text(20445), "   20.000");
    EXPECT_EQ(Text(20431), "   22.000");
    EXPECT_EQ(Text(20436), "    4.000");
    EXPECT_EQ(Text(20471), "    4.000");
    // Relative: the title and every value of the window's system at once.
    m_in.system = 2;
    m_page.ShowValueTitle();
    EXPECT_EQ(Text(20443), kt::Utf8ToCp936("相对指令坐标"));
    // The relative origin comes off before doubling: (10 - 1) * 2 = 18, actual (11 - 1) * 2 = 20,
    // and Z 5 - 1 = 4. Control 20431 stays at the machine value 22.
    EXPECT_EQ(Text(20445), "   18.000");
    EXPECT_EQ(Text(20449), "    4.000");
    EXPECT_EQ(Text(20464), "   20.000");
    EXPECT_EQ(Text(20431), "   22.000");
    m_in.kind = 2;
    m_page.ShowValueTitle();
    // Kind 2 shows the way left, (12 - 10) * 2 = 4, which the relative origin does not change.
    EXPECT_EQ(Text(20445), "    4.000");
    for (int kind : {3, 4, 5}) {
        m_in.kind = kind;
        m_in.position.command = {30.0, 0.0, 30.0};
        m_page.ShowValueTitle();
        EXPECT_EQ(Text(20443), kt::Utf8ToCp936(kind == 3 ? "跟踪误差" : kind == 4 ? "负载电流" : "补偿值"));
        // Kinds 3 to 5 change the title but leave the large value at the 4.000 of kind 2, although
        // the command moved to 30. Control 20457 does follow it: (30 - 1) * 2 = 58.
        EXPECT_EQ(Text(20445), "    4.000") << kind;
        EXPECT_EQ(Text(20457), "   58.000") << kind;
    }
}

TEST_F(HNC21PageMntTest, FeedAndSpeedTexts) {
    // Small feeds keep three decimals and larger ones lose their fraction, with the change between
    // 1.1 and 1.2. Speeds are cut, not rounded: 0.6 gives 0 and 600.9 gives 600.
    const struct {
        double feed, speed;
        const char *f, *s;
    } cases[] = {{1.1, 0.5, "1.100", "0"}, {1.2, 0.6, "1", "0"}, {120.7, 600.9, "120", "600"}, {0.0, 0.0, "0.000", "0"}};
    for (const auto& c : cases) {
        m_in.feedPerMinute = c.feed;
        m_in.spindleSpeed = c.speed;
        m_page.Refresh();
        EXPECT_EQ(Text(20451), c.f) << c.feed;
        EXPECT_EQ(Text(20453), c.s) << c.speed;
    }
}

TEST_F(HNC21PageMntTest, TheBlockListFollowsTheCurrentLineAndScrolls) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "N" + std::to_string(i) + " G01 X1\n";
    g_HncRunBuffer.SetText(text);
    CHNC21BlkCtrl& list = *m_page.BlockList();
    const int rows = list.VisibleRows();
    ASSERT_GT(rows, 2);
    ASSERT_LT(rows, 30);
    m_page.SetCurrentLine(rows - 1);
    EXPECT_EQ(list.FirstLine(), 0);
    m_page.SetCurrentLine(rows);
    EXPECT_EQ(list.CurrentLine(), rows);
    // One line past the view makes the current line the top row; the list does not scroll by a
    // single row.
    EXPECT_EQ(list.FirstLine(), rows);
    m_page.SetCurrentLine(1);
    EXPECT_EQ(list.FirstLine(), 1);
    for (int outside : {-1, 1000}) {
        m_page.SetCurrentLine(outside);
        EXPECT_EQ(list.CurrentLine(), 0);
        EXPECT_EQ(list.FirstLine(), 0);
    }
    // The current line stands on a blue band.
    m_page.show();
    m_page.SetCurrentLine(2);
    const QImage shot = list.grab().toImage();
    const QFontMetrics fm(CHNC21BlkCtrl::OemFont());
    const int lineHeight = fm.height() + fm.leading() - 1;
    EXPECT_EQ(QColor(shot.pixel(list.width() - 2, 2 * lineHeight + lineHeight / 2 + 1)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(shot.pixel(list.width() - 2, 4 * lineHeight + lineHeight / 2)), QColor(0, 0, 0));

    // A cycle start's translation swaps called programs through the run buffer on its worker: the
    // list draws the rows it showed before until the translation has ended.
    {
        struct : CMachiningDocument {
            void LoadRunProgram(int) override {}
        } doc;
        const int kind = GetCurrentMachineKind();
        SetCurrentMachineKind(MACHINE_HNC21T);
        // The machine kind and the translator are global, so both are kept and put back below for
        // later tests.
        const KindTranslator before = SetKindTranslator(MACHINE_HNC21T, [](CMachiningDocument&) { return 1; });
        QImage during;
        EXPECT_EQ(doc.CompileProgram([&](const std::function<int()>& translate) {
            g_HncRunBuffer.SetText("%0002\nG01 X9 Z9\n");
            // Grabbed before translate() runs, while CompileProgram() is still under way and the
            // buffer already holds the other program.
            during = list.grab().toImage();
            return translate();
        }), 1);
        EXPECT_EQ(during, shot);
        EXPECT_NE(list.grab().toImage(), shot) << "the new text shows after the translation";
        SetKindTranslator(MACHINE_HNC21T, before);
        SetCurrentMachineKind(kind);
    }
    // The run buffer is global and the fixture does not reset it.
    g_HncRunBuffer.SetText("");
}
