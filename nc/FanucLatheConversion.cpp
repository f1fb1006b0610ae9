/*
 * Turns the text of a lathe program into tool-path points in stages that Run calls in a fixed
 * order. ParseProgram feeds the lines to ParseLine, which carries the modal words in one record
 * and the tool position in p, and queues blocks whose coordinates are absolute, X as a radius.
 * Cycles are expanded at this stage, the contour of a removal cycle by walking its lines through
 * ParseLine again. BuildPoints then empties the queue into points, with arcs as chords, and
 * DensifyPoints splits the long segments. A failing stage makes Run drop blocks and points alike.
 */
#include "nc/FanucLatheConversion.h"

#include "common/GlobalIni.h"
#include "nc/FanucLatheCycles.h"
#include "nc/FanucPointFill.h"
#include "nc/LumoCLFCommand.h"
#include "nc/NcTexts.h"
#include "state/ProgramNames.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

FanucLatheSettings g_FanucLatheSettings;

namespace {

constexpr double kPi = 3.14159265358979323846;

void ReportLevel1(const std::string& message) {
    AddOutputError(message, 1, 1);
    kt::MessageBox(message, {}, kt::MB_OK);
}

// Empty lines are kept, so an index in the result is the line's number in the text, counted from
// 0; block line numbers and the cycle searches rely on that.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Increasing angle (+1), decreasing (-1), or 0 for a motion that is no arc.
int ArcSense(const FanucCodeClass& block) {
    const bool switched = g_FanucLatheSettings.arcSenseSwitched;
    if (block.m_motionG == 2) return switched ? -1 : 1;
    if (block.m_motionG == 3) return switched ? 1 : -1;
    return 0;
}

// The chord points about a centre from a1 over the sweep, then the end; false past the bound.
bool ArcPoints(int line, const FanucCodeClass& block, double cx, double cz, double r, double a1, double sweep,
               int sense, const std::array<double, 3>& e, double tolerance, std::vector<ToolPathPoint>& list) {
    // The step is the angle whose cosine is 1 - tolerance / r. With r 10 and tolerance 0.05 it is
    // about 0.1 rad, so a quarter circle gets 15 points before the end point, and the chords stay
    // closer to the arc than the tolerance.
    const double ratio = (r - tolerance) / r;
    if (ratio >= -1.0 && r > 0 && std::isfinite(r)) {
        const double delta = std::acos(std::min(1.0, ratio));
        const double steps = delta > 0 ? std::trunc(sweep / delta) : 0.0;
        // Tested on the double, before the cast to int, and negated so that a NaN is refused too.
        if (!(steps <= double(CLumoCLFCommand::kMaxArcChords))) return false;
        const int k = int(steps);
        auto at = [&](double angle) {
            FanucLatheConversion::AddMdiBlockPoint(
                block, InitModalBlockState(line, cx + r * std::cos(angle), e[1], cz + r * std::sin(angle)), list,
                int8_t(sense));
        };
        // An arc shorter than one step still gets its middle point, so that it does not flatten
        // into a straight line.
        if (k == 0) at(a1 + sense * sweep / 2);
        for (int i = 1; i <= k; ++i) at(a1 + sense * i * delta);
    }
    FanucLatheConversion::AddMdiBlockPoint(block, InitModalBlockState(line, e[0], e[1], e[2]), list, int8_t(sense));
    return true;
}

// Returns the angle travelled from a1 to a2 as a positive number and moves one of them a full turn
// up where needed. From 170 to -170 degrees the rising sweep is 20, with a2 moved to 190; the
// falling one is 340. For a rising arc fullOnSameRay makes equal angles a full turn instead of 0.
double Sweep(int sense, double& a1, double& a2, bool fullOnSameRay) {
    if (sense > 0) {
        if (a2 < a1 || (fullOnSameRay && a2 == a1)) a2 += 2 * kPi;
        return a2 - a1;
    }
    if (a1 <= a2) a1 += 2 * kPi;
    return a1 - a2;
}

// The message key of an arc from s to e (X radii) that the point makers would drop or draw about
// another circle: R too small for the chord, or a centre (none given: the start) off the end.
const char* UndrawableArc(const FanucCodeClass& b, const std::array<double, 2>& s, const std::array<double, 2>& e) {
    if (b.m_motionG != 2 && b.m_motionG != 3) return nullptr;
    const double dx = e[0] - s[0], dz = e[1] - s[1];
    if (b.m_r > 0)
        return std::hypot(dx, dz) / 2 - b.m_r <= CLumoCLFCommand::kArcRadiusTolerance ? nullptr : "ARCRADIUSERR";
    // Start and end have to lie equally far from the centre. Start (10, 0) with I-10 K0 and end
    // (0, -10) give 10 and 10; an end of (0, -12) gives 12 against 10.
    const double startRadius = std::hypot(b.m_i, b.m_k), endRadius = std::hypot(dx - b.m_i, dz - b.m_k);
    return std::fabs(endRadius - startRadius) <= CLumoCLFCommand::kArcEndTolerance ? nullptr : "ARCENDERR";
}

// P and Q tell the block that names the contour from the set-up block in front of it, which has
// neither. ParseLine zeroes both before it checks a line, so an earlier line's words cannot start
// a cycle here.
bool IsRemovalCycle(const FanucCodeClass& b) {
    return b.m_oneShotG >= 70 && b.m_oneShotG <= 73 && (b.m_cycleP > 0 || b.m_cycleQ > 0);
}

// The first line from `from` on whose sequence number is `number`, or -1.
int SequenceLine(const std::vector<std::string>& lines, int number, size_t from) {
    for (size_t i = from; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        size_t k = l.find_first_not_of(" \t");
        if (k != std::string::npos && l[k] == '/') k = l.find_first_not_of(" \t0123456789", k + 1);
        if (k == std::string::npos || l[k] != 'N') continue;
        long value = 0;
        size_t d = k + 1;
        // The limit ends the loop before a 32-bit long can overflow: the largest value that gets
        // another digit is 99999999. The digits are compared as one number, so N0100 matches 100
        // and N1001 does not.
        for (; d < l.size() && std::isdigit(static_cast<unsigned char>(l[d])) && value <= 99999999; ++d)
            value = value * 10 + (l[d] - '0');
        if (d > k + 1 && value == number) return int(i);
    }
    return -1;
}

// A cycle's moves are blocks, each heavier than a point: a pass count from a stray word (G73
// R1000000) is refused long before the path's own bound.
constexpr size_t kMaxCycleMoves = 200000;

// The template of a cycle's own moves: absolute straight moves at the cycle's feed and words.
FanucCodeClass CycleMove(const FanucCodeClass& b) {
    FanucCodeClass move = b;
    move.m_blockKind = 1;
    move.m_arcDir = 0;
    move.m_hasX = move.m_hasZ = move.m_absX = move.m_absZ = true;
    move.m_hasT = 0;
    move.m_m = -1;
    move.m_r = 0.0;
    return move;
}

// Chords of the contour's arcs: the translator's tolerance.
constexpr double kContourChordTolerance = 0.05;

// The contour blocks' ends as a polyline, arcs as chords, without repeated points; false when an
// arc would make too many chords.
bool ContourPolyline(const FanucLatheConversion::BlockList& contour, const std::array<double, 2>& start,
                     std::vector<std::array<double, 2>>& out) {
    std::array<double, 3> last{start[0], 0.0, start[1]};
    std::vector<ToolPathPoint> chords;
    auto push = [&](double x, double z) {
        if (out.empty() || std::fabs(out.back()[0] - x) > 1e-9 || std::fabs(out.back()[1] - z) > 1e-9)
            out.push_back({x, z});
    };
    for (size_t i = 0; i < contour.size(); ++i) {
        const FanucCodeClass& b = contour[i].block;
        const std::array<double, 3> e{b.m_x, 0.0, b.m_z};
        if (i > 0 && b.m_blockKind == 1 && (b.m_motionG == 2 || b.m_motionG == 3)) {
            // Offsets come with the path's own points, not with the shape.
            FanucCodeClass plain = b;
            plain.m_offsetH = plain.m_offsetD = plain.m_prevH = plain.m_prevD = 0;
            plain.m_hasT = 0;
            chords.clear();
            const int line = contour[i].line;
            const bool ok =
                b.m_r > 0
                    ? FanucLatheConversion::AddRadiusArcPoints(line, plain, last, e, kContourChordTolerance, chords)
                    : FanucLatheConversion::AddCentreArcPoints(line, plain, last, e, b.m_i, b.m_k,
                                                               kContourChordTolerance, chords);
            if (!ok) return false;
            for (const ToolPathPoint& c : chords) push(c.m_dX, c.m_dZ);
        }
        push(e[0], e[2]);
        last = e;
    }
    return true;
}

}  // namespace

