// Blocks into tool-path points: filling a point from its block, tool offsets, arc chords, tool
// changes and the splitting of long segments.
#include "nc/LumoCLFCommand.h"

#include "common/GlobalIni.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns blocks into tool-path points in two stages. BuildToolPath checks the limits and hands the
// blocks in order to BuildBlock, which makes one point or the chords of an arc; a point is filled
// from its block, offset for the tool and stored as a bare position under a run of shared words.
// DensifyPath then rebuilds the stored path with tool-change points and split segments. The stages
// share m_scan, counted while points are emitted, and building relies on m_ptPathEnd, the
// programmed end of the last block without offsets. StartPath must run before the first block is
// built, and a refusal for length or memory drops the whole path.
constexpr int kToolChangePoints = 20;

bool WroteAxis(const SiemensCodeClass& b) { return b.m_bAxisSet[0] || b.m_bAxisSet[1] || b.m_bAxisSet[2]; }

// The words the controller state takes from a played point.
void SyncStateWords(ToolPathPoint& p) {
    // The state fields are copies of the m_ fields, so this runs after the last of those is set.
    // Code that changes one later, as the cleared stops and the tool changes do, has to set both.
    p.feed = p.m_fFeed;
    p.speed = p.m_fSpeed;
    p.tool = uint8_t(p.m_nTool);
    p.mCode = p.m_nMCode;
    p.programIndex = p.m_nProgram;
    p.blockNumber = p.m_nBlockNo;
    p.modal.motion = uint8_t(p.m_nMotion);
    p.modal.plane = uint8_t(p.m_nPlane);
    p.modal.radiusComp = uint8_t(p.m_nCutComp);
    p.modal.zeroOffset = p.m_nCoordSys;
    p.modal.exactStop = uint8_t(p.m_nPathMode);
    p.modal.stopCriterion = p.m_nStopWindow;
    p.modal.unit = uint8_t(p.m_nUnits);
    p.modal.distance = p.m_nDistMode;
    p.modal.feedMode = uint8_t(p.m_nFeedMode);
    p.modal.cornerMode = p.m_nCornerMode;
}

}  // namespace

// Looks up tools 1 to 25 only. Without a slot the point keeps the tool, speed, spindle and block
// number it came with; FillFromBlock still sets the rest, the edge included.
void CLumoCLFCommand::SetToolData(const SiemensCodeClass& b, ToolPathPoint& p) {
    const int t = b.m_nTool;
    const int slot = t >= 1 && t <= 25 ? m_env.FindSlot(t) : -1;
    if (slot < 1 || slot > 25) {
        // Once per block, in the output list only: a box for every point would bury the user.
        if (m_pToolReported != &b) {
            m_pToolReported = &b;
            ReportUnknownTool(t);
        }
        return;
    }
    p.m_fSpeed = float(b.m_dSpeed);
    p.m_nBlockNo = b.m_nBlockNo;
    p.m_nSpindle = b.m_nSpindle;
    p.m_nEdge = int8_t(b.m_nEdge);
    p.m_nTool = t;
}

void CLumoCLFCommand::ReportUnknownTool(int tool) {
    // While reports are held, only the kind and the number are queued; FlushReports makes the
    // messages later in the same order.
    if (m_bHoldReports) {
        m_aHeldReports.push_back({false, tool});
        return;
    }
    std::string format = g_LangMain.GetValueNoMark("TOOL", "NOTOOL");
    // A language file without this text still gives a message, NOTOOL T7 for tool 7.
    if (format.empty()) format = "NOTOOL T%d";
    AddOutputError(kt::FormatText(format, {tool}), 1, 0);
}

void CLumoCLFCommand::ReportEdge(int edge) {
    if (m_bHoldReports) {
        m_aHeldReports.push_back({true, edge});
        return;
    }
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOLOFSOVERB"), {edge}));
}

void CLumoCLFCommand::FlushReports() {
    // The flag must fall before the loop: otherwise both report methods would push onto the vector
    // being walked.
    m_bHoldReports = false;
    for (const HeldReport& r : m_aHeldReports) r.edge ? ReportEdge(r.value) : ReportUnknownTool(r.value);
    // The swap gives the vector's memory back, which clear() would not have to do.
    std::vector<HeldReport>().swap(m_aHeldReports);
}

CLumoCLFCommand::Point3 CLumoCLFCommand::LastPosition() const {
    // Needs at least one point, since size() - 1 would wrap on an empty path; callers test for
    // that first. The position returned already contains the tool offsets.
    const double* xyz = m_aPoints.Position(m_aPoints.size() - 1);
    return {xyz[0], xyz[1], xyz[2]};
}

