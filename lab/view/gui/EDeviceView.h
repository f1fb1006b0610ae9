#pragma once
// The wiring lab's view: the one OpenGL window in which the lab is drawn. It owns the lab model,
// keeps three 2-D cameras (the first is the one shown), draws the background gradient in the lab
// or fault colours, the watermark and the lab, runs the lab's timers (device timers, the redraw
// tick while something runs, the delayed load of a downloaded file, the hover and turret
// time-outs) and answers the keys and the window messages of the lab.
//
// The program has one lab view; other code reaches it through GetActive. Every GL use of the lab
// outside the view's own handlers first calls MakeGLCurrent.
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabModelHost.h"
#include "lab/view/LabCamera.h"
#include "lab/view/LabCommandRules.h"
#include "lab/view/LabPickHits.h"
#include "lab/view/LabViewTimers.h"
#include "lab/view/gl/LabScene.h"
#include "platform/gui/MessageWindow.h"

#include <QOpenGLWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

class CEDeviceDoc;
class CGLLabRenderer;
class CToolTip2;
class CEDeviceQuickSelectDlg;
class QAction;
class QMenu;

class CEDeviceView : public kt::MessageWindow<QOpenGLWidget>,
                     public CLabModelHost,
                     private CLabTimerPort,
                     private CLabTimerActions {
    Q_OBJECT
public:
    static constexpr unsigned WM_IGNORED = 1035;           // WM_USER + 11
    static constexpr unsigned WM_LOADLAUNCHFILE = 4024;    // WM_USER + 3000
    static constexpr int kCameraCount = 3;
    // Tooltips: 1 terminal or probe, 2 and 3 the wire ends, 4 the element name.
    static constexpr int kTipCount = 4;
    static constexpr int kZoomCursor = 176;
    // A zoom rests when no frame at another scale followed for this long.
    static constexpr int kSettleMs = 150;
    static constexpr int kPanCursor = 174;
    static constexpr int kListArmedCursor = 3012;

    explicit CEDeviceView(CEDeviceDoc* document = nullptr, QWidget* parent = nullptr);
    ~CEDeviceView() override;

    // The active lab view, or null.
    static CEDeviceView* GetActive();

    CEDeviceDoc* GetDocument() const { return m_document; }
    CEDeviceLabModel& GetModel() { return m_model; }
    CLabCamera& ActiveCamera() { return m_cameras[m_activeCamera]; }
    const CLabCamera& GetCamera(int index) const { return m_cameras[index]; }

    // ---- operations other code calls -------------------------------------------------------------
    int ScheduleDeviceTimer(int eid, int mode, int periodMs) { return m_timers.ScheduleDeviceTimer(eid, mode, periodMs); }
    bool HasActiveDeviceTimers() const { return m_timers.HasActiveDeviceTimers(); }
    const CLabViewTimers& Timers() const { return m_timers; }
    // The file is loaded 3 s later (an unpacked download); a failed load keeps the file.
    void ScheduleDelayedLoad(const std::string& path) { m_timers.ScheduleDelayedLoad(path); }
    // Loads a lab file and fits it; 1 on success (a failed load leaves the lab as it was).
    int LoadFromPath(const std::string& path);
    // A lab file, or with `packed` a packed template that the shell unpacks and loads later; 1 on
    // success, else 0 with the program folder as current folder again.
    int LoadLabFile(const std::string& path, int packed);
    // 0 the lab colours, otherwise the fault colours.
    void SetBackgroundKind(int kind);
    int GetBackgroundKind() const { return m_backgroundKind; }
    void RefreshBackgroundColors();
    // Fits the whole lab (kind < 0), an element (1) or a wire (2) into the view.
    void FitView(int kind, int id);
    // Makes the view's GL context current; false while it has none.
    bool MakeGLCurrent();
    void HighlightItem(int id, int elementFlag);
    // The wire with the line id, or the wire being drawn for a negative id.
    void SetWireMaterial(unsigned colour, int lineId);
    void SetWireRadius(double radius, int lineId);
    void StartTurretTimer() { m_timers.StartTurretTimer(); }
    // Empties the lab and lets its windows go (leaving the simulation), the multimeter too.
    void ReleaseLab();
    // Command 9100: the multimeter, made on first use, a tool window of the lab frame where it
    // covers no device and not the library bar (FreePlaceFor).
    void OnMultimeterCommand();
    // Where a panel of the size goes over the view (screen point): the first place of the part in
    // sight, from the top right, that covers no device and not the library bar; the view's top-left
    // corner when none does, beside the bar when the bar floats there.
    QPoint FreePlaceFor(QSize size) const;
    int GetProbeMode() const { return m_probeMode; }
    int GetEditMode() const { return m_editMode; }
    int GetViewTool() const { return m_viewTool; }

    // ---- edit modes and placing (EDeviceViewPlacing.cpp) -----------------------------------------
    // Commands 4333 place devices, 4334 wire, 4335 select and move: the mode, or 0 when it was
    // already on; the library bar shows the mode's face.
    void OnEditModeCommand(int id);
    // The user closed the library bar: place mode ends.
    void OnLibraryBarClosed();
    // Set by the library bar when the user picks a device type; a refused preview clears it, so
    // that no further preview is tried until the next pick.
    void SetPlacingAllowed(int flag) { m_placingAllowed = flag; }
    int IsPlacingAllowed() const { return m_placingAllowed; }
    // The preview that follows the pointer goes (a new category was chosen).
    void DropPendingPlacement();
    // Place mode with a picked device type: the factory's preview made at the client point, or
    // moved there; true when a preview shows.
    bool TrackPlacingPreview(QPoint client);
    // Places the picked device at the client point (not while the main switch is on); true when
    // the factory added it.
    bool PlaceDevice(QPoint client);
    // The lab plane's point under a client point (pixels, y down).
    void ClientToWorld(QPoint client, double world[3]) const;

    // ---- multimeter probes (EDeviceViewProbes.cpp) ----------------------------------------------
    // 1 or 2: that probe follows the pointer (a probe already held goes back into the meter);
    // 0: the held probe goes back into the meter.
    void SetProbeMode(int n);
    void MoveHeldProbe(QPoint client);

    // ---- context menus and quick selection (EDeviceViewMenus.cpp) -------------------------------
    // Kind 1 element, 2 wire (a cable with the flag), 4 the terminal's one wire; at a client
    // point. The chosen entry goes to the lab frame as its command.
    void ShowContextMenu(int x, int y, int kind, int cable);
    // The probe's corner menu, the current one checked.
    void ShowProbeMenu(QPoint client, int position);
    // Tests choose the menus' entries: the runner gets the menu and its screen point.
    static void SetMenuRunner(std::function<QAction*(QMenu&, QPoint)> runner);
    // The quick selection list, made on first use.
    CEDeviceQuickSelectDlg* QuickSelect();

    // ---- camera and projection -------------------------------------------------------------------
    void PanByPixels(double dx, double dy);
    void ZoomAtPoint(int count, double fx, double fy);
    void ZoomAtCentre(int count);
    void ZoomToRectangle(int x1, int y1, int x2, int y2);
    // Window x, y (pixels, y up) and depth to world, and back.
    bool UnprojectPoint(double x, double y, double depth, double world[3]) const;
    bool ProjectPoint(const double world[3], double window[3]) const;

    // ---- picking (mask 1 elements, 2 wires, 4 terminals, 8 probes; client pixels, y down) ------
    bool PickNearest(int x, int y, int mask, int& kind, int& id);
    // The nearest hit and every item under the point, in drawing order.
    tag_LabPickResult PickAll(int x, int y, int mask);

    // ---- the shell's parts ---------------------------------------------------------------------
    // Unpacks a packed lab template and schedules its delayed load; 1 on success.
    static void SetPackedFileHandler(std::function<int(const std::string& path)> handler);
    // The launch file of a web exam that message 4024 loads.
    static void SetLaunchFilePath(const std::string& path);
    // Frames drawn so far (tests).
    int FramesDrawn() const { return m_framesDrawn; }
    // The kept frame the view draws through; null before its context is made.
    CLabFrameCache* FrameCache() const { return m_frameCache.get(); }
    CGLLabRenderer* Renderer() const { return m_renderer.get(); }
    CToolTip2* Tip(int index) const { return m_tips[index - 1]; }

    // CLabModelHost
    int ShowMessage(const std::string& text, const std::string& caption, unsigned type) override;
    void Redraw() override;
    bool MoveAxis(int axis, long distance) override;
    void RemoveElementItem(int id) override;
    void RemoveElementRows(int id) override;
    void AddElementRow(int id, const std::string& label, const std::string& name) override;
    void SetLastElementRow(int id, const std::string& label) override;
    void AddLinkRow(int id, const std::string& label, const std::string& first, const std::string& second) override;
    // The hover labels of the old lab go.
    void LabReplaced() override { HideAllTips(); }
    void SetWaitCursor(bool wait) override;
    bool ScheduleLabUpdate(int delayMs) override;
    bool AskFaultTemplateDescription(std::string& description) override;
    bool AskFaultFileFields(std::string fields[5]) override;

    // ---- the fault exercise's windows (EDeviceViewFaults.cpp) -----------------------------------
    // Commands 9102 check, 9201 fault scores, 30191 open an uploaded fault file, 30192 the hint
    // window, 9003 the server's templates, 9000 upload the template, 9001 and 4444 upload the
    // fault file; false for any other command.
    bool OnFaultCommand(int id);

    // ---- deleting and properties (EDeviceViewEdit.cpp) ------------------------------------------
    // Commands 9203 delete the selected wire, 9204 the selected element (both refused while the
    // main switch is on), 32950 the selected wire's end on the remembered terminal goes onto the
    // terminal clicked next (refused while the main switch is on), 30187 the selected wire's and
    // 30188 the selected element's properties; false for any other command.
    bool OnEditCommand(int id);
    // The Delete key: the selected element's or wire's delete command, with its refusal.
    void DeleteSelection();
    bool EditDeviceNumber(int kind, const std::string& deviceText, std::string& number) override;
    bool EditLineProperties(tag_LineProperties& properties) override;
    void SetElementRowLabel(int id, const std::string& label) override;
    void SetLinkRowLabel(int id, const std::string& label) override;
    // No tip may name what a deletion took away.
    void HideAllTips();
    // ---- the lab's commands (EDeviceViewCommands.cpp, EDeviceViewFiles.cpp, EDeviceViewDebug.cpp)
    static constexpr unsigned WM_AXISMOVE = 1038;  // WM_USER + 14
    // The lab tools menu's element status window.
    static constexpr int kElementStatusCommand = 9103;
    // The view tools, the lab tools menu, the element and wire commands, the file commands and
    // "调试"; false for an id the view leaves to others.
    bool OnLabCommand(int id);
    // The enabling and check mark of a command OnLabCommand or the frame handles; false for others.
    bool OnUpdateLabCommand(int id, bool& enabled, bool& checked) const;
    tag_LabCommandContext CommandContext() const;
    // The file dialog of the file commands: the chosen path, empty on cancel (tests put their own).
    using FileChooser = std::function<std::string(bool save, const std::vector<LabCommandRules::tag_FileFilter>& filters)>;
    static void SetFileChooser(FileChooser chooser);
    // Where the last context menu opened (screen pixels): "调试" shows its window there.
    void SetContextMenuPoint(QPoint screen) { m_contextMenuPoint = screen; }
    // Command 9205: the window of the selected element (a CNC unit's controller, a device's own
    // pop-up), then the positions to the controllers; a unit whose controller is not built says it
    // is not installed yet. False when nothing opened.
    bool OnDebugElement();
    // Saves as a lab template (flag set) or as the mode's file; false when nothing was saved. A
    // lab opened from or saved to a file of that kind is saved there again without asking, unless
    // the file is in the program's folder (its exercises and templates).
    bool SaveLab(int asTemplate);
    // The file the lab shown was opened from or saved to; empty for a new lab, an exercise or a
    // file in the program's folder.
    const std::string& GetLabPath() const { return m_labPath; }
    void ForgetLabPath() { m_labPath.clear(); }
    // Before the lab is replaced (New, Open, an exercise, another lab): asks to save a changed
    // lab; false on Cancel (or a failed save).
    bool AskSaveChanges();
    // Before a downloaded lab replaces a changed one without asking: the changed lab is saved as
    // a new file beside its own file (or in the user's lab folder), in the kind a save would
    // write. True with the new file's path, or with an empty path when nothing had changed; false
    // when it could not be saved.
    bool KeepChangedLab(std::string& keptPath);
    // An empty lab, without asking; the exercise shown ends with it.
    void NewLab();

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The pointer or the view goes: no tip stays behind.
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A device dragged from the library bar.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnTimer(int id) override { m_timers.OnTimer(id); }
    // The mouse gestures (EDeviceViewMouse.cpp).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A double click on a device in select mode opens its keypad or controller window there.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // CLabTimerPort
    void SetTimer(int id, int periodMs) override { kt::MessageWindow<QOpenGLWidget>::SetTimer(id, periodMs); }
    void KillTimer(int id) override { kt::MessageWindow<QOpenGLWidget>::KillTimer(id); }
    // CLabTimerActions
    void RunDelayedLoad(const std::string& path) override;
    void Invalidate() override { update(); }
    void ShowListArmedCursor() override;
    void OnTurretTimeout() override;
    bool OnDeviceTimer(int eid) override;

    void CreateFaultHint();
    void RenderScene();
    void ReleaseContextLists();
    void ShowWireEndTips();
    void KeepTipsInside();
    void HideTip(int index);
    tag_LabPickResult Pick(int x, int y, int mask, bool all);
    // Device pixels per client pixel.
    double PixelRatio() const;
    // Mouse gestures (EDeviceViewMouse.cpp).
    void HoverSelectMode(QPoint client, bool ctrl);
    void ReleaseSelectMode(QPoint client, Qt::KeyboardModifiers modifiers);
    // Right button up in select mode: the element under the pointer is selected and its menu opens.
    void OperateGrabbedElement(const double point[3]);
    // A left click outside select and wire mode: the switch or button of the device under the
    // pointer is worked (the device becomes the selection); false over no device.
    bool OperateClickedDevice(QPoint client);
    // The selected wire's active bend point grabbed at the point.
    void GrabKnot(const double point[3]);
    // The cursor of the gesture's state: tool cursors while a button is down, none while a probe
    // follows the pointer, the list-armed cursor, the arrow of select mode.
    void UpdateGestureCursor();
    struct CursorAfterEvent;
    void HoverWireMode(QPoint client);
    // The element under the pointer while wiring becomes the selection and shows its name.
    void HoverElementWhileWiring(QPoint client);
    // Wire mode with a cable type chosen: the cable follows the pointer and is plugged click by
    // click.
    void HoverCable(QPoint client, const std::string& cable);
    void ReleaseCable(QPoint client);
    void ReleaseWireMode(QPoint client);
    // The click after "New Socket": a terminal takes the wire's end, anything else cancels.
    void ReleaseReselectedWireEnd(QPoint client);
    void HoverWithProbe(QPoint client);
    // A press on a connector terminal with a probe in the hand: the refusal shown, true.
    bool RefuseProbeOnConnector(QPoint client);
    void PutHeldProbeDown(QPoint client);
    // The probe with the element id taken up from its terminal.
    void LiftProbe(int eid);
    void HideQuickSelect(bool empty);
    void RunContextMenu(QMenu& menu, QPoint client);
    void ReleaseRightSelectMode(QPoint client, bool ctrl);
    void ReleaseRightWireMode(QPoint client, bool ctrl);
    // The element menu of the device under the point (selected first); false over no device.
    bool ShowElementMenuAt(QPoint client);
    // The selected wire's overlapping wires into the list; the hover timer arms it.
    void ListWiresUnderPointer(const tag_LabPickResult& hits, QPoint client);
    // A click while the list is armed shows it (over a wire) or empties it; false when not armed.
    bool ShowArmedWireList(QPoint client);
    // Shows a wiring or placing refusal of the lab's warnings.
    void ShowLabWarning(const char* key);
    void EndGesture();

    CEDeviceDoc* m_document;
    tag_LabBackground m_colorPairs[2];
    CEDeviceLabModel m_model;
    int m_activeCamera = 0;
    std::array<CLabCamera, kCameraCount> m_cameras;
    CLabViewTimers m_timers{*this, *this};
    std::array<CToolTip2*, kTipCount> m_tips{};
    float m_clearColor[3] = {1.0f, 1.0f, 1.0f};
    int m_viewTool = 0;
    int m_editMode = 0;
    int m_probeMode = 0;
    std::string m_labPath;
    // The pending delayed load is a file the user opened after being asked about the lab shown.
    bool m_delayedLoadAsked = false;
    int m_backgroundKind = 0;
    int m_placingAllowed = 0;
    std::unique_ptr<CGLLabRenderer> m_renderer;
    std::unique_ptr<CLabFrameCache> m_frameCache;
    QMetaObject::Connection m_contextGoes;
    int m_framesDrawn = 0;
    // Draws the frame again once the scale stays, when pictures were stretched from other scales.
    QTimer* m_settleTimer = nullptr;
    // The hint window, made by the first view; the other views share it.
    std::unique_ptr<QWidget> m_faultHint;
    // The gesture: button 0 none, 1 left, 2 middle, 3 right; the grab offset from the grab
    // point to the element's origin; the hits of the last hover pick.
    int m_buttonState = 0;
    bool m_dragged = false;
    bool m_grabbed = false;
    // The grab is a bend point of the selected wire, not an element.
    bool m_grabbedKnot = false;
    double m_grabOffset[3] = {0.0, 0.0, 0.0};
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    int m_lastHitCount = 0;
    // The wire whose end waits for its new terminal after "New Socket" (-1 none).
    int m_reselectLineId = -1;
    // The lab's commands.
    QPoint m_contextMenuPoint;
    bool RunSelectionCommand(int id);
    bool OnFileCommand(int id);
    bool OpenLab();
    void StartTroubleshooting();
    void OnAxisMoveMessage(long axis, long distance);
};
