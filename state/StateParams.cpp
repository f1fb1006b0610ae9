/*
 * Sets up and tears down the shared controller state and carries the running block's words into
 * it. A run passes each point to UpdateFromSiemensBlock or UpdateModalState, which share
 * CopyPointWords; the feed and speed functions then compute their results from the stored words on
 * request. Run times, modal state, work offsets and positions are accessed here under m_shareLock.
 * That mutex is not recursive, so code holding it must not call another function that takes it.
 */
#include "state/StateParams.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "platform/TextFormat.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"

CStateParams* g_pStateParams = nullptr;

namespace {
// A plain range test, so it holds only while the SINUMERIK kinds are numbered without a gap from
// MACHINE_802C up to 3.
bool IsSiemensKind(int kind) { return kind >= MACHINE_802C && kind <= 3; }
}  // namespace

CStateParams::CStateParams() {
    // 0 is a valid program index, so unused slots need -1; otherwise IsInList200(0) would report a
    // call that was never made.
    m_calledSubprograms.fill(-1);
    if (!g_pStateParams) {
        // Only the first instance becomes the global state and lends its counter to the message
        // output; a further instance leaves both alone.
        g_pStateParams = this;
        SetMessageCounter(&m_messageCounter);
    }
    // Must come before m_settings.wheelEnable is copied into m_handWheelActive further down.
    ReadControllerConfig();
    LoadMessageLog();

    m_siemensRunWords[2] = 1;
    ClearBlockSearch();
    m_coolantOn = 1;
    m_lastCoolantCode = 9;
    // The program control starts with the rapid override on, as its window does.
    m_programOptions[OPT_ROV] = 1;
    m_mainProgram = -1;
    m_prevRunProgram = -1;
    m_currentRunProgram = -1;
    m_resetRequest = 0;
    // Set after the log is loaded, so numbering starts at 0 whatever the loading did to the
    // counter.
    m_messageCounter = 0;
    m_handWheelActive = m_settings.wheelEnable ? 1 : 0;
    m_exerciseFlag = 0;
    m_documentMode = 1;
}

CStateParams::~CStateParams() {
    // Without a controller nothing was loaded, and the empty folder would put the program
    // directory over the FANUC library of the program folder.
    if (!m_controllerFolder.empty()) {
        SaveRegisters();
        SaveSiemensOffsets();
        SaveProgramDirectory();
        SaveRParameters();
    }
    // The parameters typed on the SYSTEM pages outlive the program.
    SaveDeviceData();
    WriteControllerConfig();
    // The logout message is added before the log is saved, and both happen before the counter, a
    // member of this object, is withdrawn.
    AddOutputMessage(g_LangMain.GetValueNoMark("APPMSG", "LOGOUT") + " KTCNC: Lab", 0);
    SaveMessageLog();
    // Destroying an instance that never registered must not clear the pointer and counter of the
    // one that did.
    if (g_pStateParams == this) {
        SetMessageCounter(nullptr);
        g_pStateParams = nullptr;
    }
}

// Also overwrites the document mode: any nonzero value selects mode 1, zero selects mode 0.
void CStateParams::SetExerciseMode(int a) {
    m_exerciseFlag = a;
    m_documentMode = a ? 1 : 0;
}

void CStateParams::SetDocumentMode(int mode) { m_documentMode = (mode >= 0 && mode <= 2) ? mode : DOC_MODE_OTHER; }

void CStateParams::AddCycleTimeToTotal() {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_totalRunTime += m_cycleTime;
    m_cycleTime = 0.0;
}

// Leaves the total alone. After AddRunTime(5) on cleared times both are 5; a restart then gives
// total 5 and cycle 0, whereas AddCycleTimeToTotal would add the 5 once more.
void CStateParams::RestartCycleTime() {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_cycleTime = 0.0;
}

void CStateParams::AddRunTime(double dt) {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_totalRunTime += dt;
    m_cycleTime += dt;
}

double CStateParams::GetTotalRunTime() const {
    std::lock_guard<std::mutex> lock(m_shareLock);
    return m_totalRunTime;
}