void CLumoCLFCommand::AppendPoint(const SiemensCodeClass& b, ToolPathPoint& point, int8_t arcDirection) {
    // Works on a copy, so the caller's point stays as it was. StartPoints keeps a pointer to this
    // copy, therefore EmitPoint has to follow before the method returns.
    ToolPathPoint p = point;
    FillFromBlock(b, p, arcDirection);
    Point3 at = {p.m_dX, p.m_dY, p.m_dZ};
    const Point3 previous = m_aPoints.empty() ? at : LastPosition();
    OffsetPoint(b, p, at, m_aPoints.empty() ? nullptr : &previous);
    StartPoints(p);
    EmitPoint(at);
}

void CLumoCLFCommand::AppendNewPoint(const SiemensCodeClass& b, int line, double x, double y, double z, int8_t arcDirection) {
    ToolPathPoint p;
    p.m_nLine = line;
    p.m_dX = x;
    p.m_dY = y;
    p.m_dZ = z;
    AppendPoint(b, p, arcDirection);
}

// Begins a group of points that share one set of words. The words are held by pointer and must
// outlive the EmitPoint calls. The value -1 matches neither state of the cleared flag, so the
// first point starts a new run. With a valid scan the interpolation mark is zeroed here, which
// spares DensifyPath a rebuild for it.
void CLumoCLFCommand::StartPoints(ToolPathPoint& words) {
    if (m_scan.valid) words.m_bInterpolated = 0;
    m_pWords = &words;
    m_nWordsOut = -1;
}

void CLumoCLFCommand::EmitPoint(const Point3& at) {
    // Words are stored again only when the stop flag flips. A block with M0 that makes three
    // points gives two runs: one point with M code 0, then two points with -1.
    const int cleared = m_scan.valid && ScanPoint(*m_pWords, at) ? 1 : 0;
    if (cleared != m_nWordsOut) {
        if (cleared) {
            m_stopCleared = *m_pWords;
            m_stopCleared.m_nMCode = m_stopCleared.mCode = -1;
        }
        m_aPoints.StartRun(cleared ? m_stopCleared : *m_pWords);
        m_nWordsOut = cleared;
    }
    m_aPoints.AppendPosition(at[0], at[1], at[2]);
    ++m_nPointCount;
}

void CLumoCLFCommand::FillFromBlock(const SiemensCodeClass& b, ToolPathPoint& p, int8_t arcDirection) {
    for (int a = 0; a < 3; ++a) {
        p.m_dZeroOffset[a] = b.m_dZeroOffset[a];
        p.m_dProgOffset[a] = b.m_dProgOffset[a];
    }
    // Must come before SyncStateWords, which copies the tool, speed and block number set in here.
    SetToolData(b, p);
    p.m_nProgram = b.m_nProgram;
    p.m_nMotion = int8_t(b.m_nMotion);
    p.m_nTapping = b.m_nTapping;
    p.m_nNonModal = b.m_nNonModal;
    p.m_dDwell = b.m_dDwell;
    p.m_nFrameCode = b.m_nFrameCode;
    p.m_nPlane = int8_t(b.m_nPlane);
    p.m_nCutComp = int8_t(b.m_nCutComp);
    p.m_nCoordSys = b.m_nCoordSys;
    p.m_nSuppressOffset = b.m_nSuppressOffset;
    p.m_nPathMode = int8_t(b.m_nPathMode);
    p.m_nExactStopBlock = b.m_nExactStopBlock;
    p.m_nStopWindow = b.m_nStopWindow;
    p.m_nUnits = int8_t(b.m_nUnits);
    p.m_nDistMode = b.m_nDistMode;
    p.m_nFeedMode = int8_t(b.m_nFeedMode);
    p.m_nG900 = b.m_nG900;
    p.m_nCornerMode = b.m_nCornerMode;
    p.m_nMCode = b.m_nMCode;
    p.m_nEdge = int8_t(b.m_nEdge);
    p.m_nCoolant = int8_t(b.m_nCoolant);
    // The 6 .. 9999 limits are feeds per minute (G94); a feed per revolution (G95) stands as written.
    // The override is left to the played point: the controller state applies it as it stands then.
    const double feed = b.m_nFeedMode == 94 ? std::clamp(b.m_dFeed, 6.0, 9999.0) : b.m_dFeed;
    // Under G94 a feed of 2 becomes 6 and 20000 becomes 9999; under G95 a feed of 0.2 stays 0.2.
    p.m_fFeed = float(feed);
    p.m_nArcDir = arcDirection;
    SyncStateWords(p);
}

