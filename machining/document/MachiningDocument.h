#pragma once
// The content of the machining document, headless: the machine model with its worktable, the
// workpiece, the setting tools, the tool library with the cutters in the spindle and the magazine
// pockets, the placement of the workpiece, the work and relative origins and the translator.
// It compiles the loaded program, converts between workpiece and machine coordinates, keeps the
// spindle, coolant and tool edge, and tests each move for crashes and over-travel.
//
// Positions are machine-model coordinates. The window side (frames, message boxes, the coolant
// spray, the GUI thread) is reached through the virtual hooks at the end, which do nothing here.
#include "models3d/machine/Lathe.h"
#include "models3d/machine/MillingCutter.h"
#include "models3d/machine/SettingTools.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "nc/LumoCLFCommand.h"
#include "state/MachiningLink.h"

#include <array>
#include <atomic>
#include <functional>
#include <cstdint>
#include <string>

// Coolant switched on by the program (0 off).
extern std::atomic<int> g_CoolantOn;

// The settings of the machine-parameter dialog, in the dialog's order.
struct MachiningSettings {
    int simulationSpeed = 1;
    int pathQuality = 3;      // 1 .. 5, the translator's path density
    int workpieceQuality = 2; // 1 .. 3
    int background = 0;       // packed 8-bit R, G, B
    int doorCheck = 0;
    int changeCloseUp = 0;
    int display = 0;
    int toolChangeSpeed = 5;  // 0 .. 10
    int controller1 = 0;
    int controller2 = 0;
    int magazineMode = 0;     // 0 the 24-pocket carousel, 1 the 12-pocket magazine
};

class CStateParams;  // state/StateParams.h

// The settings of the dialog that the controller keeps in its configuration file: the door check,
// the coolant pause and spindle stop of a tool change, the tool-change speed, the panel tips, the
// single program copy and the magazine type.
void ControllerToSettings(const CStateParams& state, MachiningSettings& s);
void SettingsToController(const MachiningSettings& s, CStateParams& state);

// What the same dialog shows beside them, in its argument order: the output values (the colours of
// notices, messages, warnings and errors, the six deductions, the full mark and the buffer size),
// the tool colour records (path and cut colour of tools 1 to 25, as g_ToolColourTable holds them)
// and the dashed rapids. The controller keeps them in its configuration file.
struct DisplaySettings {
    std::array<int, 12> output{};
    float toolColours[25][2][4]{};
    int g00Dashed = 1;
};
// From the controller's settings and the tool colour table; back into both.
void ControllerToDisplay(const CStateParams& state, DisplaySettings& d);
void DisplayToController(const DisplaySettings& d, CStateParams& state);
// The tool colour table into the controller's settings, for its configuration file, as chosen.
void KeepToolColours(CStateParams& state);
// The tool colours of the configuration into the table: all of them once they were stored as
// chosen; else a colour the file holds at its default (what a key never set reads as, and what the
// shipped file holds) is no choice, and the table keeps its own colour there.
void TakeStoredToolColours(const CStateParams& state);

// Speed setting of the run loops: points played per frame.
extern std::atomic<int> g_PointsPerFrame;
// The speed setting for the machine's simulation speed under a feed override: their product
// truncated, and 1 for a product between 0 and 1, so that only an override of 0 holds the run.
int PointsPerFrameFor(int simulationSpeed, double feedOverride);

// One refused move of the travel-and-table test: the text of section "TOOL" and its output level.
struct MoveRefusal {
    std::string text;
    int level = 0;
    // An over-travel: the axis (0 X, 1 Y, 2 Z) and its end (+1 plus, -1 minus); -1 and 0 otherwise.
    int axis = -1, side = 0;
};

class IRunHub;  // state/MachiningControllers.h

class CMachiningDocument : public IMillingDocument {
public:
    static constexpr int kPockets = 25;
    using Vec3 = std::array<double, 3>;

    CMachiningDocument();
    ~CMachiningDocument() override;
    CMachiningDocument(const CMachiningDocument&) = delete;
    CMachiningDocument& operator=(const CMachiningDocument&) = delete;

    // ---- compiling ----------------------------------------------------------------------------
    // 0 when the translation failed, else 1. Only on the GUI thread and while no program runs
    // (a run in progress keeps its points: 0).
    int CompileProgram();
    // Runs a translation and answers its result; a cycle start's runner translates on a worker
    // thread while the GUI thread waits for it.
    using TranslationRunner = std::function<int(const std::function<int()>& translate)>;
    // The same with the translation itself handed to `runner`: the panels' positions and the
    // program buffers are touched before and after it on the calling (GUI) thread; while it runs,
    // Compiling() answers true and the GUI keeps off the point store.
    int CompileProgram(const TranslationRunner& runner);
    bool Compiling() const { return m_compiling.load() != 0; }
    // Whether the point store was compiled for the machine kind chosen now: after a change of
    // controller it still holds the last one's path until the new one compiles.
    bool PointsOfCurrentKind() const;
    // Whether the windows may take the point store for this controller's path: no translation
    // refills it now and no other controller left it.
    bool PathShowable() const { return !Compiling() && PointsOfCurrentKind(); }

