#include "machining/gui/LumoHandWheel.h"

#include "platform/MessageBox.h"
#include "ui/HandUnitPanel.h"
#include "ui/HandUnitServices.h"

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

struct Boxes : kt::MessageBoxSink {
    std::vector<std::string> texts;
    int Show(const kt::MessageBoxRequest& r) override {
        texts.push_back(r.text);
        return kt::IDOK;
    }
};

class LumoHandWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_wheel.resize(140, 160);
        QPixmap knob(140, 160);
        knob.fill(QColor(40, 40, 48));
        m_wheel.SetKnobBitmap(knob);
        m_wheel.SetCentreAndSize(68, 89, 60);
        m_c.mode = 9;
        m_c.axis = 2;
        m_c.increment = 0.01;
        m_wheel.SetConditionsSource([this] { return m_c; });
        m_wheel.SetStepSink([this](int axis, long um) { m_steps.emplace_back(axis, um); });
        m_old = kt::SetMessageBoxSink(&m_boxes);
        m_wheel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_wheel));
    }
    void TearDown() override { kt::SetMessageBoxSink(m_old); }
    // The point at `radius` and angle `a` (counter-clockwise, y up) round the centre.
    static QPoint At(double radius, double a) {
        return QPoint(68 + int(std::lround(radius * std::cos(a))), 89 - int(std::lround(radius * std::sin(a))));
    }
    int RedPixels() {
        const QImage image = m_wheel.grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
            }
        return red;
    }

    CLumoHandWheel m_wheel;
    CLumoHandWheel::Conditions m_c;
    std::vector<std::pair<int, long>> m_steps;
    Boxes m_boxes;
    kt::MessageBoxSink* m_old = nullptr;
};

TEST_F(LumoHandWheelTest, DraggingTheDialSendsItsPulsesOnlyInTheHandWheelMode) {
    // A quarter turn counter-clockwise from outside the wheel: -13 pulses of 0.01 mm, no repeat.
    QTest::mousePress(&m_wheel, Qt::LeftButton, {}, At(40, 0));
    EXPECT_FALSE(m_wheel.Pulses().TimerRunning());
    QTest::mouseMove(&m_wheel, At(40, kPi / 4));
    QTest::mouseMove(&m_wheel, At(40, kPi / 2));
    QTest::mouseRelease(&m_wheel, Qt::LeftButton, {}, At(40, kPi / 2));
    long total = 0;
    for (const auto& [axis, um] : m_steps) {
        EXPECT_EQ(axis, 2);
        total += um;
    }
    EXPECT_LE(total, -120);
    EXPECT_GE(total, -140);
    EXPECT_NEAR(m_wheel.Pulses().Angle(), kPi / 2, 0.05);
    // Another mode: the dial turns back, nothing is sent.
    m_steps.clear();
    m_c.mode = 0;
    QTest::mousePress(&m_wheel, Qt::LeftButton, {}, At(40, kPi / 2));
    QTest::mouseMove(&m_wheel, At(40, kPi / 4));
    QTest::mouseMove(&m_wheel, At(40, 0));
    QTest::mouseRelease(&m_wheel, Qt::LeftButton, {}, At(40, 0));
    EXPECT_TRUE(m_steps.empty());
    EXPECT_NEAR(m_wheel.Pulses().Angle(), 0.0, 0.05);
}

void Roll(QWidget& w, int eighths) {
    QWheelEvent e(QPointF(68, 89), w.mapToGlobal(QPointF(68, 89)), QPoint(), QPoint(0, eighths), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

// Where the owner asks for it, each step of the mouse wheel is one detent: one division of the
// dial and one pulse, clockwise rolled away; finer wheels add up to whole steps.
TEST_F(LumoHandWheelTest, TheMouseWheelTurnsTheDialADetentAStep) {
    Roll(m_wheel, 120);
    EXPECT_TRUE(m_steps.empty()) << "off unless the owner asks";
    m_wheel.SetMouseWheelTurns(true);
    Roll(m_wheel, 120);
    Roll(m_wheel, 120);
    EXPECT_EQ(m_steps, (std::vector<std::pair<int, long>>{{2, 10}, {2, 10}}));
    EXPECT_NEAR(m_wheel.Pulses().Angle(), -2 * 2 * kPi / 50, 1e-9);
    m_steps.clear();
    for (int i = 0; i < 3; ++i) Roll(m_wheel, -40);
    EXPECT_EQ(m_steps, (std::vector<std::pair<int, long>>{{2, -10}}));
    EXPECT_NEAR(m_wheel.Pulses().Angle(), -2 * kPi / 50, 1e-9);
    m_steps.clear();
    Roll(m_wheel, 360);
    EXPECT_EQ(m_steps, (std::vector<std::pair<int, long>>{{2, 30}}));
    // Outside the hand-wheel mode the dial turns and nothing is sent; the static display turns
    // nothing.
    m_steps.clear();
    m_c.mode = 0;
    Roll(m_wheel, 120);
    EXPECT_TRUE(m_steps.empty());
    const double angle = m_wheel.Pulses().Angle();
    m_c.staticDisplay = 1;
    Roll(m_wheel, 120);
    EXPECT_EQ(m_wheel.Pulses().Angle(), angle);
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(LumoHandWheelTest, AHeldButtonInsideTheWheelStepsOnePulseARepeat) {
    QTest::mousePress(&m_wheel, Qt::LeftButton, {}, At(10, 0));
    ASSERT_TRUE(m_wheel.Pulses().TimerRunning());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_steps.size() >= 5; }, 10000));
    QTest::mouseRelease(&m_wheel, Qt::LeftButton, {}, At(10, 0));
    const size_t held = m_steps.size();
    // The left button turns the dial 3.6 degrees a repeat and steps minus one pulse.
    for (const auto& step : m_steps) EXPECT_EQ(step, (std::pair<int, long>{2, -10}));
    EXPECT_NEAR(m_wheel.Pulses().Angle(), double(held) * 3.6 * kPi / 180, 1e-9);
    QTest::qWait(450);
    EXPECT_EQ(m_steps.size(), held) << "released: the repeat ends";
    // The right button repeats the other way; a press outside the wheel does not repeat.
    m_steps.clear();
    QTest::mousePress(&m_wheel, Qt::RightButton, {}, At(10, 0));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_steps.empty(); }, 10000));
    QTest::mouseRelease(&m_wheel, Qt::RightButton, {}, At(10, 0));
    EXPECT_EQ(m_steps.front(), (std::pair<int, long>{2, 10}));
    m_steps.clear();
    QTest::mousePress(&m_wheel, Qt::RightButton, {}, At(45, 0));
    QTest::qWait(450);
    QTest::mouseRelease(&m_wheel, Qt::RightButton, {}, At(45, 0));
    EXPECT_TRUE(m_steps.empty());
}

