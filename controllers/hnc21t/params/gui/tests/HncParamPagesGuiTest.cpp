// The parameter and PLC pages on the screen: what the cells and lamps show.
#include "controllers/hnc21t/params/gui/HncParamPagesGui.h"

#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"
#include "platform/Codepage.h"

#include <QImage>

namespace {

class HncParamPagesGuiTest : public Hnc21tFixture {
protected:
    // The font set keeps the address of this object's own font, so the font must live as long as
    // any page built with it.
    void SetUp() override {
        Hnc21tFixture::SetUp();
        m_fonts.text = &m_font;
    }
    QFont m_font{"Times New Roman", 14};
    hnc21t::HncFonts m_fonts;
};

// The lambda reads the test's own variable, so a new group reaches the cells with the next Fill.
// Group 0 reads [MACHINE] and group 2 reads [AXIS1].
TEST_F(HncParamPagesGuiTest, TheMachineParameterPageFollowsTheGroupUnlessEditing) {
    Write(InData("machine.ini"), "[MACHINE]\nNUM=1\nNAME1=diameter\nVALUE1=1\n[AXIS1]\nNUM=2\nNAME1=travel\nVALUE1=500\n");
    int group = 0;
    CHNC21PageParamMachParam page(nullptr, m_fonts, [&group] { return group; });
    EXPECT_EQ(page.NameCell(0)->GetText(), "diameter");
    EXPECT_EQ(page.NameCell(1)->GetText(), "");  // the template's second row is replaced
    EXPECT_EQ(page.NameCell(14)->objectName(), "hnc20589");
    group = 2;
    page.Fill();
    EXPECT_EQ(page.ValueCell(0)->GetText(), "500");
    page.ToggleEdit();
    group = 0;
    page.Fill();  // while editing the rows stay
    EXPECT_EQ(page.ValueCell(0)->GetText(), "500");
    // Leaving edit mode refills the page by itself: no Fill is called here, yet the cell goes from
    // AXIS1's row to group 0's.
    page.ToggleEdit();
    EXPECT_EQ(page.NameCell(0)->GetText(), "diameter");
}

TEST_F(HncParamPagesGuiTest, TheLoadPageColoursTheSelectionAndHidesTheListOffTheDisk) {
    std::vector<tag_hncbackfile> backups = {{"A.BAP", 19456, "2026-12-28", ""}, {"B.BAP", 1000, "2026-12-27", ""}};
    int loads = 0;
    CHNC21PageParamLoad page(nullptr, m_fonts, [&]() -> const std::vector<tag_hncbackfile>& { return backups; },
                             [&loads] { ++loads; });
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(page.Cell(0, 1)->GetText(), "19K");
    EXPECT_EQ(page.Cell(0, 0)->CurrentBkColor(), kt::RGB(0, 192, 0));
    page.MoveSelectionDown();
    page.MoveSelectionDown();  // no row past the last backup
    EXPECT_EQ(page.List().SelectedRow(), 1);
    EXPECT_EQ(page.Cell(0, 0)->CurrentBkColor(), kt::RGB(0, 0, 0));
    EXPECT_EQ(page.Cell(1, 2)->CurrentTextColor(), kt::RGB(255, 255, 255));
    // A child counts as visible only while its parents are shown; without show the hidden-cell
    // check below would pass regardless.
    page.resize(500, 400);
    page.show();
    page.NextMemory();
    EXPECT_FALSE(page.Cell(0, 0)->isVisible());
    EXPECT_EQ(page.MemoryLabel(1)->CurrentBkColor(), kt::RGB(0, 0, 255));
    EXPECT_EQ(page.MemoryLabel(0)->CurrentBkColor(), kt::RGB(192, 192, 192));
    page.PreviousMemory();
    EXPECT_TRUE(page.Cell(0, 0)->isVisible());
}

// Byte 1 of X has bit 7 set: its first lamp is yellow, the rest red; Y pages along with X.
TEST_F(HncParamPagesGuiTest, TheIoPageLampsShowTheImagesBits) {
    // Past byte 127 the reader returns 0 and leaves bits untouched; otherwise it fills all eight
    // and returns 1.
    auto reader = [](int isX, int byte, int bits[8]) {
        if (byte > 127) return 0;
        for (int b = 0; b < 8; ++b) bits[b] = isX && byte == 1 && b == 7 ? 1 : 0;
        return 1;
    };
    QFont courier("Courier New", 15);
    CHNC21PagePLCStatus page(nullptr, m_fonts, &courier, reader);
    page.resize(520, 420);
    page.show();
    CHNC21BlkCtrl2* x = page.Grid(1);
    const int rows = x->GetRowCount();
    ASSERT_GT(rows, 1);
    const QImage image = x->grab().toImage();
    const int line = x->LineHeight();
    // Bit 7 is the leftmost lamp, at offset 0; bit 6 lies one lamp step to its right and bit 0
    // seven.
    const auto lamp = [&](int row, int bit) {
        return image.pixelColor(CHNC21BlkCtrl2::kFirstLamp + (7 - bit) * CHNC21BlkCtrl2::kLampStep + 6, row * line + 8);
    };
    EXPECT_EQ(lamp(1, 7), QColor(255, 255, 0));
    EXPECT_EQ(lamp(1, 6), QColor(255, 0, 0));
    EXPECT_EQ(lamp(0, 7), QColor(255, 0, 0));

    // With 10 rows, for example, 128 / 10 gives page 12, which starts at byte 120. The loop
    // presses three times more than needed, so both grids must hold at the last page.
    const int last = 128 / rows;
    for (int i = 0; i < last + 3; ++i) page.NextPage();
    EXPECT_EQ(page.Paging().Page(), last);
    EXPECT_EQ(x->Page(), last);
    EXPECT_EQ(page.Grid(0)->Page(), last);
}

// A page has 42 cells, so page 3 starts at byte 3 * 42 = 126 and only two of the 128 bytes are
// left. Byte 127 gives 127 % 7 = 1, and only for kind 1.
TEST_F(HncParamPagesGuiTest, TheRegisterTableShowsTheAreasBytes) {
    CHNC21PageParamView page(nullptr, m_fonts, [](int kind, int byte) { return kind == 1 ? byte % 7 : 0; });
    page.SetRegister(1, 0);
    page.SetPage(3);
    page.Fill();
    EXPECT_EQ(page.IndexCell(0)->GetText(), "[126]");
    EXPECT_EQ(page.ValueCell(1)->GetText(), "1");  // byte 127
    EXPECT_EQ(page.IndexCell(2)->GetText(), "");
    EXPECT_EQ(page.IndexCell(41)->objectName(), "hnc21088");
}

}  // namespace
