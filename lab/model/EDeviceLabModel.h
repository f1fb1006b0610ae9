#pragma once
// The electrical lab a student builds: the placed devices, the wires and cables between their
// terminals, the two multimeter probes, the cabinet layout, the fault library and the score
// fields. After every change the model evaluates the circuit by relaxation (Update), computes the
// multimeter reading and refreshes lamps, motors and alarms.
//
// One model lives in each lab view; the active one is what the lab's global operations use.
#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "lab/core/LabModelServices.h"
#include "lab/core/LibElem.h"
#include "lab/core/MachineBoxLayout.h"
#include "lab/model/FaultLibrary.h"
#include "lab/model/LabFaultRecords.h"
#include "lab/model/MeterProbe.h"
#include "lab/model/MotorServoPeer.h"

#include <memory>
#include <string>
#include <vector>

class CBoundaryLine;
class CEDeviceLinkSocket;
class CEDevicePLine;
class CElemPicture;
class CLabModelHost;
class CLabRenderer;
struct tag_ComponentPictureSource;
struct tag_DriveOutput;
struct tag_LabDeviceType;
struct tag_MotorAxisQuery;

// A panel input as a panel device hands it on: lab signal code (0-35), the terminal of the key
// and its element, and the key's value.
struct tag_PanelSignal {
    int code = -1;
    int socketId = -1;
    int eid = -1;
    int value = 0;
};

class CEDeviceLabModel : public CLabModelServices {
public:
    // A terminal changing more often than this within one check ends the passes.
    static constexpr int kMaxSocketVisits = 10;

    // Reads the component library (LoadComponentLibrary), which also empties the lab.
    CEDeviceLabModel();
    ~CEDeviceLabModel() override;
    CEDeviceLabModel(const CEDeviceLabModel&) = delete;
    CEDeviceLabModel& operator=(const CEDeviceLabModel&) = delete;

    // The window side (not owned); null: message boxes of the platform, no drawing.
    void SetHost(CLabModelHost* host) { m_host = host; }
    CLabModelHost& Host() const;

    // The model of the active lab view, or null; the active model also answers the elements'
    // queries (CLabModelServices).
    static CEDeviceLabModel* GetActive();
    static void SetActive(CEDeviceLabModel* model);

    // ---- elements and wires ---------------------------------------------------------------------
    // Appends in evaluation order and takes ownership. A wire without a LINEID gets the next one.
    CLibElem* AddElement(std::unique_ptr<CLibElem> element);
    CEDevicePLine* AddLine(std::unique_ptr<CEDevicePLine> line);
    const std::vector<std::unique_ptr<CLibElem>>& GetElements() const { return m_elements; }
    const std::vector<std::unique_ptr<CEDevicePLine>>& GetLines() const { return m_lines; }
    // The pictures of the lab's types (one per type, shared by its elements).
    const std::vector<std::unique_ptr<CElemPicture>>& GetPictures() const { return m_pictures; }
    void ClearElements();
    void DeleteAllLines();
    CLibElem* FindElement(int eid) const;
    int HasElement(int eid) const;
    CEDevicePLine* FindLine(int lineId) const;
    CEDeviceLinkSocket* FindSocket(int socketId) const;
    CEDeviceLinkSocket* FindElementSocket(int eid, int socketId) const;
    CEDeviceLinkSocket* FindSocketByExactName(int eid, const std::string& name) const;
    int HasSystemDevice() const;
    int GetMainSwitchState() const;

    // Switches the SINUMERIK panel off and lets the other controller windows go.
    static void CloseControllerWindows();
    // The lab is left for another screen (aside) or shown again; or it goes with its view. The
    // SINUMERIK panel, which the stand-alone controller shares, holds its own data meanwhile.
    static void SetControllerDataAside(bool aside);
    static void GiveBackControllerData();

    // ---- flags ----------------------------------------------------------------------------------
    void RequestReset() { m_resetRequested = 1; m_changedSinceCheck = 1; }
    void MarkChanged() { m_changedSinceCheck = 1; }
    void ClearRunState();
    void UpdateRunningFlag();
    void SetNeedsRedraw(int flag);
    int IsModified() const { return m_modified; }
    int IsResetRequested() const { return m_resetRequested; }
    int IsChangedSinceCheck() const { return m_changedSinceCheck; }
    int IsRunning() const { return m_running; }
    int GetSpindleDirection() const { return m_spindleDirection; }
    const int* GetAxisDirection() const { return m_axisDirection; }
    void SetSpindleState(int direction, double speed, double value2);
    // A device timer of the element ran out (the view calls it): the element's timer step, then
    // an evaluation; after a step that changed the picture (a time relay switching over) the lab
    // is drawn first and evaluated a second later. Nothing for an id no element has.
    void OnDeviceTimer(int eid);
    // How long the lab shows a switched time relay before it is evaluated.
    static constexpr int kTimerPauseMs = 1000;

    // ---- selection, wiring, placing, probes (EDeviceLabModelAccessors.cpp) -----------------------
    // The selection: kind 1 element, 2 wire, -1 none; the id (-1 none).
    void GetSelection(int& kind, int& id) const;
    // The selection has this kind and, unless the id is negative, this id.
    bool IsSelected(int kind, int id) const;
    int GetPendingWireId() const { return m_curLineId; }
    // True for an end other than 0 and 1, a negative id, or the id noted for that end.
    bool IsHoverSocketNoted(int end, int socketId) const;
    // The terminal a wire end is detached from; not owned, forgotten with its element.
    void SetRememberedSocket(CEDeviceLinkSocket* socket) { m_rememberedSocket = socket; }
    CEDeviceLinkSocket* GetRememberedSocket() const { return m_rememberedSocket; }
    // The placing preview (ghost) and the cable being placed.
    bool HasNoGhost() const { return !m_placingElement; }
    // Only while a ghost exists (empty and nothing otherwise).
    std::string GetGhostType() const;
    void MoveGhost(const double point[3]);
    void DestroyGhost() { m_placingElement.reset(); }
    void DestroyPendingCable();
    // Probe positions 1 .. 4 are display states 2n - 1 (probe 1) and 2n (probe 2). The id asked
    // about is remembered for SetProbePosition whatever the answer.
    bool GetProbePosition(int eid, int& position);
    void SetProbePosition(int n);
    // 1 or 2: that probe left its terminal; 0 when no probe element has the id.
    int DetachProbeFromElement(int eid);
    // The label (tip text) of the first element with the id, and the number (LINENO) of the first
    // wire with the id; nothing changes when none has it.
    int SetElementTip(int eid, const std::string& text);
    void GetLineNameById(int lineId, const std::string& text);
    // The terminals noted while hovering a wire end; ClearSocketHighlights forgets them.
    int NoteHoverSocket(int end, int socketId);
    int ClearSocketHighlights();