// Finds the tool and edge whose lengths hold for a block without axis words: the tool of the
// nearest earlier block that wrote an axis, with the active edge of the environment. If there is
// no such block, the block's own previous tool and edge stand. The result is 1 in either case.
int CLumoCLFCommand::FindActiveToolEdge(const SiemensCodeClass& b, int& tool, uint8_t& edge) const {
    tool = b.m_nPrevTool;
    edge = b.m_nPrevEdge;
    // Stage 2 keeps the answer for the block it builds: the blocks before it may be gone, and a
    // search per block would make a long run of blocks without axis words quadratic.
    if (&b == m_pBuilding) {
        if (m_bAxisBlockBuilt) {
            tool = m_nAxisBlockTool;
            edge = m_env.activeEdge;
        }
        return 1;
    }
    // The block is found by its address, not by its content; one that is not in the list keeps its
    // previous tool and edge.
    size_t index = m_aBlocks.size();
    for (size_t i = 0; i < m_aBlocks.size(); ++i)
        if (m_aBlocks[i].get() == &b) index = i;
    if (index == m_aBlocks.size()) return 1;
    // Tests and then decrements, so the walk starts at index - 1 and ends after element 0 without
    // wrapping the unsigned counter.
    for (size_t i = index; i-- > 0;)
        if (WroteAxis(*m_aBlocks[i])) {
            tool = m_aBlocks[i]->m_nTool;
            edge = m_env.activeEdge;
            return 1;
        }
    // None in the list: the blocks built and dropped before an unbuilt one came first.
    if (index >= m_nFirstUnbuilt && m_bAxisBlockBuilt) {
        tool = m_nAxisBlockTool;
        edge = m_env.activeEdge;
    }
    return 1;
}

void CLumoCLFCommand::ApplyToolOffsets(const SiemensCodeClass& b, ToolPathPoint& p) {
    Point3 at = {p.m_dX, p.m_dY, p.m_dZ};
    const Point3 previous = m_aPoints.empty() ? at : LastPosition();
    OffsetPoint(b, p, at, m_aPoints.empty() ? nullptr : &previous);
    p.m_dX = at[0];
    p.m_dY = at[1];
    p.m_dZ = at[2];
}

// Moves the position from programmed to offset coordinates. Words 74 and 75 leave it alone, and
// frame code 158 stays at the previous point. Otherwise the edge decides: 1 to 9 adds tool
// lengths, above 9 is reported, 0 adds nothing. OffsetLeavesPoint repeats these tests and must be
// changed along with them.
void CLumoCLFCommand::OffsetPoint(const SiemensCodeClass& b, const ToolPathPoint& p, Point3& at, const Point3* previous) {
    if (b.m_nNonModal == 74 || b.m_nNonModal == 75) return;
    int tool = p.m_nTool;
    uint8_t edge = uint8_t(p.m_nEdge);
    if (!WroteAxis(b)) FindActiveToolEdge(b, tool, edge);
    if (b.m_nFrameCode == 158) {
        if (previous) at = *previous;
        return;
    }
    if (edge >= 1 && edge <= 9) {
        const bool arc = b.m_nMotion == 2 || b.m_nMotion == 3 || b.m_nMotion == 5 || b.m_bOpenAngleSet;
        // An axis that was not written takes the previous position, which already holds its
        // length; adding it again would count it twice. With X at 10 and a length of 5 the point
        // is at 15, and a following block with only Y stays at 15. Points of an arc carry computed
        // X and Y, so those get the length even without an axis word.
        if (b.m_bAxisSet[0] || arc) at[0] += m_env.ToolLength(tool, edge, 3);
        else if (previous) at[0] = (*previous)[0];
        if (b.m_bAxisSet[1] || arc) at[1] += m_env.ToolLength(tool, edge, 2);
        else if (previous) at[1] = (*previous)[1];
        if (b.m_bAxisSet[2]) at[2] += m_env.ToolLength(tool, edge, 1);
        else if (previous) at[2] = (*previous)[2];
        return;
    }
    // The edge is unsigned here, so a negative one also lands in this branch: -1 reads as 255.
    if (edge > 9) {
        if (m_pOffsetReported != &b) {
            m_pOffsetReported = &b;
            ReportEdge(int(edge));
        }
        return;
    }
    const bool noCentre = std::fabs(b.m_dCentre[0]) < 0.0001 && std::fabs(b.m_dCentre[1]) < 0.0001 &&
                          std::fabs(b.m_dCentre[2]) < 0.0001;
    // Without a centre, axes that were not written stay where the previous point left them. With a
    // centre, the position is kept as computed.
    if (noCentre && previous) {
        for (int a = 0; a < 3; ++a)
            if (!b.m_bAxisSet[a]) at[size_t(a)] = (*previous)[size_t(a)];
    }
}

// Tells whether OffsetPoint would do nothing for any point of this block, so that an arc can skip
// the call. An edge above 9 must answer false although no point moves, because the report is made
// inside OffsetPoint.
bool CLumoCLFCommand::OffsetLeavesPoint(const SiemensCodeClass& b, const ToolPathPoint& p) const {
    if (b.m_nNonModal == 74 || b.m_nNonModal == 75) return true;
    if (b.m_nFrameCode == 158) return false;
    int tool = p.m_nTool;
    uint8_t edge = uint8_t(p.m_nEdge);
    if (!WroteAxis(b)) FindActiveToolEdge(b, tool, edge);
    if (edge != 0) return false;
    const bool noCentre = std::fabs(b.m_dCentre[0]) < 0.0001 && std::fabs(b.m_dCentre[1]) < 0.0001 &&
                          std::fabs(b.m_dCentre[2]) < 0.0001;
    return !noCentre;
}

