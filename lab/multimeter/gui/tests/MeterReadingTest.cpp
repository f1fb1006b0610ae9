// The meter on the lab model: two probed terminals of a small fixture read in each voltage range
// (the millivolt range shows the volts the model gives).
#include "../../../model/tests/LabModelTestSupport.h"
#include "common/AppGlobals.h"
#include "lab/multimeter/gui/EDeviceMultiMeter.h"
#include "lab/multimeter/gui/EDeviceMultimeterDigitsLCD.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MeterReading, ProbedTerminalsReadInEachRange) {
    SetAppDirectory(KT_DIST_DIR "/bin");
    LabFixture f;
    CEDeviceMultiMeter meter;
    ASSERT_EQ(g_pMultiMeter, &meter);
    meter.OnPowerButton();
    auto* e = Place<CTestElem>(f.model);
    Sock* plus = e->Add("P24", "B", "B");
    Sock* minus = e->Add("M", "B", "B");
    Carry(plus, "PD", "24", "P24");
    Carry(minus, "PD", "0", "M");
    for (int i = 0; i < 2; ++i) {
        MeterProbe& probe = f.model.GetProbe(i);
        probe.element = std::make_unique<CTestElem>();
        probe.Attach((i == 0 ? plus : minus)->GetId());
    }
    const struct {
        int position;
        const char* text;
    } ranges[] = {{24, "0024"}, {25, "24.0"}, {26, "0L"}, {27, "0L"}, {28, "24.0"}};
    for (const auto& r : ranges) {
        // Where a click on the knob would put it.
        const QPoint c = meter.SwitchCentre();
        const double a = (90.0 + 12.0 * r.position) * M_PI / 180.0;
        ASSERT_TRUE(meter.TurnSwitchAt(QPoint(int(std::lround(c.x() + 1 + 30 * std::cos(a))),
                                              int(std::lround(c.y() + 14 - 30 * std::sin(a))))));
        ASSERT_EQ(meter.GetFunction(), r.position);
        EXPECT_EQ(f.model.GetMultimeterReading(), 1);
        EXPECT_EQ(meter.Display()->FormatReading(), r.text) << r.position;
    }
    // The probes swapped read the negative voltage; one probe back in its holder reads 0.
    f.model.GetProbe(0).Attach(minus->GetId());
    f.model.GetProbe(1).Attach(plus->GetId());
    meter.TurnSwitchAt(meter.SwitchCentre() + QPoint(1 + 29, 14 - 9));  // 18 degrees: position 24
    f.model.GetMultimeterReading();
    EXPECT_EQ(meter.Display()->FormatReading(), "-024");
    f.model.GetProbe(1).element.reset();
    f.model.GetMultimeterReading();
    EXPECT_EQ(meter.Display()->FormatReading(), "0000");
    SetAppDirectory("");
}

// The AC/DC button chooses what the voltage range reads: on DC the 24 V supply reads as before
// and L1-N nothing, on AC L1-N its 219 V and the 24 V supply nothing. The button reads the probes
// again at once.
TEST(MeterReading, TheAcDcButtonChoosesThePartOfTheVoltageRead) {
    SetAppDirectory(KT_DIST_DIR "/bin");
    LabFixture f;
    CEDeviceMultiMeter meter;
    CEDeviceMultiMeter::SetRangeHandler([&] { f.model.GetMultimeterReading(); });
    meter.OnPowerButton();
    auto* e = Place<CTestElem>(f.model);
    Sock* plus = e->Add("P24", "B", "B");
    Sock* minus = e->Add("M", "B", "B");
    Sock* l1 = e->Add("L1", "B", "B");
    Sock* n = e->Add("N", "B", "B");
    Carry(plus, "PD", "24", "P24");
    Carry(minus, "PD", "0", "M");
    Carry(l1, "P", "380", "L1");
    Carry(n, "P", "0", "N");
    for (int i = 0; i < 2; ++i) f.model.GetProbe(i).element = std::make_unique<CTestElem>();
    auto probe = [&](Sock* red, Sock* black) {
        f.model.GetProbe(0).Attach(red->GetId());
        f.model.GetProbe(1).Attach(black->GetId());
        f.model.GetMultimeterReading();
        return meter.Display()->FormatReading();
    };
    const QPoint c = meter.SwitchCentre();
    const double a = (90.0 + 12.0 * 24) * M_PI / 180.0;  // 1000 V
    ASSERT_TRUE(meter.TurnSwitchAt(QPoint(int(std::lround(c.x() + 1 + 30 * std::cos(a))), int(std::lround(c.y() + 14 - 30 * std::sin(a))))));
    ASSERT_EQ(meter.IsAc(), 0);
    EXPECT_EQ(probe(plus, minus), "0024");
    EXPECT_EQ(probe(l1, n), "0000");
    meter.OnAcDcButton();
    EXPECT_EQ(meter.Display()->FormatReading(), "0219");
    EXPECT_EQ(probe(plus, minus), "0000");
    meter.OnAcDcButton();
    EXPECT_EQ(meter.Display()->FormatReading(), "0024");
    CEDeviceMultiMeter::SetRangeHandler({});
    SetAppDirectory("");
}
