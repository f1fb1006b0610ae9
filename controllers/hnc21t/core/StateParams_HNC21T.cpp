/*
 * Builds and tears down the HNC-21T state, derives feeds and spindle speeds from it, and moves the
 * state of played points into it. Construction reads the settings, resets the run words and then
 * loads the data files; destruction saves them again. Both ways of taking a point share TakeState,
 * and the one that reloads also follows changes of the program word into the run buffer. The
 * overrides and the run flag are atomics read afresh in each calculation, so a result holds only
 * for the moment of the call.
 */
#include "controllers/hnc21t/core/StateParams_HNC21T.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "machining/document/MachiningDocument.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"

CStateParams_HNC21T* g_pStateParamsHNC21T = nullptr;
std::atomic<int> g_HncCycleState{0};

namespace {
// Hook for the own program list: 0 means that no state exists or the path could not be selected,
// and the run buffer is then left as it was.
int TakeHncProgram(const std::string& path) {
    if (!g_pStateParamsHNC21T || !g_pStateParamsHNC21T->SelectRunProgramByPath(path)) return 0;
    // The run translates what the run buffer holds, as after the controller's own selection.
    g_HncRunBuffer.LoadFile(path);
    return 1;
}
}  // namespace

CStateParams_HNC21T::CStateParams_HNC21T() {
    // Only the first object registers itself and the hook; one built while it exists leaves both
    // alone.
    if (!g_pStateParamsHNC21T) {
        g_pStateParamsHNC21T = this;
        SetOwnProgramListHook(MACHINE_HNC21T, &TakeHncProgram);
    }
    m_currentTool = 1;
    ReadConfig();
    // Must follow ReadConfig, because the run step set at its end comes from m_config.machineStep.
    ResetRunState();
    m_switchOne = 1;
    m_spareText.clear();
    m_editProgramName.clear();
    m_passwordOk = 0;
    m_xReferenced = m_zReferenced = 0;
    m_startTool = m_currentTool;
    // Tool tables, work coordinates, the M95/M97 data and parameters carry over from the last
    // run (after the run state's reset, which clears the M95/M97 switches). The message log is
    // the common state's: read once, and kept as a journal from then on.
    LoadAll();
}

CStateParams_HNC21T::~CStateParams_HNC21T() {
    SaveOffsets();
    SaveRegisters();
    SaveProgramLibrary();
    SaveParameters();
    WriteConfig();
    // The common state, destroyed next, writes the log with this line and empties the list.
    AddOutputMessage(g_LangMain.GetValueNoMark("APPMSG", "LOGOUT") + ": HNC-21T", 0);
    // Destroying an object that is not the registered one must not unhook the one that is.
    if (g_pStateParamsHNC21T == this) {
        SetOwnProgramListHook(MACHINE_HNC21T, nullptr);
        g_pStateParamsHNC21T = nullptr;
    }
}

void CStateParams_HNC21T::ResetRunState() {
    m_feedOverride = 1.0;
    m_incrementFactor = 1.0;
    m_rapidOverride = 1.0;
    m_spindleOverride = 100;
    m_previousProgramWord = m_currentProgramWord = -1;
    m_runWord = 0;
    for (int& word : m_operationWords) word = 0;
    m_m9xSwitches = {};
    m_m9xWord = 0;
    m_coolantCode = 9;
    m_optionalStop = m_blockSkip = m_machineLock = 0;
    m_handWheelAxis = 0;
    m_emergencyStop = 0;
    m_dryRun = 0;
    m_dryRunWords = {};
    m_ncPower = 1;
    m_powerWord = 1;
    m_programProtectFollower = m_programProtect == 0 ? 0 : 1;
    ApplyRunStep();
}

void CStateParams_HNC21T::ApplyRunStep() {
    // With machineStep 4, an override of 0.2 gives 0.8 and so a step of 1, while 0.5 gives 2.0 and
    // the step stays 4. An override of 0 also leaves machineStep, as the product is not above 0.
    const double product = m_config.machineStep * m_feedOverride.load();
    g_PointsPerFrame = (product > 0.0 && product < 1.0) ? 1 : m_config.machineStep;
}

double CStateParams_HNC21T::GetRunningSpindleSpeed() const {
    return g_RunFlag.load() ? m_spindleOverride.load() * m_programmedSpeed / 100.0 : 0.0;
}

double CStateParams_HNC21T::GetShownSpindleSpeed() const {
    return g_RunFlag.load() || g_SpindleState.load() ? m_spindleOverride.load() * m_programmedSpeed / 100.0 : 0.0;
}

double CStateParams_HNC21T::GetEffectiveFeed() const {
    if (m_modal[MOTION] == 0 && m_programmedFeed > 5.9999) return m_rapidFeedLimit;
    double feed = m_programmedFeed * m_feedOverride.load();
    // F is per revolution here: F 0.2 at 1000 rpm and full overrides gives 200. With the run flag
    // clear the speed, and so the feed, is 0.
    if (m_modal[FEED_MODE] == 99) feed *= GetRunningSpindleSpeed();
    return feed;
}

