#pragma once
// The base of every device that can be placed in the wiring lab. It holds what every device has
// (id, position and rotation, picture and display state, contact states, terminals, name and tip
// label, power and fault flags, fault-exercise marks) and the virtual operations through which the
// lab model evaluates, draws and stores a device. Device classes override them.
//
// Element ids (EID) are stored in lab files; terminal ids are not.
#include "lab/core/LabObjectPool.h"
#include "lab/core/SocketList.h"
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class CEDeviceLinkSocket;
class CEDevicePLine;
class CElemPicture;
class CIniFile;
class CLabRenderer;

// One parameter fault set on a device: three ints (the second the fault's score) and five texts.
struct tag_ParamItem {
    int values[3] = {0, 0, 0};
    std::string texts[5];
};

// What a panel reports about one key (GetKeyLink).
struct tag_KeyLinkInfo {
    int key = 0;
    int socketId = -1;  // id of the key's first terminal
    int eid = 0;
    int hasValue = 0;   // that terminal carries a value
};

// A source terminal of the element and the terminal it is linked to (none allowed).
struct tag_SourcePair {
    CEDeviceLinkSocket* source = nullptr;
    CEDeviceLinkSocket* partner = nullptr;
};

class alignas(64) CLibElem {
public:
    KT_LAB_POOLED
    static constexpr int kContactCount = 60;
    // The contact states of an element, in blocks of 16. A write that changes a state marks its
    // block touched (a pointer for writing: all blocks), so that the evaluation compares them
    // with what it noted only where they may have changed (a large lab's pass otherwise reads
    // every element's states several times over). Reads mark nothing.
    class ContactStates {
    public:
        static constexpr int kBlock = 16;
        static constexpr unsigned kAllBlocks = (1u << ((kContactCount + kBlock - 1) / kBlock)) - 1;
        // One state for reading and writing.
        class Ref {
        public:
            Ref(ContactStates& states, unsigned i) : m_states(states), m_i(i) {}
            operator int() const { return m_states.m_values[m_i]; }
            Ref& operator=(int v) {
                m_states.Set(m_i, v);
                return *this;
            }
            Ref& operator=(const Ref& other) { return *this = static_cast<int>(other); }
            Ref& operator+=(int v) { return *this = static_cast<int>(*this) + v; }
            Ref& operator-=(int v) { return *this = static_cast<int>(*this) - v; }
            Ref& operator++() { return *this += 1; }
            Ref& operator--() { return *this -= 1; }

        private:
            ContactStates& m_states;
            unsigned m_i;
        };
        template <class I>
        Ref operator[](I i) {
            return Ref(*this, static_cast<unsigned>(i));
        }
        template <class I>
        int operator[](I i) const {
            return m_values[i];
        }
        operator const int*() const { return m_values; }
        // For writing through a pointer: every block counts as touched.
        int* Writable() {
            m_touched = kAllBlocks;
            return m_values;
        }
        void Set(unsigned i, int v) {
            if (m_values[i] == v) return;
            m_values[i] = v;
            m_touched |= 1u << ((i / kBlock) & 3u);
        }
        const int* Values() const { return m_values; }
        // The blocks that may have changed since the last call, one bit each.
        unsigned TakeTouched() {
            const unsigned touched = m_touched;
            m_touched = 0;
            return touched;
        }
        // Keeps the element's working flags beside the states; true when they differ from the
        // flags kept last (none at first).
        bool NoteFlags(const int (&flags)[3]) {
            if (std::equal(flags, flags + 3, m_notedFlags)) return false;
            std::copy(flags, flags + 3, m_notedFlags);
            return true;
        }

    private:
        static_assert(kContactCount <= 4 * kBlock, "four blocks at most");
        int m_notedFlags[3] = {-1, -1, -1};
        unsigned m_touched = kAllBlocks;
        int m_values[kContactCount] = {};
    };
    // A terminal list longer than this is refused as damaged.
    static constexpr int kMaxSockets = 4096;
    static constexpr int kMaxLineBytes = 1023;
    static constexpr int kMaxFieldBytes = 255;

    CLibElem();
    virtual ~CLibElem();
    CLibElem(const CLibElem&) = delete;
    CLibElem& operator=(const CLibElem&) = delete;

