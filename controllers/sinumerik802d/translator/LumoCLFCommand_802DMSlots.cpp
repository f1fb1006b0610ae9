// The 802D slots: SLOT1 mills the slots on a circle, SLOT2 the circumferential slots, LONGHOLE the
// elongated holes on a circle.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/CycleBlocks802D.h"

#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace cycles802d;

namespace {

// The unit vector at the angle in degrees.
struct Vec {
    double x, y;
};
// C++ trigonometry works in radians, while the cycle angles are in degrees.
Vec Unit(double degrees) { return {std::cos(degrees * kDegree), std::sin(degrees * kDegree)}; }

// Clockwise by the call: CDIR 2 always, CDIR 0 with M3 turning, CDIR 1 with the spindle not in M3.
bool Clockwise(long long cdir, int spindleState) {
    const bool m3 = spindleState == 1;
    return cdir == 2 || (cdir == 0 && m3) || (cdir == 1 && !m3);
}

}  // namespace

// Mills straight slots that point outward from a circle about (CPA, CPO). Each is written as if it
// lay along +X and is turned to its own angle afterwards, so the contour needs no trigonometry.
// Parameters are checked first, and blocks are written once they have passed.
int CLumoCLFCommand_802DM::Slot1(Block& call, int lineIndex) {
    const Params p(call);
    const double RTP = p[0], RFP = p[1], SDIS = p[2], DP = p[3], DPR = p[4], LENG = p[6], WID = p[7], CPA = p[8],
                 CPO = p[9], RAD = p[10], STA1 = p[11], INDA = p[12], FFD = p[13], FFP1 = p[14], MID = p[15],
                 FAL = p[17], MIDF = p[19], FFP2 = p[20], SSF = p[21], FALD = p[22];
    const long long NUM = Whole(p[5]), CDIR = Whole(p[16]), VARI = Whole(p[18]);
    // The slot's width comes from the tool in the spindle, so the tool is checked like in the
    // other cycles.
    double r = 0;
    if (!CycleToolRadius(call, kt::FormatText(NcText(kSection, "SLOT1NOTOOL"), {int(call.m_edge)}),
                         "SLOT1NOTOOLACTIVE", r))
        return 0;
    auto refuse = [](const char* key, bool boxFirst = false) {
        ReportCycle(NcText(kSection, key), boxFirst);
        return 0;
    };
    if (SDIS < 0) return refuse("SLOT1SDISLTZERO");
    if (NUM < 1) return refuse("SLOT1NUMERR");
    if (LENG < 0) return refuse("SLOT1LENGLTZERO");
    if (WID < 0) return refuse("SLOT1WIDLTZERO");
    if (RAD < 0) return refuse("SLOT1RADLTZERO");
    if (FFD < 0) return refuse("SLOT1FFDLTZERO");
    if (FFP1 < 0) return refuse("SLOT1FFP1LTZERO");
    if (MID < 0) return refuse("SLOT1MIDLTZERO");
    if (FAL < 0) return refuse("SLOT1FALLTZERO");
    if (MIDF < 0) return refuse("SLOT1WIDFLTZERO");
    if (FFP2 < 0) return refuse("SLOT1FFP2LTZERO");
    if (SSF < 0) return refuse("SLOT1SSFLTZERO");
    if (CDIR < 0 || CDIR > 3) return refuse("SLOT1CDIRERR");
    // DPR is a cross-check here: where given and positive it must equal RFP - DP, such as 10 for
    // RFP 0 and DP -10. The depth itself is taken from DP.
    if (!Empty(DPR) && DPR > 0 && std::fabs(DPR - (RFP - DP)) > 0.00001) return refuse("SLOT1DPRRFPDPERR");
    static const long long kVari[] = {0, 1, 2, 10, 11, 12, 30, 31, 32};
    if (std::find(std::begin(kVari), std::end(kVari), VARI) == std::end(kVari)) return refuse("SLOT1VARIERR");
    // The last digit of VARI separates finishing (2) from the other kinds, which leave FAL at the
    // walls and FALD at the floor.
    const bool finishing = VARI % 10 == 2;
    // Distance of the tool's centre from the slot's centre line. WID 12, r 5 and FAL 0.2 give 0.8
    // for roughing and 1 for finishing; 0 is allowed and means a tool that just fits.
    const double off = finishing ? WID / 2 - r : WID / 2 - r - FAL;
    if (off < 0) return refuse("SLOT1TOOLRADBIG");
    if ((CDIR == 0 || CDIR == 1) && call.m_spindleState == 0) return refuse("SLOT1CDIRSPINDLE");
    const double D = finishing ? RTP - DP : RTP - DP - FALD;
    // One more infeed than the depth holds MID; no largest infeed (MID, or MIDF when finishing,
    // below 0.00001) is one infeed of the whole depth.
    const double largest = finishing ? MIDF : MID;
    long long N = 1;
    if (MID >= 0.00001 && largest >= 0.00001) {
        // D 20 with MID 5 gives trunc(4 + 1) = 5 infeeds of 4. The cap of 100 is applied before
        // the conversion and can make the infeeds deeper than MID; a negative depth can bring the
        // count to 0, which is refused below.
        const double n = std::trunc(D / largest + 1);
        N = n > 100 ? 100 : n >= 1 ? (long long)n : 0;
    }
    if (N == 0) return refuse("SLOT1TOODEPTH", true);
    const double s = D / double(N);
    // R0 is the radius at which the inner end's centre lies, L the distance between both end
    // centres. RAD 20, WID 12 and LENG 50 give 26 and 38: the slot reaches from radius 20 to 70.
    const double R0 = RAD + WID / 2, L = LENG - WID;
    const bool clockwise = Clockwise(CDIR, call.m_spindleState);

    CycleBlocks out(*m_cycleTarget, call, lineIndex);
    Block& b1 = out.Z(0, RTP);
    b1.m_radius = kNoRadius;
    b1.m_spindleState = 0;
    // Each slot laid out along +X from the centre of its inner end, turned to its angle at the end.
    struct Slot {
        // Position in the output of the slot's first block; the range runs up to the next slot's
        // first.
        size_t first;
        double angle, cx, cy;
    };
    std::vector<Slot> slots;
    for (long long k = 0; k < NUM && !out.Full(); ++k) {
        const double angle = STA1 + double(k) * INDA;
        const Vec u = Unit(angle);
        const double cx = CPA + R0 * u.x, cy = CPO + R0 * u.y;
        // Marked before the slot's own blocks, so the opening retraction stays outside the ranges
        // that are turned.
        slots.push_back({out.Mark(), angle, cx, cy});
        for (long long j = 1; j <= N && !out.Full(); ++j) {
            Block& over = out.XY(0, cx, cy);
            over.m_radius = kNoRadius;
            over.m_spindleState = 1;
            // Each infeed is fed down from RTP, since the tool is lifted there after every lap.
            out.Z(1, RTP - double(j) * s);
            out.XY(1, cx, cy - off);
            // Both senses start and close at the lower side of the inner end. Clockwise rounds the
            // inner end first and runs out along the upper side; counter-clockwise runs out along
            // the lower side.
            if (clockwise) {
                out.Arc(2, cx, cy + off, 0, off);
                out.XY(1, cx + L, cy + off);
                out.Arc(2, cx + L, cy - off, 0, -off);
                out.XY(1, cx, cy - off);
            } else {
                out.XY(1, cx + L, cy - off);
                out.Arc(3, cx + L, cy + off, 0, off);
                out.XY(1, cx, cy + off);
                out.Arc(3, cx, cy - off, 0, -off);
            }
            out.Z(0, RTP);
            out.XY(0, cx, cy);
        }
        out.XY(0, cx, cy);
    }
    if (!Finish(out, call)) return 0;
    // Each range is turned about its own slot's inner centre, with the call's origin added. That
    // centre already lies on the right spot of the circle, so turning alone brings the slot into
    // its direction.
    for (size_t k = 0; k < slots.size(); ++k) {
        const size_t end = k + 1 < slots.size() ? slots[k + 1].first : out.Mark();
        out.TurnBlocks(slots[k].first, end, call.GetOriginX() + slots[k].cx, call.GetOriginY() + slots[k].cy,
                       slots[k].angle, true);
    }
    return 1;
}

