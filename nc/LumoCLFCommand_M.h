#pragma once
// The FANUC 0i-M (milling) program executor: runs the part program in the FANUC-M program buffer
// block by block, with macro variables, loops and jumps, work offsets and data setting, and turns
// the executed blocks into tool-path points for the machining view.
//
// A run has four stages: Execute walks the text line by line and keeps one copy of the modal
// block record per executed line, with its target in machine coordinates (LumoCLFCommand_MLoop.cpp;
// the control flow in LumoCLFCommand_MFlow.cpp, calls and returns in LumoCLFCommand_MCalls.cpp,
// reference returns, polar and angle words and the drilling cycles' hand-over in
// LumoCLFCommand_MMotion.cpp, the drilling cycles in LumoCLFCommand_MDrill.cpp), transforms the
// finished sections (scaling, mirror, rotation, figure copy: LumoCLFCommand_MTransform.cpp) and at
// the end runs the finishing passes (radius arcs, corner rounding, chamfers:
// LumoCLFCommand_MFinish.cpp; cutter-radius compensation: LumoCLFCommand_MCutComp.cpp);
// BuildToolPath turns the blocks into points, arcs into chords of at most m_dChordTol
// (LumoCLFCommand_MArcs.cpp); CheckBlockListEmpty; and DensifyPath inserts the tool-change points
// and splits long segments (LumoCLFCommand_MPoints.cpp). Offsets, coordinate systems and the arc
// centres of radius-programmed arcs are in LumoCLFCommand_MOffsets.cpp.
//
// Sub-programs are read from their files into texts of the run's own; the program buffer is only
// read (a copy of its text is taken under its lock when the run starts), so that however a run
// ends the user's program stays as it was. Calls nest up to kCallLevels - 1 deep; the lines a run
// reads, the blocks it keeps and the steps of one drilling cycle are bounded.
//
// Units are mm and seconds; angles of the arc operations are radians. Errors are reported in the
// output list and a message box with the "CNCCODE" texts; a failed run leaves both lists empty.
// Offsets and work offsets changed by the program (G10) change only the run's copy of them, so
// that nothing the program sets outlives its run. Everything runs on the caller's thread.
#include "nc/CutCompElement.h"
#include "nc/FanucCodeClass_M.h"
#include "nc/FanucMEnvironment.h"
#include "state/ToolPathPoint.h"
#include "state/ToolPathPointStore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CLumoCFLBuffer_M;

class CLumoCLFCommand_M {
public:
    using Point3 = std::array<double, 3>;

    // "Not set" in the point record.
    static constexpr double kNotSet = 4294967295.0;
    static constexpr float kNoSpeed = ToolPathPoint::kSpeedNotProgrammed;
    static constexpr int kCallLevels = 14;       // call depths 0 ... 13
    static constexpr int kMaxOpenLoops = 3;
    static constexpr int kMaxLineRuns = 10000;   // executions of one loop or jump line per call
    static constexpr int kToolChangePoints = 20;
    static constexpr int kEndMarkBase = 100;     // an ending block's line index is -(line + 100)
    static constexpr int kMaxRepetitions = 100;  // of a call
    static constexpr int kMaxCallArgumentSets = 10;  // I, J, K of a macro call
    static constexpr int kMaxDrillSteps = 25000;     // of one drilling-cycle block
    static constexpr int kMaxDrillRepetitions = 50;  // K, where the cycle bounds it
    static constexpr int kMaxPecks = 50;
    static constexpr int kCornerRoundPoints = 16;
    // Alarm numbers the executor leaves for the alarm display.
    static constexpr int kAlarmPlane = 21;          // a corner whose block before is not in G17
    static constexpr int kAlarmCorner = 52;         // a corner whose block after does not move
    static constexpr int kAlarmCornerGeometry = 55;  // no rounding or chamfer fits the corner
    static constexpr int kAlarmCornerCode = 57;     // a corner after a reference or offset block
    static constexpr int kAlarmCallNesting = 77;    // calls nested deeper than the tables
    static constexpr int kAlarmTapSpeed = 203;      // M29 or S in a G84 block
    static constexpr int kAlarmTapMove = 204;       // a move after M29 outside G84
    // Bounds that keep an endless loop or a huge arc from exhausting memory: the translator's.
    static const size_t kMaxBlocks;
    static const size_t kMaxLinesRead;
    static const size_t kMaxPathPoints;
    static const int kMaxArcChords;
    static const int kMaxSegmentSplits;

