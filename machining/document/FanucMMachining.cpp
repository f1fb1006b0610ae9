#include "machining/document/FanucMMachining.h"

#include "common/AppGlobals.h"
#include "machining/document/MachiningDocument.h"
#include "nc/FanucMEnvironment.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/LumoCLFCommand_M.h"
#include "platform/Paths.h"
#include "state/ProgramLink.h"
#include "state/ProgramNames.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// An ending block's line is marked -(line + 100) by the executor; the store keeps the line.
int32_t PlainLine(int32_t line) {
    return line <= -CLumoCLFCommand_M::kEndMarkBase ? -CLumoCLFCommand_M::kEndMarkBase - line : line;
}

// Programs the controller's directory does not list are looked for as "O<number>.cnc" beside the
// current program, under indices of their own above the directory's.
constexpr int kBesideBase = 100000;

std::string BesidePath(int number) {
    if (number < 0 || number > 9999 || g_WorkFilePath.empty()) return {};
    char name[16];
    std::snprintf(name, sizeof name, "O%04d.cnc", number);
    const std::filesystem::path path = std::filesystem::path(g_WorkFilePath).parent_path() / name;
    return kt::ResolvePath(path.string());
}

}  // namespace

void FillFanucMEnvironment(FanucMEnvironment& env) {
    if (CStateParams* state = g_pStateParams) {
        const FanucMillOffsets& o = state->m_fanucMill.offsets;
        for (size_t i = 0; i < size_t(FanucMEnvironment::kOffsetNumbers); ++i) {
            env.tools.lengthGeometry[i] = o.hGeometry[i];
            env.tools.lengthWear[i] = o.hWear[i];
            env.tools.radiusGeometry[i] = o.dGeometry[i];
            env.tools.radiusWear[i] = o.dWear[i];
        }
        env.currentProgram = state->m_selectedProgram >= 0 ? state->m_selectedProgram : 0;
        env.findProgram = [state](int number, int& index) {
            if (state->FindFanucProgram(number, index)) return 1;
            const std::string path = BesidePath(number);
            if (path.empty() || !kt::PathExists(path)) return 0;
            index = kBesideBase + number;
            return 1;
        };
        env.programPath = [state](int index) {
            if (index >= kBesideBase) return BesidePath(index - kBesideBase);
            return FanucSlotProgramFile(*state, index);
        };
    }
    if (CMachiningDocument* doc = CMachiningDocument::Current()) {
        const MachiningSettings& s = doc->Settings();
        env.pathQuality = s.pathQuality;
        env.secondMagazine = s.magazineMode;
        const auto& tool = doc->m_translator.m_ptCurrent;
        for (size_t a = 0; a < 3; ++a) env.machinePosition[a] = tool[a];
    }
}

namespace {

// The editor's buffer, which the program page shows, is loaded on the GUI thread.
int PrepareFanucMProgram(CMachiningDocument&) {
    // An edit the current program file could not take is what the editor shows: that text runs,
    // not the older one in the file.
    const std::string& unwritten = g_LumoCFLBuffer_M.UnwrittenFile();
    if (unwritten.empty() || unwritten != TrimText(g_WorkFilePath)) g_LumoCFLBuffer_M.LoadCurrentProgram();
    return 1;
}

int TranslateFanucMProgram(CMachiningDocument& doc) {
    CLumoCLFCommand& store = doc.m_translator;
    store.DeletePoints();
    store.DeleteBlocks();
    CLumoCLFCommand_M executor;
    // The run starts where the tool stands: the path makes no move before the program's first.
    for (size_t a = 0; a < 3; ++a) executor.m_ptStart[a] = store.m_ptCurrent[a];
    if (!executor.Run()) return 0;
    // The executor's points as they are, with the lines of ending blocks made plain.
    store.m_aPoints = executor.m_aPoints.TakeShared();
    store.m_aPoints.MapLines(&PlainLine);
    store.m_nPointCount = int(store.m_aPoints.size());
    return 1;
}

}  // namespace

int CompileFanucMProgram(CMachiningDocument& doc) { return PrepareFanucMProgram(doc) && TranslateFanucMProgram(doc); }

void RegisterFanucMMachining() {
    for (const int kind : {MACHINE_FANUC_MC, MACHINE_FANUC_MD}) {
        SetKindPreparer(kind, &PrepareFanucMProgram);
        SetKindTranslator(kind, &TranslateFanucMProgram);
    }
    SetFanucMEnvironmentHook(&FillFanucMEnvironment);
}
