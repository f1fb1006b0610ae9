// The lab model's lookups and flags, the multimeter readings and continuity, the indicators and
// the link searches that the model uses.
#include "LabModelTestSupport.h"

#include "common/GlobalIni.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A probe with an element of its own, on the terminal.
void PutProbe(MeterProbe& probe, int terminal) {
    if (!probe.element) probe.element = std::make_unique<CTestElem>();
    probe.Attach(terminal);
}

TEST(LabModel, LookupsAndFlags) {
    LabFixture f;
    auto* a = Place<CTestElem>(f.model);
    auto* b = Place<CTestElem>(f.model);
    Sock* sa = a->Add("X", "B", "B");
    Sock* sb = b->Add("x", "B", "B");
    sb->SetId(sa->GetId());  // two terminals with one id: the earlier element's wins
    EXPECT_EQ(f.model.FindSocket(sa->GetId()), sa);
    EXPECT_EQ(f.model.FindSocket(-5), nullptr);
    EXPECT_EQ(f.model.FindElementSocket(b->GetEID(), sa->GetId()), sb);
    EXPECT_EQ(f.model.FindSocketByExactName(b->GetEID(), "x"), sb);
    EXPECT_EQ(f.model.FindSocketByExactName(b->GetEID(), "X"), nullptr);
    EXPECT_EQ(FindElementIdBySocketId(-1), -1);
    EXPECT_EQ(FindElementIdBySocketId(sa->GetId()), a->GetEID());
    EXPECT_EQ(f.model.HasElement(b->GetEID()), 1);
    EXPECT_EQ(f.model.FindElement(12345678), nullptr);

    CEDevicePLine* w1 = Wire(f.model, sa, sb);
    CEDevicePLine* w2 = Wire(f.model, sa, sb);
    EXPECT_GT(w1->GetLineId(), 0);
    EXPECT_EQ(w2->GetLineId(), w1->GetLineId() + 1);
    EXPECT_EQ(f.model.FindLine(w2->GetLineId()), w2);

    f.model.UpdateRunningFlag();
    EXPECT_EQ(f.model.IsRunning(), 0);
    b->SetRunning(1);
    f.model.UpdateRunningFlag();
    EXPECT_EQ(f.model.IsRunning(), 1);

    // The first main switch in element order gives the state.
    EXPECT_EQ(f.model.GetMainSwitchState(), 0);
    Place<CTestMainSwitch>(f.model, 0);
    Place<CTestMainSwitch>(f.model, 1);
    EXPECT_EQ(f.model.GetMainSwitchState(), 0);

    f.model.RequestReset();
    EXPECT_EQ(f.model.IsResetRequested(), 1);
    EXPECT_EQ(f.model.IsChangedSinceCheck(), 1);
    f.model.ClearRunState();
    EXPECT_EQ(f.model.IsResetRequested(), 0);

    // Clearing the elements clears the machine kind and every pointer into them.
    SetCurrentMachineKind(6);
    PutProbe(f.model.GetProbe(0), sa->GetId());
    f.model.DeleteAllLines();
    f.model.ClearElements();
    EXPECT_EQ(GetCurrentMachineKind(), 0);
    EXPECT_EQ(f.model.GetProbe(0).element, nullptr);
    EXPECT_EQ(f.model.GetProbe(0).IsAttached(), 0);
    EXPECT_TRUE(f.model.GetElements().empty());
    EXPECT_TRUE(f.model.GetLines().empty());
}