    // One tool-path point. The shared point words carry the FANUC-M ones: m_bInterpolated (inserted
    // by the densification), m_fSpeed (S, kNoSpeed when not programmed), m_nBlockNo (N), m_fFeed,
    // m_nTool and m_nToolState (the tool mark and value the densification compares and copies),
    // m_dDwell, m_nMCode, m_nSpindle, m_nCoolant, m_nLine (block index: the program line),
    // m_nProgram, m_dX/Y/Z (machine position) and m_dZeroOffset (the work origin).
    struct point : ToolPathPoint {
        // Positions in m_anModal.
        enum Modal : int {
            NON_MODAL, MOTION, PLANE, DISTANCE, STROKE, UNIT, FEED_MODE, RADIUS_COMP, LENGTH_COMP, CYCLE,
            RETURN_LEVEL, SCALING, MACRO_MODAL, CSS, CUT_MODE, WORK, POLAR, kModalCodes
        };
        static constexpr int kNoCompensation = 255;

        point(int block, double x, double y, double z);
        // A copy with a new block index.
        point(const point& other, int block);
        point(const point& other) = default;
        point& operator=(const point& other) = default;

        int16_t m_anModal[kModalCodes] = {0, 0, 17, 90, 98, 21, 94, 40, 49, 80, 98, 50, 67, 97, 64, 54, 15};
        int32_t m_nMirrorM = 0;
        int32_t m_nOffsetH = 255;
        // kNoCompensation (G40), D for G41, D + 100 for G42; m_nCutComp tells G41 from G42.
        int32_t m_nRadiusCompCode = kNoCompensation;
        // G10: with L 0 or 2 the X, Y, Z words; with L 1 or 10 ... 13 the R word first.
        double m_adDataSetting[3] = {kNotSet, kNotSet, kNotSet};
        int32_t m_nDataL = -1;
        int32_t m_nDataP = -1;
    };
    // Points by the million in little memory: the shared words in the translator's compact store,
    // the executor's own words once per change (they change from block to block at most). Reading
    // gives whole point records; the last one appended stays at hand for the next. Not
    // thread-safe for writing.
    class PointList {
    public:
        class const_iterator;
        using value_type = point;

        PointList() = default;
        PointList(std::initializer_list<point> points);
        template <class It>
        PointList(It first, It last) {
            for (; first != last; ++first) push_back(*first);
        }
        PointList(PointList&& other) noexcept { swap(other); }
        PointList& operator=(PointList&& other) noexcept;
        PointList(const PointList&) = delete;
        PointList& operator=(const PointList&) = delete;

        size_t size() const { return m_base.size(); }
        bool empty() const { return m_base.empty(); }
        // Point i < size().
        point operator[](size_t i) const;
        point front() const { return (*this)[0]; }
        // The point appended last; size() > 0.
        const point& back() const { return m_last; }
        const_iterator begin() const;
        const_iterator end() const;

        void push_back(const point& p);
        // The point appended last once more, at another position; size() > 0.
        void AppendPosition(double x, double y, double z);
        void clear();
        void swap(PointList& other) noexcept;
        // The memory of the points before this index goes back; they are not read again.
        void ReleaseBefore(size_t i) { m_base.ReleaseBefore(i); }
        size_t Bytes() const;
        // The points without the executor's own words, taken out: the list is empty after.
        ToolPathPointStore TakeShared();

    private:
        // The executor's words of a point beyond the shared ones, held with zeroed padding.
        struct Own {
            int16_t modal[point::kModalCodes];
            int32_t mirrorM, offsetH, radiusCompCode;
            double dataSetting[3];
            int32_t dataL, dataP;
        };
        static void OwnOf(const point& p, Own& own);
        static void Apply(const Own& own, point& p);
        // The change of own words in effect at point i.
        size_t ChangeAt(size_t i) const;

        ToolPathPointStore m_base;
        std::vector<Own> m_own;                               // distinct own words
        std::unordered_multimap<uint64_t, uint32_t> m_ownIndex;  // hash -> record
        std::vector<std::pair<uint32_t, uint32_t>> m_changes;    // (first point, record)
        point m_last{0, 0.0, 0.0, 0.0};
    };