// Mills slots that are themselves arcs of the circle with radius RAD about (CPA, CPO). Positions
// are worked out directly from angles, so nothing is turned afterwards. Roughing and finishing are
// separate passes over each slot, described by Pass.
int CLumoCLFCommand_802DM::Slot2(Block& call, int lineIndex) {
    // A place after the last one given is empty: MIDF and FFCP left out count as not given.
    const Params p(call, false, Block::kEmptyParam);
    const double RTP = p[0], RFP = p[1], SDIS = p[2], DP = p[3], DPR = p[4], AFSL = p[6], WID = p[7], CPA = p[8],
                 CPO = p[9], RAD = p[10], FFD = p[13], FFP1 = p[14], MID = p[15], FAL = p[17], MIDF = p[19],
                 FFP2 = p[20], SSF = p[21], FFCP = p[22];
    double STA1 = p[11], INDA = p[12];
    const long long NUM = Whole(p[5]), CDIR = Whole(p[16]), VARI = Whole(p[18]);
    double r = 0;
    if (!CycleToolRadius(call, kt::FormatText(NcText(kSection, "SLOT2NOTOOL"), {int(call.m_edge)}),
                         "SLOT2NOTOOLOFS", r))
        return 0;
    auto refuse = [](const char* key) {
        ReportCycle(NcText(kSection, key));
        return 0;
    };
    if (SDIS < 0) return refuse("SLOT2SDISERR");
    if (NUM < 0) return refuse("SLOT2NUMERR");
    if (AFSL < 0) return refuse("SLOT2AFSERR");
    if (WID < 0) return refuse("SLOT2WIDERR");
    if (RAD < 0) return refuse("SLOT2RADERR");
    if (FFD < 0) return refuse("SLOT2FFDERR");
    if (FFP1 < 0) return refuse("SLOT2FFP1ERR");
    if (MID < 0) return refuse("SLOT2MIDERR");
    // The sense must be named outright here, so the spindle's state plays no part.
    if (CDIR != 2 && CDIR != 3) return refuse("SLOT2CDIRERR");
    if (FAL < 0) return refuse("SLOT2FALERR");
    static const long long kVari[] = {0, 1, 2, 10, 11, 12};
    if (std::find(std::begin(kVari), std::end(kVari), VARI) == std::end(kVari)) return refuse("SLOT2VARIERR");
    if (MIDF < 0) return refuse("SLOT2MIDFERR");
    if (FFP2 < 0) return refuse("SLOT2FFP2ERR");
    if (SSF < 0) return refuse("SLOT2SFFERR");
    if (FFCP < 0) return refuse("SLOT2FFCPERR");
    // DPR must agree with DP only where DP is given: without DP it is the depth.
    if (!Empty(DP) && !Empty(DPR) && DPR > 0 && std::fabs(DPR - (RFP - DP)) > 0.00001)
        return refuse("SLOT2DPRRFPDPERR");
    if (2 * r > WID) return refuse("SLOT2TOOLRADBIG");
    if (Empty(STA1)) STA1 = 0;
    // No angle between the slots spreads them evenly, in whole degrees; with no slots there is
    // nothing to spread.
    if (INDA < 0.000001 || Empty(INDA)) {
        if (NUM == 0) return refuse("SLOT2NUMERR");
        // Integer division: 7 slots get 51 degrees each, and the gap that closes the circle is 3
        // degrees wider.
        INDA = double(360 / NUM);
    }
    // The last digit picks the passes: 0 roughs and finishes, 1 roughs, 2 finishes. A tens digit
    // of 1 makes the tool travel between slots along the circle, which needs FFCP.
    const long long mode = VARI % 10, tens = VARI / 10;
    if (tens == 1 && Empty(FFCP)) return refuse("SLOT2FFCPEMPTY");
    if (mode != 1 && Empty(MIDF)) return refuse("SLOT2MIDFEMPTY");
    // Roughing makes one lap, so a tool narrower than half the slot would leave a strip standing
    // in the middle: with WID 12 a radius of 2.5 clears just 10.
    if (mode == 1 && 4 * r < WID) return refuse("SLOT2TOOLDIALTHALFWID");
    // The angle half a slot end takes on the circle; a slot wider than the circle allows (or no
    // circle) has none and cannot be spaced.
    const double sine = WID / (4 * RAD);
    // Written so that a RAD of 0, which makes the quotient infinite or not a number, is refused as
    // well.
    if (!(sine >= -1 && sine <= 1)) return refuse("SLOT2COUNTER");
    const double a = std::asin(sine) / kDegree;
    // All slots with their ends have to fit into a full turn, and neighbours must not run into
    // each other. RAD 40 and WID 8 give a = 2.87 degrees; 4 slots of 30 degrees spaced by 90 need
    // 270 + 30 + 5.73 = 305.73, which fits.
    if (double(NUM - 1) * INDA + AFSL + 2 * a > 360) return refuse("SLOT2COUNTER");
    if (NUM > 1 && INDA - AFSL < 2 * a) return refuse("SLOT2COUNTER");

    // DP is absolute and DPR is relative to RFP; both ways D is measured from Zs, where the
    // infeeds begin.
    const double D = Empty(DP) ? DPR + SDIS : RFP + SDIS - DP, Zs = RFP + SDIS;
    struct Pass {
        // One lap around the slot: off is the distance from the centre line, rin and rout the
        // radii of the inner and outer side, s the infeed and n their number.
        double off, rin, rout, s;
        long long n;
    };
    auto pass = [&](bool roughing) {
        Pass q{};
        q.off = WID / 2 - r - (roughing ? FAL : 0.0);
        q.rin = RAD - q.off;
        q.rout = RAD + q.off;
        const double M = roughing ? MID : MIDF;
        // No largest infeed: one infeed of the whole depth.
        if (M < 0.00001) {
            q.n = D >= 0 ? 1 : 0;
        } else {
            const double n = std::trunc(D / M + 1);
            q.n = n > 100 ? 100 : n >= 1 ? (long long)n : 0;
        }
        q.s = q.n > 0 ? D / double(q.n) : 0;
        return q;
    };
    std::vector<Pass> passes;
    // Roughing goes first, so that finishing finds just the allowance.
    if (mode != 2) passes.push_back(pass(true));
    if (mode != 1) passes.push_back(pass(false));
    const double margin = mode == 1 ? WID / 2 - FAL - r : WID - 2 * r;
    const bool tight = mode != 0 && margin > 0 && margin < 0.000001;
    // Ga is the sense of travel through the slots and around their ends; Gb is its reverse, for
    // the way back along the inner side.
    const int Ga = CDIR == 2 ? 2 : 3, Gb = CDIR == 2 ? 3 : 2;
    // CDIR 2 takes the slots backwards and enters each at its far end. With STA1 0, INDA 90, AFSL
    // 30 and 4 slots, CDIR 3 enters at 0, 90, 180 and 270; CDIR 2 enters at 300, 210, 120 and 30,
    // and its span is negative.
    auto entry = [&](long long k) {
        return CDIR == 3 ? STA1 + double(k) * INDA : STA1 + AFSL + double(NUM - 1 - k) * INDA;
    };
    const double span = CDIR == 3 ? AFSL : -AFSL;
    // The point at the angle on the circle of the radius about (CPA, CPO), and the centre
    // offsets from it.
    auto at = [&](double radius, double angle) {
        const Vec u = Unit(angle);
        return Vec{CPA + radius * u.x, CPO + radius * u.y};
    };
    // With a negative radius the vector points from the circle back to its centre, the form in
    // which Arc takes centre offsets.
    auto toward = [](double radius, double angle) {
        const Vec u = Unit(angle);
        return Vec{radius * u.x, radius * u.y};
    };
    CycleBlocks out(*m_cycleTarget, call, lineIndex);
    auto xy = [&](int motion, Vec v) { out.XY(motion, v.x, v.y); };
    auto arc = [&](int motion, Vec v, Vec c) { out.Arc(motion, v.x, v.y, c.x, c.y); };
    out.Z(0, RTP).m_radius = kNoRadius;
    xy(0, at(RAD, entry(0)));
    for (long long k = 0; k < NUM && !out.Full(); ++k) {
        const double alpha = entry(k), beta = alpha + span;
        const bool last = k + 1 >= NUM;
        if (!tight) {
            for (const Pass& q : passes) {
                out.Z(0, RTP);
                out.Z(0, Zs);
                for (long long j = 0; j < q.n && !out.Full(); ++j) {
                    out.Z(1, Zs - double(j) * q.s);
                    out.Z(1, Zs - double(j + 1) * q.s);
                    // Closed lap: along the outer side, around the end at beta, back along the
                    // inner side and around the end at alpha. The end arcs are centred on the
                    // circle RAD, hence offsets of -off from the outer and +off from the inner
                    // side.
                    xy(1, at(q.rout, alpha));
                    arc(Ga, at(q.rout, beta), toward(-q.rout, alpha));
                    arc(Ga, at(q.rin, beta), toward(-q.off, beta));
                    arc(Gb, at(q.rin, alpha), toward(-q.rin, beta));
                    arc(Ga, at(q.rout, alpha), toward(q.off, alpha));
                    out.Z(0, RTP);
                    xy(0, at(RAD, alpha));
                }
            }
            if (last) {
                xy(0, at(RAD, alpha));
            } else if (tens == 1) {
                // Stays on the circle instead of crossing its inside on a straight line; the tool
                // has been lifted to RTP by then.
                arc(Ga, at(RAD, entry(k + 1)), toward(-RAD, alpha));
            } else {
                xy(0, at(RAD, alpha));
                xy(0, at(RAD, entry(k + 1)));
            }
            out.Z(0, RTP);
            continue;
        }
        // A slot as wide as the tool: along the centre line, back and forth.
        const Pass& q = passes.front();
        out.Z(0, RTP);
        out.Z(0, Zs);
        for (long long j = 1; j <= q.n && !out.Full(); ++j) {
            out.Z(1, Zs - double(j) * q.s);
            // Odd infeeds run from alpha to beta, even ones back, so the tool plunges where it
            // stands.
            if (j % 2 == 1) arc(Ga, at(q.rin, beta), toward(-q.rin, alpha));
            else arc(Gb, at(q.rin, alpha), toward(-q.rin, beta));
        }
        out.Z(0, RTP);
        out.Z(0, RTP);
        if (!last) {
            // An odd number of infeeds ends at beta, an even one at alpha. The connecting arc
            // needs the true end, as its centre offset is measured from there.
            const double from = q.n % 2 == 1 ? beta : alpha;
            if (tens == 1) arc(Ga, at(q.rin, entry(k + 1)), toward(-q.rin, from));
            else xy(0, at(q.rin, entry(k + 1)));
        }
    }
    return Finish(out, call);
}