    // ---- cabinet layout forwards (fixed answers without a layout) -------------------------------
    bool HasLayout() const { return m_layout != nullptr; }
    void DeleteLayout() { m_layout.reset(); }
    void DrawLayout(CLabRenderer& renderer) const;
    void SelectLayoutFrame(int flag);
    bool HasNoActiveContainer() const;
    bool IsOutsideLayout(const double point[3]) const;
    bool IsOnLayoutDuct(const double point[3]) const;
    // Within the layout's bounds widened by 0.1.
    bool IsOnLayout(const double point[3]) const;

    // ---- scores, fault counts, spindle ------------------------------------------------------------
    // Device, wire, cable and parameter deductions, kept unrounded; a new value is a change of the
    // lab.
    void SetScoreSettings(double device, double wire, double cable, double param) {
        const bool changed = device != m_devScore || wire != m_lineScore || cable != m_cableScore || param != m_paramScore;
        SetScoreWeights(device, wire, cable, param);
        if (changed) SetNeedsRedraw(1);
    }
    void GetScoreSettings(double& device, double& wire, double& cable, double& param) const {
        device = m_devScore, wire = m_lineScore, cable = m_cableScore, param = m_paramScore;
    }
    // The converter keypads: the spindle state, then an evaluation.
    void SetSpindleStateAndUpdate(int direction, double value1, double value2);
    // The LX1-11K position sensors and key switches labelled `label` (without regard to case)
    // take the state (1 actuated, on); the lab is evaluated once when any changed. True then.
    bool SetSensorState(const std::string& label, int state);
    // ---- axis limits and position switches (EDeviceLabModelLimits.cpp) ---------------------------
    // Limit indexes 0-8: X reference, X-, X+, Y reference, Y-, Y+, Z reference, Z-, Z+.
    // The switches take the limit-position values (selector one index, negative all); true when
    // one changed.
    bool ApplyAxisPositions(const int values[9], int selector);
    // The first YBLX switch of each label takes the value as its actuated state.
    bool ApplySwitchLabels(const int values[9]);
    // FANUC labs: the limit inputs of the controller state from the terminal board cabled to CE56
    // (on a mill, a TRAUB board on CE57 takes its place when there is one); true when one changed.
    bool UpdateLimitInputs();
    // The limit inputs to the controller (over-travel signals, alarm 26140) and the servo motors.
    bool ApplyLimitInputs(int selector);
    // After an evaluation of a milling lab whose unit is there: the limit inputs read again and
    // handed to the unit when they or its over-travel signals differ.
    void PassLimitInputsToMill();
    // SINUMERIK labs: panel limit states to the over-travel signals and alarm lamps, then the
    // commissioning, encoder and drive checks. The pass takes off only the alarms it raises
    // (26140, 25000 and the commissioning check's start-up alarms): another one on the line, such
    // as a software limit, stays unless a check raises an alarm over it.
    void CheckSiemensLimits();
    // Alarm 25000 on the SINUMERIK panel when the encoder or the axis drives are miswired; a wired
    // encoder takes a 25000 off, and only that.
    void CheckAxisDrives();
    void CheckSpindleEncoder();
    // The main switch of a SINUMERIK lab is off: every device, the panel and the motors go dark.
    void PowerDownLab();

    // ---- drawing, picking, bounds, selection marks (EDeviceLabModelDraw.cpp) --------------------
    // The cabinet floor and layout, the outlines, the elements, the wires (the selected and
    // highlighted ones again over everything), the ghost, the pending cable and the probes.
    void Render(CLabRenderer& renderer);
    // Pick mask: 1 elements, 2 wires, 4 terminals, 8 probes. With an area (min x, min y, max x,
    // max y) only what may reach into it is drawn.
    void DrawForPick(CLabRenderer& renderer, int mask, const double* area = nullptr);
    // World x and y bounds; false for an empty lab or an id that names nothing.
    bool GetLabBounds(double& minX, double& maxX, double& minY, double& maxY) const;
    bool GetElementBounds(int eid, double& minX, double& maxX, double& minY, double& maxY) const;
    bool GetWireBounds(int lineId, double& minX, double& maxX, double& minY, double& maxY) const;
    // Kind 1 element or 2 wire (marks it and makes it the selection when found), 4 a terminal
    // highlight, 8 a probe mark (both leave the selection).
    int SelectItem(int kind, int id);
    // Clears the selection marks of elements, wires and probes and the selection; 1 when any was
    // set. The wire marks stay.
    int TakeModifiedFlags();
    // Kind 2 only: clears every wire's selection mark and sets (mark 1) or clears (0) the mark of
    // the wires with the line id; 1 when one was found. Marks add up to the group that deleting
    // a marked wire takes with it.
    int MarkWire(int kind, int lineId, int mark);
    // Clears every wire's mark; 1 when any was set.
    int ClearWireMarks();
    // Moves the selected element (refused on overlap) or wire by the vector; true when moved.
    bool NudgeSelection(const double delta[3]);
    // The selected (lineId < 0) or given wire's end positions and the names of its end terminals.
    bool GetWireEnds(double first[3], double second[3], std::string& firstName, std::string& secondName,
                     int lineId) const;
    // The colour (0x00BBGGRR, alpha 0.5) or radius of the wires with the line id, or of the wire
    // being drawn for a negative id.
    void SetWireMaterial(unsigned colour, int lineId);
    void SetWireRadius(double radius, int lineId);