double CStateParams_HNC21T::GetFeedPerMinute() const {
    // Uses the programmed values alone, so neither override nor the run flag changes the result.
    return m_modal[FEED_MODE] == 99 ? m_programmedFeed * m_programmedSpeed : m_programmedFeed;
}

float CStateParams_HNC21T::GetCommandFeed(int allowDryRun) const {
    if (allowDryRun && m_dryRun) return float(m_dryRunFeed);
    return float(m_programmedFeed * m_feedOverride.load());
}

double CStateParams_HNC21T::GetActualSpindleSpeed() const {
    return m_spindleOverride.load() * m_commandedSpindleSpeed / 100.0;
}

int CStateParams_HNC21T::IsProgramChanged() const {
    return (m_recompile[0] || m_recompile[1] || m_recompile[2]) ? 1 : 0;
}

void CStateParams_HNC21T::TakeState(const CLumoCLFCommand_HNC21T::point& p, bool exclusive) {
    m_programmedFeed = p.m_fFeed;
    m_programmedSpeed = p.m_fSpeed;
    m_currentTool = p.m_cTool;
    m_fixedWords[3] = p.m_nStateWord;
    m_xOffsetNumber = p.m_cXOffsetNo;
    m_zOffsetNumber = p.m_cZOffsetNo;
    // The order must match the Modal enum, since the entries are read by its indices.
    m_modal = {p.m_cNonModalG, p.m_cMotionG, p.m_cCycleG, p.m_cUnitG,  p.m_cCompG,
               p.m_cDrillG,    p.m_cWorkG,   p.m_cDistG,  p.m_cFeedModeG, p.m_cDiamG};
    // The M code given last stays the current one over the points that give none.
    if (p.m_nM >= 0) m_mWord = p.m_nM;
    if (p.m_nM == 19) g_RunFlag = 0;
    if (p.m_nM == 30) ++m_programEnds;
    int32_t& xSwitch = m_m9xSwitches[0];
    int32_t& zSwitch = m_m9xSwitches[2];
    // Without exclusive, 95 followed by 97 leaves both switches at 1; with it, only Z stays on.
    // The G92 values are copied at the switch, so a later change of m_g92 does not reach them.
    switch (p.m_nM9x) {
    case 94: xSwitch = zSwitch = 0; break;
    case 95:
        xSwitch = 1;
        m_m9xValues[0] = m_g92[0];
        if (exclusive) zSwitch = 0;
        break;
    case 97:
        m_m9xValues[2] = m_g92[2];
        zSwitch = 1;
        if (exclusive) xSwitch = 0;
        break;
    case 192:
        xSwitch = zSwitch = 1;
        m_m9xValues[0] = m_g92[0];
        m_m9xValues[2] = m_g92[2];
        break;
    default: break;
    }
    m_gear = p.m_nGear;
    m_coolantCode = p.m_cCoolant;
}

void CStateParams_HNC21T::TakeBlockState(const CLumoCLFCommand_HNC21T::point& p) { TakeState(p, false); }

int CStateParams_HNC21T::TakeBlockStateAndReload(const CLumoCLFCommand_HNC21T::point& p) {
    TakeState(p, true);
    // Keep the old word before overwriting it: the comparison below loads a program once per
    // change, so words 3, 3, 5 load at the first 3 and at the 5.
    m_previousProgramWord = m_currentProgramWord;
    m_currentProgramWord = p.m_nProgram;
    if (p.m_cNonModalG == 92) {
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetToolOffsetVector(m_g92[0], m_g92[1], m_g92[2]);
    }
    if (m_currentProgramWord != m_previousProgramWord && m_currentProgramWord >= 0 &&
        m_currentProgramWord < m_programCount)
        return g_HncRunBuffer.LoadFile(ProgramFile(m_currentProgramWord));
    return m_currentProgramWord;
}

int CStateParams_HNC21T::ResetModalState() {
    m_runWord = 1;
    g_HncCycleState = 0;
    // The distance code is the one modal value that survives: the whole array is replaced next, so
    // a 91 in force has to be saved first and put back.
    const uint8_t distance = m_modal[DISTANCE];
    m_modal = {10, 0, 0, 21, 40, 80, 0, distance, 94, 36};
    m_mWord = -1;
    m_fixedWords[3] = 0;
    g_RunFlag = 0;
    m_coolantCode = 9;
    CMachiningDocument* doc = CMachiningDocument::Current();
    // The state is already reset at this point; 0 only reports that no document was there to
    // redraw.
    if (!doc) return 0;
    doc->RequestViewFrame();
    return 1;
}
