// The MDI menu's coordinate-system page and MDI run page without their windows: the words typed
// into the zero points and into the run page's fields, the block the fields compose, and its
// translation from where the tool stands.
#include "controllers/hnc21t/pages/HncCoordPage.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/pages/tests/RecordingZeroPoints.h"

#include "controllers/hnc21t/translator/tests/TranslatorFixture.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace hnc21t;

namespace {

class Document : public CMachiningDocument {
public:
    void LoadRunProgram(int) override {}
};

class HncMdiPagesTest : public TranslatorFixture {
protected:
    void SetUp() override {
        TranslatorFixture::SetUp();
        m_state->SetCurrentTool(1);
        g_LangMain.SetValue("TOOL", "NOTOOL", "No tool T%d");
        m_doc = std::make_unique<Document>();
        m_doc->SetToolOffsetVector(300, 0, 380);
        m_page = std::make_unique<CHNC21PageMDIRun>(*m_state);
    }
    void TearDown() override {
        m_page.reset();
        m_doc.reset();
        TranslatorFixture::TearDown();
    }
    // The tool at (310, 390), the work zero at (300, 380), view frame, X a radius.
    static CHNC21PageMDIRun::Start At() {
        CHNC21PageMDIRun::Start s;
        s.x = 310, s.z = 390;
        s.origin[0] = 300, s.origin[2] = 380;
        return s;
    }
    // The lines typed one after the other, then the block translated.
    int Run(std::initializer_list<const char*> lines, ToolPathPointStore& points) {
        for (const char* l : lines) m_page->OnEnter(l);
        m_boxes.Clear();
        return m_page->RunBlock(At(), points);
    }
    const std::string& Text(int id) const { return m_page->GetField(id).text; }
    bool Shown(int id) const { return m_page->GetField(id).visible; }

    std::unique_ptr<Document> m_doc;
    std::unique_ptr<CHNC21PageMDIRun> m_page;
};

using Page = CHNC21PageMDIRun;

}  // namespace

TEST_F(HncMdiPagesTest, TypedLinesFillTheFields) {
    m_page->OnEnter("  g1x20z-5f100 ");
    EXPECT_EQ(Text(Page::kGroup1), "01");
    EXPECT_EQ(Text(Page::kX), "20");
    EXPECT_EQ(Text(Page::kZ), "-5");
    EXPECT_EQ(Text(Page::kF), "100");
    EXPECT_TRUE(Shown(Page::kXUnit));
    EXPECT_TRUE(Shown(Page::kXDistance));
    EXPECT_EQ(m_page->IsEmpty(), 0);
    // A G word alone leaves the page empty; the plane code shows its name.
    Page fresh(*m_state);
    fresh.OnEnter("G17");
    EXPECT_EQ(fresh.GetField(Page::kPlane).text, "17");
    EXPECT_EQ(fresh.GetField(Page::kPlaneName).text, "XY");
    EXPECT_EQ(fresh.IsEmpty(), 1);
    // G91 names the distance mode of the axes; X alone empties X and hides its labels.
    m_page->OnEnter("G91");
    EXPECT_EQ(Text(Page::kXDistance), "G91");
    m_page->OnEnter("X");
    EXPECT_EQ(Text(Page::kX), "");
    EXPECT_FALSE(Shown(Page::kXUnit));
    EXPECT_FALSE(Shown(Page::kXDistance));
    EXPECT_EQ(Text(Page::kZ), "-5");
    // Letters without a field and codes outside the groups change nothing.
    m_page->OnEnter("Q5G44");
    EXPECT_EQ(Text(Page::kGroup1), "01");
}