void FanucLatheConversion::AddMdiBlockPoint(const FanucCodeClass& b, ToolPathPoint p, std::vector<ToolPathPoint>& list,
                                            int8_t sense) {
    // The previous point is passed by address into list, so the fill has to come before push_back,
    // which may move the elements.
    FillFanucPoint(b, p, list.empty() ? nullptr : &list.back(), sense);
    list.push_back(p);
}

// Draws nothing and still returns true for an arc without a usable radius, chord or direction;
// false is kept for too many chords. ParseLine has already refused a radius too small for the
// chord by way of UndrawableArc.
bool FanucLatheConversion::AddRadiusArcPoints(int line, const FanucCodeClass& block, const std::array<double, 3>& s,
                                              const std::array<double, 3>& e, double tolerance,
                                              std::vector<ToolPathPoint>& list) {
    const double r = block.m_r;
    if (!(r > 0)) return true;
    if (std::fabs(e[0] - s[0]) < 0.001 && std::fabs(e[2] - s[2]) < 0.001) return true;
    const double mx = (s[0] + e[0]) / 2, mz = (s[2] + e[2]) / 2;
    const double c = std::hypot(e[0] - s[0], e[2] - s[2]);
    // A half circle whose chord comes out a rounding above 2R is still one.
    if (!(c / 2 - r <= CLumoCLFCommand::kArcRadiusTolerance)) return true;
    const int sense = ArcSense(block);
    if (sense == 0) return true;
    // Distance from the middle of the chord to the centre: a chord of 10 with R13 gives 12. The
    // max keeps a rounded half circle from taking the root of a negative number.
    const double h = std::sqrt(std::max(0.0, r * r - (c / 2) * (c / 2)));
    const double theta = std::atan2(e[2] - s[2], e[0] - s[0]) + kPi / 2;
    double cx = mx + h * std::cos(theta), cz = mz + h * std::sin(theta);
    double a1 = std::atan2(s[2] - cz, s[0] - cx), a2 = std::atan2(e[2] - cz, e[0] - cx);
    // One centre is tried, and where the arc about it would exceed half a turn the other is used,
    // so an R arc is at most 180 degrees.
    if (Sweep(sense, a1, a2, false) > kPi) cx = mx - h * std::cos(theta), cz = mz - h * std::sin(theta);
    a1 = std::atan2(s[2] - cz, s[0] - cx), a2 = std::atan2(e[2] - cz, e[0] - cx);
    const double sweep = Sweep(sense, a1, a2, false);
    return ArcPoints(line, block, cx, cz, r, a1, sweep, sense, e, tolerance, list);
}