// Each case in a range with the AC/DC choice on DC and on AC, and in one without it: a DC range
// reads nothing of an alternating voltage, an AC range nothing of a steady one.
TEST(LabModel, MultimeterReadings) {
    struct Case {
        const char* what;
        const char* typeA;  // nullptr: no value
        const char* valueA;
        const char* nameA;
        const char* typeB;
        const char* valueB;
        const char* nameB;
        int ground;  // 1 the first probe's terminal is a ground terminal, 2 the second's
        bool alternating;
        double reading;
        int result;
    };
    const Case cases[] = {
        {"ground and AC 380", "P", "380", "L1", "P", "380", "L2", 1, true, -380.0 / 1.732, 1},
        {"AC 380 and ground", "P", "380", "L1", "P", "380", "L2", 2, true, 380.0 / 1.732, 1},
        {"phase and neutral", "P", "380", "L1", "P", "0", "N", 0, true, 380.0 / 1.732, 1},
        {"two phases", "P", "380", "L1", "P", "380", "L2", 0, true, 380.0, 1},
        {"same phase", "P", "380", "L1", "P", "380", "L1", 0, true, 0.0, 1},
        {"same last character", "P", "380", "L1", "P", "380", "N1", 0, true, 0.0, 1},
        {"other stems", "P", "380", "L1", "P", "380", "N2", 0, true, 0.0, 1},
        {"DC 24 against 0", "PD", "24", "P24", "PD", "0", "M", 0, false, 24.0, 1},
        // A ground terminal reads as 0 V whatever it carries.
        {"ground against +24", "PD", "3", "M", "PD", "24", "P24", 1, false, -24.0, 1},
        {"+24 against ground", "PD", "24", "P24", "PD", "3", "M", 2, false, 24.0, 1},
        {"DC and AC", "PD", "24", "P24", "P", "220", "L1", 0, false, 0.0, 0},
        {"no value", nullptr, "", "", "PD", "24", "P24", 0, false, 0.0, 1},
        // Signals carry no source name: a steady voltage between two nets reads as it is.
        {"signal 380 against 0", "S", "380", "A", "S", "0", "B", 0, false, 380.0, 1},
        {"signal 220 against 0", "S", "220", "A", "S", "0", "B", 0, false, 220.0, 1},
        {"signals 220 and 220", "S", "220", "A", "S", "220", "B", 0, false, 0.0, 1},
        {"signal difference", "S", "12", "A", "S", "5", "B", 0, false, 7.0, 1},
        {"signal against -1", "S", "12", "A", "S", "-1", "B", 0, false, 0.0, 1},
    };
    using Part = CLabMultiMeter::Part;
    for (const Case& c : cases) {
        for (const Part part : {Part::Any, Part::Dc, Part::Ac}) {
            SCOPED_TRACE(std::string(c.what) + (part == Part::Dc ? ", DC range" : part == Part::Ac ? ", AC range" : ""));
            LabFixture f;
            CFakeMeter meter;
            meter.part = part;
            auto* e = Place<CTestElem>(f.model);
            Sock* a = c.ground == 1 ? e->Add("PE", "G", "B") : e->Add("A", "B", "B");
            Sock* b = c.ground == 2 ? e->Add("PE2", "G", "B") : e->Add("B", "B", "B");
            if (c.typeA) Carry(a, c.typeA, c.valueA, c.nameA);
            Carry(b, c.typeB, c.valueB, c.nameB);
            PutProbe(f.model.GetProbe(0), a->GetId());
            PutProbe(f.model.GetProbe(1), b->GetId());
            EXPECT_EQ(f.model.GetMultimeterReading(), c.result);
            const bool reads = part == Part::Any || (part == Part::Ac) == c.alternating;
            EXPECT_NEAR(meter.reading, reads ? c.reading : 0.0, 1e-9);
        }
    }
}