TEST_F(LumoHandWheelTest, StaticDisplayOnlyShowsTheNoDetailsBox) {
    m_c.staticDisplay = 1;
    QTest::mousePress(&m_wheel, Qt::LeftButton, {}, At(10, 0));
    EXPECT_EQ(m_boxes.texts, std::vector<std::string>{"No Details"});
    EXPECT_FALSE(m_wheel.Pulses().Dragging());
    EXPECT_FALSE(m_wheel.Pulses().TimerRunning());
    QTest::mouseRelease(&m_wheel, Qt::LeftButton, {}, At(10, 0));
    EXPECT_TRUE(m_steps.empty());
}

TEST_F(LumoHandWheelTest, TheMakersLetteringIsDrawnOnPanelTypesSixAndFortyFive) {
    const std::pair<int, bool> cases[] = {{0, false}, {6, true}, {45, true}, {7, false}};
    for (const auto& [type, lettered] : cases) {
        m_c.panelType = type;
        EXPECT_EQ(RedPixels() > 20, lettered) << "panel type " << type;
    }
    // The dial is drawn over the knob in white.
    const QImage image = m_wheel.grab().toImage();
    EXPECT_EQ(image.pixelColor(At(57, kPi / 2)), QColor(Qt::white));
}

// The hand unit holds the wheel with the installation's knob, centred where its dial turns.
TEST(LumoHandWheelInHandUnit, TheHandUnitsWheelTurnsItsDialOverTheKnob) {
    struct Services : HandUnitServices {
        CHandWheelControl* CreateHandWheel(QWidget* parent) override { return new CLumoHandWheel(parent); }
    } services;
    SetHandUnitServices(&services);
    const QPixmap knob(QStringLiteral(KT_DIST_DIR "/bin/image/panels/handwheel.bmp"));
    ASSERT_FALSE(knob.isNull());
    EXPECT_EQ(knob.size(), QSize(137, 155));
    {
        CHandUnitPanel panel;
        ASSERT_TRUE(panel.Create());
        auto* wheel = dynamic_cast<CLumoHandWheel*>(panel.HandWheel());
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(wheel->Pulses().CentreX(), 68);
        EXPECT_EQ(wheel->Pulses().Size(), 60);
        wheel->SetKnobBitmap(knob);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        std::vector<std::pair<int, long>> steps;
        wheel->SetStepSink([&](int axis, long um) { steps.emplace_back(axis, um); });
        CLumoHandWheel::Conditions c;
        c.mode = 9, c.axis = 1, c.increment = 0.1;
        wheel->SetConditionsSource([&c] { return c; });
        // A drag across the top of the dial, clockwise: positive pulses on Y.
        QTest::mousePress(wheel, Qt::LeftButton, {}, QPoint(28, 50));
        QTest::mouseMove(wheel, QPoint(68, 30));
        QTest::mouseMove(wheel, QPoint(108, 50));
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, QPoint(108, 50));
        ASSERT_FALSE(steps.empty());
        for (const auto& [axis, um] : steps) {
            EXPECT_EQ(axis, 1);
            EXPECT_GT(um, 0);
        }
        const QImage shot = panel.grab().toImage();
        if (const char* dir = std::getenv("KT_SHOT_DIR")) shot.save(QString::fromLocal8Bit(dir) + "/hand_unit_wheel.png");
        // The hub of the knob lies under the wheel's centre.
        const QColor hub = wheel->grab().toImage().pixelColor(68 - 15, 89 - 15);
        EXPECT_GT(hub.red(), 90) << "the knob's raised hub";
    }
    SetHandUnitServices(nullptr);
}

}  // namespace