    // ---- mouse gestures on elements (EDeviceLabModelGestures.cpp) ------------------------------
    // The selected element moved to the point or, with `turn`, turned towards it (quarter turns);
    // refused on overlap (with another element or the layout) and put back. Probes follow; a
    // change marks the lab modified. `finishing` tells the gesture ends here.
    bool DragSelectedElement(const double point[3], int turn, int finishing);
    // Kind 1 only: the offset from the point to the element's position (z 0); false when none.
    bool GetGrabOffset(const double point[3], int kind, int id, double offset[3]) const;
    // Phase 0: whether the selected element has an operable part under the point (true) and,
    // for a button that springs back, its EID and release time (otherwise -1). Phase 1 operates
    // it and evaluates the lab; with more than one main switch the count message shows instead.
    bool OperateSelectedElement(const double point[3], int& eid, int& periodMs, int phase);

    // Clears every element's mark; an element selection goes with them.
    void DeselectElements();

    // Laying a plain wire: the wire under construction gets the next line id; its points are
    // appended (`join` keeps the previous point's bend group, `snap` makes the new segment axis
    // parallel) and its active point moved. Finishing puts its last point on the end terminal
    // (`keep` leaves it under construction); linking joins it to the terminals at its two ends.
    int NewWire(unsigned colour, double radius);
    bool AddWirePoint(int lineId, const double point[3], int join, int snap);
    bool MoveActivePoint(int lineId, const double point[3], int snap);
    bool FinishWire(int lineId, const double point[3], int keep);
    bool LinkWireSockets(int lineId, int firstSocketId, int secondSocketId);
    // The plain wire's end on the remembered terminal moves to another terminal, keeping the
    // wire's path up to it. 1 moved; 0 (nothing changes) for a cable, a wire that does not end
    // on the remembered terminal, a connector or a terminal the wire already ends on.
    int ReselectWireEnd(int lineId, int socketId);
    bool GetWireFirstPoint(int lineId, double point[3]) const;
    bool GetWireLastPoint(int lineId, double point[3]) const;
    // Drops the wire under construction; true when there was one.
    bool DiscardPendingWire();
    // The first terminal whose square (its size) around its world position holds x and y; -1.
    int FindSocketAtPoint(const double point[3]) const;
    // A terminal's world position; false when no element has it.
    bool GetSocketPosition(int socketId, double position[3]) const;

    // The selected wire has a bend point (with endsOnly: an end) at the point, which becomes its
    // hover point.
    bool HitWireKnot(const double point[3], int endsOnly);
    // The names of the wire's end terminals; false for no such wire.
    bool GetWireEndTexts(int lineId, std::string& first, std::string& second) const;
    bool IsWireCable(int lineId) const;
    // The wire under construction loses its last bend (group); its start and moving end stay.
    bool RemoveLastBend(int lineId);

    // A bend point into the selected wire where it is clicked (lineId < 0), or into the wire with
    // the id before its moving end; it becomes the wire's grabbed point unless `keepUnselected`.
    bool InsertWireKnot(const double point[3], int lineId, int keepUnselected, int beforeLast);
    // The selected wire's grabbed bend point.
    bool GetActiveKnot(double point[3]) const;
    // The selected wire's grabbed bend point to the point (axis parallel to its neighbours while
    // orthogonal wiring is on); `finishing` ends the drag and moves it even a hair's breadth.
    bool MoveSelectedKnot(const double point[3], int finishing);

    // ---- wires along the cabinet's ducts (EDeviceLabModelRouting.cpp) --------------------------
    // The mounting area holding the point becomes the active one (1); without one the plate's
    // frame is selected and the result tells whether a corner of the rectangle (x0, y0, x1, y1)
    // lies on the plate. 0 without a layout.
    int SelectLayoutRegion(const double point[3], const double rect[4]);
    // The leg from the active area (or the frame) to the duct at the point: the duct side
    // (segment 0, 1) and the point in the duct (2, 3). 1 found, 0 none or no such wire, -1
    // without a layout.
    int GetLayoutLeg(int lineId, const double point[3], double segment[4]) const;
    // The layout takes the click: an area is active, or the frame is selected and the point lies
    // on the plate.
    bool LayoutClaims(const double point[3]) const;
    // The world rectangle (x0, y0, x1, y1) of the element owning the terminal.
    bool GetElementFootprint(int socketId, double rect[4]) const;
    bool IsWireLinked(int lineId) const;
    // The wire's moving end to the first point of the ducts' route between the points, then the
    // rest of the route appended (or, with `insert`, put before the wire's end); the route's size.
    int RouteWireLeg(int lineId, const double to[3], const double from[3], bool insert);
    // A click on the terminal under the wire's moving end finishes the wire there when both its
    // ends lie on terminals: 1 finished, 2 finished and linked but left open for its last leg
    // along the ducts (the click lies in a mounting area), 0 not finished.
    int FinishWireAt(int lineId, int socketId, const double click[3]);
    // A click without a terminal while laying a wire: a bend at the point, or on a cabinet layout
    // the legs into and along the ducts. 0 for no such wire.
    int AddWireBend(int lineId, const double click[3]);

    // ---- laying a cable (EDeviceLabModelCables.cpp) ---------------------------------------------
    // The connector name and female flag of a terminal; false when no element has it.
    bool GetConnectorInfo(int socketId, std::string& name, int& female) const;
    // The pending cable's next plug: its name and whether its TYPE is not 0; false without one.
    bool GetPendingCableEnd(std::string& name, int& typed) const;
    // The terminal's plug pose: the step and angle of its pin layout.
    bool GetSocketPlugPose(int socketId, int& step, int& angle) const;
    // A wire of the lab or a plug of the pending cable ends on the terminal.
    bool IsSocketUsedByWire(int socketId) const;
    // The pending cable's next plug into the terminal, posed, and the plug after it selected.
    bool AttachCableEnd(int socketId, int step, int angle);
    // The pending cable joins the lab's wires with the next line id; -1 without one.
    int AddPendingCable();
    // The next plug into the terminal when it fits: a free connector of the plug's name (any
    // case) and the other gender, or a plain terminal for a bare wire end. 0 refused, 1 plugged,
    // 2 plugged and the cable complete (now a wire of the lab).
    int PlugPendingCable(int socketId);

