#pragma once
// Program runs: the translated points of the machining document played on the simulated machine
// batch by batch, on a thread of their own. Each played segment cuts the workpiece with the
// spindle's cutter, tools change on the magazine, dwells wait, the crash and over-travel checks
// and the panels' stop requests end the run.
//
// Threads: the loops run on the run thread and never touch a window. Everything a window shows
// goes through IRunWindow::Post as a call with copied values, run later on the GUI thread. The
// scene the view draws (tool position, table shift, cutters, magazine, changer, workpiece) is
// changed only under SceneLock, one point at a time, and the view holds the same lock while it
// draws, so the GUI waits at most one segment's cut. Every wait of the run thread (frames, the
// display) also ends when the run is stopped, so the GUI never waits for the run thread for
// longer than one point.
#include "machining/document/MachiningDocument.h"
#include "models3d/workpiece/MillingWorkpiece.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// The speed mode of the view commands: -1 slow, 0 normal, 1 fast.
extern std::atomic<int> g_RunSpeed;
// The view's static display: while set, every loop returns at once.
extern std::atomic<int> g_StaticDisplay;
// The dry-run feed of the SINUMERIK program control, mm/min.
extern std::atomic<float> g_DryRunFeed;

// The window side of a run.
class IRunWindow {
public:
    virtual ~IRunWindow() = default;
    // Called on the run thread: the view should draw the scene as it stands and then call
    // CProgramRun::FrameDrawn on the GUI thread. word 1000 marks the frames of the fast
    // simulation and the magazine turns.
    virtual void RequestFrame(int word) = 0;
    // Called on the run thread: `call` is to run on the GUI thread, in order.
    virtual void Post(std::function<void()> call) = 0;
    // The machine's motion sound (run thread).
    virtual void MachineSound(int on) { (void)on; }
    // The MDI run's spindle on the lab's panel signals (run thread; the lab is the GUI thread's).
    virtual void LabSpindleFollows(int spindle, float speed) { (void)spindle, (void)speed; }
    // Whether the caller is the GUI thread, whose frames are drawn after it returns.
    virtual bool OnGuiThread() const { return false; }
};

// The FANUC operator panel's switches that the MDI run reads.
struct MdiSwitches {
    std::atomic<int> singleBlock{0}, optionalStop{0}, dryRun{0}, machineLock{0}, zAxisLock{0};
    // Mirror images: on/off and the mirror coordinate per axis X, Y, Z.
    std::atomic<int> mirror[3] = {0, 0, 0};
    std::atomic<double> mirrorAt[3] = {0.0, 0.0, 0.0};
};
extern MdiSwitches g_MdiSwitches;

class CProgramRun {
public:
    CProgramRun(CMachiningDocument& document, IRunWindow& window);
    ~CProgramRun();
    CProgramRun(const CProgramRun&) = delete;
    CProgramRun& operator=(const CProgramRun&) = delete;

    // ---- GUI thread --------------------------------------------------------------------------
    // The cycle start of every panel: compiles (or resumes after the last point played), sets the
    // running flag and starts the run thread. 1 started; 0 refused with the running flag
    // cleared: no run hub, a run still going, or a translation that failed.
    int StartProgramRun();
    // The view's fast simulation: the whole path cut at once, a frame every 100 points.
    int StartFastSimulation();
    // The FANUC MDI run of a point list of its own.
    int StartMdiRun(const ToolPathPointStore& points);
    // Ends every wait of the run thread and joins it.
    void StopAndJoin();
    bool IsActive() const { return m_active.load() != 0; }
    // The frame requested last has been drawn.
    void FrameDrawn();
    std::mutex& SceneLock() { return m_sceneLock; }
    // The nodes cut since the last call; call with SceneLock held.
    WpNodeRect TakeChangedNodes();