// Puts the chord points of one arc on the path. The axes u and v span the plane and w stands
// normal to it; start, end and centre are programmed coordinates, and tool offsets are added point
// by point afterwards.
void CLumoCLFCommand::AddArcPoints(int line, const SiemensCodeClass& b, const Point3& start, const Point3& end,
                                   PlaneAxes axes, double cu, double cv, double radius) {
    ArcChords(b.m_nMotion, start[size_t(axes.u)], start[size_t(axes.v)], end[size_t(axes.u)], end[size_t(axes.v)], cu,
              cv, radius, m_scratch);
    // Every point of the arc shares the words of its block: filled once.
    ToolPathPoint shared;
    shared.m_nLine = line;
    FillFromBlock(b, shared, b.m_nMotion == 2 ? -1 : 1);
    const double w0 = start[size_t(axes.w)], w1 = end[size_t(axes.w)];
    // A helix: the out-of-plane axis moves with the angle swept, the end point at its end.
    const bool helix = w0 != w1 && m_scratch.size() > 1 && m_dArcSweep > 0;
    // Mostly the offsets leave every point of the arc as it is: asked once, not per point.
    const bool plain = OffsetLeavesPoint(b, shared);
    // Holds the last stored position with its offsets, unlike start. On an empty path it is only a
    // filler, and havePrevious keeps OffsetPoint from using it.
    Point3 previous = m_aPoints.empty() ? start : LastPosition();
    bool havePrevious = !m_aPoints.empty();
    StartPoints(shared);
    for (size_t k = 0; k < m_scratch.size(); ++k) {
        Point3 at{};
        at[size_t(axes.u)] = m_scratch[k].first;
        at[size_t(axes.v)] = m_scratch[k].second;
        // Flat arcs and the last point of a helix take the end value itself, so no rounding
        // remains at the end.
        at[size_t(axes.w)] = w1;
        if (helix && k + 1 < m_scratch.size()) {
            // Chord k ends at (k + 1) steps, or at half the sweep for the one mid point of a short arc.
            const double swept = m_dArcSweep < m_dArcStep ? m_dArcSweep / 2 : double(k + 1) * m_dArcStep;
            // With a sweep of 1, a step of 0.25 and w going from 0 to 8, the points lie at 2, 4
            // and 6, and the end point at 8.
            at[size_t(axes.w)] = w0 + (w1 - w0) * std::min(1.0, swept / m_dArcSweep);
        }
        if (!plain) OffsetPoint(b, shared, at, havePrevious ? &previous : nullptr);
        EmitPoint(at);
        previous = at;
        havePrevious = true;
    }
}

void CLumoCLFCommand::AddArcPointsXY(int line, const SiemensCodeClass& b, const Point3& s, double x, double y, double z,
                                     double i, double j) {
    // The centre words count from the start point, so they are added to it; the radius is passed
    // as 0 because the centre is already known.
    AddArcPoints(line, b, s, {x, y, z}, {0, 1, 2}, s[0] + i, s[1] + j, 0);
}

void CLumoCLFCommand::AddArcPointsZX(int line, const SiemensCodeClass& b, const Point3& s, double x, double y, double z,
                                     double k, double i) {
    // Here u is Z and v is X. This cyclic order of the axes gives the same sense of rotation as X,
    // Y in the XY plane.
    AddArcPoints(line, b, s, {x, y, z}, {2, 0, 1}, s[2] + k, s[0] + i, 0);
}

void CLumoCLFCommand::AddArcPointsYZ(int line, const SiemensCodeClass& b, const Point3& s, double x, double y, double z,
                                     double j, double k) {
    AddArcPoints(line, b, s, {x, y, z}, {1, 2, 0}, s[1] + j, s[2] + k, 0);
}

void CLumoCLFCommand::AddRadiusArcPointsXY(int line, const SiemensCodeClass& b, const Point3& s, double x, double y,
                                           double z) {
    double cu = 0, cv = 0;
    // If no centre is found, the block adds no point. The signed radius goes into this search,
    // only its size goes on to the chords.
    if (!CentreFromRadius(b.m_dRadius, b.m_nMotion, s[0], s[1], x, y, 0.00001, 1e-7, cu, cv, false)) return;
    AddArcPoints(line, b, s, {x, y, z}, {0, 1, 2}, cu, cv, std::fabs(b.m_dRadius));
}

void CLumoCLFCommand::AddRadiusArcPointsZX(int line, const SiemensCodeClass& b, const Point3& s, double x, double y,
                                           double z) {
    double cu = 0, cv = 0;
    if (!CentreFromRadius(b.m_dRadius, b.m_nMotion, s[2], s[0], z, x, 0.00001, 1e-6, cu, cv, false)) return;
    AddArcPoints(line, b, s, {x, y, z}, {2, 0, 1}, cu, cv, std::fabs(b.m_dRadius));
}