    // ---- multimeter probes in the lab (EDeviceLabModelProbes.cpp) -------------------------------
    // Probe n (1 red, 2 black) follows the pointer: both probe elements made, the ghost, the
    // pending cable and the wire under construction dropped. False for another n or when the
    // probes cannot be made.
    bool HoldProbe(int n);
    // The held probe's element to the point; false when none is held.
    bool MoveHeldProbe(const double point[3]);
    // Probe n put on a terminal: attached and drawn there, no longer held. Refused (false, still
    // held) for a connector terminal or a terminal no element has.
    bool PutProbeOnSocket(int n, int socketId);
    // Probe n back in the meter: neither held nor on a terminal.
    void DropProbe(int n);

    // ---- deleting (EDeviceLabModelDelete.cpp) -----------------------------------------------------
    // The selected element or wire, after the user's confirmation; 1 when deleted.
    int DeleteSelection();
    // The last element with the id, with every wire and cable on its terminals; 0 for a negative
    // or unknown id or a cancel.
    int DeleteDevice(int eid);
    // Every wire with the line id (and, when one of them is hover-marked, every hover-marked
    // wire), each after its own confirmation; 0 for a negative id or a cancel, else 1.
    int DeleteLink(int lineId);

    // ---- properties, tooltips and labels (EDeviceLabModelProperties.cpp) -------------------------
    // The number dialog of an element (kind 1 axis letters, 2 axis ends, 0 free text); on OK its
    // tip text, its row in the library bar and the unsaved flag follow.
    void EditDeviceProperties(int eid);
    // What the number dialog is given for an element: its kind and the device text.
    static int DevicePropertyKind(const CLibElem& element, std::string& deviceText);
    // The wire dialog of a plain wire (nothing for a cable or an unknown id); on OK the wire
    // number, radius and colour are set, its row relabelled and the lab marked unsaved.
    void ShowLineProperties(int lineId);
    // The first wire with the id gets the number; 0 when none has it.
    int SetLineNo(int lineId, const std::string& text);
    // Joins the first wire with the id to the terminals of the two ids (nothing when one is
    // missing).
    void ConnectLineById(int lineId, int firstSocketId, int secondSocketId);
    // -1 without a layout; 1 when the layout put the dragged point of the wire on a duct (the
    // segment holds the routed start and end), else 0.
    int RouteLinePoint(int lineId, const double point[3], double segment[4]);
    // Replaces the cabinet layout by the LAYOUT section of a layout file; 0, the layout as it was,
    // for a file that cannot be read or holds no layout.
    int ImportLayout(const std::string& path);
    // The operable part of the selected element under the point (act 0 asks, 1 operates and
    // evaluates the lab); 0 for none, a refused main switch or more than one main switch.
    int HitElementControl(const double point[3], int& a, int& b, int act);
    // "<terminal>\n<element>[<tip>]" of a terminal by id, or of the first terminal under the
    // point (its id through socketId, -1 none); 0 when there is none.
    int FormatSocketTooltip(int socketId, std::string& text) const;
    int FormatSocketTooltipAt(const double point[3], std::string& text, int& socketId) const;
    // The current end of the cable being drawn: its name and its marker state (-1 past the
    // ends); 0 with the outputs untouched when no cable is being drawn.
    int GetDrawingCableEnd(std::string& text, int& flag) const;
    // The hover label: name, number, and a spindle motor's speed; empty for an unknown id.
    std::string GetElementLabel(int eid) const;

    // ---- evaluation -----------------------------------------------------------------------------
    // 1 after an evaluation; 0 when the lab has more than one main switch (nothing evaluated).
    // `interactive` 1 lets device alarms show and throw the main switch.
    int Update(int interactive);
    // Update without asking anything: nothing happens where Update would only tell the user why
    // it cannot evaluate (two main switches, a lab its machine kind does not allow).
    void EvaluateQuietly();
    // The row of the lab's link list for a wire (its two terminals) or a cable (its first plug on
    // each side); nothing for a wire not linked at both ends.
    void AddLinkRowOf(const CEDevicePLine& line);
    int CheckMainSwitchCount(std::string& message) const;
    int ModelCheckFanuc0iMCMilling(int interactive);
    int ModelCheckFanuc0iTCTurning(int interactive);
    int ModelCheckHNC21T(int interactive);
    int ModelCheckSiemens802CMilling(int interactive);
    int IsModelLegal() const;
    // Completed SINUMERIK checks since the program started.
    static int GetSiemensCheckCount();
    // Passes the last check ran.
    int GetLastPassCount() const { return m_lastPassCount; }

    // ---- multimeter -----------------------------------------------------------------------------
    MeterProbe& GetProbe(int index) { return m_probes[index & 1]; }
    // 0 when the probes touch an AC and a DC terminal (the meter shows 0), else 1.
    int GetMultimeterReading();
    int IsConnectedThrough(CEDeviceLinkSocket* from, CEDeviceLinkSocket* to, int depth, int start);
    // 0 (with the warning shown) when continuity is measured with the main switch on.
    int CheckPowerOffForContinuity(int mode);
    // An output that carries the value of another output putting the same potential on the
    // conductor (the 0 V ends of two windings tied together): no short, and it stands at the
    // potential of its own drive.
    bool CarriesSamePotential(const CEDeviceLinkSocket& s) const;

    // ---- indicators, alarms, main switches ------------------------------------------------------
    int CollectDeviceAlarms(std::string& text);
    void ToggleMainSwitches();
    void UpdateIndicators(int allOff);
    void ClearAlarmLamps();

    // ---- fault library ----------------------------------------------------------------------------
    void LoadFaultLibrary() { m_faultLibrary.LoadFaultLibrary(); }
    CFaultReasonItem* FindReasonById(int id) const { return m_faultLibrary.FindReasonById(id); }
    CFaultReasonItem* GetReasonById(int id) const { return m_faultLibrary.FindReasonById(id); }
    std::string GetFaultParamText(int id) const { return m_faultLibrary.GetFaultParamText(id); }
    std::string GetParamStandardValue(const std::string& deviceType, const std::string& part1,
                                      const std::string& part2) {
        return m_faultLibrary.GetParamStandardValue(deviceType, part1, part2);
    }
    const CFaultLibrary& GetFaultLibrary() const { return m_faultLibrary; }