    // ---- virtual operations, in slot order, with the base behaviour ------------------------
    // The class name; device classes return their own ("CEDeviceBreakerDZ47", ...).
    virtual const char* GetRuntimeClass() const { return "CLibElem"; }
    // The power trace line, then the dump of every wired terminal on channel `text`.
    virtual void LogPowerState(const std::string& text);
    virtual int IsCoilTerminal(CEDeviceLinkSocket* socket) { return 0; }
    virtual void UpdateCoil() {}
    // 1 for a connector with exactly two pin slots, both >= 0, that the lab reports linked.
    virtual int IsConnectorPinLinked(CEDeviceLinkSocket* socket);
    virtual void CheckTerminalPairs() {}
    virtual void OpenPanel() {}
    // The lab's open command ("调试") on the device: shows its window; false when it has none.
    virtual bool ShowPanel() { return false; }
    // The same command on a device with a pop-up keypad: shown with its top-left corner at the
    // screen point; false when it has none.
    virtual bool ShowKeypadAt(int x, int y) { return false; }
    virtual void GetKeySockets(int key, std::vector<CEDeviceLinkSocket*>& sockets) {}
    virtual void PressKey(int key, int value) {}
    virtual int GetKeyState(int index) { return 0; }
    virtual int CheckPanelSupply() { return 0; }
    virtual void ReleaseKey(int key) {}
    virtual int GetKeyLink(int key, tag_KeyLinkInfo& info) { return 0; }
    // Signal propagation steps (defined with the propagation code).
    virtual int PropagateConnectorOut(CEDeviceLinkSocket* socket);
    virtual int PropagateConnectorIn(CEDeviceLinkSocket* socket);
    // Called once after placing (the device finds its named terminals here).
    virtual void Simulate() {}
    virtual void PreparePower() {}
    virtual void UpdatePowerState() { m_powered = 1; }
    virtual int UpdateOutputVoltages(int* data) { return 0; }
    virtual int GetOutputValue(const std::string& name, int* data, double& value) {
        value = 0.0;
        return 1;
    }
    // The lab model calls it with 0 after every element's step; devices settle their state there.
    virtual void SetOverloaded(int flag) { m_overloaded = flag; }
    virtual int TraceConnectorPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, CEDevicePLine* cable,
                                   int clear, int force);
    virtual int TraceCablePin(CEDeviceLinkSocket* origin, CEDeviceLinkSocket* socket, CEDevicePLine* cable);
    virtual CEDeviceLinkSocket* GetBridgedSocket(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket,
                                                 CEDevicePLine* cable) {
        return nullptr;
    }
    // The terminal across the contact, coil or winding that `socket` belongs to.
    virtual CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) { return nullptr; }
    // The other end of the winding `socket` ends (transformers): continuous for the meter, never
    // a join of the propagation. None for other terminals.
    virtual CEDeviceLinkSocket* GetWindingPartner(CEDeviceLinkSocket* socket) { return nullptr; }
    // The terminal across the load `socket` belongs to (a coil, a lamp): where no current flows
    // through it, the meter finds the far side's potential on this side. None for other terminals.
    virtual CEDeviceLinkSocket* GetLoadPartner(CEDeviceLinkSocket* socket) { return nullptr; }
    virtual void GetContactPair(int index, CEDeviceLinkSocket*& first, CEDeviceLinkSocket*& second) {}
    virtual int AreSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b) { return 0; }
    virtual int GetContactGroup(CEDeviceLinkSocket* socket, int& index) { return 0; }
    virtual int UpdateOutputSocket(CEDeviceLinkSocket* socket) { return 0; }
    virtual int IsControlTerminal(int index) { return 0; }
    // Every terminal reset (quietly), display state 1.
    virtual void ResetState();
    // The picture in its display state, the terminals, the highlight and fault boxes and the
    // tip label; nothing at all without a picture.
    virtual void Draw(CLabRenderer& renderer);
    virtual void OnTimerTick() {}
    virtual void AfterPass() {}
    // The element entries of a lab section. ReadData returns 0 with `error` set, leaving the
    // element as it was, when an entry is damaged; both return 1 otherwise.
    virtual int ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr);
    virtual int WriteData(const std::string& section, CIniFile& file);
    // Hook of the switching devices: after ReadData they put their contacts in the position of
    // the given display state (breakers, switch disconnectors, time relays). Base: nothing.
    virtual void ApplySwitchState(int displayState) {}

    // ---- drawing (LibElemDraw.cpp) -----------------------------------------------------------
    // Pick flags: the picture under (1, EID), the terminals under (4, terminal id).
    static constexpr int kPickPicture = 1;
    static constexpr int kPickSockets = 4;
    void DrawForPick(CLabRenderer& renderer, int flags);
    // The fault box is shown in the exam screen of lab variant 0 only.
    int ShowDamageOutline() const;
    // The lab view's font: half the width of "AW" and the text height, in pixels (5 and 10 until
    // the view sets them); the tip font size S (the lab file's TIPFONTSIZE, 10 at start). A tip
    // label is 0.08 W S wide per character and 0.065 H S high.
    static void SetTextMetrics(int halfWidth, int height);
    static int GetTextHalfWidth();
    static int GetTextHeight();
    static void SetTipFontSize(int size);
    static int GetTipFontSize();

    // ---- operable parts -------------------------------------------------------------------------
    // What a click on the device operates; each switching class names its kind.
    enum class ControlKind {
        None,
        Toggle,      // breakers, emergency stop, limit and key switches, valves
        MainSwitch,  // switch disconnectors: the new position is reported
        PushButton,  // springs back after its release time
    };
    // A click released over the element (point relative to its origin): operate 1 switches the
    // operable part, operate 0 asks a push button for its release timer (id = EID, duration in
    // ms). id and duration are -1 otherwise; 1 when the device has an operable part.
    int HitTestControl(const double point[3], int& id, int& duration, int operate);
    virtual ControlKind GetControlKind() const { return ControlKind::None; }
    // Switches the operable part (a main switch toggles through ToggleSwitch).
    virtual void ToggleControl() {}
    // The release time of a push button, ms.
    virtual int GetReleaseTime() const { return 0; }

    // ---- identity, picture, names -----------------------------------------------------------
    // n > 0 is stored; otherwise the next number of the program-wide element counter.
    void SetEID(int n);
    int GetEID() const { return m_eid; }
    static int GetEIDCounter();
    static void SetEIDCounter(int value);
    void SetPicture(CElemPicture* picture);
    CElemPicture* GetPicture() const { return m_picture; }
    std::string GetTypeName() const;
    void GetTypeAndTip(std::string& type, std::string& tip) const;
    std::string GetName() const { return m_displayName; }
    void SetName(const std::string& text) { m_displayName = text; }
    std::string GetTipText() const { return m_tipText; }
    void SetTipText(const std::string& text) { m_tipText = text; }
    std::string GetUniqueName() const { return m_uniqueName; }
    int GetNameNumber() const { return m_nameNumber; }

    // ---- display state and marks --------------------------------------------------------------
    void SetDisplayState(int state) { m_displayState = state; }
    int GetDisplayState() const { return m_displayState; }
    void NextDisplayState();
    int GetFrameCount() const { return m_frameCount; }
    void SetFrameCount(int n) { m_frameCount = n; }
    void SetModified(int flag) { m_marked = flag; }
    int IsModified() const { return m_marked; }
    void SetRunning(int flag) { m_running = flag; }
    int IsRunning() const { return m_running; }
    int IsWorking() const { return !m_overloaded && !m_damaged; }
    int IsPowered() const { return m_powered; }
    void SetPowered(int flag) { m_powered = flag; }
    int IsOverloaded() const { return m_overloaded; }
    void SetDamaged(int flag) { m_damaged = flag; }
    int IsDamaged() const { return m_damaged; }
    void SetShowTip(int flag) { m_showTip = flag; }
    int GetShowTip() const { return m_showTip; }
    void SetRotation(double angle, const double axis[3]);
    double GetRotAngle() const { return m_rotAngle; }
    const double* GetRotAxis() const { return m_rotAxis; }
    int IsPassive() const { return m_passive; }
    int IsSystem() const { return m_isSystem; }
    int HasPanel() const { return m_hasPanel; }
    int* GetStatusFeets() { return m_statusFeets.Writable(); }
    const int* GetStatusFeets() const { return m_statusFeets; }

    // ---- fault-exercise marks ------------------------------------------------------------------
    void SetFault() { m_faultSet = 1; m_damaged = 1; }
    void ClearFault() { m_faultSet = 0; m_damaged = 0; }
    void RestoreFault() { m_damaged = m_faultSet; }
    int HasFault() const { return m_faultSet; }
    void SetFaultScore(int n) { m_faultScore = n < 0 ? 0 : n; }
    int GetFaultScore() const { return m_faultScore; }
    void MarkChanged() { ++m_studentChangeCount; m_studentChanged = 1; }
    void ClearChanged() { m_studentChanged = 0; }
    int IsChanged() const { return m_studentChanged; }
    int GetChangeCount() const { return m_studentChangeCount; }
    void ClearChangeCount() { m_studentChangeCount = 0; }
    void MarkAsNew() { m_damaged = 0; m_isNew = 1; m_overloaded = 0; }
    int IsNew() const { return m_isNew; }
    // Overload and damaged flags 0 and the new-element mark (DEVPARAM's second value) 1.
    void ClearFaultFlagsForExam();
    int GetDevLinkCount() const { return m_devLinkCount; }
    void SetDevLinkCount(int n) { m_devLinkCount = n < 0 ? 0 : n; }
    int GetDevLinkA() const { return m_devLinkA; }
    int GetDevLinkB() const { return m_devLinkB; }
    void SetDevLinks(int a, int b);
    int HasDevLink(int which) const;
    void ClearDevLinks() { m_devLinkA = -1; m_devLinkB = -1; m_devLinkCount = 0; }
    void CopyDevLinkBToA() { m_devLinkA = m_devLinkB; }
    std::vector<tag_ParamItem>& GetParamFaults() { return m_paramFaults; }
    const std::vector<tag_ParamItem>& GetParamFaults() const { return m_paramFaults; }
    void ResetSourcePairs();
    void SetSourcePair(CEDeviceLinkSocket* source, CEDeviceLinkSocket* partner);
    const std::vector<tag_SourcePair>& GetSourcePairs() const { return m_sourcePairs; }

    // ---- terminals -------------------------------------------------------------------------
    // Reads "<folder>/linksocket.txt". Nothing is read without a 2D picture or a readable file
    // (true: no terminals is not an error). False with `error` set when the file is damaged; the
    // terminals are then as before.
    bool LoadLinkSockets(const std::string& folder, std::string* error = nullptr);
    // The same over a file's text (the terminal list of one component).
    bool LoadLinkSocketsFromText(const std::string& text, std::string* error = nullptr);
    int GetSocketCount() const { return static_cast<int>(m_sockets.size()); }
    CEDeviceLinkSocket* GetSocket(int index) const;
    const SocketList& GetSockets() const { return m_sockets; }
    // Takes ownership (devices that build terminals in code, tests).
    void AddSocket(CEDeviceLinkSocket* socket);
    int AreOwnSocketsJoined(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b);
    CEDeviceLinkSocket* FindSocketById(int id) const;
    CEDeviceLinkSocket* FindSocketByName(const std::string& name) const;
    CEDeviceLinkSocket* FindSocketByNameNoCase(const std::string& name) const;
    CEDeviceLinkSocket* FindSocketClearSelection(int id);
    int SetSelectedSocket(int id);
    int HasSelectedSocket() const;
    int GetSocketPosition(int id, double point[3]) const;
    int GetSocketGridCell(int id, int& a, int& b) const;
    int GetSocketInfo(int id, std::string& text, int& flag) const;
    int GetSocketLabel(int id, std::string& text) const;
    int FindSocketAt(const double point[3]) const;
    int GetSocketNameAt(const double point[3], std::string& text) const;
    int GetSocketAt(const double point[3], std::string& text, int& id) const;
    int RemoveWireFromSockets(CEDevicePLine* wire);
    int HasWiredSocket() const;

    // Propagation helpers over all terminals (defined with the propagation code).
    void ResetAllSockets();
    // The change counts of the element's terminals: cleared at an evaluation's start, the
    // largest asked after each step. The element keeps the largest as its terminals count, so
    // that neither needs to visit terminals that did not change.
    void ClearSocketMarks();
    int GetMaxSocketVisits() const;
    void NoteSocketVisits(int count) {
        if (count > m_maxSocketVisits) m_maxSocketVisits = count;
    }

    // ---- placement -------------------------------------------------------------------------
    const double* GetPosition() const { return m_pos; }
    // Moves the origin to `point`; attached wire ends follow their terminals.
    void MoveTo(const double point[3]);
    void MoveBy(double dx, double dy, double dz);
    void MoveTip(const double point[3], int keep);
    const double* GetTipPos() const { return m_tipPos; }
    const double* GetTipBase() const { return m_tipBase; }
    // Picture rectangle moved by the position (x0, y0, x1, y1); 0 without picture.
    int GetFootprint(double rect[4]) const;
    int GetRotatedBounds(double& minX, double& maxX, double& minY, double& maxY) const;
    // 1 when the two picture rectangles overlap (touching edges do not); 0 without pictures.
    int Overlaps(const CLibElem* other) const;

    // ---- signal propagation (LibElemPropagation.cpp) ---------------------------------------
    // One element's step of an evaluation pass; both return the number of terminal changes.
    int PropagatePowered();
    int PropagateUnpowered();
    // Spreads the value `socket` has just taken inside this element and along its wires; the
    // number of further changes. Very long chains are finished iteratively by the outermost call.
    int PropagateFrom(CEDeviceLinkSocket* from, CEDeviceLinkSocket* socket, int clear, int force);
    void PropagateSocket(CEDeviceLinkSocket* socket, int clear, int force);
    // The contact between two terminals of this element; the changes it caused.
    int ConnectSockets(CEDeviceLinkSocket* first, CEDeviceLinkSocket* second, int closed);
    // 1 when the net root of `socket`'s value can still be reached from it. The visited list of
    // `socket` is left filled; callers empty it.
    int IsSocketFed(CEDeviceLinkSocket* socket, int excludedId);
    int CheckLinkDirection(CEDeviceLinkSocket* origin, CEDeviceLinkSocket* socket, CEDeviceLinkSocket* from);
    // While an evaluation runs, a search that found the root of a net remembers every terminal it
    // went through (they reach that root too), so that later searches for the same root end
    // where they meet one of them. What it remembers is forgotten when any element's contacts or
    // working state change (NoteJoinState) and at the end of the evaluation; searches over
    // cables are not remembered. BeginFedMemo starts an evaluation, BeginFedPass each pass.
    static void BeginFedMemo();
    static void BeginFedPass();
    static void EndFedMemo();
    // Off: every search runs in full (to compare the two).
    static void AllowFedMemo(bool allow);
    // Forgets the remembered searches when this element's contacts or working state changed.
    void NoteJoinState();
    // Over single intact wires and closed contacts; visited ids on `holder` (a when null).
    int IsSocketReachable(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b, CEDeviceLinkSocket* holder);
    // The same walk ending after `steps` terminals: 1 found, 0 not reachable, -1 not decided.
    int IsSocketReachableWithin(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b, size_t steps);

    // ---- link searches (LibElemSearches.cpp) ------------------------------------------------
    CEDeviceLinkSocket* FindLinkedDriver(CEDeviceLinkSocket* input);
    CEDeviceLinkSocket* FindLinkedDriverFrom(CEDeviceLinkSocket* socket, CEDeviceLinkSocket* from,
                                             CEDeviceLinkSocket* holder);
    // `list` starts with the wire-end terminal whose visited list the search uses.
    void CollectNetSockets(CEDeviceLinkSocket* socket, CEDeviceLinkSocket* from,
                           std::vector<CEDeviceLinkSocket*>& list);
    int IsSocketLinkedTo(const std::string& name, const std::string& targetName, int targetEid);
    int AssignSensorInput(CEDeviceLinkSocket* socket);
    void CollectBridgeSockets(CEDeviceLinkSocket* socket, std::vector<CEDeviceLinkSocket*>& list);
    CLibElem* FindBridgeElement(CEDeviceLinkSocket* socket, CEDeviceLinkSocket* from);
    int IsDrivenBy(const std::string& name, CLibElem* other, const std::string& otherName);
    int IsElementReached(CLibElem* from, CEDeviceLinkSocket* socket, const std::function<bool(CLibElem*)>& test);
    // Registers the I/O units chained behind this one with the FANUC controller.
    void RegisterIOLinkChain();
    // An I/O unit of the ME1 class that is chained to a FANUC system unit, directly, through
    // further ME1 units or behind an I/O unit that is on the system's link.
    int IsLinkedToSystem();

    // ---- device-class hooks of the lab model (neutral defaults; device classes override) ----
    // The resistor whose partner takes 220/380 of the value.
    virtual int IsVoltageDivider() const { return 0; }
    // Converters drop their run state in an unpowered step.
    virtual void StopRun() {}
    // Main switches (switch disconnectors).
    virtual int IsMainSwitch() const { return 0; }
    virtual int IsSwitchOn() const { return 0; }
    virtual void ToggleSwitch() {}
    // The machine kind a system (controller) device stands for; 0 for any other element.
    virtual int GetSystemKind() const { return 0; }
    // Evaluation hook of the device's class in one pass of the model check `check` (a
    // CLabCheck value); returns the count added to the pass sum. `modified` set to 1 marks the
    // lab changed (a keypad showed something new).
    virtual int RunPassHook(int check, int& modified) { return 0; }
    // Classes the lab counts for the SINUMERIK legality test (a CLabLegalGroup value, 0 none)
    // and the weight of a position or proximity sensor.
    virtual int GetLegalGroup() const { return 0; }
    virtual int GetSensorWeight() const { return 0; }
    // Transformers, main switches and the 24 V supply: a non-empty text when an output is shorted.
    virtual int GetAlarmText(std::string& text) { text.clear(); return 0; }
    // Lamps, fans, pumps, drives, motors, converters and plungers after an evaluation.
    virtual void UpdateIndicator(int allOff) {}
    // Alarm lamps of SINUMERIK labs, switched dark when the panel's alarms clear.
    virtual int IsAlarmLamp() const { return 0; }
    virtual void SetLampState(int on) {}
    // The 24 V supply: the model asks only these whether two ids are their output terminals
    // summing to 24 V (within 2).
    virtual int Is24VSupply() const { return 0; }
    // Position and proximity sensors take the controller input they drive (through `socket`).
    virtual int AssignSensorActuator(CEDeviceLinkSocket* socket, const std::string& input) { return 0; }
    virtual int IsRectifierBridge() const { return 0; }
    // FANUC I/O units: the class of the chain (0 none; units chain only within one class), the
    // connector towards the next unit and the one towards the controller; whether the class is ME1.
    virtual int GetIOLinkClass() const { return 0; }
    virtual CEDeviceLinkSocket* GetIOLinkOnwardSocket() { return nullptr; }
    virtual CEDeviceLinkSocket* GetIOLinkSystemSocket() { return nullptr; }
    virtual int IsIOBoardME1() const { return 0; }
    // An I/O unit of another class that an ME1 board may hang behind: 1 while it is powered and
    // itself on the controller's link.
    virtual int IsIOLinkUnitOnSystem() const { return 0; }
    // The device timer the element asked for (RunLabViewCommand) ran out: push buttons spring
    // back, time relays end their delay. kShowThenUpdate: the step changed what the device
    // shows, and the lab is drawn and paused for before it is evaluated; 0: evaluated at once.
    static constexpr int kShowThenUpdate = 1;
    virtual int DeviceTimerStep() { return 0; }
    // What the device status list shows: 1 on, 2 off, 0 no switch state.
    virtual int GetOnOffState() const { return 0; }
    // Position and limit switches take the nine axis values of the controller (selector: 1 or 2
    // X, 4 or 5 Y, 7 or 8 Z, negative all); 1 when the switch changed.
    virtual int ApplyAxisPositions(const int values[9], int selector) { return 0; }

