// 802D tool-path points: the state a point takes from its block, the feed, the tool lengths, the
// arc emitters, and the walk that turns the block list into points.
#include "controllers/sinumerik802d/translator/LumoCLFCommand_802DM.h"

#include "controllers/sinumerik802d/translator/BlockAxes802D.h"

#include "nc/NcTexts.h"
#include "nc/SiemensGeometry.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the list of translated blocks into the points of the tool path. BuildPoints walks the
// blocks in order and gives each one a single point, or hands arcs to EmitArc, which splits them
// into chords. Each point passes through AppendPointTo, which fills in origin, modal state and
// feed and then adds the tool lengths. Arc geometry is worked out in programmed coordinates, while
// the stored points carry the lengths, so the two must not be mixed. When the path would exceed
// the point limits, BuildPoints drops points and blocks alike and returns 0.
constexpr double kTwoPi = 6.283185307179586;

using block802d::Axes;
using Block = SiemensCodeClass_802DM;
using Point = CLumoCLFCommand_802DM::point;

// Gives a coordinate by index, so the arc code can work in whichever plane is active. An index
// other than 0 or 1 means Z.
double& At(Point& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
double At(const Point& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }


// An angle at or below -1e99 stands for no polar angle given.
bool AxisGiven(const Block& b) { return b.m_xProgrammed || b.m_yProgrammed || b.m_zProgrammed || b.m_polarAngle > -1e99; }

}  // namespace

// Has to run before ApplyToolLength, which reads the tool key and D number stored here.
void CLumoCLFCommand_802DM::TakeModalState(const Block& b, point& p) const {
    p.motion = int8_t(b.m_motion);
    p.threadCode = b.m_tapping;
    p.nonModalCode = b.m_nonModal;
    p.dwell = b.m_dwell;
    p.poleCode = b.m_limitOrPole;
    p.plane = int8_t(b.m_plane);
    p.compensation = int8_t(b.m_compensation);
    p.zeroOffset = b.m_zeroOffset;
    p.suppressCode = b.m_offsetSuppression;
    p.exactStop = int8_t(b.m_exactStopMode);
    p.exactStopBlock = b.m_exactStopBlock;
    p.exactStopWindow = b.m_exactStopWindow;
    p.unitCode = b.m_units;
    p.distanceMode = int8_t(b.m_distanceMode);
    p.feedMode = int8_t(b.m_feedMode);
    p.g900Code = b.m_group900;
    p.cornerMode = b.m_cornerMode;
    p.mCode = b.m_mCode;
    // Stored in eight signed bits; ApplyToolLength reads it back as unsigned, so an edge of 200 is
    // held as -56 and still comes out as 200.
    p.dNumber = int8_t(b.m_edge);
    p.coolant = int8_t(b.m_coolant);
    p.programIndex = b.m_auxInt;
    // The block's tool and edge: a tool change shows as a change of key between points.
    p.toolKey = b.m_tool;
    p.edgeKey = b.m_edge;
    p.spindleSpeed = b.m_spindleSpeed;
    p.spindleState = int8_t(b.m_spindleState);
}

// Caps the feed at feedLimit; values below 6 are passed on without the cap.
void CLumoCLFCommand_802DM::TakeFeed(const Block& b, point& p) const {
    // The override is left to the played point: the controller state applies it as it stands then.
    const double f = b.m_feed < 6 ? b.m_feed : std::min(b.m_feed, double(feedLimit));
    p.feed = float(f);
}

