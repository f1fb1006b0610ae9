#pragma once
// The SINUMERIK 802D translator: the part program in the 802D buffer becomes a block list (one
// copy of the running block per motion, jumps followed, M2 ends it), the contour passes rewrite
// the list (chamfers, roundings, arc centres, tool-radius compensation), and the blocks become
// tool-path points (straight moves one point, arcs their chords, tool changes their pause).
//
// Run chains the steps; each step is an operation of its own. Results are 1 for success and 0
// for failure; a failure has been reported (output list, then a message box) and leaves both
// lists empty. Headless; one translation runs on one thread.
#include "controllers/sinumerik802d/translator/SiemensCodeClass_802DM.h"
#include "nc/NcEnvironment.h"
#include "state/ExprCalculator.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLumoCFLBuffer_802DM;
namespace siemens {
struct RoundingMisfit;
}

class CLumoCLFCommand_802DM {
public:
    using Block = SiemensCodeClass_802DM;
    using BlockList = std::vector<std::unique_ptr<Block>>;
    using Point3 = std::array<double, 3>;

    // One tool-path point with the modal state of its block.
    struct point {
        point(int line, double px, double py, double pz) : x(px), y(py), z(pz), lineIndex(line) {}
        void SetOrigin(double ox, double oy, double oz) { originX = ox, originY = oy, originZ = oz; }
        void SetOffset(double ox, double oy, double oz) { offsetX = ox, offsetY = oy, offsetZ = oz; }

        // A path holds points by the hundred thousand: the members are ordered by size, so that
        // the record has no padding holes.
        double dwell = 0;
        double x = 0, y = 0, z = 0;
        double originX = 0, originY = 0, originZ = 0;
        double offsetX = 0, offsetY = 0, offsetZ = 0;
        double reserved4 = 0;
        double spindleSpeed = 0;  // the block's S, for the run that plays the point
        float reserved1 = 0;
        float feed = 0;
        int32_t reserved2 = 0;
        int32_t toolKey = 0;   // the block's T
        int32_t edgeKey = -1;  // the block's D
        int32_t threadCode = -1;
        int32_t nonModalCode = -1;
        int32_t poleCode = -1;
        int32_t zeroOffset = 500;
        int32_t suppressCode = -1;
        int32_t exactStopBlock = -1;
        int32_t exactStopWindow = 601;
        int32_t unitCode = 71;
        int32_t g900Code = -1;
        int32_t cornerMode = 450;
        int32_t mCode = -1;
        int32_t reserved3 = 0;
        int32_t programIndex = 0;
        int32_t lineIndex = 0;
        int8_t arcSense = 0;  // -1 point of a G2 arc, +1 of a G3 arc
        int8_t marker = 0;
        int8_t motion = 1;
        int8_t plane = 17;
        int8_t compensation = 40;
        int8_t exactStop = 60;
        int8_t distanceMode = 90;
        int8_t feedMode = 95;
        int8_t dNumber = 0;
        int8_t coolant = 9;
        int8_t spindleState = 0;  // the block's spindle
    };

    // The label list (one entry per program line, its label or "") and the jump record.
    struct LabelContext {
        std::vector<std::string> labels;
        std::vector<int> jumps;
    };

    static constexpr int kLabelContexts = 14;
    static constexpr int kStartCopies = 5;
    static constexpr int kToolChangePoints = 20;
    // The most chords of one arc, and points of the whole path: a point is a whole record of 184
    // bytes here until the run's compact store takes it, so 600,000 of them hold some 115 MB,
    // made in a fifth of a second, six times the path of a 100,000-line program.
    static constexpr int kMaxArcChords = 100000;
    static constexpr size_t kMaxPathPoints = 600000;
    // Blocks one translation may make, loops included: some 200 MB of 952-byte blocks, twice a
    // 100,000-line program, and room for the 100,000 jumps after which an endless loop is told
    // as one.
    static constexpr size_t kMaxBlocks = 210000;
    static constexpr int kEndOfProgram = 2147483647;