    // ---- fault marks and repair lists ------------------------------------------------------------
    // By EID (kind 0) or LINEID (kind 1); an id that is not found does nothing.
    void SetFault(int id, int kind);
    void SetElementFaultPoints(int eid, int points);
    void SetLineFaultPoints(int lineId, int points);
    void ReplaceElement(int eid);
    void ReplaceLine(int lineId);
    void RestoreElement(int eid);
    void RestoreLine(int lineId);
    void ClearElementFault(int eid);
    void ClearLineFault(int lineId);
    int CountUnscoredElementFaults() const;
    int CountUnscoredWireFaults() const;
    int CountUnscoredCableFaults() const;
    // Type 0 faulted devices, 1 faulted wires and cables, 2 the devices' parameter faults with
    // points; any other type gives 0 and 0.
    void SumFaultPoints(int type, int& count, int& sum) const;
    void UpdateDeviceParamFlags();
    // A faulted wire counts as repaired when it is intact again, or when the student joined one
    // of its wire-end pairs by a wire of its own.
    void MarkRepairedLines();
    int IsFaultLineRepaired(int lineId) const;
    void RebuildLineLinks();
    void ClearFaultLists();
    // (found, id): the id of the wire-end record with these four values (names ignoring case),
    // else found 0 and the id a new record would get.
    void FindLineInfo(int eid1, int eid2, const std::string& name1, const std::string& name2, int& found, int& id) const;
    // The device type of the library's parameter fault at the position; empty outside the list.
    std::string GetFaultParamDeviceType(int index) const;

