#pragma once
// The translator: turns the part program in the global program buffer into the tool-path points
// that the run loops play, the machining view draws and the crash checks walk. One dialect (the
// SINUMERIK 802 words, R parameters, labels) serves every controller kind.
//
// A run has three stages: TranslateProgram reads the text line by line into a block list with
// absolute machine targets (LumoCLFCommand.cpp), BuildToolPath turns the blocks into points with
// chords of at most m_dChordTol on arcs, and DensifyPath inserts tool-change points and splits
// long segments (LumoCLFCommandPath.cpp). The arc geometry is in LumoCLFCommandArcs.cpp.
// Everything runs on the GUI thread.
//
// Jumps and sub-program calls are followed while the lines are read (LumoCLFCommandFlow.cpp):
// loops are unrolled into the blocks, a called sub-program's blocks stand where it is called,
// once per repetition. The program buffer is only read: the main program is the buffer's text as
// it stands (edits not yet saved included), a sub-program the text of its file, read once a run.
//
// The block list is a window: while the lines are read, every block that nothing read later can
// change any more (FinalBlocks) becomes points at once and is dropped, all but the last of them,
// whose target the next block starts from. A step that looks at later blocks before it changes a
// block (a corner between two moves, cutter-radius compensation) must keep FinalBlocks below the
// blocks it still may change. Messages of the points made on the way are held back until
// BuildToolPath, so that they come after those of the reading, as when the stages run one after
// the other. The points are kept compactly (ToolPathPointStore) and read as whole records.
#include "nc/NcEnvironment.h"
#include "nc/SiemensCodeClass.h"
#include "state/ToolPathPoint.h"
#include "state/ToolPathPointStore.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLumoCFLBuffer;
class CLumoCLFCommand;
class FanucCodeClass;

// A canned cycle LCYC60, 61, 75, 82 .. 85: appends its blocks for the current block (through
// AppendCycleBlock); 0 when the cycle refused (it has reported why). The hook in place at start
// is the translator's own cycles (ExpandCycle); without a hook a cycle block is dispatched by its
// other words. Gives back the hook it replaced.
using CycleHook = int (*)(CLumoCLFCommand& translator, SiemensCodeClass& block);
CycleHook SetCycleHook(CycleHook hook);

class CLumoCLFCommand {
public:
    using Point3 = std::array<double, 3>;
    using PointArray = ToolPathPointStore;
    // Bounds that keep a typed huge radius or distance from exhausting memory.
    static constexpr int kMaxArcChords = 100000;
    static constexpr int kMaxSegmentSplits = 100000;
    // ... and the whole path: past this a run is refused, not tried.
    static constexpr size_t kMaxPathPoints = 4000000;
    // Blocks a translation makes, loops included: an endless loop of long bodies is stopped here.
    static constexpr size_t kMaxBlocks = 500000;
    // Lines a translation reads, loops included: every line costs work whether it makes a block
    // or not, so an endless loop of empty lines or comments is stopped here.
    static constexpr size_t kMaxLinesRead = 2000000;
    // ... and the text they hold: a loop over a few very long lines is stopped as well.
    static constexpr size_t kMaxTextRead = size_t(16) << 20;
    // What a translation may hold at once, blocks and points together (bytes): past this it is
    // refused with a message rather than left to exhaust the machine.
    static constexpr size_t kMaxTranslationBytes = size_t(1) << 30;
    // A radius may fall short of half the chord by this much (mm) before the circle is refused.
    static constexpr double kArcRadiusTolerance = 1e-6;
    // How far the end of an arc may lie off the circle its centre draws through its start (mm):
    // the path's chord tolerance, above what a centre rounded by hand misses by.
    static constexpr double kArcEndTolerance = 0.05;
    // Sub-programs may call sub-programs this deep (1: called from the main program).
    static constexpr int kMaxCallDepth = 3;

    CLumoCLFCommand();
    virtual ~CLumoCLFCommand();
    CLumoCLFCommand(const CLumoCLFCommand&) = delete;
    CLumoCLFCommand& operator=(const CLumoCLFCommand&) = delete;

    // The whole translation: 1, or 0 with the point list empty (the reason has been shown).
    int Run();
    int TranslateProgram();
    int BuildToolPath();
    int DensifyPath();

