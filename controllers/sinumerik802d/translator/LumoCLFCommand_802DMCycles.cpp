// The 802D milling cycles: a completed call block (its parameters, tool, origin and position)
// becomes the path blocks that face the rectangle (CYCLE71) or mill the pocket (POCKET3,
// POCKET4), appended to the block list. Every check comes before the first block, so a refused
// call leaves the list as it was.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/Drilling802D.h"

#include "nc/NcTexts.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// The parameters of a call; the places after the last one given count 0 (or the given value).
class Params {
public:
    explicit Params(const Block& call, bool keepUnread = false, double missing = 0)
        : m_call(call), m_keep(keepUnread), m_missing(missing) {}
    double operator[](int i) const {
        if (i < 0 || i >= Block::kMaxCycleParams) return m_missing;
        return m_keep || i < m_call.m_cycleParamCount ? m_call.m_cycleParams[i] : m_missing;
    }

private:
    const Block& m_call;
    bool m_keep;
    double m_missing;
};

// An empty parameter (two commas) holds 1e11.
bool Empty(double v) { return v >= 1e9; }

// No machine reaches a cycle point this far out: only an empty parameter puts one there.
bool Reachable(double v) { return std::fabs(v) < 1e9; }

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
    void MarkFull() { m_full = true; }
    // A block went to a point that an empty parameter placed.
    bool FromEmpty() const { return m_fromEmpty; }
    // Cycle coordinates of the tool after the last block.
    double At(int axis) const { return m_at[axis]; }

    // The next block with its motion, at the cycle point (x, y, z).
    Block& To(int motion, double x, double y, double z) {
        if (!Reachable(x) || !Reachable(y) || !Reachable(z)) m_fromEmpty = true;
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
    // The next block at the machine point (x, y, z).
    Block& ToMachine(int motion, double x, double y, double z) {
        Block& b = To(motion, x - m_origin[0], y - m_origin[1], z - m_origin[2]);
        b.m_endX = x, b.m_endY = y, b.m_endZ = z;
        return b;
    }
    Block& XY(int motion, double x, double y) { return To(motion, x, y, m_at[2]); }
    Block& Z(int motion, double z) { return To(motion, m_at[0], m_at[1], z); }
    // An arc of the direction's G code to (x, y), its centre (i, j) from the point before.
    Block& Arc(int motion, double x, double y, double i, double j) {
        Block& b = XY(motion, x, y);
        if (!Reachable(i) || !Reachable(j)) m_fromEmpty = true;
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
        TurnBlocks(m_first, m_list.size(), px, py, degrees, arcCentres);
    }
    // Where the next block will stand in the list.
    size_t Mark() const { return m_list.size(); }
    // Blocks [from, to) turned as Turn does.
    void TurnBlocks(size_t from, size_t to, double px, double py, double degrees, bool arcCentres) {
        const double a = degrees * kDegree, c = std::cos(a), s = std::sin(a);
        to = std::min(to, m_list.size());
        for (size_t k = from; k < to; ++k) {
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
    bool m_fromEmpty = false;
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

const char* CycleName(int code) {
    switch (code) {
    case 71: return "CYCLE71";
    case Block::kPocket3: return "POCKET3";
    case Block::kPocket4: return "POCKET4";
    case Block::kSlot1: return "SLOT1";
    case Block::kSlot2: return "SLOT2";
    case Block::kLongHole: return "LONGHOLE";
    default: return "CYCLE";
    }
}

// 1, or 0 when the call's path went where only an empty parameter puts it, or passed the block
// bound: its blocks are dropped and the refusal reported.
int Finish(CycleBlocks& out, const Block& call) {
    if (out.FromEmpty()) {
        out.Drop();
        ReportCycle(kt::FormatText(NcText(kSection, "CYCPARAMEMPTY"), {CycleName(call.m_cycleCode)}));
        return 0;
    }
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
    case Block::kSlot1: return Slot1(call, lineIndex);
    case Block::kSlot2: return Slot2(call, lineIndex);
    case Block::kLongHole: return LongHole(call, lineIndex);
    default: return Drill(call, lineIndex);
    }
}

int CLumoCLFCommand_802DM::Drill(Block& call, int lineIndex) {
    const size_t used = m_cycleTarget->size();
    drilling802d::Points points(used < kMaxBlocks ? kMaxBlocks - used : 0);
    const uint8_t spindle = call.m_spindleState;
    const int done = drilling802d::Run(call, points);
    if (done <= 0) return done;
    CycleBlocks out(*m_cycleTarget, call, lineIndex);
    if (points.full) {
        // Refused whole: the call's spindle stays as it was.
        call.m_spindleState = spindle;
        out.MarkFull();
        return Finish(out, call);
    }
    for (const drilling802d::Point& p : points.list) {
        Block& b = out.ToMachine(p.motion, p.x, p.y, p.z);
        if (p.spindle >= 0) b.m_spindleState = uint8_t(p.spindle);
    }
    return Finish(out, call);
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
    if (!Finish(out, call)) return 0;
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
            ring(ex, ey, ex - hx + outerCorner);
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
    if (!Finish(out, call)) return 0;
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
    return Finish(out, call);
}

namespace {

// The unit vector at the angle in degrees.
struct Vec {
    double x, y;
};
Vec Unit(double degrees) { return {std::cos(degrees * kDegree), std::sin(degrees * kDegree)}; }

// Clockwise by the call: CDIR 2 always, CDIR 0 with M3 turning, CDIR 1 with the spindle not in M3.
bool Clockwise(long long cdir, int spindleState) {
    const bool m3 = spindleState == 1;
    return cdir == 2 || (cdir == 0 && m3) || (cdir == 1 && !m3);
}

}  // namespace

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
    if (!Empty(DPR) && DPR > 0 && std::fabs(DPR - (RFP - DP)) > 0.00001) return refuse("SLOT1DPRRFPDPERR");
    static const long long kVari[] = {0, 1, 2, 10, 11, 12, 30, 31, 32};
    if (std::find(std::begin(kVari), std::end(kVari), VARI) == std::end(kVari)) return refuse("SLOT1VARIERR");
    const bool finishing = VARI % 10 == 2;
    const double off = finishing ? WID / 2 - r : WID / 2 - r - FAL;
    if (off < 0) return refuse("SLOT1TOOLRADBIG");
    if ((CDIR == 0 || CDIR == 1) && call.m_spindleState == 0) return refuse("SLOT1CDIRSPINDLE");
    const double D = finishing ? RTP - DP : RTP - DP - FALD;
    // One more infeed than the depth holds MID; no largest infeed (MID, or MIDF when finishing,
    // below 0.00001) is one infeed of the whole depth.
    const double largest = finishing ? MIDF : MID;
    long long N = 1;
    if (MID >= 0.00001 && largest >= 0.00001) {
        const double n = std::trunc(D / largest + 1);
        N = n > 100 ? 100 : n >= 1 ? (long long)n : 0;
    }
    if (N == 0) return refuse("SLOT1TOODEPTH", true);
    const double s = D / double(N);
    const double R0 = RAD + WID / 2, L = LENG - WID;
    const bool clockwise = Clockwise(CDIR, call.m_spindleState);

    CycleBlocks out(*m_cycleTarget, call, lineIndex);
    Block& b1 = out.Z(0, RTP);
    b1.m_radius = kNoRadius;
    b1.m_spindleState = 0;
    // Each slot laid out along +X from the centre of its inner end, turned to its angle at the end.
    struct Slot {
        size_t first;
        double angle, cx, cy;
    };
    std::vector<Slot> slots;
    for (long long k = 0; k < NUM && !out.Full(); ++k) {
        const double angle = STA1 + double(k) * INDA;
        const Vec u = Unit(angle);
        const double cx = CPA + R0 * u.x, cy = CPO + R0 * u.y;
        slots.push_back({out.Mark(), angle, cx, cy});
        for (long long j = 1; j <= N && !out.Full(); ++j) {
            Block& over = out.XY(0, cx, cy);
            over.m_radius = kNoRadius;
            over.m_spindleState = 1;
            out.Z(1, RTP - double(j) * s);
            out.XY(1, cx, cy - off);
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
    for (size_t k = 0; k < slots.size(); ++k) {
        const size_t end = k + 1 < slots.size() ? slots[k + 1].first : out.Mark();
        out.TurnBlocks(slots[k].first, end, call.GetOriginX() + slots[k].cx, call.GetOriginY() + slots[k].cy,
                       slots[k].angle, true);
    }
    return 1;
}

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
        INDA = double(360 / NUM);
    }
    const long long mode = VARI % 10, tens = VARI / 10;
    if (tens == 1 && Empty(FFCP)) return refuse("SLOT2FFCPEMPTY");
    if (mode != 1 && Empty(MIDF)) return refuse("SLOT2MIDFEMPTY");
    if (mode == 1 && 4 * r < WID) return refuse("SLOT2TOOLDIALTHALFWID");
    // The angle half a slot end takes on the circle; a slot wider than the circle allows (or no
    // circle) has none and cannot be spaced.
    const double sine = WID / (4 * RAD);
    if (!(sine >= -1 && sine <= 1)) return refuse("SLOT2COUNTER");
    const double a = std::asin(sine) / kDegree;
    if (double(NUM - 1) * INDA + AFSL + 2 * a > 360) return refuse("SLOT2COUNTER");
    if (NUM > 1 && INDA - AFSL < 2 * a) return refuse("SLOT2COUNTER");

    const double D = Empty(DP) ? DPR + SDIS : RFP + SDIS - DP, Zs = RFP + SDIS;
    struct Pass {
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
    if (mode != 2) passes.push_back(pass(true));
    if (mode != 1) passes.push_back(pass(false));
    const double margin = mode == 1 ? WID / 2 - FAL - r : WID - 2 * r;
    const bool tight = mode != 0 && margin > 0 && margin < 0.000001;
    const int Ga = CDIR == 2 ? 2 : 3, Gb = CDIR == 2 ? 3 : 2;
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
            if (j % 2 == 1) arc(Ga, at(q.rin, beta), toward(-q.rin, alpha));
            else arc(Gb, at(q.rin, alpha), toward(-q.rin, beta));
        }
        out.Z(0, RTP);
        out.Z(0, RTP);
        if (!last) {
            const double from = q.n % 2 == 1 ? beta : alpha;
            if (tens == 1) arc(Ga, at(q.rin, entry(k + 1)), toward(-q.rin, from));
            else xy(0, at(q.rin, entry(k + 1)));
        }
    }
    return Finish(out, call);
}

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
    if (2 * std::asin(r / (RAD + r)) > std::fabs(INDA) * kDegree) return refuse("LONGHOLECOUNTERERR");
    if (2 * r > LENG) return refuse("LONGHOLEDIMERR");
    const double H = Empty(DP) ? SDIS + DPR : SDIS + RFP - DP;
    // Rounded up: no infeed deeper than MID.
    const int N = std::fabs(MID) < 1e-6 ? 1 : InfeedCount(H, MID, 100);
    const double h = H / N, top = RFP + SDIS;
    const double rin = RAD + r, rout = RAD + LENG - r;
    auto end = [&](long long k, bool outer) {
        const Vec u = Unit(STA1 + double(k) * INDA);
        const double radius = outer ? rout : rin;
        return Vec{CPA + radius * u.x, CPO + radius * u.y};
    };
    auto distance = [](Vec a, Vec b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
    // The nearer end of the hole to the point: outer only when strictly nearer.
    auto nearerIsOuter = [&](long long k, Vec from) { return distance(end(k, true), from) < distance(end(k, false), from); };
    const Vec tool{call.m_endX - call.GetOriginX(), call.m_endY - call.GetOriginY()};
    const bool firstOuter = nearerIsOuter(0, tool), lastOuter = nearerIsOuter(NUM - 1, tool);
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
            outer = !outer;
            const Vec other = end(k, outer);
            out.XY(1, other.x, other.y);
        }
        out.Z(0, RTP);
        if (i + 1 < NUM) {
            const long long next = reverse ? k - 1 : k + 1;
            outer = nearerIsOuter(next, Vec{out.At(0), out.At(1)});
            const Vec v = end(next, outer);
            out.XY(0, v.x, v.y);
        } else {
            out.XY(0, out.At(0), out.At(1));
        }
    }
    return Finish(out, call);
}
