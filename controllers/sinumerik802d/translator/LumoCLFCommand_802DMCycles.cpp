// The 802D milling cycles: a completed call block (its parameters, tool, origin and position)
// becomes the path blocks that face the rectangle (CYCLE71) or mill the pocket (POCKET3,
// POCKET4), appended to the block list. Every check comes before the first block, so a refused
// call leaves the list as it was.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "nc/NcTexts.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSection = "COMMAND802DM";
constexpr double kDegree = 0.017453292519943295;
// The end radius the cycles write into their first blocks: no CR.
constexpr double kNoRadius = -1e99;

using Block = SiemensCodeClass_802DM;
using BlockList = CLumoCLFCommand_802DM::BlockList;

// A parameter the cycle treats as a whole number (a code or a count), truncated toward zero.
long long Whole(double v) {
    if (!(std::fabs(v) < 1e15)) return v > 0 ? (1LL << 50) : -(1LL << 50);
    return (long long)std::trunc(v);
}

double Sign(double v) { return v > 0 ? 1.0 : -1.0; }

// The depth over the largest infeed, rounded up: no infeed is deeper than the largest one.
int InfeedCount(double depth, double largest, int most) {
    const double n = std::ceil(depth / largest - 1e-9);
    if (!(n >= 1)) return 1;
    return n > most ? most : int(n);
}

// The parameters of a call; the places after the last one given count 0.
class Params {
public:
    explicit Params(const Block& call, bool keepUnread = false) : m_call(call), m_keep(keepUnread) {}
    double operator[](int i) const {
        if (i < 0 || i >= Block::kMaxCycleParams) return 0;
        return m_keep || i < m_call.m_cycleParamCount ? m_call.m_cycleParams[i] : 0;
    }

private:
    const Block& m_call;
    bool m_keep;
};

// The blocks of one call: each a copy of the one before (the first of the call block), its end
// the call's origin plus the cycle point. Beyond the translator's block bound nothing more is
// appended and the call is refused at its end.
class CycleBlocks {
public:
    CycleBlocks(BlockList& list, const Block& call, int line)
        : m_list(list), m_call(call), m_first(list.size()), m_line(line) {
        m_origin[0] = call.GetOriginX(), m_origin[1] = call.GetOriginY(), m_origin[2] = call.GetOriginZ();
        m_at[0] = call.m_endX - m_origin[0], m_at[1] = call.m_endY - m_origin[1], m_at[2] = call.m_endZ - m_origin[2];
    }
    bool Full() const { return m_full; }
    // Cycle coordinates of the tool after the last block.
    double At(int axis) const { return m_at[axis]; }

    // The next block with its motion, at the cycle point (x, y, z).
    Block& To(int motion, double x, double y, double z) {
        if (m_list.size() >= CLumoCLFCommand_802DM::kMaxBlocks) {
            m_full = true;
            return m_spare;
        }
        const Block& before = m_list.size() > m_first ? *m_list.back() : m_call;
        m_list.push_back(std::make_unique<Block>(before));
        Block& b = *m_list.back();
        b.m_motion = uint8_t(motion);
        b.m_lineIndex = m_line;
        b.m_i = b.m_j = b.m_k = 0;
        // Every cycle block names its end on all three axes, so that the contour passes and the
        // tool lengths take it as the move it is.
        b.m_xProgrammed = b.m_yProgrammed = b.m_zProgrammed = 1;
        m_at[0] = x, m_at[1] = y, m_at[2] = z;
        b.m_endX = m_origin[0] + x;
        b.m_endY = m_origin[1] + y;
        b.m_endZ = m_origin[2] + z;
        return b;
    }
    Block& XY(int motion, double x, double y) { return To(motion, x, y, m_at[2]); }
    Block& Z(int motion, double z) { return To(motion, m_at[0], m_at[1], z); }
    // An arc of the direction's G code to (x, y), its centre (i, j) from the point before.
    Block& Arc(int motion, double x, double y, double i, double j) {
        Block& b = XY(motion, x, y);
        b.m_i = i;
        b.m_j = j;
        return b;
    }

