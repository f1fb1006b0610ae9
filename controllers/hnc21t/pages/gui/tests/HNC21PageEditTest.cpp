// The HNC-21T edit page over the edit buffer: the modified flag of the editing operations and
// the save, the cursor fields, and the drawn text, caret and marked block.
#include "controllers/hnc21t/pages/gui/HNC21PageEdit.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/tests/Hnc21tFixture.h"
#include "controllers/hnc21t/pages/gui/HNC21BlkCtrl.h"
#include "controllers/hnc21t/pages/gui/HNC21PrgRichEdit.h"
#include "ui/ColorStaticST.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

class HNC21PageEditTest : public Hnc21tFixture {
protected:
    void SetUp() override {
        Hnc21tFixture::SetUp();
        m_state = std::make_unique<CStateParams_HNC21T>();
        g_HncEditBuffer.SetText("G00 X10 ;go\nM30");
        m_page = std::make_unique<CHNC21PageEdit>(nullptr, hnc21t::HncFonts{&m_font, &m_font, &m_font, &m_font, &m_font});
    }
    void TearDown() override {
        m_page.reset();
        g_HncEditBuffer.SetText("");
        g_HncEditProgramPath.clear();
        m_state.reset();
        Hnc21tFixture::TearDown();
    }
    QImage Shot() { return m_page->Editor()->grab().toImage(); }
    QFont m_font;
    std::unique_ptr<CStateParams_HNC21T> m_state;
    std::unique_ptr<CHNC21PageEdit> m_page;
};

// Any pixel of the colour inside the rectangle.
bool Has(const QImage& image, QRect r, QColor colour) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor(image.pixel(x, y)) == colour) return true;
    return false;
}

}  // namespace

TEST_F(HNC21PageEditTest, EditingMarksThePageModifiedAndASaveClearsIt) {
    CHNC21PageEdit& page = *m_page;
    page.CursorRight();
    page.CursorDown(false);
    page.UpdateCursorInfo();
    EXPECT_EQ(page.Control(20523)->GetText(), "1");
    EXPECT_EQ(page.Control(20525)->GetText(), "1");
    EXPECT_EQ(page.IsModified(), 0);
    // A refused cut leaves the flag; a refused backspace sets it all the same.
    EXPECT_EQ(page.CutBlock(), 0);
    EXPECT_EQ(page.IsModified(), 0);
    page.ResetEditor();
    page.Backspace();
    EXPECT_EQ(page.IsModified(), 1);
    Write(InBin("HNC21/E.cnc"), "");
    g_HncEditProgramPath = InBin("HNC21/E.cnc");
    std::string name;
    EXPECT_EQ(page.SaveProgram(name), 1);
    EXPECT_EQ(page.IsModified(), 0);
    EXPECT_EQ(Read(InBin("HNC21/E.cnc")), "G00 X10 ;go\r\nM30");
}

TEST_F(HNC21PageEditTest, TheTextTheCaretAndTheMarkedBlockAreDrawnInTheirColours) {
    CHNC21PageEdit& page = *m_page;
    page.show();
    const QFontMetrics fm(CHNC21BlkCtrl::OemFont());
    const int lh = fm.height() + fm.leading() - 1, cw = fm.averageCharWidth();
    QImage shot = Shot();
    EXPECT_TRUE(Has(shot, {2, 0, cw, lh}, QColor(255, 255, 255)));            // "G" white
    EXPECT_TRUE(Has(shot, {2 + cw, 0, cw, lh}, QColor(255, 255, 0)));         // "0" yellow
    EXPECT_TRUE(Has(shot, {2 + 8 * cw, 0, 3 * cw, lh}, QColor(0, 255, 0)));   // ";go" green
    EXPECT_TRUE(Has(shot, {1, 2, 2, lh - 2}, QColor(255, 255, 0)));           // the caret
    // "G00" marked: light grey behind black and blue, the caret blue inside it.
    page.DefineBlockHead();
    for (int i = 0; i < 3; ++i) page.CursorRight();
    page.DefineBlockTail();
    page.CursorLeft();
    shot = Shot();
    EXPECT_TRUE(Has(shot, {2, 0, 3 * cw, lh}, QColor(224, 224, 224)));
    EXPECT_TRUE(Has(shot, {2, 0, cw, lh}, QColor(0, 0, 0)));
    EXPECT_TRUE(Has(shot, {2 + cw, 0, 2 * cw, lh}, QColor(0, 0, 255)));
    // The blank behind the block is not marked.
    EXPECT_FALSE(Has(shot, {2 + 3 * cw, 0, cw, lh}, QColor(224, 224, 224)));
    // The cursor line's bar, for one paint.
    page.ResetEditor();
    page.Editor()->DrawCursorLineBar();
    shot = Shot();
    EXPECT_EQ(QColor(shot.pixel(290, lh / 2)), QColor(192, 192, 102));
    EXPECT_FALSE(page.Editor()->CursorLineBar());
}