double CStateParams::GetCycleTime() const {
    std::lock_guard<std::mutex> lock(m_shareLock);
    return m_cycleTime;
}

void CStateParams::ResetTotalRunTime() {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_totalRunTime = 0.0;
}

void CStateParams::GetRunTimes(double& total, double& cycle) const {
    std::lock_guard<std::mutex> lock(m_shareLock);
    total = m_totalRunTime;
    cycle = m_cycleTime;
}

float CStateParams::GetRunningSpindleSpeed() const {
    // The spindle turns on between single blocks and under the panel's keys, with no run.
    if (g_SpindleState.load() == 0) return 0.0f;
    // The spindle override is a percentage: S1200 at 80 gives 960.
    return m_programmedSpeed * float(m_spindleOverride) / 100.0f;
}

// Works from m_spindleSpeed, which SetSpindleSpeed can change without touching m_programmedSpeed,
// and gives a speed even while the spindle stands still.
double CStateParams::GetSpindleSpeedWithOverride() const { return m_spindleSpeed * m_spindleOverride / 100.0; }

float CStateParams::GetActualFeed(int stopAware) const { return GetActualFeed(stopAware, m_feedOverride.load()); }

float CStateParams::GetActualFeed(int stopAware, double feedOverride) const {
    if (stopAware) {
        // The stop word is tested first, so it wins when the fixed-feed word is set as well.
        if (m_siemensRunWords[4]) return 0.0f;
        if (m_siemensRunWords[1]) return m_fixedFeed;
    }
    // The feed override is a factor, not a percentage like the spindle's. In feed per revolution,
    // F0.2 at S1000 with override 0.5 gives 0.2 * 0.5 * 1000 = 100.
    double feed = double(m_programmedFeed) * feedOverride;
    // GetModalState takes m_shareLock, so this function must not be called with the lock held. The
    // speed used is the programmed one, without spindle override.
    if (GetModalState().feedMode == ModalState::kFeedPerRevolution) feed *= double(m_programmedSpeed);
    return float(feed);
}

void CStateParams::CopyPointWords(const ToolPathPoint& point, bool takeSpeed, bool takeWorkOffset) {
    m_programmedFeed = point.feed;
    // A speed at or above kSpeedNotProgrammed marks a point without an S word; the previous speed
    // then stays in effect.
    if (takeSpeed && point.speed < ToolPathPoint::kSpeedNotProgrammed) {
        m_programmedSpeed = point.speed;
        m_spindleSpeed = double(point.speed);
    }
    m_currentTool = point.tool;
    m_pointToolWord = point.toolWord;
    // The modal state and the global offset are plain data, so they change under the lock. It is
    // released on return, before the callers go on to the document.
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_modal = point.modal;
    if (takeWorkOffset)
        for (int axis = 0; axis < 3; ++axis) m_siemensOffsets.SetGlobalOffset(axis, point.workOffset[axis]);
}

void CStateParams::UpdateFromSiemensBlock(const ToolPathPoint& point) {
    CopyPointWords(point, true, true);
    m_blockNumber = point.blockNumber;
    m_modalMCode = point.mCode;
    switch (point.mCode) {
    // M2 ends the program and turns the coolant off like M9, and is recorded as 9. M codes not
    // listed in this switch leave the coolant as it is.
    case 2:
    case 9:
        m_coolantOn = 0;
        m_lastCoolantCode = 9;
        break;
    case 7:
    case 8:
        m_coolantOn = 1;
        m_lastCoolantCode = uint8_t(point.mCode);
        break;
    default: break;
    }
    ApplyRunProgram(point.programIndex);
}

void CStateParams::ApplyRunProgram(int index) {
    // The exchange runs for each point, even within one program. Going 3, 7, 7 the previous index
    // becomes 3 at the first 7 and 7 at the second, so the two differ only at the point where the
    // program changes.
    int old = m_currentRunProgram.exchange(index);
    m_prevRunProgram = old;
    // An index of -1 is still stored above, but it loads nothing; a program is loaded on a change
    // only, not again for each of its points.
    if (index == old || index < 0 || index >= kPrograms) return;
    if (IMillingDocument* doc = GetMillingDocument()) doc->LoadRunProgram(index);
}