    // The loops and the IF/GOTO lines of the program text of one call level, found before it runs.
    struct WhileLabelId {
        int32_t doNumber = 0;  // 1 ... 3
        int32_t counter = 0;   // executions of the WHILE line
        int32_t whileLine = -1;
        int32_t endLine = -1;
    };
    struct IfThenLabelId {
        int32_t line = 0;
        int32_t counter = 0;
    };
    struct FlowLabels {
        std::vector<WhileLabelId> whileLabels;
        std::vector<IfThenLabelId> ifLabels;
        // Line -> entry, sorted by line (looked up per executed line).
        std::vector<std::pair<int, int>> whileAt, endAt;
        // Sequence number -> its first line, built at the first jump.
        std::unordered_map<int, int> firstLineOf;
        bool numbersIndexed = false;
        void Clear();
    };
    // One elementary step of a drilling cycle: target (machine coordinates), group-0 code (0, 4 a
    // dwell for the block's P, or the block's own code), motion (0 rapid, 1 feed) and spindle
    // state (0 stopped, 1 clockwise, 2 counter-clockwise).
    struct DrillStep {
        Point3 position{};
        int32_t group0 = 0;
        int32_t motion = 0;
        int32_t spindle = 0;
    };
    // Holds at most kMaxDrillSteps steps.
    using DrillSteps = std::vector<DrillStep>;

    // What a sub-program or macro call keeps to return.
    struct CallRecord {
        int programIndex = 0;
        size_t blockCount = 0;
        int lineIndex = -1;
        size_t textOffset = 0;
        int kind = 0;         // 98 (M98, G65), 66 (modal macro call), 721 / 722 (figure copy)
        int repetitions = 1;  // 1 ... 100
        std::array<double, 50> savedVariables{};  // #0 ... #49
    };

    CLumoCLFCommand_M();
    virtual ~CLumoCLFCommand_M();
    CLumoCLFCommand_M(const CLumoCLFCommand_M&) = delete;
    CLumoCLFCommand_M& operator=(const CLumoCLFCommand_M&) = delete;

    // The whole run: 1 with the points built, or 0 with both lists empty (the reason was shown).
    int Run();
    // 1 with the executed blocks in m_aBlocks (none for an empty buffer), 0 after a reported error.
    int Execute();
    // The executed blocks into points, the block list emptied.
    int BuildToolPath();
    void ClearAll();
    // 1 when the block list is empty (the point count refreshed); else ClearAll and 0.
    int CheckBlockListEmpty();
    // Tool-change points and split segments; always 1 (0 only for a path too long to hold).
    int DensifyPath();

    // Completes the point from the block and the previous point and appends it.
    void AppendPointFromBlock(const FanucCodeClass_M& block, point p);
    void AppendPointFromBlock(const FanucCodeClass_M& block, point p, PointList& list);
    // 1 when T lies in the magazine's range (1 ... 25, 1 ... 13 for the second magazine); else
    // the NOTOOL warning and 0.
    int CheckToolNumber(int tool);
    // The first block after i whose motion-word kind differs from block i's; -1 when none.
    int NextBlockOfOtherKind(int i) const;
    void SetAuxiliaryVector(double a, double b, double c) { m_ptAuxiliary = {a, b, c}; }