    // ---- work origins --------------------------------------------------------------------------
    double GetWorkX() const override;
    double GetWorkY() const override;
    double GetWorkZ() const override;
    double GetMirrorX() const override { return 0.0; }
    double GetMirrorZ() const override { return 0.0; }
    bool LocateBlock(int line, int* pointIndex) override;
    void GetReferencePosition(double xyz[3]) const override;
    void GetMachineZero(double xyz[3]) const override;
    // 1 for a known code (53, 500, 54 .. 57), else 0 with nothing changed.
    int SelectWorkOrigin(int code);
    void SetRelativeOrigin(double x, double y, double z) { m_vRelOrigin = {x, y, z}; }
    void SetRelativeOriginFromOffset(int code);
    void SetWorkOrigin(double x, double y, double z) { m_vWorkOrigin = {x, y, z}; }
    // The work zero a controller's G92 sets (the HNC-21T state hands it over).
    void SetToolOffsetVector(double x, double y, double z) { m_vToolOffset = {x, y, z}; }
    // Asks the view for a frame; the view draws it from its event loop.
    void RequestViewFrame() { RequestFrame(); }
    int SetProgramModified(int modified) { return m_bProgramModified = modified; }

    // ---- workpiece placement -------------------------------------------------------------------
    void RotateWorkpiece(double delta);
    void SetWorkpieceRotation(double degrees);
    // 1 moved or set, 0 refused (the warning has been given, nothing changed).
    int MoveWorkpieceX(double delta) { return PlaceWorkpiece(0, m_dPlaceX + delta); }
    int MoveWorkpieceY(double delta) { return PlaceWorkpiece(1, m_dPlaceY + delta); }
    int SetWorkpieceX(double x) { return PlaceWorkpiece(0, x); }
    int SetWorkpieceY(double y) { return PlaceWorkpiece(1, y); }
    // Workpiece-local (mode 1) to machine-model (other modes) coordinates less the origin of the
    // mode: 0 the work origin, 2 the machine origin, 3 .. 6 G54 .. G57.
    void WorkpieceToCoordinates(int mode, double x, double y, double& outX, double& outY) const;
    void CoordinatesToWorkpiece(int mode, double x, double y, double& outX, double& outY) const;

    // ---- tool path -----------------------------------------------------------------------------
    // The work-coordinate end of the block of a point: 1, or 0 for an index outside the list.
    int GetBlockEnd(int index, double out[3]) const;
    int GetBlockEndInList(const ToolPathPointStore& points, int count, int index, double out[3]) const;
    void FindBlockStart(int line, int* out);

    // ---- spindle, tool, coolant ----------------------------------------------------------------
    void SetSpindleDirection(int direction);
    void TurnSpindle(double degrees);
    void SetToolEdge(uint8_t edge);
    void SetCoolantMode(int code);
    void SetCoolant(int on);
    void StopCoolantStreams();
    // The code a nozzle is drawn with: the coolant mode, or 9 when it is off.
    int NozzleCoolantCode(int force) const;
    // The cutter in the slot of a T number, or null with the key ("TOOL"/"NOTOOL") in errorKey.
    CMillingCutter* FindCutterByTNumber(int tNumber, const char** errorKey = nullptr) const;
    void SwapToolIntoLastSlot(int oldTool, int newTool);

    // ---- reference stick -----------------------------------------------------------------------
    // The face 1 .. 5 the stick touches at the tool position pos (0 none).
    int GetRefStickContact(const double pos[3]) const;
    void UpdateRefStickContact();
    // 0 gap too wide, 1 the block fits, 2 too tight, 3 far too tight (or another face).
    int TestRefStickGap(const double pos[3], int face) const;
    // A cutter tip at machine position pos in the workpiece frame (across, height, depth).
    void ToWorkpieceFrame(const double pos[3], double out[3]) const;
    // The stick in the spindle moving with the spindle nose from `from` to `to`: 0 free,
    // 1 workpiece, 2 worktable, 3 clamp.
    int TestRefStickCollision(const double from[3], const double to[3]);
    // The mounted edge finder there, cylinder by cylinder (EdgeFinderContact's results).
    int TestEdgeFinderContact(const double from[3], const double to[3], double& deflection, double& angle);

