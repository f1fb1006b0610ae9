// Drilling canned cycles of the FANUC-M executor: G73, G74, G76 (G7x) and G81 ... G89 (G8x) turned
// into elementary steps (a start, then per repetition the approach to the R level, the move to the
// bottom in one or more pecks, the bottom actions, the retract and the return), each vertex held
// for the step-repeat count. The step form feeds the block loop; the point-list form appends the
// same steps as points, with the differences of that form (no initial level, no polar holes, no
// upper bound on K, its own bottom actions).
//
// The approach goes to the R level and the G98 return to the initial level (where the last block
// outside a cycle ended) from wherever the tool is, so a G98 hole after G99 holes ends up high
// again and never approaches downwards from the R level. Tapping turns clockwise into the hole and
// counter-clockwise out of it for G84, the other way round for G74, in both forms.
#include "nc/LumoCLFCommand_M.h"

#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kSameLevel = 0.000001;

using DrillStep = CLumoCLFCommand_M::DrillStep;
using DrillSteps = CLumoCLFCommand_M::DrillSteps;

// Writes the steps of one cycle, each a copy of the one before with its changes; past the bound
// nothing more is written and the cycle is refused.
class DrillWriter {
public:
    DrillWriter(DrillSteps& steps, int repeat) : m_steps(steps), m_repeat(std::max(repeat, 0)) { m_steps.clear(); }

    bool Full() const { return m_full; }
    int Repeat() const { return m_repeat; }
    DrillStep& Emit() {
        if (m_steps.size() >= size_t(CLumoCLFCommand_M::kMaxDrillSteps)) {
            m_full = true;
            return m_spare;
        }
        m_steps.push_back(m_steps.empty() ? DrillStep{} : m_steps.back());
        return m_steps.back();
    }
    DrillStep& Last() { return m_full || m_steps.empty() ? m_spare : m_steps.back(); }
    void Copies(int n) {
        for (int k = 0; k < n && !m_full; ++k) Emit();
    }
    // A hold whose copies take another group-0 code.
    void HoldAs(int group0) {
        for (int k = 0; k <= m_repeat && !m_full; ++k) Emit().group0 = group0;
    }
    void Hold() { Copies(m_repeat + 1); }
    void ShortHold() { Copies(1 + m_repeat / 2); }
    // After the last pass: a peck cycle's feed to the full depth and back, unless its last peck
    // reached that depth already (a depth cut once), and with G98 the return.
    void EndOfPasses(bool pecks, double deepest, bool g98, double dz, double back, double initial) {
        if (pecks && std::fabs(deepest - std::fabs(dz)) >= kSameLevel) {
            Move(dz, 1);
            Hold();
            Move(-back, 0);
            Hold();
        } else if (pecks && std::fabs(dz - back) >= kSameLevel) {
            // Where the depth counted from the tool, not from R: still back to R.
            Move(dz - back, 0);
            Hold();
        }
        if (g98) {
            MoveTo(initial, 0);
            Hold();
        }
    }
    // The cycle leaves the spindle as the block had it; false (nothing kept) past the bound.
    bool End(int spindle) {
        Last().spindle = spindle;
        if (m_full) m_steps.clear();
        return !m_full;
    }
    // A step at the level z.
    DrillStep& MoveTo(double z, int motion) {
        DrillStep& s = Emit();
        s.position[2] = z;
        s.motion = motion;
        return s;
    }
    // A step moved by dz (and dx).
    DrillStep& Move(double dz, int motion, double dx = 0.0) {
        DrillStep& s = Emit();
        s.position[0] += dx;
        s.position[2] += dz;
        s.motion = motion;
        return s;
    }

private:
    DrillSteps& m_steps;
    int m_repeat;
    bool m_full = false;
    DrillStep m_spare;
};

// Pecks of depth |q| in |dz|, 1 ... 50; a quotient out of range (q of 0) makes one.
int PeckPasses(double dz, double q) {
    const double n = std::fabs(dz / q);
    if (!(n < 2147483648.0)) return 1;
    return std::clamp(int(n), 1, CLumoCLFCommand_M::kMaxPecks);
}