    // Offsets and coordinate systems. Codes 54 ... 59 are the work offsets; axes 0 X, 1 Y, 2 Z.
    // GetWorkOrigin: machine zero + the work offset (none for other codes) + the external offset;
    // outside a run (the MDI page) as the controller holds them now.
    int GetWorkOrigin(int code, Point3& origin);
    int AddWorkOriginAxis(int code, double& value, int axis);
    int AddWorkOriginToPoint(int code, point& p);
    // G43 adds, G44 subtracts the length offset H (1 ... 400) to z; H 0 and other codes nothing.
    void ApplyToolLength(int lengthCode, int h, point& p) const;
    // 0 (the point unchanged) for G41 or G42 with D outside 0 ... 400.
    int SetRadiusCompCode(int compCode, int d, point& p) const;
    int GetCutterRadius(int compCode, int d, double& radius) const;
    void ApplyCoordinateSystemCommand(FanucCodeClass_M& block);
    void KeepPositionOnOffsetChange(FanucCodeClass_M& block, const FanucCodeClass_M& previous) const;
    // G10 L2 (work offsets) and G10 L1, L10 ... L13 (tool offsets) of a block.
    void ApplyWorkOffsetData(const FanucCodeClass_M& block);
    void ApplyToolOffsetData(const FanucCodeClass_M& block);
    // The centre of an arc from its signed radius R and direction (2 clockwise, 3 counter-
    // clockwise): a positive R makes an arc of at most 180 degrees. The translator form, for the
    // MDI parser of the machining view, writes |R| to the arc radius given; the block form takes
    // plane, end, R and direction from the block and writes this object's arc radius.
    static void ArcCentreFromRadiusXY(double& arcRadius, double xe, double ye, double r, int direction,
                                      const Point3& start, double& cx, double& cy);
    static void ArcCentreFromRadiusZX(double& arcRadius, double ze, double xe, double r, int direction,
                                      const Point3& start, double& cz, double& cx);
    static void ArcCentreFromRadiusYZ(double& arcRadius, double ye, double ze, double r, int direction,
                                      const Point3& start, double& cy, double& cz);
    void ArcCentreFromRadius(const FanucCodeClass_M& block, const Point3& start, double& cu, double& cv);

    // Control flow. The scan fills the lists of a call level from the buffer's text: 1, or 0 with
    // the error text. The decision for one line: -1 error (text set); 0 execute the line (it may
    // have become the statement after THEN); 1 jump (line index and cursor at the target line);
    // 2 nothing to execute; 3 past a loop's END (line index at the END line, cursor after it).
    int ScanLoopsAndConditions(FlowLabels& labels, std::string& errText);
    int ExecuteControlFlow(const FanucCodeClass_M& block, std::string& line, FlowLabels& labels,
                           std::span<const double> macroVars, int& lineIndex, const char*& cursor,
                           std::string& errText);

    // Drilling cycles: the steps of a G73, G74, G76 (G7x) or G81 ... G89 (G8x) block starting at
    // start (the hole for G90, the current position for G91); first is non-zero when the block
    // before was no cycle block. The block's K is clamped in place. 1 with the steps, else 0 with
    // none: for a code the expansion does not take, or more than kMaxDrillSteps steps (both
    // reported).
    int ExpandDrillCycleG7x(int line, FanucCodeClass_M& block, const Point3& start, int first, DrillSteps& steps);
    int ExpandDrillCycleG8x(int line, FanucCodeClass_M& block, const Point3& start, int first, DrillSteps& steps);
    // The same as points appended to m_aPoints; 0 and nothing appended for a code the cycle does
    // not take (no message), or for too many steps (reported).
    int AppendDrillCycleG7x(int line, FanucCodeClass_M& block, const Point3& start, int first);
    int AppendDrillCycleG8x(int line, FanucCodeClass_M& block, const Point3& start, int first);

    // Transformations of the finished block list. ApplyTransformSection rescales, mirrors or
    // rotates the section at the end of the list that ran under the setting the current block
    // changes. FigureCopy appends the L - 1 copies of a G72.1 / G72.2 call's blocks and sets the
    // call's remaining repetitions to 0; 0 when the copies would pass the block bound (reported).
    void ApplyTransformSection(const FanucCodeClass_M& current);
    int FigureCopy(CallRecord& call);
    // The finishing passes. FillArcCentres gives every R arc its centre offsets: -1, or the index
    // of the first block whose R is too short for its chord. InsertCornerRounds and
    // InsertChamfers: -1, or the line index of the block that cannot be rounded or chamfered (the
    // pending alarm set). ApplyCutterCompensation: 1, or 0 after its error was reported.
    int FillArcCentres();
    int InsertCornerRounds();
    int InsertChamfers();
    int ApplyCutterCompensation();
    // The next block after i that moves in X or Y or on an arc (cycle steps left out); else the
    // block right after when it moves in Z only; else -1.
    int NextXYMotionBlock(size_t i) const;
    // The rounding arc of radius r between the legs from corner c to a and to b (XY): 16 points
    // from the tangent point on the first leg to the one on the second; 0 when none fits.
    static int CornerRoundPoints(const Point3& a, const Point3& c, const Point3& b, double r,
                                 std::array<Point3, kCornerRoundPoints>& out);
    // The points at distance d from corner c on its legs towards a and b; 0 when a leg is shorter.
    static int ChamferPoints(const Point3& a, const Point3& c, const Point3& b, double d, Point3& first,
                             Point3& second);
    // The crossing of the line through p at angle a with the line through q at angle b (degrees);
    // 0 with q when they are parallel.
    static int IntersectLinesByAngles(const Point3& p, double a, const Point3& q, double b, Point3& out);