void CStateParams::UpdateModalState(const ToolPathPoint& point) {
    // Points of group '2' (the character, not the number) keep the earlier speed. The point's work
    // offset is not taken here, unlike in UpdateFromSiemensBlock.
    CopyPointWords(point, point.group != '2', false);
    IMillingDocument* doc = GetMillingDocument();
    // Mirror axes add up: MIRROR_X followed by MIRROR_Z leaves both on, and only MIRROR_OFF clears
    // them. Without a document the mirror positions keep their last values.
    switch (point.mirror) {
    case ToolPathPoint::MIRROR_OFF:
        m_mirrorX = 0;
        m_mirrorZ = 0;
        break;
    case ToolPathPoint::MIRROR_X:
        m_mirrorX = 1;
        if (doc) m_mirrorPositionX = doc->GetMirrorX();
        break;
    case ToolPathPoint::MIRROR_Z:
        m_mirrorZ = 1;
        if (doc) m_mirrorPositionZ = doc->GetMirrorZ();
        break;
    case ToolPathPoint::MIRROR_XZ:
        m_mirrorX = 1;
        m_mirrorZ = 1;
        break;
    default: break;
    }
}

// Returns a copy, so the caller sees fields that belong together while the run goes on writing.
ModalState CStateParams::GetModalState() const {
    std::lock_guard<std::mutex> lock(m_shareLock);
    return m_modal;
}

void CStateParams::SetZeroOffsetCode(int code) {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_modal.zeroOffset = code;
}

void CStateParams::StartInPowerOnModes() {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_modal.feedMode = ModalState::kFeedPerMinute;
    // Taken from a default ModalState, so the plane follows that struct's initial value. The other
    // modal fields, such as the zero offset code, stay as they were.
    m_modal.plane = ModalState{}.plane;
}

bool CStateParams::IsAnyAxisFlagSet() const {
    for (const auto& flag : m_updateFlags)
        if (flag) return true;
    return false;
}

void CStateParams::SetAllAxisFlags(int v) {
    for (auto& flag : m_updateFlags) flag = v;
}

// The translator passes the edge number D (1..9); the table counts edges from 0.
int CStateParams::LookupTool(ToolLookup which, int tool, int edge, double& value, std::string& message) const {
    (m_siemensOffsets.*which)(tool, edge - 1, value, message);
    // The lookups return 1 even for an unknown tool, so FindTool decides the result. A tool in the
    // table with an edge it does not have still gives 1, with value 0; D0 becomes index -1 and
    // does the same.
    return m_siemensOffsets.FindTool(tool) >= 0 ? 1 : 0;
}

int CStateParams::GetToolLength1(int tool, int edge, double& value, std::string& message) const {
    return LookupTool(&CSIMENS802SOffset::GetToolLength1, tool, edge, value, message);
}
int CStateParams::GetToolLength2(int tool, int edge, double& value, std::string& message) const {
    return LookupTool(&CSIMENS802SOffset::GetToolLength2, tool, edge, value, message);
}
int CStateParams::GetToolLength3(int tool, int edge, double& value, std::string& message) const {
    return LookupTool(&CSIMENS802SOffset::GetToolLength3, tool, edge, value, message);
}
int CStateParams::GetToolRadius(int tool, int edge, double& value, std::string& message) const {
    return LookupTool(&CSIMENS802SOffset::GetToolRadius, tool, edge, value, message);
}

void CStateParams::ClearBlockSearch() {
    m_blockNumber = 0;
    m_foundPoint = 0;
    m_blockSearch = 0;
}

// Stores the target only; m_blockSearch keeps its value, while ClearBlockSearch resets all three.
void CStateParams::SetBlockSearch(int number, int point) {
    m_blockNumber = number;
    m_foundPoint = point;
}