// Adds the active edge's lengths to a point in place: length 1 to Z, length 2 to X, length 3 to Y.
// previous is the point before it, or null for the first point of a list; it already carries its
// lengths, so its coordinates are copied and not lengthened again.
void CLumoCLFCommand_802DM::ApplyToolLength(const Block& b, point& p, const point* previous) {
    if (b.m_nonModal == 74 || b.m_nonModal == 75) return;
    const bool given = AxisGiven(b);
    // A block without an axis still counts with the tool and edge before it: a tool change alone
    // does not move the point, and the new lengths show with the next programmed axis.
    const int tool = given ? p.toolKey : b.m_prevTool;
    const int d = given ? int(uint8_t(p.dNumber)) : int(b.m_prevEdge);
    // A block that programs a frame causes no movement, so its point stays on the previous one.
    if (b.m_frameProgrammed || b.m_rotation || b.m_scaling || b.m_mirroring) {
        if (previous) p.x = previous->x, p.y = previous->y, p.z = previous->z;
        return;
    }
    if (d == 0) {
        // With D0 no lengths are added, but an axis that is not programmed still holds the
        // previous point's value. Taking the block's own value would make the path jump by the old
        // length.
        if (std::fabs(b.m_i) < 0.0001 && std::fabs(b.m_j) < 0.0001 && std::fabs(b.m_k) < 0.0001 &&
            !(b.m_polarAngle > -1e99) && previous) {
            if (!b.m_xProgrammed) p.x = previous->x;
            if (!b.m_yProgrammed) p.y = previous->y;
            if (!b.m_zProgrammed) p.z = previous->z;
        }
        return;
    }
    // The point is already in the list and stays there without lengths; the message does not stop
    // the walk.
    if (d > 9) {
        const std::string text = kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOLOFSOVERB"), {d});
        AddOutputError(text, 1, 1);
        kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONERROR);
        return;
    }
    const double l1 = m_env.ToolLength(tool, d, 1), l2 = m_env.ToolLength(tool, d, 2), l3 = m_env.ToolLength(tool, d, 3);
    const bool polar = b.m_polarAngle > -1e99;
    // An arc moves both axes of its plane even if one word is left out, so X and Y get their
    // lengths regardless of which was programmed. Z needs its own word or a polar angle, otherwise
    // it stays at the previous height.
    const bool arc = b.m_motion == 2 || b.m_motion == 3 || b.m_motion == 5 || b.m_arProgrammed;
    if (b.m_xProgrammed || polar || arc) p.x += l2;
    else if (previous) p.x = previous->x;
    if (b.m_yProgrammed || polar || arc) p.y += l3;
    else if (previous) p.y = previous->y;
    if (b.m_zProgrammed || polar) p.z += l1;
    else if (previous) p.z = previous->z;
}

void CLumoCLFCommand_802DM::AppendPointTo(const Block& b, const point& p, std::vector<point>& list, int8_t arcSense) {
    // Completed in its place in the list.
    list.push_back(p);
    // The reference holds as long as the list does not grow; nothing below may append to it.
    point& q = list.back();
    q.SetOrigin(b.m_originX, b.m_originY, b.m_originZ);
    q.SetOffset(b.m_frameOffset[0], b.m_frameOffset[1], b.m_frameOffset[2]);
    TakeModalState(b, q);
    TakeFeed(b, q);
    q.arcSense = arcSense;
    ApplyToolLength(b, q, list.size() > 1 ? &list[list.size() - 2] : nullptr);
}

// Adds to the main path and keeps pointCount in step with it; points sent to a separate list are
// not counted.
void CLumoCLFCommand_802DM::AppendPoint(const Block& b, const point& p, int8_t arcSense) {
    AppendPointTo(b, p, points, arcSense);
    ++pointCount;
}

// Codes 54 to 57 pick rows 0 to 3 of the settable offsets, so code 55 with axis 2 subtracts
// settableOffsets[1][2]. Other codes or axes leave the value as it is, and the result is 1 either
// way.
int CLumoCLFCommand_802DM::SubtractZeroOffset(int code, double& value, int axis) const {
    if (code >= 54 && code <= 57 && axis >= 0 && axis <= 2)
        value -= double(m_env.settableOffsets[size_t(code - 54)][size_t(axis)]);
    return 1;
}

