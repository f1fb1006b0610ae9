// The round button drawn into an image: the face of each state, the focus frame, the rounded mask
// and the greyed text.
#include "server/controls/RoundButton.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QImage Draw(CRoundButton& button) { return button.grab().toImage().convertToFormat(QImage::Format_RGB32); }

int CountNear(const QImage& image, QColor colour, int tolerance) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                 std::abs(c.blue() - colour.blue()) <= tolerance;
        }
    return n;
}

TEST(RoundButtonTest, FacesFramesAndText) {
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    CRoundButton button("&Mark");
    button.setFont(font);
    button.resize(100, 40);

    // Row y of the face takes colour min(63, y * 63 / 36); at y 30 that is 52.
    button.setDown(false);
    const QImage normal = Draw(button);
    EXPECT_FALSE(button.Highlighted());
    EXPECT_EQ(normal.pixelColor(5, 30), CRoundButton::FaceColor(52, false));
    EXPECT_EQ(CRoundButton::FaceColor(52, false), QColor(238, 238, 245));

    // Pressed without focus: the highlighted face, and no frame at the inner left edge.
    button.setDown(true);
    const QImage pressed = Draw(button);
    EXPECT_TRUE(button.Highlighted());
    EXPECT_FALSE(button.Focused());
    EXPECT_EQ(pressed.pixelColor(5, 30), CRoundButton::FaceColor(52, true));
    EXPECT_EQ(pressed.pixelColor(2, 20), CRoundButton::FaceColor(20 * 63 / 36, true));
    EXPECT_EQ(CountNear(pressed, QColor(153, 198, 252), 0), 0);
    button.setDown(false);

    // The mask cuts the corners.
    EXPECT_FALSE(button.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(button.mask().contains(QPoint(50, 20)));

    // Text: black when enabled, grey and none black when disabled.
    EXPECT_GT(CountNear(normal, Qt::black, 40), 20);
    button.setEnabled(false);
    const QImage disabled = Draw(button);
    EXPECT_GT(CountNear(disabled, QColor(128, 128, 128), 10), 20);
    int blackInside = 0;
    for (int y = 4; y < 36; ++y)
        for (int x = 4; x < 96; ++x) blackInside += disabled.pixelColor(x, y).lightness() < 60;
    EXPECT_EQ(blackInside, 0);
    EXPECT_EQ(disabled.pixelColor(5, 30), CRoundButton::FaceColor(52, false));
}

TEST(RoundButtonTest, TheFocusedButtonHasItsBlueFrame) {
    QWidget window;
    auto* button = new CRoundButton("OK", &window);
    button->resize(100, 40);
    window.resize(120, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = Draw(*button);
    EXPECT_TRUE(button->Focused());
    EXPECT_EQ(focused.pixelColor(2, 20), QColor(153, 198, 252));   // the left pen
    EXPECT_EQ(focused.pixelColor(50, 2), QColor(162, 201, 255));   // the top pen
    EXPECT_EQ(focused.pixelColor(5, 30), CRoundButton::FaceColor(52, true));
}

}  // namespace