TEST_F(HncMdiPagesTest, TheFieldsComposeOneBlockWithTheToolOnALineOfItsOwn) {
    m_page->OnEnter("T0202");
    m_page->OnEnter("G00X40");
    EXPECT_EQ(m_page->ComposeBlock(), "T0202\nG18G21G94G00G90X40F79.000");
    m_page->OnEnter("G91Z-2S300M03");
    EXPECT_EQ(m_page->ComposeBlock(), "T0202\nG18G21G94G00G91X40G91Z-2M03F79.000S300");
    m_page->ClearPage();
    EXPECT_EQ(m_page->ComposeBlock(), "G18G21G94G00G90");
    EXPECT_EQ(m_page->IsEmpty(), 1);
}

// The block's points start at the tool and end where its words say, from the work zero.
TEST_F(HncMdiPagesTest, ABlockTranslatesFromTheToolsPosition) {
    ToolPathPointStore points;
    ASSERT_EQ(Run({"G01X20Z-5F100"}, points), 1);
    ASSERT_GT(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].m_dX, 310.0);
    EXPECT_DOUBLE_EQ(points[0].m_dZ, 390.0);
    const ToolPathPoint last = points[points.size() - 1];
    EXPECT_DOUBLE_EQ(last.m_dX, 310.0);  // X 20 is a diameter
    EXPECT_DOUBLE_EQ(last.m_dZ, 375.0);
    EXPECT_EQ(last.m_nMotion, 1);
    EXPECT_FLOAT_EQ(last.m_fFeed, 100.0f);
    EXPECT_DOUBLE_EQ(last.m_dZeroOffset[0], 300.0);
    // The feed move is cut into millimetre steps as a program's.
    EXPECT_GE(points.size(), 15u);
}