    // The call's blocks moved by (dx, dy), then turned about the machine point (px, py) by the
    // angle: end points (and arc centres, when asked) keep their distance from the point.
    void Shift(double dx, double dy) {
        for (size_t k = m_first; k < m_list.size(); ++k) {
            m_list[k]->m_endX += dx;
            m_list[k]->m_endY += dy;
        }
    }
    void Turn(double px, double py, double degrees, bool arcCentres) {
        const double a = degrees * kDegree, c = std::cos(a), s = std::sin(a);
        for (size_t k = m_first; k < m_list.size(); ++k) {
            Block& b = *m_list[k];
            const double ux = b.m_endX - px, uy = b.m_endY - py;
            if (std::hypot(ux, uy) < 1e-6) continue;
            const bool arc = arcCentres && b.m_motion > 1;
            if (arc && std::hypot(ux + b.m_i, uy + b.m_j) < 1e-6) continue;
            b.m_endX = px + ux * c - uy * s;
            b.m_endY = py + ux * s + uy * c;
            if (arc) {
                const double i = b.m_i, j = b.m_j;
                b.m_i = i * c - j * s;
                b.m_j = i * s + j * c;
            }
        }
    }
    // Drops the call's blocks (a call refused at the bound).
    void Drop() { m_list.resize(m_first); }

private:
    BlockList& m_list;
    const Block& m_call;
    size_t m_first;
    int m_line;
    double m_origin[3] = {0, 0, 0};
    double m_at[3] = {0, 0, 0};
    bool m_full = false;
    Block m_spare;
};

// A cycle's refusal or warning: the output list (refresh 1, level 1) and a message box, the box
// first where the cycle shows it first.
void ReportCycle(const std::string& text, bool boxFirst = false, bool warning = false) {
    const unsigned icon = warning ? kt::MB_ICONWARNING : kt::MB_ICONERROR;
    if (boxFirst) kt::MessageBox(text, {}, kt::MB_OK | icon);
    if (warning) AddOutputWarning(text, 1, 1);
    else AddOutputError(text, 1, 1);
    if (!boxFirst) kt::MessageBox(text, {}, kt::MB_OK | icon);
}

// 1, or 0 when the call passed the block bound: its blocks are dropped and the bound reported.
int Finish(CycleBlocks& out) {
    if (!out.Full()) return 1;
    out.Drop();
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMUCHMEMORY"),
                                 {int((CLumoCLFCommand_802DM::kMaxBlocks * sizeof(Block)) >> 20)}));
    return 0;
}

}  // namespace

int CLumoCLFCommand_802DM::CycleToolRadius(const Block& call, const std::string& noTool, const char* offsetKey,
                                           double& radius) {
    radius = 0;
    if (call.m_edge == 0 || call.m_edge > 9) {
        ReportCycle(noTool);
        return 0;
    }
    if (g_pStateParams) {
        std::string message;
        g_pStateParams->GetToolRadius(call.m_tool, call.m_edge, radius, message);
        if (!message.empty()) {
            ReportCycle(NcText(kSection, offsetKey));
            return 0;
        }
    } else {
        radius = m_env.ToolRadius(call.m_tool, call.m_edge);
    }
    if (!std::isfinite(radius)) radius = 0;
    return 1;
}