    // ---- checks (compute only; the report goes out through PostReport) --------------------------
    int CheckClampCrash(const double pos[3]) const;
    // The clamp test's point: the cutter's reference point at pos in the placement frame (false
    // with no cutter in the spindle).
    bool ClampTestPoint(const double pos[3], double out[3]) const;
    // 1 refused (reported), 0 allowed. Notes each axis's over-travel state.
    int CheckTravelAndTable(const double pos[3]);
    // Per axis X, Y, Z: +1 or -1 while the last move tested on the axis went beyond that limit,
    // else 0. The view shows the limit's plane meanwhile.
    std::array<std::atomic<int>, 3> m_overTravel{};
    void NoteOverTravel(const double pos[3]);
    // The refusal without reporting it; false when the move is allowed.
    bool FindMoveRefusal(const double pos[3], MoveRefusal& refusal) const;
    // The axis ("X ", "Y " or "Z ") on which pos lies beyond the travel of the current kind, or
    // nullptr; nothing is noted.
    const char* AxisBeyondTravel(const double pos[3]) const;
    // A position an MDI block would reach, tested before its path is densified: true with the
    // refusal reported as a run reports it when it lies beyond the travel; nothing is noted.
    bool RefuseBeyondTravel(const double pos[3]);

    // ---- lathe geometry ---------------------------------------------------------------------------
    // The lathe's frame (machine coordinates, millimetres, X a radius), kept beside the machining
    // centre's: the travel tests and the tool position use it only while a lathe kind is current.
    struct LatheGeometry {
        double stroke[2]{};        // X, Z
        double modelStroke[2]{};   // the model's second pair
        double displayOrigin[2]{}; // X, Z
        double travelMin[2]{}, travelMax[2]{};
        double reference[2]{};
        Vec3 further{};
        Vec3 tool{}, previousTool{};
        // The work zero a G54 of empty tables lands on: the spindle axis at X 300, the part's face
        // at Z 380, so the translator's start point (340, 400) reads X80 Z20 and a student's
        // program stays inside the travel.
        Vec3 workOrigin{};
    };
    // The HNC-21T window's set-up: the lathe's strokes, origin, travel and reference, the tool
    // near the reference point (two numbers of kt::Rand), its work origin, the relative origin at
    // the work origin. While a lathe kind is current m_vWorkOrigin is the lathe's.
    void SetUpHnc21tLathe();
    bool HasLatheGeometry() const { return m_hasLathe; }
    const LatheGeometry& Lathe() const { return m_lathe; }
    // A lathe kind (4, 5, 8) is current and its geometry has been set up.
    bool LatheGeometryActive() const;
    // The translator's tool position is the lathe's (the frames are swapped a moment after the
    // kind changes).
    bool ToolInLatheFrame() const { return m_toolInLathe; }
    // The travel of an axis in the frame of the current kind.
    double TravelMin(int axis) const;
    double TravelMax(int axis) const;
    // Puts the tool and work origin of the current kind's frame in place: the lathe's while a
    // lathe kind is current, the machining centre's otherwise (each kept while the other is in
    // use). GUI thread, no run playing.
    void TakeFrameOfCurrentKind();
    // Tells the current kind's controller where the tool stands (machine, current and work
    // position), so that a controller coming up shows it before anything moves.
    void ShowToolOnController();
    // On a milling kind, the controller's tool number T becomes the one the magazine's spindle
    // place holds: a controller coming up reads its configuration, which starts T at 25 (or 13)
    // whatever tool the spindle carries, and the next tool change would not find it.
    void TakeSpindleToolNumber();

    // ---- machine parameters ---------------------------------------------------------------------
    // Takes the values of the parameter dialog's OK.
    void ApplyMachineSettings(const MachiningSettings& values);
    const MachiningSettings& Settings() const { return m_settings; }
    // The settings the controller keeps become the document's, so that what the panels and the
    // tool change act on is what the dialog shows: the magazine type is the magazine's.
    void FollowControllerSettings();
    // The grid quality of the settings becomes the one the blank is on (a workpiece file
    // brings its own), so that the dialog shows the grid there is.
    void FollowWorkpieceGrid() { m_settings.workpieceQuality = m_workpiece.GridQuality(); }

    // Cycle-start accounting of the FANUC panels: the cycle time starts again (the run time holds
    // the last cycle already) and the coolant spray is reset.
    void AccumulateCycleTime();