bool FanucLatheConversion::AddCentreArcPoints(int line, const FanucCodeClass& block, const std::array<double, 3>& s,
                                              const std::array<double, 3>& e, double i, double k, double tolerance,
                                              std::vector<ToolPathPoint>& list) {
    if (std::fabs(e[0] - s[0]) < 0.001 && std::fabs(e[2] - s[2]) < 0.001) return true;
    const double cx = s[0] + i, cz = s[2] + k;
    // Measured from the end point, so the last chord meets the end; how far the start may lie off
    // this radius is bounded by the check in UndrawableArc.
    const double r = std::hypot(e[0] - cx, e[2] - cz);
    const int sense = ArcSense(block);
    if (sense == 0) return true;
    double a1 = std::atan2(s[2] - cz, s[0] - cx), a2 = std::atan2(e[2] - cz, e[0] - cx);
    const double sweep = Sweep(sense, a1, a2, true);
    return ArcPoints(line, block, cx, cz, r, a1, sweep, sense, e, tolerance, list);
}

void FanucLatheConversion::ClearBlocksAndPoints() {
    m_blocks.clear();
    m_points.clear();
}

std::array<double, 2> FanucLatheWorkOrigin(int workG, const std::array<double, 2>& zero) {
    if (workG < 54 || workG > 59) return zero;
    const FanucLatheSettings& s = g_FanucLatheSettings;
    // The work coordinate page's EXT and G54-G59, as the controller state holds them.
    std::array<double, 2> g = s.workOffsets[size_t(workG - 54)], ext = s.ext;
    // Values held by the controller state replace the ones in the settings; system 0 is EXT and 1
    // to 6 are G54 to G59, with column 0 for X and 2 for Z.
    if (const CStateParams* state = g_pStateParams) {
        const int system = workG - 53;
        g = {state->GetMillWorkOffset(system, 0), state->GetMillWorkOffset(system, 2)};
        ext = {state->GetMillWorkOffset(0, 0), state->GetMillWorkOffset(0, 2)};
    }
    // X offsets are diameters and the result is a radius, so their sum is halved: machine zero 100
    // and G54 X-40 give 80. Z is added in full.
    return {zero[0] + (g[0] + ext[0] + s.workShift[0]) / 2, g[1] + ext[1] + zero[1] + s.workShift[1]};
}

