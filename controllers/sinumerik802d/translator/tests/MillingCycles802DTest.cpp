// The 802D milling cycles through the block pass: CYCLE71 faces, POCKET3 and POCKET4 pockets,
// SLOT1 and SLOT2 slots and LONGHOLE holes on circles, the drilling cycles' points, their checks and the calling framework (tool, line indexes, refusals).
#include "controllers/sinumerik802d/translator/tests/MillingCycles802DFixture.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace millingcycles802d;

// Each infeed (a feed move below the deepest level reached before) at most mid deep, and the last
// block standing at RTP.
void ExpectInfeedsWithin(const std::vector<const Block*>& b, double mid, double rtp, const std::string& what) {
    ASSERT_FALSE(b.empty()) << what;
    double lowest = b[0]->m_endZ;
    for (size_t i = 1; i < b.size(); ++i) {
        if (b[i]->m_motion == 1 && b[i]->m_endZ < lowest - 1e-9) {
            EXPECT_LE(lowest - b[i]->m_endZ, mid + 1e-9) << what << " block " << i;
        }
        lowest = std::min(lowest, b[i]->m_endZ);
    }
    EXPECT_NEAR(b.back()->m_endZ, rtp, 1e-9) << what;
}

// ---------------------------------------------------------------------------------------------
// The framework

TEST_F(MillingCycles802D, ACallRunsItsCycleWithItsToolAndLine) {
    // D 0 and D 10 are refused before the tool table is asked.
    const std::vector<double> face = {10, 0, 2, -5, 0, 0, 100, 50, 0, 10, 20, 0, 0, 200, 11, 0};
    for (const char* d : {"D0", "D10"}) {
        g_radiusAsked = 0;
        EXPECT_EQ(Blocks(std::string("T1 ") + d + " M3\n" + Call("CYCLE71", face) + "\n"), 0) << d;
        EXPECT_EQ(Shown(), std::string("Tool T") + (d[1] == '0' ? "0" : "10") + " is not in the tool table.");
        EXPECT_EQ(g_radiusAsked, 0) << d;
        EXPECT_TRUE(m_translator.blocks.empty());
    }
    EXPECT_EQ(Blocks("T1 D0 M3\nPOCKET3(10,0,2,-5,60,40,5,0,0,0,5,0,0,100,100,0,2,30)\n"), 0);
    EXPECT_EQ(Shown(), "POCKET3: D0 is no cutting edge (D1 to D9).");

    // Two calls append in turn, each block with its own call's line index.
    ASSERT_EQ(Blocks(Program(Call("CYCLE71", face)) + "POCKET4(10,0,2,-5,20,50,50,5,0,0,100,100,0,11,5,0,0,0,0)\n"), 1)
        << Shown();
    const std::vector<const Block*> first = Of(kCallLine), second = Of(kCallLine + 1);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_LT(first.back(), second.front());
    const auto& list = m_translator.blocks;
    const auto at = [&list](const Block* b) {
        return std::find_if(list.begin(), list.end(), [b](const auto& p) { return p.get() == b; }) - list.begin();
    };
    EXPECT_EQ(at(second.front()), at(first.back()) + 1);
    // The second call starts where the first one left the tool.
    EXPECT_DOUBLE_EQ(second.front()->m_endX, first.back()->m_endX);

    // A call no cycle takes is refused.
    EXPECT_EQ(Blocks(Program("CYCLE72(\"C\",10,0,2,-5,1,0,0,0,0,0,0,0,0,0,0,0)")), 0);
    EXPECT_FALSE(Shown().empty());
}

// A cycle's feed moves run at the call's feed: at a programmed F of 0 or below they never end, and
// the call is refused as a feed move is. A program that writes no F keeps the control's feed.
TEST_F(MillingCycles802D, CallsAtAFeedOfZeroAreRefused) {
    const std::vector<double> face = {10, 0, 2, -5, 0, 0, 100, 50, 0, 10, 20, 0, 0, 200, 11, 0};
    const std::string calls[] = {
        Call("CYCLE71", face),
        "POCKET4(10,0,2,-5,20,50,50,5,0,0,100,100,0,11,5,0,0,0,0)",
        "CYCLE81(10,0,2,-5)",
        "CYCLE85(10,0,2,-5,,,100,50)",
        "CYCLE84(10,0,2,-5,,,3,10,1.5,0,300,500)",
    };
    const std::string said = " is not above 0: the move can never reach its end. Program a feed F above 0.";
    for (const std::string& call : calls) {
        for (const char* feed : {"F0", "F-5"}) {
            EXPECT_EQ(Blocks(std::string("T1 D1 M3 S1000 ") + feed + "\nG0 X0 Y0 Z50\n" + call + "\n"), 0) << call;
            EXPECT_EQ(Shown(), std::string("Line 3: the feed F=") + (feed[1] == '0' ? "0.000" : "-5.000") + said) << call;
            EXPECT_TRUE(m_translator.blocks.empty()) << call;
        }
        EXPECT_EQ(Blocks("T1 D1 M3 S1000\nG0 X0 Y0 Z50\n" + call + "\n"), 1) << call << Shown();
        EXPECT_TRUE(m_boxes.Shown().empty()) << call;
    }
}

TEST_F(MillingCycles802D, ARefusedCallLeavesTheBlocksAsTheyWere) {
    // A tool the table does not hold gives the cycle's tool-offset text.
    CStateParams state;
    Block call;
    call.m_tool = 7;
    call.m_edge = 1;
    call.m_spindleState = 1;
    const double params[] = {10, 0, 2, -5, 60, 40, 5, 0, 0, 0, 5, 0, 0, 100, 100, 0, 2, 30};
    std::copy(std::begin(params), std::end(params), call.m_cycleParams);
    call.m_cycleParamCount = int(std::size(params));
    call.m_cycleCode = Block::kPocket3;
    m_translator.blocks.push_back(std::make_unique<Block>());
    EXPECT_EQ(m_translator.RunCycle(call, 4), 0);
    EXPECT_EQ(Shown(), "POCKET3: no tool offset is active for the tool.");
    EXPECT_EQ(m_translator.blocks.size(), 1u);
    call.m_cycleCode = 71;
    EXPECT_EQ(m_translator.RunCycle(call, 4), 0);
    EXPECT_EQ(Shown(), "CYCLE71: no tool offset is active for the tool.");
    call.m_cycleCode = Block::kPocket4;
    EXPECT_EQ(m_translator.RunCycle(call, 4), 0);
    EXPECT_EQ(Shown(), "POCKET4: no tool offset is active for the tool.");
    EXPECT_EQ(m_translator.blocks.size(), 1u);
    call.m_cycleCode = 72;
    EXPECT_EQ(m_translator.RunCycle(call, 4), -1);
}

// ---------------------------------------------------------------------------------------------
// CYCLE71

// RTP 10, RFP 0, SDIS 2, DP -5, PA 0, PO 0, LENG 100, WID 50, STA 0, MID 10, MIDA 20, FDP 0,
// FALD 0, FFPI 200, VARI 11, FDPI 0.
std::vector<double> Face() { return {10, 0, 2, -5, 0, 0, 100, 50, 0, 10, 20, 0, 0, 200, 11, 0}; }
enum FaceParam { RTP, RFP, SDIS, DP, PA, PO, LENG, WID, STA, MID, MIDA, FDP, FALD, FFPI, VARI, FDPI };