    // ---- the loops, on the calling thread (the run thread; tests call them directly) ----------
    void RunThreadProc();
    void RunAuto();
    void RunSingleBlock();
    void RunAutoNoMotion();
    void RunSingleBlockNoMotion();
    void RunFastSimulation();
    // Kinds 6 and 7 (mill) and 1; other kinds play nothing.
    void RunMdiProgram(const ToolPathPointStore& points);
    void UpdateControllerDisplay(int index);
    // Reset, feed hold with spindle stop, power off, mode changes of the panels (GUI thread).
    void StopSpindleAndReset();

    // Points per frame of the auto loops; the speed modes only with `speedModes`.
    static int BatchSize(bool speedModes);
    // Whether a played point moves the tool.
    static bool MotionCondition();
    // Seconds of a dwell word (positive seconds, otherwise revolutions at `rpm`).
    static double DwellSeconds(double dwell, double rpm);
    // Run time of a move of `distance` mm at `feed` mm/min.
    static double MoveSeconds(double distance, double feed);

    // ---- tool magazine (ToolChange.cpp) -----------------------------------------------------
    // Turns the magazine to the new tool and plays the arm, a frame at a time. A stop request
    // ends it between frames with the arm home.
    void AnimateToolChange(int oldTool, int newTool);
    // The same change played on the run thread while no run is active (the tool library's
    // spindle change, GUI thread): 1 started, 0 refused.
    int StartToolChange(int oldTool, int newTool);
    // One pocket in two drawn half steps.
    void IndexMagazineOneStep();
    // 44 - 4 s frames per unit of motion for the tool-change speed s (clamped to 0 .. 10).
    static int FramesPerUnit(int speed);

    int FrameRequests() const { return m_frameRequests; }
    int DwellSteps() const { return m_dwellSteps; }

private:
    void Frame(int word = 0);
    void WaitFrame();
    bool Stopping() const;
    void StartThread(std::function<void()> body);
    void RunStopped();
    void ModeText(const char* key, int kind);
    void PostOutputError(const std::string& text, int level, bool statusPane, bool box);
    // The tests and the move of one point; false when the run ends there (reported).
    bool MoveToPoint(int index, const ToolPathPoint& p);
    // A crash of the cut with the spindle standing: true when the run ends.
    bool SpindleStoppedCut(int index, bool resetPoint, bool frame);
    void ApplyState(const ToolPathPoint& p, bool originFirst);
    void ChangeTool(int& remembered);
    void Dwell(int index, const ToolPathPoint& p);
    void TurnSpindle(double degrees);
    // The spindle direction and the work origin of a point, under the scene lock.
    void SetSpindle(int direction);
    void SetOrigin(const ToolPathPoint& p);
    void CutSegment(const CMachiningDocument::Vec3& from, const CMachiningDocument::Vec3& to);
    void SetTableShiftTo(double x, double y);
    // The first and last index of a continuous run; false when nothing is left to play (told).
    bool ContinuousStart(int& first, int& last);
    // The run time of the move just made, and the spindle's turn with it.
    void CountMoveTime(bool turnOnlyWhenMoved);
    void AfterStopRequest(int lastLine, int reached, bool executingPoint);
    void EndOfPoints();
    void SpindleFollowsPoint(const ToolPathPoint& p);
    void EndMdiRun();

    CMachiningDocument& m_doc;
    IRunWindow& m_window;
    std::thread m_thread;
    std::atomic<int> m_active{0};
    std::atomic<int> m_stop{0};
    std::mutex m_sceneLock;
    WpNodeRect m_changed;
    std::mutex m_syncLock;
    std::condition_variable m_sync;
    bool m_frameDrawn = false;
    int m_frameRequests = 0;
    int m_dwellSteps = 0;
    double m_spindleTurn = 0.0;
    ToolPathPointStore m_mdiPoints;
};

// The run of the program's machining view, or null (set by the view).
CProgramRun* GetProgramRun();
void SetProgramRun(CProgramRun* run);
// What every panel's cycle start calls: CProgramRun::StartProgramRun of that run (0 without one).
int StartProgramRun();