// Folds the side of the compensation into the D number: right of the path (42) is stored with 100
// added, so D3 becomes 103. D 0 or 255 leaves the point untouched; a D above 9 with 41 or 42 gives
// 0.
int CLumoCLFCommand_802DM::SetCompensationCode(int code, int d, point& p) const {
    if (d == 0 || d == 255) return 1;
    if (code == 41) {
        if (d > 9) return 0;
        p.dNumber = int8_t(d);
    } else if (code == 42) {
        if (d < 0 || d > 9) return 0;
        p.dNumber = int8_t(d + 100);
    } else if (code == 40) {
        p.dNumber = 0;
    } else if (m_env.activeEdge <= 9) {
        p.dNumber = int8_t(m_env.activeEdge);
    }
    return 1;
}

// offsetU and offsetV run from the start point to the centre along the plane's two axes. Without a
// list the points go to the main path.
int CLumoCLFCommand_802DM::EmitArcByCentre(int plane, int line, const Block& b, const point& start, double ex,
                                           double ey, double ez, double offsetU, double offsetV,
                                           std::vector<point>* list) {
    return EmitArc(plane, false, line, b, start, {ex, ey, ez}, offsetU, offsetV, list);
}

int CLumoCLFCommand_802DM::EmitArcByRadius(int plane, int line, const Block& b, const point& start, double ex,
                                           double ey, double ez, std::vector<point>* list) {
    return EmitArc(plane, true, line, b, start, {ex, ey, ez}, 0, 0, list);
}

// Splits an arc, or a helix when the third axis moves too, into points. The result is 0 just when
// a point limit would be passed; a radius for which no centre is found gives 1 and adds no points.
int CLumoCLFCommand_802DM::EmitArc(int plane, bool byRadius, int line, const Block& b, const point& start,
                                   const Point3& end, double offsetU, double offsetV, std::vector<point>* list) {
    int u = 0, v = 1, w = 2;
    Axes(plane, u, v, w);
    const double su = At(start, u), sv = At(start, v), eu = end[size_t(u)], ev = end[size_t(v)];
    double cu = su + offsetU, cv = sv + offsetV, r = 0;
    if (byRadius) {
        r = std::fabs(b.m_radius);
        const double tolV = plane == 17 ? 1e-7 : 1e-6;
        if (!siemens::CentreFromRadius(b.m_radius, b.m_motion, su, sv, eu, ev, 0.00001, tolV, cu, cv, false)) return 1;
    } else {
        r = std::hypot(eu - cu, ev - cv);
    }
    if (b.m_motion != 2 && b.m_motion != 3) return 1;
    arcRadius = r;
    auto emit = [&](double pu, double pv, double pw, int8_t sense) {
        point p(line, 0, 0, 0);
        At(p, u) = pu;
        At(p, v) = pv;
        At(p, w) = pw;
        if (list) AppendPointTo(b, p, *list, sense);
        else AppendPoint(b, p, sense);
    };
    const int8_t sense = b.m_motion == 2 ? -1 : 1;
    // Without a usable circle the arc becomes a straight move to its end.
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(cu) || !std::isfinite(cv)) {
        emit(eu, ev, end[size_t(w)], sense);
        return 1;
    }
    // Below a radius of half the tolerance the step is at most half a turn.
    const double step = std::acos(std::clamp((r - chordTolerance) / r, -1.0, 1.0));
    const double a0 = std::atan2(sv - cv, su - cu), a1 = std::atan2(ev - cv, eu - cu);
    const int turns = b.m_turns;
    auto extraTurn = [turns](bool wraps) { return wraps ? (turns >= 1 ? kTwoPi * turns : kTwoPi) : kTwoPi * turns; };
    double sweep = 0, first = 0, sign = 1;
    // Angles wrap at a half turn, so a full turn is added where the end would lie behind the
    // start. Clockwise from 90 to 0 degrees sweeps 90; from 0 to 90 it starts at 360 and sweeps
    // 270. Equal angles count as behind, which makes a full circle out of an arc ending at its
    // start.
    if (b.m_motion == 2) {
        first = a0 + extraTurn(a0 <= a1 + (byRadius ? 1e-6 : 0.0001));
        sweep = first - a1;
        sign = -1;
    } else {
        sweep = a1 + extraTurn(a1 <= a0 + 1e-6) - a0;
        first = a0;
    }
    const double chords = step > 0 ? sweep / step : 0;
    std::vector<point>& into = list ? *list : points;
    // Checked before the conversion to int, which is undefined for values out of range; the
    // negated comparison also catches a chord count that is not a number.
    if (!(chords <= kMaxArcChords) || into.size() + size_t(std::max(chords, 0.0)) > kMaxPathPoints) {
        Report(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYPOINTS"),
                              {int(chords <= kMaxArcChords ? kMaxPathPoints : kMaxArcChords)}));
        return 0;
    }
    // Rounded down: radius 10 with a tolerance of 0.01 has steps of 0.0447, so a full circle takes
    // 140, and the last piece is shorter. The third axis spreads over these n steps, and the final
    // chord runs level.
    const int n = int(chords);
    const double sw = At(start, w), ew = end[size_t(w)];
    for (int i = 1; i <= n; ++i) {
        const double a = first + sign * step * i;
        emit(cu + r * std::cos(a), cv + r * std::sin(a), sw + (ew - sw) * i / n, sense);
    }
    // An arc shorter than one step still gets its middle point, so that it does not collapse into
    // its chord.
    if (n == 0) {
        const double a = first + sign * sweep / 2;
        emit(cu + r * std::cos(a), cv + r * std::sin(a), ew, sense);
    }
    // The programmed end is written as given, free of the rounding in the angles.
    emit(eu, ev, ew, sense);
    return 1;
}