TEST_F(MillingCycles802D, Cycle71FacesTheRectangleInPassesAndLayers) {
    struct Case {
        const char* what;
        std::function<void(std::vector<double>&)> change;
        // X/Y of the layer's feed moves after the plunge.
        std::vector<XY> passes;
        std::function<void(const std::vector<const Block*>&)> check;
    } cases[] = {
        // I = 50 - 5 = 45, K = 2, rows 22.5 apart; passes from -5 in steps of 50 to 100.
        {"VARI 11", nullptr,
         {{45, 0}, {95, 0}, {100, 0}, {100, 22.5}, {50, 22.5}, {0, 22.5}, {0, 45}, {50, 45}, {100, 45}}, nullptr},
        // One way: the step-over goes back to x0 on the next row.
        {"VARI 31", [](auto& p) { p[VARI] = 31; },
         {{45, 0}, {95, 0}, {100, 0}, {0, 22.5}, {50, 22.5}, {100, 22.5}, {0, 45}, {50, 45}, {100, 45}}, nullptr},
        // Finishing along Y: the passes run 5 beyond both ends, down to DP itself.
        {"VARI 22", [](auto& p) { p[VARI] = 22; }, {},
         [](const std::vector<const Block*>& b) {
             double low = 1e9, high = -1e9, bottom = 1e9;
             for (const Block* k : b) {
                 low = std::min(low, k->m_endY);
                 high = std::max(high, k->m_endY);
                 bottom = std::min(bottom, k->m_endZ);
             }
             EXPECT_DOUBLE_EQ(low, -5);
             EXPECT_DOUBLE_EQ(high, 55);
             EXPECT_DOUBLE_EQ(bottom, -5);
         }},
        // Negative LENG and WID mirror the rectangle about the corner.
        {"LENG, WID < 0",
         [](auto& p) {
             p[LENG] = -100;
             p[WID] = -50;
         },
         {{-45, 0}, {-95, 0}, {-100, 0}, {-100, -22.5}, {-50, -22.5}, {0, -22.5}, {0, -45}, {-50, -45}, {-100, -45}},
         nullptr},
        // STA turns everything about the corner point.
        {"STA 45", [](auto& p) { p[STA] = 45; }, {},
         [](const std::vector<const Block*>& b) {
             const double c = std::cos(kPi / 4), s = std::sin(kPi / 4);
             // The first pass's end (100, 0) and the last row's start (0, 45).
             const auto has = [&b](double x, double y) {
                 return std::any_of(b.begin(), b.end(), [x, y](const Block* k) {
                     return std::fabs(k->m_endX - x) < 1e-9 && std::fabs(k->m_endY - y) < 1e-9;
                 });
             };
             EXPECT_TRUE(has(100 * c, 100 * s));
             EXPECT_TRUE(has(-45 * s, 45 * c));
         }},
        // F = 350 over MID 1: the count stays at 100 layers of 3.5.
        {"100 layers",
         [](auto& p) {
             p[DP] = -348;
             p[MID] = 1;
             p[VARI] = 12;
         },
         {},
         [](const std::vector<const Block*>& b) {
             int layers = 0;
             for (size_t i = 1; i < b.size(); ++i)
                 if (b[i]->m_motion == 1 && b[i - 1]->m_endZ - b[i]->m_endZ > 1e-9) {
                     ++layers;
                     EXPECT_NEAR(b[i - 1]->m_endZ - b[i]->m_endZ, 3.5, 1e-9);
                 }
             EXPECT_EQ(layers, 100);
         }},
        // 12 deep with MID 5: three layers of 4, none deeper than MID.
        {"MID 5", [](auto& p) { p[DP] = -10, p[MID] = 5; }, {},
         [](const std::vector<const Block*>& b) {
             int layers = 0;
             for (size_t i = 1; i < b.size(); ++i)
                 if (b[i]->m_motion == 1 && b[i - 1]->m_endZ - b[i]->m_endZ > 1e-9) ++layers;
             EXPECT_EQ(layers, 3);
         }},
    };
    for (const Case& c : cases) {
        std::vector<double> p = Face();
        if (c.change) c.change(p);
        ASSERT_EQ(Blocks(Program(Call("CYCLE71", p))), 1) << c.what << ": " << Shown();
        const std::vector<const Block*> b = Of();
        ASSERT_GT(b.size(), 4u) << c.what;
        EXPECT_DOUBLE_EQ(b[0]->m_endZ, p[RTP]) << c.what;
        EXPECT_LT(b[0]->m_radius, -1e98) << c.what;
        EXPECT_EQ(b[0]->m_spindleState, 1) << c.what;
        if (!c.passes.empty()) {
            // Approach, corner at the safety plane, plunge, then the passes.
            EXPECT_DOUBLE_EQ(b[1]->m_endX, p[LENG] > 0 ? -5 : 5) << c.what;
            EXPECT_DOUBLE_EQ(b[2]->m_endZ, 2) << c.what;
            EXPECT_DOUBLE_EQ(b[3]->m_endZ, -5) << c.what;
            ASSERT_GE(b.size(), 4 + c.passes.size() + 1) << c.what;
            for (size_t i = 0; i < c.passes.size(); ++i) {
                EXPECT_NEAR(b[4 + i]->m_endX, c.passes[i].x, 1e-9) << c.what << " pass block " << i;
                EXPECT_NEAR(b[4 + i]->m_endY, c.passes[i].y, 1e-9) << c.what << " pass block " << i;
                EXPECT_EQ(b[4 + i]->m_motion, 1) << c.what << " pass block " << i;
            }
            EXPECT_EQ(b.size(), 4 + c.passes.size() + 1) << c.what;
        }
        if (c.check) c.check(b);
        // Every point on the face grown by r + FDP, the tool out at RTP with the spindle off.
        const double grow = 5 + p[FDP];
        const double x0 = std::min(0.0, p[LENG]) - grow, x1 = std::max(0.0, p[LENG]) + grow;
        const double y0 = std::min(0.0, p[WID]) - grow, y1 = std::max(0.0, p[WID]) + grow;
        if (p[STA] == 0)
            for (size_t i = 1; i < b.size(); ++i) {
                EXPECT_TRUE(b[i]->m_endX >= x0 - 1e-9 && b[i]->m_endX <= x1 + 1e-9) << c.what << " block " << i;
                EXPECT_TRUE(b[i]->m_endY >= y0 - 1e-9 && b[i]->m_endY <= y1 + 1e-9) << c.what << " block " << i;
            }
        ExpectInfeedsWithin(b, c.what == std::string("100 layers") ? 3.5 : p[MID], p[RTP], c.what);
        EXPECT_EQ(b.back()->m_spindleState, 0) << c.what;
    }
}

TEST_F(MillingCycles802D, Cycle71RefusesItsParametersInOrder) {
    struct Case {
        std::function<void(std::vector<double>&)> change;
        const char* text;
    } cases[] = {
        {[](auto& p) { p[STA] = 180; }, "CYCLE71: STA must lie from 0 up to below 180 degrees."},
        {[](auto& p) { p[LENG] = 0, p[WID] = 0; }, "CYCLE71: LENG must not be 0."},
        {[](auto& p) { p[WID] = 0, p[SDIS] = -1; }, "CYCLE71: WID must not be 0."},
        {[](auto& p) { p[SDIS] = -1, p[MID] = 0; }, "CYCLE71: SDIS must not be negative."},
        {[](auto& p) { p[MID] = 0, p[MIDA] = 0; }, "CYCLE71: MID must be greater than 0."},
        {[](auto& p) { p[MIDA] = 0, p[FDP] = -1; }, "CYCLE71: MIDA must be greater than 0."},
        {[](auto& p) { p[FDP] = -1, p[FALD] = -1; }, "CYCLE71: FDP must not be negative."},
        {[](auto& p) { p[FALD] = -1, p[VARI] = 13; }, "CYCLE71: FALD must not be negative."},
        {[](auto& p) { p[VARI] = 13, p[FDPI] = -1; }, "CYCLE71: VARI must be 11, 12, 21, 22, 31, 32, 41 or 42."},
        {[](auto& p) { p[FDPI] = -1, p[STA] = -1; }, "CYCLE71: FDP1 must not be negative."},
        {[](auto& p) { p[DP] = 5; }, "CYCLE71: the depth to machine is negative; check RFP, SDIS, DP and FALD."},
        {[](auto& p) { p[DP] = 2; }, "CYCLE71 in line 3: there is no depth to machine (code -1)."},
        // Roughing a width below the tool radius.
        {[](auto& p) { p[WID] = 4; }, "CYCLE71: the width to machine is negative; check the tool radius and FDP1."},
    };
    for (const Case& c : cases) {
        std::vector<double> p = Face();
        c.change(p);
        EXPECT_EQ(Blocks(Program(Call("CYCLE71", p))), 0) << c.text;
        EXPECT_EQ(Shown(), c.text);
        EXPECT_TRUE(m_translator.blocks.empty()) << c.text;
    }
}

// ---------------------------------------------------------------------------------------------
// POCKET3

// RTP 10, RFP 0, SDIS 2, DP -10, LENG 60, WID 40, CRAD 8, PA 0, PO 0, STA 0, MID 15, FAL 0,
// FALD 0, FFP1 100, FFD 100, CDIR 0, VARI 2 (finishing), MIDA 30.
std::vector<double> Pocket() { return {10, 0, 2, -10, 60, 40, 8, 0, 0, 0, 15, 0, 0, 100, 100, 0, 2, 30}; }
enum PocketParam { P_RTP, P_RFP, P_SDIS, P_DP, P_LENG, P_WID, P_CRAD, P_PA, P_PO, P_STA, P_MID, P_FAL, P_FALD,
                   P_FFP1, P_FFD, P_CDIR, P_VARI, P_MIDA };

// The rings of the first infeed: the half extents of each about the pocket centre (30, 20) and
// the arcs it has.
struct Ring {
    double ex, ey;
    int arcs;
};
std::vector<Ring> RingsOf(const std::vector<const Block*>& b, double cx, double cy, bool growInY = true) {
    std::vector<Ring> rings;
    // A ring starts with its reach block: a feed move out along the middle line (X = cx for rings
    // growing in Y, Y = cy for rings growing in X) from a point on that line.
    const auto onLine = [&](const Block& k) {
        return growInY ? std::fabs(k.m_endX - cx) < 1e-9 : std::fabs(k.m_endY - cy) < 1e-9;
    };
    size_t i = 0;
    while (i < b.size() && !(b[i]->m_motion == 1 && b[i]->m_endZ < b[0]->m_endZ - 1e-9)) ++i;
    const double z = i < b.size() ? b[i]->m_endZ : 0;
    for (++i; i < b.size() && b[i]->m_endZ == z && b[i]->m_motion != 0; ++i) {
        if (b[i]->m_motion == 1 && onLine(*b[i]) && onLine(*b[i - 1])) {
            rings.push_back({0, 0, 0});
            continue;
        }
        if (rings.empty()) continue;
        Ring& r = rings.back();
        r.ex = std::max(r.ex, std::fabs(b[i]->m_endX - cx));
        r.ey = std::max(r.ey, std::fabs(b[i]->m_endY - cy));
        if (b[i]->m_motion > 1) ++r.arcs;
    }
    return rings;
}