void CLumoCLFCommand::AddRadiusArcPointsYZ(int line, const SiemensCodeClass& b, const Point3& s, double x, double y,
                                           double z) {
    double cu = 0, cv = 0;
    if (!CentreFromRadius(b.m_dRadius, b.m_nMotion, s[1], s[2], y, z, 1e-6, 0.00001, cu, cv, false)) return;
    AddArcPoints(line, b, s, {x, y, z}, {1, 2, 0}, cu, cv, std::fabs(b.m_dRadius));
}

// Gives an upper limit for the chord points of an arc without making them, taken for a full turn
// whatever the real sweep. Other motions give 0; callers add 1 for the block's own point.
size_t CLumoCLFCommand::ArcPointBound(const SiemensCodeClass& b, const double* start) const {
    if (b.m_nMotion != 2 && b.m_nMotion != 3) return 0;
    const PlaneAxes p = AxesOf(b.m_nPlane);
    // A radius at or below -1e10 means that none was given; the distance from the centre to the
    // target is used then.
    const double r = b.m_dRadius > -1e10 ? std::fabs(b.m_dRadius)
                                         : std::hypot(b.m_dTarget[p.u] - start[p.u] - b.m_dCentre[p.u],
                                                      b.m_dTarget[p.v] - start[p.v] - b.m_dCentre[p.v]);
    // Below half the tolerance 1 - t / r would fall under -1, where acos has no value. The negated
    // test also catches a radius that is no number.
    if (!(r >= m_dChordTol / 2) || !std::isfinite(r)) return 0;
    // The chord angle acos(1 - t / r) is at least sqrt(2 t / r): no acos needed for a bound.
    const double n = 6.283185307179586 * std::sqrt(r / (2 * m_dChordTol));
    // For a radius of 50 and a tolerance of 0.01 this is 314 + 2 = 316. The limit is applied
    // before the cast, since a double too large for size_t must not be converted.
    return size_t(std::min(n, double(kMaxArcChords))) + 2;
}

size_t CLumoCLFCommand::HeldBytes(size_t pointBytes) const {
    return m_aBlocks.size() * sizeof(SiemensCodeClass) + SiemensRParams::LiveArrays() * SiemensRParams::kArrayBytes +
           m_nSourceBytes + pointBytes;
}

// True means refused and already reported; dropping the points is left to the caller. The shift by
// 20 turns bytes into whole megabytes for the message.
bool CLumoCLFCommand::RefuseMemory(size_t pointBytes) {
    if (HeldBytes(pointBytes) <= m_nMaxTranslationBytes) return false;
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMUCHMEMORY"), {int(m_nMaxTranslationBytes >> 20)}));
    return true;
}

bool CLumoCLFCommand::RefuseLongPath(size_t points) {
    if (points <= kMaxPathPoints) return false;
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYPOINTS"), {int(kMaxPathPoints)}));
    return true;
}

// Resets what building carries from block to block. The first block starts from X0 Y0 Z0, and
// points already on the path count towards the limit.
void CLumoCLFCommand::StartPath() {
    m_bPathStarted = true;
    m_nFirstUnbuilt = 0;
    m_ptPathEnd = {0, 0, 0};
    m_bAxisBlockBuilt = false;
    m_nPathBound = m_aPoints.size();
    m_refusal = Refusal::None;
    m_aHeldReports.clear();
    m_bHoldReports = false;
    // DensifyPath's counts, made point by point; only for a path built from nothing.
    m_scan = PathScan{};
    m_scan.valid = m_bRunning && m_aPoints.empty();
    m_scan.density = std::clamp(m_env.pathDensity, 1, 5);
    m_scan.lengths = SplitLengths(m_scan.density);
}

