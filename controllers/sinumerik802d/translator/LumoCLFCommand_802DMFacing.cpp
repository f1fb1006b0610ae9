// CYCLE71 of the 802D: the rectangle faced pass by pass, layer by layer down to the depth.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/CycleBlocks802D.h"

#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>

using namespace cycles802d;

// Works in along/across coordinates: the passes run along, the rows step across, and the lambda
// `to` maps both back to X and Y. The parameter checks all come before the first block is
// appended, so a call refused by them leaves the target list untouched.
int CLumoCLFCommand_802DM::Cycle71(Block& call, int lineIndex) {
    const Params p(call, true);
    const double RTP = p[0], RFP = p[1], SDIS = p[2], DP = p[3], PA = p[4], PO = p[5], LENG = p[6], WID = p[7],
                 STA = p[8], MID = p[9], MIDA = p[10], FDP = p[11], FALD = p[12], FDPI = p[15];
    const long long VARI = Whole(p[14]);
    double r = 0;
    if (!CycleToolRadius(call, kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOLSPYNONE"), {int(call.m_edge)}),
                         "CYC71NOTOOLACTIVE", r))
        return 0;
    auto refuse = [this](const char* key) {
        ReportCycle(NcText(kSection, key));
        return 0;
    };
    // LENG and WID may be negative, the sign giving the direction from the corner; only a size
    // near zero is refused.
    if (std::fabs(LENG) < 0.00001) return refuse("CYC71LENGERR");
    if (std::fabs(WID) < 0.00001) return refuse("CYC71WIDERR");
    if (SDIS < 0) return refuse("CYC71SDISERR");
    if (MID < 0.00001) return refuse("CYC71MIDERR");
    if (MIDA < 0.00001) return refuse("CYC71MIDAERR");
    if (FDP < 0) return refuse("CYC71FDPERR");
    if (FALD < 0) return refuse("CYC71FALDERR");
    static const long long kVari[] = {11, 12, 21, 22, 31, 32, 41, 42};
    if (std::find(std::begin(kVari), std::end(kVari), VARI) == std::end(kVari)) return refuse("CYC71VARIERR");
    if (FDPI < 0) return refuse("CYC71FDP1ERR");
    if (STA < 0 || STA >= 180) return refuse("CYC71STAERR");

    // The units digit of VARI tells roughing (1) from finishing (2), the tens digit sets the pass
    // axis and whether passes alternate: 41 roughs along Y, one way.
    const bool finishing = VARI % 10 == 2, alongX = VARI / 10 == 1 || VARI / 10 == 3, oneWay = VARI > 30;
    const double z0 = RFP + SDIS;
    // Roughing stops FALD above DP. With RFP 0, SDIS 2, DP -10 and FALD 1 it travels 11, from 2 to
    // -9; finishing travels 12, to -10.
    const double F = finishing ? z0 - DP : z0 - FALD - DP;
    if (F < 0) return refuse("CYC71DEPTHCALERR");
    if (!(F > 0)) {
        ReportCycle(kt::FormatText(NcText(kSection, "CYC71GCODEERR"), {lineIndex + 1, call.m_offsetSuppression}));
        return 0;
    }
    const int G = InfeedCount(F, MID, 100);
    const double stepZ = F / G;

    // The along axis runs the passes, the across axis steps over between them.
    const double lengthAlong = alongX ? std::fabs(LENG) : std::fabs(WID);
    const double signAlong = alongX ? Sign(LENG) : Sign(WID), signAcross = alongX ? Sign(WID) : Sign(LENG);
    // Roughing shifts the last row by FDPI less the tool radius: WID 48, r 10 and FDPI 2 give 40.
    const double I = (alongX ? std::fabs(WID) : std::fabs(LENG)) + (finishing ? 0.0 : FDPI - r);
    if (I < 0) return refuse("CYC71LENGCALERR");
    const double J = lengthAlong + (finishing ? 2 * (r + FDP) : 0.0);
    // With I 40 and MIDA 10 there are 4 rows but five passes, at 0, 10, 20, 30 and 40. The same
    // count also divides each pass into feed blocks.
    const long long rows = std::clamp<long long>(Whole(I / MIDA), 1, 500);
    const double stepAlong = signAlong * J / double(rows), stepAcross = signAcross * I / double(rows);
    const double cornerAlong = alongX ? PA : PO, cornerAcross = alongX ? PO : PA;
    const double extentAlong = alongX ? LENG : WID, extentAcross = alongX ? WID : LENG;
    double a0 = cornerAlong, a1 = cornerAlong + extentAlong, start = cornerAlong - signAlong * (r + FDP);
    double c0 = cornerAcross, c1 = cornerAcross + extentAcross;
    if (finishing) {
        // Finishing overruns both ends by r + FDP: LENG 100, r 10 and FDP 2 run from -12 to 112,
        // which is the 124 in J.
        const double e = signAlong * (r + FDP);
        a0 = cornerAlong - e;
        a1 = cornerAlong + extentAlong + e;
        start = a0;
    } else {
        c1 += signAcross * (FDPI - r);
    }
    const double zEnd = finishing ? DP : DP + FALD;
    const double lift = finishing ? FALD + SDIS : stepZ;

    call.m_xProgrammed = call.m_yProgrammed = call.m_zProgrammed = 1;
    CycleBlocks out(*m_cycleTarget, call, lineIndex);
    auto to = [&](int motion, double along, double across) -> Block& {
        return alongX ? out.XY(motion, along, across) : out.XY(motion, across, along);
    };
    // The order matters: up to RTP first, then across the plane, and only then down to z0.
    Block& b1 = out.Z(0, RTP);
    b1.m_radius = kNoRadius;
    b1.m_spindleState = 1;
    Block& b2 = to(0, start, cornerAcross);
    b2.m_radius = kNoRadius;
    b2.m_spindleState = 1;
    if (alongX) out.To(0, start, c0, z0);
    else out.To(0, c0, start, z0);
    // Reached or passed the end in the direction of travel.
    auto reaches = [](double next, double end, double sign) { return (next - end) * sign >= 0; };
    double z = z0;
    bool retracted = false;
    for (int layer = 0; layer < G && !out.Full(); ++layer) {
        z -= stepZ;
        Block& down = alongX ? out.To(1, start, out.At(1), z) : out.To(1, out.At(0), start, z);
        down.m_spindleState = 1;
        double along = start, across = c0;
        bool forward = true, lastRow = false;
        while (!out.Full()) {
            const double end = forward ? a1 : a0, step = forward ? stepAlong : -stepAlong;
            const double sign = forward ? signAlong : -signAlong;
            while (!out.Full()) {
                const double next = along + step;
                // The last step is cut to land on end itself, which is why the exact comparison
                // below ends the pass.
                along = reaches(next, end, sign) ? end : next;
                to(1, along, across);
                if (along == end) break;
            }
            if (lastRow) break;
            const double next = across + stepAcross;
            if (reaches(next, c1, signAcross)) {
                across = c1;
                lastRow = true;
            } else {
                across = next;
            }
            // One way, a single feed move returns to a0 and steps over together; otherwise the
            // next pass runs backwards from where this one ended.
            if (oneWay) along = a0;
            else forward = !forward;
            to(1, along, across);
        }
        // The tolerance absorbs the rounding of the repeated subtraction of stepZ.
        if (z <= zEnd + 1e-6) {
            out.Z(0, RTP).m_spindleState = 0;
            retracted = true;
            break;
        }
        // The tool is lifted before the rapid back to the start, then lowered to the depth already
        // cut; the next layer feeds on from there.
        out.Z(0, z + lift);
        to(0, start, c0);
        out.Z(0, z);
    }
    // The last layer always ends with the retract, whatever the rounding of the layer depth.
    if (!retracted && !out.Full()) out.Z(0, RTP).m_spindleState = 0;
    // Turning comes last, on blocks that were kept; the pivot is the corner PA, PO counted from
    // the call's origin.
    if (!Finish(out, call)) return 0;
    if (STA > 0) out.Turn(call.GetOriginX() + PA, call.GetOriginY() + PO, STA, false);
    return 1;
}
