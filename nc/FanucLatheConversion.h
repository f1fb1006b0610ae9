#pragma once
// FANUC lathe program text into tool-path points, without the whole-program translator: the MDI
// run converts its short text with it, and AUTO converts a FANUC lathe program the same way.
// X is a diameter in the text and a radius in the points; G90/G92/G94 become four straight moves;
// G70-G73 cut their contour blocks P..Q; G74/G75 peck their grooves and G76 cuts its thread
// passes; drilling cycles and sub-program calls make no points. GUI thread only.
#include "nc/FanucCodeClass.h"
#include "nc/FanucLatheCycles.h"
#include "state/ToolPathPoint.h"
#include "state/ToolPathPointStore.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class CLumoCLFCommand;

// Values of the FANUC lathe that the shared controller state does not keep; the lathe's screens
// set them. X values are diameters.
struct FanucLatheSettings {
    int xOffset = 0, zOffset = 0;  // active tool-offset numbers
    bool inputScaleOn = false;
    double inputScale = 1.0;
    std::array<double, 2> g30{};        // second reference position X, Z
    std::array<double, 2> workShift{};  // X, Z
    // G54 .. G59 X, Z and EXT, taken only without a controller state (which holds them).
    std::array<std::array<double, 2>, 6> workOffsets{};
    std::array<double, 2> ext{};
    bool arcSenseSwitched = false;  // G02 walks with decreasing angle
    // The last point a lathe run played (its FANUC words), for the modal displays.
    ToolPathPoint played;
    bool hasPlayed = false;
    // The tool at the turret's cutting position: the first station until a run's T word turns it.
    int turretTool = 1;
    // The run's M02 or M30 block is counted as a part once, however many points it plays.
    bool partEndCounted = false;
};
extern FanucLatheSettings g_FanucLatheSettings;

// The work origin (X a radius, Z) of G54 .. G59 from the machine zero: the system's offset with
// EXT and the work shift, the X values halved (diameters).
std::array<double, 2> FanucLatheWorkOrigin(int workG, const std::array<double, 2>& machineZero);

// Where a conversion starts (X a radius, document coordinates).
struct FanucLatheStart {
    std::array<double, 2> tool{};
    std::array<double, 2> origin{};
    std::array<double, 2> machineZero{};
    int program = 0;
    int pathQuality = 1;
};

class FanucLatheConversion {
public:
    struct Block {
        FanucCodeClass block;  // m_x, m_z hold the end position
        int line = 0;          // -100 - n marks the M30 of line n
    };

    // ParseProgram, BuildPoints, m_acceptPath and DensifyPoints; false with the lists empty when
    // one failed (the reason has been shown).
    bool Run(const std::string& text, const FanucLatheStart& start, CLumoCLFCommand& translator);
    bool ParseProgram(const std::string& text, const FanucLatheStart& start);
    // false when the path would pass the translator's bounds (reported, both lists emptied).
    bool BuildPoints(CLumoCLFCommand& translator);
    bool DensifyPoints(int quality);
    void ApplyWorkCoordinateSystem(FanucCodeClass& block) const;
    void ClearBlocksAndPoints();

    // Points of a block into a list (tool offsets, words, feed, spindle), sense +1 / -1 on arcs.
    static void AddMdiBlockPoint(const FanucCodeClass& block, ToolPathPoint point, std::vector<ToolPathPoint>& list,
                                 int8_t sense);
    // false when the arc would make more chords than the translator allows.
    static bool AddRadiusArcPoints(int line, const FanucCodeClass& block, const std::array<double, 3>& s,
                                   const std::array<double, 3>& e, double tolerance, std::vector<ToolPathPoint>& list);
    static bool AddCentreArcPoints(int line, const FanucCodeClass& block, const std::array<double, 3>& s,
                                   const std::array<double, 3>& e, double i, double k, double tolerance,
                                   std::vector<ToolPathPoint>& list);

    // The blocks go as their points are made; the points are kept compactly, the densified path
    // growing as the first one is read and given back.
    using BlockList = std::deque<Block>;
    BlockList m_blocks;
    ToolPathPointStore m_points;
    // Asked with the built points before they are densified, when set: false ends the run (the
    // check has said why). The MDI start's travel test.
    std::function<bool(const ToolPathPointStore&)> m_acceptPath;

private:
    enum class LineResult { Next, Stop, Failed };
    // One line at n (n moves past it, or past a cycle's contour); Failed has reported.
    LineResult ParseLine(const std::vector<std::string>& lines, size_t& n, FanucCodeClass& b,
                         std::array<double, 2>& p, std::vector<double>& macros);
    // G70 .. G73 with P and Q, from the start point p.
    LineResult RunCycle(const std::vector<std::string>& lines, int index, const std::string& trimmed,
                        FanucCodeClass& b, const std::array<double, 2>& p, std::vector<double>& macros, size_t& n);
    // G74, G75 and G76 from p to e; the first of their two blocks makes no move.
    LineResult RunPeckOrThreadCycle(const std::string& trimmed, FanucCodeClass& b, int index,
                                    const std::array<double, 2>& p, const std::array<double, 2>& e);
    // A cycle's path as blocks at the cycle's line; false when it was refused (reported).
    bool AddCycleMoves(LatheCycleResult made, const std::string& trimmed, FanucCodeClass move, int index,
                       const std::vector<LatheCyclePoint>& path, int cutMotion);
    void AddBlock(const FanucCodeClass& b, int line, double x, double z);
    bool RefuseLongPath();
    FanucLatheStart m_start;
    // The first G76 block's words: P (finishing passes, chamfer, angle), Q (least depth, in
    // thousandths) and R (finishing allowance).
    struct ThreadSetup {
        int mra = 10000;
        int minDepth = 0;
        double allowance = 0.0;
    } m_threadSetup;
    bool m_inCycle = false;  // parsing a cycle's contour: a cycle there is not run again
};
