// The lab access functions that reach the lab model: the SINUMERIK unit's X100, X101 and X200
// terminals and the servo drives of the 802C machine.
#include "SinumerikFixture.h"

#include "controllers/sinumerik802s/core/SinumerikLabAccess.h"
#include "lab/model/tests/LabModelTestSupport.h"

namespace {

// The runtime class names under which the lab access functions are expected to recognise the unit
// and the two drives; the tests use other names for devices that must be ignored.
constexpr const char* kUnitClass = "CEDeviceSystemSIEMENS802C";
constexpr const char* kDrive30 = "CEDeviceServoTSDA30B_TSB102B27H";
constexpr const char* kDrive15 = "CEDeviceServoTSDA15B_TSB301C27H";

struct CUnit : CTestElem {
    explicit CUnit(const char* cls = kUnitClass) : m_cls(cls) {
        x100 = Add("X100", "B", "B");
        x101 = Add("X101", "B", "B");
        // Lower case here, while the other two names are in capitals, to exercise the comparison
        // without regard to case.
        x200 = Add("x200", "B", "B");
    }
    const char* GetRuntimeClass() const override { return m_cls; }
    const char* m_cls;
    Sock *x100, *x101, *x200;
};

struct CDrive : CTestElem {
    explicit CDrive(const char* cls) : m_cls(cls) {
        in = Add("IN", "B", "B");
        out = Add("OUT", "P", "O", "24");
    }
    const char* GetRuntimeClass() const override { return m_cls; }
    const char* m_cls;
    Sock *in, *out;
};

// Adds a lab to the SINUMERIK fixture. The lab is created last and destroyed first, so it lives
// entirely within the base fixture's set-up.
class LabAccess : public SinumerikFixture {
protected:
    void SetUp() override {
        SinumerikFixture::SetUp();
        lab = std::make_unique<LabFixture>();
    }
    void TearDown() override {
        lab.reset();
        SinumerikFixture::TearDown();
    }
    std::unique_ptr<LabFixture> lab;
};

}  // namespace

// Two devices with equal terminals differ only in class, so every 0 for the stranger comes from
// its class and not from its wiring.
TEST_F(LabAccess, SystemUnitTerminals) {
    CEDeviceLabModel& model = lab->model;
    auto* stranger = Place<CUnit>(model, "CEDeviceSystemFanuc0iMateTC");
    auto* unit = Place<CUnit>(model);
    auto* a = Place<CTestSource>(model, "PD", "24", "P24");
    auto* b = Place<CTestSource>(model, "P", "220", "L1");
    Wire(model, a->out, unit->x100);
    Wire(model, b->out, unit->x101);
    // The net ids are read only after this update, which follows the wiring.
    model.Update(1);
    const int x100 = unit->x100->GetNetId(), x101 = unit->x101->GetNetId();
    // Two real and different nets are needed here; otherwise the pair checks below would prove
    // nothing.
    ASSERT_GE(x100, 0);
    ASSERT_NE(x100, x101);

    EXPECT_EQ(IsSystemTerminalOnX200(unit->x200->GetId()), 1);  // the name in any case
    EXPECT_EQ(IsSystemTerminalOnX200(unit->x100->GetId()), 0);
    EXPECT_EQ(IsSystemTerminalOnX200(stranger->x200->GetId()), 0);
    // Given as X101 then X100, the reverse of the terminals' order, and still accepted as the
    // pair.
    const int nets[2] = {x101, x100};
    EXPECT_EQ(IsSystemTerminalPairWired(unit->x200->GetId(), nets), 1);  // either way round
    // One net named twice doesn't make a pair, although X100 is on it: X101 has to be matched as
    // well.
    const int same[2] = {x100, x100};
    EXPECT_EQ(IsSystemTerminalPairWired(unit->x200->GetId(), same), 0);
    EXPECT_EQ(IsSystemTerminalPairWired(stranger->x200->GetId(), nets), 0);

    // Without an active lab: neutral.
    CEDeviceLabModel::SetActive(nullptr);
    EXPECT_EQ(IsSystemTerminalOnX200(unit->x200->GetId()), 0);
    EXPECT_EQ(IsSystemTerminalPairWired(unit->x200->GetId(), nets), 0);
}

// Wires one known drive to a signal and the other to a supply, with a third of a foreign class, so
// that class, net and kind of net are each tested separately.
TEST_F(LabAccess, ServoDrives) {
    CEDeviceLabModel& model = lab->model;
    auto* other = Place<CDrive>(model, "CEDeviceServoHSV_16_020");
    auto* first = Place<CDrive>(model, kDrive15);
    auto* second = Place<CDrive>(model, kDrive30);
    auto* signal = Place<CTestSource>(model, "S", "1", "SV");
    auto* supply = Place<CTestSource>(model, "PD", "24", "P24");
    Wire(model, signal->out, first->in);
    Wire(model, supply->out, second->in);
    model.Update(1);
    // Makes sure the signal source really gave the input the kind that the checks below rely on.
    ASSERT_TRUE(first->in->IsKind3());

    EXPECT_EQ(IsServoDriveOnNet(first->GetEID(), first->in->GetNetId()), 1);
    EXPECT_EQ(IsServoDriveOnNet(first->GetEID(), second->in->GetNetId()), 0);
    EXPECT_EQ(IsServoDriveOnNet(second->GetEID(), second->in->GetNetId()), 0);  // not a signal
    // The net does carry the signal, but this drive is of a foreign class and isn't wired to it.
    EXPECT_EQ(IsServoDriveOnNet(other->GetEID(), first->in->GetNetId()), 0);

    // Tripped by a terminal in link state 1: only the drive that has it.
    TripServoDriveByTerminal(second->in->GetId());
    // Its own input terminal doesn't trip the drive; the output does so further down.
    EXPECT_EQ(second->IsWorking(), 1);
    TripServoDriveByTerminal(other->out->GetId());
    // The same output terminal on a foreign class has no effect.
    EXPECT_EQ(other->IsWorking(), 1);
    TripServoDriveByTerminal(second->out->GetId());
    EXPECT_EQ(second->IsWorking(), 0);
    EXPECT_EQ(first->IsWorking(), 1);

    // With no active lab the query answers 0 and the trip does nothing, even for a drive and
    // terminal that would otherwise qualify.
    CEDeviceLabModel::SetActive(nullptr);
    EXPECT_EQ(IsServoDriveOnNet(first->GetEID(), first->in->GetNetId()), 0);
    TripServoDriveByTerminal(first->out->GetId());
    EXPECT_EQ(first->IsWorking(), 1);
}