    // 1 when 1 <= tool (as a byte) <= the pocket count; otherwise shows TOOL/NOTOOL.
    int CheckToolNumber(int tool);
    void ApplyFrames(SiemensCodeClass& block);
    void KeepPositionOnOffsetChange(SiemensCodeClass& block);
    // The label list of the text in the buffer, one entry per line; 0 with the message set.
    int ScanLabels(std::vector<std::string>& labels, std::vector<int>& jumpHistory, std::string& message);
    // The index of the first entry equal to the label among the entries first .. last, or -1.
    static int FindLabelLine(const std::vector<std::string>& labels, const std::string& label, int first, int last);
    // Gives every arc given by CR, AR or an intermediate point its centre offsets.
    void ResolveArcs();

    // Contour passes over the block list from block `first` on (the block before it is where the
    // contour starts), before the blocks become points (LumoCLFCommandContour.cpp).
    using BlockList = std::vector<std::unique_ptr<SiemensCodeClass>>;
    // A CHF= on a straight move followed by a straight move: the corner cut by one more block.
    // Both stop and say false when the blocks would no longer fit the translation's memory.
    bool ExpandChamfers(BlockList& blocks, size_t first = 1);
    // An RND= on such a corner: the corner replaced by fifteen short straight blocks. 1, 0 as
    // above, -1 when a fillet is longer than a leg of its corner (the reason has been shown).
    int ExpandRoundings(BlockList& blocks, size_t first = 1);
    // The chamfer a-b of length `length` across the corner c between p0 -> c and c -> p2, in the
    // plane's coordinates (a and b are c elsewhere): 1, or 0 when none fits.
    static int ChamferPoints(const Point3& p0, const Point3& c, const Point3& p2, double length, int plane, Point3& a,
                             Point3& b);
    // The fillet of the radius across that corner: 16 points appended and 1, or 0 when none fits.
    static int RoundingPoints(const Point3& p0, const Point3& c, const Point3& p2, double radius, int plane,
                              std::vector<Point3>& out);
    // The first block after i that wrote a plane axis or changed the centre offsets; -1 for none.
    int FindNextMotionBlock(size_t i) const;
    // Cutter-radius compensation (G41, G42, G40) of the blocks from `first` on: their plane
    // coordinates become those of the cutter's centre, corner arcs inserted where the offset
    // elements part. 0 with the reason shown.
    int CompensateBlocks(size_t first = 1);
    // The edge of a point from a compensation code and its register: 1, or 0 with the reason shown.
    int CheckCompensationRegister(int code, int number, ToolPathPoint& point) const;
    // A copy of the block at the end of the block list, with the motion code and target given.
    SiemensCodeClass& AppendCycleBlock(const SiemensCodeClass& block, int motion, const Point3& target);

    // Canned cycles (LumoCLFCommandCycles.cpp, LumoCLFCommandPocket.cpp). A cycle turns the R
    // parameters of the block into tool positions in machine coordinates, straight moves only.
    struct CyclePoint {
        Point3 at;
        int32_t kind;     // 0 rapid, 1 feed
        int32_t spindle;  // 0 stopped, 1 clockwise, 2 counter-clockwise; -1: the block's own
    };
    // The points of one cycle call. They grow up to the room given; a point past it or at a
    // position no double holds is not kept, and the cycle then refuses with a message.
    struct CyclePoints {
        explicit CyclePoints(size_t room) : room(room) {}
        // times copies of the point.
        void Add(const Point3& at, int kind, int spindle = -1, int times = 1);
        bool Failed() const { return full || outOfRange; }
        std::vector<CyclePoint> points;
        size_t room;
        bool full = false, outOfRange = false;
    };
    // The cycle of the block (its m_cCycle) with a block appended per point: 1, or 0 when the
    // cycle refused (the reason has been shown).
    int ExpandCycle(SiemensCodeClass& block);
    // Each appends the cycle's points to out: 1, or 0 after the reason was shown. The hole
    // patterns leave the block's target X and Y at the last hole; nothing else changes the block.
    int Cycle82(const SiemensCodeClass& block, CyclePoints& out);  // drilling with dwell
    int Cycle83(const SiemensCodeClass& block, CyclePoints& out);  // deep-hole drilling
    int Cycle84(const SiemensCodeClass& block, CyclePoints& out);  // tapping
    int Cycle85(const SiemensCodeClass& block, CyclePoints& out);  // boring
    int Cycle60(SiemensCodeClass& block, CyclePoints& out);        // holes on a line
    int Cycle61(SiemensCodeClass& block, CyclePoints& out);        // holes on a circle
    int Cycle75(const SiemensCodeClass& block, CyclePoints& out);  // rectangular pocket

