// Offsets and coordinate systems of the FANUC-M executor: work origins, tool length and radius
// offsets, G92 / G52 / G54 ... G59, G10 data setting, and the centre of a radius-programmed arc.
#include "nc/LumoCLFCommand_M.h"

#include "nc/FanucWordReader.h"

#include <cmath>
#include <type_traits>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxOffset = FanucMEnvironment::kMaxOffsetNumber;

// Zero is in range: it is a valid number that stands for no offset, as GetCutterRadius treats it.
bool InOffsetRange(int n) { return n >= 0 && n <= kMaxOffset; }

// The values differ by plane, and u and v are the first and second axis handed to
// CentreFromRadius, not X and Y as such.
struct Tolerances {
    double u, v;     // start and end coincide within these
    double epsilon;  // margin of the sweep comparison
    bool translatorChord;
};
constexpr Tolerances kTranslatorXY{0.00001, 1e-7, 1e-6, true};
constexpr Tolerances kTranslatorZX{0.00001, 1e-6, 1e-6, true};
constexpr Tolerances kTranslatorYZ{1e-6, 0.00001, 1e-6, true};
constexpr Tolerances kBlockForm{0.00001, 1e-6, 0.0001, false};

// The centre of the arc from S to E with signed radius r; stays at the chord's middle where no
// circle of that radius fits.
void CentreFromRadius(double su, double sv, double eu, double ev, double r, int direction, const Tolerances& t,
                      double& cu, double& cv) {
    // Works from the chord's middle: the centre lies on the perpendicular through it, at a
    // distance h to one side or the other. The left side, seen from start to end, is tried first,
    // and the sweep then decides whether it stays.
    const double mu = (su + eu) / 2, mv = (sv + ev) / 2;
    cu = mu;
    cv = mv;
    // With start and end in one place the chord has no direction, so the centre stays at that
    // point.
    if (std::fabs(eu - su) < t.u && std::fabs(ev - sv) < t.v) return;
    const double c = std::hypot(eu - su, ev - sv);
    const double radius = std::fabs(r);
    // The first form also stops at an exact half circle, where the chord's middle is already the
    // centre; the second stops when the chord is longer than the diameter. Either way the root
    // below gets no negative value beyond rounding.
    if (t.translatorChord ? radius - 1e-6 < c / 2 : c / 2 > radius) return;
    // Half the chord, h and the radius form a right triangle: from (0,0) to (6,0) with R5, h is 4
    // and the first centre is (3,4).
    const double h = std::sqrt(r * r - (c / 2) * (c / 2));
    const double o = std::atan2(ev - sv, eu - su) + kPi / 2;
    cu = mu + h * std::cos(o);
    cv = mv + h * std::sin(o);
    const double a = std::atan2(sv - cv, su - cu), b = std::atan2(ev - cv, eu - cu);
    // The end angle is moved by a whole turn where needed, so that the sweep is positive in the
    // direction of travel. A direction other than 2 or 3 keeps the first centre.
    double sweep = 0;
    if (direction == 2) sweep = (a <= b + t.epsilon ? a + kTwoPi : a) - b;
    else if (direction == 3) sweep = (b < a + t.epsilon ? b + kTwoPi : b) - a;
    else return;
    // A positive radius asks for the arc up to half a turn, a negative one for the longer arc. In
    // the example G3 sweeps about 1.29 rad and keeps (3,4); G2 sweeps about 5.00 rad, so R5 moves
    // the centre to (3,-4).
    if ((sweep > kPi && r > 0) || (sweep < kPi && r < 0)) {
        cu = mu - h * std::cos(o);
        cv = mv - h * std::sin(o);
    }
}

}  // namespace

// Adds machine zero, the table entry and the external offset on each axis. A code outside 54 to 59
// gets no table entry, so the result is machine zero plus the external offset.
int CLumoCLFCommand_M::GetWorkOrigin(int code, Point3& origin) {
    if (!m_bExecuting) RefreshEnvironment();
    const FanucMEnvironment::WorkOffsets& w = m_env.work;
    for (size_t a = 0; a < 3; ++a) {
        double offset = 0;
        if (code >= 54 && code <= 57) offset = double(w.g54to57[size_t(code - 54)][a]);
        else if (code == 58 || code == 59) offset = w.g58g59[size_t(code - 58)][a];
        origin[a] = m_env.machineZero[a] + offset + w.external[a];
    }
    return 1;
}

// An axis outside 0 to 2 leaves the value as it is, and the return is still 1.
int CLumoCLFCommand_M::AddWorkOriginAxis(int code, double& value, int axis) {
    Point3 origin{};
    GetWorkOrigin(code, origin);
    if (axis >= 0 && axis < 3) value += origin[size_t(axis)];
    return 1;
}

int CLumoCLFCommand_M::AddWorkOriginToPoint(int code, point& p) {
    AddWorkOriginAxis(code, p.m_dX, 0);
    AddWorkOriginAxis(code, p.m_dY, 1);
    AddWorkOriginAxis(code, p.m_dZ, 2);
    return 1;
}