    // ---- fault sections (FAULT_* of the lab file) ----------------------------------------------
    // Bounds of a fault list read from a file; a larger count makes the file a damaged one.
    static constexpr int kMaxFaultEntries = 100000;
    int WriteFaultSections(CIniFile& file) const;
    // Replaces the fault lists by the file's and hands the devices their link partners. 0 with
    // `error` set, the lists unchanged, when a section is damaged.
    int ReadFaultSections(CIniFile& file, std::string* error = nullptr);
    int AddLineInfo(int eid1, int eid2, const std::string& name1, const std::string& name2);
    void SetDeviceLinkFault(int eid, const std::string& name, const std::string& tip, int linkFault, int points, int set);
    const std::vector<tag_DeviceStruct>& GetFaultDevices() const { return m_faultDevices; }
    const std::vector<tag_DeviceStruct>& GetFaultLines() const { return m_faultLines; }
    const std::vector<tag_ParamStruct>& GetFaultParamList() const { return m_faultParamList; }
    std::vector<tag_ParamStruct>& GetFaultParamList() { return m_faultParamList; }
    const std::vector<tag_DeviceLinkStruct>& GetFaultLinks() const { return m_faultLinks; }
    const std::vector<tag_LineInfoStruct>& GetLineInfos() const { return m_lineInfos; }
    const std::vector<tag_LineRelationStruct>& GetLineRelations() const { return m_lineRelations; }
    const std::vector<tag_FaultStruct>& GetFaultRecords() const { return m_faultRecords; }
    std::vector<tag_FaultStruct>& GetFaultRecords() { return m_faultRecords; }
    const std::vector<tag_LineLinkedInfoStruct>& GetLineLinks() const { return m_lineLinks; }
    // The numbers of device, wire and parameter faults the last fault sections held.
    void GetFaultHintValues(int& devices, int& wires, int& params) const;
    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& text) { m_description = text; }

    // ---- scores ----------------------------------------------------------------------------------
    void ComputeScores();
    // 1 when every faulted device and wire has points; otherwise shows which do not and gives 0.
    int CheckFaultScores();
    // Empty when every planted fault has points; else the counts of those without, in the
    // language's texts, and what to do.
    std::string FormatUnscoredFaults() const;
    const std::vector<tag_ScoreStruct>& GetScores() const { return m_scores; }
    int GetTotalPoints() const { return m_totalPoints; }
    int GetGotPoints() const { return m_gotPoints; }

    // ---- fault collection and wire-end records ---------------------------------------------------
    static constexpr int kMaxParamRuns = 100;
    int FormatFaultSummary();
    void RecordWireRelations(int lineId);
    void DistributeLineLinks();
    // The positions in the library's parameter faults where a run of one device type begins, at
    // most `capacity` of them; true when there is one.
    bool ListParamDeviceRuns(std::vector<int>& positions, size_t capacity = kMaxParamRuns) const;
    // The wire's end terminal (which 0: the start) and what it reaches, appended to `list`.
    int CollectWireEndNet(CEDevicePLine* line, std::vector<CEDeviceLinkSocket*>& list, int which);

    // ---- parameter list ---------------------------------------------------------------------------
    void RebuildParamList(int rebuildAll);
    int FindParamItem(int eid, int paramId) const;
    int GetElementParamValue(int eid, int paramId) const;
    // The teacher sets (points) or takes back a parameter fault: it joins or leaves the faults
    // that starting the troubleshooting plants.
    void SetParamFault(int eid, int paramId, int points);
    void ClearParamFault(int eid, int paramId);
    int CountUnscoredParamFaults() const;
    const std::vector<tag_PARAMLISTITEM>& GetParamItems() const { return m_paramItems; }
    std::vector<tag_PARAMLISTITEM>& GetParamItems() { return m_paramItems; }
    // The device's current value of the parameter equals its standard value.
    int IsParamStandard(int eid, int paramId, const std::string& paramText);
    void ApplyParamFaults();
    void UpdateParamRepairFlags();
    // Axis index 0 X, 1 Y, 2 Z, 3 SP, -1 none; only the data the faults know count.
    bool IsMachineDatumStandard(const CLibElem& controller, int axis, const std::string& number);
    // The current and the standard value as the fault-check list shows them; equal 0 when they differ.
    void GetParamValueText(int eid, const std::string& paramText, std::string& current, int& equal,
                           std::string& standard);

    // ---- fault uploads ----------------------------------------------------------------------------
    // Temporary file names in the sender's folder.
    static constexpr const char* kTemplateFile = "~tempupdate.ftl";
    static constexpr const char* kFaultFile = "~tempclientload.fcl";
    static constexpr const char* kWebTemplateFile = "~tempupdate.ktmac";
    // 1 when the file was saved and handed to the sender (in web-exam mode: saved), 0 when the
    // upload stopped; every stop the user did not choose is told.
    int UploadFaultTemplate();
    int UploadFaultFile();
    // Name, unit, student number, test number and sex of the last fault-file upload.
    const std::string* GetUploadFields() const { return m_uploadFields; }
    // The folder of the files for the teacher (the sender's, else "tmp" in the program folder).
    static std::string GetUploadFolder();

    // ---- layout -----------------------------------------------------------------------------------
    CMachineBoxLayout* GetLayout() const { return m_layout.get(); }
    void SetLayout(std::unique_ptr<CMachineBoxLayout> layout) { m_layout = std::move(layout); }
    // A cabinet-layout file replaces the plate; 0, with the plate as it was, when the file cannot
    // be read.
    int LoadLayoutFile(const std::string& path);
    // The fault mark and the damaged (broken) state cleared, the fault score 0; nothing for an
    // unknown id.
    void ResetElementById(int eid) { ClearElementFault(eid); }
    void ResetLineById(int lineId) { ClearLineFault(lineId); }

    // ---- component library (Component/cmp.ini) and cable catalogue (lib/line.ini) -------------
    // Catalogues larger than these are read only this far.
    static constexpr int kMaxClasses = 1000;
    static constexpr int kMaxClassItems = 10000;
    // Empties the lab (controller windows closed, machine kind 0) and reads the component
    // library; a missing library shows "CmpIniFile.Ini not found." and leaves no classes.
    void LoadComponentLibrary();
    int GetClassCount() const { return m_classCount; }
    // A type string of the library ('-' in an entry reads as '_', case ignored): class and item
    // index from 0, the folder "<class dir>/<item dir>" under Component, the display name.
    bool LookupComponent(const std::string& type, int& classIndex, int& itemIndex, std::string& folder,
                         std::string& displayName);
    // The display name of a type in the class whose CLASSDIR is the folder; empty when none.
    std::string ReadComponentNames(const std::string& classFolder, const std::string& type);
    // A new cable of the library (next LINEID, its plug picture, its ends from the catalogue in its
    // component folder), not yet in the lab; null when the library does not know the name.
    std::unique_ptr<CEDevicePLine> CreateCable(const std::string& cableName);
    // Creates the two probe elements (red: display state 1, black: 2) unless both exist.
    bool CreateMeterProbes();
    // Keeps the cable dragged in from the library under the mouse as the wire being drawn; true
    // when a new one was created.
    bool UpdateCablePreview(const std::string& cableName, const double point[3]);
    CEDevicePLine* GetDrawingLine() const { return m_drawingLine.get(); }
    // The link text of a cable (the selected wire when none is given); empty for a plain wire or a
    // cable that the cable catalogue does not list.
    std::string GetCableLinkKind(const CEDevicePLine* line) const;

    // ---- device factory -------------------------------------------------------------------------
    // Creates the device of a type string at the position: as the drag preview element (preview
    // 1) or placed in the lab (0). 1 when made; 0 when refused (unknown type, a class not built,
    // a picture or terminal list that cannot be loaded, an overlap, a second controller unit),
    // with the model unchanged but for the element counter.
    int AddEDevice(const double position[3], const std::string& type, int preview);
    CLibElem* GetPlacingElement() const { return m_placingElement.get(); }

    // ---- lab file -------------------------------------------------------------------------------
    // Bounds of what a lab file may hold; larger files, counts and ids are refused as damaged.
    static constexpr long long kMaxLabFileBytes = 64LL * 1024 * 1024;
    static constexpr int kMaxDevices = 10000;
    static constexpr int kMaxLines = 100000;
    static constexpr int kMaxOutlines = 10000;
    static constexpr int kMaxStoredId = 100000000;
    static constexpr int kMaxTipFontSize = 256;
    // Writes the lab (an empty lab too: DEVICENUM=0); false for a file that cannot be written. A
    // successful save clears the unsaved-changes flag.
    bool SaveModel(const std::string& path);
    // Replaces the lab by the file's. The file is read into a lab of its own first: an unreadable
    // or damaged file, or a device the factory refuses, leaves this lab as it was (message shown,
    // `error` set) and gives false.
    // With `wholeLab` (an exercise) a file without a cabinet layout leaves the lab without one;
    // otherwise the lab's layout stays for such a file.
    bool LoadModel(const std::string& path, std::string* error = nullptr, bool wholeLab = false);
    // The terminal of the first element with the id that has the name (case ignored).
    CEDeviceLinkSocket* FindSocketByName(int eid, const std::string& name) const;
    // Wires the line to both terminals and lists it in the library bar; nothing when one is null.
    void ConnectLine(CEDevicePLine* line, CEDeviceLinkSocket* a, CEDeviceLinkSocket* b);
    // DEVSCORE, LINESCORE, CABLESCORE, PARAMSCORE.
    void SetScoreWeights(double device, double line, double cable, double param);
    void GetScoreWeights(double weights[4]) const;
    // Points possible and reached (the scoring sets them; WEBINFO carries them).
    void SetPoints(int total, int got) { m_totalPoints = total, m_gotPoints = got; }
    int GetShowBase() const { return m_showBase; }
    // The font size of the device tips (process-wide, 10 at start).
    static int GetTipFontSize();
    static void SetTipFontSize(int size);

    // ---- device outlines ------------------------------------------------------------------------
    const std::vector<std::unique_ptr<CBoundaryLine>>& GetOutlines() const { return m_outlines; }
    void DrawOutlines(CLabRenderer& renderer) const;

    // ---- spindle, servo and switch coupling (EDeviceLabModelCoupling.cpp) -------------------------
    // 0 stop, 1, 2; above 2 stores 2, negative keeps the stored direction (pushed again to the
    // panel and the spindle relay).
    void SetSpindleDirection(int direction, int reevaluate);
    void SetSpindleSpeed(int speed);
    double GetSpindleSpeed() const { return m_spindleSpeed; }
    double GetSpindleValue2() const { return m_spindleValue2; }
    // The spindle motors take the spindle state, the axis directions follow the servo motors.
    int UpdateSpindleMotors();
    // The SINUMERIK drives' motors follow the keypads or the panel's axis directions.
    void UpdateServoMotors(const int source[3]);
    // The drive check of a controller's jog: the axis's servo drive is powered and working, shows
    // no alarm and has its motor.
    int IsAxisDriveReady(int axis) const;
    void SetMotorRunState(CLibElem* motor, int direction);
    void RebuildServoPeers();
    void AddOrUpdatePeer(CLibElem* drive, CLibElem* motor, int axis);
    int GetAxisOfMotor(const CLibElem* motor) const;
    void SetPeerAxis(int driveId, const std::string& letter);
    // The first motor that answers -1 or more for the drive output, with its answer; null when none.
    CLibElem* GetMotorOfDrive(const tag_DriveOutput& output, int& answer);
    int GetDriveIdOfMotor(const CLibElem* motor) const;
    int GetAxisMotorState(int axis) const;
    void StopAxisMotors(int axis);
    int FindDriveForHSVMotor(int eid, const tag_DriveOutput& output, int& first, int& second);
    const std::vector<CMotorServoPeer>& GetServoPeers() const { return m_servoPeers; }
    // The HNC-21T screen throws the limit and key switches of a tip text.
    void SetSwitchesByTip(const std::string& tip, int state);

    // ---- controller coupling (EDeviceLabModelControllers.cpp) ------------------------------------
    bool IsFanucSystemElement(int eid) const;
    int GetAmplifierAxis(const tag_MotorAxisQuery& query, int& out);
    // Every FANUC BIS servo motor of the axis stops.
    void StopServoMotors(int axis);
    // 1 when the panel terminal is fed through a live I/O-link path and the value was copied to
    // the controller (or already equal); otherwise the controller's input is cleared, 0.
    int SyncPanelSignal(const tag_PanelSignal& record);
    int IsFedThroughIOBoard(CEDeviceLinkSocket* terminal);
    int IsIOBoardLive(int eid) const;
    // The I/O-board chain behind a terminal bridge reaches a FANUC system device.
    int IsBridgeChainedToMC(CLibElem* element);

    // ---- device hooks (EDeviceLabModelSystemQueries.cpp) ------------------------------------------
    int HasSiemens802CSystem() const;
    // The TSDA30B drive's two motor-output wires drawn crossed at the motor (the wiring stays).
    void SwapMotorWireEnds(int driveEid, const std::string& first, const std::string& second);
    int SetPositionSwitchActuated(const std::string& actuator, int state);

    // ---- answers to the elements ----------------------------------------------------------------
    int IsLabCableLinked(int pinA, int pinB) override;
    void RegisterIOLinkUnit(CLibElem* unit) override;
    void ShowDeviceMessage(const std::string& text) override;
    // The 24 V supply test of a connector's two pin ids.
    int IsFedBy24VSupply(const int pinIds[2]) const;
    // Every I/O unit of the lab registers its chain with the FANUC controller.
    void RegisterIOLinkUnits();

    // ---- what the SINUMERIK panel's lab access asks ---------------------------------------------
    // 1 when a SINUMERIK 802C system device has a terminal of that id named X200 (case ignored).
    int IsSystemTerminalOnX200(int terminalId) const;
    // The first SINUMERIK 802C system device: 1 when its X200 has that id and its X100 and X101
    // lie on nets[0] and nets[1], either way round.
    int IsSystemTerminalPairWired(int terminalId, const int nets[2]) const;
    // The TSDA30B or TSDA15B servo drive of the EID: 1 when a wired terminal of kind 3 is on the net.
    int IsServoDriveOnNet(int eid, int net) const;
    // The first TSDA30B or TSDA15B servo drive with a terminal of that id in link state 1 stops
    // working.
    void TripServoDriveByTerminal(int terminalId);

    // The next LINEID (the first wire of a lab gets 1); the lab reader sets the counter.
    static int NextLineId();
    static void SetLineIdCounter(int value);
    static int GetLineIdCounter();