TEST(LabModel, MultimeterSpecialCases) {
    g_LangMain.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_en_main.ini");
    g_LangMain.ReadFile();
    LabFixture f;
    CFakeMeter meter;
    auto* e = Place<CTestElem>(f.model);
    Sock* a = e->Add("A", "B", "B");
    Sock* b = e->Add("B", "B", "B");
    Carry(a, "S", "220", "A");
    Carry(b, "S", "220", "B");
    PutProbe(f.model.GetProbe(0), a->GetId());
    f.model.GetProbe(1).Detach();
    // A probe in the holder reads 0.
    f.model.GetMultimeterReading();
    EXPECT_EQ(meter.reading, 0.0);
    PutProbe(f.model.GetProbe(1), b->GetId());
    meter.reading = 55.0;
    EXPECT_EQ(f.model.GetMultimeterReading(), 1);
    EXPECT_EQ(meter.reading, 0.0);
    // A terminal that went away reads 0.
    f.model.GetProbe(1).socketId = 999999;
    f.model.GetMultimeterReading();
    EXPECT_EQ(meter.reading, 0.0);

    // Continuity with the main switch on: the warning, and the display is left alone.
    auto* q = Place<CTestMainSwitch>(f.model, 1);
    meter.function = CLabMultiMeter::kContinuity;
    f.model.GetProbe(1).socketId = b->GetId();
    meter.reading = 55.0;
    EXPECT_EQ(f.model.GetMultimeterReading(), 1);
    EXPECT_EQ(meter.reading, 55.0);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0], g_LangMain.GetValueNoMark("LABMODEL", "WARNINGTURNOFFPOWER"));
    q->Set(0);

    // The AC/DC conflict shows its box at the end of an evaluation.
    Carry(a, "PD", "24", "P");
    Carry(b, "P", "220", "L1");
    meter.function = 0;
    f.host.messages.clear();
    f.model.Update(1);
    ASSERT_FALSE(f.host.messages.empty());
    EXPECT_EQ(f.host.messages.back(), g_LangMain.GetValueNoMark("LABMODEL", "ERRACDCCANNTCONN"));
    EXPECT_EQ(f.host.captions.back(), g_LangMain.GetValueNoMark("LABMODEL", "LABELTIP"));
}