// K, the passes and the peck of a cycle: the pecking code makes passes of |Q| (at most the depth)
// and keeps any K, the others drill in one pass with K up to 50 in the step form. False for a code
// of neither.
bool PlanCycle(FanucCodeClass_M& b, int pecking, std::initializer_list<int> others, bool pointForm, double dz,
               int& passes, double& peck) {
    const int code = b.m_cycleG;
    passes = 1;
    peck = 0.0;
    if (code != pecking && std::find(others.begin(), others.end(), code) == others.end()) return false;
    int& k = b.m_repeatK;
    k = std::max(k, 1);
    if (code == pecking) {
        passes = PeckPasses(dz, b.m_cycleQ);
        // A peck longer than the hole reaches its bottom and no further.
        peck = std::min(std::fabs(b.m_cycleQ), std::fabs(dz));
    } else if (!pointForm) {
        k = std::min(k, CLumoCLFCommand_M::kMaxDrillRepetitions);
    }
    return true;
}

// The next hole: in G16 (where the form has it) at the X word's radius and the polar angle about
// the work origin, else shifted by the X and Y words.
void ShiftHole(DrillStep& s, const FanucCodeClass_M& b, bool polar, double angle) {
    if (polar && b.m_polarG == 16) {
        if (!b.m_hasX && !b.m_hasY) return;
        s.position[0] = b.m_originX + b.m_x * std::cos(angle * kDegree);
        s.position[1] = b.m_originY + b.m_x * std::sin(angle * kDegree);
        return;
    }
    if (b.m_hasX) s.position[0] += b.m_x;
    if (b.m_hasY) s.position[1] += b.m_y;
}

// The levels of a cycle (machine coordinates): the initial level it starts from and returns to
// with G98, the R level (from the work zero, or in G91 from the initial level) and the bottom
// (from the work zero, or in G91 from the R level).
struct Levels {
    double initial, r, bottom;
};

Levels LevelsOf(const FanucCodeClass_M& b, double initial) {
    Levels l{initial, 0.0, 0.0};
    if (b.m_distanceG == 91) {
        l.r = initial + b.m_cycleR;
        l.bottom = l.r + b.m_cycleZ;
    } else {
        l.r = b.m_originZ + b.m_cycleR;
        l.bottom = b.m_originZ + b.m_cycleZ;
    }
    return l;
}

}  // namespace

double CLumoCLFCommand_M::InitialLevel(const Point3& start, bool pointForm) const {
    // Where the last block outside a cycle ended; the point-list form starts from its start.
    if (!pointForm)
        for (size_t i = m_aBlocks.size(); i-- > 0;)
            if (m_aBlocks[i]->m_cycleG == 80) return m_aBlocks[i]->m_targetZ;
    return start[2];
}

void CLumoCLFCommand_M::ReportTooManyDrillSteps(int line) {
    ReportError(kt::FormatText(NcText("CNCCODE", "DRILLSTEPSERR"), {line + 1, kMaxDrillSteps}));
}