// Makes the points of one block. On false m_refusal holds the reason, and the caller deletes the
// points; no message is given here.
bool CLumoCLFCommand::BuildBlock(const SiemensCodeClass& b) {
    // The bound grows before a point is made, so a path that is too long stops without filling
    // memory first.
    m_nPathBound += ArcPointBound(b, m_ptPathEnd.data()) + 1;
    if (m_nPathBound > kMaxPathPoints) {
        m_refusal = Refusal::Points;
        return false;
    }
    const Point3 target = {b.m_dTarget[0], b.m_dTarget[1], b.m_dTarget[2]};
    // A reference, not a copy: it is the start of this block only until m_ptPathEnd is set to the
    // target below.
    const Point3& previous = m_ptPathEnd;
    const int motion = b.m_nMotion;
    m_pBuilding = &b;
    // A stop without axis words is a single point even while G2 or G3 is in force; it would
    // otherwise be taken for an arc.
    if ((b.m_nMCode == 0 || b.m_nMCode == 1) && !WroteAxis(b)) {
        AppendNewPoint(b, b.m_nLine, target[0], target[1], target[2], 0);
    } else if (motion == 2 || motion == 3) {
        const bool byRadius = b.m_dRadius > -1e10;
        switch (b.m_nPlane) {
        case 18:
            if (byRadius) AddRadiusArcPointsZX(b.m_nLine, b, previous, target[0], target[1], target[2]);
            else AddArcPointsZX(b.m_nLine, b, previous, target[0], target[1], target[2], b.m_dCentre[2], b.m_dCentre[0]);
            break;
        case 19:
            if (byRadius) AddRadiusArcPointsYZ(b.m_nLine, b, previous, target[0], target[1], target[2]);
            else AddArcPointsYZ(b.m_nLine, b, previous, target[0], target[1], target[2], b.m_dCentre[1], b.m_dCentre[2]);
            break;
        default:
            if (byRadius) AddRadiusArcPointsXY(b.m_nLine, b, previous, target[0], target[1], target[2]);
            else AddArcPointsXY(b.m_nLine, b, previous, target[0], target[1], target[2], b.m_dCentre[0], b.m_dCentre[1]);
            break;
        }
    } else {
        AppendNewPoint(b, b.m_nLine, target[0], target[1], target[2], 0);
    }
    m_pBuilding = nullptr;
    m_ptPathEnd = target;
    // Noted only after the points are made: FindActiveToolEdge must see the last axis block before
    // the current one, not the current one itself.
    if (WroteAxis(b)) {
        m_bAxisBlockBuilt = true;
        m_nAxisBlockTool = b.m_nTool;
    }
    // Measured after the block, so the limit can be passed by the points of one block before the
    // path is refused.
    if (HeldBytes(m_aPoints.Bytes()) > m_nMaxTranslationBytes) {
        m_refusal = Refusal::Memory;
        return false;
    }
    return true;
}

void CLumoCLFCommand::BuildBlocks(size_t last) {
    for (; m_nFirstUnbuilt < last; ++m_nFirstUnbuilt) {
        // After a refusal the loop still counts the blocks as built, so DropBuiltBlocks can go on
        // releasing them.
        if (m_refusal != Refusal::None) continue;
        // Reported once per block: a record dropped before may come back at the same address.
        m_pToolReported = m_pOffsetReported = nullptr;
        // Of a refused path nothing is kept.
        if (!BuildBlock(*m_aBlocks[m_nFirstUnbuilt])) DeletePoints();
    }
}

// Frees the built blocks except the last one and returns how many went, by which indices into the
// list shift. With 5 of 8 built, 4 are dropped, 4 remain and the first unbuilt one is at index 1.
size_t CLumoCLFCommand::DropBuiltBlocks() {
    if (m_nFirstUnbuilt < 2) return 0;
    const size_t drop = m_nFirstUnbuilt - 1;
    m_aBlocks.erase(m_aBlocks.begin(), m_aBlocks.begin() + long(drop));
    m_nFirstUnbuilt -= drop;
    m_pToolReported = m_pOffsetReported = nullptr;
    return drop;
}

int CLumoCLFCommand::BuildToolPath() {
    if (!m_bPathStarted) StartPath();
    if (m_refusal == Refusal::None) {
        // A path too long is refused before its last blocks are tried.
        size_t bound = m_nPathBound;
        const double* start = m_ptPathEnd.data();
        // Sums the bounds of the unbuilt blocks; the start of a block is the programmed target of
        // the one before it.
        for (size_t i = m_nFirstUnbuilt; i < m_aBlocks.size(); start = m_aBlocks[i++]->m_dTarget)
            bound += ArcPointBound(*m_aBlocks[i], start) + 1;
        if (bound > kMaxPathPoints) m_refusal = Refusal::Points;
    }
    // A path too long is refused before it is made: no messages of its points. One that fills
    // the memory is refused after the messages of the points made so far.
    if (m_refusal == Refusal::Points) m_aHeldReports.clear();
    // Held messages go out before the remaining blocks are built, so they stay ahead of the new
    // ones, which are then reported directly.
    FlushReports();
    BuildBlocks(m_aBlocks.size());
    if (m_refusal != Refusal::None) {
        // One above the limit makes the check fail for certain, so these calls serve to give the
        // message.
        if (m_refusal == Refusal::Points) RefuseLongPath(kMaxPathPoints + 1);
        else RefuseMemory(m_nMaxTranslationBytes + 1);
        DeletePoints();
        FailTranslation();
        return 0;
    }
    m_nPointCount = int(m_aPoints.size());
    DeleteBlocks();
    ClearLabelList();
    ClearJumpHistory();
    return 1;
}

// The point at the fraction f of the way from a to b. Ends so far apart that their distance is
// no double (a parameter of 1e308) are weighed instead.
static double Between(double a, double b, double f) {
    const double d = b - a;
    return std::isfinite(d) ? a + f * d : (1 - f) * a + f * b;
}