TEST_F(MillingCycles802D, Pocket3MillsRingsOutToTheWall) {
    struct Case {
        const char* what;
        std::function<void(std::vector<double>&)> change;
        std::vector<Ring> rings;  // of the first infeed; arcs 0 for sharp corners, else 4
        int infeeds;
        int arc;  // the G code of the corner arcs
    } cases[] = {
        // hx 25, hy 15: one ring whose corners the tool's centre turns at CRAD - r = 3.
        {"MIDA 30", nullptr, {{25, 15, 4}}, 1, 2},
        // K = 3 from the larger half extent, rings 5 apart in Y.
        {"MIDA 8", [](auto& p) { p[P_MIDA] = 8; }, {{15, 5, 0}, {20, 10, 0}, {25, 15, 4}}, 1, 2},
        // MIDA 0 is 1.6 r = 8.
        {"MIDA 0", [](auto& p) { p[P_MIDA] = 0; }, {{15, 5, 0}, {20, 10, 0}, {25, 15, 4}}, 1, 2},
        // 12 deep with MID 5: three infeeds of 4.
        {"MID 5", [](auto& p) { p[P_MID] = 5; }, {{25, 15, 4}}, 3, 2},
        {"CDIR 1 with M3", [](auto& p) { p[P_CDIR] = 1; }, {{25, 15, 4}}, 1, 3},
        {"CDIR 3", [](auto& p) { p[P_CDIR] = 3; }, {{25, 15, 4}}, 1, 3},
        // A wider than long pocket grows its rings in X.
        {"WID 80", [](auto& p) { p[P_WID] = 80, p[P_MIDA] = 12; }, {{12.5, 22.5, 0}, {25, 35, 4}}, 1, 2},
        // Roughing with FAL equal to the tool diameter: warned, and still milled inside FAL, the
        // corners sharp (the rough pocket's corner radius CRAD - FAL is below the tool's).
        {"FAL 10", [](auto& p) { p[P_FAL] = 10, p[P_VARI] = 1; }, {{15, 5, 0}}, 1, 2},
    };
    for (const Case& c : cases) {
        std::vector<double> p = Pocket();
        if (c.change) c.change(p);
        ASSERT_EQ(Blocks(Program(Call("POCKET3", p))), 1) << c.what << ": " << Shown();
        const std::vector<const Block*> b = Of();
        // The pocket's centre is the reference point shifted by half the length and width.
        const double cx = p[P_LENG] / 2, cy = p[P_WID] / 2;
        const std::vector<Ring> rings = RingsOf(b, cx, cy, p[P_WID] < p[P_LENG]);
        ASSERT_EQ(rings.size(), c.rings.size()) << c.what;
        const bool finishing = int(p[P_VARI]) % 10 == 2;
        for (size_t i = 0; i < rings.size(); ++i) {
            const bool last = i + 1 == rings.size();
            // The exit arc of radius 2 leaves the last ring's middle.
            EXPECT_EQ(rings[i].arcs, c.rings[i].arcs + (last && finishing ? 1 : 0)) << c.what << " ring " << i;
            EXPECT_NEAR(rings[i].ex, c.rings[i].ex, 1e-9) << c.what << " ring " << i;
            EXPECT_NEAR(rings[i].ey, c.rings[i].ey, 1e-9) << c.what << " ring " << i;
        }
        for (const Block* k : b) {
            if (k->m_motion > 1) {
                EXPECT_EQ(k->m_motion, c.arc) << c.what;
                // The tool's centre turns the corners at CRAD less its radius, the exit arc at 2.
                const double radius = std::hypot(k->m_i, k->m_j);
                EXPECT_TRUE(std::fabs(radius - (p[P_CRAD] - 5)) < 1e-9 || std::fabs(radius - 2) < 1e-9) << c.what;
            }
            // Nothing leaves the pocket shrunk by the tool radius.
            EXPECT_LE(std::fabs(k->m_endX - cx), p[P_LENG] / 2 - 5 + 1e-9) << c.what;
            EXPECT_LE(std::fabs(k->m_endY - cy), p[P_WID] / 2 - 5 + 1e-9) << c.what;
        }
        int infeeds = 0;
        for (size_t i = 1; i < b.size(); ++i)
            if (b[i]->m_motion == 1 && b[i]->m_endZ < b[i - 1]->m_endZ - 1e-9) ++infeeds;
        EXPECT_EQ(infeeds, c.infeeds) << c.what;
        ExpectInfeedsWithin(b, p[P_MID], p[P_RTP], c.what);
        if (p[P_FAL] == 10) {
            ASSERT_EQ(m_boxes.Shown().size(), 1u) << c.what;
            EXPECT_EQ(Shown(), "POCKET3: the allowance FAL is not smaller than the tool diameter.");
        }
    }
}

TEST_F(MillingCycles802D, Pocket3IsPlacedByItsSignsAndTurnedBySTA) {
    std::vector<double> p = Pocket();
    ASSERT_EQ(Blocks(Program(Call("POCKET3", p))), 1) << Shown();
    std::vector<Block> straight;
    for (const Block* b : Of()) straight.push_back(*b);
    // LENG -60 puts the pocket on the negative X side of the reference point.
    p[P_LENG] = -60;
    ASSERT_EQ(Blocks(Program(Call("POCKET3", p))), 1) << Shown();
    for (const Block* b : Of())
        if (b->m_endZ < 10) {
            EXPECT_LE(b->m_endX, 1e-9);
        }
    // STA 90: a quarter turn counter-clockwise about the reference point, centres turned alike.
    p[P_LENG] = 60;
    p[P_STA] = 90;
    ASSERT_EQ(Blocks(Program(Call("POCKET3", p))), 1) << Shown();
    const std::vector<const Block*> turned = Of();
    ASSERT_EQ(turned.size(), straight.size());
    for (size_t i = 0; i < turned.size(); ++i) {
        EXPECT_NEAR(turned[i]->m_endX, -straight[i].m_endY, 1e-9) << i;
        EXPECT_NEAR(turned[i]->m_endY, straight[i].m_endX, 1e-9) << i;
        if (straight[i].m_motion > 1) {
            EXPECT_NEAR(turned[i]->m_i, -straight[i].m_j, 1e-9) << i;
            EXPECT_NEAR(turned[i]->m_j, straight[i].m_i, 1e-9) << i;
        }
    }
    // An empty MIDA (the whole width in one step) cuts only the outermost ring.
    p[P_STA] = 0;
    p.push_back(0);  // AP1
    std::string text = Call("POCKET3", p);
    text.replace(text.rfind(",30,0)"), 6, ",,0)");
    ASSERT_EQ(Blocks(Program(text)), 1) << text << Shown();
    EXPECT_EQ(RingsOf(Of(), 30, 20).size(), 1u);
}

TEST_F(MillingCycles802D, Pocket3RefusesItsParameters) {
    struct Case {
        std::function<void(std::vector<double>&)> change;
        const char* spindle;
        const char* text;
    } cases[] = {
        {[](auto& p) { p[P_CRAD] = -1; }, "M3", "POCKET3: CRAD must not be negative."},
        {[](auto& p) { p[P_CDIR] = 4; }, "M3", "POCKET3: CDIR must be 0, 1, 2 or 3."},
        {[](auto& p) { p[P_VARI] = 3; }, "M3", "POCKET3: VARI must be 1, 2, 11, 12, 21, 22, 31 or 32."},
        {[](auto& p) { p[P_WID] = 8; }, "M3", "POCKET3: the tool is too large for the pocket."},
        {nullptr, "M5", "POCKET3: CDIR 0 and 1 need the spindle turning (M3 or M4)."},
        {[](auto& p) { p[P_DP] = 2, p[P_MID] = 5; }, "M3",
         "The depth cannot be divided into infeeds; check RFP, SDIS, DP and MID."},
    };
    for (const Case& c : cases) {
        std::vector<double> p = Pocket();
        if (c.change) c.change(p);
        EXPECT_EQ(Blocks(Program(Call("POCKET3", p), c.spindle)), 0) << c.text;
        EXPECT_EQ(Shown(), c.text);
    }
    // CDIR 2 needs no spindle.
    std::vector<double> p = Pocket();
    p[P_CDIR] = 2;
    EXPECT_EQ(Blocks(Program(Call("POCKET3", p), "M5")), 1) << Shown();
}

// ---------------------------------------------------------------------------------------------
// POCKET4

// RTP 10, RFP 0, SDIS 2, DP -5, PRAD 20, PA 50, PO 50, MID 4, FAL 1, FALD 0, FFP1 100, FFD 100,
// CDIR 0, VARI 11, MIDA 5, AP1, AD, RAD1, DP1 0; tool radius 4.
std::vector<double> Circle() { return {10, 0, 2, -5, 20, 50, 50, 4, 1, 0, 100, 100, 0, 11, 5, 0, 0, 0, 0}; }
enum CircleParam { C_RTP, C_RFP, C_SDIS, C_DP, C_PRAD, C_PA, C_PO, C_MID, C_FAL, C_FALD, C_FFP1, C_FFD, C_CDIR,
                   C_VARI, C_MIDA };

TEST_F(MillingCycles802D, Pocket4CutsCirclesAndTheFloorSpiral) {
    g_toolRadius = 4;
    struct Case {
        const char* what;
        std::function<void(std::vector<double>&)> change;
        const char* spindle;
        int infeeds;
        int turns;
        int arc;
    } cases[] = {
        // 15 over MID 4: four infeeds; R = 15 over MIDA 5: three turns.
        {"the standard pocket", nullptr, "M3", 4, 3, 2},
        {"RTP 10, DP 9.5, MID 1", [](auto& p) { p[C_DP] = 9.5, p[C_MID] = 1; }, "M3", 1, 3, 2},
        {"MIDA 0", [](auto& p) { p[C_MIDA] = 0; }, "M3", 4, 1, 2},
        {"MIDA above R", [](auto& p) { p[C_MIDA] = 40; }, "M3", 4, 1, 2},
        {"M4", nullptr, "M4", 4, 3, 3},
        {"M4 CDIR 1", [](auto& p) { p[C_CDIR] = 1; }, "M4", 4, 3, 2},
        {"VARI 1", [](auto& p) { p[C_VARI] = 1; }, "M3", 4, 3, 2},
    };
    for (const Case& c : cases) {
        std::vector<double> p = Circle();
        if (c.change) c.change(p);
        ASSERT_EQ(Blocks(Program(Call("POCKET4", p), c.spindle)), 1) << c.what << ": " << Shown();
        const std::vector<const Block*> b = Of();
        const double R = 15, cx = 50, cy = 50;
        int circles = 0;
        size_t floor = 0;
        for (size_t i = 1; i < b.size(); ++i) {
            const Block& k = *b[i];
            if (k.m_motion > 1) {
                EXPECT_EQ(k.m_motion, c.arc) << c.what << " block " << i;
                if (std::fabs(k.m_i + R) < 1e-9) ++circles;
            }
            // Every plunge into the material is a feed move.
            if (k.m_endZ < b[i - 1]->m_endZ - 1e-9 && k.m_endZ < p[C_RTP]) {
                EXPECT_EQ(k.m_motion, 1) << c.what << " block " << i;
                if (std::hypot(k.m_endX - cx, k.m_endY - cy) < 1e-9) floor = i;
            }
            // Nothing leaves the pocket shrunk by the tool radius.
            EXPECT_LE(std::hypot(k.m_endX - cx, k.m_endY - cy), p[C_PRAD] - 4 + 1e-9) << c.what << " block " << i;
        }
        EXPECT_EQ(circles, c.infeeds) << c.what;
        // After the last plunge at the centre: the floor spiral of 361 blocks a turn to the wall.
        size_t spiral = 0;
        while (floor + 1 + spiral < b.size() && b[floor + 1 + spiral]->m_motion == 1) ++spiral;
        EXPECT_EQ(spiral, size_t(361 * c.turns)) << c.what;
        ASSERT_LT(floor + spiral, b.size());
        EXPECT_NEAR(std::hypot(b[floor + spiral]->m_endX - cx, b[floor + spiral]->m_endY - cy), R, 1e-9) << c.what;
        ExpectInfeedsWithin(b, p[C_MID], p[C_RTP], c.what);
    }
}