    CLumoCLFCommand_802DM();
    virtual ~CLumoCLFCommand_802DM();
    CLumoCLFCommand_802DM(const CLumoCLFCommand_802DM&) = delete;
    CLumoCLFCommand_802DM& operator=(const CLumoCLFCommand_802DM&) = delete;

    // The buffer translated: the program's 802D buffer unless a test sets another.
    void SetBuffer(CLumoCFLBuffer_802DM* buffer) { m_buffer = buffer; }
    CLumoCFLBuffer_802DM* Buffer() const;

    int Run();
    int CheckProgram();
    int ScanLabels(std::vector<std::string>& labels, std::vector<int>& jumps, std::string& error);
    // -1 error (text filled), 0 no jump, 1 jumped (line index and cursor at the label's line), 2
    // the condition is false. The line is upper-cased with its blanks removed.
    int HandleJump(Block& block, std::string& line, std::vector<std::string>& labels, std::vector<int>& jumps,
                   int& lineIndex, int& cursor, const double* r, std::string& error);
    static int FindLabel(const std::vector<std::string>& labels, const std::string& name, int first, int last);
    int CheckTool(int tool);
    void ClearPoints();
    void ClearBlocks();
    static void DeleteBlocks(BlockList& list);
    int CheckBlockCount();
    int FinishPoints();
    int HasMoreThan500Lines();

    // The block pass: the program text from the cursor into the target list (the translator's own
    // blocks), then the contour passes over it. 0 with the target emptied on an error.
    int TranslateBlocks(Block start, int cursor, BlockList& target);
    // Tool-radius compensation of the list, on X/Y in every plane.
    int CompensateBlocks(BlockList& list);
    int FindNextMove(int index) const;
    // The blocks as points: one at the end of a straight move, a dwell or G74/G75, the chords of
    // an arc. 0 when a bound refused the path (the reason has been shown).
    int BuildPoints();

    // Points.
    void TakeModalState(const Block& block, point& p) const;
    void TakeFeed(const Block& block, point& p) const;
    void AppendPoint(const Block& block, const point& p, int8_t arcSense);
    void AppendPointTo(const Block& block, const point& p, std::vector<point>& list, int8_t arcSense);
    void ApplyToolLength(const Block& block, point& p, const point* previous);
    // The arc of the block in the plane (17, 18, 19) from start to the end, about start + the
    // plane's two centre offsets, or of radius CR; into `list`, or the translator's points when
    // null. 0 when the arc would pass the chord bound (reported).
    int EmitArcByCentre(int plane, int line, const Block& block, const point& start, double ex, double ey, double ez,
                        double offsetU, double offsetV, std::vector<point>* list = nullptr);
    int EmitArcByRadius(int plane, int line, const Block& block, const point& start, double ex, double ey, double ez,
                        std::vector<point>* list = nullptr);
    int SubtractZeroOffset(int code, double& value, int axis) const;
    int SetCompensationCode(int code, int d, point& p) const;

    // Contour geometry, in the plane of each block.
    void ApplyZeroOffsets(Block& block);
    void ApplyOffsetChange(Block& block);
    void ApplyChamfers(BlockList& list);
    static int ComputeChamfer(const Point3& p0, const Point3& c, const Point3& p2, double value, int plane, Point3& q1,
                              Point3& q2);
    // 1, or 0 after a fillet longer than a leg of its corner was refused (the reason shown).
    int ApplyRoundings(BlockList& list);
    // misfit, when given, says why a fillet longer than a leg did not fit.
    static int ComputeRounding(const Point3& p0, const Point3& c, const Point3& p2, double radius, int plane,
                               std::vector<Point3>& out, siemens::RoundingMisfit* misfit = nullptr);
    void ResolveArcCentres();
    static void CentreFromRadiusG17(const Block& block, const Point3& start, double& cx, double& cy);
    static void CentreFromRadiusG18(const Block& block, const Point3& start, double& cz, double& cx);
    static void CentreFromRadiusG19(const Block& block, const Point3& start, double& cy, double& cz);
    static int CentreFromOpening(double su, double sv, double eu, double ev, double angle, int motion, double& cu,
                                 double& cv);
    static int RadiusFromOpening(double su, double sv, double eu, double ev, double angle, double& radius);
    static int CircleThroughPoints(double su, double sv, double eu, double ev, double mu, double mv, double& cu,
                                   double& cv, double& radius);
    static int ArcSide(double su, double sv, double eu, double ev, double mu, double mv);
    static int RotateAboutCentre(double pu, double pv, double cu, double cv, double angle, int motion, double& nu,
                                 double& nv, double& radius);
    void ApplyFrames();