    // Arcs of one G02/G03 block into points, the end point last: by the centre offsets (the
    // plane's first and second), the axis normal to the plane moving along (a helix); or by the
    // block's R. The direct forms append to m_aPoints, the copying forms to the list given.
    void ArcByCentreXY(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z,
                       double i, double j);
    void ArcByCentreZX(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z,
                       double k, double i);
    void ArcByCentreYZ(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z,
                       double j, double k);
    void ArcByCentreXYCopy(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z,
                           double i, double j, PointList& list);
    void ArcByCentreZXCopy(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z,
                           double k, double i, PointList& list);
    void ArcByCentreYZCopy(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z,
                           double j, double k, PointList& list);
    void ArcByRadiusXY(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z);
    void ArcByRadiusZX(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z);
    void ArcByRadiusYZ(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z);
    void ArcByRadiusXYCopy(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z,
                           PointList& list);
    void ArcByRadiusZXCopy(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z,
                           PointList& list);
    void ArcByRadiusYZCopy(int line, const FanucCodeClass_M& block, const Point3& start, double x, double y, double z,
                           PointList& list);

    // The buffer run (the global FANUC-M buffer unless a test sets another).
    void SetBuffer(CLumoCFLBuffer_M* buffer) { m_pBuffer = buffer; }
    // Read again from the controller; a run reads it at its start and again at its end.
    void RefreshEnvironment() { m_env = ReadFanucMEnvironment(); }
    const FanucMEnvironment& Environment() const { return m_env; }

    int m_nPointCount = 0;
    double m_dChordTol = 0.05;
    double m_dArcRadius = 0.0;
    Point3 m_ptStart = {0.0, 20.0, 0.0};  // the run's first target
    // Absolute words measured from the work zero of the modal G54-G59 from the first block (an
    // MDI program), not from the start point until a block names one.
    bool m_bStartInWorkSystem = false;
    Point3 m_ptAuxiliary = {0.0, 0.0, 0.0};
    PointList m_aPoints;
    // Asked with the path once it is built and before it is densified, when set: false ends the
    // run (the check has said why). The MDI start's travel test.
    std::function<bool(const PointList&)> m_acceptPath;
    std::vector<std::unique_ptr<FanucCodeClass_M>> m_aBlocks;
    int32_t m_nFirstRun = 1;

private:
    struct PlaneAxes {
        int h, v, n;  // first and second axis of the plane, the axis normal to it
    };
    static PlaneAxes AxesOf(int plane);
    // An arc by its centre offsets, started where `from` ends, whose end lies on its circle
    // within the path's tolerance; any other block passes.
    static bool ArcEndOnCircle(const FanucCodeClass_M& from, const FanucCodeClass_M& b);