// Gives the number of equal parts for a segment, rounded down so that no part is shorter than the
// split length: 35 mm at a length of 10 gives 3 parts, 19 mm gives 1. The cap is applied before
// the cast to int, which covers an infinite distance, and a distance that is no number gives 1.
inline int CLumoCLFCommand::SegmentParts(const Point3& a, const Point3& b, int motion, const SplitLengths& lengths) {
    const double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    const double squared = dx * dx + dy * dy + dz * dz;
    const double c = motion != 0 ? lengths.feed : lengths.rapid;
    if (!(squared >= c * c)) return 1;
    return std::max(1, int(std::min(std::floor(std::sqrt(squared) / c), double(kMaxSegmentSplits))));
}

// Counts what DensifyPath will have to add and returns true if the point repeats the stop of its
// line. The stop rule is the same as in RebuildPath and the tool comparison the same as in
// WalkToolChanges; they must agree, or the counts no longer fit the path.
bool CLumoCLFCommand::ScanPoint(const ToolPathPoint& p, const Point3& at) {
    PathScan& s = m_scan;
    bool cleared = false;
    if (p.m_bInterpolated) s.fix = true;
    if (s.scanned == 0 || p.m_nLine != s.firstLine) {
        s.firstLine = p.m_nLine;
        s.firstM = p.m_nMCode;
    } else if ((s.firstM == 0 || s.firstM == 1) && p.m_nMCode == s.firstM) {
        cleared = true;
    }
    if (s.scanned != 0) {
        if (p.m_nTool != s.lastTool) ++s.changes;
        const int parts = SegmentParts(s.last, at, p.m_nMotion, s.lengths);
        // Cutting a segment into 3 parts takes 2 new points; its end point exists already.
        s.inserted += size_t(parts - 1);
        if (parts > 1) ++s.splits;
    }
    s.lastTool = p.m_nTool;
    s.last = at;
    ++s.scanned;
    return cleared;
}

// Counts a finished path again from its stored points. A repeated stop sets fix here, because the
// stored words can only be changed by a rebuild; EmitPoint clears it before storing.
void CLumoCLFCommand::ScanPoints(int density) {
    m_scan = PathScan{};
    m_scan.density = density;
    m_scan.lengths = SplitLengths(density);
    for (const ToolPathPoint& p : m_aPoints)
        if (ScanPoint(p, {p.m_dX, p.m_dY, p.m_dZ})) m_scan.fix = true;
}

// Passes the path to visit in order, with the tool-change points put in before the first point of
// a new tool. The kind is 0 for a path point, 2 for a change point with the old tool and 3 for the
// last one with the new tool. With release the points already read are given back, so only the
// final walk may ask for it.
template <class Visit>
void CLumoCLFCommand::WalkToolChanges(bool changes, bool clearMarks, bool release, Visit&& visit) {
    ToolPathPoint point, change;
    int32_t tool = 0, toolState = 0;
    for (auto it = m_aPoints.begin(); it != m_aPoints.end(); ++it) {
        const size_t k = it.Index(), run = it.Run();
        point = *it;
        if (clearMarks) point.m_bInterpolated = 0;
        // The tool goes up to the change height first; the last point there has the new tool.
        if (changes && k > 0 && point.m_nTool != tool) {
            change = point;
            change.m_nMotion = 0;
            change.modal.motion = 0;
            change.m_dZ = m_env.toolChangeHeight;
            // Copied before the old tool is written back, so it keeps the new tool and its state.
            const ToolPathPoint arrived = change;
            change.m_nTool = tool;
            change.tool = uint8_t(tool);
            change.m_nToolState = toolState;
            // The 19 visits here and the one below make the kToolChangePoints that DensifyPath
            // counts for a change.
            for (int j = 0; j < kToolChangePoints - 1; ++j) visit(change, run, 2);
            visit(arrived, run, 3);
        }
        visit(point, run, 0);
        tool = point.m_nTool;
        toolState = point.m_nToolState;
        // Read once: the new path grows as the old one shrinks.
        if (release && k % 4096 == 0) m_aPoints.ReleaseBefore(k);
    }
}