TEST_F(MillingCycles802D, Pocket4RefusesItsParameters) {
    g_toolRadius = 4;
    struct Case {
        std::function<void(std::vector<double>&)> change;
        const char* spindle;
        const char* text;
    } cases[] = {
        {[](auto& p) { p[C_VARI] = 3; }, "M3", "POCKET4: VARI must be 1, 2, 11, 12, 21 or 22."},
        {[](auto& p) { p[C_MIDA] = -1; }, "M3", "POCKET4: MIDA must not be negative."},
        {nullptr, "M5", "POCKET4: CDIR 0 and 1 need the spindle turning (M3 or M4)."},
        {[](auto& p) { p[C_MID] = 0; }, "M3", "POCKET4 in line 3: there is no depth to machine, or MID is 0 (code -1)."},
        {[](auto& p) { p[C_DP] = 10; }, "M3", "POCKET4 in line 3: there is no depth to machine, or MID is 0 (code -1)."},
        // R = 5 - 1 - 4 = 0.
        {[](auto& p) { p[C_PRAD] = 5; }, "M3", "POCKET4: the tool is too large for the pocket radius."},
    };
    for (const Case& c : cases) {
        std::vector<double> p = Circle();
        if (c.change) c.change(p);
        EXPECT_EQ(Blocks(Program(Call("POCKET4", p), c.spindle)), 0) << c.text;
        EXPECT_EQ(Shown(), c.text);
    }
}