void CStateParams::LocateSearchBlock(int number) {
    if (m_mainProgram < 0) return;
    IMillingDocument* doc = GetMillingDocument();
    int point = 0;
    // The result goes through a local, so a failed search keeps the earlier m_foundPoint.
    if (doc && doc->LocateBlock(number, &point)) m_foundPoint = point;
}

void CStateParams::SetZeroOffsets(const double first[3], const double second[3], const double third[3],
                                  const double fourth[3], const double fifth[3]) {
    // One lock spans all groups, so a reader cannot see new G54 values beside old G57 ones. The
    // values are narrowed to float, about seven significant digits.
    std::lock_guard<std::mutex> lock(m_shareLock);
    for (int axis = 0; axis < 3; ++axis) {
        m_workCoord.SetF(CLumoWorkCoord::GROUP_G54, axis, float(first[axis]));
        m_workCoord.SetF(CLumoWorkCoord::GROUP_G55, axis, float(second[axis]));
        m_workCoord.SetF(CLumoWorkCoord::GROUP_G56, axis, float(third[axis]));
        m_workCoord.SetF(CLumoWorkCoord::GROUP_G57, axis, float(fourth[axis]));
        m_workCoord.SetF(CLumoWorkCoord::GROUP_PROGRAMMED, axis, float(fifth[axis]));
        m_workCoord.SetF(CLumoWorkCoord::GROUP_CLEARED, axis, 0.0f);
    }
}

namespace {
// The order here defines the settable index: index / 3 picks the group and index % 3 the axis.
// Index 7 gives group 2, axis 1, which is G56 Y.
constexpr CLumoWorkCoord::FloatGroup kSettableGroups[4] = {CLumoWorkCoord::GROUP_G54, CLumoWorkCoord::GROUP_G55,
                                                           CLumoWorkCoord::GROUP_G56, CLumoWorkCoord::GROUP_G57};
}  // namespace

float CStateParams::GetSettableOffset(int index) const {
    if (index < 0 || index >= kSettableOffsets) return 0.0f;
    std::lock_guard<std::mutex> lock(m_shareLock);
    return m_workCoord.GetF(kSettableGroups[index / 3], index % 3);
}

void CStateParams::SetSettableOffset(int index, float value) {
    if (index < 0 || index >= kSettableOffsets) return;
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_workCoord.SetF(kSettableGroups[index / 3], index % 3, value);
}

float CStateParams::GetTotalZeroOffset(int axis) const {
    if (axis < 0 || axis > 2) return 0.0f;
    std::lock_guard<std::mutex> lock(m_shareLock);
    const CLumoWorkCoord& w = m_workCoord;
    float sum = w.GetF(CLumoWorkCoord::GROUP_BASE, axis) + w.GetF(CLumoWorkCoord::GROUP_G54, axis) +
                w.GetF(CLumoWorkCoord::GROUP_G55, axis) + w.GetF(CLumoWorkCoord::GROUP_G56, axis) +
                w.GetF(CLumoWorkCoord::GROUP_G57, axis);
    // The two double registers are added in double precision and rounded once, before they join
    // the float sum.
    sum += float(w.GetD(CLumoWorkCoord::DGROUP_FIRST, axis) + w.GetD(CLumoWorkCoord::DGROUP_SECOND, axis));
    return sum + w.GetF(CLumoWorkCoord::GROUP_EXTRA, axis);
}

double CStateParams::GetGlobalWorkOffset(int axis) const {
    // Locked because CopyPointWords writes the same offset from the running point.
    std::lock_guard<std::mutex> lock(m_shareLock);
    return m_siemensOffsets.GetGlobalOffset(axis);
}
void CStateParams::SetGlobalWorkOffset(int axis, double value) {
    std::lock_guard<std::mutex> lock(m_shareLock);
    m_siemensOffsets.SetGlobalOffset(axis, value);
}

int CStateParams::IsInList200(int index) const {
    // Unused slots hold -1, so asking for index -1 gives 1 as long as any slot is free.
    for (int slot : m_calledSubprograms)
        if (slot == index) return 1;
    return 0;
}