// Writes the path into a new array and swaps it in at the end. Points with the same words share a
// run, which is recognised by a key instead of comparing the words.
void CLumoCLFCommand::RebuildPath(bool changes, bool split, bool clearMarks, const SplitLengths& lengths) {
    PointArray out;
    ToolPathPoint cleared;
    uint64_t lastKey = UINT64_MAX;
    int32_t firstLine = 0, firstM = -1;
    // One stop per line: M0 or M1 stays on the first point of its line only.
    auto emit = [&](const ToolPathPoint& p, uint64_t key) {
        bool clear = false;
        if (out.empty() || p.m_nLine != firstLine) {
            firstLine = p.m_nLine;
            firstM = p.m_nMCode;
        } else if ((firstM == 0 || firstM == 1) && p.m_nMCode == firstM) {
            clear = true;
        }
        // The key is built from run, kind, inserted and cleared. Run 5, kind 0, inserted and not
        // cleared gives (5 * 4 + 0) * 2 + 1 = 41, then 82.
        key = key * 2 + (clear ? 1 : 0);
        if (key != lastKey) {
            if (clear) {
                cleared = p;
                cleared.m_nMCode = cleared.mCode = -1;
            }
            out.StartRun(clear ? cleared : p);
            lastKey = key;
        }
        out.AppendPosition(p.m_dX, p.m_dY, p.m_dZ);
    };
    ToolPathPoint inserted;
    Point3 before{};
    bool first = true;
    WalkToolChanges(changes, clearMarks, true, [&](const ToolPathPoint& b, size_t run, int kind) {
        const Point3 at = {b.m_dX, b.m_dY, b.m_dZ};
        // Long segments are split: every 10 mm of feed, every 30 mm of rapid, divided by the density.
        if (split && !first) {
            const int n = SegmentParts(before, at, b.m_nMotion, lengths);
            // Inserted points take the words of the segment's end point; only position and mark
            // differ, so one copy serves them all.
            if (n > 1) inserted = b;
            for (int j = 1; j < n; ++j) {
                // For 3 parts the points lie at 1/3 and 2/3; the end point follows unchanged from
                // the emit below.
                const double f = double(j) / n;
                inserted.m_dX = Between(before[0], b.m_dX, f);
                inserted.m_dY = Between(before[1], b.m_dY, f);
                inserted.m_dZ = Between(before[2], b.m_dZ, f);
                inserted.m_bInterpolated = 1;
                emit(inserted, (uint64_t(run) * 4 + uint64_t(kind)) * 2 + 1);
            }
        }
        emit(b, (uint64_t(run) * 4 + uint64_t(kind)) * 2);
        before = at;
        first = false;
    });
    m_aPoints.swap(out);
}

// Returns 0 if the path was refused and deleted, otherwise 1. A path of fewer than 2 points has no
// segment and stays as it is.
int CLumoCLFCommand::DensifyPath() {
    const int q = std::clamp(m_env.pathDensity, 1, 5);
    if (m_aPoints.size() < 2) {
        m_nPointCount = int(m_aPoints.size());
        return 1;
    }
    const SplitLengths lengths(q);
    // Stage 2 made the counts while its points were in the cache; otherwise they are made here.
    const bool counted = m_scan.valid && m_scan.scanned == m_aPoints.size() && m_scan.density == q;
    if (!counted) ScanPoints(q);
    const PathScan scan = m_scan;
    // The counts hold for the path before the rebuild only, so they are cleared and cannot be
    // taken for the new one.
    m_scan = PathScan{};
    const size_t count = m_aPoints.size();
    // With tool changes the inserted count does not hold yet and is left out; the full check
    // follows after the second count.
    if (RefuseLongPath(count + scan.changes * kToolChangePoints + (scan.changes ? 0 : scan.inserted))) {
        DeletePoints();
        return 0;
    }
    size_t inserted = scan.inserted, splits = scan.splits;
    if (scan.changes) {
        // The tool-change points make segments of their own: the splits are counted again.
        inserted = splits = 0;
        Point3 before{};
        bool first = true;
        WalkToolChanges(true, false, false, [&](const ToolPathPoint& b, size_t, int) {
            const Point3 at = {b.m_dX, b.m_dY, b.m_dZ};
            const int n = first ? 1 : SegmentParts(before, at, b.m_nMotion, lengths);
            inserted += size_t(n - 1);
            splits += n > 1 ? 1 : 0;
            before = at;
            first = false;
        });
        if (RefuseLongPath(count + scan.changes * kToolChangePoints + inserted)) {
            DeletePoints();
            return 0;
        }
    }
    // Without changes, splits or marks and stops to correct, the path is kept and no second array
    // is needed.
    if (scan.changes || inserted || scan.fix) {
        // The new path grows as the old one is read and given back: at most the new one's bytes,
        // each split or change adding a few runs and variants of the words.
        const size_t total = count + scan.changes * kToolChangePoints + inserted;
        const size_t runs = 2 * m_aPoints.Runs() + 4 * (splits + scan.changes);
        const size_t words = 4 * (m_aPoints.WordRecords() + scan.changes);
        if (RefuseMemory(ToolPathPointStore::BytesFor(total, runs, words) +
                         ToolPathPointStore::BytesFor(0, m_aPoints.Runs(), m_aPoints.WordRecords()))) {
            DeletePoints();
            return 0;
        }
        // Marks are cleared only if the points were counted here; those counted while being built
        // had theirs zeroed by StartPoints.
        RebuildPath(scan.changes != 0, inserted != 0, !counted, lengths);
    }
    m_nPointCount = int(m_aPoints.size());
    return 1;
}
