// Fixture circuits evaluated by the lab model: a contactor with its hold contact, broken wires,
// connector pins, loops and long chains, the pass rules and the main switches.
#include "LabModelTestSupport.h"

#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/core/LabCheck.h"
#include "lab/core/SocketLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads the English main language file so that message texts are real.
struct LangMain {
    LangMain() {
        g_LangMain.SetPath(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_en_main.ini");
        g_LangMain.ReadFile();
    }
};

// L1 -> E-stop (normally closed) -> STOP (normally closed) -> START (normally open) -> node X ->
// overload contact 95-96 (normally closed) -> coil A1, with the hold contact 13-14 across START.
// 13 lands on START's own input screw or on STOP's output screw, 14 on START's output screw or on
// the overload's 95: either way the same two electrical nodes.
struct HoldCircuit : LabFixture {
    HoldCircuit(bool inOnStart, bool outOnStart) {
        source = Place<CTestSource>(model);
        estop = Place<CTestButton>(model, 1);
        stop = Place<CTestButton>(model, 1);
        start = Place<CTestButton>(model, 0);
        overload = Place<CTestButton>(model, 1);
        k = Place<CTestContactor>(model);
        Wire(model, source->out, estop->a);
        Wire(model, estop->b, stop->a);
        Wire(model, stop->b, start->a);
        Wire(model, start->b, overload->a);
        Wire(model, overload->b, k->coil);
        holdIn = Wire(model, inOnStart ? start->a : stop->b, k->k13);
        Wire(model, k->k14, outOnStart ? start->b : overload->a);
    }
    CTestSource* source;
    CTestButton* estop;
    CTestButton* stop;
    CTestButton* start;
    CTestButton* overload;
    CTestContactor* k;
    CEDevicePLine* holdIn;
};

TEST(LabEvaluation, ContactorHoldsAfterStartIsReleasedAndDropsOnStop) {
    enum Action { kNone, kStart, kReleaseStart, kStop, kReleaseStop, kEStop, kReleaseEStop, kTrip, kResetOverload,
                  kBreakHold, kMendHold };
    struct Step {
        const char* what;
        Action action;
        bool energized;
    };
    const Step steps[] = {
        {"at rest", kNone, false},
        {"START pressed", kStart, true},
        {"START released: the hold contact keeps the coil fed", kReleaseStart, true},
        {"STOP pressed", kStop, false},
        {"STOP released: nothing starts without START", kReleaseStop, false},
        {"started again", kStart, true},
        {"released again", kReleaseStart, true},
        {"E-stop pressed", kEStop, false},
        {"E-stop released", kReleaseEStop, false},
        {"started after the E-stop", kStart, true},
        {"released after the E-stop", kReleaseStart, true},
        {"overload trips", kTrip, false},
        {"overload reset: nothing starts without START", kResetOverload, false},
        {"started after the overload", kStart, true},
        {"released after the overload", kReleaseStart, true},
        {"hold wire broken while held", kBreakHold, false},
        {"START pressed without the hold wire", kStart, true},
        {"START released without the hold wire", kReleaseStart, false},
        {"hold wire mended", kMendHold, false},
        {"started with the hold wire back", kStart, true},
        {"holds with the hold wire back", kReleaseStart, true},
    };
    for (bool inOnStart : {true, false}) {
        for (bool outOnStart : {true, false}) {
            SCOPED_TRACE(std::string("hold 13 on ") + (inOnStart ? "START" : "STOP") + ", 14 on " +
                         (outOnStart ? "START" : "the overload"));
            HoldCircuit c(inOnStart, outOnStart);
            for (const Step& step : steps) {
                SCOPED_TRACE(step.what);
                switch (step.action) {
                case kNone: break;
                case kStart: c.start->Set(1); break;
                case kReleaseStart: c.start->Set(0); break;
                case kStop: c.stop->Set(0); break;
                case kReleaseStop: c.stop->Set(1); break;
                case kEStop: c.estop->Set(0); break;
                case kReleaseEStop: c.estop->Set(1); break;
                case kTrip: c.overload->Set(0); break;
                case kResetOverload: c.overload->Set(1); break;
                case kBreakHold: c.holdIn->SetFault(); break;
                case kMendHold: c.holdIn->ClearFault(); break;
                }
                ASSERT_EQ(c.model.Update(1), 1);
                EXPECT_EQ(c.k->IsEnergized(), step.energized ? 1 : 0);
                if (step.energized) {
                    EXPECT_DOUBLE_EQ(c.k->coil->GetRatedValue(), 220.0);
                    EXPECT_EQ(c.k->coil->GetExpectedName(), "L1");
                } else {
                    EXPECT_TRUE(c.k->coil->IsUnconstrained()) << c.k->coil->GetRatedValue();
                    EXPECT_TRUE(c.overload->b->IsUnconstrained());
                }
            }
            // STOP and the E-stop sit before the start node: with both up it carries the supply.
            EXPECT_DOUBLE_EQ(c.start->a->GetRatedValue(), 220.0);
            EXPECT_TRUE(c.host.messages.empty());
        }
    }
}

TEST(LabEvaluation, ACoilFollowsItsTerminalWithinTheSpreadThatReachesIt) {
    LabFixture f;
    auto* s = Place<CTestSource>(f.model);
    auto* sw = Place<CTestButton>(f.model, 0);
    auto* k = Place<CTestContactor>(f.model);
    auto* lamp = Place<CTestLamp>(f.model);
    sw->contactsPropagate = 0;
    Wire(f.model, s->out, sw->a);
    Wire(f.model, sw->b, k->coil);
    Wire(f.model, s->out, k->k13);
    Wire(f.model, k->k14, lamp->x1);
    f.model.Update(1);
    ASSERT_FALSE(k->IsEnergized());
    sw->Set(1);
    // One contact step: the coil's own hook closes the contactor, whose contact feeds the lamp.
    sw->ConnectSockets(sw->a, sw->b, 1);
    EXPECT_GT(k->coilUpdates, 0);
    EXPECT_TRUE(k->IsEnergized());
    EXPECT_DOUBLE_EQ(lamp->x1->GetRatedValue(), 220.0);
}

TEST(LabEvaluation, BrokenWireIsNeverCrossed) {
    LabFixture f;
    auto* source = Place<CTestSource>(f.model);
    auto* lamp = Place<CTestLamp>(f.model);
    CEDevicePLine* w = Wire(f.model, source->out, lamp->x1);
    f.model.Update(1);
    EXPECT_EQ(lamp->lit, 1);

    w->SetFault();
    f.model.RequestReset();
    f.model.Update(1);
    EXPECT_EQ(lamp->lit, 0);
    EXPECT_TRUE(lamp->x1->IsUnconstrained());
    // The searches do not cross it either.
    EXPECT_EQ(f.model.IsConnectedThrough(source->out, lamp->x1, 0, 1), 0);
    EXPECT_EQ(source->IsSocketReachable(source->out, lamp->x1, nullptr), 0);

    w->ClearFault();
    f.model.RequestReset();
    f.model.Update(1);
    EXPECT_EQ(lamp->lit, 1);
}

// A broken jumper from the supply past a switch, ending on the switch's own terminal or one wire
// further on: opening the switch still takes the supply from the lamp behind it, the fed
// searches do not cross the broken wire.
TEST(LabEvaluation, BrokenJumperPastAnOpenedSwitchFeedsNothing) {
    for (bool onSwitch : {true, false}) {
        SCOPED_TRACE(onSwitch ? "jumper to the switch's terminal" : "jumper to the lamp");
        LabFixture f;
        auto* source = Place<CTestSource>(f.model);
        auto* sw = Place<CTestButton>(f.model, 1);
        auto* lamp = Place<CTestLamp>(f.model);
        Wire(f.model, source->out, sw->a);
        Wire(f.model, sw->b, lamp->x1);
        Wire(f.model, source->out, onSwitch ? sw->b : lamp->x1)->SetFault();
        f.model.RequestReset();
        f.model.Update(1);
        ASSERT_EQ(lamp->lit, 1);

        sw->Set(0);
        f.model.Update(1);
        EXPECT_EQ(lamp->lit, 0);
        EXPECT_TRUE(sw->b->IsUnconstrained());
        EXPECT_TRUE(lamp->x1->IsUnconstrained());
    }
}

// Either terminal of the contact may be the fed one.
TEST(LabEvaluation, OpenContactClearsOnlyTheUnfedSide) {
    for (bool firstFed : {true, false}) {
        SCOPED_TRACE(firstFed ? "first terminal fed" : "second terminal fed");
        LabFixture f;
        auto* s1 = Place<CTestSource>(f.model, "PD", "24", "P24");
        auto* s2 = Place<CTestSource>(f.model, "PD", "24", "Q24");
        auto* sw = Place<CTestButton>(f.model, 1);
        auto* far = Place<CTestJunction>(f.model);
        Sock* fed = firstFed ? sw->a : sw->b;
        Sock* unfed = firstFed ? sw->b : sw->a;
        Wire(f.model, s1->out, fed);
        Wire(f.model, unfed, far->a);
        f.model.Update(1);
        EXPECT_DOUBLE_EQ(far->b->GetRatedValue(), 24.0);

        // Only one side fed: the other side and what it fed lose their value.
        sw->Set(0);
        f.model.Update(1);
        EXPECT_TRUE(unfed->IsUnconstrained());
        EXPECT_TRUE(far->b->IsUnconstrained());
        EXPECT_DOUBLE_EQ(fed->GetRatedValue(), 24.0);

        // Both sides fed from their own sources: opening changes nothing.
        Wire(f.model, s2->out, far->b);
        sw->Set(1);
        f.model.RequestReset();
        f.model.Update(1);
        sw->Set(0);
        f.model.Update(1);
        EXPECT_DOUBLE_EQ(fed->GetRatedValue(), 24.0);
        EXPECT_DOUBLE_EQ(unfed->GetRatedValue(), 24.0);
        EXPECT_EQ(unfed->GetExpectedName(), "Q24");
    }
}

TEST(LabEvaluation, SwitchFedOverACableClearsWhenItOpens) {
    LabFixture f;
    auto* s = Place<CTestSource>(f.model);
    auto* sw = Place<CTestButton>(f.model, 1);
    auto* lamp = Place<CTestLamp>(f.model);
    Cable(f.model, {s->out}, {sw->a});
    Wire(f.model, sw->b, lamp->x1);
    f.model.Update(1);
    EXPECT_EQ(lamp->lit, 1);
    sw->Set(0);
    f.model.Update(1);
    EXPECT_EQ(lamp->lit, 0);
    EXPECT_DOUBLE_EQ(sw->a->GetRatedValue(), 220.0);
}

TEST(LabEvaluation, ClosingContactCountsWhatItFeeds) {
    LabFixture f;
    auto* s = Place<CTestSource>(f.model, "PD", "24", "P24");
    auto* sw = Place<CTestButton>(f.model, 0);
    auto* j1 = Place<CTestJunction>(f.model);
    auto* j2 = Place<CTestJunction>(f.model);
    sw->contactsPropagate = 0;
    Wire(f.model, s->out, sw->a);
    Wire(f.model, sw->b, j1->a);
    Wire(f.model, j1->b, j2->a);
    f.model.Update(1);
    ASSERT_TRUE(j2->b->IsUnconstrained());
    sw->Set(1);
    // j1.A, j1.B, j2.A and j2.B change beyond the contact's own terminal.
    EXPECT_EQ(sw->ConnectSockets(sw->a, sw->b, 1), 4);
    EXPECT_DOUBLE_EQ(j2->b->GetRatedValue(), 24.0);
    EXPECT_EQ(sw->ConnectSockets(sw->a, sw->b, 1), 0);
}

TEST(LabEvaluation, VoltageDividerPassesTwoHundredTwentyOfThreeHundredEighty) {
    struct Divider : CTestJunction {
        int IsVoltageDivider() const override { return 1; }
    };
    LabFixture f;
    auto* s = Place<CTestSource>(f.model, "P", "380", "L1");
    auto* r = Place<Divider>(f.model);
    Wire(f.model, s->out, r->a);
    f.model.Update(1);
    EXPECT_NEAR(r->b->GetRatedValue(), 220.0, 1e-9);

    // Nothing when the other side already carries 220 V or more.
    LabFixture g;
    auto* s380 = Place<CTestSource>(g.model, "P", "380", "L1");
    auto* s220 = Place<CTestSource>(g.model, "P", "250", "L2");
    auto* r2 = Place<Divider>(g.model);
    Wire(g.model, s220->out, r2->b);
    g.model.Update(1);
    Wire(g.model, s380->out, r2->a);
    g.model.Update(1);
    EXPECT_DOUBLE_EQ(r2->b->GetRatedValue(), 250.0);
}

TEST(LabEvaluation, UnwiredInputIsResetInTheNextPoweredStep) {
    LabFixture f;
    auto* s = Place<CTestSource>(f.model);
    auto* lamp = Place<CTestLamp>(f.model);
    CEDevicePLine* w = Wire(f.model, s->out, lamp->x1);
    f.model.Update(1);
    ASSERT_FALSE(lamp->x1->IsUnconstrained());
    lamp->x1->RemoveWire(w);
    s->out->RemoveWire(w);
    EXPECT_EQ(lamp->PropagatePowered(), 0);
    EXPECT_TRUE(lamp->x1->IsUnconstrained());
}

TEST(LabEvaluation, ConnectorPinsOfTheTwentyFourVoltSupply) {
    struct Supply : CTestElem {
        Supply() {
            zero = Add("0V", "PD", "O", "0");
            plus = Add("24V", "PD", "O", "24");
            drives = 1;
        }
        int Is24VSupply() const override { return 1; }
        Sock* zero;
        Sock* plus;
    };
    LabFixture f;
    auto* supply = Place<Supply>(f.model);
    auto* unit = Place<CTestElem>(f.model);
    Sock* plug = unit->Add("CX1", "CB", "M2/B", "");
    f.model.Update(1);
    ASSERT_EQ(plug->GetPinCount(), 2);
    plug->SetPinSlot(supply->zero->GetId(), 0);
    plug->SetPinSlot(supply->plus->GetId(), 1);
    EXPECT_EQ(unit->IsConnectorPinLinked(plug), 1);
    supply->supplyOn = 0;
    supply->SetPowered(0);
    EXPECT_EQ(unit->IsConnectorPinLinked(plug), 0);
    supply->SetPowered(1);
    const int same[2] = {supply->plus->GetId(), supply->plus->GetId()};
    EXPECT_EQ(IsFedBy24VSupply(same), 0);
    const int foreign[2] = {supply->zero->GetId(), plug->GetId()};
    EXPECT_EQ(IsFedBy24VSupply(foreign), 0);
}

TEST(LabEvaluation, ConnectorCableCarriesTheOutputConnector) {
    struct Unit : CTestElem {
        explicit Unit(const char* dir) {
            plug = Add("JA", "CB", dir, "");
            drives = 1;
        }
        // The output connector keeps driving its cable: it drives its level again in every pass.
        Sock* plug;
    };
    LabFixture f;
    auto* out = Place<Unit>(f.model, "M4/O/S/24");
    auto* in = Place<Unit>(f.model, "F4/B/S/24");
    in->drives = 0;
    CEDevicePLine* cable = Cable(f.model, {out->plug}, {in->plug});
    f.model.Update(1);
    EXPECT_FALSE(in->plug->IsUnconstrained());
    EXPECT_EQ(in->plug->GetNetId(), out->plug->GetId());
    // Driving on with the same value changes nothing: the lab settles (two passes that change,
    // four that do not) instead of running to the pass limit.
    EXPECT_LE(out->plug->GetMark(), 2);
    EXPECT_LE(in->plug->GetMark(), 2);
    EXPECT_LE(f.model.GetLastPassCount(), 6);
    cable->SetFault();
    f.model.RequestReset();
    f.model.Update(1);
    EXPECT_NE(in->plug->GetNetId(), out->plug->GetId());

    // A two-way connector as loaded from its terminal list starts to drive in the first
    // evaluation, without a reset before.
    LabFixture g;
    auto* fresh = Place<Unit>(g.model, "F2/B/D/24");
    fresh->drives = 0;
    ASSERT_TRUE(fresh->plug->IsUnconstrained());
    g.model.Update(1);
    EXPECT_TRUE(fresh->plug->IsNetRoot());
    EXPECT_DOUBLE_EQ(fresh->plug->GetRatedValue(), 24.0);
}

TEST(LabEvaluation, WireLoopSettlesAndSearchesEnd) {
    LabFixture f;
    auto* s = Place<CTestSource>(f.model);
    auto* j1 = Place<CTestJunction>(f.model);
    auto* j2 = Place<CTestJunction>(f.model);
    auto* j3 = Place<CTestJunction>(f.model);
    auto* lamp = Place<CTestLamp>(f.model);
    Wire(f.model, s->out, j1->a);
    Wire(f.model, j1->b, j2->a);
    Wire(f.model, j2->b, j3->a);
    Wire(f.model, j3->b, j1->a);  // back to the start: a loop
    Wire(f.model, j2->b, j1->b);
    f.model.Update(1);
    EXPECT_DOUBLE_EQ(j3->b->GetRatedValue(), 220.0);
    EXPECT_LE(f.model.GetLastPassCount(), 12);
    EXPECT_EQ(j3->IsSocketFed(j3->b, -1), 1);
    EXPECT_EQ(j3->IsSocketReachable(j3->b, lamp->x1, nullptr), 0);
    EXPECT_EQ(f.model.IsConnectedThrough(j1->a, lamp->x1, 0, 1), 0);
    EXPECT_EQ(j1->FindBridgeElement(j1->a, nullptr), nullptr);
    EXPECT_EQ(lamp->FindLinkedDriver(lamp->x1), nullptr);
    EXPECT_EQ(j1->IsSocketLinkedTo("A", "X1", lamp->GetEID()), 0);
    std::vector<Sock*> net{j1->a};
    j1->a->ClearLinkedIds();
    j1->a->AddLinkedId(j1->a->GetId());
    j1->CollectNetSockets(j1->a, s->out, net);
    EXPECT_EQ(net.size(), 1u);
    EXPECT_EQ(j1->IsElementReached(nullptr, j1->a, [lamp](CLibElem* e) { return e == lamp; }), 0);
    // The lamp joins the loop: everything finds it.
    Wire(f.model, j3->b, lamp->x1);
    f.model.Update(1);
    EXPECT_EQ(lamp->lit, 1);
    EXPECT_EQ(f.model.IsConnectedThrough(j1->a, lamp->x1, 0, 1), 1);
    EXPECT_EQ(lamp->FindLinkedDriver(lamp->x1), s->out);
    EXPECT_EQ(j1->IsElementReached(nullptr, j1->a, [lamp](CLibElem* e) { return e == lamp; }), 1);
}

TEST(LabEvaluation, TenThousandChainedTerminals) {
    LabFixture f;
    auto* s = Place<CTestSource>(f.model);
    std::vector<CTestJunction*> chain;
    Sock* last = s->out;
    std::vector<CEDevicePLine*> wires;
    for (int i = 0; i < 5000; ++i) {
        auto* j = Place<CTestJunction>(f.model);
        wires.push_back(Wire(f.model, last, j->a));
        last = j->b;
        chain.push_back(j);
    }
    auto* lamp = Place<CTestLamp>(f.model);
    Wire(f.model, last, lamp->x1);
    // Every terminal that takes the value is one change, also those spread beyond the nesting
    // depth: the passes decide by this count that the lab has settled.
    EXPECT_EQ(s->PropagatePowered(), 1 + 2 * 5000 + 1);
    f.model.Update(1);
    EXPECT_EQ(lamp->lit, 1);
    EXPECT_EQ(lamp->x1->GetExpectedName(), "L1");
    EXPECT_EQ(lamp->FindLinkedDriver(lamp->x1), s->out);
    EXPECT_EQ(f.model.IsConnectedThrough(s->out, lamp->x1, 0, 1), 1);
    EXPECT_EQ(chain.back()->IsSocketFed(chain.back()->b, -1), 1);
    chain.back()->b->ClearLinkedIds();
    EXPECT_EQ(chain.front()->IsSocketReachable(chain.front()->a, lamp->x1, nullptr), 1);
    EXPECT_EQ(s->IsSocketLinkedTo("L1", "X1", lamp->GetEID()), 1);

    // Removing the source's value clears the whole chain in one spreading step.
    s->supplyOn = 0;
    f.model.Update(1);
    EXPECT_EQ(lamp->lit, 0);
    EXPECT_TRUE(lamp->x1->IsUnconstrained());

    s->supplyOn = 1;
    wires[2500]->SetFault();
    f.model.RequestReset();
    f.model.Update(1);
    EXPECT_TRUE(lamp->x1->IsUnconstrained());
    EXPECT_DOUBLE_EQ(chain[2499]->b->GetRatedValue(), 220.0);
    EXPECT_TRUE(chain[2500]->a->IsUnconstrained());
}

// Drives a new value on its output in every pass: the circuit never settles.
struct Oscillator : CTestElem {
    Oscillator() {
        out = Add("O", "PD", "O", "24");
        drives = 1;
    }
    int UpdateOutputSocket(Sock* q) override {
        q->Reset(1);
        return q->Initialize();
    }
    Sock* out;
};

TEST(LabEvaluation, PassRules) {
    std::vector<std::string> lines;
    CSocketLog::SetSink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    struct Case {
        int kind;
        int passes;
        int checkLoops;
    };
    // An empty lab settles after three passes without change; the SINUMERIK check after four.
    for (const Case c : {Case{6, 3, 3}, Case{4, 3, 3}, Case{8, 3, 0}, Case{0, 4, 4}, Case{1, 4, 4}}) {
        SCOPED_TRACE(c.kind);
        LabFixture f;
        SetCurrentMachineKind(c.kind);
        lines.clear();
        EXPECT_EQ(f.model.Update(1), 1);
        EXPECT_EQ(f.model.GetLastPassCount(), c.passes);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("CheckLoop:", 0) == 0; }),
                  c.checkLoops);
        EXPECT_EQ(f.host.redraws, 1);
    }
    // A terminal changing more than ten times ends the passes.
    {
        LabFixture f;
        auto* osc = Place<Oscillator>(f.model);
        auto* j = Place<CTestJunction>(f.model);
        Wire(f.model, osc->out, j->a);
        f.model.Update(1);
        EXPECT_EQ(f.model.GetLastPassCount(), 11);
        EXPECT_GT(osc->GetMaxSocketVisits(), 10);
        EXPECT_DOUBLE_EQ(j->b->GetRatedValue(), 24.0);
    }
    CSocketLog::SetSink(nullptr);
}