    void DeleteBlocks();
    void DeletePoints();
    void ClearLabelList() { m_lstLabels.clear(); }
    void ClearJumpHistory() { m_aJumpHistory.clear(); }

    // A point of a FANUC lathe block, completed from the block (tool offsets, modal words, feed,
    // spindle) and appended. The block's X and Z position (m_posX, m_posZ) places a first point
    // of a block without axis words; its work offset is taken from m_centreX and m_centreZ.
    int AddFanucPoint(FanucCodeClass block, ToolPathPoint point, int8_t arcDirection);
    // For an offset number 1 .. 99: X += (geometry + wear X) / 2 (X is a diameter), Z += geometry
    // + wear Z of that FANUC lathe tool offset; other numbers leave the point as it is.
    static void AddFanucXOffset(int number, ToolPathPoint& point);
    static void AddFanucZOffset(int number, ToolPathPoint& point);

    // Points.
    void AppendPoint(const SiemensCodeClass& block, ToolPathPoint& point, int8_t arcDirection);
    void ApplyToolOffsets(const SiemensCodeClass& block, ToolPathPoint& point);
    int FindActiveToolEdge(const SiemensCodeClass& block, int& tool, uint8_t& edge) const;
    void AddArcPointsXY(int line, const SiemensCodeClass& block, const Point3& start, double x, double y, double z, double i, double j);
    void AddArcPointsZX(int line, const SiemensCodeClass& block, const Point3& start, double x, double y, double z, double k, double i);
    void AddArcPointsYZ(int line, const SiemensCodeClass& block, const Point3& start, double x, double y, double z, double j, double k);
    void AddRadiusArcPointsXY(int line, const SiemensCodeClass& block, const Point3& start, double x, double y, double z);
    void AddRadiusArcPointsZX(int line, const SiemensCodeClass& block, const Point3& start, double x, double y, double z);
    void AddRadiusArcPointsYZ(int line, const SiemensCodeClass& block, const Point3& start, double x, double y, double z);

    // Arc geometry. (u, v) are the plane's coordinates: G17 (X, Y), G18 (Z, X), G19 (Y, Z);
    // the direction is the motion code, 2 clockwise, 3 counter-clockwise; AR is in degrees.
    void CentreFromRadiusXY(const SiemensCodeClass& block, const Point3& start, double& cx, double& cy);
    void CentreFromRadiusZX(const SiemensCodeClass& block, const Point3& start, double& cz, double& cx);
    void CentreFromRadiusYZ(const SiemensCodeClass& block, const Point3& start, double& cy, double& cz);
    // 0 for AR below 0 or above 359.999.
    int ArcEndFromAngle(double su, double sv, double cu, double cv, double ar, int direction, double& eu, double& ev,
                        double& radius);
    // 0 for AR below 0.1 or above 359.999.
    int RadiusFromChordAndAngle(double su, double sv, double eu, double ev, double ar, double& radius);
    // 0 for AR below 0.001 or above 359.999 or a direction other than 2 and 3.
    int ArcCentreFromAngle(double su, double sv, double eu, double ev, double ar, int direction, double& cu, double& cv);
    // The direction 2 or 3, or 0 for collinear points (nothing written).
    int CircleThroughThreePoints(double su, double sv, double eu, double ev, double mu, double mv, double& cu, double& cv,
                                 double& radius);
    static int ArcDirectionOfThreePoints(double su, double sv, double eu, double ev, double mu, double mv);
    // Arc point lists into the caller's array (appended).
    void ArcPointListXY(int direction, const Point3& start, double xe, double ye, double z, double i, double j, std::vector<Point3>& out);
    void ArcPointListZX(int direction, const Point3& start, double xe, double y, double ze, double k, double i, std::vector<Point3>& out);
    void ArcPointListYZ(int direction, const Point3& start, double x, double ye, double ze, double j, double k, std::vector<Point3>& out);
    void RadiusArcPointListXY(double cr, int direction, const Point3& start, double xe, double ye, double z, std::vector<Point3>& out);
    void RadiusArcPointListZX(double cr, int direction, const Point3& start, double xe, double y, double ze, std::vector<Point3>& out);
    void RadiusArcPointListYZ(double cr, int direction, const Point3& start, double x, double ye, double ze, std::vector<Point3>& out);

