/*
 * Drives the colour page, the colour list and the edit that reports pastes, and checks what they
 * store and paint. On the page, a mouse press on a swatch runs the scripted chooser, its answer
 * lands in three of the nine bytes of m_byColors, and a grab of the swatch shows the result. The
 * list's DrawRow paints into a plain image whose pixels are read back. The paste test compares
 * what the parent has received before and after pending events are processed.
 */
#include "ModalDriver.h"
#include "ScriptedChooser.h"
#include "TestSupport.h"

#include "platform/gui/MessageWindow.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/BuiltInEdit.h"
#include "sharedlib/dialogs/ColorChooser.h"
#include "sharedlib/dialogs/ColorListCBox.h"
#include "sharedlib/dialogs/ViewColorSetting.h"
#include "ui/GradientStatic.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <optional>

namespace {

using lumotest::ScriptedChooser;

// A parent window that counts the messages reaching it.
class MessageCounter : public kt::MessageWindow<QWidget> {
public:
    // Records just the message number and answers 0. The two parameters are dropped because the
    // tests compare which messages arrived, not what they carried.
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM, kt::LPARAM) override {
        messages.push_back(message);
        return 0;
    }
    std::vector<unsigned> messages;
};

// Nine different values, so a write to a wrong or swapped byte cannot go unnoticed. They form
// three red, green, blue triples starting at 0, 3 and 6.
std::array<std::uint8_t, 9> Bytes() { return {10, 20, 30, 40, 50, 60, 70, 80, 90}; }

// The height fraction decides which colour is being edited: 0.25 hits the upper half of a swatch
// and 0.75 the lower. Press and release go to the same point, as in a real click.
void PressAt(CViewColorSetting& page, CGradientStatic* swatch, double fractionY) {
    QPoint point(swatch->width() / 2, int(swatch->height() * fractionY));
    QTest::mousePress(swatch, Qt::LeftButton, {}, point);
    QTest::mouseRelease(swatch, Qt::LeftButton, {}, point);
}

// The colour a swatch shows at the middle of a height (between its caption strips).
QColor SwatchColor(QWidget* swatch, double fractionY) {
    // grab() renders the widget itself, so other windows on the screen cannot disturb the sample.
    QImage image = swatch->grab().toImage();
    return image.pixelColor(image.width() * 3 / 4, int(image.height() * fractionY));
}

// Up to 12 steps of difference per channel are accepted: a red of 22 still matches 10, while 23
// does not. The samples are taken some way inside the swatch, so an exact match is not demanded.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 && std::abs(a.blue() - b.blue()) <= 12;
}

using ColorControlsTest = lumotest::InstalledTextsTest;

TEST_F(ColorControlsTest, SwatchHalfClickedIsTheColourThatChanges) {
    ScriptedChooser chooser;
    QWidget owner;
    CViewColorSetting page;
    page.CreatePage(&owner);
    // Set after CreatePage here but before it in the language test; the swatches must show the
    // stored bytes in this order too.
    page.m_byColors = Bytes();
    owner.resize(page.size());
    owner.show();
    ASSERT_TRUE(page.IsInitialised());
    EXPECT_EQ(page.BackgroundSwatch()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(Near(SwatchColor(page.BackgroundSwatch(), 0.2), QColor(10, 20, 30)));
    EXPECT_TRUE(Near(SwatchColor(page.BackgroundSwatch(), 0.8), QColor(40, 50, 60)));

    // Cancel in the colour dialog changes none of the nine bytes.
    PressAt(page, page.BackgroundSwatch(), 0.25);
    // The chooser has been given no answer yet, which counts as Cancel. It still has to have run
    // once.
    EXPECT_EQ(chooser.runs, 1);
    // The dialog starts from black, not from the 10, 20, 30 of the half that was clicked.
    EXPECT_EQ(chooser.initialColour, kt::RGB(0, 0, 0));
    EXPECT_EQ(page.m_byColors, Bytes());

    // One click and the index of the first of the three bytes it must change.
    struct Case {
        CGradientStatic* swatch;
        double y;
        int first;
    };
    // The background swatch holds two colours, one per half, at bytes 0 and 3. The G-code swatch
    // is clicked in its middle and owns the triple at 6.
    const Case cases[] = {{page.BackgroundSwatch(), 0.25, 0}, {page.BackgroundSwatch(), 0.75, 3}, {page.GCodeSwatch(), 0.5, 6}};
    for (const Case& c : cases) {
        // Starting again from the known bytes keeps the change of one case out of the next.
        page.m_byColors = Bytes();
        chooser.answer = kt::RGB(200, 201, 202);
        PressAt(page, c.swatch, c.y);
        // With first = 3 the expected bytes are 10, 20, 30, 200, 201, 202, 70, 80, 90, so the
        // neighbouring triples are checked as untouched as well.
        auto expected = Bytes();
        expected[size_t(c.first)] = 200;
        expected[size_t(c.first) + 1] = 201;
        expected[size_t(c.first) + 2] = 202;
        EXPECT_EQ(page.m_byColors, expected) << c.first;
    }
    EXPECT_TRUE(Near(SwatchColor(page.GCodeSwatch(), 0.5), QColor(200, 201, 202)));

    // Escape on a page never closes it; the dialog around it decides.
    QTest::keyClick(&page, Qt::Key_Escape);
    EXPECT_TRUE(page.isVisible());
}

TEST_F(ColorControlsTest, ViewColourPageShowsItsCaptionsInBothLanguages) {
    for (int language : {0, 1}) {
        // The language has to be chosen before the page is created, since a new page is built for
        // each pass and its captions are read straight afterwards.
        SetLUMODllLanguage(language);
        QWidget owner;
        CViewColorSetting page;
        page.m_byColors = {40, 60, 120, 200, 220, 255, 255, 255, 255};
        page.CreatePage(&owner);
        owner.resize(page.size());
        owner.show();
        auto* group = page.Item<QGroupBox>(1120);
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->title().isEmpty());
        EXPECT_EQ(group->title(), language ? "Machine View Background Color" : QString::fromUtf8("机床视图背景颜色"));
        EXPECT_FALSE(page.Item<QGroupBox>(1121)->title().isEmpty());
        EXPECT_TRUE(lumotest::SaveShot(page, language ? "lumo_viewcolor_en" : "lumo_viewcolor_cn"));
    }
}