TEST(LabEvaluation, ResetRequestedDuringAPass) {
    struct Requester : CTestElem {
        explicit Requester(CEDeviceLabModel& m) : model(m) {}
        int RunPassHook(int, int&) override {
            ++calls;
            if (calls == 2) model.RequestReset();
            return 0;
        }
        CEDeviceLabModel& model;
        int calls = 0;
    };
    struct Counter : CTestElem {
        int RunPassHook(int, int&) override { return ++calls, 0; }
        int calls = 0;
    };
    for (int kind : {6, 0}) {
        SCOPED_TRACE(kind);
        LabFixture f;
        SetCurrentMachineKind(kind);
        auto* req = Place<Requester>(f.model, f.model);
        auto* after = Place<Counter>(f.model);
        f.model.Update(1);
        if (kind == 6) {
            // The pass stops at the requester; no further pass and no reset in this check.
            EXPECT_EQ(f.model.GetLastPassCount(), 2);
            EXPECT_EQ(req->calls, 2);
            EXPECT_EQ(after->calls, 1);
            EXPECT_EQ(f.model.IsResetRequested(), 1);
        } else {
            // The SINUMERIK check does not stop on it.
            EXPECT_EQ(f.model.GetLastPassCount(), 4);
            EXPECT_EQ(after->calls, 4);
        }
    }
}

