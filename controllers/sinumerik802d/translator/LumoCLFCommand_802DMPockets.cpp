// The 802D pockets: POCKET3 mills the rectangular pocket, POCKET4 the circular one.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/CycleBlocks802D.h"

#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>

using namespace cycles802d;

// Turns one pocket cycle call into plain rapid, feed and arc blocks. Both cycles run in the same
// order: read the parameters, get the tool radius, refuse unusable values with a message and 0,
// work out the infeeds and the path of the tool's centre, then write the blocks through a
// CycleBlocks and close with Finish. The refusals come before the first block, so a refused call
// writes no motion. The loops test out.Full(), so a full target ends them early. The rectangular
// pocket is laid out about (PA, PO) and moved into place after Finish, while the circular one is
// written where it belongs.
int CLumoCLFCommand_802DM::Pocket3(Block& call, int lineIndex) {
    const Params p(call);
    const double RTP = p[0], RFP = p[1], SDIS = p[2], DP = p[3], LENG = p[4], WID = p[5], CRAD = p[6], PA = p[7],
                 PO = p[8], STA = p[9], MID = p[10], FAL = p[11], FALD = p[12], FFP1 = p[13], FFD = p[14];
    const long long CDIR = Whole(p[15]), VARI = Whole(p[16]);
    double MIDA = p[17];
    const double AP1 = p[18], AP2 = p[19], AD = p[20];
    double r = 0;
    if (!CycleToolRadius(call, kt::FormatText(NcText(kSection, "POCK3NOTOOL"), {int(call.m_edge)}),
                         "POCK3NOTOOLACTIVE", r))
        return 0;
    auto refuse = [this](const char* key, bool boxFirst = false) {
        ReportCycle(NcText(kSection, key), boxFirst);
        return 0;
    };
    if (SDIS < 0) return refuse("POCK3SDISLT0");
    if (CRAD < 0) return refuse("POCK3CARDLT0");
    if (STA < 0) return refuse("POCK3STALT0");
    if (MID < 0) return refuse("POCK3MIDLT0");
    if (FAL < 0) return refuse("POCK3FALLT0");
    if (FALD < 0) return refuse("POCK3FALDLT0");
    if (CDIR < 0 || CDIR > 3) return refuse("POCK3CDIRERR");
    static const long long kVari[] = {1, 2, 11, 12, 21, 22, 31, 32};
    if (std::find(std::begin(kVari), std::end(kVari), VARI) == std::end(kVari)) return refuse("POCK3VARIERR");
    if (FFP1 < 0) return refuse("POCK3FFP1LT0");
    if (FFD < 0) return refuse("POCK3FFDLT0");
    if (AP1 < 0) return refuse("POCK3AP1LT0");
    if (AP2 < 0) return refuse("POCK3AP2LT0");
    // A large FAL is reported but does not end the cycle; the half extents worked out below decide
    // whether a path is left.
    if (FAL >= 2 * r) ReportCycle(NcText(kSection, "POCK3ALLGTTOOLDIA"), true, true);
    if (std::fabs(WID) / 2 < r || std::fabs(LENG) / 2 < r) return refuse("POCK3TOOLDIABIG", true);
    // CDIR 0 and 1 take their sense from the spindle's direction, so they need a turning spindle;
    // 2 and 3 name the sense themselves.
    if ((CDIR == 0 || CDIR == 1) && call.m_spindleState == 0) return refuse("POCK3CDIRSPINDLE", true);
    const bool roughing = VARI % 10 == 1;
    const double D = RFP + SDIS - DP - AD + (roughing ? FALD : 0.0);
    // MID below 0.00001 means no largest infeed: the depth D is then cut in one go.
    const bool counted = MID >= 0.00001;
    if (counted && !(D > 0)) return refuse("SLOT1TOODEPTH", true);
    const double allowance = roughing ? FAL : 0.0;
    // Half extents of the outermost path of the tool's centre. With LENG 60, WID 40, AP1 and AP2
    // 0, r 5 and FAL 0.5, roughing gives hx 24.5 and hy 14.5; finishing drops the allowance and
    // gives 25 and 15.
    const double hx = (std::fabs(LENG) - AP1) / 2 - r - allowance, hy = (std::fabs(WID) - AP2) / 2 - r - allowance;
    if (std::max(hx, hy) < 0.00001) return refuse("POCK3MILLWID", true);

    const int N = counted ? InfeedCount(D, MID, 100) : 1;
    const double s = D / N;
    // Without a step width the rings lie 1.6 radii apart, 80 percent of the tool's diameter, so
    // neighbouring rings overlap.
    if (MIDA < 0.000001) MIDA = 1.6 * r;
    // The ring count comes from the longer half extent: 24.5 / 8 gives K = 3. The steps are then
    // hx / K and hy / K, here 8.17 and 4.83, so the last ring lands on the wall path without a
    // remainder.
    const long long K = std::clamp<long long>(Whole(std::max(hx, hy) / MIDA), 1, 500);
    const double dx = hx / double(K), dy = hy / double(K);
    const double cx = PA, cy = PO;
    const double p0x = cx + std::max(AP1 / 2 - r, 0.0), p0y = cy + std::max(AP2 / 2 - r, 0.0);
    const bool clockwiseByM3 = call.m_spindleState == 1;
    const bool clockwise = CDIR == 2 || (CDIR == 0 && clockwiseByM3) || (CDIR == 1 && !clockwiseByM3);
    const int arc = clockwise ? 2 : 3;
    // Rings grow along the shorter side and keep the difference hx - hy, so the first one is
    // already a long, flat loop. For 24.5 by 14.5 the rings are 14.83 by 4.83, 19.67 by 9.67 and
    // 24.5 by 14.5. A square pocket grows in X.
    const bool growInY = 2 * hx > 2 * hy;
    // The pocket's corners are CRAD (less the allowance left at the walls): the tool's centre
    // runs on its radius less. A tool wider than the corner turns about its centre.
    const double outerCorner = CRAD - r - allowance;

    CycleBlocks out(*m_cycleTarget, call, lineIndex);
    Block& b1 = out.Z(0, RTP);
    b1.m_radius = kNoRadius;
    b1.m_spindleState = 0;
    out.XY(0, cx, cy).m_radius = kNoRadius;
    const double zs = RFP + SDIS;
    out.Z(0, zs);
    // One ring of half extents (ex, ey), corner radius e (sharp at 0 or below), from and back to
    // its top middle (rings growing in Y) or its right middle (growing in X). Counter-clockwise
    // rings are the clockwise ones mirrored (in X for the top start, in Y for the right start).
    auto ring = [&](double ex, double ey, double e) {
        // One of the two signs at most is -1. Mirroring reverses the direction of travel, which
        // has to match the G2 or G3 chosen in arc, or the corners would bulge the wrong way.
        const double mx = growInY && !clockwise ? -1 : 1, my = !growInY && !clockwise ? -1 : 1;
        auto line = [&](double x, double y) { out.XY(1, cx + mx * x, cy + my * y); };
        auto corner = [&](double x, double y, double centreX, double centreY) {
            // Arc takes its centre relative to the arc's start, so the position is read here,
            // after the line up to the corner has been written.
            const double fromX = out.At(0), fromY = out.At(1);
            out.Arc(arc, cx + mx * x, cy + my * y, cx + mx * centreX - fromX, cy + my * centreY - fromY);
        };
        const bool round = e > 0;
        const double q = round ? e : 0;
        // The corners in the order of travel: their sides' signs, and whether the side before
        // them runs along X.
        struct Corner {
            double sx, sy;
        };
        // Both tables list the corners clockwise, beginning with the first one met from the ring's
        // start point.
        const Corner fromTop[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        const Corner fromRight[] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
        for (int k = 0; k < 4 && !out.Full(); ++k) {
            const Corner c = growInY ? fromTop[k] : fromRight[k];
            // A ring from the top runs along X into its first and third corners, along Y into the
            // others; a ring from the right the other way round.
            const bool intoAlongX = growInY ? k % 2 == 0 : k % 2 == 1;
            const double cornerX = c.sx * ex, cornerY = c.sy * ey;
            if (!round) {
                line(cornerX, cornerY);
                continue;
            }
            // The rounding's centre lies q inside both sides; the line stops level with it and the
            // arc carries on to the next side.
            const double centreX = c.sx * (ex - q), centreY = c.sy * (ey - q);
            if (intoAlongX) {
                line(centreX, cornerY);
                corner(cornerX, centreY, centreX, centreY);
            } else {
                line(cornerX, centreY);
                corner(centreX, cornerY, centreX, centreY);
            }
        }
        // Back to the middle of the starting side, which closes the ring and is where the step to
        // the next ring begins.
        if (growInY) line(0, ey);
        else line(ex, 0);
    };
    double z = zs;
    for (int j = 1; j <= N && !out.Full(); ++j) {
        z -= s;
        out.Z(1, z).m_spindleState = 1;
        for (long long i = 1; i <= K + 1 && !out.Full(); ++i) {
            double ex = 0, ey = 0;
            if (growInY) {
                ey = std::min(double(i) * dy, hy);
                ex = ey + (hx - hy);
                // The tool stands at the centre or at the top middle of the previous ring, so one
                // dy outward reaches the next start. The minimum keeps rounding from pushing it
                // past the wall path.
                out.XY(1, cx, std::min(out.At(1) + dy, cy + hy));
            } else {
                ex = std::min(double(i) * dx, hx);
                ey = ex + (hy - hx);
                out.XY(1, std::min(out.At(0) + dx, cx + hx), cy);
            }
            // The corner radius shrinks by as much as the ring lies inside the last one. With CRAD
            // 8, r 5 and FAL 0.5 the outermost ring has 2.5, while the ring 4.83 further in comes
            // to -2.33 and is cut sharp.
            ring(ex, ey, ex - hx + outerCorner);
            if (growInY ? std::fabs(ey - hy) <= 0.001 : std::fabs(ex - hx) <= 0.001) break;
        }
        if (!roughing) {
            // Away from the wall on a quarter circle of radius 2.
            const double x = out.At(0), y = out.At(1);
            // The quarter circle leaves in the ring's own direction of travel, so it is tangent to
            // the wall and leaves no dwell mark from a sudden change of direction.
            if (growInY) out.Arc(arc, x + (clockwise ? 2 : -2), y - 2, 0, -2);
            else out.Arc(arc, x - 2, y + (clockwise ? -2 : 2), -2, 0);
        }
        // Lifts by one infeed, to the level already cleared before this pass. The drop back to z
        // and the way to the centre run where this pass has cut, hence rapid; the next infeed
        // feeds down from there.
        out.Z(0, z + s);
        out.XY(0, p0x, p0y);
        out.Z(0, z);
        out.XY(0, cx, cy);
    }
    // Out of the pocket at the end.
    if (!out.Full()) out.Z(0, RTP);
    if (!Finish(out, call)) return 0;
    // Moves the centre from (PA, PO) by half the sides, which makes (PA, PO) a corner. LENG and
    // WID keep their signs here, although the extents used absolute values: a negative LENG puts
    // the pocket on the -X side.
    out.Shift(LENG / 2, WID / 2);
    // Turning follows the shift because STA turns the pocket about the corner, not about its own
    // centre. The call's origin is added to the turning centre.
    if (STA > 0) out.Turn(call.GetOriginX() + PA, call.GetOriginY() + PO, STA, true);
    return 1;
}

// Mills a full circle along the wall at every infeed and clears the floor with a spiral after the
// last one. It needs no shift or turn at the end, as (PA, PO) is the pocket's centre.
int CLumoCLFCommand_802DM::Pocket4(Block& call, int lineIndex) {
    const Params p(call);
    const double RTP = p[0], SDIS = p[2], DP = p[3], PRAD = p[4], PA = p[5], PO = p[6], MID = p[7], FAL = p[8],
                 FALD = p[9], FFP1 = p[10], FFD = p[11], MIDA = p[14];
    const long long CDIR = Whole(p[12]), VARI = Whole(p[13]);
    double r = 0;
    if (!CycleToolRadius(call, kt::FormatText(NcText(kSection, "POCKET4NOTOOL"), {int(call.m_edge)}),
                         "POCKET4TOOLOFSNOACTIVE", r))
        return 0;
    auto refuse = [this](const char* key) {
        ReportCycle(NcText(kSection, key));
        return 0;
    };
    static const long long kVari[] = {1, 2, 11, 12, 21, 22};
    if (std::find(std::begin(kVari), std::end(kVari), VARI) == std::end(kVari)) return refuse("POCKET4VARIERR");
    if (SDIS < 0) return refuse("POCKET4SDISERR");
    if (MID < 0) return refuse("POCKET4MIDERR");
    if (FAL < 0) return refuse("POCKET4FALERR");
    if (FALD < 0) return refuse("POCKET4FALDERR");
    if (FFP1 < 0) return refuse("POCKET4FFP1ERR");
    if (FFD < 0) return refuse("POCKET4FFDERR");
    if (CDIR < 0 || CDIR > 3) return refuse("POCKET4CDIRERR");
    if (MIDA < 0) return refuse("POCKET4MIDAERR");
    if ((CDIR == 0 || CDIR == 1) && call.m_spindleState == 0) {
        ReportCycle(NcText(kSection, "POCKET4CDIRSPDL"), true);
        return 0;
    }
    const double depth = RTP - DP;
    // Written as negated comparisons so that a value that is not a number is refused too. Unlike
    // in Pocket3, a MID of 0 is an error here.
    if (!(MID > 0) || !(depth > 0)) {
        ReportCycle(kt::FormatText(NcText(kSection, "POCKET4GCODEERR"), {lineIndex + 1, call.m_offsetSuppression}));
        return 0;
    }
    // Radius of the tool centre's circle; FAL is taken off for every VARI. PRAD 25, FAL 0.5 and r
    // 5 give 19.5.
    const double R = PRAD - FAL - r;
    if (!(R > 0)) return refuse("POCKET4TOOLDIABIG");
    const int N = InfeedCount(depth, MID, 100);
    const double s = depth / N;
    // Spiral turns over the radius: 19.5 with MIDA 8 gives 2 turns of 9.75 each. No MIDA means a
    // single turn.
    const int turns = MIDA < 0.000001 ? 1 : int(std::clamp<long long>(Whole(R / MIDA), 1, 100));
    const double rho = R / turns;
    const bool clockwiseByM3 = call.m_spindleState == 1;
    const bool clockwise = CDIR == 2 || (CDIR == 0 && clockwiseByM3) || (CDIR == 1 && !clockwiseByM3);
    const int arc = clockwise ? 2 : 3;
    const double side = clockwise ? 1 : -1;
    // Plunges into the material are feed moves; above RTP VARI 1 and 2 plunge in rapid.
    const auto plunge = [&](double z) { return VARI >= 11 || z < RTP ? 1 : 0; };
    const double cx = PA, cy = PO;

    call.m_xProgrammed = call.m_yProgrammed = call.m_zProgrammed = 1;
    CycleBlocks out(*m_cycleTarget, call, lineIndex);
    Block& b1 = out.Z(0, RTP);
    b1.m_radius = kNoRadius;
    b1.m_spindleState = 0;
    out.XY(0, cx, cy).m_spindleState = 1;
    for (int i = 0; i < N && !out.Full(); ++i) {
        const double top = RTP - i * s, bottom = RTP - (i + 1) * s;
        out.Z(plunge(top), top);
        out.Z(plunge(bottom), bottom);
        // Starts 2 short of the wall and joins it on a quarter circle of radius 2, tangent to the
        // full circle; the arc after the circle leaves the same way. side mirrors this lead for
        // the counter-clockwise sense.
        out.XY(1, cx + R - 2, cy + 2 * side);
        out.Arc(arc, cx + R, cy, 0, -2 * side);
        // End and start are the same point. The centre offset -R makes it a full turn instead of
        // no movement.
        out.Arc(arc, cx + R, cy, -R, 0);
        out.Arc(arc, cx + R - 2, cy - 2 * side, -2, 0);
        if (i == N - 1) {
            out.Z(0, bottom + SDIS);
            out.XY(0, cx, cy);
            const double floor = bottom - FALD;
            out.Z(plunge(floor), floor);
            for (int j = 0; j < turns && !out.Full(); ++j) {
                for (int a = 0; a <= 360 && !out.Full(); ++a) {
                    // The radius grows by rho per turn in chords of one degree: with rho 9.75 it
                    // is 4.875 half way round the first turn. The last turn ends at angle 360 with
                    // radius R, the point from which the closing arc leaves.
                    const double radius = j * rho + a * rho / 360, angle = a * kDegree;
                    out.XY(1, cx + radius * std::cos(angle), cy - side * radius * std::sin(angle));
                }
            }
            // From the spiral's end on the circle away from the wall, like the circles.
            out.Arc(arc, cx + R - 2, cy - 2 * side, -2, 0);
        }
        out.Z(0, RTP);
        out.XY(0, cx, cy);
    }
    return Finish(out, call);
}
