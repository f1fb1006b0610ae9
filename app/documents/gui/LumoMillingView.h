#pragma once
// The machining view: the 3-D scene of the machining simulation (machine, worktable with its
// fixture, the workpiece, the spindle tool, the magazine, the tool path and the work origin) with
// its cameras, and the section dialog. Every display list belongs to the widget's context and is
// made again in initializeGL, since full screen gives the widget a new context.
#include "app/documents/MachineColour.h"
#include "app/documents/MachiningCamera.h"
#include "app/documents/MachiningScene.h"
#include "app/documents/MachiningSounds.h"
#include "app/documents/MachiningViewCommands.h"
#include "app/documents/gui/ToolPathLists.h"
#include "machining/run/LabAxisMover.h"
#include "machining/run/MachiningLiquid.h"
#include "machining/run/ProgramRun.h"
#include "machining/run/SpindleAnimation.h"
#include "platform/gui/MessageWindow.h"

#include <QOpenGLWidget>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCoolWaterAdjustDlg;
class COutputRefreshBridge;
class IOutputPanel;
class CViewSectionDlg;
class QMenu;
class CLumoMillingDoc;
struct ToolLibMachine;
struct WpNodeRect;

class CLumoMillingView : public kt::MessageWindow<QOpenGLWidget>, public IRunWindow {
    Q_OBJECT
public:
    explicit CLumoMillingView(CLumoMillingDoc* document, QWidget* parent = nullptr);
    ~CLumoMillingView() override;

    CLumoMillingDoc* GetDocument() const { return m_document; }
    // The modeless section dialog, created hidden.
    QWidget* SectionDialog() const { return m_sectionDialog; }
    // The modeless hose adjustment window, created hidden (null without a document).
    CCoolWaterAdjustDlg* CoolantAdjustDialog() const { return m_coolantDialog; }
    // The coolant-adjust command: shows the window and the hoses' numbers.
    void OnCoolantAdjust();
    // The placement command: the modal placement window on the document's placement.
    void OnPlaceWorkpiece();
    // The machine-parameter command: the shared parameter window, then the document takes the
    // values.
    void OnMachineParameters();
    // The tool library command: the library and magazine dialog over the document; refused while
    // a program runs.
    void OnToolLibrary();
    // What the tool library dialog moves, animates and draws the tools with on this view.
    ToolLibMachine ToolLibraryMachine();
    // Clamping (30132): the clamping dialog on the fixture; the stick (30126) and the edge finder
    // (30131) mounted or taken out, checked at the spindle nose.
    void OnWorkpieceClamping();
    // Workpiece setting (30125): the blank, its material and the work-offset registers in the
    // shared library's dialog of the mill's controller.
    void OnWorkpieceSetting();
    void OnRefStickSelect();
    void OnEdgeFinderSelect();
    // Fits the view to the workpiece box.
    void FitViewToWorkpiece();
    int FitCount() const { return m_fits; }
    // Full screen: on makes the view a window over the whole screen, off puts it back into its
    // frame. Esc in the full-screen view leaves it (and clears the frame's full-screen flag).
    void DetachToDesktop(int on);
    bool IsDetached() const { return m_detached; }

    // ---- cameras ---------------------------------------------------------------------------
    void SetFrontView();
    void SetSideView();
    void SetTopView();
    void FitToMachine();
    void FitToPath();
    // The fit last asked for by the program: made again for the widget's real size until the
    // user moves the camera, since a hidden widget has no size of its own yet.
    enum class FitKind { None, Machine, Workpiece, Path };
    FitKind PendingFit() const { return m_refit; }
    CMachiningCamera& Camera() { return m_camera; }
    // The view commands of the bars and menus: zooms, preset views, fits, mouse tools and display
    // switches. 1 when taken.
    int OnViewCommand(int id);
    // Enabled and checked of a view command: false when it is not one of the view's.
    bool OnUpdateCommand(CCmdUI& ui) const;
    const CMachiningViewCommands& Commands() const { return m_commands; }
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    static constexpr unsigned kFrameMessage = 1029;
    // Frame messages that drew the scene (a hidden view draws none).
    int FramesPresented() const { return m_framesPresented; }