// Leaves the origin alone for any other m_workG, so one given by the start or by G50 stays in
// force.
void FanucLatheConversion::ApplyWorkCoordinateSystem(FanucCodeClass& b) const {
    const FanucLatheSettings& s = g_FanucLatheSettings;
    const auto& zero = m_start.machineZero;
    if (b.m_workG == 53) {
        b.m_centreX = zero[0] + s.workShift[0] / 2;
        b.m_centreZ = zero[1] + s.workShift[1];
    } else if (b.m_workG >= 54 && b.m_workG <= 59) {
        const std::array<double, 2> origin = FanucLatheWorkOrigin(b.m_workG, zero);
        b.m_centreX = origin[0];
        b.m_centreZ = origin[1];
    }
}

// The words of the record are replaced by absolute coordinates, X as a radius; in the queue m_x is
// therefore no longer the programmed diameter.
void FanucLatheConversion::AddBlock(const FanucCodeClass& b, int line, double x, double z) {
    Block entry{b, line};
    entry.block.m_x = x;
    entry.block.m_z = z;
    m_blocks.push_back(entry);
}

bool FanucLatheConversion::ParseProgram(const std::string& text, const FanucLatheStart& start) {
    m_start = start;
    m_threadSetup = {};
    const FanucLatheSettings& settings = g_FanucLatheSettings;
    FanucCodeClass b;
    b.m_centreX = start.origin[0];
    b.m_centreZ = start.origin[1];
    b.m_posX = start.tool[0];
    b.m_posZ = start.tool[1];
    b.m_offsetH = b.m_prevH = int8_t(settings.xOffset);
    b.m_offsetD = b.m_prevD = int8_t(settings.zOffset);
    b.m_progNo = start.program;
    // The reverse of the sum in ParseLine: tool X 50 and origin 20 give a diameter of 60, and 20 +
    // 60 / 2 is 50 again.
    b.m_x = (start.tool[0] - start.origin[0]) * 2;
    b.m_z = start.tool[1] - start.origin[1];
    b.SetScale(settings.inputScaleOn ? settings.inputScale : 1.0);
    if (text.empty()) return true;
    AddBlock(b, 0, b.m_posX, b.m_posZ);
    AddBlock(b, 0, b.m_posX, b.m_posZ);
    b.ResetBlock();
    std::array<double, 2> p = start.tool;
    std::vector<double> macros(FanucCodeClass::kMacroVariables, 0.0);
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t n = 0; n < lines.size();) {
        const LineResult result = ParseLine(lines, n, b, p, macros);
        if (result == LineResult::Failed) {
            ClearBlocksAndPoints();
            return false;
        }
        if (result == LineResult::Stop) break;
    }
    return true;
}

