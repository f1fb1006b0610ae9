// The HNC-21T drawn hand wheel on the screen: its ticks over the picture, a drag that jogs, and
// the details switch's box.
#include "controllers/hnc21t/gui/LumoHandWheel_HNC21T.h"

#include "platform/MessageBox.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Sends QTest mouse events to a real CLumoHandWheel_HNC21T and watches its steps, its pixels and
// its message boxes. The fixture puts m_c in place of the shared conditions and m_steps in place
// of the run, while Boxes records each message and answers OK, so no box waits for a user. With
// the centre at (60, 60) and a radius of 50, the press at (110, 60) lies on the right-hand rim.
struct Boxes : kt::MessageBoxSink {
    std::vector<std::string> texts;
    int Show(const kt::MessageBoxRequest& r) override {
        texts.push_back(r.text);
        return kt::IDOK;
    }
};

class LumoHandWheelHnc21tTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_wheel.resize(120, 120);
        QPixmap picture(120, 120);
        picture.fill(QColor(30, 30, 90));
        m_wheel.SetBitmap(picture);
        m_wheel.SetGeometry(60, 60, 50);
        m_wheel.SetConditionsSource([this] { return m_c; });
        m_wheel.SetStepSink([this](int axis, long amount) { m_steps.emplace_back(axis, amount); });
        m_boxes = std::make_unique<kt::ScopedMessageBoxSink>(&m_recorder);
        m_wheel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_wheel));
    }
    // Counts exact white only; the blue fill of the picture does not match, so what is counted
    // comes from the ticks.
    int WhitePixels() {
        const QImage image = m_wheel.grab().toImage();
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) white += image.pixelColor(x, y) == QColor(Qt::white);
        return white;
    }

    CLumoHandWheel_HNC21T m_wheel;
    CHandWheelDrag_HNC21T::Conditions m_c;
    std::vector<std::pair<int, long>> m_steps;
    Boxes m_recorder;
    // Declared after m_recorder, so it is destroyed first, while the sink it points to still
    // exists.
    std::unique_ptr<kt::ScopedMessageBoxSink> m_boxes;
};

TEST_F(LumoHandWheelHnc21tTest, DraggingClockwiseJogsAndTurnsTheTicks) {
    const QImage before = m_wheel.grab().toImage();
    EXPECT_GT(WhitePixels(), 50 * 5);  // 50 ticks of at least 5 pixels
    m_c.axis = 2;
    QTest::mousePress(&m_wheel, Qt::LeftButton, {}, QPoint(110, 60));
    QTest::mouseMove(&m_wheel, QPoint(110, 70));  // clockwise on the screen
    QTest::mouseRelease(&m_wheel, Qt::LeftButton, {}, QPoint(110, 70));
    ASSERT_EQ(m_steps.size(), 1u);
    EXPECT_EQ(m_steps[0].first, 2);
    EXPECT_GT(m_steps[0].second, 0);
    // On the right-hand rim a move from y 60 to 70 goes down, which is clockwise; the step is then
    // positive while the rotation falls below 0.
    EXPECT_LT(m_wheel.Drag().Rotation(), 0.0);
    EXPECT_NE(m_wheel.grab().toImage(), before);
    EXPECT_TRUE(m_recorder.texts.empty());
}

TEST_F(LumoHandWheelHnc21tTest, TheDetailsSwitchShowsItsBoxInsteadOfTurning) {
    // With details set, the press ends in the box and starts no drag, so the move that follows has
    // nothing to turn.
    m_c.details = 1;
    QTest::mousePress(&m_wheel, Qt::LeftButton, {}, QPoint(110, 60));
    QTest::mouseMove(&m_wheel, QPoint(110, 70));
    EXPECT_EQ(m_recorder.texts, std::vector<std::string>{"No Details"});
    EXPECT_TRUE(m_steps.empty());
    EXPECT_EQ(m_wheel.Drag().Rotation(), 0.0);
}

}  // namespace