    // A cut changed these nodes: only the tiles holding them are compiled again.
    void WorkpieceNodesChanged(const WpNodeRect& nodes);
    // The whole workpiece is new (loaded, reset, another quality).
    void WorkpieceReplaced();
    int TileBuilds() const { return m_tileBuilds; }
    // The tool path's lists, compiled again only when the path, its colours or the highlighted
    // line changed.
    const CToolPathLists& PathLists() const { return m_pathLists; }
    // The lathe's bar as the run's moves have turned it.
    const LatheBlankProfile& LatheBlank() const { return m_latheBlank; }
    // Nodes on a side of a tile.
    static constexpr int kTileNodes = 32;

    // ---- door, sounds, snapshot, context menu ---------------------------------------------------
    // The door steps to open (closed) or shut, drawn after every step, then knocks.
    void OpenDoor();
    void CloseDoor();
    void SetMachineSound(int on);
    void UpdateCuttingSound();
    void UpdateMaterialSound();
    const CMachiningSounds& Sounds() const { return *m_sounds; }
    // Save View (30113): the name comes from the chooser (a save dialog unless set; empty
    // cancels), the picture is written as JPEG or BMP, a failure is shown.
    void OnSaveView();
    // Display mode (30092): the static display of the workpiece alone, or back.
    void OnDisplayMode();
    // Display colours (30135): the tool colour table and the rapid switch on the colour page.
    void OnDisplayColours();
    void SetSnapshotChooser(std::function<std::string()> chooser) { m_snapshotChooser = std::move(chooser); }
    // The picture of the view into the file (JPEG or BMP by its name): 1 written.
    int WriteSnapshot(const std::string& name);
    // Make Report (30160): the page of the exercise with the view's picture beside it, then asks
    // whether to open it in the desktop's browser. The chooser gives the page's path (empty
    // cancels); the opener opens it (the desktop's browser unless set).
    void OnMakeReport();
    void SetReportChooser(std::function<std::string()> chooser) { m_reportChooser = std::move(chooser); }
    void SetReportOpener(std::function<void(const std::string&)> opener) { m_reportOpener = std::move(opener); }
    // The context menu of the normal view (the full-screen view's own while detached), its items
    // checked and captioned as they stand now. The caller owns it.
    QMenu* BuildContextMenu();
    // The measuring button's pop-up (workpiece and tool-path measuring), the measuring in force
    // checked; null without its items. The caller owns it.
    QMenu* BuildMeasureMenu();
    // The machine position as the context menu's first item shows it.
    std::string PositionText() const;
    // The tool position to the controller window of the machine kind, as machine position, and
    // less the work offset as current and work position (with the caller's work position, or
    // with the caller's offset added to it).
    void UpdateControllerPositions();
    void UpdateControllerPositionsWithWork(double x, double y, double z);
    void UpdateControllerPositionsWithOffset(double x, double y, double z);
    // The machine colour as a colour value 0x00BBGGRR.
    int GetMachineColour() const { return m_machineColour.Get(); }
    void SetMachineColour(int colour) { m_machineColour.Set(colour); }