private:
    struct CheckRun;
    struct LabFileContent;
    // A lab of its own that a lab file is read into: it shares the owner's component library and
    // layout checks and touches nothing outside itself (no process-wide value, window or row).
    explicit CEDeviceLabModel(CEDeviceLabModel& owner);
    CIniFile& Library() { return m_scratchOwner ? m_scratchOwner->m_componentIni : m_componentIni; }
    const CMachineBoxLayout* PlacementLayout() const;
    std::string ComponentFolder(const std::string& folder) const;
    CElemPicture* FindOrLoadPicture(const tag_ComponentPictureSource& source, std::string& error);
    void ShowFactoryText(const char* key, const std::string& argument = {}, const std::string& detail = {});
    void AcceptElement(CLibElem& element, const tag_LabDeviceType& type);
    bool ReadLabFile(CIniFile& file, LabFileContent& content, std::string& error);
    bool ReadLabDevices(CIniFile& file, LabFileContent& content, std::string& error);
    bool ReadLabLines(CIniFile& file, LabFileContent& content, std::string& error);
    void TakeLabFile(CEDeviceLabModel& scratch, LabFileContent& content);
    void WriteWebInfo(CIniFile& file) const;
    // The fault lists of a lab read into `scratch` become this lab's, with the lists the wiring
    // gives rebuilt.
    void TakeFaultSections(CEDeviceLabModel& scratch);
    void MarkFoundDeviceLinks();
    // Every fault list, the parameter list and the score emptied.
    void ClearFaultExercise();
    // The template upload's checks and save; the uploads' save to the sender's folder.
    bool CheckUnscoredFaults();
    bool SaveForUpload(const std::string& name, const char* failureKey);
    int RunCheck(int check, int interactive);
    void RunPass(CheckRun& run);
    // The spindle relay (the first XA-350 of the lab, none without) and the stored direction
    // pushed to the panel and to that relay.
    CLibElem* FindSpindleRelay() const;
    void ApplySpindleDirection(CLibElem* relay);
    void FinishCheck(CheckRun& run);
    void ResetToEmpty();
    // Nothing the model keeps may point at an element that goes, or at its terminals.
    void ForgetElement(const CLibElem& element);
    void DeleteLine(CEDevicePLine* line);
    void ShowText(const char* section, const char* key, const char* captionKey = nullptr);
    int BridgeBoardEid(CLibElem& bridge) const;

    float m_floorColor[4] = {0.8f, 0.8f, 0.5f, 1.0f};
    double m_floorWidth = 730.0;
    double m_floorDepth = 1300.0;
    int m_selKind = -1;
    int m_selId = -1;
    int m_hotSocketId = -1;
    int m_wireEndSocketIds[2] = {-1, -1};
    std::vector<std::unique_ptr<CElemPicture>> m_pictures;
    std::vector<std::unique_ptr<CLibElem>> m_elements;
    CLibElem* m_selElement = nullptr;
    CEDevicePLine* m_selLine = nullptr;
    std::unique_ptr<CLibElem> m_placingElement;
    std::unique_ptr<CEDevicePLine> m_drawingLine;
    MeterProbe m_probes[2];
    CFaultLibrary m_faultLibrary;
    std::vector<std::unique_ptr<CEDevicePLine>> m_lines;
    int m_curLineId = -1;
    double m_spindleSpeed = 0.0;
    double m_spindleValue2 = 0.0;
    int m_showBase = 0;
    int m_running = 0;
    std::string m_description;
    int m_modified = 0;
    int m_resetRequested = 0;
    int m_changedSinceCheck = 0;
    int m_spindleDirection = 0;
    int m_axisDirection[3] = {0, 0, 0};
    std::vector<CMotorServoPeer> m_servoPeers;
    std::string m_uploadFields[5];
    int m_gotPoints = 0;
    int m_totalPoints = 0;
    double m_devScore = 0.0;
    double m_lineScore = 0.0;
    double m_cableScore = 0.0;
    double m_paramScore = 0.0;
    std::unique_ptr<CMachineBoxLayout> m_layout;
    CIniFile m_componentIni;
    int m_classCount = 0;
    std::vector<std::unique_ptr<CBoundaryLine>> m_outlines;
    CEDeviceLinkSocket* m_rememberedSocket = nullptr;
    int m_probeQueryId = -1;
    // Fault exercise lists (fault sections, repair lists) and the score of the last ComputeScores.
    std::vector<tag_PARAMLISTITEM> m_paramItems;
    std::vector<tag_DeviceStruct> m_faultDevices;
    std::vector<tag_ParamStruct> m_faultParamList;
    std::vector<tag_DeviceLinkStruct> m_faultLinks;
    std::vector<tag_DeviceStruct> m_faultLines;
    std::vector<tag_LineRelationStruct> m_lineRelations;
    std::vector<tag_LineInfoStruct> m_lineInfos;
    std::vector<tag_FaultStruct> m_faultRecords;
    std::vector<tag_LineLinkedInfoStruct> m_lineLinks;
    std::vector<tag_ScoreStruct> m_scores;
    int m_faultDeviceCount = 0;
    int m_faultLineCount = 0;
    int m_faultParamCount = 0;
    CEDeviceLabModel* m_scratchOwner = nullptr;
    // A lab being read that replaces the shown one whole: its devices go on its own plate only.
    bool m_ownPlateOnly = false;
    // While a lab file is read: the devices' messages, each text once, shown after the read.
    int m_reading = 0;
    std::vector<std::string> m_deviceMessages;

    CLabModelHost* m_host = nullptr;
    int m_lastPassCount = 0;
    int m_updateDepth = 0;
};

