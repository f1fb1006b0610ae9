// The canned cycles of a block: the drilling cycles LCYC82 .. 85 and the hole patterns LCYC60 and
// LCYC61, and the expansion of a cycle's points into blocks. The cycles feed along Z at the X/Y of
// the tool whatever the plane and dimension mode; every R value is absolute.
#include "nc/LumoCLFCommand.h"

#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr char kEditor[] = "C802SCycleEditor";
constexpr char kDecode[] = "LumoCycleDecode";
constexpr int kMaxHoles = 100;
// Blocks are built into points and dropped this often while a long cycle is appended.
constexpr size_t kFlushBlocks = 1024;

using Point3 = CLumoCLFCommand::Point3;

// A dwell played as repeated points: below 1 (or no number, from a damaged parameter file)
// counts as 1, above 5 as 10.
int DwellPoints(double d) {
    if (!(d >= 1)) d = 1;
    else if (d > 5) d = 10;
    return int(5 * d);
}

bool Near(double value, double target) { return std::fabs(value - target) < 1e-6; }

// R119 as a hole count: its integer part, at most 100 (the check wants at least 1).
int HoleCount(double r119) { return r119 >= kMaxHoles ? kMaxHoles : r119 >= 1 ? int(r119) : 0; }

// The drilling cycle R115 names (840 is 84), or 0.
int DrillingCycle(double r115) {
    for (int n : {82, 83, 84, 840, 85})
        if (Near(r115, n)) return n == 840 ? 84 : n;
    return 0;
}

// The heights and the hole of a drilling cycle: R values are program Z, the points machine Z.
struct Hole {
    explicit Hole(const SiemensCodeClass& b)
        : x(b.m_dTarget[0]), y(b.m_dTarget[1]), z0(b.m_dTarget[2]), shift(b.m_dZeroOffset[2] + b.m_dProgOffset[2]) {}
    Point3 Start() const { return {x, y, z0}; }
    Point3 At(double height) const { return {x, y, height + shift}; }
    double x, y, z0, shift;
};

}  // namespace

void CLumoCLFCommand::CyclePoints::Add(const Point3& at, int kind, int spindle, int times) {
    if (Failed()) return;
    if (!std::isfinite(at[0]) || !std::isfinite(at[1]) || !std::isfinite(at[2])) {
        outOfRange = true;
        return;
    }
    for (int i = 0; i < times; ++i) {
        if (points.size() >= room) {
            full = true;
            return;
        }
        points.push_back({at, kind, spindle});
    }
}

int CLumoCLFCommand::RefuseCycle(const SiemensCodeClass& block, const char* section, const char* key) {
    ReportNcError(kt::FormatText(NcText(section, key), {block.m_nLine + 1}));
    return 0;
}

int CLumoCLFCommand::CheckCyclePoints(const SiemensCodeClass& block, const CyclePoints& out) {
    if (out.full) {
        ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYBLOCKS"), {int(kMaxBlocks)}));
        return 0;
    }
    if (out.outOfRange) return RefuseCycle(block, kDecode, "CYCERRRANGE");
    return 1;
}

int CLumoCLFCommand::ExpandCycle(SiemensCodeClass& block) {
    CyclePoints out(kMaxBlocks - std::min(m_nBlocksMade, kMaxBlocks));
    int done = 0;
    switch (block.m_cCycle) {
    case 60: done = Cycle60(block, out); break;
    case 61: done = Cycle61(block, out); break;
    case 75: done = Cycle75(block, out); break;
    case 82: done = Cycle82(block, out); break;
    case 83: done = Cycle83(block, out); break;
    case 84: done = Cycle84(block, out); break;
    case 85: done = Cycle85(block, out); break;
    default: return 1;
    }
    if (!done) return 0;
    // The cycle's feed moves run at the block's feed: refused as a feed move at F 0 is.
    const auto feed = [](const CyclePoint& p) { return p.kind == 1; };
    if (std::any_of(out.points.begin(), out.points.end(), feed)) {
        SiemensCodeClass move(&block);
        move.m_nMotion = 1;
        if (!CheckFeed(move)) return 0;
    }
    for (size_t i = 0; i < out.points.size(); ++i) {
        const CyclePoint& p = out.points[i];
        SiemensCodeClass& copy = AppendCycleBlock(block, p.kind, p.at);
        if (p.spindle >= 0) copy.m_nSpindle = uint8_t(p.spindle);
        // A cycle may make hundreds of thousands of blocks: they become points as they come.
        if ((i + 1) % kFlushBlocks == 0) FinishLine();
    }
    return 1;
}