    // Milling cycles: the completed call block (parameters, tool, origin, position) into the path
    // blocks appended to the block list, every block at the call's line index. 1, or 0 after the
    // refusal was reported, with the list as it was.
    int Cycle71(Block& call, int lineIndex);
    int Pocket3(Block& call, int lineIndex);
    int Pocket4(Block& call, int lineIndex);
    int Slot1(Block& call, int lineIndex);
    int Slot2(Block& call, int lineIndex);
    int LongHole(Block& call, int lineIndex);
    // A drilling cycle: its points as blocks (G0 rapid, G1 feed, with each point's spindle state).
    int Drill(Block& call, int lineIndex);
    // The cycle the call names: its result, or -1 when this translator has no such cycle.
    int RunCycle(Block& call, int lineIndex);

    int32_t pointCount = 0;
    double chordTolerance = 0.05;
    double arcRadius = 0;
    double startX = 0, startY = 20, startZ = 0;
    std::vector<point> points;
    BlockList blocks;
    CExprCalculator calculator;

    // The feed limit (mm/min) TakeFeed applies.
    int feedLimit = 9999;

    // The run's copy of R0 .. R299.
    std::vector<double> m_r = std::vector<double>(Block::kRParams, 0.0);
    std::vector<LabelContext> m_labelContexts = std::vector<LabelContext>(kLabelContexts);
    // The running block CheckProgram prepared: the start block of the block pass.
    Block m_start;
    // What the controller state held when the run started.
    NcEnvironment m_env;

protected:
    // Reports the text (output list, level 1, then a message box).
    static void Report(const std::string& text);

private:
    int EmitArc(int plane, bool byRadius, int line, const Block& block, const point& start, const Point3& end,
                double offsetU, double offsetV, std::vector<point>* list);
    // The end point of a straight or arc move of the copy c of the running block r.
    void ComputeEnd(Block& c, Block& r);
    // 0 with the error shown for a feed move at a programmed feed of 0 or less.
    static int CheckFeed(Block& c);
    // True after the centre offsets of a polar G2/G3 without I/J/K, CR or AR were set to the pole.
    static bool CentreOnPole(Block& c, const double* start);
    // 0 with the error shown for a G2/G3 by its centre or radius without a path: no centre, a
    // radius below half its chord, or its end off the circle its centre draws through its start
    // (for an arc about the pole, the circle about the pole).
    static int CheckArc(Block& c, const double* start, bool aboutPole);
    // 0 with the error shown for an opening angle AR no arc can be worked out from.
    static int CheckOpeningAngle(const Block& c, bool endGiven);

    // The cycle's tool: 1 with the radius of edge D, else 0 after the refusal (no edge: the text
    // given; the table holds no such tool: the offset key's text).
    int CycleToolRadius(const Block& call, const std::string& noTool, const char* offsetKey, double& radius);

    CLumoCFLBuffer_802DM* m_buffer = nullptr;
    // The list the cycles append to: the block pass's list while it runs.
    BlockList* m_cycleTarget = &blocks;
    // Set by Run while the block pass may take the label pass's labels.
    bool m_labelsScanned = false;
};
