#include "app/documents/LumoMillingDoc.h"

#include "app/startup/ShellGlobals.h"
#include "common/AppGlobals.h"
#include "machining/document/SettingToolCommands.h"
#include "machining/run/ProgramRun.h"
#include "sharedlib/dialogs/MillingOrigin.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <cfloat>
#include <cmath>
#include <mutex>
#include <thread>

namespace {
CLumoMillingDoc* g_machiningDocument = nullptr;

// The dialog's register slots the controller has: the FANUC mill's G54 .. G59 (its systems 1 .. 6),
// the SIEMENS settable offsets G54 .. G57.
int RegisterSlots(bool fanuc) { return fanuc ? 6 : 4; }

// A vector of the blank's own axes in the machine's, the blank turned by `angle` degrees.
std::array<double, 2> Turned(double angle, double x, double y) {
    const double t = angle * 3.141592653589793 / 180.0;
    return {std::cos(t) * x - std::sin(t) * y, std::sin(t) * x + std::cos(t) * y};
}
}  // namespace

std::atomic<int> g_SpindleAnimationStop{0};

CLumoMillingDoc* GetMachiningDocument() { return g_machiningDocument; }

CLumoMillingDoc::CLumoMillingDoc() {
    FollowControllerSettings();
    if (!g_machiningDocument) {
        g_machiningDocument = this;
        SetMillingDocument(this);
    }
}

CLumoMillingDoc::~CLumoMillingDoc() {
    if (g_machiningDocument == this) {
        g_machiningDocument = nullptr;
        SetMillingDocument(nullptr);
    }
}

bool CLumoMillingDoc::OnOpenDocument(const std::string& path) {
    // The work file starts empty; the document opens on it even when it cannot be read yet.
    return CDocument::OnOpenDocument(path);
}

void CLumoMillingDoc::BuildDisplayLists() { ++m_displayListBuilds; }

int CLumoMillingDoc::CompileProgram() {
    IProgramBuffer* buffer = GetProgramBuffer();
    m_program = buffer ? buffer->GetText() : std::string();
    ++m_compileCount;
    return CMachiningDocument::CompileProgram();
}

void CLumoMillingDoc::RequestFrame() {
    if (m_onFrame) m_onFrame();
}

void CLumoMillingDoc::Warn(const std::string& text) {
    CMachiningDocument::Warn(text);
    if (m_onWarningBox) m_onWarningBox(text);
}

void CLumoMillingDoc::PostReport(const MoveRefusal& refusal) {
    // The checks run on the run thread: the output list, the status bar and the speaker are
    // the GUI thread's.
    auto report = [this, refusal] {
        CMachiningDocument::PostReport(refusal);
        if (m_onStatusText) m_onStatusText(refusal.text);
    };
    if (m_postToGui) m_postToGui(report);
    else report();
}

void CLumoMillingDoc::ResetCoolantSpray() {
    if (m_onResetCoolantSpray) m_onResetCoolantSpray();
}

void ClearRunFlag() { g_RunFlag = 0; }

void CLumoMillingDoc::ReportRunMessage(const std::string& text, bool statusPane, bool box) {
    if (statusPane && m_onStatusText) m_onStatusText(text);
    if (box && m_onWarningBox) m_onWarningBox(text);
}

void CLumoMillingDoc::RestartChips() {
    if (m_onRestartChips) m_onRestartChips();
}

void CLumoMillingDoc::IndexMagazineOneStep() {
    if (CProgramRun* run = GetProgramRun()) run->IndexMagazineOneStep();
}

std::unique_lock<std::mutex> CLumoMillingDoc::BetweenCuts() {
    // A run cuts the blank under the scene lock, a point at a time.
    if (CProgramRun* run = GetProgramRun()) return std::unique_lock<std::mutex>(run->SceneLock());
    return {};
}

void CLumoMillingDoc::TakeMachineSettings(const MachiningSettings& values) {
    const std::unique_lock<std::mutex> scene = BetweenCuts();
    ApplyMachineSettings(values);
}

bool CLumoMillingDoc::LoadWorkpiece(const std::string& path) {
    const std::string previous = g_WorkpieceFilePath;
    g_WorkpieceFilePath = path;
    bool loaded;
    {
        const std::unique_lock<std::mutex> scene = BetweenCuts();
        loaded = m_workpiece.LoadWp() != 0;
    }
    if (!loaded) {
        g_WorkpieceFilePath = previous;
        return false;
    }
    m_workpiecePath = path;
    FollowWorkpieceGrid();
    if (m_onWorkpieceReplaced) m_onWorkpieceReplaced();
    return true;
}