// Mills elongated holes as wide as the tool, pointing outward from a circle, by running between
// their two ends. The order of the holes and the end each one starts from depend on where the tool
// stands.
int CLumoCLFCommand_802DM::LongHole(Block& call, int lineIndex) {
    const Params p(call);
    const double RTP = p[0], RFP = p[1], SDIS = p[2], DP = p[3], DPR = p[4], LENG = p[6], CPA = p[7], CPO = p[8],
                 RAD = p[9], STA1 = p[10], INDA = p[11], FFD = p[12], FFP1 = p[13], MID = p[14];
    const long long NUM = Whole(p[5]);
    double r = 0;
    if (!CycleToolRadius(call, kt::FormatText(NcText(kSection, "LONGHOLENOTOOL"), {int(call.m_edge)}),
                         "LONGHOLETOOLOFSNOACTIVE", r))
        return 0;
    auto refuse = [](const char* key) {
        ReportCycle(NcText(kSection, key));
        return 0;
    };
    if (SDIS < 0) return refuse("LONGHOLESDISLTZERO");
    if (DPR < 0) return refuse("LONGHOLEDPRLTZERO");
    if (NUM < 1) return refuse("LONGHOLENUMERR");
    if (LENG < 0) return refuse("LONGHOLELENGERR");
    if (RAD < 0) return refuse("LONGHOLERADERR");
    if (FFD < 0) return refuse("LONGHOLEFFDERR");
    if (FFP1 < 0) return refuse("LONGHOLEFF1DERR");
    if (MID < 0) return refuse("LONGHOLEMIDERR");
    // At the inner ends the tool's circles of neighbouring holes must not overlap. With r 5 and
    // RAD 15, asin(5 / 20) is 14.48 degrees, so INDA must be at least 28.96.
    if (2 * std::asin(r / (RAD + r)) > std::fabs(INDA) * kDegree) return refuse("LONGHOLECOUNTERERR");
    if (2 * r > LENG) return refuse("LONGHOLEDIMERR");
    const double H = Empty(DP) ? SDIS + DPR : SDIS + RFP - DP;
    // Rounded up: no infeed deeper than MID.
    const int N = std::fabs(MID) < 1e-6 ? 1 : InfeedCount(H, MID, 100);
    const double h = H / N, top = RFP + SDIS;
    // Radii of the tool's centre at the two ends: RAD 20, LENG 30 and r 5 give 25 and 45, and the
    // hole spans 20 to 50.
    const double rin = RAD + r, rout = RAD + LENG - r;
    auto end = [&](long long k, bool outer) {
        const Vec u = Unit(STA1 + double(k) * INDA);
        const double radius = outer ? rout : rin;
        return Vec{CPA + radius * u.x, CPO + radius * u.y};
    };
    // Squared distances are enough, because they are just compared with each other.
    auto distance = [](Vec a, Vec b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
    // The nearer end of the hole to the point: outer only when strictly nearer.
    auto nearerIsOuter = [&](long long k, Vec from) { return distance(end(k, true), from) < distance(end(k, false), from); };
    // The origin is taken off so that the tool's position can be compared with the ends, which are
    // computed without it.
    const Vec tool{call.m_endX - call.GetOriginX(), call.m_endY - call.GetOriginY()};
    const bool firstOuter = nearerIsOuter(0, tool), lastOuter = nearerIsOuter(NUM - 1, tool);
    // Work begins at whichever end of the row is nearer; on a tie it begins with the first hole.
    const bool reverse = distance(end(NUM - 1, lastOuter), tool) < distance(end(0, firstOuter), tool);
    bool outer = reverse ? lastOuter : firstOuter;

    CycleBlocks out(*m_cycleTarget, call, lineIndex);
    Block& b1 = out.Z(0, RTP);
    b1.m_radius = kNoRadius;
    b1.m_spindleState = 0;
    const Vec start = end(reverse ? NUM - 1 : 0, outer);
    out.XY(0, start.x, start.y).m_spindleState = 1;
    for (long long i = 0; i < NUM && !out.Full(); ++i) {
        const long long k = reverse ? NUM - 1 - i : i;
        out.Z(0, RTP);
        out.Z(0, top);
        for (int j = 1; j <= N && !out.Full(); ++j) {
            out.Z(1, top - j * h);
            // outer tracks the end the tool stands at. It flips with each infeed, so the tool
            // plunges there and cuts across without lifting: 3 infeeds starting inside finish
            // outside.
            outer = !outer;
            const Vec other = end(k, outer);
            out.XY(1, other.x, other.y);
        }
        out.Z(0, RTP);
        if (i + 1 < NUM) {
            const long long next = reverse ? k - 1 : k + 1;
            // Chosen from the position actually reached, which depends on whether N is odd or
            // even.
            outer = nearerIsOuter(next, Vec{out.At(0), out.At(1)});
            const Vec v = end(next, outer);
            out.XY(0, v.x, v.y);
        } else {
            out.XY(0, out.At(0), out.At(1));
        }
    }
    return Finish(out, call);
}
