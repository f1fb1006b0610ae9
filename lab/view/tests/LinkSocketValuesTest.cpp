// Terminal values: the dominance rules of SetValue, driving, clearing and the tests on values.
#include "lab/core/LibElem.h"
#include "lab/core/SocketLog.h"
#include "lab/view/EDeviceLinkSocket.h"

#include <gtest/gtest.h>

namespace {

using S = CEDeviceLinkSocket;

// An output that drives `value` of `kind` with the given names once initialised.
struct Carrier {
    // Loads the definition but does not start driving; the caller does that with Initialize. The
    // -1 draws a fresh id, so two carriers can be told apart by their net.
    explicit Carrier(const char* type, const char* values, const char* name = "L1", const char* signal = "-")
        : socket(nullptr) {
        socket.SetLabel(name);
        socket.LoadDefinition(type, "O", signal, values, name);
        socket.SetId(-1);
    }
    S socket;
};

// Puts kind, value and names on a terminal by taking them from a driving source.
void Carry(S& target, const char* type, const char* values, const char* name, const char* signal = "-") {
    // The source lives just for this call, so what a test reads afterwards is what the target
    // holds itself.
    Carrier c(type, values, name, signal);
    c.socket.Initialize();
    // The arguments after the source are clear, force and value. Force is set so that the target
    // takes the source whatever it carried before, and -10000 means that no value is given and the
    // source's own counts.
    target.SetValue(&c.socket, 0, 1, -10000.0);
}

// Each row puts a first value on the target and then offers a second one without force. The kind
// is compared first, the level next, and at equal levels differing names still count as a change.
TEST(LinkSocketValues, DominanceTable) {
    struct Case {
        const char* what;
        const char* ownType;  // nullptr: idle
        const char* ownValue;
        const char* ownName;
        const char* srcType;
        const char* srcValue;
        const char* srcName;
        // Replaces the source's level unless it is -10000: 12 is taken instead of 24. At 220.0005
        // the difference of 0.0005 is too small to count as higher, so nothing changes.
        double argument;
        // Serves both as the expected return value and as the step of the change mark.
        int changed;
        int kindAfter;
        double valueAfter;
        const char* sourceAfter;
    };
    const Case cases[] = {
        {"idle takes AC", nullptr, "", "", "P", "220", "L1", -10000, 1, 0, 220, "L1"},
        {"AC dominates DC", "PD", "24", "P24", "P", "220", "L1", -10000, 1, 0, 220, "L1"},
        {"DC does not replace AC", "P", "220", "L1", "PD", "24", "P24", -10000, 0, 0, 220, "L1"},
        {"higher level of the same kind", "P", "110", "L1", "P", "220", "L2", -10000, 1, 0, 220, "L2"},
        {"lower level is refused", "P", "220", "L1", "P", "110", "L2", -10000, 0, 0, 220, "L1"},
        {"same level, other names", "P", "220", "L1", "P", "220", "L2", -10000, 1, 0, 220, "L2"},
        {"same level, same names", "P", "220", "L1", "P", "220", "L1", -10000, 0, 0, 220, "L1"},
        {"a hair higher counts as the same", "P", "220", "L1", "P", "220", "L1", 220.0005, 0, 0, 220, "L1"},
        {"value argument replaces the source's", nullptr, "", "", "PD", "24", "P24", 12, 1, 1, 12, "P24"},
        {"R over DC: kind only", "PD", "24", "P24", "R", "", "R1", -10000, 0, 1, 24, "P24"},
        {"R over idle", nullptr, "", "", "R", "", "R1", -10000, 1, 4, -10000, ""},
        {"R never replaces R", "R", "", "R2", "R", "", "R1", -10000, 0, 4, -10000, ""},
        {"ground below signal", "S", "24", "X", "G", "0", "PE", -10000, 0, 3, 24, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        S target(nullptr);
        target.LoadDefinition("B", "B", "-", "", "T");
        target.SetId(-1);
        // The starting value is forced because it only sets the scene; the call under test passes
        // 0 for force, so the dominance rules decide.
        if (c.ownType) {
            Carrier own(c.ownType, c.ownValue, c.ownName);
            own.socket.Initialize();
            target.SetValue(&own.socket, 0, 1, -10000.0);
        }
        Carrier src(c.srcType, c.srcValue, c.srcName);
        src.socket.Initialize();
        // Read after the first value is in place, so that its own change is not counted here.
        const int before = target.GetMark();
        EXPECT_EQ(target.SetValue(&src.socket, 0, 0, c.argument), c.changed);
        EXPECT_EQ(target.GetMark(), before + c.changed);
        EXPECT_EQ(target.GetKind(), c.kindAfter);
        EXPECT_DOUBLE_EQ(target.GetRatedValue(), c.valueAfter);
        EXPECT_EQ(target.GetExpectedName(), c.sourceAfter);
        // The net id moves over together with the value, so it is compared just for rows where the
        // source was accepted.
        if (c.changed) {
            EXPECT_EQ(target.GetNetId(), src.socket.GetNetId());
        }
    }
}

TEST(LinkSocketValues, ForceAndClear) {
    S t(nullptr);
    t.LoadDefinition("B", "B", "-", "", "T");
    Carrier ac("P", "220", "L1"), dc("PD", "24", "P24");
    ac.socket.Initialize();
    dc.socket.Initialize();
    EXPECT_EQ(t.SetValue(&ac.socket, 0, 0, -10000), 1);
    // Without force this source would be refused, since DC does not replace AC.
    EXPECT_EQ(t.SetValue(&dc.socket, 0, 1, -10000), 1);  // forced, whatever the kind
    EXPECT_EQ(t.GetKind(), 1);
    EXPECT_EQ(t.SetValue(&dc.socket, 0, 1, -10000), 0);  // already that
    EXPECT_EQ(t.SetValue(&t, 0, 1, -10000), 0);          // never from itself
    // A value alone is not enough: with no source and no clear the call does nothing.
    EXPECT_EQ(t.SetValue(nullptr, 0, 0, 24), 0);
    // Clearing needs no source. It reports 1 when there was something to drop, and 0 on the repeat
    // below because the terminal is idle by then.
    EXPECT_EQ(t.SetValue(nullptr, 1, 0, -10000), 1);
    EXPECT_TRUE(t.IsUnconstrained());
    EXPECT_EQ(t.SetValue(nullptr, 1, 0, -10000), 0);

    // A connector drops its value only while a pin is in use, without counting.
    S cb(nullptr);
    cb.LoadDefinition("CB", "F2/O", "JD1A", "", "JD1A");
    EXPECT_EQ(cb.SetValue(nullptr, 1, 0, -10000), 0);
    // Puts an id into one of the two slots, which makes the same clear succeed and free the pin
    // again.
    cb.SetPinSlot(3, 0);
    const int marks = cb.GetMark();
    EXPECT_EQ(cb.SetValue(nullptr, 1, 0, -10000), 1);
    EXPECT_EQ(cb.GetMark(), marks);
    EXPECT_FALSE(cb.HasPinInUse());
}

// Names a terminal took from its source are new names once either side changes them in place;
// the same names in another case are the same names.
TEST(LinkSocketValues, NamesChangedAfterTakingThemAreNewNames) {
    Carrier src("P", "220", "L1");
    src.socket.Initialize();
    S t(nullptr);
    t.LoadDefinition("B", "B", "-", "", "T");
    t.SetId(-1);
    ASSERT_EQ(t.SetValue(&src.socket, 0, 1, -10000), 1);
    // The same source offered again changes nothing, with force or without, as long as neither
    // side has touched its names.
    EXPECT_EQ(t.SetValue(&src.socket, 0, 1, -10000), 0);
    EXPECT_EQ(t.SetValue(&src.socket, 0, 0, -10000), 0);
    // The level is still 220, so the new signal name alone makes this a change.
    src.socket.SetSignalName("RUN");
    EXPECT_EQ(t.SetValue(&src.socket, 0, 0, -10000), 1);
    EXPECT_EQ(t.GetSignalName(), "RUN");
    // The reverse case: the target's own name was altered, so it no longer agrees with its source
    // and takes the source's names back.
    t.SetSignalName("STOP");
    EXPECT_EQ(t.SetValue(&src.socket, 0, 1, -10000), 1);
    EXPECT_EQ(t.GetSignalName(), "RUN");
    EXPECT_EQ(t.SetValue(&src.socket, 0, 1, -10000), 0);
    // A different source with its own id, but level and names agree apart from case. It is refused
    // even with force, and the target keeps its spelling, RUN and L1.
    Carrier other("P", "220", "l1");
    other.socket.Initialize();
    other.socket.SetSignalName("run");
    EXPECT_EQ(t.SetValue(&other.socket, 0, 0, -10000), 0);
    EXPECT_EQ(t.SetValue(&other.socket, 0, 1, -10000), 0);
    EXPECT_EQ(t.CompareKindAndValue(&other.socket), 0);
    EXPECT_EQ(t.GetSignalName(), "RUN");
    EXPECT_EQ(t.GetExpectedName(), "L1");
}

TEST(LinkSocketValues, ConnectorAtTheSameLevelRecordsTheSourceInItsPins) {
    S a(nullptr), b(nullptr);
    a.LoadDefinition("CB", "F2/O/D/24", "JD1A", "", "JD1A");
    b.LoadDefinition("CB", "M2/I", "JD1B", "", "JD1B");
    a.SetId(-1);
    b.SetId(-1);
    ASSERT_EQ(a.Initialize(), 1);
    // A connector that drives writes its own id into its slots, which is how the pins show where
    // their value comes from.
    EXPECT_EQ(a.GetPinSlot(0), a.GetId());
    // Taking over goes in two steps. The first call brings kind and level, the second finds the
    // same level and writes the source's id into the pins; the third, below, finds nothing left to
    // do.
    EXPECT_EQ(b.SetValue(&a, 0, 0, -10000), 1);  // kind 6 over nothing
    EXPECT_EQ(b.SetValue(&a, 0, 0, -10000), 1);  // same level: pins take the source's id
    EXPECT_EQ(b.GetPinSlot(1), a.GetNetId());
    // A change is counted only when something changed: the same source on every pin is none.
    int marks = b.GetMark();
    EXPECT_EQ(b.SetValue(&a, 0, 0, -10000), 0);
    EXPECT_EQ(b.GetMark(), marks);
    // Another source at the same level takes the pins.
    S c(nullptr);
    // Same definition and level as a, but another id, so the pins are the one thing that can
    // change.
    c.LoadDefinition("CB", "F2/O/D/24", "JD1A", "", "JD1A");
    c.SetId(-1);
    c.Initialize();
    EXPECT_EQ(b.SetValue(&c, 0, 0, -10000), 1);
    EXPECT_EQ(b.GetPinSlot(0), c.GetId());
    EXPECT_EQ(b.GetMark(), marks + 1);
    // A connector that drives on as before still reports driving, without counting a change.
    marks = a.GetMark();
    // A plain terminal reports 0 on the second Initialize; a connector goes on reporting 1, and
    // the mark tells whether anything changed.
    EXPECT_EQ(a.Initialize(), 1);
    EXPECT_EQ(a.GetMark(), marks);
    // A foreign id in one slot is a real change: Initialize writes its own id back and counts it
    // once.
    a.SetPinSlot(c.GetId(), 1);
    EXPECT_EQ(a.Initialize(), 1);
    EXPECT_EQ(a.GetMark(), marks + 1);
    EXPECT_EQ(a.GetPinSlot(1), a.GetId());
}

TEST(LinkSocketValues, InitializeDrivesOnce) {
    S out(nullptr);
    out.SetLabel("L1");
    out.LoadDefinition("P", "O", "-", "220", "L1");
    out.SetId(-1);
    // The first call puts the terminal's own level and name on it and makes it the root of a net.
    // The repeat must return 0 and leave the mark alone.
    EXPECT_EQ(out.Initialize(), 1);
    EXPECT_EQ(out.GetKind(), 0);
    EXPECT_DOUBLE_EQ(out.GetRatedValue(), 220);
    EXPECT_EQ(out.GetExpectedName(), "L1");
    EXPECT_TRUE(out.IsNetRoot());
    const int marks = out.GetMark();
    EXPECT_EQ(out.Initialize(), 0);
    EXPECT_EQ(out.GetMark(), marks);

    S in(nullptr);
    in.LoadDefinition("P", "I", "-", "220", "L1");
    // An input does not drive, although a level of 220 is defined for it.
    EXPECT_EQ(in.Initialize(), 0);

    S r(nullptr);
    r.LoadDefinition("R", "B", "-", "", "R");
    r.SetId(-1);
    // R has no level, so here it is the kind that Initialize puts in place, and once it is there
    // the repeat reports 0.
    EXPECT_EQ(r.Initialize(), 1);
    EXPECT_EQ(r.GetKind(), 4);
    EXPECT_EQ(r.Initialize(), 0);

    S gp(nullptr);
    gp.LoadDefinition("GP", "O", "-", "", "GP");
    gp.SetId(-1);
    EXPECT_EQ(gp.Initialize(), 1);
    EXPECT_EQ(gp.Initialize(), 0);

    // A net root may lower its level to its own; a terminal driven by another may not.
    S root(nullptr);
    root.SetLabel("P24");
    root.LoadDefinition("PD", "O", "-", "24", "P24");
    root.SetId(-1);
    root.Initialize();
    // 30 lies above the defined 24. From another source the lower level would be refused, but the
    // root is brought back to 24 and reports the change.
    root.SetVoltage(30);
    EXPECT_EQ(root.Initialize(), 1);
    EXPECT_DOUBLE_EQ(root.GetRatedValue(), 24);
}

TEST(LinkSocketValues, InitLevelOfConnectorPins) {
    S cb(nullptr);
    cb.LoadDefinition("CB", "F3/O/D/24%L1#0%M", "JD1A", "", "JD1A");
    cb.SetId(-1);
    // The number picks both the level and the pin: level 1 is the 0 named M, and only slot 1 gets
    // the connector's id.
    EXPECT_EQ(cb.InitLevel(1), 1);
    EXPECT_EQ(cb.GetPinSlot(1), cb.GetId());
    EXPECT_EQ(cb.GetPinSlot(0), -1);
    EXPECT_DOUBLE_EQ(cb.GetRatedValue(), 0);
    // -1 takes all pins, including pin 2, for which no level is defined. No single level fits them
    // all, so the rated value is -10000.
    EXPECT_EQ(cb.InitLevel(-1), 1);
    EXPECT_EQ(cb.GetPinSlot(2), cb.GetId());
    EXPECT_DOUBLE_EQ(cb.GetRatedValue(), -10000);
    S in(nullptr);
    in.LoadDefinition("CB", "M3/I", "JD1B", "", "JD1B");
    // An input connector has nothing to put on its pins and reports 0.
    EXPECT_EQ(in.InitLevel(0), 0);
}

TEST(LinkSocketValues, ResetAndItsTraceLine) {
    std::vector<std::string> lines;
    CSocketLog::SetSink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    S t(nullptr);
    t.LoadDefinition("B", "B", "-", "", "T");
    // Resetting an idle terminal is no change: it returns 0 and writes no line.
    EXPECT_EQ(t.Reset(0), 0);
    EXPECT_TRUE(lines.empty());
    Carry(t, "P", "220", "L1");
    // Drops whatever Carry may have logged, so that the count below covers the reset alone.
    lines.clear();
    EXPECT_EQ(t.Reset(0), 1);
    // The sink refers to the local lines and must be gone before an ASSERT can leave the test.
    CSocketLog::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[复位]"), std::string::npos);
    EXPECT_TRUE(t.IsUnconstrained());
    EXPECT_EQ(t.GetNetId(), -1);
}

TEST(LinkSocketValues, SetLevelValue) {
    S t(nullptr);
    t.LoadDefinition("P", "O", "-", "24/110/220", "T");
    // A level that is already in the list moves to the front and those before it shift back: 24,
    // 110, 220 becomes 110, 24, 220.
    t.SetLevelValue(110);
    EXPECT_EQ((std::vector<double>{t.GetLevel(0), t.GetLevel(1), t.GetLevel(2)}), (std::vector<double>{110, 24, 220}));
    // 50 is not in the list, so it replaces the first entry: 110 is lost and the other two stay
    // where they are.
    t.SetLevelValue(50);
    EXPECT_EQ((std::vector<double>{t.GetLevel(0), t.GetLevel(1), t.GetLevel(2)}), (std::vector<double>{50, 24, 220}));
}

// An empty list allows any value. Otherwise a value need only lie close to a listed one: 230
// passes for 220 and 250 does not, 0.00005 passes for 0, but 0 does not pass for 24.
TEST(LinkSocketValues, AllowedValues) {
    struct Case {
        const char* levels;
        double x;
        bool allowed;
    };
    const Case cases[] = {
        {"24/0", 0, true},     {"-24/24", 24, false}, {"220", 230, true}, {"220", 250, false},
        {"", 12345, true},     {"0", 0.00005, true},  {"24", 0, false},   {"-24", -23, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levels) + " " + std::to_string(c.x));
        S t(nullptr);
        t.LoadDefinition("P", "O", "-", c.levels, "T");
        EXPECT_EQ(t.IsAllowedValue(c.x), c.allowed);
    }
}

TEST(LinkSocketValues, MatchesAndIdleTests) {
    S t(nullptr);
    t.SetLabel("L1");
    t.LoadDefinition("P", "B", "-", "220", "L1");
    // Idle and matching are different things: a terminal that carries nothing is unconstrained,
    // yet it does not match what is expected of it.
    EXPECT_TRUE(t.IsUnconstrained());
    EXPECT_FALSE(t.MatchesExpected());
    Carry(t, "P", "220", "L1");
    EXPECT_TRUE(t.IsSignalMatched());
    EXPECT_TRUE(t.MatchesExpected());  // the phase comes from a terminal of its own name
    std::string source;
    double value = 0;
    EXPECT_EQ(t.GetValue(source, value), 1);
    EXPECT_EQ(source, "L1");
    EXPECT_DOUBLE_EQ(value, 220);
    // Same level and kind, but a different source name. For AC that is another phase, so the match
    // is lost.
    Carry(t, "P", "220", "L2");
    EXPECT_FALSE(t.MatchesExpected());
    EXPECT_FALSE(t.IsUnconstrained());

    S sig(nullptr);
    sig.LoadDefinition("S", "O", "ESP", "24", "ESP");
    sig.SetId(-1);
    sig.Initialize();
    EXPECT_TRUE(sig.IsCorrectlyWired());
    EXPECT_TRUE(sig.IsSignalMatchedByName());
    EXPECT_TRUE(sig.MatchesExpected());

    S idle(nullptr);
    // source and value still hold L1 and 220 from above, so this shows that both are overwritten.
    // The idle value here is -1, not the -10000 that GetRatedValue returns.
    EXPECT_EQ(idle.GetValue(source, value), 0);
    EXPECT_EQ(source, "");
    EXPECT_DOUBLE_EQ(value, -1);
}

// What has to agree depends on the kind: for AC the name of the source, for DC the value, for S2
// both value and name, for S the name alone. So DC 24 from X matches P24, and a signal RUN matches
// at 110 although 24 is defined. A different kind never matches, even with the same value and
// name.
TEST(LinkSocketValues, MatchesExpectedByKind) {
    struct Case {
        const char* what;
        const char* type;  // the terminal's definition: type, allowed values, signal, name
        const char* values;
        const char* signal;
        const char* name;
        const char* srcType;  // what it carries, from a source of this definition
        const char* srcValues;
        const char* srcSignal;
        const char* srcName;
        bool matches;
    };
    const Case cases[] = {
        {"AC from a terminal of its own name", "P", "220", "-", "L1", "P", "220", "-", "L1", true},
        {"AC of another phase", "P", "220", "-", "L1", "P", "220", "-", "L2", false},
        {"DC of an allowed value", "PD", "24", "-", "P24", "PD", "24", "-", "X", true},
        {"DC of another value", "PD", "24", "-", "P24", "PD", "110", "-", "P24", false},
        {"S2 of its value and name", "SX", "24", "RUN", "T", "SX", "24", "RUN", "T", true},
        {"S2 of its value, other name", "SX", "24", "RUN", "T", "SX", "24", "STOP", "T", false},
        {"S2 of its name, other value", "SX", "24", "RUN", "T", "SX", "110", "RUN", "T", false},
        {"S of its name at any value", "S", "24", "RUN", "T", "S", "110", "RUN", "T", true},
        {"S of another name", "S", "24", "RUN", "T", "S", "24", "STOP", "T", false},
        {"a kind other than its own", "S", "24", "RUN", "T", "SX", "24", "RUN", "T", false},
        {"R", "R", "", "-", "R", "R", "", "-", "R", true},
        // A correctly wired PE carries ground; a phase on it does not match.
        {"ground", "G", "0", "-", "PE", "G", "0", "-", "PE", true},
        {"a phase on ground", "G", "0", "-", "PE", "P", "220", "-", "PE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        S t(nullptr);
        t.SetLabel(c.name);
        // Defined as an input, so what it carries comes from the source of the row and not from
        // itself.
        t.LoadDefinition(c.type, "I", c.signal, c.values, c.name);
        t.SetId(-1);
        Carry(t, c.srcType, c.srcValues, c.srcName, c.srcSignal);
        EXPECT_EQ(t.MatchesExpected(), c.matches);
    }
}

TEST(LinkSocketValues, IdleIsCarryingNothing) {
    using Setup = void (*)(S&);
    struct Case {
        const char* what;
        bool connector;
        // A plain function pointer is enough because the lambdas capture nothing; each brings the
        // fresh terminal into the state its row names.
        Setup setup;
        bool idle;
    };
    const Case cases[] = {
        {"fresh terminal", false, [](S&) {}, true},
        {"terminal with a signal name", false, [](S& t) { t.SetSignalName("RUN"); }, false},
        {"terminal whose signal name was cleared", false, [](S& t) { t.SetSignalName("RUN"), t.SetSignalName(""); }, true},
        {"terminal carrying AC", false, [](S& t) { Carry(t, "P", "220", "L1"); }, false},
        {"terminal reset", false, [](S& t) { Carry(t, "P", "220", "L1"), t.Reset(1); }, true},
        // A connector's definition names its signal: that alone carries nothing, so a freshly
        // loaded connector can start to drive.
        {"fresh connector", true, [](S&) {}, true},
        {"connector with a signal name", true, [](S& t) { t.SetSignalName("RUN"); }, true},
        {"connector holding a pin", true, [](S& t) { t.SetPinSlot(7, 0); }, false},
        {"connector driving", true, [](S& t) { t.Initialize(); }, false},
        {"connector carrying a value on no pin", true, [](S& t) {
             S src(nullptr);
             src.LoadDefinition("CB", "F2/O/D/24", "JD1A", "", "JD1A");
             src.SetId(-1);
             src.Initialize();
             // Forced, so the connector surely holds the value before its pins are cleared. With
             // the slots free again the value alone must keep it from being idle.
             t.SetValue(&src, 0, 1, -10000.0);
             t.ClearPinSlots();
         }, false},
        {"connector reset", true, [](S& t) { t.Initialize(), t.Reset(1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        S t(nullptr);
        t.SetLabel("T");
        // The connector is defined with direction B and a level of 24, so the rows that call
        // Initialize have something to drive.
        if (c.connector) ASSERT_TRUE(t.LoadDefinition("CB", "F2/B/D/24", "JD1A", "", "T"));
        else ASSERT_TRUE(t.LoadDefinition("S", "B", "RUN", "24", "T"));
        t.SetId(-1);
        c.setup(t);
        EXPECT_EQ(t.IsUnconstrained(), c.idle);
    }
}

TEST(LinkSocketValues, BindInputSignal) {
    S s1(nullptr), s3(nullptr);
    s1.SetLabel("SIGNAL1");
    s3.SetLabel("SIGNAL3");
    std::string bound;
    // Whether a terminal takes an input depends on its name: SIGNAL1 refuses and stays unbound,
    // SIGNAL3 accepts.
    EXPECT_EQ(s1.BindInputSignal("I0.2"), 0);
    EXPECT_FALSE(s1.GetBoundInput(bound));
    EXPECT_EQ(s3.BindInputSignal("I0.2"), 1);
    // Once bound, another input is refused. The same input in another case reports 1 but does not
    // replace the stored spelling, I0.2.
    EXPECT_EQ(s3.BindInputSignal("I0.3"), 0);
    EXPECT_EQ(s3.BindInputSignal("i0.2"), 1);
    EXPECT_TRUE(s3.GetBoundInput(bound));
    EXPECT_EQ(bound, "I0.2");
}

TEST(LinkSocketValues, CanConnectAndAccept) {
    S out(nullptr), in(nullptr), other(nullptr);
    out.LoadDefinition("PD", "O", "-", "24", "P24");
    in.LoadDefinition("PD", "I", "-", "24/0", "IN");
    other.LoadDefinition("PD", "I", "-", "110", "IN2");
    out.SetId(-1);
    in.SetId(-1);
    // The level of the output has to be one the input allows: 24 is in 24/0 but not in 110.
    EXPECT_TRUE(out.CanConnectTo(&in));
    EXPECT_FALSE(out.CanConnectTo(&other));
    EXPECT_FALSE(in.CanConnectTo(&out));  // an input feeds nothing

    // An input that carries nothing yet has no net to accept a value from.
    EXPECT_FALSE(in.CanAcceptValue(nullptr, "any"));
    out.Initialize();
    EXPECT_TRUE(out.CanAcceptValue(nullptr, "any"));  // a net root, whatever the name
    in.SetValue(&out, 0, 0, -10000);
    // The question has a direction: the root accepts the terminal it feeds, while the fed terminal
    // does not accept its source.
    EXPECT_TRUE(out.CanAcceptValue(&in, ""));
    EXPECT_FALSE(in.CanAcceptValue(&out, ""));

    S cb(nullptr), pin(nullptr);
    cb.LoadDefinition("CB", "F2/O", "X", "", "X");
    pin.LoadDefinition("CB", "M2/I/D/24%24V#0%0V", "X", "", "X");
    pin.SetId(-1);
    // Slot 1 of the connector now holds this terminal's id, so the name is compared with its level
    // 1, which is 0V. Case is ignored, so 0v fits and 5V does not.
    cb.SetPinSlot(pin.GetId(), 1);
    EXPECT_TRUE(pin.CanAcceptValue(&cb, "0v"));
    EXPECT_FALSE(pin.CanAcceptValue(&cb, "5V"));
}

// The result is read from the argument's side: 1 when it would replace what this terminal carries,
// -1 when it is weaker, 0 when level and names agree. It follows the same order as SetValue: kind,
// then level, then names.
TEST(LinkSocketValues, CompareKindAndValue) {
    S a(nullptr), b(nullptr);
    a.LoadDefinition("B", "B", "-", "", "A");
    b.LoadDefinition("B", "B", "-", "", "B");
    // Carry forces its value, which this test relies on: b later goes from AC 380 to DC 24, a step
    // that would be refused without force.
    Carry(a, "P", "220", "L1");
    Carry(b, "P", "220", "l1");
    EXPECT_EQ(a.CompareKindAndValue(&b), 0);  // same level, names equal apart from case
    Carry(b, "P", "220", "L2");
    EXPECT_EQ(a.CompareKindAndValue(&b), 1);
    // 380 is above 220, so b wins although its name equals a's; asked the other way round, the
    // sign turns.
    Carry(b, "P", "380", "L1");
    EXPECT_EQ(a.CompareKindAndValue(&b), 1);
    EXPECT_EQ(b.CompareKindAndValue(&a), -1);
    Carry(b, "PD", "24", "P24");
    EXPECT_EQ(a.CompareKindAndValue(&b), -1);
    EXPECT_EQ(b.CompareKindAndValue(&a), 1);
}

}  // namespace
