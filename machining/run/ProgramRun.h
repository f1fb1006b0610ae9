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
#include "state/FanucPanelSwitches.h"
#include "machining/document/MachiningDocument.h"
#include "models3d/workpiece/MillingWorkpiece.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CLumoMDIParseCode;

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
    // The refusal tone of a refused manual move, `times` in a row (GUI thread).
    virtual void Beep(int times) { (void)times; }
    // The FANUC panel's moving signals of a jog: axis 0..2, direction +1, -1 or 0 for none (GUI thread).
    virtual void JogSignals(int axis, int direction) { (void)axis, (void)direction; }
    // A jog has ended with a setting tool in the spindle (GUI thread).
    virtual void SettingToolMoved() {}
    // The HNC-21T window's limit report of a jog step: axis 0..2, code 1/2 X minus/plus, 7/8 Z
    // minus/plus, 9 within the travel (GUI thread).
    virtual void HncAxisLimit(int axis, int code) { (void)axis, (void)code; }
    // Whether the runs shown here play in the machine's own time (the view, where a student
    // watches them): a move takes its time at its feed, drawn a frame at a time. Headless windows
    // play a run frame after frame without waiting.
    virtual bool PacesRuns() const { return false; }
    // Called on the run thread of a paced window: the machine's time of the moves drawn so far
    // that has not passed yet. The view waits it out, or until `stop` answers true.
    virtual void WaitMachineTime(double seconds, const std::function<bool()>& stop) { (void)seconds, (void)stop; }
    // The clock of the pace and of a held key's repeats, seconds on a steady clock (any thread).
    virtual double Now() const;
    // Called on the GUI thread at a cycle start: runs the program's translation and answers its
    // result. The view runs it on a worker thread and keeps its windows drawn, the busy cursor
    // shown and the translator's boxes answered meanwhile; the keys pressed wait until it has
    // ended. Headless windows translate on the calling thread.
    virtual int Translate(const std::function<int()>& translate) { return translate(); }
};

// How a reference return counts its steps: the machining view's own return, the lab axis mover's
// (the SINUMERIK panel's reference approach) and the lathe's (kinds 4 and 5).
enum class ReferenceRule : int { View, LabMover, Lathe };

// What a manual motion takes from the panels when it is queued (their state is the GUI thread's).
struct ManualGates {
    // Hardware-limit gates by axis, minus then plus: 1 the software limit stops the axis.
    int limitActive[3][2] = {{1, 1}, {1, 1}, {1, 1}};
    // The SINUMERIK reference condition of X and Y (the hold from the fourth step on).
    int referenceCondition[3] = {1, 1, 1};
    int programControl = 0;
    int machineKind = 0;
};

