#pragma once
// The HNC-21T program translator: a block list becomes the tool path of lines, arcs, chamfers and
// roundings. Its tool-path point (position, the block's modal codes and the words the controller
// state takes over when the point is played) is used by the state as well; the translator's
// operations are built by controllers/hnc21t/translator. Codes are the plain G or M numbers.
// GUI thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/RecycledAllocation.h"

class FanucCodeClass_HNC21T;

// An X/Z point of a cycle's outline.
struct bHNC21TPoint {
    double x = 0.0, z = 0.0;
};
struct WhileLabelId_HNC21 {
    int32_t count = 0;  // rounds run; more than 100000 is the program's error
    int32_t whileLine = -1, endwLine = -1;
};
struct IfThenLabelId_HNC21T {
    int32_t ifLine = -1, elseLine = -1, endifLine = -1;
    int32_t passCount = 0;
};

// The byte form of a record list: the count (16 bits, or 0xFFFF and 32 bits from 0xFFFF on), then
// the raw records. Reading gives false for a short or overlong text and leaves the list alone.
void SerializeRecords(const std::vector<bHNC21TPoint>& list, std::string& out);
void SerializeRecords(const std::vector<WhileLabelId_HNC21>& list, std::string& out);
void SerializeRecords(const std::vector<IfThenLabelId_HNC21T>& list, std::string& out);
bool DeserializeRecords(std::string_view bytes, std::vector<bHNC21TPoint>& list);
bool DeserializeRecords(std::string_view bytes, std::vector<WhileLabelId_HNC21>& list);
bool DeserializeRecords(std::string_view bytes, std::vector<IfThenLabelId_HNC21T>& list);

class CLumoCLFCommand_HNC21T {
public:
    struct point : RecycledAllocation<point, 1u << 20> {
        // A point of the given line at (x, y, z), with the translator's starting codes.
        point(int line, double x, double y, double z) : m_nLine(line), m_x(x), m_y(y), m_z(z) {}
        point(const point&) = default;
        point& operator=(const point&) = default;
        // A copy of another point on the given line.
        point(int line, const point& other) : point(other) { m_nLine = line; }

        int8_t m_cArcDir = 0;
        uint8_t m_bInserted = 0;
        float m_fSpeed = 0.0f;
        int32_t m_nStateWord = 0;
        float m_fFeed = 0.0f;
        uint8_t m_cTool = 0;
        int32_t m_nProgram = -1;
        float m_fDwell = 0.0f;
        float m_fLead = 0.0f;
        uint8_t m_cNonModalG = 10;
        uint8_t m_cMotionG = 0;
        uint8_t m_cFeedModeG = 94;
        uint8_t m_cCycleG = 0;
        uint8_t m_cCompG = 40;
        uint8_t m_cUnitG = 25;
        uint8_t m_cDrillG = 80;
        uint8_t m_cDistG = 90;
        uint8_t m_cWorkG = 0;
        uint8_t m_cDiamG = 36;
        int32_t m_nM = -1;
        int32_t m_nM9x = 0;  // 0, 94, 95, 97, or 192 for M95 and M97 together
        int32_t m_nGear = 11;
        uint8_t m_cXOffsetNo = 255;
        uint8_t m_cZOffsetNo = 255;
        int32_t m_nSpindle = 0;
        uint8_t m_cCoolant = 9;
        int32_t m_nLine = 0;
        int32_t m_nReserved5 = 0;
        double m_x = 0.0, m_y = 0.0, m_z = 0.0;  // X as a radius
        double m_ox = 0.0, m_oy = 0.0, m_oz = 0.0;

        // The block's codes, dwell, M state, gear, offset numbers and coolant; the thread lead
        // for G76 and G32 .. G34, G82.
        void SetModalState(const FanucCodeClass_HNC21T& block);
        // F clamped to 6 .. the state's rapid feed limit.
        void SetFeed(const FanucCodeClass_HNC21T& block);
    };
    using PointList = std::vector<std::unique_ptr<point>>;
    using BlockList = std::vector<std::unique_ptr<FanucCodeClass_HNC21T>>;