    // ---- members ----------------------------------------------------------------------------------
    int m_bCoolantAdjust = 0;
    double m_dMagazineAngle = 1.0;
    uint8_t m_nChangerPhase = 0;
    CMillingRefStick m_refStick;
    CMillEdgeFinder m_edgeFinder;
    CMillingInsertBlock m_feelerBlock;
    CMillingCutter* m_pCutter = nullptr;
    std::array<CMillingCutter*, kPockets> m_pPocket{};
    int m_nCurPoint = 0;
    Vec3 m_vTableShift{};
    double m_dPlaceX = 0.0, m_dPlaceY = 0.0;
    double m_dPlaceAngle = 0.0;
    Vec3 m_vWorkOrigin{};
    CLathe m_machine;
    CLumoCLFCommand m_translator;
    CMillingWorkpiece m_workpiece;
    int m_nMdiPoint = 0;
    Vec3 m_vRelOrigin{};
    Vec3 m_vToolOffset{};
    int m_bProgramModified = 0;
    // The tool library owns every cutter the spindle and the pockets name.
    CMillingToolLibrary m_toolLibrary;
    // What the tool library dialog last wrote to its file, until an OK takes the dialog's list
    // into m_toolLibrary: the next dialog opens on it, so a save kept through Cancel is not
    // written away by the next save.
    std::vector<std::unique_ptr<CMillingCutter>> m_savedToolLibrary;
    bool m_toolLibrarySaved = false;
    // How the reference stick is held: kind 0 none, 1 by the first holder, 2 by the second.
    struct StickHolder {
        int kind = 0;
        double length1 = 0.0, length2 = 0.0, depth = 0.0;
    } m_stickHolder;

    // The document the translator's environment comes from (the first one made).
    static CMachiningDocument* Current();

    // The run hub of the controller window that drives this document, or null; the window
    // registers it while it exists, and the runs and the document report through it.
    // The hub of the controller window that serves the current machine kind, where that window
    // registered one; else the hub set on the document.
    IRunHub* RunHub() const;
    void SetRunHub(IRunHub* hub) { m_runHub = hub; }
    // The hub of a controller window (ControllerWindow), null to remove it.
    static void SetRunHub(int window, IRunHub* hub);
    static IRunHub* GetWindowRunHub(int window);

    // Non-zero while a run thread plays the points (a feed hold clears the running flag before
    // the thread has ended).
    std::atomic<int> m_runThreadActive{0};
    // The axes returned to their reference points X, Y, Z.
    std::array<int, 3> m_referenced{};
    // A run's message on the GUI thread: into status pane 2 and / or a message box (OK).
    virtual void ReportRunMessage(const std::string& text, bool statusPane, bool box) { (void)text, (void)statusPane, (void)box; }
    void ClearRunReport() override { ReportRunMessage({}, true, false); }
    // Every chip particle active again with full life (the stop-and-reset of the panels).
    virtual void RestartChips() {}

protected:
    // Window side. RequestFrame: the view draws a frame. Warn: a level-0 warning with a message
    // box. PostReport: a refused move reported on the GUI thread (output error, status bar, beeps).
    virtual void RequestFrame() {}
    virtual void Warn(const std::string& text);
    virtual void PostReport(const MoveRefusal& refusal);
    virtual void ResetCoolantSpray() {}

private:
    std::atomic<IRunHub*> m_runHub{nullptr};
    std::atomic<int> m_compiling{0};
    int m_compiledKind = -1;
    int PlaceWorkpiece(int axis, double value);
    double HolderOffset(double& depth) const;
    // A point `below` under the spindle nose at pos in the fixture frame.
    void FixtureFramePoint(const double pos[3], double below, double out[3]) const;
    // The bottom of a setting tool's part reaching `below` under the nose, in the workpiece frame.
    GLPoint3D SettingToolPoint(const double pos[3], double below) const;
    MachiningSettings m_settings;
    LatheGeometry m_lathe;
    bool m_hasLathe = false;
    // Whether the translator's tool position is the lathe's; the other frame's is kept here.
    bool m_toolInLathe = false;
    Vec3 m_otherTool{}, m_otherPrevious{}, m_otherWorkOrigin{};
};

// A machine kind whose controller reads a dialect of its own compiles with its own translator:
// it fills the document's point store (m_translator.m_aPoints and m_nPointCount) from its own
// program buffer; 1, or 0 when the translation failed (the reason has been shown, the store is
// empty). Kinds without one use the common translator. Gives back the one registered before.
using KindTranslator = int (*)(CMachiningDocument& document);
KindTranslator SetKindTranslator(int machineKind, KindTranslator translator);
KindTranslator GetKindTranslator(int machineKind);
// What such a kind does before its translation on the GUI thread: it loads the program buffer
// that its screens show, so that the translation, which may run on a worker thread, only reads
// it. 0 refuses the compile (the reason has been shown). Gives back the one registered before.
using KindPreparer = int (*)(CMachiningDocument& document);
KindPreparer SetKindPreparer(int machineKind, KindPreparer preparer);

// The default display colours of the tools 1 to 25 (g_ToolColourTable): 25 path colours of well
// separated hues, neighbouring tool numbers far apart, each with a deeper shade of its hue for the
// surface the tool cuts.
void SetDefaultToolColours();

// Wraps an angle once into (-360, 360).
double WrapPlaceAngle(double degrees);