// Checks one line, works out its end position and queues its blocks. After a line that was carried
// out, p is the position of the last queued block and b is reset for the next line; Stop and
// Failed skip both.
FanucLatheConversion::LineResult FanucLatheConversion::ParseLine(const std::vector<std::string>& lines, size_t& n,
                                                                 FanucCodeClass& b, std::array<double, 2>& p,
                                                                 std::vector<double>& macros) {
    const FanucLatheSettings& settings = g_FanucLatheSettings;
    auto add = [&](int line, double x, double z) { AddBlock(b, line, x, z); };
    std::string line = lines[n];
    const int index = int(n);
    ++n;
    if (FanucCodeClass::IsSkippedBlock(line)) return LineResult::Next;
    std::string errText;
    int errPos = 0;
    std::string checked = line;
    const int brackets = FanucCodeClass::CheckBrackets(checked, errText, errPos);
    if (brackets == 0) {
        ReportLevel1(errText);
        return LineResult::Failed;
    }
    const std::string trimmed = TrimText(line);
    if (trimmed.empty() || trimmed == "%") return LineResult::Next;
    // The words of a cycle's second block are its own.
    b.m_cycleP = b.m_cycleQ = 0;
    b.m_depthU = b.m_depthW = 0.0;
    if (!b.CheckBlock(line, macros)) {
        return LineResult::Failed;
    }
    // The tests below let G30 through with incremental axis words only, and ask a G50 with axis
    // words for at least one absolute one; G50 S2000 has none and passes.
    const bool moves = b.m_hasX || b.m_hasZ;
    // A Y move would be left out without a word: the lathe has no Y axis.
    if (b.m_hasY ||
        (b.m_oneShotG == 30 && moves && ((b.m_hasX && b.m_absX) || (b.m_hasZ && b.m_absZ))) ||
        (b.m_oneShotG == 50 && moves && !((b.m_hasX && b.m_absX) || (b.m_hasZ && b.m_absZ)))) {
        ReportLevel1(kt::FormatText(g_LangMain.GetValueNoMark("CNCCODE", "LINEERROR2"), {trimmed}));
        return LineResult::Failed;
    }
    // Comes after CheckBlock, so that a G54 counts for its own line, and before any end position
    // is worked out from the origin.
    ApplyWorkCoordinateSystem(b);
    // While a contour is being walked m_inCycle is set, so a cycle inside it does not start
    // another walk.
    if (IsRemovalCycle(b) && !m_inCycle) return RunCycle(lines, index, trimmed, b, p, macros, n);
    // X words are diameters: with the origin at 20, X60 ends at 50, and an incremental -10 from 50
    // ends at 45. An axis without a word stays where it is.
    auto end = [&](std::array<double, 2>& e) {
        e[0] = b.m_hasX ? (b.m_absX ? b.m_centreX + b.m_x / 2 : p[0] + b.m_x / 2) : p[0];
        e[1] = b.m_hasZ ? (b.m_absZ ? b.m_centreZ + b.m_z : p[1] + b.m_z) : p[1];
    };
    std::array<double, 2> e = p;
    const int kind = b.m_blockKind;
    if (kind == 1) {
        if (b.m_oneShotG == 50) {
            // The origin moves so that the tool's position reads as the programmed value: at 50,
            // X40 puts it at 30, and the end below is 30 + 20, the same place.
            b.m_centreX = b.m_posX - b.m_x / 2;
            b.m_centreZ = b.m_posZ - b.m_z;
        }
        end(e);
        if (const char* key = UndrawableArc(b, p, e)) {
            ReportLevel1(kt::FormatText(NcText("CNCCODE", key), {trimmed}));
            return LineResult::Failed;
        }
        b.m_posX = e[0], b.m_posZ = e[1];
        add(index, e[0], e[1]);
        if (b.m_oneShotG == 30) {
            // The way through the intermediate point loses the G30 mark; only the second block
            // carries it.
            m_blocks.back().block.m_oneShotG = 0;
            Block second{b, index};
            second.block.m_oneShotG = 30;
            second.block.m_x = b.m_hasX ? settings.g30[0] : e[0];
            second.block.m_z = b.m_hasZ ? settings.g30[1] : e[1];
            b.m_posX = second.block.m_x, b.m_posZ = second.block.m_z;
            m_blocks.push_back(second);
        } else if (b.m_oneShotG == 28) {
            // The move to the intermediate point is queued by now with its offsets; the changes
            // from here on reach the second block and not the first.
            b.m_oneShotG = 0;
            double x = e[0], z = e[1];
            if (b.m_hasX) {
                b.m_offsetH = 0;
                b.m_centreX = b.m_posX = x = m_start.machineZero[0] + settings.workShift[0] / 2;
            }
            if (b.m_hasZ) {
                b.m_offsetD = 0;
                b.m_centreZ = b.m_posZ = z = m_start.machineZero[1] + settings.workShift[1];
            }
            add(index, x, z);
        }
    } else if (kind == 0) {
        // A line that is no move still queues a block, which carries its other words into the
        // path.
        end(e);
        add(index, e[0], e[1]);
    } else if (kind == 3 || (kind == 2 && (b.m_oneShotG == 74 || b.m_oneShotG == 75))) {
        end(e);
        if (RunPeckOrThreadCycle(trimmed, b, index, p, e) == LineResult::Failed) return LineResult::Failed;
    } else if (kind == 4) {
        if (b.m_motionG == 90 || b.m_motionG == 92 || b.m_motionG == 94) {
            const double cx = (b.m_absX ? b.m_centreX : p[0]) + b.m_endX / 2;
            const double cz = (b.m_absZ ? b.m_centreZ : p[1]) + b.m_endZ;
            // R is where the cut starts less where it ends: in X (a radius) for G90 and G92,
            // in Z for G94.
            const double r = b.m_taperR;
            // The approach and the return are rapid moves, and so is G92's way out of the thread;
            // the cut and the face run at feed.
            auto leg = [&](double x, double z, bool rapid) {
                add(index, x, z);
                if (rapid) m_blocks.back().block.m_motionG = 0;
            };
            // From p (30, 5) to an end at (20, -40) without taper, G94 goes to (30, -40), (20,
            // -40), (20, 5) and back; G90 and G92 go to (20, 5), (20, -40), (30, -40) and back.
            if (b.m_motionG == 94) {
                leg(p[0], cz + r, true), leg(cx, cz, false), leg(cx, p[1], false), leg(p[0], p[1], true);
            } else {
                leg(cx + r, p[1], true), leg(cx, cz, false), leg(p[0], cz, b.m_motionG == 92), leg(p[0], p[1], true);
            }
        }
        b.ResetWord();
    }
    if (b.m_m == 30) {
        // The program end is marked by a negative line: index 12 becomes -112.
        if (!m_blocks.empty()) m_blocks.back().line = -100 - index;
        return LineResult::Stop;
    }
    // The next line starts where the last queued block ended. While a contour is walked the queue
    // may still be empty, and p then keeps the cycle's start point.
    if (!m_blocks.empty()) p = {m_blocks.back().block.m_x, m_blocks.back().block.m_z};
    b.ResetBlock();
    return LineResult::Next;
}