// Drilling with dwell (the safety distance keeps its sign), and boring: the same moves with the
// safety distance as its size and the retract at feed.
static void DrillAndDwell(const SiemensCodeClass& b, CLumoCLFCommand::CyclePoints& out, bool boring) {
    const Hole h(b);
    const double safety = b.m_dR[103] + (boring ? std::fabs(b.m_dR[102]) : b.m_dR[102]);
    out.Add(h.Start(), 0);
    out.Add(h.At(b.m_dR[101]), 0);
    out.Add(h.At(safety), 0, -1, 5);
    out.Add(h.At(b.m_dR[103]), 1);
    out.Add(h.At(b.m_dR[104]), 1, -1, DwellPoints(b.m_dR[105]));
    out.Add(h.At(b.m_dR[101]), boring ? 1 : 0);
}

int CLumoCLFCommand::Cycle82(const SiemensCodeClass& b, CyclePoints& out) {
    DrillAndDwell(b, out, false);
    return CheckCyclePoints(b, out);
}

int CLumoCLFCommand::Cycle85(const SiemensCodeClass& b, CyclePoints& out) {
    DrillAndDwell(b, out, true);
    return CheckCyclePoints(b, out);
}

int CLumoCLFCommand::Cycle84(const SiemensCodeClass& b, CyclePoints& out) {
    const double lead = b.m_dR[106];
    if (lead < -2000 || lead > 2000 || (lead > -0.001 && lead < 0.001)) return RefuseCycle(b, kEditor, "CYC84ERRLEADING");
    // A right-hand thread (positive lead) is cut turning clockwise and left turning back.
    const int in = lead > 0 ? 1 : 2, back = lead > 0 ? 2 : 1;
    const Hole h(b);
    const double safety = b.m_dR[103] + std::fabs(b.m_dR[102]), bottom = b.m_dR[104];
    out.Add(h.Start(), 0, in);
    out.Add(h.At(b.m_dR[101]), 0, in);
    out.Add(h.At(safety), 0, in, 5);
    out.Add(h.At(b.m_dR[103]), 1, in);
    out.Add(h.At(bottom), 1, 0, DwellPoints(b.m_dR[105]));
    for (int j = 1; j <= 5; ++j) out.Add(h.At(j == 5 ? safety : bottom + j * (safety - bottom) / 5), 1, back);
    out.Add(h.At(b.m_dR[101]), 1, in, 5);
    return CheckCyclePoints(b, out);
}

int CLumoCLFCommand::Cycle83(const SiemensCodeClass& b, CyclePoints& out) {
    const double type = b.m_dR[127];
    if (!Near(type, 0) && !Near(type, 1)) return RefuseCycle(b, kEditor, "CYC83ERRMILLTYPE");
    const double first = b.m_dR[110], last = b.m_dR[104], reference = b.m_dR[103];
    if (last > first) return RefuseCycle(b, kEditor, "CYC83ERRFSTDRILL");
    if (std::fabs(b.m_dR[111]) < 1e-6) return RefuseCycle(b, kEditor, "CYC83ERRDECZERO");
    const bool removal = Near(type, 1);
    const double g = std::max(std::fabs(b.m_dR[111]), 1.0);
    const int m = DwellPoints(b.m_dR[109]), n = DwellPoints(b.m_dR[105]);
    const Hole h(b);
    const double safety = reference + std::fabs(b.m_dR[102]);
    // Chip removal leaves the hole to the safety level; chip breaking lifts 1 above the depth.
    auto drill = [&](double depth, bool retract) {
        out.Add(h.At(depth), 1, -1, n);
        if (!retract) return;
        if (removal) out.Add(h.At(safety), 0, -1, m);
        else out.Add(h.At(depth + 1), 0, -1, 5);
    };
    out.Add(h.Start(), 0);
    out.Add(h.At(b.m_dR[101]), 0);
    out.Add(h.At(safety), 0, -1, m);
    double depth = first;
    drill(depth, true);
    // The second infeed is half the first. When that would pass the final depth, or little is
    // left, the infeeds below go on from the first depth.
    const double second = 1.5 * first - 0.5 * reference;
    if (first - last > g && second >= last) {
        depth = second;
        drill(depth, true);
    }
    double left = depth - last;
    while (left > 2 * g && !out.Failed()) {
        depth -= g;
        drill(depth, false);
        left = depth - last;
    }
    drill(depth - left / 2, true);
    drill(last, true);
    out.Add(h.At(b.m_dR[101]), 0, -1, 5);
    return CheckCyclePoints(b, out);
}