    // Longest path; a longer one is refused with "TOOMANYPOINTS". A point is a whole record here
    // until the run's compact store takes it: a million of them hold some 150 MB, made in about a
    // tenth of a second, a thousand times the path of the longest lathe program a class runs.
    static constexpr size_t kMaxPathPoints = 1000000;
    // Most blocks one translation makes, loops, cycles and corners included ("TOOMANYBLOCKS"):
    // some 100 MB, two and a half times a 100,000-line program, and room for the 100,000 rounds
    // after which an endless loop is told as one.
    static constexpr size_t kMaxBlocks = 250000;
    // Most points of a roughing cycle's outline and path: each point of the path becomes a block.
    static constexpr size_t kMaxCyclePoints = kMaxBlocks;
    // Most chords of one arc; a finer step is widened to this count.
    static constexpr int kMaxArcChords = 100000;

    // Sets the state's reference point to 340, 0, 400.
    CLumoCLFCommand_HNC21T();
    virtual ~CLumoCLFCommand_HNC21T();
    CLumoCLFCommand_HNC21T(const CLumoCLFCommand_HNC21T&) = delete;
    CLumoCLFCommand_HNC21T& operator=(const CLumoCLFCommand_HNC21T&) = delete;

    // Reset, then the run buffer's program into blocks and the blocks into the densified path; 1
    // when every step succeeded. A failing step has reported its error and ends the run.
    int Run();
    // Blocks, points and the state's program list emptied.
    void Reset();
    // The run buffer's program into m_arBlocks (absolute view-frame end points, X a radius); 0
    // after reporting the first error of the program. The run buffer's text is kept.
    int TranslateProgram();
    // The WHILE/ENDW pairs (pass 1, up to a "%" or "M99" line after the first) and the
    // IF/ELSE/ENDIF groups (pass 2, to the end) of text from start; the first line read is number
    // startLine + 1. False with the error text of the first fault.
    bool ScanControlLabels(std::vector<WhileLabelId_HNC21>& loops, std::vector<IfThenLabelId_HNC21T>& conditions,
                           std::string& error, std::string_view text, size_t start, int startLine);
    // Whether line (without blanks) number lineNumber is a statement and where reading goes on:
    // -1 error, 0 an ordinary block, 1 back to the WHILE line, 2 the next line, 3 forward past the
    // target line; cursor and lineNumber are moved for 1 and 3.
    int EvaluateControlStatement(const std::string& line, std::vector<WhileLabelId_HNC21>& loops,
                                 std::vector<IfThenLabelId_HNC21T>& conditions, std::span<const double> variables,
                                 int& lineNumber, size_t& cursor, std::string& error);
    // 1 .. the turret's tool count; otherwise TOOL/NOTOOL is reported.
    bool CheckToolNumber(uint8_t tool);
    // Feed moves cut at 1/q mm, rapid moves at 10/q mm (q the path density 1 .. 5); 0 when the
    // path would grow beyond kMaxPathPoints (reported, path unchanged).
    int DensifyPath();
    // The blocks into points, in order; an M30 block without motion ends the walk. The blocks are
    // deleted afterwards. 0 when the path would grow beyond kMaxPathPoints (reported).
    int BuildPath();

    // The axial peck cycle of a drilling block from the current position (x, z): per hole K pecks
    // of a rapid approach, a feed step and a retract, each point held by run-step + 1 copies of
    // itself; G85 gives nothing. 0 when the path would grow beyond kMaxPathPoints (reported).
    int ExpandDrillCycle(int line, const FanucCodeClass_HNC21T& block, double x, double z);

