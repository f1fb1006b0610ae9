// The HNC-21T window's MDI run page at cycle start: a typed block plays on the lathe in single-block
// mode only, from where the last block ended; a block that ran has spent its words.
#include "controllers/hnc21t/tests/HncWindowFixture.h"

#include "controllers/hnc21t/core/HncOperatorPanel.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/translator/Hnc21tMachining.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/ProgramLink.h"

#include <QElapsedTimer>
#include <QTest>

#include <string>

namespace {

using Page = hnc21t::CHNC21PageMDIRun;

class HncMdiRunTest : public HncRunFixture {
protected:
    void SetUp() override {
        HncRunFixture::SetUp();
        for (int key : {20319, 20321}) m_window->OnMdiKey(key);  // F4 F6
    }
    void Type(const std::string& line) {
        for (char c : line) m_window->SendCharToMenu(c);
        m_window->OnMdiKey(20365);  // Enter
    }
    // The tool from the work zero, X a radius.
    double ToolX() const { return m_doc->m_translator.m_ptCurrent[0] - m_doc->m_vWorkOrigin[0]; }
    double ToolZ() const { return m_doc->m_translator.m_ptCurrent[2] - m_doc->m_vWorkOrigin[2]; }
    const std::string& FieldText(int id) const { return m_window->MdiRunPage()->GetField(id).text; }

    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scoped{&m_boxes};
};

}  // namespace

// F4, F6 of the main menu: a block typed on the MDI run page plays on the lathe at cycle start in
// single-block mode only; the next block starts where the last ended.
TEST_F(HncMdiRunTest, TheMdiRunPagePlaysATypedBlockInSingleBlockMode) {
    CHNC21Sys& w = *m_window;
    QWidget* page = w.findChild<QWidget*>(QStringLiteral("hncPage20814"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(w.IsMdiInputActive(), 1);
    Type("G01X20Z-5F100");
    EXPECT_EQ(FieldText(Page::kX), "20");
    const auto before = m_doc->m_translator.m_ptCurrent;
    Start();  // REF: refused with the warning
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_doc->m_translator.m_ptCurrent, before);

    w.ClickPanelKey(hnc21t::kKeySingleBlock);
    ASSERT_EQ(g_OperatingMode.load(), hnc21t::kModeSingleBlock);
    Start();
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NEAR(ToolX(), 10.0, 1e-9);
    EXPECT_NEAR(ToolZ(), -5.0, 1e-9);
    EXPECT_FALSE(w.Panel().Lamp(hnc21t::kKeyCycleStart));
    // The block's end, from the work zero as the tool is: nothing is left to travel.
    for (size_t a : {size_t(0), size_t(2)}) EXPECT_NEAR(w.WorkPosition()[a], w.CurrentPosition()[a], 1e-9) << a;
    // Incremental: from where the first block ended.
    w.OnMdiKey(20322);  // F7 clears the page
    Type("G91X4Z-3");
    Start();
    EXPECT_NEAR(ToolX(), 12.0, 1e-9);
    EXPECT_NEAR(ToolZ(), -8.0, 1e-9);
    // The window has the tool from the work zero.
    EXPECT_NEAR(w.CurrentPosition()[0], 12.0, 1e-9);
    // A tool word is a block of its own: the first start plays it and stops, the next goes on.
    w.OnMdiKey(20322);
    Type("T0202");
    Type("G00G90X30Z0");
    Start();
    EXPECT_NEAR(ToolX(), 12.0, 1e-9);
    EXPECT_GT(m_doc->m_nMdiPoint, 0);
    EXPECT_EQ(FieldText(Page::kT), "0202") << "a block stopped between its lines keeps its words";
    Start();
    EXPECT_NEAR(ToolX(), 15.0, 1e-9);
    EXPECT_NEAR(ToolZ(), 0.0, 1e-9);
    EXPECT_EQ(m_doc->m_nMdiPoint, 0);
    EXPECT_EQ(FieldText(Page::kT), "");
    // A feed override of 0 holds the feed move where the tool stands till it is raised.
    SetRunFeedOverrideHook(MACHINE_HNC21T, &Hnc21tFeedOverride);
    w.OnMdiKey(20322);
    Type("G01X20F100");
    for (int k = 0; k < 10; ++k) w.ClickPanelKey(hnc21t::kKeyFeedMinus);  // 10 % a step
    w.ClickPanelKey(hnc21t::kKeyCycleStart);
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 300) QCoreApplication::processEvents();
    EXPECT_TRUE(m_run->IsActive());
    EXPECT_NEAR(ToolX(), 15.0, 1e-9);
    m_hnc->m_feedOverride = 1.0;
    while ((m_run->IsActive() || g_RunFlag.load()) && held.elapsed() < 30000) QCoreApplication::processEvents();
    EXPECT_NEAR(ToolX(), 10.0, 1e-9);
    SetRunFeedOverrideHook(MACHINE_HNC21T, nullptr);
}

// After a block has run its axis, arc, tool and M words are spent: a second block runs only the
// words typed for it, while the modal G codes, F and S stay. Under G91 a stale Z moved the axis
// again; under G90 a stale X or T word went into every later block.
TEST_F(HncMdiRunTest, ABlockThatRanSpendsItsWordsAndTheNextRunsOnlyItsOwn) {
    struct Case {
        const char* first;
        const char* second;
        double dx, dz;  // the second block's move, X a radius
        const char* motion;  // the group-1 code kept for the second block
    };
    const Case cases[] = {
        {"G00G90X20Z-5S300", "Z-8", 0.0, -3.0, "00"},
        {"G01G91X4Z-3F100S300", "Z-2", 0.0, -2.0, "01"},
        {"G01G91X4Z-3F100S300", "X6", 3.0, 0.0, "01"},
    };
    m_window->ClickPanelKey(hnc21t::kKeySingleBlock);
    for (const Case& c : cases) {
        m_window->OnMdiKey(20322);  // F7: a fresh page
        Type(c.first);
        Start();
        const double x = ToolX(), z = ToolZ();
        for (int id : {Page::kX, Page::kZ, Page::kT, Page::kM}) EXPECT_EQ(FieldText(id), "") << c.first << " field " << id;
        EXPECT_EQ(FieldText(Page::kGroup1), c.motion) << c.first;
        EXPECT_EQ(FieldText(Page::kS), "300") << c.first;
        Type(c.second);
        Start();
        EXPECT_NEAR(ToolX() - x, c.dx, 1e-9) << c.first << " then " << c.second;
        EXPECT_NEAR(ToolZ() - z, c.dz, 1e-9) << c.first << " then " << c.second;
        const std::string block = m_window->MdiRunPage()->BlockText();
        EXPECT_EQ(block.find(c.second[0] == 'X' ? 'Z' : 'X'), std::string::npos) << block;
        EXPECT_NE(block.find("G" + std::string(c.motion)), std::string::npos) << block;
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}