    // The buffer translated (the global program buffer unless a test sets another).
    void SetBuffer(CLumoCFLBuffer* buffer) { m_pBuffer = buffer; }
    const NcEnvironment& Environment() const { return m_env; }
    // The files of the sub-programs the last translation read, by directory index: its points'
    // m_nProgram names them (the main program is the environment's selectedProgram).
    const std::map<int, std::string>& ProgramFiles() const { return m_programFiles; }

    int m_nPointCount = 0;
    double m_dChordTol = 0.05;
    double m_dArcRadius = 0;
    Point3 m_ptCurrent = {0.0, 20.0, 0.0};  // current machine position; translation starts here
    Point3 m_ptPrevious = {0.0, 0.0, 0.0};
    PointArray m_aPoints;
    std::vector<std::unique_ptr<SiemensCodeClass>> m_aBlocks;
    std::vector<int> m_aJumpHistory;
    std::vector<std::string> m_lstLabels;
    int32_t m_nReserved = 1;
    // What a translation may hold at once (kMaxTranslationBytes unless a test makes it smaller).
    size_t m_nMaxTranslationBytes = kMaxTranslationBytes;

private:
    struct PlaneAxes {
        int u, v, w;  // first, second and third axis index
    };
    static PlaneAxes AxesOf(int plane);
    // The text of a program a translation reads, with its label list (one entry per line) and,
    // once a jump needs them, the starts of its lines.
    struct ProgramSource {
        std::string text;
        std::vector<std::string> labels;  // a sub-program's; the main program's are m_lstLabels
        std::vector<uint32_t> lineStarts;
        // 0 when the text has no such line; the end of the text is the line after the last.
        int LineStart(int line, const char*& start);
    };
    // One program being translated: the main program (depth 0) or a called sub-program.
    struct Level {
        ProgramSource& source;
        std::vector<std::string>& labels;
        std::vector<int>& jumpHistory;
        int program;  // index in the program directory
        int depth;
        int lineIndex;
        const char* cursor;  // where the next line starts
    };
    int ScanLabelsOf(const char* text, std::vector<std::string>& labels, std::vector<int>& jumpHistory,
                     std::string& message);
    // The lines of a program from the cursor on: 1 its text ended, 0 failed (the reason has been
    // shown), 2 it ended itself (M2, M30, and RET in a sub-program).
    int TranslateLines(SiemensCodeClass& current, Level& level);
    // One line (it is changed): 1 go on, 0 failed, 2 the program ended.
    int TranslateLine(SiemensCodeClass& current, std::string& line, Level& level);
    // After each line: the blocks nothing later changes become points.
    void FinishLine();
    int HandleJump(SiemensCodeClass& current, const std::string& line, Level& level, std::string& message);
    // The call of a sub-program from a line of the level, repeated: 1, or 0 with the reason shown.
    int CallSubprogram(SiemensCodeClass& current, Level& caller, int program, const std::string& name, int repeat);
    int TranslateSubprogram(SiemensCodeClass& current, ProgramSource& source, int program, int depth);
    // The text of a called program, read and scanned at its first call; null with the reason shown.
    ProgramSource* SubprogramSource(int program, const std::string& name);
    int Dispatch(SiemensCodeClass& current);
    SiemensCodeClass& AppendCopy(const SiemensCodeClass& block);
    int DispatchMotion(SiemensCodeClass& current);
    // 0 with the error shown for a circle without centre data, with a radius below half its chord
    // or with its end off the circle its centre draws through its start.
    int CheckArc(const SiemensCodeClass& copy, const Point3& start);
    // 0 with the error shown for a feed move at a programmed feed of 0 or less.
    int CheckFeed(const SiemensCodeClass& copy);
    // 0 with the error shown for an opening angle AR no arc can be worked out from.
    int CheckOpeningAngle(const SiemensCodeClass& copy, bool endGiven);
    void RotateIntoFrame(SiemensCodeClass& copy, const Point3& start, const SiemensCodeClass& current);
    // ResolveArcs for the blocks [first, last), each after the one before it.
    void ResolveBlocks(size_t first, size_t last);
    // The blocks at the front of the list that nothing read later changes: all but the last,
    // which a jump may still copy as it stands, once the blocks before it are resolved.
    size_t FinalBlocks(size_t resolved) const { return resolved; }
    // Points for the blocks before `last` not yet built (none once the path is refused).
    void BuildBlocks(size_t last);
    // Drops the built blocks but the last; says how many went.
    size_t DropBuiltBlocks();
    // False when the path is refused (m_refusal says why).
    bool BuildBlock(const SiemensCodeClass& block);
    // The state of stage 2 for a path that starts now.
    void StartPath();
    void FailTranslation();