    // The positions of a face (G74, pecks along Z) or grooving (G75, pecks along X) peck cycle from
    // (sx, sz), each written run-step times; 0 after reporting a wrong R, escape, P or Q, or more
    // positions than kMaxPathPoints.
    int ExpandG74(int line, const FanucCodeClass_HNC21T& block, double sx, double sz, std::vector<bHNC21TPoint>& out);
    int ExpandG75(int line, const FanucCodeClass_HNC21T& block, double sx, double sz, std::vector<bHNC21TPoint>& out);
    // The passes of a thread cycle (G76) from (sx, sz), X the root at the thread's end and the
    // crest K from it on the start's side: the start, then per roughing pass i of C at i*(K-U)/C
    // below the crest an oblique entry, the cut with its 45-degree run-out (or the taper I: the
    // start's X less the end's), and the way back; then the finishing pass down to X. 0 after
    // reporting a wrong Q or C.
    int ExpandG76(int line, const FanucCodeClass_HNC21T& block, double sx, double sz, std::vector<bHNC21TPoint>& out);

    // ---- point emission ---------------------------------------------------------------------------
    void EmitPoint(const FanucCodeClass_HNC21T& block, std::unique_ptr<point> p, int8_t dir);
    void EmitPointTo(const FanucCodeClass_HNC21T& block, std::unique_ptr<point> p, PointList& list, int8_t dir);
    // Offset rows 1 .. 99: X half of (offset + wear), Z offset + wear; other numbers nothing.
    void AddXOffset(uint8_t n, point& p) const;
    void AddZOffset(uint8_t n, point& p) const;
    // 1 with the nose radius of 1 .. 99, 0 for 0 and 255; 0 (out unchanged) for other numbers.
    int GetNoseRadius(int comp, int n, double* out) const;
    void SetBlockWorkOrigin(FanucCodeClass_HNC21T& block) const;
    int NextMotionBlock(int i) const;
    int NextKindChange(int i) const;

    // ---- arcs (X radius, angles atan2(dz, dx)) ----------------------------------------------------
    void ArcCentreFromRadius(const FanucCodeClass_HNC21T& block, const point& start, double& cx, double& cz);
    void ConvertRadiusArcs();
    void ConvertRadiusArcs(BlockList& blocks);
    void EmitArcByCentre(int line, const FanucCodeClass_HNC21T& block, const point& start, double ex, double ey,
                         double ez, double i, double k);
    void EmitArcByCentreTo(int line, const FanucCodeClass_HNC21T& block, const point& start, double ex, double ey,
                           double ez, double i, double k, PointList& list);
    void EmitArcByRadius(int line, const FanucCodeClass_HNC21T& block, const point& start, double ex, double ey,
                         double ez);
    void EmitArcByRadiusTo(int line, const FanucCodeClass_HNC21T& block, const point& start, double ex, double ey,
                           double ez, PointList& list);
    void SampleArcByCentre(std::vector<bHNC21TPoint>& outline, const FanucCodeClass_HNC21T& block,
                           const point& start, double ex, double ey, double ez, double i, double k);
    void SampleArcByRadius(std::vector<bHNC21TPoint>& outline, const FanucCodeClass_HNC21T& block,
                           const point& start, double ex, double ey, double ez);