TEST(ColorListCBoxTest, RowsKeepTheirColoursAndClearOnce) {
    CColorListCBox list;
    EXPECT_TRUE(list.Cleared());
    // Adding returns the index of the new row, counted from 0. SetItemColor also returns the row
    // on success, and -1 for a row outside the list.
    EXPECT_EQ(list.AddColorString("Bed", kt::RGB(1, 2, 3)), 0);
    EXPECT_EQ(list.AddColorString("Spindle", kt::RGB(4, 5, 6)), 1);
    EXPECT_EQ(list.SetItemColor(1, kt::RGB(7, 8, 9)), 1);
    EXPECT_EQ(list.GetItemColor(1), kt::RGB(7, 8, 9));
    EXPECT_EQ(list.SetItemColor(2, kt::RGB(0, 0, 0)), -1);  // the row count itself
    EXPECT_EQ(list.SetItemColor(-1, kt::RGB(0, 0, 0)), -1);
    EXPECT_EQ(list.GetItemColor(1), kt::RGB(7, 8, 9));
    // Filled between creation and being taken over: not cleared again, row 0 selected.
    list.Attach();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentRow(), 0);
}

TEST(ColorListCBoxTest, RowShowsAFramedSwatchInTheFirstQuarter) {
    QImage image(200, 20, QImage::Format_RGB32);
    // Magenta marks pixels that nobody painted. The check at (1, 1) would still find it if DrawRow
    // left the row's background alone.
    image.fill(Qt::magenta);
    {
        // The inner block ends the painter before the pixels are read. The second painter below
        // lives until the end of the test and is therefore ended by hand.
        QPainter painter(&image);
        CColorListCBox::DrawRow(painter, image.rect(), "Bed", kt::RGB(0, 128, 0), false, false, false);
    }
    EXPECT_EQ(image.pixelColor(25, 10), QColor(0, 128, 0));  // inside the swatch
    EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::black));  // its frame, 2 pixels in
    // The row is 200 pixels wide, so its first quarter ends at 50: column 49 is still frame and
    // column 51 is past the swatch.
    EXPECT_EQ(image.pixelColor(49, 10), QColor(Qt::black));  // right edge at a quarter
    EXPECT_NE(image.pixelColor(51, 10), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(1, 1), kt::ToQColor(kt::SystemColor(QPalette::Base)));

    QPainter painter(&image);
    CColorListCBox::DrawRow(painter, image.rect(), "Bed", kt::RGB(0, 128, 0), false, false, true);
    painter.end();
    EXPECT_NE(image.pixelColor(25, 10), QColor(0, 128, 0));  // a disabled row greys its swatch
}

TEST(BuiltInEditTest, PasteTellsTheParentFirst) {
    // Declared before the edit so that the edit, its child, is destroyed first. In the opposite
    // order the parent would try to delete a child living on the stack.
    MessageCounter parent;
    CBuiltInEdit edit(&parent);
    parent.show();
    edit.setFocus();
    QGuiApplication::clipboard()->setText("pasted");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "pasted");
    EXPECT_TRUE(parent.messages.empty());  // posted, not sent
    // Delivers the posted message. By now the text is already in the edit, so the parent can read
    // the new content when it is told.
    QCoreApplication::processEvents();
    ASSERT_EQ(parent.messages.size(), 1u);
    EXPECT_EQ(parent.messages[0], WM_PASTE);
}

}  // namespace