protected:
    // What every pass reads of every element comes first, on the element's first cache lines
    // (the element starts on a line): a large lab's pass otherwise misses the cache on nearly
    // every element. The joins follow the flags and the contact states.
    int m_overloaded = 0;
    int m_damaged = 0;
    int m_powered = 0;
    int m_passive = 0;
    int m_maxSocketVisits = 0;
    // Asked of every element after each evaluation.
    int m_running = 0;
    // The first two terminals on the first line, four more on the second.
    SocketList m_sockets;
    // The contact states follow on the second line.
    ContactStates m_statusFeets;

private:
    // The contact states at the last NoteJoinState, on lines of their own.
    alignas(64) int m_notedFeets[kContactCount] = {};

protected:
    int m_faultScore = 0;
    int m_displayState = 1;
    int m_hasPanel = 0;
    std::vector<tag_ParamItem> m_paramFaults;
    int m_frameCount = 1;
    double m_pos[3] = {0.0, 0.0, 0.0};
    double m_rotAngle = 0.0;
    double m_rotAxis[3] = {1.0, 0.0, 0.0};
    int m_studentChanged = 0;
    int m_showTip = 1;
    int m_marked = 0;
    int m_isNew = 0;
    double m_tipPos[3] = {0.0, 0.0, 0.0};
    double m_tipBase[3] = {0.0, 0.0, 0.0};
    std::vector<tag_SourcePair> m_sourcePairs;
    int m_faultSet = 0;
    int m_studentChangeCount = 0;
    int m_eid = 0;
    int m_isSystem = 0;
    int m_devLinkCount = 0;
    int m_devLinkA = -1;
    int m_devLinkB = -1;
    CElemPicture* m_picture = nullptr;
    std::string m_uniqueName;
    std::string m_displayName;
    int m_nameNumber = 0;
    std::string m_tipText;

private:
    // The search of IsSocketFed from a terminal for the root id.
    int SearchRoot(CEDeviceLinkSocket* socket, int root);
    int ReachWithin(CEDeviceLinkSocket* a, CEDeviceLinkSocket* b, CEDeviceLinkSocket* holder, size_t steps);
    void RebuildUniqueName();
};