// Finds the contour lines P to Q, walks them into blocks of their own and then either runs them as
// they are (G70) or makes roughing passes from their shape.
FanucLatheConversion::LineResult FanucLatheConversion::RunCycle(const std::vector<std::string>& lines, int index,
                                                                const std::string& trimmed, FanucCodeClass& b,
                                                                const std::array<double, 2>& p,
                                                                std::vector<double>& macros, size_t& n) {
    const int g = b.m_oneShotG;
    auto refuse = [&](const char* key) {
        ReportLevel1(kt::FormatText(NcText("CNCCODE", key), {trimmed}));
        return LineResult::Failed;
    };
    auto tooLong = [&] {
        RefuseLongPath();
        return LineResult::Failed;
    };
    const int first = b.m_cycleP > 0 ? SequenceLine(lines, b.m_cycleP, 0) : -1;
    // Searched from the P line on, so a Q that stands before P counts as not found. The pair
    // itself may lie before the cycle line.
    const int last = first >= 0 && b.m_cycleQ > 0 ? SequenceLine(lines, b.m_cycleQ, size_t(first)) : -1;
    if (last < 0) return refuse("CYCLEPQERR");
    if ((g == 71 || g == 72) && !(std::fabs(b.m_cycleU) > 0)) return refuse("CYCLEDEPTHERR");
    // The contour blocks as they would run from the start point, in the cycle's modal state.
    const int lastG = FanucCodeClass::s_lastG;
    // A copy, so modal changes within the contour do not reach b; the macro variables are passed
    // on themselves, and what the contour assigns there stays.
    FanucCodeClass walker = b;
    walker.ResetBlock();
    std::array<double, 2> q = p;
    BlockList contour;
    // The queue is set aside: ParseLine appends to m_blocks, so the walk fills an empty list that
    // becomes the contour at the second swap.
    m_blocks.swap(contour);
    m_inCycle = true;
    LineResult result = LineResult::Next;
    for (size_t k = size_t(first); k <= size_t(last) && result == LineResult::Next;)
        result = ParseLine(lines, k, walker, q, macros);
    m_inCycle = false;
    m_blocks.swap(contour);
    // The walk has overwritten the shared last G; the cycle's own is put back.
    FanucCodeClass::s_lastG = lastG;
    if (result == LineResult::Failed) return result;
    // Each cycle ends where it started: at the start point, by rapid traverse.
    FanucCodeClass move = CycleMove(b);
    if (g == 70) {
        m_blocks.insert(m_blocks.end(), contour.begin(), contour.end());
        move.m_motionG = 0;
        AddBlock(move, index, p[0], p[1]);
    } else {
        LatheCycleContour shape;
        shape.start = p;
        // U is a diameter, so U0.4 leaves 0.2 on the radius; W is used as it is.
        shape.allowX = b.m_depthU / 2;
        shape.allowZ = b.m_depthW;
        shape.approachRapid = contour.empty() || contour.front().block.m_motionG == 0;
        if (!ContourPolyline(contour, p, shape.points)) return tooLong();
        const size_t room = kMaxCycleMoves;
        std::vector<LatheCyclePoint> path;
        const LatheCycleResult made =
            g == 73 ? LathePatternRepeatPath(shape, b.m_cycleU, b.m_g76P, b.m_cycleR, room, path)
                    : LatheRoughingPath(shape, g == 71, std::fabs(b.m_cycleU), std::fabs(b.m_cycleR), room, path);
        // Handled here because AddCycleMoves knows only the missing depth and the excess length
        // and would take this result for a success.
        if (made == LatheCycleResult::NotMonotone) return refuse("CYCLESHAPEERR");
        if (!AddCycleMoves(made, trimmed, move, index, path, 1)) return LineResult::Failed;
        // The contour blocks that follow the cycle are its shape, not moves of their own.
        if (first > index) n = size_t(last) + 1;
    }
    if (m_blocks.size() > CLumoCLFCommand::kMaxPathPoints) return tooLong();
    b.ResetBlock();
    return LineResult::Next;
}