    // The working state of one run.
    struct RunContext {
        FanucCodeClass_M modal;  // carries the modal state from block to block
        std::vector<double> macroVars = std::vector<double>(FanucCodeClass::kMacroVariables, 0.0);
        std::array<FlowLabels, kCallLevels> flow;
        std::array<CallParamList, kCallLevels> modalCallArgs;  // the stored arguments of G66
        std::array<CallRecord, kCallLevels> calls;             // calls[d]: the call into depth d
        // The texts the run reads, by program-directory index (the main program's is the copy
        // of the buffer), each read once; levels[d] is the one of depth d.
        std::map<int, std::unique_ptr<CLumoCFLBuffer_M>> programs;
        std::array<CLumoCFLBuffer_M*, kCallLevels> levels{};
        // The modal macro call: the depth G66 was programmed at (-1 none), its program and
        // repetitions; its arguments are modalCallArgs of that depth.
        int modalCallDepth = -1;
        int modalCallProgram = 0;
        int modalCallRepetitions = 1;
        std::string line;
        int lineIndex = -1;
        const char* cursor = nullptr;
        int depth = 0;
        int cycleStart = 1;  // the next canned cycle starts a new series
        size_t linesRead = 0;  // passes, and the lines of every text scanned for a call
        int mainLines = 0;
        bool scaleCentreGiven[3] = {false, false, false};  // in the line just parsed
    };
    enum class Pass { Next, End, Failed };
    // How a step of one pass ends: on to the next step, on to the steps after the motion (M30,
    // calls, returns), the pass is over, or the run failed (reported).
    enum class Step { Continue, AfterMotion, Done, Failed };
    enum class Family { Scaling = 1, Mirror = 2, Rotation = 4 };
    int StartRun(RunContext& run);
    Pass ExecutePass(RunContext& run);
    Pass AtEndOfText(RunContext& run);
    Pass StepControlFlow(RunContext& run, bool& executeLine);
    int CheckBlockRules(const RunContext& run);
    Step ExecuteTransforms(RunContext& run);
    Step ExecuteNonModal(RunContext& run);
    Step ExecuteMotion(RunContext& run);
    Step ExecuteCycle(RunContext& run);
    int ResolveAngleWord(const RunContext& run, FanucCodeClass_M& block);
    Pass AfterMotion(RunContext& run);
    Pass EndOfProgram(RunContext& run);
    FanucCodeClass_M& AppendCopy(const FanucCodeClass_M& block, int line);
    FanucCodeClass_M& AppendStill(int line);
    bool RefuseEndlessRun(const RunContext& run);
    void ReportError(const std::string& text);
    void ReportCnc(const char* key, const std::string& argument);
    // The program line of a block's line index (an ending block's decoded).
    static int SourceLine(int lineIndex) { return lineIndex >= 0 ? lineIndex : -lineIndex - kEndMarkBase; }
    // The text of a kept block's source line.
    std::string LineText(const RunContext& run, const FanucCodeClass_M& block) const;

    // Calls and returns.
    Pass CallProgram(RunContext& run, int kind, int number, int repetitions, const std::vector<CallParam>& args);
    int AssignCallArguments(RunContext& run, const std::vector<CallParam>& args);
    // The end of a called program's text (or its M99): another repetition, or back to the caller.
    Pass EndOfCall(RunContext& run);
    Pass ModalMacroCall(RunContext& run);
    CLumoCFLBuffer_M* ProgramText(RunContext& run, int index, const std::string& path);
    void EnterLevel(RunContext& run, int depth);

    // Transformations.
    static bool HasFamily(const FanucCodeClass_M& block, Family family);
    static bool SameSetting(const FanucCodeClass_M& a, const FanucCodeClass_M& b, Family family);
    void TransformSection(Family family);
    static void TransformBlock(FanucCodeClass_M& block, Family family);
    // The position p (machine coordinates) in the frame that the block's setting of the family
    // will transform: where to go on from after a setting changes.
    static Point3 IntoFrame(const FanucCodeClass_M& block, Family family, const Point3& p);

    // Compensation and the finishing passes.
    static bool MovesInPlane(const FanucCodeClass_M& block);
    // A run's blocks that no later step changes get their points while the program still runs
    // and go, so that a long program never holds all its blocks: those that no finishing pass,
    // transformation or figure copy touches, up to the last one that the compensation pass
    // leaves as it is (kept, at m_nHead, as the start of the rest).
    void MakePointsEarly(const RunContext& run);
    bool NoPassTouches(const FanucCodeClass_M& block) const;
    // What the compensation pass does to block k of a stretch without compensation.
    void CompensateUncompensated(size_t k);
    // The first block the finishing passes and BuildToolPath see.
    size_t FirstKept() const { return m_nHead < 0 ? 0 : size_t(m_nHead); }
    // Corner rounding or chamfering over the whole list: -1, or the line that cannot be done.
    int CornerPass(bool chamfer);

    // Drilling cycles, both forms: the steps of one block (pointForm: as the point-list form
    // writes them).
    int DrillCycleG7x(int line, FanucCodeClass_M& block, const Point3& start, int first, bool pointForm,
                      DrillSteps& steps);
    int DrillCycleG8x(int line, FanucCodeClass_M& block, const Point3& start, int first, bool pointForm,
                      DrillSteps& steps);
    int AppendDrillPoints(int line, FanucCodeClass_M& block, const Point3& start, const DrillSteps& steps);
    void ReportTooManyDrillSteps(int line);
    // The level a cycle returns to with G98 (machine z).
    double InitialLevel(const Point3& start, bool pointForm) const;