int CLumoCLFCommand::DrillHole(SiemensCodeClass& b, int cycle, CyclePoints& out) {
    switch (cycle) {
    case 82: return Cycle82(b, out);
    case 83: return Cycle83(b, out);
    case 84: return Cycle84(b, out);
    default: return Cycle85(b, out);
    }
}

int CLumoCLFCommand::DrillPattern(SiemensCodeClass& b, int cycle, const std::vector<std::array<double, 2>>& holes,
                                  CyclePoints& out) {
    const double z0 = b.m_dTarget[2];
    const int spindle = b.m_nSpindle;
    out.Add({b.m_dTarget[0], b.m_dTarget[1], z0}, 0, spindle);
    for (const auto& hole : holes) {
        b.m_dTarget[0] = hole[0];
        b.m_dTarget[1] = hole[1];
        out.Add({hole[0], hole[1], z0}, 0, spindle, 5);
        const size_t from = out.points.size();
        if (!DrillHole(b, cycle, out)) return 0;
        for (size_t i = from; i < out.points.size(); ++i)
            if (out.points[i].spindle < 0) out.points[i].spindle = spindle;
    }
    out.Add({b.m_dTarget[0], b.m_dTarget[1], z0}, 0, spindle);
    return CheckCyclePoints(b, out);
}

int CLumoCLFCommand::Cycle60(SiemensCodeClass& b, CyclePoints& out) {
    const int cycle = DrillingCycle(b.m_dR[115]);
    if (!cycle) return RefuseCycle(b, kDecode, "CYC60ERRNUM");
    const int count = HoleCount(b.m_dR[119]);
    if (count < 1) return RefuseCycle(b, kDecode, "CYC60ERRHOLENUM");
    // The holes stand in the zero offset; the programmable offset enters the heights only.
    const double a = b.m_dR[120] * kDegree, c = std::cos(a), s = std::sin(a);
    const double x1 = b.m_dZeroOffset[0] + b.m_dR[116] + c * b.m_dR[118];
    const double y1 = b.m_dZeroOffset[1] + b.m_dR[117] + s * b.m_dR[118];
    std::vector<std::array<double, 2>> holes;
    for (int k = 0; k < count; ++k) holes.push_back({x1 + k * c * b.m_dR[121], y1 + k * s * b.m_dR[121]});
    return DrillPattern(b, cycle, holes, out);
}

int CLumoCLFCommand::Cycle61(SiemensCodeClass& b, CyclePoints& out) {
    const int cycle = DrillingCycle(b.m_dR[115]);
    if (!cycle) return RefuseCycle(b, kDecode, "CYC61ERRNUM");
    const double radius = b.m_dR[118];
    if (radius < 0.0001 || radius > 100000) return RefuseCycle(b, kDecode, "CYC61ERRARCRADIUS");
    const int count = HoleCount(b.m_dR[119]);
    if (count < 1) return RefuseCycle(b, kDecode, "CYC61ERRHOLENUM");
    const double start = b.m_dR[120];
    if (start < -180 || start > 180) return RefuseCycle(b, kDecode, "CYC61ERRSTARTANGLE");
    // Spread evenly in whole degrees: 7 holes are 51 degrees apart.
    const double step = std::fabs(b.m_dR[121]) < 0.001 ? double(360 / count) : b.m_dR[121];
    std::vector<std::array<double, 2>> holes;
    for (int i = 0; i < count; ++i) {
        const double angle = (i * step + start) * kDegree;
        holes.push_back({std::cos(angle) * radius + b.m_dR[116] + b.m_dZeroOffset[0],
                         std::sin(angle) * radius + b.m_dZeroOffset[1] + b.m_dR[117]});
    }
    return DrillPattern(b, cycle, holes, out);
}