TEST(LabEvaluation, MainSwitchesCountAlarmAndSwitchOff) {
    LangMain lang;
    {
        LabFixture f;
        Place<CTestMainSwitch>(f.model, 1);
        Place<CTestMainSwitch>(f.model, 1);
        EXPECT_EQ(f.model.Update(1), 0);
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_EQ(f.host.messages[0], g_LangMain.GetValueNoMark("CEDeviceLabModel", "TOOMUCHPOWER"));
        EXPECT_FALSE(f.host.messages[0].empty());
        EXPECT_EQ(f.host.redraws, 0);
    }
    {
        LabFixture f;
        auto* s = Place<CTestSource>(f.model);
        auto* q = Place<CTestMainSwitch>(f.model, 1);
        auto* lamp = Place<CTestLamp>(f.model);
        struct Transformer : CTestElem {
            int GetAlarmText(std::string& text) override {
                text = " T1 short ";
                return 1;
            }
        };
        Place<Transformer>(f.model);
        Wire(f.model, s->out, q->a);
        Wire(f.model, q->b, lamp->x1);
        q->alarm = "Q1 overload;";
        // Non-interactive: no box; the lamp follows the switch.
        f.model.Update(0);
        EXPECT_TRUE(f.host.messages.empty());
        EXPECT_EQ(lamp->lit, 1);
        EXPECT_EQ(f.model.GetMainSwitchState(), 1);
        // Interactive: one box with both texts; the switch goes off and everything is dark.
        f.model.Update(1);
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_EQ(f.host.messages[0], "Q1 overload; T1 short ");
        EXPECT_EQ(q->IsSwitchOn(), 0);
        EXPECT_EQ(lamp->lit, 0);
        EXPECT_TRUE(lamp->x1->IsUnconstrained());
    }
}