// A whole program with the three cycles translates to points, arcs as chords.
TEST_F(MillingCycles802D, TheCyclesRunThroughToPoints) {
    g_toolRadius = 4;
    m_buffer.SetText(Program(Call("CYCLE71", Face())) + Call("POCKET3", Pocket()) + "\n" +
                     Call("POCKET4", Circle()) + "\nM2\n");
    ASSERT_EQ(m_translator.Run(), 1) << Shown();
    int arcPoints = 0;
    for (const auto& pt : m_translator.points) arcPoints += pt.arcSense != 0;
    EXPECT_GT(arcPoints, 100);
    EXPECT_NEAR(m_translator.points.back().z, 10, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// SLOT1, SLOT2, LONGHOLE

constexpr double kEmpty = 1e11;
constexpr double kDeg = kPi / 180;

// An arc block's centre (from the block before) and the point halfway along it.
struct ArcShape {
    XY centre, middle;
    double radius;
};
ArcShape ShapeOf(const Block& before, const Block& arc) {
    const XY c{before.m_endX + arc.m_i, before.m_endY + arc.m_j};
    const double a0 = std::atan2(before.m_endY - c.y, before.m_endX - c.x);
    double sweep = std::atan2(arc.m_endY - c.y, arc.m_endX - c.x) - a0;
    // G3 turns counter-clockwise by (0, 2 pi], G2 clockwise.
    if (arc.m_motion == 3) {
        while (sweep <= 1e-12) sweep += 2 * kPi;
    } else {
        while (sweep >= -1e-12) sweep -= 2 * kPi;
    }
    const double r = std::hypot(arc.m_i, arc.m_j), m = a0 + sweep / 2;
    return {c, {c.x + r * std::cos(m), c.y + r * std::sin(m)}, r};
}

double ToSegment(XY p, XY a, XY b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Every arc ends at the radius its centre offsets give; every point below `below` (the arcs'
// middles too) lies within `room` of the centre line `distance` measures for its block.
void ExpectPathInside(const std::vector<const Block*>& b, double below, double room,
                      const std::function<double(XY, size_t)>& distance, const std::string& what) {
    for (size_t i = 1; i < b.size(); ++i) {
        const Block& k = *b[i];
        std::vector<XY> points;
        if (k.m_motion > 1) {
            const ArcShape arc = ShapeOf(*b[i - 1], k);
            EXPECT_NEAR(std::hypot(k.m_endX - arc.centre.x, k.m_endY - arc.centre.y), arc.radius, 1e-6)
                << what << " block " << i;
            points.push_back(arc.middle);
        }
        if (k.m_endZ >= below - 1e-9) continue;
        points.push_back({k.m_endX, k.m_endY});
        for (XY p : points) EXPECT_LE(distance(p, i), room + 1e-6) << what << " block " << i << " at " << p.x << ", " << p.y;
    }
}

// The depths of the feed moves down, in order.
std::vector<double> Plunges(const std::vector<const Block*>& b) {
    std::vector<double> z;
    for (size_t i = 1; i < b.size(); ++i)
        if (b[i]->m_motion == 1 && b[i]->m_endZ < b[i - 1]->m_endZ - 1e-9) z.push_back(b[i]->m_endZ);
    return z;
}

// RTP 5, RFP 0, SDIS 2, DP -10, DPR empty, NUM 4, LENG 50, WID 20, CPA 100, CPO 50, RAD 20, STA1 0,
// INDA 90, FFD 100, FFP1 200, MID 5, CDIR 2, FAL 0, VARI 1, MIDF 0, FFP2 100, SSF 1000.
std::vector<double> Slot1() { return {5, 0, 2, -10, kEmpty, 4, 50, 20, 100, 50, 20, 0, 90, 100, 200, 5, 2, 0, 1, 0, 100, 1000}; }
enum Slot1Param { S_RTP, S_RFP, S_SDIS, S_DP, S_DPR, S_NUM, S_LENG, S_WID, S_CPA, S_CPO, S_RAD, S_STA1, S_INDA,
                  S_FFD, S_FFP1, S_MID, S_CDIR, S_FAL, S_VARI, S_MIDF };

TEST_F(MillingCycles802D, Slot1MillsEachSlotWithTheToolInTheSpindle) {
    struct Case {
        const char* what;
        std::function<void(std::vector<double>&)> change;
        double radius;
        const char* spindle;
        double off;  // the side offset of the contour
        int infeeds;
        int arc;
    } cases[] = {
        {"r 4", nullptr, 4, "M3", 6, 4, 2},
        {"r 5", nullptr, 5, "M3", 5, 4, 2},
        {"MID 0", [](auto& p) { p[S_MID] = 0; }, 4, "M3", 6, 1, 2},
        {"DPR 0", [](auto& p) { p[S_DPR] = 0; }, 4, "M3", 6, 4, 2},
        {"DPR 10", [](auto& p) { p[S_DPR] = 10; }, 4, "M3", 6, 4, 2},
        {"FAL 2", [](auto& p) { p[S_FAL] = 2; }, 4, "M3", 4, 4, 2},
        // Finishing leaves no allowance and counts its infeeds by MIDF; MIDF 0 is one infeed.
        {"VARI 2", [](auto& p) { p[S_FAL] = 2, p[S_VARI] = 2, p[S_MIDF] = 7.5; }, 4, "M3", 6, 3, 2},
        {"VARI 2 MIDF 0", [](auto& p) { p[S_VARI] = 2; }, 4, "M3", 6, 1, 2},
        {"CDIR 1 M3", [](auto& p) { p[S_CDIR] = 1; }, 4, "M3", 6, 4, 3},
        {"CDIR 0 M4", [](auto& p) { p[S_CDIR] = 0; }, 4, "M4", 6, 4, 3},
        {"CDIR 3", [](auto& p) { p[S_CDIR] = 3; }, 4, "M5", 6, 4, 3},
        {"STA1 90", [](auto& p) { p[S_STA1] = 90; }, 4, "M3", 6, 4, 2},
        {"STA1 30 CDIR 3", [](auto& p) { p[S_STA1] = 30, p[S_CDIR] = 3; }, 4, "M3", 6, 4, 3},
        // A slot as wide as the tool is milled along its centre line.
        {"WID 8", [](auto& p) { p[S_WID] = 8; }, 4, "M3", 0, 4, 2},
    };
    for (const Case& c : cases) {
        g_toolRadius = c.radius;
        std::vector<double> p = Slot1();
        if (c.change) c.change(p);
        ASSERT_EQ(Blocks(Program(Call("SLOT1", p), c.spindle)), 1) << c.what << ": " << Shown();
        const std::vector<const Block*> b = Of();
        const double R0 = p[S_RAD] + p[S_WID] / 2, L = p[S_LENG] - p[S_WID];
        std::vector<std::pair<XY, XY>> lines;
        for (int k = 0; k < 4; ++k) {
            const double t = (p[S_STA1] + k * p[S_INDA]) * kDeg;
            const XY inner{p[S_CPA] + R0 * std::cos(t), p[S_CPO] + R0 * std::sin(t)};
            lines.push_back({inner, {inner.x + L * std::cos(t), inner.y + L * std::sin(t)}});
        }
        const auto nearest = [&lines](XY q) {
            double d = 1e99;
            for (const auto& l : lines) d = std::min(d, ToSegment(q, l.first, l.second));
            return d;
        };
        ExpectPathInside(b, p[S_RTP], c.off, [&nearest](XY q, size_t) { return nearest(q); }, c.what);
        // Each contour reaches its side offset on both sides of the centre line.
        double widest = 0;
        for (size_t i = 1; i < b.size(); ++i) widest = std::max(widest, nearest({b[i]->m_endX, b[i]->m_endY}));
        EXPECT_NEAR(widest, c.off, 1e-9) << c.what;
        // The end arcs bulge out beyond the ends of the centre line.
        for (size_t i = 1; i < b.size(); ++i)
            if (b[i]->m_motion > 1) {
                EXPECT_NEAR(nearest(ShapeOf(*b[i - 1], *b[i]).middle), c.off, 1e-9) << c.what << " block " << i;
            }
        const bool finishing = int(p[S_VARI]) % 10 == 2;
        const double depth = p[S_RTP] - p[S_DP] - (finishing ? 0 : 0);
        const std::vector<double> z = Plunges(b);
        ASSERT_EQ(z.size(), size_t(4 * c.infeeds)) << c.what;
        for (size_t i = 0; i < z.size(); ++i)
            EXPECT_NEAR(z[i], p[S_RTP] - double(i % c.infeeds + 1) * depth / c.infeeds, 1e-9) << c.what << " infeed " << i;
        for (const Block* k : b)
            if (k->m_motion > 1) {
                EXPECT_EQ(k->m_motion, c.arc) << c.what;
            }
        EXPECT_LT(b[0]->m_radius, -1e98) << c.what;
        EXPECT_NEAR(b.back()->m_endZ, p[S_RTP], 1e-9) << c.what;
        if (p[S_STA1] == 90) {
            // The second slot points along -X from its inner end.
            const double x = lines[1].first.x;
            for (const Block* k : b)
                if (ToSegment({k->m_endX, k->m_endY}, lines[1].first, lines[1].second) < 7) {
                    EXPECT_LE(k->m_endX, x + 6 + 1e-9) << c.what;
                }
            EXPECT_NEAR(lines[1].second.x, x - 30, 1e-9);
        }
    }
}

TEST_F(MillingCycles802D, Slot1RefusesItsParameters) {
    struct Case {
        std::function<void(std::vector<double>&)> change;
        double radius;
        const char* spindle;
        const char* text;
    } cases[] = {
        {[](auto& p) { p[S_DP] = 6; }, 4, "M3", "The depth cannot be divided into infeeds; check RFP, SDIS, DP and MID."},
        {[](auto& p) { p[S_DPR] = 5; }, 4, "M3", "SLOT1: DPR does not agree with RFP and DP."},
        {[](auto& p) { p[S_NUM] = 0, p[S_LENG] = -1; }, 4, "M3", "SLOT1: NUM must be at least 1."},
        {[](auto& p) { p[S_MIDF] = -1, p[S_CDIR] = 4; }, 4, "M3", "SLOT1: MIDF must not be negative."},
        {[](auto& p) { p[S_CDIR] = 4, p[S_VARI] = 3; }, 4, "M3", "SLOT1: CDIR must be 0, 1, 2 or 3."},
        {[](auto& p) { p[S_VARI] = 20; }, 4, "M3", "SLOT1: VARI must be 0, 1, 2, 10, 11, 12, 30, 31 or 32."},
        // A 30 wide tool in a 20 wide slot.
        {nullptr, 15, "M3", "SLOT1: the tool is wider than the slot."},
        {[](auto& p) { p[S_CDIR] = 1; }, 4, "M5", "SLOT1: start the spindle before milling with CDIR 0 or 1."},
    };
    for (const Case& c : cases) {
        g_toolRadius = c.radius;
        std::vector<double> p = Slot1();
        if (c.change) c.change(p);
        EXPECT_EQ(Blocks(Program(Call("SLOT1", p), c.spindle)), 0) << c.text;
        EXPECT_EQ(Shown(), c.text);
        EXPECT_TRUE(m_translator.blocks.empty()) << c.text;
    }
    EXPECT_EQ(Blocks("T1 D0 M3\n" + Call("SLOT1", Slot1()) + "\n"), 0);
    EXPECT_EQ(Shown(), "SLOT1: no tool edge D0.");
}

// RTP 10, RFP 0, SDIS 2, DP -10, DPR empty, NUM 4, AFSL 80, WID 12, CPA 0, CPO 0, RAD 50, STA1 0,
// INDA 90, FFD 100, FFP1 200, MID 5, CDIR 3, FAL 0, VARI 1, MIDF empty, FFP2 100, SSF 1000, FFCP
// empty; tool radius 5.
std::vector<double> Slot2() {
    return {10, 0, 2, -10, kEmpty, 4, 80, 12, 0, 0, 50, 0, 90, 100, 200, 5, 3, 0, 1, kEmpty, 100, 1000, kEmpty};
}
enum Slot2Param { T_RTP, T_RFP, T_SDIS, T_DP, T_DPR, T_NUM, T_AFSL, T_WID, T_CPA, T_CPO, T_RAD, T_STA1, T_INDA,
                  T_FFD, T_FFP1, T_MID, T_CDIR, T_FAL, T_VARI, T_MIDF, T_FFP2, T_SSF, T_FFCP };

TEST_F(MillingCycles802D, Slot2MillsSlotsAlongTheCircle) {
    struct Case {
        const char* what;
        std::function<void(std::vector<double>&)> change;
        double radius;
        std::vector<double> entries;  // the entry angle of each slot in machining order
        int passes;                   // per slot
        std::vector<double> levels;   // the plunge depths of the first pass
        int arc;                      // the direction along the outer wall
    } cases[] = {
        {"roughing", nullptr, 5, {0, 90, 180, 270}, 1, {2, -2, -2, -6, -6, -10}, 3},
        {"the spacing example", [](auto& p) { p[T_WID] = 10; }, 4, {0, 90, 180, 270}, 1, {2, -2, -2, -6, -6, -10}, 3},
        {"CDIR 2", [](auto& p) { p[T_CDIR] = 2; }, 5, {350, 260, 170, 80}, 1, {2, -2, -2, -6, -6, -10}, 2},
        {"INDA empty", [](auto& p) { p[T_INDA] = kEmpty; }, 5, {0, 90, 180, 270}, 1, {2, -2, -2, -6, -6, -10}, 3},
        {"NUM 7 INDA 0", [](auto& p) { p[T_NUM] = 7, p[T_INDA] = 0, p[T_AFSL] = 30; }, 5,
         {0, 51, 102, 153, 204, 255, 306}, 1, {2, -2, -2, -6, -6, -10}, 3},
        {"DP empty DPR 10", [](auto& p) { p[T_DP] = kEmpty, p[T_DPR] = 10; }, 5, {0, 90, 180, 270}, 1,
         {2, -2, -2, -6, -6, -10}, 3},
        {"MID 0", [](auto& p) { p[T_MID] = 0; }, 5, {0, 90, 180, 270}, 1, {2, -10}, 3},
        // Complete: roughing with FAL left, then finishing by MIDF, slot by slot.
        {"VARI 0", [](auto& p) { p[T_VARI] = 0, p[T_FAL] = 0.5, p[T_MIDF] = 12; }, 5, {0, 90, 180, 270}, 2,
         {2, -2, -2, -6, -6, -10}, 3},
        {"VARI 2 MIDF 0", [](auto& p) { p[T_VARI] = 2, p[T_MIDF] = 0; }, 5, {0, 90, 180, 270}, 1, {2, -10}, 3},
        {"VARI 11 along the circle", [](auto& p) { p[T_VARI] = 11, p[T_FFCP] = 300; }, 5, {0, 90, 180, 270}, 1,
         {2, -2, -2, -6, -6, -10}, 3},
        // A margin of 0 is still a contour, its end arcs of radius 0.
        {"margin 0", [](auto& p) { p[T_WID] = 10; }, 5, {0, 90, 180, 270}, 1, {2, -2, -2, -6, -6, -10}, 3},
    };
    for (const Case& c : cases) {
        g_toolRadius = c.radius;
        std::vector<double> p = Slot2();
        if (c.change) c.change(p);
        ASSERT_EQ(Blocks(Program(Call("SLOT2", p), "M5")), 1) << c.what << ": " << Shown();
        const std::vector<const Block*> b = Of();
        const double RAD = p[T_RAD], AFSL = p[T_AFSL];
        const double span = p[T_CDIR] == 2 ? -AFSL : AFSL;
        const double zs = p[T_RFP] + p[T_SDIS];
        // The slots are entered in order at the centre line (each pass starts with RTP and the
        // safety plane), cut down to the depth levels, along the outer wall in the direction asked.
        std::vector<double> entered;
        std::vector<size_t> slotOf(b.size(), 0);
        int safety = 0;
        for (size_t i = 1; i < b.size(); ++i) {
            if (b[i]->m_motion == 0 && b[i]->m_endZ == zs && b[i - 1]->m_endZ == p[T_RTP]) {
                ++safety;
                double t = std::atan2(b[i]->m_endY, b[i]->m_endX) / kDeg;
                if (t < -1e-9) t += 360;
                if (entered.empty() || std::fabs(entered.back() - t) > 1e-6) entered.push_back(t);
                EXPECT_NEAR(std::hypot(b[i]->m_endX, b[i]->m_endY), RAD, 1e-9) << c.what;
            }
            slotOf[i] = entered.empty() ? 0 : entered.size() - 1;
        }
        // The distance to the centre-line arc of the block's slot.
        const auto inSlot = [&](XY q, size_t i) {
            const double e = c.entries[std::min(slotOf[i], c.entries.size() - 1)];
            const double lo = std::min(e, e + span), hi = std::max(e, e + span);
            double t = std::atan2(q.y, q.x) / kDeg;
            while (t < lo) t += 360;
            double d = t <= hi ? std::fabs(std::hypot(q.x, q.y) - RAD) : 1e99;
            for (double a : {lo, hi})
                d = std::min(d, std::hypot(q.x - RAD * std::cos(a * kDeg), q.y - RAD * std::sin(a * kDeg)));
            return d;
        };
        ExpectPathInside(b, zs, p[T_WID] / 2 - c.radius, inSlot, c.what);
        // The end arcs (centred off the circle's centre) bulge out beyond the slot's angles.
        for (size_t i = 1; i < b.size(); ++i) {
            if (b[i]->m_motion < 2) continue;
            const ArcShape arc = ShapeOf(*b[i - 1], *b[i]);
            if (std::hypot(arc.centre.x, arc.centre.y) < 1e-6 || arc.radius < 1e-9) continue;
            const double e = c.entries[std::min(slotOf[i], c.entries.size() - 1)];
            const double lo = std::min(e, e + span), hi = std::max(e, e + span);
            double t = std::atan2(arc.middle.y, arc.middle.x) / kDeg;
            while (t < lo) t += 360;
            EXPECT_GT(t, hi) << c.what << " block " << i;
        }
        ASSERT_EQ(entered.size(), c.entries.size()) << c.what;
        for (size_t k = 0; k < entered.size(); ++k) EXPECT_NEAR(entered[k], c.entries[k], 1e-6) << c.what;
        EXPECT_EQ(safety, int(c.entries.size()) * c.passes) << c.what;
        // Each infeed feeds down to the level before, then one infeed deeper.
        std::vector<double> levels;
        for (size_t i = 1; i < b.size() && levels.size() < c.levels.size(); ++i)
            if (b[i]->m_motion == 1 && b[i]->m_endX == b[i - 1]->m_endX && b[i]->m_endY == b[i - 1]->m_endY &&
                (b[i]->m_endZ != b[i - 1]->m_endZ || b[i - 1]->m_motion == 0))
                levels.push_back(b[i]->m_endZ);
        ASSERT_EQ(levels.size(), c.levels.size()) << c.what;
        for (size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], c.levels[i], 1e-9) << c.what << " " << i;
        double lowest = 1e99;
        for (const Block* k : b) lowest = std::min(lowest, k->m_endZ);
        EXPECT_NEAR(lowest, -10, 1e-9) << c.what;
        // The first arc of every infeed runs along the outer wall.
        for (size_t i = 1; i < b.size(); ++i)
            if (b[i]->m_motion > 1 && b[i - 1]->m_motion == 1) {
                EXPECT_EQ(b[i]->m_motion, c.arc) << c.what;
            }
        // The spindle state stays the call's.
        for (const Block* k : b) EXPECT_EQ(k->m_spindleState, b[0]->m_spindleState) << c.what;
        EXPECT_NEAR(b.back()->m_endZ, p[T_RTP], 1e-9) << c.what;
    }
}

TEST_F(MillingCycles802D, Slot2CutsASlotAsWideAsTheToolAlongItsCentreLine) {
    std::vector<double> p = Slot2();
    p[T_WID] = 10.000001;  // margin 0.0000005 with r 5
    p[T_VARI] = 11;
    p[T_FFCP] = 300;
    ASSERT_EQ(Blocks(Program(Call("SLOT2", p))), 1) << Shown();
    const std::vector<const Block*> b = Of();
    std::vector<int> arcs;
    for (size_t i = 1; i < b.size(); ++i)
        if (b[i]->m_motion > 1) {
            const ArcShape arc = ShapeOf(*b[i - 1], *b[i]);
            EXPECT_NEAR(arc.radius, 50, 1e-5) << i;
            EXPECT_NEAR(std::hypot(arc.centre.x, arc.centre.y), 0, 1e-5) << i;
            if (b[i]->m_endZ < 2) arcs.push_back(b[i]->m_motion);
        }
    // Three infeeds a slot, G3, G2, G3, each slot starting with G3 again.
    ASSERT_EQ(arcs.size(), 12u);
    for (size_t i = 0; i < arcs.size(); ++i) EXPECT_EQ(arcs[i], i % 3 == 1 ? 2 : 3) << i;
    EXPECT_EQ(Plunges(b).size(), 12u);
}

TEST_F(MillingCycles802D, Slot2RefusesItsParameters) {
    struct Case {
        std::function<void(std::vector<double>&)> change;
        const char* text;
    } cases[] = {
        {[](auto& p) { p[T_CDIR] = 0; }, "SLOT2: CDIR must be 2 or 3."},
        {[](auto& p) { p[T_CDIR] = 1; }, "SLOT2: CDIR must be 2 or 3."},
        {[](auto& p) { p[T_VARI] = 11; }, "SLOT2: positioning along the circle needs the feed FFCP."},
        {[](auto& p) { p[T_VARI] = 0; }, "SLOT2: finishing needs the infeed depth MIDF."},
        {[](auto& p) { p[T_VARI] = 2; }, "SLOT2: finishing needs the infeed depth MIDF."},
        {[](auto& p) { p[T_WID] = 10, p[T_AFSL] = 85; },
         "SLOT2: the slots do not fit on the circle or overlap; check NUM, AFSL, WID, RAD and INDA."},
        {[](auto& p) { p[T_RAD] = 0; },
         "SLOT2: the slots do not fit on the circle or overlap; check NUM, AFSL, WID, RAD and INDA."},
        {[](auto& p) { p[T_WID] = 30, p[T_VARI] = 2, p[T_MIDF] = 5, p[T_RAD] = 7; },
         "SLOT2: the slots do not fit on the circle or overlap; check NUM, AFSL, WID, RAD and INDA."},
        {[](auto& p) { p[T_NUM] = 0, p[T_INDA] = kEmpty; },
         "SLOT2: NUM must not be negative, and without INDA it must be at least 1."},
        {[](auto& p) { p[T_WID] = 9.9; }, "SLOT2: the tool is wider than the slot."},
        {[](auto& p) { p[T_WID] = 21; }, "SLOT2: for roughing the tool must be at least half as wide as the slot."},
    };
    for (const Case& c : cases) {
        std::vector<double> p = Slot2();
        c.change(p);
        EXPECT_EQ(Blocks(Program(Call("SLOT2", p))), 0) << c.text;
        EXPECT_EQ(Shown(), c.text);
        EXPECT_TRUE(m_translator.blocks.empty()) << c.text;
    }
    // Left out, MIDF and FFCP count as not given.
    std::vector<double> p = Slot2();
    p[T_VARI] = 0;
    p.resize(19);
    EXPECT_EQ(Blocks(Program(Call("SLOT2", p))), 0);
    EXPECT_EQ(Shown(), "SLOT2: finishing needs the infeed depth MIDF.");
    // NUM 0 with INDA given: to RTP and the first entry point only.
    p = Slot2();
    p[T_NUM] = 0;
    ASSERT_EQ(Blocks(Program(Call("SLOT2", p))), 1) << Shown();
    EXPECT_EQ(Of().size(), 2u);
}

// RTP 10, RFP 0, SDIS 2, DP -10, DPR 0, NUM 6, LENG 30, CPA 0, CPO 0, RAD 20, STA1 0, INDA 60,
// FFD 100, FFP1 200, MID 5; tool radius 5.
std::vector<double> LongHole() { return {10, 0, 2, -10, 0, 6, 30, 0, 0, 20, 0, 60, 100, 200, 5}; }
enum LongHoleParam { L_RTP, L_RFP, L_SDIS, L_DP, L_DPR, L_NUM, L_LENG, L_CPA, L_CPO, L_RAD, L_STA1, L_INDA, L_FFD,
                     L_FFP1, L_MID };

TEST_F(MillingCycles802D, LongHoleMillsTheHolesBackAndForthFromTheNearerEnd) {
    struct Case {
        const char* what;
        std::function<void(std::vector<double>&)> change;
        XY tool;                  // where the tool stands at the call
        std::vector<int> order;   // the holes in machining order
        int infeeds;
    } cases[] = {
        {"six holes", nullptr, {0, 0}, {0, 1, 2, 3, 4, 5}, 3},
        {"NUM 1", [](auto& p) { p[L_NUM] = 1; }, {0, 0}, {0}, 3},
        {"DP empty DPR 10", [](auto& p) { p[L_DP] = kEmpty, p[L_DPR] = 10; }, {0, 0}, {0, 1, 2, 3, 4, 5}, 3},
        {"MID above H", [](auto& p) { p[L_MID] = 20; }, {0, 0}, {0, 1, 2, 3, 4, 5}, 1},
        {"MID 0", [](auto& p) { p[L_MID] = 0; }, {0, 0}, {0, 1, 2, 3, 4, 5}, 1},
        {"MID 4", [](auto& p) { p[L_MID] = 4; }, {0, 0}, {0, 1, 2, 3, 4, 5}, 3},
        {"travel 0", [](auto& p) { p[L_LENG] = 10; }, {0, 0}, {0, 1, 2, 3, 4, 5}, 3},
        // Parked beside the last hole's outer end: that end first, the holes backwards.
        {"parked", nullptr, {45 * 0.5 + 1, -45 * 0.8660254037844386}, {5, 4, 3, 2, 1, 0}, 3},
    };
    for (const Case& c : cases) {
        g_toolRadius = 5;
        std::vector<double> p = LongHole();
        if (c.change) c.change(p);
        char start[80];
        std::snprintf(start, sizeof start, "G0 X%.6f Y%.6f Z50\n", c.tool.x, c.tool.y);
        ASSERT_EQ(Blocks("T1 D1 M3 S1000 F200\n" + std::string(start) + Call("LONGHOLE", p) + "\n"), 1)
            << c.what << ": " << Shown();
        const std::vector<const Block*> b = Of();
        const auto hole = [&](int k, bool outer) {
            const double t = (p[L_STA1] + k * p[L_INDA]) * kDeg, radius = outer ? p[L_RAD] + p[L_LENG] - 5 : p[L_RAD] + 5;
            return XY{radius * std::cos(t), radius * std::sin(t)};
        };
        const auto holeOf = [&](XY q) {
            for (int k = 0; k < int(p[L_NUM]); ++k)
                if (ToSegment(q, hole(k, false), hole(k, true)) < 1e-9) return k;
            return -1;
        };
        // Every point after the first on a hole's centre line; the holes in order, each cut to the
        // depth in back-and-forth infeeds.
        std::vector<int> order;
        for (size_t i = 1; i < b.size(); ++i) {
            const int k = holeOf({b[i]->m_endX, b[i]->m_endY});
            EXPECT_GE(k, 0) << c.what << " block " << i;
            if (b[i]->m_endZ < 2 && (order.empty() || order.back() != k)) order.push_back(k);
        }
        EXPECT_EQ(order, c.order) << c.what;
        const std::vector<double> z = Plunges(b);
        ASSERT_EQ(z.size(), c.order.size() * size_t(c.infeeds)) << c.what;
        for (size_t i = 0; i < z.size(); ++i)
            EXPECT_NEAR(z[i], 2 - 12.0 * double(i % c.infeeds + 1) / c.infeeds, 1e-9) << c.what << " infeed " << i;
        // The start is the nearer end of the first hole; the last block repeats the one before.
        const int first = c.order.front();
        const double inner = std::hypot(hole(first, false).x - c.tool.x, hole(first, false).y - c.tool.y);
        const double outer = std::hypot(hole(first, true).x - c.tool.x, hole(first, true).y - c.tool.y);
        const XY s = hole(first, outer < inner);
        EXPECT_NEAR(b[1]->m_endX, s.x, 1e-9) << c.what;
        EXPECT_NEAR(b[1]->m_endY, s.y, 1e-9) << c.what;
        ASSERT_GE(b.size(), 3u);
        EXPECT_EQ(b.back()->m_endX, b[b.size() - 2]->m_endX) << c.what;
        EXPECT_EQ(b.back()->m_endZ, p[L_RTP]) << c.what;
    }
}

TEST_F(MillingCycles802D, LongHoleRefusesItsParameters) {
    struct Case {
        std::function<void(std::vector<double>&)> change;
        const char* text;
    } cases[] = {
        {[](auto& p) { p[L_LENG] = 9.99; }, "LONGHOLE: the tool is wider than the hole is long."},
        {[](auto& p) { p[L_INDA] = 0, p[L_NUM] = 1; }, "LONGHOLE: the holes overlap; check RAD, INDA and the tool radius."},
        {[](auto& p) { p[L_DPR] = -1, p[L_NUM] = 0; }, "LONGHOLE: DPR must not be negative."},
        {[](auto& p) { p[L_NUM] = 0; }, "LONGHOLE: NUM must be at least 1."},
    };
    for (const Case& c : cases) {
        std::vector<double> p = LongHole();
        c.change(p);
        EXPECT_EQ(Blocks(Program(Call("LONGHOLE", p))), 0) << c.text;
        EXPECT_EQ(Shown(), c.text);
    }
    EXPECT_EQ(Blocks("T1 D0 M3\n" + Call("LONGHOLE", LongHole()) + "\n"), 0);
    EXPECT_EQ(Shown(), "LONGHOLE: D0 is no cutting edge (D1 to D9).");
}

// The slot cycles translate to points, their arcs (of radius 0 too) as chords.
TEST_F(MillingCycles802D, TheSlotCyclesRunThroughToPoints) {
    std::vector<double> slot2 = Slot2();
    slot2[T_WID] = 10;  // end arcs of radius 0
    m_buffer.SetText(Program(Call("SLOT1", Slot1())) + Call("SLOT2", slot2) + "\n" + Call("LONGHOLE", LongHole()) +
                     "\nM2\n");
    ASSERT_EQ(m_translator.Run(), 1) << Shown();
    double lowest = 1e99;
    for (const auto& pt : m_translator.points) {
        EXPECT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y) && std::isfinite(pt.z));
        lowest = std::min(lowest, pt.z);
    }
    EXPECT_NEAR(lowest, -10, 1e-9);
    EXPECT_NEAR(m_translator.points.back().z, 10, 1e-9);
}

// A form row left empty writes an empty place (1e11). Where a cycle's path is built from that
// value, the call is refused with a text that says so and no block of it: the path went 1e11
// deep or high, or the call drowned in blocks.
TEST_F(MillingCycles802D, AnEmptyPlaceThePathNeedsRefusesTheCall) {
    struct Case {
        const char* name;
        std::vector<double> params;
        int empty;
    } cases[] = {
        {"POCKET4", Circle(), C_FALD},  {"POCKET4", Circle(), C_SDIS},  {"CYCLE71", Face(), FDPI},
        {"CYCLE71", Face(), SDIS},      {"POCKET3", Pocket(), P_SDIS},  {"POCKET3", Pocket(), P_CRAD},
        {"SLOT1", Slot1(), S_CPA},      {"SLOT2", Slot2(), T_RAD},      {"LONGHOLE", LongHole(), L_RTP},
    };
    for (Case& c : cases) {
        c.params[size_t(c.empty)] = kEmpty;
        SCOPED_TRACE(std::string(c.name) + " place " + std::to_string(c.empty));
        EXPECT_EQ(Blocks(Program(Call(c.name, c.params))), 0);
        EXPECT_EQ(Shown(), std::string(c.name) +
                               ": a value the path needs is empty (a plane, a size, a position or an allowance); "
                               "fill in every value the cycle uses.");
        EXPECT_TRUE(Of().empty());
    }
}

// ---------------------------------------------------------------------------------------------
// Drilling and boring cycles

// A run of equal points: how many, their Z, motion and spindle state.
struct PointRun {
    int count;
    double z;
    int motion, spindle;
    bool operator==(const PointRun& o) const {
        return count == o.count && std::fabs(z - o.z) < 1e-9 && motion == o.motion && spindle == o.spindle;
    }
};
std::ostream& operator<<(std::ostream& os, const PointRun& r) {
    return os << "{" << r.count << ", " << r.z << ", " << r.motion << ", " << r.spindle << "}";
}
std::vector<PointRun> RunsOf(const std::vector<const Block*>& b) {
    std::vector<PointRun> runs;
    for (const Block* k : b) {
        if (!runs.empty() && runs.back().z == k->m_endZ && runs.back().motion == k->m_motion &&
            runs.back().spindle == k->m_spindleState) {
            ++runs.back().count;
            continue;
        }
        runs.push_back({1, k->m_endZ, k->m_motion, k->m_spindleState});
    }
    return runs;
}

TEST_F(MillingCycles802D, DrillingCyclesMakeTheirRunsOfPoints) {
    // The tool stands at Z 50 with M3 (state 1), M4 (2) or M5 (0).
    struct Case {
        const char* call;
        const char* spindle;
        std::vector<PointRun> runs;
    } cases[] = {
        // Four values: the feed point at DP.
        {"CYCLE81(10,0,2,-5)", "M3", {{1, 50, 0, 1}, {5, 2, 0, 1}, {1, 0, 0, 1}, {1, -5, 1, 1}, {1, 10, 0, 1}}},
        // An empty SDIS puts the safety plane on RFP.
        {"CYCLE81(10,0,,-5,)", "M3", {{1, 50, 0, 1}, {6, 0, 0, 1}, {1, -5, 1, 1}, {1, 10, 0, 1}}},
        {"CYCLE81(10,0,2,-5,5.0000005)", "M3",
         {{1, 50, 0, 1}, {5, 2, 0, 1}, {1, 0, 0, 1}, {1, -5.0000005, 1, 1}, {1, 10, 0, 1}}},
        // DPR alone, and the dwell: 0.5, 0 and empty count 1 s, 2.5 s gives 12 points, 30 is 10 s.
        {"CYCLE82(10,0,2,,-12,0.5)", "M3", {{1, 50, 0, 1}, {5, 2, 0, 1}, {1, 0, 0, 1}, {5, -12, 1, 1}, {1, 10, 0, 1}}},
        {"CYCLE82(10,0,2,-5,,0)", "M3", {{1, 50, 0, 1}, {5, 2, 0, 1}, {1, 0, 0, 1}, {5, -5, 1, 1}, {1, 10, 0, 1}}},
        {"CYCLE82(10,0,2,-5,,2.5)", "M3", {{1, 50, 0, 1}, {5, 2, 0, 1}, {1, 0, 0, 1}, {12, -5, 1, 1}, {1, 10, 0, 1}}},
        {"CYCLE82(10,0,2,-5,,30)", "M3", {{1, 50, 0, 1}, {5, 2, 0, 1}, {1, 0, 0, 1}, {50, -5, 1, 1}, {1, 10, 0, 1}}},
        // Tapping in clockwise and out counter-clockwise; SDAC 5 stops the spindle at the end.
        {"CYCLE84(10,0,2,-5,,,5,10,1.5,,300,500)", "M3",
         {{1, 50, 0, 1}, {5, 2, 0, 1}, {5, -5, 1, 1}, {5, 2, 1, 2}, {1, 10, 0, 2}, {5, 10, 0, 0}}},
        {"CYCLE84(10,0,2,-5,,,3,36,2,359.999,300,500)", "M3",
         {{1, 50, 0, 1}, {5, 2, 0, 1}, {5, -5, 1, 1}, {5, 2, 1, 2}, {1, 10, 0, 2}, {5, 10, 0, 1}}},
        {"CYCLE84(10,0,2,-5,,,4,18,0.3,-0.001,300,500)", "M3",
         {{1, 50, 0, 1}, {5, 2, 0, 1}, {5, -5, 1, 1}, {5, 2, 1, 2}, {6, 10, 0, 2}}},
        {"CYCLE84(10,0,2,-5,,,3,,1.0,,300,500)", "M3",
         {{1, 50, 0, 1}, {5, 2, 0, 1}, {5, -5, 1, 1}, {5, 2, 1, 2}, {1, 10, 0, 2}, {5, 10, 0, 1}}},
        // SDR 0 reverses the spindle of the call for the way out; a stopped one stays stopped.
        {"CYCLE840(10,0,2,-5,,,0,5,0,10,1.5)", "M3",
         {{1, 50, 0, 1}, {5, 2, 0, 1}, {5, -5, 1, 1}, {5, 2, 1, 2}, {1, 10, 0, 2}, {5, 10, 0, 0}}},
        {"CYCLE840(10,0,2,-5,,,0,3,1,10,1.5)", "M4",
         {{1, 50, 0, 2}, {5, 2, 0, 2}, {5, -5, 1, 2}, {5, 2, 1, 1}, {6, 10, 0, 1}}},
        {"CYCLE840(10,0,2,-5,,,0,4,0,10,1.5)", "M5",
         {{1, 50, 0, 0}, {5, 2, 0, 0}, {5, -5, 1, 0}, {5, 2, 1, 0}, {1, 10, 0, 0}, {5, 10, 0, 2}}},
        // Boring with a negative feed, back out at feed to the safety plane.
        {"CYCLE85(10,0,2,-5,,,-100,50)", "M3", {{1, 50, 0, 1}, {5, 2, 0, 1}, {5, -5, 1, 1}, {1, 2, 1, 1}, {1, 10, 0, 1}}},
        // CYCLE86: the retraction without RPA stays over the hole in X.
        {"CYCLE86(10,0,2,-5,,,3,,1,2,0)", "M4",
         {{1, 50, 0, 2}, {5, 2, 0, 2}, {5, -5, 1, 1}, {5, -3, 0, 0}, {1, 10, 0, 0}, {1, 10, 0, 2}}},
        {"CYCLE87(10,0,2,-5,,4)", "M3", {{1, 50, 0, 1}, {5, 2, 0, 1}, {5, -5, 1, 1}, {5, 10, 0, 0}, {1, 10, 0, 1}}},
        {"CYCLE88(10,0,2,-5,,,4)", "M3",
         {{1, 50, 0, 1}, {5, 2, 0, 1}, {5, -5, 1, 1}, {5, -5, 1, 2}, {5, 10, 0, 0}, {1, 10, 0, 1}}},
        // 5 points at the depth, then the dwell's 10 there; out at feed to the safety plane.
        {"CYCLE89(10,0,2,-5,,2)", "M3", {{1, 50, 0, 1}, {5, 2, 0, 1}, {15, -5, 1, 1}, {1, 2, 1, 1}, {6, 10, 0, 1}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Blocks(Program(c.call, c.spindle) + "G1 X30\n"), 1) << c.call << ": " << Shown();
        const std::vector<const Block*> b = Of();
        EXPECT_EQ(RunsOf(b), c.runs) << c.call;
        // Over the hole at X 0 throughout (CYCLE86 has no RPA).
        for (const Block* k : b) EXPECT_DOUBLE_EQ(k->m_endX, 0) << c.call;
        // The next block runs with the spindle the cycle left.
        EXPECT_EQ(m_translator.blocks.back()->m_spindleState, c.runs.back().spindle) << c.call;
    }
    // CYCLE86's retraction moves by RPO and RPAP only.
    ASSERT_EQ(Blocks(Program("CYCLE86(10,0,2,-5,,,3,,1,2,0)", "M4")), 1) << Shown();
    EXPECT_DOUBLE_EQ(Of().back()->m_endX, 0);
    EXPECT_DOUBLE_EQ(Of().back()->m_endY, 1);
}

TEST_F(MillingCycles802D, Cycle83DrillsInDegressingInfeeds) {
    for (const int vari : {0, 1}) {
        // RFP 0, DP -20, FDEP -5, DAM 2, dwells empty (5 points each).
        const std::string call = "CYCLE83(10,0,2,-20,,-5,,2,,,1," + std::to_string(vari) + ")";
        ASSERT_EQ(Blocks(Program(call)), 1) << call << Shown();
        const std::vector<PointRun> runs = RunsOf(Of());
        std::vector<double> depths;
        for (size_t i = 1; i + 1 < runs.size(); ++i)
            if (runs[i].z < runs[i - 1].z && runs[i].z < runs[i + 1].z) depths.push_back(runs[i].z);
        EXPECT_EQ(depths, (std::vector<double>{-5, -8, -10, -12, -14, -16, -18, -20})) << call;
        // Chip breaking lifts 1 at feed; chip removal goes out to the safety plane and back to
        // SDIS above the depth in rapid.
        EXPECT_EQ(runs[4].z, vari ? 2 : -4) << call;
        EXPECT_EQ(runs[4].motion, vari ? 0 : 1) << call;
        if (vari) {
            EXPECT_EQ(runs[5], (PointRun{5, -3, 0, 1})) << call;
        }
        // 13 + N_B + N_S, the first lift and six steps.
        EXPECT_EQ(Of().size(), vari ? 123u : 88u) << call;
    }
    // A first depth on the reference plane with no degression never gets deeper.
    EXPECT_EQ(Blocks(Program("CYCLE83(10,0,2,-20,,0,,0,,,1,0)")), 0);
    EXPECT_EQ(Shown(), "CYCLE83: the first drilling depth must lie below the reference plane.");
    EXPECT_TRUE(m_translator.blocks.empty());
    // A degression too fine for the block list is refused whole.
    EXPECT_EQ(Blocks(Program("CYCLE83(10,0,2,-1000,,-0.001,,0.00001,,,1,0)")), 0);
    EXPECT_NE(Shown().find("memory"), std::string::npos) << Shown();
    EXPECT_TRUE(m_translator.blocks.empty());
}

TEST_F(MillingCycles802D, DrillingCyclesRefuseInTheirOrder) {
    struct Case {
        const char* call;
        const char* text;
    } cases[] = {
        {"CYCLE81(,0,2,,)", "CYCLE81: RTP and RFP must be given."},
        {"CYCLE81(10,0,2,-5,5.00001)", "CYCLE81: DP and DPR do not agree."},
        {"CYCLE82(10,0,,,,1)", "CYCLE82: RTP, RFP and SDIS must be given."},
        {"CYCLE82(10,0,2,,,1)", "CYCLE82: give the final depth DP or DPR."},
        {"CYCLE83(,0,2,-20,,-5,,2,,,1,2)", "CYCLE83 in line 3: VARI must be 0 (chip breaking) or 1 (chip removal)."},
        {"CYCLE83(10,0,2,-20,5,,,2,,,1,0)", "CYCLE83: give the first drilling depth FDEP or FDPR."},
        {"CYCLE83(10,0,2,-20,5,-5,,2,,,1,0)", "CYCLE83: DP and DPR do not agree."},
        {"CYCLE83(10,0,2,-20,,-5,4,2,,,1,0)", "CYCLE83: FDEP and FDPR do not agree."},
        {"CYCLE83(10,0,2,-20,,-25,,2,,,1,0)", "CYCLE83: the first drilling depth lies below the final depth."},
        {"CYCLE84(10,0,2,-5,,,6,,,400,300,500)", "CYCLE84: SDAC must be 3, 4 or 5."},
        {"CYCLE84(10,0,2,-5,,,5,10,1.25,400,300,500)",
         "CYCLE84 in line 3: the thread lead PIT does not fit the thread size MPIT, or neither is given."},
        {"CYCLE84(10,0,2,-5,,,5,,,,300,500)",
         "CYCLE84 in line 3: the thread lead PIT does not fit the thread size MPIT, or neither is given."},
        {"CYCLE84(,0,2,-5,,,5,10,1.5,360,300,500)", "CYCLE84: the stop angle POSS must lie from 0 to 359.999 degrees."},
        {"CYCLE840(10,0,2,-5,,,5,6,0,10,1.5)", "CYCLE840: SDR must be 0, 3 or 4."},
        {"CYCLE840(10,0,2,-5,,,3,6,2,10,1.5)", "CYCLE840: SDAC must be 3, 4 or 5."},
        {"CYCLE840(10,0,2,-5,,,3,5,2,10,1.25)", "CYCLE840: ENC must be 0 or 1."},
        {"CYCLE840(,0,2,-5,,,3,5,1,10,1.25)",
         "CYCLE840 in line 3: the thread lead PIT does not fit the thread size MPIT, or neither is given."},
        {"CYCLE85(10,0,2,-5,,,0,0)", "CYCLE85: the feed FFR must not be 0."},
        {"CYCLE85(,0,2,-5,,,100,-1)", "CYCLE85: the retraction feed RFF must be greater than 0."},
        {"CYCLE86(10,0,2,-5,,,5,,,,400)", "CYCLE86: SDIR must be 3 or 4."},
        {"CYCLE86(,0,2,-5,,,3,,,,400)", "CYCLE86: the stop angle POSS must lie from 0 to 359.999 degrees."},
        {"CYCLE87(,0,2,-5,,5)", "CYCLE87: SDIR must be 3 or 4."},
        {"CYCLE88(,0,2,-5,,,5)", "CYCLE88: SDIR must be 3 or 4."},
        {"CYCLE89(10,0,2,,,1)", "CYCLE89: give the final depth DP or DPR."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Blocks(Program(c.call)), 0) << c.call;
        EXPECT_EQ(Shown(), c.text) << c.call;
        EXPECT_TRUE(m_translator.blocks.empty()) << c.call;
    }
}

// The most points each cycle makes (a dwell of 10 s) within the bounds of its kind.
TEST_F(MillingCycles802D, DrillingCyclesStayWithinTheirPointBounds) {
    const struct {
        const char* call;
        size_t most;
    } cases[] = {
        {"CYCLE81(10,0,2,-5,)", 9},
        {"CYCLE82(10,0,2,-5,,30)", 58},
        {"CYCLE85(10,0,2,-5,,30,100,100)", 58},
        {"CYCLE86(10,0,2,-5,,30,3,1,1,1,0)", 63},
        {"CYCLE87(10,0,2,-5,,3)", 17},
        {"CYCLE84(10,0,2,-5,,30,3,10,1.5,0,300,500)", 67},
        {"CYCLE840(10,0,2,-5,,30,3,3,0,10,1.5)", 67},
        {"CYCLE88(10,0,2,-5,,30,3)", 67},
        {"CYCLE89(10,0,2,-5,,30)", 68},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Blocks(Program(c.call)), 1) << c.call << Shown();
        EXPECT_EQ(Of().size(), c.most) << c.call;
    }
}

}  // namespace