bool FanucLatheConversion::AddCycleMoves(LatheCycleResult made, const std::string& trimmed, FanucCodeClass move,
                                         int index, const std::vector<LatheCyclePoint>& path, int cutMotion) {
    if (made == LatheCycleResult::NoDepth) {
        ReportLevel1(kt::FormatText(NcText("CNCCODE", "CYCLEDEPTHERR"), {trimmed}));
        return false;
    }
    if (made == LatheCycleResult::TooLong) {
        ReportNcError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(kMaxCycleMoves)}));
        return false;
    }
    for (const LatheCyclePoint& c : path) {
        move.m_motionG = c.rapid ? 0 : cutMotion;
        AddBlock(move, index, c.x, c.z);
    }
    return true;
}

FanucLatheConversion::LineResult FanucLatheConversion::RunPeckOrThreadCycle(const std::string& trimmed,
                                                                            FanucCodeClass& b, int index,
                                                                            const std::array<double, 2>& p,
                                                                            const std::array<double, 2>& e) {
    const bool thread = b.m_blockKind == 3;
    // The first block only sets up the second: G74/G75 keep its R, G76 its P, Q and R here.
    if (!b.m_hasX && !b.m_hasZ) {
        // Kept in a member because ParseLine zeroes P and Q before the next line is read.
        if (thread) m_threadSetup = {b.m_cycleP, b.m_cycleQ, b.m_g76R};
        return LineResult::Next;
    }
    std::vector<LatheCyclePoint> path;
    LatheCycleResult made;
    if (thread) {
        LatheThread t;
        t.height = b.m_g76P;
        t.firstDepth = b.m_g76Q;
        t.taper = b.m_threadR;
        // The leading digits of P021060 are the finishing passes: 21060 / 10000 is 2. Q of the
        // set-up block counts thousandths, so Q100 is 0.1.
        t.finishPasses = m_threadSetup.mra / 10000;
        t.minDepth = m_threadSetup.minDepth / 1000.0;
        t.finishAllowance = m_threadSetup.allowance;
        made = LatheThreadingPath(p, e, t, kMaxCycleMoves, path);
    } else {
        // P moves in X and Q in Z, whichever axis the cycle pecks along.
        const bool alongZ = b.m_oneShotG == 74;
        const double inX = b.m_cycleP, inZ = b.m_cycleQ;
        // G74 pecks by Q and steps over by P; G75 pecks by P and steps over by Q.
        made = LatheGroovingPath(p, e, alongZ, alongZ ? inZ : inX, alongZ ? inX : inZ, std::fabs(b.m_cycleR),
                                 kMaxCycleMoves, path);
    }
    if (!AddCycleMoves(made, trimmed, CycleMove(b), index, path, thread ? 32 : 1)) return LineResult::Failed;
    if (m_blocks.size() > CLumoCLFCommand::kMaxPathPoints) {
        RefuseLongPath();
        return LineResult::Failed;
    }
    return LineResult::Next;
}

bool FanucLatheConversion::RefuseLongPath() {
    ReportNcError(kt::FormatText(NcText("CNCCODE", "TOOMANYPOINTS"), {int(CLumoCLFCommand::kMaxPathPoints)}));
    ClearBlocksAndPoints();
    return false;
}