    // ---- program runs --------------------------------------------------------------------------
    // The runs of the document (null without one): cycle start, the fast simulation (30090).
    CProgramRun* Run() const { return m_run.get(); }
    // The spindle animation's thread, from the first File New to the view's end.
    void StartSpindleAnimation();
    // Stops the run and the spindle threads and waits for them (program end).
    void StopThreads();
    // IRunWindow: frames and posts reach the GUI thread by queued calls.
    void RequestFrame(int word) override;
    void Post(std::function<void()> call) override;
    void Beep(int times) override;
    void JogSignals(int axis, int direction) override;
    bool OnGuiThread() const override;
    // A cycle start's translation on a worker thread while the windows stay drawn.
    int Translate(const std::function<int()>& translate) override;
    void MachineSound(int on) override;
    // The HNC-21T window's over-travel sensors; a Z end also clears its Z referenced flag.
    void HncAxisLimit(int axis, int code) override;
    // A student watches the runs here: they play in the machine's time. The run thread sleeps
    // that time away in short slices, so a stop ends it at once.
    bool PacesRuns() const override { return m_pacesRuns; }
    void WaitMachineTime(double seconds, const std::function<bool()>& stop) override;
    // Tests that play whole programs turn the pace off, for one view or for the views made later.
    void SetPacesRuns(bool on) { m_pacesRuns = on; }
    static void SetRunsPacedByDefault(bool on);
    // The feeler gauge's fit where the stick stands now, in the status bar.
    void SettingToolMoved() override;
    int FramesDrawn() const { return m_framesDrawn; }
    // The chips and coolant drops at the cutter.
    const CLumoMachiningLiquid& Chips() const { return m_chips; }

    // ---- measuring the workpiece ----------------------------------------------------------------
    // The section dialog as what it is.
    CViewSectionDlg* SectionDlg() const;
    // Feature measurement of a kind (0 points, 1 lines, 2 roughness): entered unless the spindle
    // turns (then warned, 0), or the kind changed while measuring.
    int OnFeatureMeasure(int kind);
    void OnExitMeasure();
    // Workpiece measurement (30100): on in the feature-point view, or off.
    void OnWorkpieceMeasure();
    bool IsMeasuring() const { return m_measuring; }
    int MeasureMode() const { return m_measureMode; }
    int FeatureKind() const { return m_featureKind; }
    // A click in the measuring view at the widget point: the section, pick or break point there.
    bool MeasureClick(const QPoint& p);
    // The right button while measuring: the pick of the tool-path view, or the section dialog
    // shown or hidden.
    bool MeasureRightClick(const QPoint& p);
    // The arrow keys of the feature-lines view: the segment selections.
    bool MeasureKey(int key);
    // The widget point where the measuring views draw a plan point.
    QPoint MeasurePoint(double x, double y) const;
    // The part of the widget the measuring views draw in: what no window lying over the document
    // area covers (the largest strip beside each), or the whole widget when they leave too little.
    QRect MeasureRoom() const;
    // The windows that may lie over the document area, which the measuring views keep clear of
    // while they are shown in the view's own window.
    static void SetCoveringWindows(std::function<std::vector<QWidget*>()> windows);
    // Tool-path measurement (30101, 30029), a toggle: the frame and the G-code list side by side,
    // the path fitted; a pick marks the row of its block. Off puts the frame back.
    void OnToolPathMeasure();
    // The path segment under the widget point: its end point index, the row of its line marked
    // and the line highlighted; -1 when nothing is hit.
    long PickSegment(int x, int y);
    // Where the last tool-path frame drew a machine point, in widget pixels.
    QPoint PathPointOnScreen(const double machine[3]) const;
    int HighlightedLine() const { return m_highlightLine; }
    int HighlightedProgram() const { return m_highlightProgram; }
    void SetHighlightedLine(int line);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The normal view's tool that the left button drags with now: in the tool-path view that of
    // its own tool, 0 when it picks.
    int ActiveDragTool() const;
    void ShowToolCursor();
    void wheelEvent(QWheelEvent* event) override;

private:
    void ReleaseContextLists();
    void DrawBackground() const;
    void DrawAxisIndicator() const;
    void DrawWorkOriginAxes() const;
    void DrawToolPath();
    void PlacePathFrame() const;
    void DrawWorkpiece();
    void BuildTile(int tx, int ty);
    void SetUpLights() const;
    void OnFrameRequest();
    void DrawChips();
    void DrawSettingTools();
    void DrawTravelLimitPlanes() const;
    // The lathe's frame: bed, headstock, chuck, the blank as turned, the tool.
    void DrawLathe();
    void DrawZoomRectangle() const;
    void Refit(FitKind kind);
    void StepDoor(bool open);
    void PushPositions(const double* work, const double* offset);
    void MachineFit();
    void WorkpieceFit();
    void PathFit();
    int OnMeasureCommand(int id);
    bool OnUpdateMeasureCommand(CCmdUI& ui) const;
    void BindSectionDialog();
    void SectionMoved();
    bool SpindleRefusesMeasuring() const;
    void StartMeasuring(int kind);
    void StopMeasuring();
    void ReleaseMeasureLists();
    // The measuring views' centred frame on the widget: its origin in widget pixels and the
    // pixels a millimetre. Drawing, clicks and MeasurePoint all go through it.
    struct MeasureMapping {
        double originX = 0, originY = 0, scale = 1;
    };
    MeasureMapping MeasureLayout() const;
    void PaintMeasuring();
    void DrawPathMeasure();
    void ScenePoint(const double machine[3], double scene[3]) const;

