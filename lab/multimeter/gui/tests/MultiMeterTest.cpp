// The multimeter panel under a real display on the installation's pictures: the outline cut from
// the skin, the switch, the buttons, the leads, the probes and the display with its beep.
#include "common/AppGlobals.h"
#include "lab/devices/loads/LabSound.h"
#include "lab/multimeter/MeterRanges.h"
#include "lab/multimeter/gui/EDeviceMultiMeter.h"
#include "lab/multimeter/gui/EDeviceMultimeterDigitsLCD.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "ui/CustomButtonST.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives a real panel with mouse events and checks its state, its display text and the sounds it
// asks for. The fixture opens the shared meter for each of its tests and deletes it afterwards, so
// they start at position 0 with the power off and both leads plugged. Sounds are logged in g_sound
// and message boxes go to a recorder. The sound maker and the probe handler are static and outlive
// the meter, so they are cleared at the end. Two plain tests check the outline code without a
// meter.
struct SoundLog {
    int plays = 0, loops = 0, stops = 0;
    bool playing = false;
};
SoundLog g_sound;

class CLoggedSound final : public CLabSound {
public:
    void Play(uint32_t, bool loop) override {
        ++g_sound.plays;
        g_sound.loops += loop;
        g_sound.playing = true;
    }
    void Stop() override {
        ++g_sound.stops;
        g_sound.playing = false;
    }
};

class MultiMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppDirectory(KT_DIST_DIR "/bin");
        g_sound = {};
        // The maker must be in place before OpenAt, because the display creates its beep in its
        // constructor; the log is cleared first so that the counts start at zero.
        CLabSound::SetMaker([](unsigned) { return std::make_unique<CLoggedSound>(); });
        meter = CEDeviceMultiMeter::OpenAt(20, 20);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(meter));
    }
    void TearDown() override {
        // The meter goes so that the next OpenAt makes a new one; an old one would bring its
        // switch, power and leads into the next test.
        CEDeviceMultiMeter::DeleteInstance();
        CLabSound::SetMaker({});
        SetAppDirectory("");
    }
    // A press on the knob at the angle of a position.
    QPoint KnobPoint(int position, double radius = 30) const {
        // The knob's middle lies 1 right of and 14 below SwitchCentre, and the sine is subtracted
        // because y grows downwards. At 18 degrees and radius 30 the press lands 29 right of and 9
        // above that middle.
        const QPoint c = meter->SwitchCentre();
        const double a = meter::PositionAngle(position) * M_PI / 180.0;
        return QPoint(int(std::lround(c.x() + 1 + radius * std::cos(a))), int(std::lround(c.y() + 14 - radius * std::sin(a))));
    }
    void Turn(int position) { QTest::mouseClick(meter, Qt::LeftButton, {}, KnobPoint(position)); }

    kt::RecordingMessageBoxSink boxes;
    kt::ScopedMessageBoxSink sink{&boxes};
    CEDeviceMultiMeter* meter = nullptr;
};

}  // namespace

TEST(PopUpOutline, OnlyTheExactKeyColourIsCut) {
    QImage skin(6, 4, QImage::Format_RGB32);
    skin.fill(qRgb(255, 0, 255));
    // Three pixels survive: one plainly different and two that miss the key by a single step in
    // red or in green, which a tolerant comparison would cut.
    skin.setPixel(2, 1, qRgb(10, 20, 30));
    skin.setPixel(3, 1, qRgb(254, 0, 255));
    skin.setPixel(3, 2, qRgb(255, 1, 255));
    const QRegion region = CEDevicePopUpDlg::SkinRegion(skin, 0xff00ff);
    EXPECT_TRUE(region.contains(QPoint(2, 1)));
    EXPECT_TRUE(region.contains(QPoint(3, 1)));
    EXPECT_TRUE(region.contains(QPoint(3, 2)));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(5, 3)));
    EXPECT_EQ(region.boundingRect(), QRect(2, 1, 2, 2));
}

TEST(PopUpOutline, NoSkinKeepsTheWindowRectangular) {
    CEDevicePopUpDlg panel(1, nullptr);
    // The load finds no file, so m_skin stays null, ApplySkin returns before setting a mask and
    // MoveTo skips the fixed size; the 120 by 80 given by resize remains.
    panel.LoadBitmapFile("/nonexistent/meter.bmp");
    panel.ApplySkin(0xff00ff);
    panel.resize(120, 80);
    panel.MoveTo(10, 10);
    EXPECT_TRUE(panel.GetSkinRect().isEmpty());
    EXPECT_TRUE(panel.mask().isEmpty());
    EXPECT_EQ(panel.size(), QSize(120, 80));
}

