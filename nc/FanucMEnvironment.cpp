/*
 * Collects the values a FANUC mill run starts from into one FanucMEnvironment and turns program
 * numbers and directory slots into file paths. ReadFanucMEnvironment asks the controller state
 * first, then the machining document, and skips either when it does not exist. The directory
 * callbacks it installs hold a plain pointer to the controller state, so an environment must not
 * be used after that state is gone.
 */
#include "nc/FanucMEnvironment.h"

#include "common/AppGlobals.h"
#include "nc/LumoCFLBuffer_M.h"
#include "platform/Paths.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

FanucCalledProgramList g_FanucCalledPrograms;

namespace {
std::atomic<FanucMEnvironmentHook> g_hook{nullptr};
}  // namespace

void SetFanucMEnvironmentHook(FanucMEnvironmentHook hook) { g_hook.store(hook); }

// Without a callback the pocket equals the tool number: tool 14 gives 14 in the 25-pocket magazine
// but 0 in the 13-pocket one.
int FanucMEnvironment::FindPocket(int tool) const {
    if (findPocket) return findPocket(tool);
    return tool >= 1 && tool <= PocketCount() ? tool : 0;
}

// With no callback the result is 0 and index keeps the caller's value.
int FanucMEnvironment::FindProgram(int number, int& index) const {
    return findProgram ? findProgram(number, index) : 0;
}

std::string FanucMEnvironment::ProgramPath(int index) const { return programPath ? programPath(index) : std::string(); }

FanucMEnvironment ReadFanucMEnvironment() {
    FanucMEnvironment env;
    if (CStateParams* state = g_pStateParams) {
        const CLumoWorkCoord::FloatGroup groups[4] = {CLumoWorkCoord::GROUP_G54, CLumoWorkCoord::GROUP_G55,
                                                      CLumoWorkCoord::GROUP_G56, CLumoWorkCoord::GROUP_G57};
        for (int axis = 0; axis < 3; ++axis) {
            for (int g = 0; g < 4; ++g) env.work.g54to57[size_t(g)][size_t(axis)] = state->m_workCoord.GetF(groups[g], axis);
            env.work.g58g59[0][size_t(axis)] = state->m_workCoord.GetD(CLumoWorkCoord::DGROUP_FIRST, axis);
            env.work.g58g59[1][size_t(axis)] = state->m_workCoord.GetD(CLumoWorkCoord::DGROUP_SECOND, axis);
        }
        env.findProgram = [state](int number, int& index) { return state->FindFanucProgram(number, index); };
        env.programPath = [state](int index) {
            return FanucSlotProgramFile(*state, index);
        };
    }
    if (IMillingDocument* document = GetMillingDocument()) document->GetMachineZero(env.machineZero.data());
    // Runs last so that its values win over those taken above. The pointer is loaded once, so a
    // change from another thread cannot make it null between the test and the call.
    if (FanucMEnvironmentHook hook = g_hook.load()) hook(env);
    return env;
}

std::string FanucMillProgramFile(int number) {
    // Keeps the number to the four digits of the file name: 7 gives O0007.cnc.
    if (number < 1 || number > 9999) return {};
    char name[16];
    std::snprintf(name, sizeof name, "O%04d.cnc", number);
    const std::string folder = kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "FANUC0iM", "NC"));
    return kt::ResolvePath(kt::JoinPath(folder, name));
}

std::string FanucSlotProgramFile(const CStateParams& state, int slot) {
    // The smaller of the count and the array size is the limit, so a larger count cannot index
    // past the arrays read below.
    if (slot < 0 || slot >= std::min(state.m_fanucSlotCount, CStateParams::kFanucSlots)) return state.ProgramFilePath(slot);
    // The milling unit's own file of the number, else the program table's path at the slot's
    // place when that entry is the same program (a directory filled from a program list); never
    // another program's file.
    const int number = state.m_fanucProgramNumbers[size_t(slot)];
    const std::string own = FanucMillProgramFile(number);
    if (!own.empty() && kt::PathExists(own)) return own;
    if (CLumoCFLBuffer_M::GetProgramNumber(state.m_programNames[size_t(slot)]) != number) return {};
    return state.ProgramFilePath(slot);
}

int FanucCalledProgramList::Add(int number, const std::string& path) {
    // The first path listed for a number stays; a later one is ignored.
    if (std::any_of(m_entries.begin(), m_entries.end(), [number](const Entry& e) { return e.number == number; }))
        return 0;
    m_entries.push_back({number, path});
    return 1;
}