// ---- the lab's global operations (on the active model; neutral answers without one) ----------
// Update (1) on the active model, then a redraw.
void RedrawActiveLabView();
int FindElementIdBySocketId(int socketId);
int IsFedBy24VSupply(const int pinIds[2]);
void SetLabSpindleState(int direction, double speed, double value2);
// The active lab's limit switches take the controller state's nine axis values; false without an
// active lab or when nothing changed.
bool UpdateLabLimitSwitches(int selector);
// ---- controller coupling (neutral answers without the controller window or the lab) ----------
class CLabControllerWindow;
// The FANUC CRT of the machine kind (0i-T for 4 and 5, 0i-M for 6 and 7), or null.
CLabControllerWindow* FanucCrtForMachineKind(int kind);
// Lab signal codes 0-35 to and from the FANUC CRT of the machine kind.
int GetPanelSignal(int code);
void SetPanelSignal(int code, int value);
void SetControllerSpindleSpeed(int speed);
// Override x commanded speed / 100 of the FANUC controller, truncated; 0 for other kinds.
int GetControllerSpindleSpeed();
// +1 while the axis's jog + key is held, -1 for jog -; false for axes above 2 and missing windows.
bool GetJogDirection(int axis, int& direction);
void SetControllerPower(int on);
bool IsFanucSystemEid(int eid);
int GetAmplifierAxis(const tag_MotorAxisQuery& query, int& out);
void RegisterIOLinkUnit(CLibElem* unit);
int SyncPanelSignal(const tag_PanelSignal& record);
// The value the spindle motors last reported (handed to the machining side).
int GetLabSpindleValue();
int GetDriveIdOfMotor(const CLibElem* motor);
CLibElem* GetMotorOfDrive(const tag_DriveOutput& output, int& answer);
int GetAxisMotorState(int axis);
int FindDriveForHSVMotor(int eid, const tag_DriveOutput& output, int& first, int& second);
bool ApplySwitchLabels(const int values[9]);
// SINUMERIK kinds with the panel: the distance from the machine position to the minus (1, 4, 7)
// or plus (2, 5, 8) travel limit or outer limit of the axis; 0.0 otherwise.
double GetTravelLimitDistance(int index);
double GetOuterLimitDistance(int index);
// A device's timer through the active lab view (CLabModelHost::ScheduleDeviceTimer); 0 without
// an active lab.
int RunLabViewCommand(int eid, int mode, int periodMs);