TEST_F(MultiMeterTest, OpensAtTheSkinsSizeWithItsCornersCut) {
    EXPECT_EQ(g_pMultiMeter, meter);
    EXPECT_EQ(meter->size(), meter->GetSkinRect().size());
    EXPECT_FALSE(meter->GetSkinRect().isEmpty());
    EXPECT_FALSE(meter->Outline().contains(QPoint(0, 0)));
    EXPECT_TRUE(meter->Outline().contains(QPoint(meter->width() / 2, meter->height() / 2)));
    EXPECT_EQ(meter->GetFunction(), 0);
    EXPECT_EQ(meter->GetGroup(), meter::kResistance);
    EXPECT_FALSE(meter->IsPowerOn());
    // Opening again keeps the same meter.
    EXPECT_EQ(CEDeviceMultiMeter::OpenAt(40, 40), meter);
}

TEST_F(MultiMeterTest, TurningTheSwitchSetsRangeGroupModeAndUnit) {
    const struct {
        int position, group, mode;
        const char* unit;
    } cases[] = {{24, meter::kVoltage, meter::kModeDc, "V"}, {27, meter::kVoltage, meter::kModeDc, "V"},
                 {5, meter::kContinuity, meter::kModeNone, ""}, {6, meter::kFrequency, meter::kModeFreq, "KHz"},
                 {12, meter::kCapacitance, meter::kModeBat, "nF"}, {21, meter::kCurrent, meter::kModeDc, "mA"},
                 {8, meter::kTransistorGain, meter::kModeNone, "hFE"}, {0, meter::kResistance, meter::kModeNone, "MΩ"}};
    for (const auto& c : cases) {
        // Position 0 comes last in the table, so that turn starts from 8 and really moves the
        // knob, and the press outside it below can be checked against 0.
        Turn(c.position);
        EXPECT_EQ(meter->GetFunction(), c.position);
        EXPECT_EQ(meter->GetGroup(), c.group) << c.position;
        EXPECT_EQ(meter->GetMode(), c.mode) << c.position;
        EXPECT_EQ(meter->Display()->UnitText(), QString::fromUtf8(c.unit)) << c.position;
    }
    // The red lead sits in its socket: no warning.
    EXPECT_TRUE(boxes.Shown().empty());
    // A press outside the knob does not turn it.
    QTest::mouseClick(meter, Qt::LeftButton, {}, QPoint(meter->width() / 2, 5));
    EXPECT_EQ(meter->GetFunction(), 0);
}

TEST_F(MultiMeterTest, ButtonsLatchPowerAndAcDc) {
    // The label follows the button only in the voltage and current groups, so the test leaves the
    // resistance range first.
    Turn(24);
    QTest::mouseClick(meter->Button(CEDeviceMultiMeter::kAcDcButton), Qt::LeftButton);
    EXPECT_EQ(meter->IsAc(), 1);
    EXPECT_EQ(meter->GetMode(), meter::kModeAc);
    EXPECT_EQ(meter->Display()->LabelText(), "AC");
    QTest::mouseClick(meter->Button(CEDeviceMultiMeter::kPowerButton), Qt::LeftButton);
    EXPECT_TRUE(meter->IsPowerOn());
    QTest::mouseClick(meter->Button(CEDeviceMultiMeter::kLatchButton), Qt::LeftButton);
    EXPECT_EQ(meter->IsLatched(), 1);
    // Close hides the panel; reopening keeps the range and the power.
    QTest::mouseClick(meter->Button(CEDeviceMultiMeter::kCloseButton), Qt::LeftButton);
    EXPECT_FALSE(meter->isVisible());
    CEDeviceMultiMeter::OpenAt(20, 20);
    EXPECT_TRUE(meter->isVisible());
    EXPECT_EQ(meter->GetFunction(), 24);
    EXPECT_TRUE(meter->IsPowerOn());
}