TEST(LabEvaluation, MessageAndAlarmTextsAreInBothLanguages) {
    struct Text {
        const char* section;
        const char* key;
    };
    // The model's own messages, and the pieces the device alarms are made of (transformers, main
    // switches and the 24 V supply with a shorted output).
    const Text texts[] = {
        {"CEDeviceLabModel", "TOOMUCHPOWER"},        {"LABMODEL", "ERRMODELILLEGAL"},
        {"LABMODEL", "ERRACDCCANNTCONN"},            {"LABMODEL", "LABELTIP"},
        {"LABMODEL", "WARNINGTURNOFFPOWER"},         {"EDeviceCheckWarningInfo", "TRANSFOMER"},
        {"EDeviceCheckWarningInfo", "OUTPUTSHORT"},  {"EDeviceCheckWarningInfo", "MAINPOWER"},
        {"EDeviceCheckWarningInfo", "POWERSWITCH"},
    };
    for (const char* language : {"en", "cn"}) {
        CIniFile file(std::string(KT_SOURCE_DIR) + "/data/common/lang/lang_" + language + "_main.ini");
        ASSERT_TRUE(file.ReadFile()) << language;
        for (const Text& t : texts) EXPECT_NE(file.GetValueNoMark(t.section, t.key), "") << language << " " << t.key;
    }
}