    CLumoMillingDoc* m_document;
    QWidget* m_sectionDialog;
    CCoolWaterAdjustDlg* m_coolantDialog = nullptr;
    int m_fits = 0;
    std::unique_ptr<CMachiningSounds> m_sounds;
    CMachineColour m_machineColour;
    int m_framesPresented = 0;
    std::function<std::string()> m_snapshotChooser;
    std::function<std::string()> m_reportChooser;
    std::function<void(const std::string&)> m_reportOpener;
    FitKind m_refit = FitKind::Machine;
    int m_fitMachineKind = -1;  // the machine kind the standing fit was made for
    bool m_detached = false;
    QPointer<QWidget> m_home;
    QMetaObject::Connection m_homeGone;
    QMetaObject::Connection m_contextGoes;

    CMachiningCamera m_camera;
    CMachiningViewCommands m_commands;
    enum class Drag { None, Rotate, Pan, Zoom, Window, Pick };
    Drag m_drag = Drag::None;
    QPoint m_lastMouse, m_dragStart;

    // Workpiece tiles: one list each, compiled again when marked.
    std::vector<unsigned> m_tileLists;
    std::vector<char> m_tileDirty;
    int m_tilesX = 0, m_tilesY = 0;
    int m_tileGridCellsX = -1, m_tileGridCellsY = -1, m_tileGridStep = -1;
    int m_tileBuilds = 0;
    CToolPathLists m_pathLists;
    bool m_glReady = false;
    // The lathe's blank as the tool has turned it, for the program it was turned by.
    LatheBlankProfile m_latheBlank;

    // The output window when this view made it, and its refreshes put on the GUI thread.
    std::unique_ptr<IOutputPanel> m_outputPanel;
    std::unique_ptr<COutputRefreshBridge> m_outputBridge;
    // Runs: the frame asked for is told drawn after the next paint.
    std::unique_ptr<CProgramRun> m_run;
    std::unique_ptr<CLumoMaimAxisSpin> m_spin;
    // The lab's axis moves of this view's document.
    CLumoMachiningLiquid m_chips;
    bool m_framePending = false;
    int m_framesDrawn = 0;
    bool m_pacesRuns;

    // Measuring: on, its mode (0 feature, 1 tool path) and the feature view; the font lists of
    // the measuring texts.
    bool m_measuring = false;
    int m_measureMode = 0;
    int m_featureKind = 0;
    unsigned m_fontBase = 0;
    // The workpiece's revision the sections and the dialog's reading were taken at.
    unsigned m_measuredRevision = 0;
    // Tool-path measurement: the program line highlighted, the frame's place before, and the
    // matrices of the last frame for the pick.
    int m_highlightLine = -1;
    int m_highlightProgram = -1;  // the program of the highlighted line; -1 any
    QRect m_savedFrame;
    bool m_savedMaximized = false;
    double m_pickModelview[16] = {}, m_pickProjection[16] = {};
    int m_pickViewport[4] = {};
};