    // The chord points of an arc about a centre, the end point last; R is measured at the end,
    // or given (radius > 0).
    void ArcChords(int direction, double su, double sv, double eu, double ev, double cu, double cv, double radius,
                   std::vector<std::pair<double, double>>& out);
    bool CentreFromRadius(double cr, int direction, double su, double sv, double eu, double ev, double tolU, double tolV,
                          double& cu, double& cv, bool strictChord);
    void AddArcPoints(int line, const SiemensCodeClass& block, const Point3& start, const Point3& end, PlaneAxes axes,
                      double cu, double cv, double radius);
    void SetToolData(const SiemensCodeClass& block, ToolPathPoint& point);
    // 0 after showing the cycle text of the section and key for the block's line.
    static int RefuseCycle(const SiemensCodeClass& block, const char* section, const char* key);
    // 1 when the cycle's points are complete, else 0 with the reason shown.
    static int CheckCyclePoints(const SiemensCodeClass& block, const CyclePoints& out);
    // The drilling cycle that a hole pattern's R115 names, at the block's target.
    int DrillHole(SiemensCodeClass& block, int cycle, CyclePoints& out);
    int DrillPattern(SiemensCodeClass& block, int cycle, const std::vector<std::array<double, 2>>& holes,
                     CyclePoints& out);
    // At least the number of points the block makes (a full circle for an arc).
    size_t ArcPointBound(const SiemensCodeClass& block, const double* start) const;
    // The bytes of the blocks and program texts held and of points of this many bytes;
    // RefuseMemory reports TOOMUCHMEMORY and says true when they would not fit
    // m_nMaxTranslationBytes.
    size_t HeldBytes(size_t pointBytes) const;
    bool RefuseMemory(size_t pointBytes);
    // Whether this many more blocks fit the translation's memory.
    bool RoomForBlocks(size_t more) const;
    // Reports TOOMANYPOINTS and says true when a path of this many points is too long.
    bool RefuseLongPath(size_t points);
    // The words a point takes from its block (everything but the position and the tool offsets).
    void FillFromBlock(const SiemensCodeClass& block, ToolPathPoint& point, int8_t arcDirection);
    void AppendNewPoint(const SiemensCodeClass& block, int line, double x, double y, double z, int8_t arcDirection);
    // The tool offsets of a point with these words at `at`; previous: the position of the point
    // before it, if any.
    void OffsetPoint(const SiemensCodeClass& block, const ToolPathPoint& words, Point3& at, const Point3* previous);
    // True when OffsetPoint would change nothing in the point (whatever its position).
    bool OffsetLeavesPoint(const SiemensCodeClass& block, const ToolPathPoint& point) const;
    // The points of one block go out through these: StartPoints with their words, then each
    // position. The one-stop-per-line rule and DensifyPath's counts are applied on the way.
    void StartPoints(ToolPathPoint& words);
    void EmitPoint(const Point3& at);
    Point3 LastPosition() const;
    // Messages of stage 2, held back while the lines are read.
    void ReportUnknownTool(int tool);
    void ReportEdge(int edge);
    void FlushReports();