int CLumoCLFCommand_M::DrillCycleG7x(int line, FanucCodeClass_M& b, const Point3& start, int first, bool pointForm,
                                     DrillSteps& steps) {
    steps.clear();
    const int code = b.m_cycleG;
    const bool incremental = b.m_distanceG == 91, g98 = b.m_returnG == 98, g99 = b.m_returnG == 99;
    const Levels level = LevelsOf(b, InitialLevel(start, pointForm));
    const double dZ = level.bottom - level.r;
    int passes = 1;
    double peck = 0;
    if (!PlanCycle(b, 73, {74, 76}, pointForm, dZ, passes, peck)) {
        if (!pointForm) ReportError(kt::FormatText(NcText("CNCCODE", "DRILLERROR1"), {line + 1}));
        return 0;
    }
    const int k = b.m_repeatK;
    const double shift = code == 76 ? b.m_cycleQ : 0.0;
    DrillWriter w(steps, m_env.stepRepeatCount);
    DrillStep& s = w.Emit();
    s.position = start;
    s.group0 = b.m_oneShotG;
    s.spindle = code == 76 ? 1 : b.m_spindle;
    if (pointForm && !first && g99) s.position[2] = level.r;
    w.ShortHold();
    bool once = true;
    for (int rep = 0; rep < k && !w.Full(); ++rep) {
        if (incremental && (!pointForm || rep > 0)) {
            ShiftHole(w.Emit(), b, !pointForm, b.m_polarAngle);
            w.Last().motion = 1;
        }
        for (int j = 0; j < passes && !w.Full(); ++j) {
            const bool lastPass = j == passes - 1;
            if ((g98 && j == 0) || (g99 && first && once)) {
                w.MoveTo(level.r, 0);
                w.Hold();
                once = false;
            }
            if (code == 74) w.Last().spindle = 2;
            else if (code == 76) w.Last().spindle = 1;
            w.Move(code == 73 ? -(j + 1) * peck : dZ, 1);
            w.Hold();
            if (code == 74 || code == 76) {
                w.Last().group0 = 4;  // dwell at the bottom
                if (pointForm && code == 76) w.Last().spindle = 0;
            }
            if (code == 76 && !pointForm) {
                w.Move(0.0, 0, shift).group0 = 0;
                w.Copies(w.Repeat());
            }
            DrillStep& r = w.Move(code == 73 ? (j + 1) * peck : -dZ, code == 74 ? 1 : 0);
            r.group0 = 0;
            if (code == 74) r.spindle = 1;
            else if (code == 76 && !pointForm) r.spindle = 0;
            w.Hold();
            if (lastPass) w.EndOfPasses(code == 73, passes * peck, g98, dZ, dZ, level.initial);
        }
        if (!pointForm && code == 74) w.Last().spindle = b.m_spindle;
        if (!pointForm && code == 76) {
            w.Last().spindle = 0;
            w.Last().position[0] -= shift;
            w.Hold();
        }
    }
    if (w.End(b.m_spindle)) return 1;
    ReportTooManyDrillSteps(line);
    return 0;
}

int CLumoCLFCommand_M::DrillCycleG8x(int line, FanucCodeClass_M& b, const Point3& start, int first, bool pointForm,
                                     DrillSteps& steps) {
    steps.clear();
    const int code = b.m_cycleG;
    const bool incremental = b.m_distanceG == 91, g98 = b.m_returnG == 98, g99 = b.m_returnG == 99;
    const double initial = InitialLevel(start, pointForm);
    const bool atInitial = std::fabs(initial - start[2]) < kSameLevel;
    const Levels level = LevelsOf(b, initial);
    double dZ = level.bottom - level.r;
    const double dZ2 = dZ;
    // G83 going on at the R level of the holes before, without an approach: the depth counts from
    // where the tool is.
    if (!pointForm && !incremental && code == 83 && g99 && !first && !atInitial)
        dZ = b.m_cycleZ - (start[2] - b.m_originZ);
    int passes = 1;
    double peck = 0;
    if (!PlanCycle(b, 83, {81, 82, 84, 85, 86, 87, 88, 89}, pointForm, dZ, passes, peck)) {
        if (!pointForm) ReportError(kt::FormatText(NcText("CNCCODE", "DRILLERROR1"), {line + 1}));
        return 0;
    }
    const int k = b.m_repeatK;
    const double shift = code == 87 && !pointForm ? b.m_cycleQ : 0.0;
    const int own = b.m_oneShotG;
    DrillWriter w(steps, m_env.stepRepeatCount);
    DrillStep& s = w.Emit();
    s.position = start;
    if (incremental && !pointForm) ShiftHole(s, b, true, b.m_polarAngle);
    s.group0 = own;
    s.spindle = code == 87 ? 1 : b.m_spindle;
    if (pointForm && !first && g99) s.position[2] = level.r;
    w.ShortHold();
    if (code == 87 && !pointForm) {
        w.Move(0.0, w.Last().motion, shift);
        w.ShortHold();
    }
    const bool hasY = b.m_hasY;
    const double yStep = b.m_y;
    bool once = true;
    for (int rep = 0; rep < k && !w.Full(); ++rep) {
        if (incremental && rep > 0) {
            if (!pointForm && b.m_polarG == 16 && hasY) b.m_polarAngle += yStep;
            DrillStep& h = w.Emit();
            ShiftHole(h, b, !pointForm, b.m_polarAngle);
            h.group0 = own;
            h.motion = 1;
        }
        for (int j = 0; j < passes && !w.Full(); ++j) {
            const bool lastPass = j == passes - 1;
            const bool approach = pointForm ? (g98 && j == 0) || (g99 && first && once)
                                            : (g98 && j == 0 && atInitial) || (g99 && first && once) ||
                                                  (g99 && !first && once && atInitial);
            if (approach) {
                w.MoveTo(level.r, 0).group0 = own;
                w.Hold();
                once = false;
            }
            if (code == 84 || code == 87) w.Last().spindle = 1;
            w.Move(code == 83 ? -(j + 1) * peck : dZ, code == 87 ? 0 : 1).group0 = own;
            w.Hold();
            if (code == 87 && !pointForm) {
                w.Move(0.0, w.Last().motion, -shift);
                w.ShortHold();
            }
            const bool dwells = pointForm ? code == 82 || code == 84 || code == 88 || code == 89
                                          : code == 82 || code == 83 || code == 84 || code == 87 || code == 88 ||
                                                code == 89;
            if (dwells) w.Last().group0 = 4;
            if (code == 86 || code == 88) w.Last().spindle = 0;
            else if (code == 84) w.Last().spindle = 2;
            else if (code == 87) w.Last().spindle = 1;
            else if (code == 89 && !pointForm) {
                // The spindle stops after the dwell and starts again: the dwell is once.
                w.Last().spindle = 0;
                w.HoldAs(own);
                w.Last().spindle = 1;
            }
            const bool feedOut = code == 84 || code == 85 || code == 87 || code == 89;
            w.Move(code == 83 ? (j + 1) * peck : -dZ, feedOut ? 1 : 0).group0 = 0;
            w.Hold();
            if (lastPass) w.EndOfPasses(code == 83, passes * peck, g98, dZ, dZ2, level.initial);
        }
        if (!pointForm && code == 84) w.Last().spindle = b.m_spindle;
    }
    if (w.End(b.m_spindle)) return 1;
    ReportTooManyDrillSteps(line);
    return 0;
}