// The FANUC operator panel's switches that the MDI run reads: the panels' shared switch state.
extern FanucPanelSwitches& g_MdiSwitches;
// An MDI point's coordinate on the axis (0 X, 1 Y, 2 Z) as the panel's mirror image puts it.
double MdiMirrored(int axis, double c);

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
    // The same from point `startPoint` of the tool path (a block search's find) in place of where
    // the run stands; a point outside the path starts as StartProgramRun does.
    int StartProgramRun(int startPoint);
    // The view's fast simulation: the whole path cut at once, a frame every 100 points.
    int StartFastSimulation();
    // The axes' rapid traverse rates the run counts rapid moves at, as the controller driving it
    // keeps them now (a cycle start takes them).
    void TakeRapidRates();
    // The FANUC MDI run of a point list of its own.
    // ended: posted to the GUI thread once the run returned.
    int StartMdiRun(const ToolPathPointStore& points, std::function<void()> ended = {});
    // Kind 8: the MDI run started last played its block to the last point (not stopped before).
    bool MdiBlockPlayed() const { return m_mdiPlayed.load() != 0; }
    // Ends every wait of the run thread and joins it.
    void StopAndJoin();
    bool IsActive() const { return m_active.load() != 0; }
    // The frame requested last has been drawn.
    void FrameDrawn();
    std::mutex& SceneLock() { return m_sceneLock; }
    // The nodes cut since the last call; call with SceneLock held.
    WpNodeRect TakeChangedNodes();
    // A move of the tool on the lathe's frame (machine coordinates, X a radius).
    struct LatheMove {
        CMachiningDocument::Vec3 from, to;
    };
    // The lathe tool's moves played since the last call, in order; call with SceneLock held. The
    // view turns its blank along each, so that a frame's batch of points is turned point by point.
    std::vector<LatheMove> TakeLatheMoves();

    // ---- the loops, on the calling thread (the run thread; tests call them directly) ----------
    void RunThreadProc();
    void RunAuto();
    void RunSingleBlock();
    void RunAutoNoMotion();
    void RunSingleBlockNoMotion();
    void RunFastSimulation();
    // Kinds 6 and 7 (mill), 4 and 5 (lathe), 8 (HNC-21T lathe) and 1; other kinds play nothing.
    void RunMdiProgram(const ToolPathPointStore& points);
    // Kinds 4 and 5: the lathe's own position plays the points; nothing without the lathe's unit.
    void RunMdiLathe(const ToolPathPointStore& points);
    // Kind 8: the document's tool plays the points, one block (line) per start: a stop at the next
    // block keeps the MDI point index, so the next start goes on from there; the end of the
    // points (M30 the last) sets it back to 0.
    void RunMdiHnc(const ToolPathPointStore& points);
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
    // Run time of a rapid move from `from` to `to`, each axis at its rapid traverse rate
    // (mm/min): the slowest axis sets the time. -1 when an axis that moves has no rate.
    static double RapidMoveSeconds(const CMachiningDocument::Vec3& from, const CMachiningDocument::Vec3& to,
                                   const std::array<double, 3>& rates);

    // ---- pace (ProgramRunPace.cpp) ------------------------------------------------------------
    // The view's run-speed setting as a factor on the machine's time: slower 0.5, normal 1 (the
    // machine's own time), faster 10.
    static double RunSpeedFactor();
    // The longest stretch of a paced run drawn in one frame, seconds of the clock.
    static constexpr double kFrameSeconds = 0.04;
    // The machine's seconds for the move from `from` to the point p, as the run time counts them:
    // a kind's own pace where it has one; a rapid move at the axes' rapid traverse rates where the
    // machine has them; otherwise the point's feed times the feed override (a dry run at its own
    // feed). A feed below 6 mm/min counts 0.1 s.
    double MachineSeconds(const ToolPathPoint& p, const CMachiningDocument::Vec3& from,
                          const CMachiningDocument::Vec3& to) const;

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

    // ---- manual motion (ManualMotion.cpp), GUI thread ----------------------------------------
    // Manual moves play one after another on the run thread, a sub-step or reference step a
    // frame; each call answers 0 (nothing queued) while a program run is active.
    // Message 1026: axis 0 X, 1 Y, 2 Z (10..12 the same), step in 0.001 mm (0: 0.0005 mm).
    int Jog(int axis, long step);
    // Message 1033: `done` gets 1 (the axis at its reference point) or 0 on the GUI thread.
    int ReturnReference(int axis, std::function<void(int)> done, ReferenceRule rule = ReferenceRule::View);
    // The MDA text of the SINUMERIK panel; `done` gets 1 (the whole text done) or 0 (a line, a
    // tool change or a move was refused, or the text was stopped) on the GUI thread.
    int ExecuteMdiText(const std::string& text, std::function<void(int)> done);
    // The gates of the controller window behind a run hub as they stand (GUI thread).
    static ManualGates CurrentGates(const IRunHub* hub);

    // ---- the manual steps, on the calling thread (the run thread; tests call them) ----------
    void OnSimMessage(int axis, long step, const ManualGates& gates);
    // 0 moved, +1 refused at the plus limit, -1 at the minus limit (reported once).
    int JogStepX(double t, const ManualGates& gates);
    int JogStepY(double t, const ManualGates& gates);
    int JogStepZ(double t, const ManualGates& gates);
    int ReturnReferenceAxis(int axis, ReferenceRule rule, const ManualGates& gates);
    // The sub-steps of a jog of `step` 0.001 mm: their count n (1..10) and length t in mm.
    static void SplitJog(long step, bool inch, int& n, double& t);
    // The step count of a reference return over `distance` mm.
    static int ReferenceStepCount(int axis, double distance, ReferenceRule rule);
    // The MDA text at once on the calling thread: 1 done, 0 refused or stopped.
    int ExecuteMdiTextNow(const std::string& text);
    // One straight MDA move in steps of 5/q (G1) or 30/q mm (other codes), q the path quality:
    // 1 reached, 0 stopped by a check (reported).
    int MdiMoveStep(const CMachiningDocument::Vec3& from, const CMachiningDocument::Vec3& to, int code);
    // Manual moves waiting or playing.
    bool ManualBusy();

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
    // The tests and the move of one point.
    enum class Move { Done, Ended, Stopped };
    // Done; Ended when the run ends there (reported); Stopped when a stop request came while the
    // tool was on its way: it stands there, and the next start plays the point again.
    Move MoveToPoint(int index, const ToolPathPoint& p);
    // A kind with a feed override of its own holds a feed move to p while that override is 0 (not
    // in a dry run): the tool stands until it is raised or the run stops.
    bool FeedHeld(const ToolPathPoint& p) const;
    // A crash of the cut with the spindle standing: true when the run ends.
    bool SpindleStoppedCut(int index, bool resetPoint, bool frame);
    void ApplyState(const ToolPathPoint& p, bool originFirst);
    // The tool change to the current T number. A number the magazine does not hold is reported;
    // with stopWhenMissing the run stops there (false), its alarm on the panel.
    bool ChangeTool(int& remembered, bool stopWhenMissing = true);
    // The T number a run starts from: the current one, or the spindle's own place while the
    // spindle is empty though the number asks for a cutter (a change that found no tool), so that
    // the run's first block with that number looks it up again.
    int ToolInSpindle();
    void Dwell(int index, const ToolPathPoint& p);
    void TurnSpindle(double degrees);
    // The spindle direction and the work origin of a point, under the scene lock.
    void SetSpindle(int direction);
    void SetOrigin(const ToolPathPoint& p);
    void CutSegment(const CMachiningDocument::Vec3& from, const CMachiningDocument::Vec3& to);
    void SetTableShiftTo(double x, double y);
    // The first and last index of a continuous run; false when nothing is left to play (told).
    bool ContinuousStart(int& first, int& last);
    // The run time of the move just made to p, and the spindle's turn with it.
    void CountMoveTime(const ToolPathPoint& p, bool turnOnlyWhenMoved);
    // The pace of a paced window: every move and dwell step adds its machine time over the
    // run-speed factor to the time the run is due, and after a frame the run waits until then. A
    // move longer than a frame is played a frame's way at a time (PlayMove). Not in the fast
    // simulation, nor in a program test.
    bool Paced() const { return m_window.PacesRuns(); }
    void StartPace();
    void AddPace(double machineSeconds);
    // The run is ahead of the clock by more than a frame: the batch is drawn now.
    bool PaceAhead() const;
    void WaitPace();
    // The tool's move to `to` (tested already) over `machineSeconds`: at once headless and for a
    // move within a frame, otherwise a frame's way at a time, `show` giving the read-outs of each
    // step. False when a stop request came on the way: the tool stands where it was stopped.
    bool PlayMove(const CMachiningDocument::Vec3& to, double machineSeconds, const std::function<void()>& show);
    // One step of the tool, under the scene lock: the FANUC lathe's position, the table and the
    // cut follow it.
    void StepToolTo(const CMachiningDocument::Vec3& at);
    // The point a stop came in the middle of is played again at the next start.
    bool TakeReplay() { return std::exchange(m_replayPoint, false); }
    void AfterStopRequest(int lastLine, int reached, bool executingPoint);
    void EndOfPoints();
    void SpindleFollowsPoint(const ToolPathPoint& p);
    enum class MdiStop { None, SingleBlock, Program };
    // Whether the MDI run ends at p: a new block under single block, M00 or M01 with its switch.
    MdiStop MdiStopAt(const ToolPathPoint& p, int& line, int& program) const;
    // The MDI points from i in batches, a frame after each: `point` plays one (false: the run
    // ended there), `afterBatch` looks at the stop requests (false: the run ends). True when it
    // was `afterBatch` that ended it.
    bool PlayMdiBatches(const ToolPathPointStore& points, int& i, const std::function<bool(const ToolPathPoint&)>& point,
                        const std::function<bool()>& afterBatch);
    // A dwell point's steps, each shown and drawn.
    void MdiDwell(const ToolPathPoint& p, const std::function<void()>& show);
    void EndMdiRun();
    int QueueManual(std::function<void()> job);
    int JogStep(int axis, double t, const ManualGates& gates);
    // The HNC-21T's step of X or Z: the machine's travel only, the table stays.
    int HncJogStep(int axis, double t);
    void ReportOvertravel(int axis, int side);
    // A held key repeats a refused jog step: the same axis refused at the same limit again, with
    // no step moved since and within kRepeatSeconds of the last refusal, is the same mistake and
    // is not reported again.
    static constexpr double kRepeatSeconds = 0.5;
    struct Refusal {
        int axis = -1, side = 0;
        double at = 0.0;
    };
    Refusal m_lastRefusal;
    // An axis whose over-travel the controller shows since its last refused jog step.
    std::array<bool, 3> m_overTravelShown{};
    void PostBox(const std::string& text, int level, bool warning);
    bool MdiStopRequested();
    int MdiToolChange(CLumoMDIParseCode& p);
    void MdiSpindleAndCoolant(const CLumoMDIParseCode& p);
    // line: the line's number in the text, for the refusals.
    int MdiMotion(CLumoMDIParseCode& p, int line);
    int MdiArc(CLumoMDIParseCode& p, const CMachiningDocument::Vec3& start, const CMachiningDocument::Vec3& end,
               int line);
    void PushManualPositions(const CMachiningDocument::Vec3& remaining);

    CMachiningDocument& m_doc;
    IRunWindow& m_window;
    std::thread m_thread;
    std::atomic<int> m_active{0};
    std::atomic<int> m_stop{0};
    std::mutex m_sceneLock;
    WpNodeRect m_changed;
    std::vector<LatheMove> m_latheMoves;
    std::mutex m_syncLock;
    std::condition_variable m_sync;
    bool m_frameDrawn = false;
    int m_frameRequests = 0;
    int m_dwellSteps = 0;
    // The clock time by which the moves played so far are due (paced windows).
    double m_paceDue = 0.0;
    // A stop came while the tool was on its way to m_nCurPoint (run thread).
    bool m_replayPoint = false;
    double m_spindleTurn = 0.0;
    ToolPathPointStore m_mdiPoints;
    std::atomic<int> m_mdiPlayed{0};
    std::mutex m_manualLock;
    std::deque<std::function<void()>> m_manual;
    bool m_manualRunning = false;
    // The thread started last plays manual moves (GUI thread).
    bool m_manualThread = false;
    // The point the next run starts from, -1 where it stands; taken by the run thread.
    std::atomic<int> m_startPoint{-1};
    // The milling unit's rapid traverse rates X, Y, Z (mm/min, 0 unknown), taken at the cycle
    // start on the GUI thread: the parameter table is not the run thread's to read.
    std::array<double, 3> m_rapidRates{};
    int TakeStartPoint(int otherwise);
};