    // Segments longer than these are split (mm): every 10 of feed, every 30 of rapid, divided by
    // the density.
    struct SplitLengths {
        explicit SplitLengths(int density) : feed(10.0 / density), rapid(30.0 / density) {}
        double feed, rapid;
    };
    // DensifyPath's counts of the points [0, scanned): tool changes, points the splits insert and
    // segments split; fix: some point needs its split mark or its stop cleared.
    struct PathScan {
        bool valid = false, fix = false;
        int density = 1;
        SplitLengths lengths{1};
        size_t scanned = 0, changes = 0, inserted = 0, splits = 0;
        int32_t firstLine = 0, firstM = -1, lastTool = 0;
        Point3 last = {0.0, 0.0, 0.0};
    };
    static int SegmentParts(const Point3& a, const Point3& b, int motion, const SplitLengths& lengths);
    // One point more for the counts; true when the one-stop-per-line rule clears its stop.
    bool ScanPoint(const ToolPathPoint& words, const Point3& at);
    void ScanPoints(int density);
    // The points with the tool-change points before each change of tool (visit(point, run, kind):
    // kind 0 a point of the path, 2 a tool-change point with the old tool, 3 with the new one).
    // release: the points read are given back (the walk that copies them).
    template <class Visit>
    void WalkToolChanges(bool changes, bool clearMarks, bool release, Visit&& visit);
    // The path made again, with tool-change points, splits and one stop per line.
    void RebuildPath(bool changes, bool split, bool clearMarks, const SplitLengths& lengths);

    CLumoCFLBuffer* m_pBuffer;
    PathScan m_scan;
    bool m_bRunning = false;  // BuildToolPath and DensifyPath called by Run, nothing between
    NcEnvironment m_env;
    std::vector<std::pair<double, double>> m_scratch;
    double m_dArcSweep = 0, m_dArcStep = 0;  // of the chords ArcChords made last (radians)
    const SiemensCodeClass* m_pToolReported = nullptr;     // block whose tool was last reported
    const SiemensCodeClass* m_pOffsetReported = nullptr;   // block whose edge was last reported
    // Stage 2: started, the blocks of the list before this index are built, the block being built.
    bool m_bPathStarted = false;
    size_t m_nFirstUnbuilt = 0;
    const SiemensCodeClass* m_pBuilding = nullptr;
    Point3 m_ptPathEnd = {0.0, 0.0, 0.0};  // target of the last block built
    bool m_bAxisBlockBuilt = false;        // a block with an axis word was built, with this tool
    int32_t m_nAxisBlockTool = 0;
    // At least the points of the blocks built so far (a full circle for every arc); past
    // kMaxPathPoints the path is refused.
    size_t m_nPathBound = 0;
    // A refusal found while the lines are read waits for BuildToolPath, where the whole path's
    // refusal belongs: the reading goes on and reports what it finds, no more points are made.
    enum class Refusal { None, Points, Memory };
    Refusal m_refusal = Refusal::None;
    // The words of the block's points, the same with the stop cleared, which of them went out last.
    ToolPathPoint* m_pWords = nullptr;
    ToolPathPoint m_stopCleared;
    int m_nWordsOut = -1;
    struct HeldReport {
        bool edge;  // TOOLOFSOVERB, else NOTOOL
        int value;
    };
    bool m_bHoldReports = false;
    std::vector<HeldReport> m_aHeldReports;
    size_t m_nBlocksMade = 0;
    size_t m_nResolved = 1;  // the blocks of the list before this index have their arcs resolved
    // From the first block with a chamfer, a rounding or compensation on, the blocks wait for the
    // contour passes at the end of the reading; the block at m_nContourStart is where they start.
    bool m_bContourHeld = false;
    size_t m_nContourStart = 0;
    // The texts of a translation: the main program's, the sub-programs' by directory index.
    ProgramSource m_mainSource;
    std::map<int, std::unique_ptr<ProgramSource>> m_subprograms;
    std::map<int, std::string> m_programFiles;
    size_t m_nSourceBytes = 0;
    size_t m_nLinesRead = 0, m_nTextRead = 0;
    std::string m_strLoopLabel;  // the label of the last jump back, and the line it came from
    int m_nLoopLine = 0;
};