    // ---- compound cycles (outline and path X a radius) -------------------------------------------
    using Outline = std::vector<bHNC21TPoint>;
    // A roughing path: points with their kinds, 0 rapid and 1 feed.
    struct CyclePath {
        Outline points;
        std::vector<int> kinds;
    };
    // The crossings of the level x = level with the outline from index start: 0 with the list (or
    // none), +1 with the pseudo-crossing (level, lowest z) above the outline, -1 with (level,
    // highest z) below it. segments hold the index of each crossing's end point.
    static int FindXLevelCrossings(const bHNC21TPoint* points, int count, int start, double level, Outline& crossings,
                                   std::vector<int>& segments);
    // 1 with z and the segment where the next level meets the outline, or at once when the level
    // lies beyond the first point in the direction's sense; 0 when no segment reaches it.
    static int FindNextLevelStart(const bHNC21TPoint* points, int count, double level, double& z, int& segment,
                                  double direction);
    static int FindZLevelCrossing(const bHNC21TPoint* points, int count, double level, bHNC21TPoint& out);
    // in: the allowance that tells the side; out: the depth from start.
    static void ContourXDepth(const bHNC21TPoint* points, int count, double start, double& depth);
    static void ContourZDepth(const bHNC21TPoint* points, int count, double start, double& depth);
    // The paths of G71, G72 and G73 over outline points 0 (the start) .. n; the outline is shifted by
    // the allowances. False when the path would grow beyond kMaxPathPoints.
    static bool RoughTurningPath(Outline& outline, CyclePath& path, int n, double dx, double r, double e, double dz,
                                 double dd);
    static bool RoughFacingPath(Outline& outline, CyclePath& path, int n, double dx, double r, double dz, double dd);
    static bool PatternRepeatPath(Outline& outline, CyclePath& path, int n, double di, double dk, int passes,
                                  double dx, double dz);
    // The path of the roughing cycle block from (x, z), its contour read from text at cursor (the
    // lines N = P .. Q); line is the cycle's line and is the same on return. False after reporting.
    bool RoughingCycle(int& line, std::string_view text, size_t cursor, FanucCodeClass_HNC21T cycle, double x,
                       double z, std::span<double> variables, CyclePath& out);
    // The contour N = P .. Q of a G70 block, searched from the text's start, as outline points from
    // the block's start point (x, z); fewer than 2 points give an empty outline. False after reporting.
    bool FinishingContour(int line, std::string_view text, FanucCodeClass_HNC21T block, double x, double z,
                          std::span<double> variables, Outline& out);
    // The end points of the blocks under G41/G42 moved off by the tool-nose radius, corner arcs
    // inserted; 0 after reporting a stretch that cannot be compensated.
    int CompensateNoseRadius();

    // ---- corners ---------------------------------------------------------------------------------
    // 0 when breaking every corner would pass kMaxBlocks: the corners from there on stay sharp.
    int ApplyChamfers(BlockList& blocks);
    int ApplyRoundings(BlockList& blocks);
    static int ChamferLineLine(const bHNC21TPoint& p, const bHNC21TPoint& b, const bHNC21TPoint& n,
                               bHNC21TPoint& t1, bHNC21TPoint& t2, double c);
    int ChamferWithArc(const bHNC21TPoint& p, const FanucCodeClass_HNC21T& bi, const FanucCodeClass_HNC21T& bn,
                       bHNC21TPoint& t1, bHNC21TPoint& t2);
    static int RoundLineLine(const bHNC21TPoint& p, const bHNC21TPoint& b, const bHNC21TPoint& n,
                             bHNC21TPoint* pts, int& count, double r);
    int RoundWithArc(const bHNC21TPoint& p, const FanucCodeClass_HNC21T& bi, const FanucCodeClass_HNC21T& bn,
                     bHNC21TPoint& t1, bHNC21TPoint& t2, bHNC21TPoint& centre, int& sense);
    static double SegmentAngle(const bHNC21TPoint& a, const bHNC21TPoint& b);
    static int IsOutward(double thetaC, double psi, int g02);

    // Where a run starts: the tool's position and the work zero a program without G54 .. G59 or
    // G92 takes, view frame, X a radius.
    struct RunStart {
        double x = 0.0, z = 0.0;
        double originX = 0.0, originZ = 0.0;
    };
    // None: the reference point and the state's G92 origin.
    std::optional<RunStart> m_start;

    int m_nPointCount = 0;
    double m_dChordTol = 0.002;
    double m_dArcRadius = 0.0;
    PointList m_arPoints;
    BlockList m_arBlocks;

private:
    struct Arc;
    // The points of an arc about (cx, cz) from angle ts to te, in the increasing (dir +1) or
    // decreasing sense, then the end point.
    void StepArc(const Arc& arc, const std::function<void(double x, double y, double z, int8_t dir)>& put);
    // 1 when the block's code runs with increasing angle.
    int Increasing(int motionG) const;
    // The arc about start + (i, k), resp. of the block's radius (a negative one: the longer arc);
    // sampler 1 for the outline's comparisons. False when there is no such arc.
    Arc CentreArc(const FanucCodeClass_HNC21T& block, const point& start, double ex, double ey, double ez, double i,
                  double k, int sampler);
    bool RadiusArc(const FanucCodeClass_HNC21T& block, const point& start, double ex, double ey, double ez,
                   int sampler, Arc& arc);
};