    // Control flow.
    int EvaluateFlowCondition(const std::string& condition, std::span<const double> macroVars, std::string& error);
    // The bracketed condition between from and to: 1 holds, 0 does not, -1 with the error text.
    int DecideCondition(const std::string& line, size_t from, size_t to, std::span<const double> macroVars,
                        const char* formKey, const char* valueKey, std::string& errText);
    int JumpToNumber(const std::string& target, const std::string& line, FlowLabels& labels,
                     std::span<const double> macroVars, int& lineIndex, const char*& cursor, std::string& errText);
    int MoveToLine(int line, const char*& cursor) const;

    // Points.
    void AppendPoint(const FanucCodeClass_M& block, point& p, PointList& list);
    int ApplyTool(const FanucCodeClass_M& block, point& p);
    void SetFeed(const FanucCodeClass_M& block, point& p) const;
    void CopyModalState(const FanucCodeClass_M& block, point& p) const;
    void AppendBlockPoints(const FanucCodeClass_M& block, const Point3& start);
    // Completes the point from the block and the point before in the list; false (nothing to
    // append) when the list is full (reported).
    bool CompletePoint(const FanucCodeClass_M& block, point& p, const PointList& list);
    // Its two halves: the position rules (against the point before, if any), and the block's words.
    void PlacePoint(const FanucCodeClass_M& block, point& p, const point* last) const;
    void TakeBlockWords(const FanucCodeClass_M& block, point& p);
    bool RefuseLongPath(size_t points);
    void ArcByCentre(int line, const FanucCodeClass_M& block, const Point3& start, const Point3& end, PlaneAxes axes,
                     double first, double second, PointList& list);
    void ArcByRadius(int line, const FanucCodeClass_M& block, const Point3& start, const Point3& end, PlaneAxes axes,
                     double tolH, double tolV, PointList& list);
    void AppendArc(int line, const FanucCodeClass_M& block, const Point3& start, const Point3& end, PlaneAxes axes,
                   double ch, double cv, double r, bool helix, PointList& list);

    CLumoCFLBuffer_M& RunText() const { return m_pText ? *m_pText : *m_pBuffer; }

    CLumoCFLBuffer_M* m_pBuffer;
    CLumoCFLBuffer_M* m_pText = nullptr;  // the text the run reads now (null outside a run)
    const FanucCodeClass_M* m_pFailedBlock = nullptr;  // the block a finishing pass refused
    FanucMEnvironment m_env;
    FanucMEnvironment::ToolOffsets m_runStartTools;  // the tool offsets as the run found them
    std::set<int> m_toolsReported;                   // tools already reported while building points
    bool m_bPathTooLong = false;
    bool m_bExecuting = false;                       // Execute runs: the run's own offsets count
    bool m_bEarlyPoints = false;                     // Run executes: MakePointsEarly at work
    long m_nHead = -1;                               // the kept block whose points are made
    CutCompPoint m_compPrevious;                     // the compensation pass's element at m_nHead
};

// Sequential reading: the shared words are filled once per run of the store, the own words once
// per change; dereferencing gives a record that stays valid until the iterator moves.
class CLumoCLFCommand_M::PointList::const_iterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = point;
    using difference_type = std::ptrdiff_t;
    using pointer = const point*;
    using reference = const point&;

    const_iterator() = default;
    const_iterator(const PointList* list, size_t index) : m_list(list), m_index(index) {}
    reference operator*() const;
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
        ++m_index;
        return *this;
    }
    void operator++(int) { ++m_index; }
    const_iterator operator+(difference_type n) const { return const_iterator(m_list, m_index + size_t(n)); }
    bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
    size_t Index() const { return m_index; }

private:
    const PointList* m_list = nullptr;
    size_t m_index = 0;
    mutable size_t m_run = SIZE_MAX, m_change = SIZE_MAX;
    mutable point m_point{0, 0.0, 0.0, 0.0};
};

inline CLumoCLFCommand_M::PointList::const_iterator CLumoCLFCommand_M::PointList::begin() const {
    return const_iterator(this, 0);
}
inline CLumoCLFCommand_M::PointList::const_iterator CLumoCLFCommand_M::PointList::end() const {
    return const_iterator(this, size());
}
