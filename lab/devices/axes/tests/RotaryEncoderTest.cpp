// The ERN1381 encoder fed through its signal cable.
#include "common/IniFile.h"
#include "lab/core/LabCheck.h"
#include "lab/devices/axes/RotaryEncoder.h"
#include "lab/devices/axes/tests/AxisLab.h"
#include "lab/model/tests/LabModelTestSupport.h"

namespace {

// Each case builds a lab of its own, so no link is left over from the case before. A test element
// plays the unit: its supplyOn and the kind of connection together decide whether the encoder is
// powered.
TEST(RotaryEncoderERN1381, PoweredByTheFarEndOfItsSignalCable) {
    struct Case {
        const char* name;
        bool cable;     // else a plain wire
        int unitOn;
        bool powered, linked;
    };
    const Case cases[] = {
        {"powered unit over a cable", true, 1, true, true},
        {"unit off", true, 0, false, false},
        {"plain wire", false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxisLab lab;
        // The unit stands before the encoder, so the encoder sees its power in the same pass.
        auto* unit = Place<CTestElem>(lab.model);
        Sock* input = unit->Add("ENC", "CB", "F1/I", "0", "Signal");
        input->SetId(90001);
        auto* encoder = lab.Add<CEDeviceRotaryEncoderERN1381>("ERN1381");
        ASSERT_TRUE(encoder);
        Sock* signal = encoder->GetSignal();
        ASSERT_NE(signal, nullptr);
        unit->supplyOn = c.unitOn;
        // Both branches join the same two sockets, yet the plain wire gives neither power nor link
        // even with the unit on.
        if (c.cable) Cable(lab.model, {signal}, {input});
        else lab.Connect(signal, input);
        lab.Update(0);
        EXPECT_EQ(encoder->IsPowered(), c.powered ? 1 : 0);
        // A link shows in two places: the unit's connector is no longer unconstrained, and its pin
        // slot 0 holds the id of the encoder's signal socket.
        EXPECT_EQ(!input->IsUnconstrained(), c.linked);
        EXPECT_EQ(input->GetPinSlot(0) == signal->GetId(), c.linked);
        // The first case alone goes on to the switch-off; the other two have no link to let go.
        if (!c.linked || !c.cable) continue;
        // The unit goes off: the encoder lets the unit's connector go.
        unit->supplyOn = 0;
        lab.Update(0);
        EXPECT_EQ(encoder->IsPowered(), 0);
        EXPECT_TRUE(input->IsUnconstrained());
        EXPECT_NE(input->GetPinSlot(0), signal->GetId());
    }
}

TEST(RotaryEncoderERN1381, LegalGroupAndParam) {
    AxisLab lab;
    auto* a = lab.Add<CEDeviceRotaryEncoderERN1381>("ERN1381");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetLegalGroup(), kLegalEncoder);
    EXPECT_EQ(lab.model.IsModelLegal(), 1);
    // A second encoder of the same legal group makes the model illegal.
    lab.Add("ERN1381");
    EXPECT_EQ(lab.model.IsModelLegal(), 0);
    CIniFile file("unused.ini");
    // The round trip stays in memory: one CIniFile object is written and then read.
    a->WriteData("E1", file);
    EXPECT_EQ(file.GetValue("E1", "PARAM"), "RotaryEncoderERN1381");
    EXPECT_TRUE(a->ReadData("E1", file));
}

}  // namespace