TEST_F(HncMdiPagesTest, RefusedBlocksSayWhyAndGiveNoPoints) {
    const struct {
        std::vector<const char*> lines;
        const char* shown;
    } cases[] = {
        {{"T0505", "X10"}, "No tool T5"},
        {{"G91", "G92X10"}, "There is an error in \"G18G21G94G92G91X10\"!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        m_page->ClearPage();
        m_page->OnEnter("G00");
        m_state->m_toolWord = 4;
        for (const char* l : c.lines) m_page->OnEnter(l);
        ToolPathPointStore points;
        m_boxes.Clear();
        EXPECT_EQ(m_page->RunBlock(At(), points), 0);
        EXPECT_EQ(points.size(), 0u);
        ASSERT_FALSE(m_boxes.Shown().empty());
        EXPECT_EQ(m_boxes.Shown()[0].text, c.shown);
    }
}

// G54 takes its zero from the table (diameters halved) and the common shift beside the screen's
// correction; G28 passes its point and goes home, G29 comes back through that point.
TEST_F(HncMdiPagesTest, WorkSystemsAndReferenceReturns) {
    m_state->m_workCoord.m_systems[1] = {40.0, 0.0, 10.0};
    m_state->m_workCoord.m_systems[0] = {20.0, 0.0, 6.0};
    ToolPathPointStore points;
    ASSERT_EQ(Run({"G54X0Z0"}, points), 1);
    ToolPathPoint last = points[points.size() - 1];
    EXPECT_DOUBLE_EQ(last.m_dX, 300.0 + (40.0 + 20.0) / 2.0);
    EXPECT_DOUBLE_EQ(last.m_dZ, 380.0 + 10.0 + 6.0);

    double home[3] = {0, 0, 0};
    m_doc->GetReferencePosition(home);
    m_page->ClearPage();
    ASSERT_EQ(Run({"G28X30"}, points), 1);
    EXPECT_DOUBLE_EQ(m_state->m_g28Point[0], 315.0);
    last = points[points.size() - 1];
    EXPECT_DOUBLE_EQ(last.m_dX, home[0]);
    EXPECT_DOUBLE_EQ(last.m_dZ, 390.0);  // Z not given stays

    m_page->ClearPage();
    ASSERT_EQ(Run({"G29X10"}, points), 1);
    bool via = false;
    for (const ToolPathPoint& p : points) via = via || (p.m_dX == 315.0 && p.m_dZ == m_state->m_g28Point[2]);
    EXPECT_TRUE(via);
    last = points[points.size() - 1];
    EXPECT_DOUBLE_EQ(last.m_dX, 305.0);
}

// The coordinate page stores X and Z words into its zero point and shows them.
TEST_F(HncMdiPagesTest, TheCoordinatePageStoresTypedZeroPoints) {
    const struct {
        int page;
        const char* typed;
        double x, z;  // stored (page 0 .. 5: the table; 6, 7: the window's zero)
        CHNC21PageCoord::EnterResult result;
    } cases[] = {
        {0, "X100Z-20.5", 100.0, -20.5, CHNC21PageCoord::EnterResult::Stored},
        {1, "z5", 1.0, 5.0, CHNC21PageCoord::EnterResult::Stored},
        {0, "AX5", 1.0, 2.0, CHNC21PageCoord::EnterResult::Nothing},
        {0, "X", 1.0, 2.0, CHNC21PageCoord::EnterResult::Nothing},
        {0, "Z7X8", 8.0, 7.0, CHNC21PageCoord::EnterResult::Stored},
        {0, "X5Y3Z2", 5.0, 2.0, CHNC21PageCoord::EnterResult::Stored},
        {0, "X.", 1.0, 2.0, CHNC21PageCoord::EnterResult::NotANumber},
        {0, "X1,5", 1.0, 2.0, CHNC21PageCoord::EnterResult::NotANumber},
        {6, "X60Z-2", 60.0, -2.0, CHNC21PageCoord::EnterResult::Stored},
        {7, "X10", 10.0, 2.0, CHNC21PageCoord::EnterResult::Stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RecordingZeroPoints zero;
        zero.work = zero.relative = {1.0, 0.0, 2.0};
        for (auto& system : m_state->m_workCoord.m_systems) system = {1.0, 0.0, 2.0};
        m_state->m_recompile = {0, 0, 0};
        CHNC21PageCoord page(*m_state, zero);
        page.SetPage(c.page);
        EXPECT_EQ(page.OnEnter(c.typed), c.result);
        const Vec3 stored = c.page == 6 ? zero.work : c.page == 7 ? zero.relative : m_state->m_workCoord.m_systems[size_t(c.page + 1)];
        EXPECT_DOUBLE_EQ(stored[0], c.x);
        EXPECT_DOUBLE_EQ(stored[2], c.z);
        // A refused number shows the stored value again.
        if (c.result == CHNC21PageCoord::EnterResult::NotANumber) {
            EXPECT_EQ(page.XValue(), "    1.000");
        }
        if (c.page <= 5 && c.page != 1) {
            EXPECT_EQ(m_state->m_workCoord.m_systems[2][2], 2.0);
        }
        EXPECT_EQ(m_state->m_recompile[0], c.result == CHNC21PageCoord::EnterResult::Stored && c.page <= 6 ? 1 : 0);
        EXPECT_EQ(zero.system, c.page == 7 ? 2 : -1);
    }
    RecordingZeroPoints zero;
    m_state->m_workCoord.m_systems[1] = {100.0, 0.0, -20.5};
    CHNC21PageCoord page(*m_state, zero);
    EXPECT_EQ(page.Title(), "Work coordinates G54");
    EXPECT_EQ(page.XValue(), "  100.000");
    EXPECT_EQ(page.OnEnter("X12.25"), CHNC21PageCoord::EnterResult::Stored);
    EXPECT_EQ(page.XValue(), "12.250");
    page.SetPage(9);
    EXPECT_EQ(page.Page(), 0);
    page.SetPage(6);
    EXPECT_EQ(page.Title(), "Current work coordinates");

    // The stored G54 is in register.lib before the state ends (a killed KTMAC keeps it).
    CStateParams_HNC21T reread;
    ASSERT_TRUE(reread.LoadRegisters());
    EXPECT_DOUBLE_EQ(reread.m_workCoord.m_systems[1][0], 12.25);
}