bool FanucLatheConversion::BuildPoints(CLumoCLFCommand& translator) {
    std::array<double, 3> last{0.0, 0.0, 0.0};
    const double tol = translator.m_dChordTol;
    // A block's points are made after the last point made (a missing word takes its coordinate)
    // and then pass into the store; `stored` of them are there already.
    std::vector<ToolPathPoint> made;
    size_t stored = 0;
    while (!m_blocks.empty()) {
        const Block entry = std::move(m_blocks.front());
        m_blocks.pop_front();
        const FanucCodeClass& b = entry.block;
        const std::array<double, 3> e{b.m_x, 0.0, b.m_z};
        auto straight = [&] {
            last = e;
            AddMdiBlockPoint(b, InitModalBlockState(entry.line, e[0], 0.0, e[2]), made, 0);
        };
        const int kind = b.m_blockKind;
        bool end = false;
        if (kind == 1) {
            const int m = b.m_motionG;
            if (m == 0 || m == 1 || m == 32 || m == 33 || m == 34) {
                straight();
            } else if (m == 2 || m == 3) {
                const bool ok = b.m_r > 0 ? AddRadiusArcPoints(entry.line, b, last, e, tol, made)
                                          : AddCentreArcPoints(entry.line, b, last, e, b.m_i, b.m_k, tol, made);
                if (!ok) return RefuseLongPath();
                last = e;
            }
        } else if (kind == 0 || kind == 4) {
            straight();
            end = b.m_m == 30;
        } else if (kind == 2) {
            straight();
        }
        // With made holding the previous point and three new ones, stored is 1: the three go to
        // the store, and the last of them alone stays as the previous point of the next block.
        for (size_t i = stored; i < made.size(); ++i) m_points.push_back(made[i]);
        if (!made.empty()) {
            made.erase(made.begin(), made.end() - 1);
            stored = 1;
        }
        if (m_points.size() > CLumoCLFCommand::kMaxPathPoints) return RefuseLongPath();
        if (end) break;
    }
    m_blocks.clear();
    return true;
}

bool FanucLatheConversion::DensifyPoints(int quality) {
    const double q = std::clamp(double(quality), 1.0, 5.0);
    if (m_points.size() < 2) return true;
    ToolPathPointStore out;
    ToolPathPoint inserted;
    // A new run of the out store for each run of the path and for the points inserted before each
    // point: (run, inserted) as a key.
    uint64_t lastKey = UINT64_MAX;
    // Path runs use even keys and inserted points odd ones, so the two never share a run: run 3 is
    // 6, the points before point 3 are 7.
    auto put = [&](const ToolPathPoint& words, uint64_t key, double x, double y, double z) {
        if (key != lastKey) {
            out.StartRun(words);
            lastKey = key;
        }
        out.AppendPosition(x, y, z);
    };
    std::array<double, 3> a{};
    for (auto it = m_points.begin(); it != m_points.end(); ++it) {
        const size_t k = it.Index(), run = it.Run();
        const ToolPathPoint& bp = *it;
        if (k > 0) {
            const double d = std::sqrt((bp.m_dX - a[0]) * (bp.m_dX - a[0]) + (bp.m_dY - a[1]) * (bp.m_dY - a[1]) +
                                       (bp.m_dZ - a[2]) * (bp.m_dZ - a[2]));
            // Rapid moves are split in steps of 30, others in steps of 1.5, both divided by the
            // quality: 6 and 0.3 at quality 5.
            const double unit = bp.m_nMotion == 0 ? 30.0 : 1.5;
            if (d >= unit / q) {
                // Rounded down: a feed move of 10 at quality 1 makes 6 parts, so 5 points go in. A
                // length of 2.9 makes one part and none.
                const double parts = std::trunc(d * q / unit);
                if (!(parts <= double(CLumoCLFCommand::kMaxSegmentSplits)) ||
                    out.size() + size_t(parts) > CLumoCLFCommand::kMaxPathPoints)
                    return RefuseLongPath();
                const int n = int(parts);
                inserted = bp;
                inserted.m_bInterpolated = 1;
                for (int j = 1; j < n; ++j)
                    put(inserted, uint64_t(k) * 2 + 1, a[0] + j * (bp.m_dX - a[0]) / n, a[1] + j * (bp.m_dY - a[1]) / n,
                        a[2] + j * (bp.m_dZ - a[2]) / n);
                // The point after its inserted ones starts a run again.
                if (n > 1) lastKey = UINT64_MAX;
            }
        }
        put(bp, uint64_t(run) * 2, bp.m_dX, bp.m_dY, bp.m_dZ);
        a = {bp.m_dX, bp.m_dY, bp.m_dZ};
        // Read once: the new path grows as the old one is given back.
        if (k % 4096 == 0) m_points.ReleaseBefore(k);
    }
    m_points.swap(out);
    return true;
}

// The && chain stops at the first stage that fails. m_acceptPath, where set, sees the path before
// it is densified and can turn it down.
bool FanucLatheConversion::Run(const std::string& text, const FanucLatheStart& start, CLumoCLFCommand& translator) {
    ClearBlocksAndPoints();
    if (ParseProgram(text, start) && BuildPoints(translator) && (!m_acceptPath || m_acceptPath(m_points)) &&
        DensifyPoints(start.pathQuality))
        return true;
    ClearBlocksAndPoints();
    return false;
}