int CLumoCLFCommand_M::ExpandDrillCycleG7x(int line, FanucCodeClass_M& block, const Point3& start, int first,
                                           DrillSteps& steps) {
    return DrillCycleG7x(line, block, start, first, false, steps);
}

int CLumoCLFCommand_M::ExpandDrillCycleG8x(int line, FanucCodeClass_M& block, const Point3& start, int first,
                                           DrillSteps& steps) {
    return DrillCycleG8x(line, block, start, first, false, steps);
}

int CLumoCLFCommand_M::AppendDrillCycleG7x(int line, FanucCodeClass_M& block, const Point3& start, int first) {
    DrillSteps steps;
    return DrillCycleG7x(line, block, start, first, true, steps) && AppendDrillPoints(line, block, start, steps);
}

int CLumoCLFCommand_M::AppendDrillCycleG8x(int line, FanucCodeClass_M& block, const Point3& start, int first) {
    DrillSteps steps;
    return DrillCycleG8x(line, block, start, first, true, steps) && AppendDrillPoints(line, block, start, steps);
}

int CLumoCLFCommand_M::AppendDrillPoints(int line, FanucCodeClass_M& block, const Point3& start,
                                         const DrillSteps& steps) {
    if (steps.empty() || RefuseLongPath(m_aPoints.size() + steps.size())) return 0;
    // The start takes the block's modal state and position rules; each later step is a copy of
    // the point before, moved as the steps move.
    point p(line, start[0], start[1], start[2]);
    if (!CompletePoint(block, p, m_aPoints)) return 0;
    const double dwell = block.m_cycleP / 1000.0;
    auto apply = [&](point& p, const DrillStep& s, const Point3& from) {
        p.m_dX += s.position[0] - from[0];
        p.m_dY += s.position[1] - from[1];
        p.m_dZ += s.position[2] - from[2];
        p.m_anModal[point::MOTION] = int16_t(s.motion);
        p.m_nMotion = int8_t(s.motion);
        p.modal.motion = uint8_t(s.motion);
        p.m_anModal[point::NON_MODAL] = int16_t(s.group0);
        p.m_nNonModal = s.group0;
        p.m_dDwell = s.group0 == 4 ? double(float(dwell)) : 0.0;
        p.m_nSpindle = s.spindle;
    };
    apply(p, steps[0], start);
    m_aPoints.push_back(p);
    ++m_nPointCount;
    for (size_t k = 1; k < steps.size(); ++k) {
        p.m_nLine = line;
        apply(p, steps[k], steps[k - 1].position);
        m_aPoints.push_back(p);
        ++m_nPointCount;
    }
    return 1;
}