TEST_F(MultiMeterTest, ReadingsOverRangeAndTheContinuityBeep) {
    Turn(24);
    meter->SetReading(220);
    EXPECT_EQ(meter->Display()->FormatReading(), "0220");
    meter->SetReading(2500);
    EXPECT_EQ(meter->Display()->FormatReading(), "0L");
    Turn(25);
    meter->SetReading(220);
    // Here the range's own end gives the mark: 220 passed at position 24 and so lies within the
    // meter's limit, while 2500 above exceeds that limit itself.
    EXPECT_EQ(meter->Display()->FormatReading(), "0L");
    Turn(27);
    meter->SetReading(0.5);
    EXPECT_EQ(meter->Display()->FormatReading(), ".500");

    // The power goes on here so that the click in the first round of the loop below turns it off.
    QTest::mouseClick(meter->Button(CEDeviceMultiMeter::kPowerButton), Qt::LeftButton);
    Turn(5);
    meter->SetReading(7);
    EXPECT_TRUE(meter->Display()->IsBeeping());
    EXPECT_TRUE(g_sound.playing);
    EXPECT_EQ(g_sound.loops, 1);
    // The source returns 3, which picks 7 + 3 from the values 7 to 11, so the tick must show 10.
    // Until then the value is still 7.
    const auto previous = kt::SetRandSource([] { return 3; });
    EXPECT_NE(meter->Display()->FormatReading(), "0010");  // the jitter comes with the beep timer
    EXPECT_TRUE(QTest::qWaitFor([&] { return meter->Display()->FormatReading() == "0010"; },
                                CEDeviceMultimeterDigitsLCD::kBeepTimerMs + 10000));
    kt::SetRandSource(previous);
    EXPECT_EQ(meter->Display()->FormatReading(), "0010");
    // Zero is below the threshold for a closed path: no beep starts, and the formatter shows the
    // over-range mark.
    meter->SetReading(0);
    EXPECT_FALSE(g_sound.playing);
    EXPECT_EQ(meter->Display()->FormatReading(), "0L");
    // Power off, turning away, a probe going back and a value over the range each silence a
    // running beep.
    for (int way = 0; way < 4; ++way) {
        meter->SetReading(7);
        ASSERT_TRUE(g_sound.playing);
        if (way == 0) QTest::mouseClick(meter->Button(CEDeviceMultiMeter::kPowerButton), Qt::LeftButton);
        if (way == 1) Turn(24);
        if (way == 2) meter->SetProbeInHolder(1, 1);
        if (way == 3) meter->SetReading(2500);
        EXPECT_FALSE(g_sound.playing) << way;
        EXPECT_FALSE(meter->Display()->IsBeeping()) << way;
        // Rounds 0 and 1 undo their change so that the next one starts at position 5 with the
        // power on; putting a probe back needs no undoing, since the next SetReading starts the
        // beep again.
        if (way == 0) QTest::mouseClick(meter->Button(CEDeviceMultiMeter::kPowerButton), Qt::LeftButton);
        if (way == 1) Turn(5);
    }
}

TEST_F(MultiMeterTest, ProbesLeaveTheirHoldersThroughTheLabView) {
    std::vector<int> requests;
    CEDeviceMultiMeter::SetProbeModeHandler([&](int probe) { requests.push_back(probe); });
    // Both places are noted before the clicks, since the rectangle of a probe that is out is
    // empty.
    const QRect red = meter->ProbeRect(1), black = meter->ProbeRect(2);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(black.isEmpty());
    QTest::mouseClick(meter, Qt::LeftButton, {}, red.center());
    QTest::mouseClick(meter, Qt::LeftButton, {}, black.center());
    EXPECT_EQ(requests, (std::vector<int>{1, 2}));
    EXPECT_TRUE(meter->IsProbeOut(1));
    EXPECT_TRUE(meter->ProbeRect(1).isEmpty());
    meter->SetProbeInHolder();
    EXPECT_FALSE(meter->IsProbeOut(1));
    EXPECT_FALSE(meter->IsProbeOut(2));
    meter->SetProbeInHolder(3, 0);
    EXPECT_FALSE(meter->IsProbeOut(1));
    // The static handler holds a reference to the local vector, so it must go before the test
    // returns.
    CEDeviceMultiMeter::SetProbeModeHandler({});
}

TEST_F(MultiMeterTest, LeadsMoveBetweenSocketsAndTheRedLeadIsChecked) {
    const auto& sockets = meter->Sockets();
    ASSERT_EQ(sockets[3].lead, 0);
    ASSERT_EQ(sockets[2].lead, 1);
    // Drag the red lead from "VΩHz" onto "COM", which holds the black one: refused, still picked.
    const QRect red = meter->LeadRect(0);
    const QPoint grab = red.topLeft() + QPoint(20, 30);
    QTest::mousePress(meter, Qt::LeftButton, {}, grab);
    EXPECT_EQ(sockets[3].occupied, 0);
    auto dragTo = [&](int socket) {
        const QPoint to(sockets[socket].x, grab.y());
        QMouseEvent move(QEvent::MouseMove, QPointF(to), meter->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(meter, &move);
        return to;
    };
    // The argument is evaluated before the call, so dragTo sends the move first and the button is
    // released at the point it returns.
    QTest::mouseRelease(meter, Qt::LeftButton, {}, dragTo(2));
    EXPECT_EQ(sockets[2].lead, 1);
    // On to "10A": plugged there, and every turn now warns.
    QTest::mouseRelease(meter, Qt::LeftButton, {}, dragTo(0));
    EXPECT_EQ(sockets[0].occupied, 1);
    EXPECT_EQ(sockets[0].lead, 0);
    Turn(23);
    Turn(24);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    // Message texts are in code page 936, so the expected UTF-8 text is converted before the
    // comparison.
    EXPECT_EQ(boxes.Shown()[0].text, kt::Utf8ToCp936("The red lead must be connected into the socket marked VΩHz"));
    // The reading does not depend on the leads.
    meter->SetReading(220);
    EXPECT_EQ(meter->Display()->FormatReading(), "0220");
}