TEST(LabEvaluation, SiemensLegalityAndSystemPower) {
    LangMain lang;
    struct Grouped : CTestElem {
        Grouped(int g, int w) : group(g), weight(w) {}
        int GetLegalGroup() const override { return group; }
        int GetSensorWeight() const override { return weight; }
        int group, weight;
    };
    struct Case {
        int converters;
        int limitSwitches;
        int legal;
    };
    for (const Case c : {Case{1, 3, 1}, Case{2, 0, 0}, Case{0, 5, 0}, Case{0, 0, 1}}) {
        LabFixture f;
        for (int i = 0; i < c.converters; ++i) Place<Grouped>(f.model, kLegalConverter, 0);
        for (int i = 0; i < c.limitSwitches; ++i) Place<Grouped>(f.model, kLegalNone, 3);
        auto* s = Place<CTestSource>(f.model);
        EXPECT_EQ(f.model.IsModelLegal(), c.legal);
        EXPECT_EQ(f.model.Update(1), 1);
        EXPECT_EQ(f.host.messages.size(), c.legal ? 0u : 1u);
        EXPECT_EQ(s->out->IsUnconstrained(), !c.legal) << "an illegal lab is not evaluated";
        if (!c.legal) {
            EXPECT_EQ(f.host.messages[0], g_LangMain.GetValueNoMark("LABMODEL", "ERRMODELILLEGAL"));
        }
    }
    // The system device switches its controller window with its power.
    struct System : CTestElem {
        explicit System(int k) : kind(k) {}
        int GetSystemKind() const override { return kind; }
        int kind;
    };
    struct Case2 {
        int kind;
        CLabControllerWindow::Family family;
    };
    for (const Case2 c : {Case2{1, CLabControllerWindow::kSiemens802S}, Case2{6, CLabControllerWindow::kFanuc0iM},
                          Case2{4, CLabControllerWindow::kFanuc0iT}, Case2{8, CLabControllerWindow::kHnc21T}}) {
        SCOPED_TRACE(c.kind);
        LabFixture f;
        CFakeController window(c.family);
        auto* sys = Place<System>(f.model, c.kind);
        SetCurrentMachineKind(c.kind);
        f.model.Update(1);
        ASSERT_FALSE(window.power.empty());
        EXPECT_EQ(window.power.back(), 1);
        sys->SetDamaged(1);
        f.model.Update(1);
        EXPECT_EQ(window.power.back(), 0);
    }
}