MillingSettingValues CLumoMillingDoc::WorkpieceSetting(bool fanuc) const {
    MillingSettingValues v;
    const CMillingWorkpiece& wp = m_workpiece;
    v.shape = wp.m_round ? 1 : 0;
    v.length = wp.m_xSize, v.width = wp.m_ySize, v.height = wp.m_height;
    v.material = wp.m_material;
    if (g_pStateParams) {
        const int code = g_pStateParams->GetModalState().zeroOffset;
        if (code >= 54 && code <= 53 + RegisterSlots(fanuc)) v.registerIndex = code - 53;
        for (int slot = 0; slot < RegisterSlots(fanuc); ++slot)
            for (int a = 0; a < 3; ++a)
                v.registers[size_t(slot)][size_t(a)] = fanuc ? g_pStateParams->GetMillWorkOffset(slot + 1, a)
                                                             : double(g_pStateParams->GetSettableOffset(3 * slot + a));
    }
    const FixtureFields& f = m_machine.m_worktable.m_fixture;
    v.clampXY[0] = m_dPlaceX, v.clampXY[1] = m_dPlaceY;
    v.angle = m_dPlaceAngle;
    v.clampType = f.kind;
    v.viceBase = kViceBedHeight, v.viceSeat = f.viceAdjust1, v.viceOffset = f.viceAdjust2;
    v.plateThickness = f.boardThickness;
    // The dialog turns the register about the placement it makes of the clamp values: the machine
    // values put the blank's front left top corner there. The blank stands turned about its
    // centre, its top face at its height above machine Z -size.
    const lumo::MillingPlacement p = lumo::PlacementFromClamp(0, 0, 0, v.clampXY, v.angle, v.clampType, v.viceBase,
                                                              v.viceSeat, v.viceOffset, v.plateThickness, fanuc);
    const auto half = Turned(m_dPlaceAngle, -wp.m_xSize / 2, -wp.m_ySize / 2);
    const double corner[2] = {m_dPlaceX - m_machine.m_size[0] / 2 + half[0],
                              m_dPlaceY - m_machine.m_size[1] / 2 + half[1]};
    for (int a = 0; a < 2; ++a) v.machine[a] = 2 * (m_machine.m_origin[a] - corner[a] + p.place[size_t(a)]);
    v.machine[2] = m_machine.m_origin[2] + m_machine.m_size[2] + p.place[2];
    return v;
}

void CLumoMillingDoc::TakeWorkpieceSetting(const MillingSettingValues& opened, const MillingSettingValues& chosen,
                                           bool fanuc) {
    const double oldX = m_workpiece.m_xSize, oldY = m_workpiece.m_ySize;
    if (chosen.replace) {
        {
            const std::unique_lock<std::mutex> scene = BetweenCuts();
            m_workpiece.SetBlank(chosen.shape != 0 ? 1 : 0, chosen.length, chosen.width, chosen.height);
            m_workpiece.m_material = chosen.material;
            m_machine.m_worktable.FitBoardToWorkpiece(m_workpiece.m_xSize, m_workpiece.m_ySize, m_workpiece.m_height);
        }
        if (MachiningFileState* files = GetMachiningFileState()) files->projectToSave = files->workpieceToSave = 1;
        if (m_onWorkpieceReplaced) m_onWorkpieceReplaced();
    }
    if (!g_pStateParams) return;
    CStateParams& state = *g_pStateParams;
    // The dialog reads a register from the corner of the blank it opened on and from the top face
    // of the height it shows last: a register it changed goes to the same place on the blank that
    // stands there now. A cylinder's dialog shows no X and Y: there the register keeps its place
    // over the axis, which stays where it was.
    const auto moved = m_workpiece.m_round ? std::array<double, 2>{}
                                           : Turned(m_dPlaceAngle, -(m_workpiece.m_xSize - oldX) / 2,
                                                    -(m_workpiece.m_ySize - oldY) / 2);
    const double raised = m_workpiece.m_height - chosen.height;
    for (int slot = 0; slot < RegisterSlots(fanuc); ++slot) {
        std::array<double, 3> r = chosen.registers[size_t(slot)];
        const std::array<double, 3>& before = opened.registers[size_t(slot)];
        bool changed = false;
        for (int a = 0; a < 3; ++a) changed |= std::fabs(r[size_t(a)] - before[size_t(a)]) > 1e-4;
        if (changed) r[0] += moved[0], r[1] += moved[1], r[2] += raised;
        for (int a = 0; a < 3; ++a) {
            if (fanuc) state.SetMillWorkOffset(slot + 1, a, r[size_t(a)]);
            // A number beyond single precision is no offset: the stored one stays.
            else if (std::fabs(r[size_t(a)]) <= FLT_MAX) state.SetSettableOffset(3 * slot + a, float(r[size_t(a)]));
        }
    }
    // The next start translates again; the file holds the registers at once.
    if (fanuc) state.m_dataChanged[1] = 1;
    else state.m_updateFlags[0] = 1;
    state.KeepRegisters();
    int code = state.GetModalState().zeroOffset;
    if (chosen.activate) {
        const int index = chosen.registerIndex;
        if (index == 0) code = fanuc ? 53 : 500;
        else if (index >= 1 && index <= RegisterSlots(fanuc)) code = 53 + index;
        // The SIEMENS fixed point is no work offset of the controller: the active one stays.
    }
    // The active register again, with its new values.
    SelectWorkOrigin(code);
    SetProgramModified(1);
    RequestFrame();
}

bool CLumoMillingDoc::LoadFixture(const std::string& path, const char** errorKey) {
    if (!m_machine.m_worktable.LoadFixture(path, errorKey)) return false;
    m_fixturePath = path;
    if (MachiningFileState* files = GetMachiningFileState()) files->fixtureToSave = 0;
    return true;
}

void CLumoMillingDoc::LoadRunProgram(int index) {
    if (!g_pStateParams) return;
    // A run's point of another program comes on the run thread: the file path is the GUI's.
    if (std::this_thread::get_id() != m_guiThread && m_onGuiThread) {
        m_onGuiThread([this, index] { LoadRunProgram(index); });
        return;
    }
    // The FANUC mill's runs count programs in its own directory, and its editor writes what it
    // shows to the work file: pointed at the program list's entry, the next edit would go over
    // another program's file.
    const int kind = GetCurrentMachineKind();
    if (kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD) return;
    const std::string file = g_pStateParams->ProgramFilePath(index);
    if (!file.empty()) g_WorkFilePath = file;
}