// H0 or a number outside the table leaves the point alone. With geometry 50 and wear 0.2, G43
// raises Z by 50.2 and G44 lowers it by the same; other codes change nothing.
void CLumoCLFCommand_M::ApplyToolLength(int lengthCode, int h, point& p) const {
    if (h < 1 || h > kMaxOffset) return;
    const double length = m_env.tools.lengthGeometry[size_t(h)] + m_env.tools.lengthWear[size_t(h)];
    if (lengthCode == 43) p.m_dZ += length;
    else if (lengthCode == 44) p.m_dZ -= length;
}

int CLumoCLFCommand_M::SetRadiusCompCode(int compCode, int d, point& p) const {
    switch (compCode) {
    case 41:
    case 42:
        // A D out of range returns 0 before the point is touched.
        if (!InOffsetRange(d)) return 0;
        p.m_nRadiusCompCode = compCode == 41 ? d : d + 100;
        break;
    case 40: p.m_nRadiusCompCode = point::kNoCompensation; break;
    default: p.m_nRadiusCompCode = m_env.defaultCompCode; break;
    }
    return 1;
}

// Both sides take D from 0 to 400, as does any other code (the tables end there).
int CLumoCLFCommand_M::GetCutterRadius(int, int d, double& radius) const {
    if (!InOffsetRange(d)) return 0;
    // D0 means no radius, whatever the tables hold at index 0.
    radius = d == 0 ? 0.0 : m_env.tools.radiusGeometry[size_t(d)] + m_env.tools.radiusWear[size_t(d)];
    // Geometry and wear are halved together: 10 and 0.2 give a radius of 5.1.
    if (m_env.radiusAsDiameter) radius /= 2;
    return 1;
}

// Moves the origin of the modal block for G92, G52 or a change of work system. Each branch saves
// the old origin before it changes it, since KeepPositionOnOffsetChange needs both.
void CLumoCLFCommand_M::ApplyCoordinateSystemCommand(FanucCodeClass_M& b) {
    double* origin[3] = {&b.m_originX, &b.m_originY, &b.m_originZ};
    double* saved[3] = {&b.m_savedOriginX, &b.m_savedOriginY, &b.m_savedOriginZ};
    const double target[3] = {b.m_targetX, b.m_targetY, b.m_targetZ};
    double* word[3] = {&b.m_x, &b.m_y, &b.m_z};
    const bool given[3] = {b.m_hasX, b.m_hasY, b.m_hasZ};
    auto save = [&] {
        for (int a = 0; a < 3; ++a) *saved[a] = *origin[a];
    };
    auto setOrigin = [&](int code) {
        Point3 o{};
        GetWorkOrigin(code, o);
        for (int a = 0; a < 3; ++a) *origin[a] = o[size_t(a)];
    };
    const bool incremental = b.m_distanceG == 91;
    if (b.m_oneShotG == 92) {
        save();
        for (int a = 0; a < 3; ++a) {
            // G92 moves no axis: the origin shifts until the current target reads as the given
            // word. Target 100 with X20 puts the origin at 80.
            if (!given[a]) continue;
            *origin[a] = target[a] - *word[a];
            // In G91 the motion step would add the word to the target, so it is zeroed; in G90
            // origin plus word already equals the target.
            if (incremental) *word[a] = 0.0;
        }
    } else if (b.m_oneShotG == 52) {
        save();
        // G52 without axis words drops the local shift and goes back to the plain work origin.
        if (!given[0] && !given[1] && !given[2]) {
            setOrigin(b.m_modalWorkG);
            return;
        }
        // The local system is placed in the work coordinate system: G90 X10 puts its zero at
        // work X10, not at machine X10.
        Point3 work{};
        GetWorkOrigin(b.m_modalWorkG, work);
        // With the work origin at 200, G90 X10 puts the local zero at 210; a following G91 X10
        // adds to that and gives 220. Axes without a word keep their origin.
        for (int a = 0; a < 3; ++a)
            if (given[a]) *origin[a] = incremental ? *origin[a] + *word[a] : work[size_t(a)] + *word[a];
        return;
    }
    if (b.m_workChanged) {
        save();
        setOrigin(b.m_modalWorkG);
    }
}

// Rewrites the words of axes not given, so that they name the same machine position in the new
// system. Word 30 from origin 100 is machine 130; with the new origin at 80 the word becomes 50.
void CLumoCLFCommand_M::KeepPositionOnOffsetChange(FanucCodeClass_M& b, const FanucCodeClass_M& previous) const {
    if (b.m_modalWorkG == previous.m_modalWorkG) return;
    const double saved[3] = {b.m_savedOriginX, b.m_savedOriginY, b.m_savedOriginZ};
    const double origin[3] = {b.m_originX, b.m_originY, b.m_originZ};
    double* word[3] = {&b.m_x, &b.m_y, &b.m_z};
    const bool given[3] = {b.m_hasX, b.m_hasY, b.m_hasZ};
    for (int a = 0; a < 3; ++a)
        if (!given[a]) *word[a] = saved[a] - origin[a] + *word[a];
}