TEST(LabModel, Continuity) {
    LabFixture f;
    CFakeMeter meter;
    meter.function = CLabMultiMeter::kContinuity;
    // j1 -- sw -- j2 -- j3, and a loop wire from j2 back to j1 that goes round the switch.
    auto* j1 = Place<CTestJunction>(f.model);
    auto* sw = Place<CTestButton>(f.model, 1);
    auto* j2 = Place<CTestJunction>(f.model);
    auto* j3 = Place<CTestJunction>(f.model);
    Wire(f.model, j1->b, sw->a);
    Wire(f.model, sw->b, j2->a);
    CEDevicePLine* broken = Wire(f.model, j2->b, j3->a);
    CEDevicePLine* loop = Wire(f.model, j2->b, j1->a);
    struct Case {
        const char* what;
        Sock* from;
        Sock* to;
        int closed;
        int brokenWire;
        int withLoop;
        double reading;
    };
    const Case cases[] = {
        {"two wires and a closed contact", j1->a, j2->b, 1, 0, 0, 7.0},
        {"inside one element", j1->a, j1->b, 1, 0, 0, 7.0},
        {"across the intact wire", j1->a, j3->b, 1, 0, 0, 7.0},
        {"through a broken wire only", j1->a, j3->b, 1, 1, 0, 0.0},
        {"open contact between two elements", j1->b, j2->a, 0, 0, 0, 0.0},
        {"open contact reached from a wire", j1->b, sw->b, 0, 0, 0, 0.0},
        {"open contact on its own terminals", sw->a, sw->b, 0, 0, 0, 0.0},
        {"open contact between two elements, but the loop", j1->b, j2->a, 0, 0, 1, 7.0},
        {"open contact reached from a wire, but the loop", j1->b, sw->b, 0, 0, 1, 7.0},
        {"open contact on its own terminals, but the loop", sw->a, sw->b, 0, 0, 1, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sw->Set(c.closed);
        if (c.brokenWire) broken->SetFault();
        else broken->ClearFault();
        // A loop left out is a broken wire: no continuity search crosses one.
        if (c.withLoop) loop->ClearFault();
        else loop->SetFault();
        PutProbe(f.model.GetProbe(0), c.from->GetId());
        PutProbe(f.model.GetProbe(1), c.to->GetId());
        f.model.GetMultimeterReading();
        EXPECT_EQ(meter.reading, c.reading);
    }
}

TEST(LabModel, IndicatorsAndAlarmLamps) {
    LabFixture f;
    auto* s = Place<CTestSource>(f.model);
    auto* lamp = Place<CTestLamp>(f.model);
    auto* damaged = Place<CTestLamp>(f.model);
    auto* alarm = Place<CTestLamp>(f.model);
    alarm->alarmLamp = 1;
    Wire(f.model, s->out, lamp->x1);
    Wire(f.model, s->out, damaged->x1);
    damaged->SetDamaged(1);
    f.model.Update(1);
    EXPECT_EQ(lamp->lit, 1);
    EXPECT_EQ(lamp->GetDisplayState(), 2);
    EXPECT_EQ(damaged->lit, 0) << "a damaged lamp stays dark even when fed";
    f.model.UpdateIndicators(1);
    EXPECT_EQ(lamp->lit, 0);

    alarm->lit = 1;
    f.model.ClearAlarmLamps();
    EXPECT_EQ(alarm->lit, 0);
    // A SINUMERIK panel with an alarm set keeps the lamps.
    CFakeController panel(CLabControllerWindow::kSiemens802S);
    panel.alarms[3] = 1;
    SetCurrentMachineKind(1);
    alarm->lit = 1;
    f.model.ClearAlarmLamps();
    EXPECT_EQ(alarm->lit, 1);
    panel.alarms[3] = 0;
    f.model.ClearAlarmLamps();
    EXPECT_EQ(alarm->lit, 0);
    SetCurrentMachineKind(0);
}

TEST(LabModel, LinkSearches) {
    LabFixture f;
    auto* s = Place<CTestSource>(f.model);
    auto* sw = Place<CTestButton>(f.model, 0);
    auto* lamp = Place<CTestLamp>(f.model);
    CEDevicePLine* last = Wire(f.model, sw->b, lamp->x1);
    Wire(f.model, s->out, sw->a);
    // An input wired straight to an output that can feed it.
    EXPECT_EQ(sw->FindLinkedDriver(sw->a), s->out);
    // The named link passes an open contact; a broken last wire answers 0 at once.
    EXPECT_EQ(s->IsSocketLinkedTo("l1", "x1", lamp->GetEID()), 1);
    last->SetFault();
    EXPECT_EQ(s->IsSocketLinkedTo("L1", "X1", lamp->GetEID()), 0);
    last->ClearFault();
    EXPECT_EQ(lamp->IsDrivenBy("X1", s, "L1"), 1);
    EXPECT_EQ(sw->HasWiredSocket(), 1);
    // A driver two daisy-chained terminals away: single terminals without a partner pass the
    // search on over their other wires.
    {
        auto* t1 = Place<CTestElem>(f.model);
        auto* t2 = Place<CTestElem>(f.model);
        auto* far = Place<CTestLamp>(f.model);
        Sock* a = t1->Add("T", "B", "B");
        Sock* b = t2->Add("T", "B", "B");
        Wire(f.model, far->x1, a);
        Wire(f.model, a, b);
        Wire(f.model, b, s->out);
        EXPECT_EQ(far->FindLinkedDriver(far->x1), s->out);
    }

    // Sensors and bridges are found only across closed contacts.
    struct Sensor : CTestElem {
        Sensor() { in = Add("SIG", "S", "B", "24"); }
        int AssignSensorActuator(Sock*, const std::string& input) override {
            actuator = input;
            return 1;
        }
        int IsRectifierBridge() const override { return 1; }
        Sock* in;
        std::string actuator;
    };
    auto* relay = Place<CTestElem>(f.model);
    Sock* limitInput = relay->Add("I0.1", "S", "I", "24");
    auto* contact = Place<CTestButton>(f.model, 0);
    auto* sensor = Place<Sensor>(f.model);
    Wire(f.model, limitInput, contact->a);
    Wire(f.model, contact->b, sensor->in);
    std::vector<Sock*> bridges;
    EXPECT_EQ(relay->AssignSensorInput(limitInput), 0);
    relay->CollectBridgeSockets(limitInput, bridges);
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(relay->FindBridgeElement(limitInput, nullptr), nullptr);
    contact->Set(1);
    EXPECT_EQ(relay->AssignSensorInput(limitInput), 1);
    EXPECT_EQ(sensor->actuator, "I0.1");
    relay->CollectBridgeSockets(limitInput, bridges);
    EXPECT_EQ(bridges, std::vector<Sock*>{sensor->in});
    EXPECT_EQ(relay->FindBridgeElement(limitInput, nullptr), sensor);

    // The net of a wire: its end terminals, an open contact counting as an end.
    auto* j = Place<CTestJunction>(f.model);
    auto* in1 = Place<CTestLamp>(f.model);
    auto* in2 = Place<CTestLamp>(f.model);
    Wire(f.model, j->b, in1->x1);
    Wire(f.model, j->b, in2->x1);
    CEDevicePLine* w = Wire(f.model, contact->a, j->a);
    contact->Set(0);
    std::vector<Sock*> net{contact->a};
    contact->a->ClearLinkedIds();
    contact->a->AddLinkedId(contact->a->GetId());
    contact->CollectNetSockets(contact->a, w->FindOppositeSocket(contact->a), net);
    EXPECT_EQ(net, (std::vector<Sock*>{contact->a, limitInput}));
    std::vector<Sock*> net2{j->a};
    j->a->ClearLinkedIds();
    j->a->AddLinkedId(j->a->GetId());
    j->CollectNetSockets(j->a, contact->a, net2);
    EXPECT_EQ(net2, (std::vector<Sock*>{j->a, in1->x1, in2->x1}));
}

TEST(LabModel, NamedLinkOverABrokenWireStraightToTheTarget) {
    // A break on the wire straight from the start to the target answers 0 at once, even when
    // another path to the target follows.
    for (bool otherPath : {false, true}) {
        SCOPED_TRACE(otherPath ? "with another path" : "alone");
        LabFixture f;
        auto* s = Place<CTestSource>(f.model);
        auto* lamp = Place<CTestLamp>(f.model);
        CEDevicePLine* direct = Wire(f.model, s->out, lamp->x1);
        if (otherPath) {
            auto* j = Place<CTestJunction>(f.model);
            Wire(f.model, s->out, j->a);
            Wire(f.model, j->b, lamp->x1);
        }
        EXPECT_EQ(s->IsSocketLinkedTo("L1", "X1", lamp->GetEID()), 1);
        direct->SetFault();
        EXPECT_EQ(s->IsSocketLinkedTo("L1", "X1", lamp->GetEID()), 0);
    }
}

TEST(LabModel, VisitedListsRefuseRepeatsAtAnyLength) {
    Sock s(nullptr);
    for (int round = 0; round < 2; ++round) {
        for (int id = -1; id < 3000; id += 3) EXPECT_EQ(s.AddLinkedId(id), 1) << id;
        for (int id = -1; id < 3000; id += 3) EXPECT_EQ(s.AddLinkedId(id), 0) << id;
        EXPECT_EQ(s.AddLinkedId(1), 1);
        EXPECT_EQ(s.GetLinkedIds().size(), 1002u);
        for (int id = 0; id < 100; ++id) s.AddLinkedId2(id);
        EXPECT_EQ(s.AddLinkedId2(50), 0);
        s.ClearLinkedIds();
        s.ClearLinkedIds2();
        EXPECT_TRUE(s.GetLinkedIds().empty());
        EXPECT_EQ(s.AddLinkedId2(50), 1);
        s.ClearLinkedIds2();
    }
}

}  // namespace