// A machine kind whose controller state takes the words of each played point (its translator
// put them there). The run hands a copy to the GUI thread, whose the state is. Gives back the
// hook registered before.
using PlayedPointHook = void (*)(const ToolPathPoint& point);
PlayedPointHook SetPlayedPointHook(int machineKind, PlayedPointHook hook);
PlayedPointHook GetPlayedPointHook(int machineKind);

// A machine kind with a pace of its own (its rapid rate, its panel's overrides): the seconds its
// move of `distance` millimetres to the point takes at the point's feed (0: none). The run time
// counts them and a paced run waits them. Called on the run thread.
using RunPaceHook = double (*)(const ToolPathPoint& point, double distance);
RunPaceHook SetRunPaceHook(int machineKind, RunPaceHook hook);
// The current kind's seconds for that move; -1 for a kind without a pace.
double KindMoveSeconds(const ToolPathPoint& point, double distance);

// A machine kind whose operator panel keeps switches of its own for the run's options
// (CStateParams::OPT_*): the switch, or -1 where the common option holds. Called on the run thread.
using RunOptionHook = int (*)(int option);
RunOptionHook SetRunOptionHook(int machineKind, RunOptionHook hook);
// The current kind's answer for the option: -1 without a hook or where the hook leaves it.
int KindRunOption(int option);

// A machine kind whose operator panel keeps a feed override of its own: that factor, which the
// run's actual feed (the cut's and the run time's) takes in place of the common state's. Called
// on the run thread.
using RunFeedOverrideHook = double (*)();
RunFeedOverrideHook SetRunFeedOverrideHook(int machineKind, RunFeedOverrideHook hook);
// The common state's actual feed (stop-aware) at the current kind's override; 0 without a state.
float KindActualFeed();

// The run of the program's machining view, or null (set by the view).
CProgramRun* GetProgramRun();
void SetProgramRun(CProgramRun* run);
// What every panel's cycle start calls: CProgramRun::StartProgramRun of that run (0 without one).
int StartProgramRun();
int StartProgramRun(int startPoint);
// What the SINUMERIK panel's NC START in MDA calls: CProgramRun::ExecuteMdiText of that run (0
// without one, `done` then not called).
int ExecuteMdiText(const std::string& text, std::function<void(int)> done);