// Takes L2 data and ignores other L numbers without a message. The change lands in m_env.work,
// where GetWorkOrigin reads it.
void CLumoCLFCommand_M::ApplyWorkOffsetData(const FanucCodeClass_M& b) {
    if (b.m_repeatK != 2) return;
    const double p = b.m_cycleP;
    const double table = std::round(p);
    // P is a real number and may miss a whole one slightly: 2.0004 selects table 2, while 2.5 is
    // ignored. The negated test turns away NaN too.
    if (!(std::fabs(p - table) < 0.001) || table < 0 || table > 6) return;
    const bool given[3] = {b.m_hasX, b.m_hasY, b.m_hasZ};
    const double words[3] = {b.m_x, b.m_y, b.m_z};
    const bool incremental = b.m_distanceG == 91;
    FanucMEnvironment::WorkOffsets& w = m_env.work;
    for (size_t a = 0; a < 3; ++a) {
        if (!given[a]) continue;
        // The lambda is generic so that the result is cast to whatever type the table stores. In
        // G91 an entry of 100 with X5 becomes 105, in G90 it becomes 5.
        auto set = [&](auto& entry) {
            using T = std::remove_reference_t<decltype(entry)>;
            entry = incremental ? T(entry + words[a]) : T(words[a]);
        };
        const int t = int(table);
        // P0 is the external offset, P1 to P4 are G54 to G57, and P5 and P6 are G58 and G59: P3
        // gives index 2, which is G56.
        if (t == 0) set(w.external[a]);
        else if (t <= 4) set(w.g54to57[size_t(t - 1)][a]);
        else set(w.g58g59[size_t(t - 5)][a]);
    }
}

void CLumoCLFCommand_M::ApplyToolOffsetData(const FanucCodeClass_M& b) {
    const int l = b.m_repeatK;
    const int p = FanucWordReader::IntPart(b.m_cycleP);
    // P starts at 1 here, so entry 0 is not written. An R at or below half of kNoR counts as
    // missing, and the block then changes nothing.
    if (p < 1 || p > kMaxOffset || !(b.m_r > FanucCodeClass_M::kNoR / 2)) return;
    FanucMEnvironment::ToolOffsets& t = m_env.tools;
    std::array<double, FanucMEnvironment::kOffsetNumbers>* table = nullptr;
    // The L number, held in m_repeatK, picks the table; L1 and L11 both write length wear.
    switch (l) {
    case 1:
    case 11: table = &t.lengthWear; break;
    case 10: table = &t.lengthGeometry; break;
    case 12: table = &t.radiusGeometry; break;
    case 13: table = &t.radiusWear; break;
    default: return;
    }
    double& entry = (*table)[size_t(p)];
    entry = b.m_distanceG == 91 ? entry + b.m_r : b.m_r;
}

void CLumoCLFCommand_M::ArcCentreFromRadiusXY(double& arcRadius, double xe, double ye, double r, int direction,
                                              const Point3& start, double& cx, double& cy) {
    arcRadius = std::fabs(r);
    CentreFromRadius(start[0], start[1], xe, ye, r, direction, kTranslatorXY, cx, cy);
}

// Z is passed first and X second, the order in which G2 and G3 keep their turning sense in this
// plane.
void CLumoCLFCommand_M::ArcCentreFromRadiusZX(double& arcRadius, double ze, double xe, double r, int direction,
                                              const Point3& start, double& cz, double& cx) {
    arcRadius = std::fabs(r);
    CentreFromRadius(start[2], start[0], ze, xe, r, direction, kTranslatorZX, cz, cx);
}

void CLumoCLFCommand_M::ArcCentreFromRadiusYZ(double& arcRadius, double ye, double ze, double r, int direction,
                                              const Point3& start, double& cy, double& cz) {
    arcRadius = std::fabs(r);
    CentreFromRadius(start[1], start[2], ye, ze, r, direction, kTranslatorYZ, cy, cz);
}

// Besides the centre it sets m_dArcRadius. The direction comes from m_motionG, and the end point
// from the block's targets, so those have to be final by then.
void CLumoCLFCommand_M::ArcCentreFromRadius(const FanucCodeClass_M& b, const Point3& start, double& cu, double& cv) {
    const PlaneAxes p = AxesOf(b.m_planeG);
    const Point3 end = {b.m_targetX, b.m_targetY, b.m_targetZ};
    m_dArcRadius = std::fabs(b.m_r);
    CentreFromRadius(start[size_t(p.h)], start[size_t(p.v)], end[size_t(p.h)], end[size_t(p.v)], b.m_r, b.m_motionG,
                     kBlockForm, cu, cv);
}
