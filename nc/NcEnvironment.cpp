/*
 * Gathers what an NC program run needs to know of the controller into one NcEnvironment.
 * ReadNcEnvironment copies plain values from the global state and wraps the costlier queries in
 * callbacks that hold the state pointer, so the state must outlive the environment. An installed
 * hook then gets the result last and can replace any of it. Without a state the defaults remain,
 * and the slot and tool lookups answer with fixed fallbacks while their callbacks are unset.
 */
#include "nc/NcEnvironment.h"

#include "state/StateParams.h"

#include <atomic>
#include <bitset>
#include <string>

namespace {
std::atomic<NcEnvironmentHook> g_hook{nullptr};

using FirstCharacters = std::bitset<256>;

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// Whether the block may name one of the sub-programs whose names start with these characters:
// every line is asked, most start with an address letter no sub-program name has.
bool MayCallSubprogram(const std::string& block, const FirstCharacters& starts) {
    // Only a quick filter: true means that the full search is worth running. With a sub-program
    // KREIS.SPF, both "kreis" and "N10 KREIS" pass on their K, and so does any other block
    // starting with K.
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < block.size() && (unsigned char)block[i] <= ' ') ++i;
    };
    skipBlanks();
    if (i == block.size()) return false;
    const char first = Upper(block[i]);
    // Asked before N is taken as a block number, so names starting with N are found too. The cast
    // keeps characters above 127 from becoming a negative index.
    if (starts[(unsigned char)first]) return true;
    if (first != 'N') return false;
    ++i;
    skipBlanks();
    if (i == block.size() || block[i] < '0' || block[i] > '9') return false;
    while (i < block.size() && ((block[i] >= '0' && block[i] <= '9') || block[i] == ' ')) ++i;
    return i < block.size() && starts[(unsigned char)Upper(block[i])];
}

}  // namespace

void SetNcEnvironmentHook(NcEnvironmentHook hook) { g_hook.store(hook); }

// Without a callback, tools 1 to 25 sit in the slot of their own number and others give -1.
int NcEnvironment::FindSlot(int tool) const {
    if (findSlot) return findSlot(tool);
    return tool >= 1 && tool <= 25 ? tool : -1;
}

double NcEnvironment::ToolLength(int tool, int edge, int length) const {
    if (toolLength) return toolLength(tool, edge, length);
    return 0.0;
}

double NcEnvironment::ToolRadius(int tool, int edge) const {
    if (toolRadius) return toolRadius(tool, edge);
    return 0.0;
}

NcEnvironment ReadNcEnvironment() {
    NcEnvironment env;
    if (CStateParams* state = g_pStateParams) {
        for (int i = 0; i < NcEnvironment::kRParams; ++i) env.rParams[size_t(i)] = state->m_rParams[size_t(i)];
        env.currentTool = state->m_currentTool.load();
        env.programmedSpeed = double(state->m_programmedSpeed.load());
        env.programmedFeed = double(state->m_programmedFeed.load());
        env.coolant = state->m_lastCoolantCode.load();
        ModalState modal = state->GetModalState();
        env.motion = modal.motion;
        env.plane = modal.plane;
        env.cutComp = modal.radiusComp;
        env.coordSys = modal.zeroOffset;
        env.pathMode = modal.exactStop;
        env.stopWindow = modal.stopCriterion;
        env.units = modal.unit;
        env.distMode = uint8_t(modal.distance);
        env.feedMode = modal.feedMode;
        env.cornerMode = modal.cornerMode;
        env.selectedProgram = state->m_mainProgram;
        // The state keeps the offsets in one flat row, three per system: g 2 with axis 1 reads
        // entry 7.
        for (int g = 0; g < 4; ++g)
            for (int axis = 0; axis < 3; ++axis)
                env.settableOffsets[size_t(g)][size_t(axis)] = state->GetSettableOffset(3 * g + axis);
        env.skipBlocks = state->m_programOptions[CStateParams::OPT_SKP].load();
        // Filled once, here: a sub-program added later is not noticed until the environment is
        // read again.
        FirstCharacters starts;
        for (int i = 0; i < state->m_programCount && i < CStateParams::kPrograms; ++i) {
            const std::string& name = state->m_programNames[size_t(i)];
            if (name.size() > 4 && name.compare(name.size() - 3, 3, "SPF") == 0) starts.set((unsigned char)name[0]);
        }
        // With no sub-programs the callback stays unset, so callers have to test it before use.
        if (starts.any())
            env.findSubprogramCall = [state, starts](const std::string& block, int& index, std::string& name, int& repeat) {
                // When the filter says no, the result is 0 and index, name and repeat keep their
                // values.
                return MayCallSubprogram(block, starts) ? state->FindSubprogramCall(block, index, name, repeat) : 0;
            };
        env.programPath = [state](int index) { return state->ProgramFilePath(index); };
        env.toolLength = [state](int tool, int edge, int length) {
            // A getter that writes nothing yields 0, and its message is dropped. Any length number
            // other than 1 or 2 reads the third length.
            double value = 0;
            std::string message;
            switch (length) {
            case 1: state->GetToolLength1(tool, edge, value, message); break;
            case 2: state->GetToolLength2(tool, edge, value, message); break;
            default: state->GetToolLength3(tool, edge, value, message); break;
            }
            return value;
        };
        env.toolRadius = [state](int tool, int edge) {
            double value = 0;
            std::string message;
            state->GetToolRadius(tool, edge, value, message);
            return value;
        };
    }
    // Loaded once, so the pointer tested is the one called even if the hook is exchanged
    // meanwhile.
    if (NcEnvironmentHook hook = g_hook.load()) hook(env);
    return env;
}