int CLumoCLFCommand_802DM::BuildPoints() {
    point start(0, m_start.m_endX, m_start.m_endY, m_start.m_endZ);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = *blocks[i];
        const Point3 end = {b.m_endX, b.m_endY, b.m_endZ};
        int u = 0, v = 1, w = 2;
        Axes(b.m_plane, u, v, w);
        const Point3 before = i == 0 ? Point3{m_start.m_endX, m_start.m_endY, m_start.m_endZ}
                                     : Point3{blocks[i - 1]->m_endX, blocks[i - 1]->m_endY, blocks[i - 1]->m_endZ};
        // The start comes from the previous block's end and not from the last point, because that
        // point already has the tool lengths added.
        start.x = before[0], start.y = before[1], start.z = before[2];
        const double offsetU = u == 0 ? b.m_i : u == 1 ? b.m_j : b.m_k;
        const double offsetV = v == 0 ? b.m_i : v == 1 ? b.m_j : b.m_k;
        // A block under a modal G2/G3 that neither moves in the plane nor names a centre is no arc.
        const bool moves = b.m_xProgrammed || b.m_yProgrammed || b.m_zProgrammed || std::fabs(offsetU) > 1e-9 ||
                           std::fabs(offsetV) > 1e-9 || b.m_radius > -1e10;
        const bool planeMove = std::hypot(end[size_t(u)] - before[size_t(u)], end[size_t(v)] - before[size_t(v)]) > 0 ||
                               std::fabs(offsetU) > 1e-9 || std::fabs(offsetV) > 1e-9;
        // A block with a non-modal code under a modal G2 or G3 gets a single point. So does one
        // with a radius whose end equals its start, as a radius alone fixes no centre there; a
        // full circle needs centre offsets.
        if ((b.m_motion == 2 || b.m_motion == 3) && b.m_nonModal == -1 && moves && planeMove) {
            const int ok = b.m_radius > -1e10
                               ? EmitArcByRadius(b.m_plane, b.m_lineIndex, b, start, end[0], end[1], end[2])
                               : EmitArcByCentre(b.m_plane, b.m_lineIndex, b, start, end[0], end[1], end[2], offsetU,
                                                 offsetV);
            if (!ok) {
                ClearPoints();
                ClearBlocks();
                return 0;
            }
            continue;
        }
        if (points.size() >= kMaxPathPoints) {
            Report(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
            ClearPoints();
            ClearBlocks();
            return 0;
        }
        AppendPoint(b, point(b.m_lineIndex, end[0], end[1], end[2]), 0);
    }
    return 1;
}