TEST(LabEvaluation, IOLinkChainRegistersEachUnitOnce) {
    struct Unit : CTestElem {
        Unit() {
            jd1a = Add("JD1A", "CB", "M2/B", "");
            jd1b = Add("JD1B", "CB", "F2/B", "");
        }
        int GetIOLinkClass() const override { return 1; }
        Sock* GetIOLinkOnwardSocket() override { return jd1a; }
        Sock* GetIOLinkSystemSocket() override { return jd1b; }
        int IsIOBoardME1() const override { return 1; }
        Sock* jd1a;
        Sock* jd1b;
    };
    struct System : CTestElem {
        System() { jd1a = Add("JD1A", "CB", "M2/B", ""); }
        int GetSystemKind() const override { return 6; }
        Sock* jd1a;
    };
    LabFixture f;
    SetCurrentMachineKind(6);
    CFakeController window(CLabControllerWindow::kFanuc0iM);
    auto* sys = Place<System>(f.model);
    auto* u1 = Place<Unit>(f.model);
    auto* u2 = Place<Unit>(f.model);
    auto* u3 = Place<Unit>(f.model);
    Cable(f.model, {sys->jd1a}, {u1->jd1b});
    Cable(f.model, {u1->jd1a}, {u2->jd1b});
    Cable(f.model, {u2->jd1a}, {u3->jd1b});
    CEDevicePLine* back = Cable(f.model, {u3->jd1a}, {u1->jd1b});  // a loop in the chain
    for (Unit* u : {u1, u2, u3}) u->SetPowered(1);
    window.units.clear();
    u1->RegisterIOLinkChain();
    EXPECT_EQ(window.units, (std::vector<CLibElem*>{u2, u3}));
    // The unit behind the system is linked, and so are the ones behind it.
    EXPECT_EQ(u1->IsLinkedToSystem(), 1);
    back->SetFault();
    EXPECT_EQ(u2->IsLinkedToSystem(), 1);
    EXPECT_EQ(u3->IsLinkedToSystem(), 1);
    // A unit that is off, or chained to a terminal of another name, is not.
    u2->SetDamaged(1);
    EXPECT_EQ(u3->IsLinkedToSystem(), 0);
    u2->SetDamaged(0);
    LabFixture g;
    auto* lone = Place<Unit>(g.model);
    auto* other = Place<System>(g.model);
    Sock* wrong = other->Add("JD2A", "CB", "M2/B", "");
    Cable(g.model, {wrong}, {lone->jd1b});
    lone->SetPowered(1);
    EXPECT_EQ(lone->IsLinkedToSystem(), 0);
    // A loop of units without a system ends.
    LabFixture h;
    auto* a = Place<Unit>(h.model);
    auto* b = Place<Unit>(h.model);
    Cable(h.model, {b->jd1a}, {a->jd1b});
    Cable(h.model, {a->jd1a}, {b->jd1b});
    a->SetPowered(1);
    b->SetPowered(1);
    EXPECT_EQ(a->IsLinkedToSystem(), 0);
}

}  // namespace