int CLumoCLFCommand_802DM::RunCycle(Block& call, int lineIndex) {
    switch (call.m_cycleCode) {
    case 71: return Cycle71(call, lineIndex);
    case Block::kPocket3: return Pocket3(call, lineIndex);
    case Block::kPocket4: return Pocket4(call, lineIndex);
    default: return -1;
    }
}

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

    const bool finishing = VARI % 10 == 2, alongX = VARI / 10 == 1 || VARI / 10 == 3, oneWay = VARI > 30;
    const double z0 = RFP + SDIS;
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
    const double I = (alongX ? std::fabs(WID) : std::fabs(LENG)) + (finishing ? 0.0 : FDPI - r);
    if (I < 0) return refuse("CYC71LENGCALERR");
    const double J = lengthAlong + (finishing ? 2 * (r + FDP) : 0.0);
    const long long rows = std::clamp<long long>(Whole(I / MIDA), 1, 500);
    const double stepAlong = signAlong * J / double(rows), stepAcross = signAcross * I / double(rows);
    const double cornerAlong = alongX ? PA : PO, cornerAcross = alongX ? PO : PA;
    const double extentAlong = alongX ? LENG : WID, extentAcross = alongX ? WID : LENG;
    double a0 = cornerAlong, a1 = cornerAlong + extentAlong, start = cornerAlong - signAlong * (r + FDP);
    double c0 = cornerAcross, c1 = cornerAcross + extentAcross;
    if (finishing) {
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
            if (oneWay) along = a0;
            else forward = !forward;
            to(1, along, across);
        }
        if (z <= zEnd + 1e-6) {
            out.Z(0, RTP).m_spindleState = 0;
            retracted = true;
            break;
        }
        out.Z(0, z + lift);
        to(0, start, c0);
        out.Z(0, z);
    }
    // The last layer always ends with the retract, whatever the rounding of the layer depth.
    if (!retracted && !out.Full()) out.Z(0, RTP).m_spindleState = 0;
    if (!Finish(out)) return 0;
    if (STA > 0) out.Turn(call.GetOriginX() + PA, call.GetOriginY() + PO, STA, false);
    return 1;
}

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
    if (FAL >= 2 * r) ReportCycle(NcText(kSection, "POCK3ALLGTTOOLDIA"), true, true);
    if (std::fabs(WID) / 2 < r || std::fabs(LENG) / 2 < r) return refuse("POCK3TOOLDIABIG", true);
    if ((CDIR == 0 || CDIR == 1) && call.m_spindleState == 0) return refuse("POCK3CDIRSPINDLE", true);
    const bool roughing = VARI % 10 == 1;
    const double D = RFP + SDIS - DP - AD + (roughing ? FALD : 0.0);
    const bool counted = MID >= 0.00001;
    if (counted && !(D > 0)) return refuse("SLOT1TOODEPTH", true);
    const double allowance = roughing ? FAL : 0.0;
    const double hx = (std::fabs(LENG) - AP1) / 2 - r - allowance, hy = (std::fabs(WID) - AP2) / 2 - r - allowance;
    if (std::max(hx, hy) < 0.00001) return refuse("POCK3MILLWID", true);

    const int N = counted ? InfeedCount(D, MID, 100) : 1;
    const double s = D / N;
    if (MIDA < 0.000001) MIDA = 1.6 * r;
    const long long K = std::clamp<long long>(Whole(std::max(hx, hy) / MIDA), 1, 500);
    const double dx = hx / double(K), dy = hy / double(K);
    const double cx = PA, cy = PO;
    const double p0x = cx + std::max(AP1 / 2 - r, 0.0), p0y = cy + std::max(AP2 / 2 - r, 0.0);
    const bool clockwiseByM3 = call.m_spindleState == 1;
    const bool clockwise = CDIR == 2 || (CDIR == 0 && clockwiseByM3) || (CDIR == 1 && !clockwiseByM3);
    const int arc = clockwise ? 2 : 3;
    const bool growInY = 2 * hx > 2 * hy;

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
        const double mx = growInY && !clockwise ? -1 : 1, my = !growInY && !clockwise ? -1 : 1;
        auto line = [&](double x, double y) { out.XY(1, cx + mx * x, cy + my * y); };
        auto corner = [&](double x, double y, double centreX, double centreY) {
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
            const double centreX = c.sx * (ex - q), centreY = c.sy * (ey - q);
            if (intoAlongX) {
                line(centreX, cornerY);
                corner(cornerX, centreY, centreX, centreY);
            } else {
                line(cornerX, centreY);
                corner(centreX, cornerY, centreX, centreY);
            }
        }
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
                out.XY(1, cx, std::min(out.At(1) + dy, cy + hy));
            } else {
                ex = std::min(double(i) * dx, hx);
                ey = ex + (hy - hx);
                out.XY(1, std::min(out.At(0) + dx, cx + hx), cy);
            }
            ring(ex, ey, ex - (hx - CRAD));
            if (growInY ? std::fabs(ey - hy) <= 0.001 : std::fabs(ex - hx) <= 0.001) break;
        }
        if (!roughing) {
            // Away from the wall on a quarter circle of radius 2.
            const double x = out.At(0), y = out.At(1);
            if (growInY) out.Arc(arc, x + (clockwise ? 2 : -2), y - 2, 0, -2);
            else out.Arc(arc, x - 2, y + (clockwise ? -2 : 2), -2, 0);
        }
        out.Z(0, z + s);
        out.XY(0, p0x, p0y);
        out.Z(0, z);
        out.XY(0, cx, cy);
    }
    // Out of the pocket at the end.
    if (!out.Full()) out.Z(0, RTP);
    if (!Finish(out)) return 0;
    out.Shift(LENG / 2, WID / 2);
    if (STA > 0) out.Turn(call.GetOriginX() + PA, call.GetOriginY() + PO, STA, true);
    return 1;
}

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
    if (!(MID > 0) || !(depth > 0)) {
        ReportCycle(kt::FormatText(NcText(kSection, "POCKET4GCODEERR"), {lineIndex + 1, call.m_offsetSuppression}));
        return 0;
    }
    const double R = PRAD - FAL - r;
    if (!(R > 0)) return refuse("POCKET4TOOLDIABIG");
    const int N = InfeedCount(depth, MID, 100);
    const double s = depth / N;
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
        out.XY(1, cx + R - 2, cy + 2 * side);
        out.Arc(arc, cx + R, cy, 0, -2 * side);
        out.Arc(arc, cx + R, cy, -R, 0);
        out.Arc(arc, cx + R - 2, cy - 2 * side, -2, 0);
        if (i == N - 1) {
            out.Z(0, bottom + SDIS);
            out.XY(0, cx, cy);
            const double floor = bottom - FALD;
            out.Z(plunge(floor), floor);
            for (int j = 0; j < turns && !out.Full(); ++j) {
                for (int a = 0; a <= 360 && !out.Full(); ++a) {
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
    return Finish(out);
}