void CStateParams::ClearSubprogramList() { m_calledSubprograms.fill(-1); }

// Sets flags and returns without waiting for the run to stop.
void CStateParams::RequestReset() {
    g_AlarmPending = 0;
    // A running program stops at its next poll and, seeing the request, goes back to its start.
    g_RunFlag = 0;
    m_resetRequest = 1;
    if (IMillingDocument* doc = GetMillingDocument()) doc->ClearRunReport();
}

void CStateParams::SetAxisValue(int value, int index) {
    if (index >= 0 && index < kAxes) m_axisValues[size_t(index)] = value;
}
int CStateParams::GetAxisValue(int index) const { return index >= 0 && index < kAxes ? m_axisValues[size_t(index)] : 0; }
void CStateParams::SetAxisObject(int value, int index) {
    if (index >= 0 && index < kAxes) m_axisObjects[size_t(index)] = value;
}
int CStateParams::GetAxisObject(int index) const { return index >= 0 && index < kAxes ? m_axisObjects[size_t(index)] : 0; }
void CStateParams::ClearAxisValues() { m_axisValues.fill(0); }
void CStateParams::ClearAxisObjects() { m_axisObjects.fill(0); }

void CStateParams::SetAxisServoFlag(int index, int value) {
    if (index >= 0 && index < 3) m_servoFlags[size_t(index)] = value;
}
int CStateParams::GetAxisServoFlag(int index) const { return index >= 0 && index < 3 ? m_servoFlags[size_t(index)] : 0; }

// Common body of the four position updates. A null machine means the stored machine position;
// values may be null only with AbsoluteFrom::Relative, which does not read it.
void CStateParams::MovePositions(const double* machine, AbsoluteFrom from, const double* values) {
    // Stays zero for other controllers or without a document, so the relative position then equals
    // the machine position.
    double work[3] = {0.0, 0.0, 0.0};
    if (IsSiemensKind(GetCurrentMachineKind())) {
        // The document is asked before the lock is taken, so its code does not run while the lock
        // is held.
        if (IMillingDocument* doc = GetMillingDocument()) {
            work[0] = doc->GetWorkX();
            work[1] = doc->GetWorkY();
            work[2] = doc->GetWorkZ();
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_shareLock);
        StatePositions& p = m_positions;
        const double* m = machine ? machine : p.machine.data();
        for (size_t i = 0; i < 3; ++i) {
            // With machine 100, work offset 30 and a passed offset of 5, relative is 70 and
            // absolute becomes 75 for Offset or 70 for Relative; Given stores the passed value
            // unchanged.
            double relative = m[i] - work[i];
            p.prevMachine[i] = m[i];
            // Must precede the next assignment, or the previous relative position would be lost.
            p.prevRelative[i] = p.relative[i];
            p.relative[i] = relative;
            switch (from) {
            case AbsoluteFrom::Offset: p.absolute[i] = values[i] + relative; break;
            case AbsoluteFrom::Given: p.absolute[i] = values[i]; break;
            case AbsoluteFrom::Relative: p.absolute[i] = relative; break;
            }
        }
    }
    // Runs after the inner block has released the lock; a page that reads the state through a
    // locking accessor would otherwise block on this thread's own lock.
    RefreshCrtPages();
}

void CStateParams::UpdatePositionsFromMachine(const double offset[3]) { MovePositions(nullptr, AbsoluteFrom::Offset, offset); }
void CStateParams::UpdatePositionsWithAbsolute(const double absolute[3]) {
    MovePositions(nullptr, AbsoluteFrom::Given, absolute);
}
void CStateParams::UpdatePositions() { MovePositions(nullptr, AbsoluteFrom::Relative, nullptr); }
// Only the first three of the six machine values are used, and the stored machine position is not
// changed.
void CStateParams::UpdatePositionsFromMachineAt(const double machine[6], const double offset[3]) {
    MovePositions(machine, AbsoluteFrom::Offset, offset);
}
