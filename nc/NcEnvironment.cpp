#include "nc/NcEnvironment.h"

#include "state/StateParams.h"

#include <atomic>
#include <string>

namespace {
std::atomic<NcEnvironmentHook> g_hook{nullptr};
}  // namespace

void SetNcEnvironmentHook(NcEnvironmentHook hook) { g_hook.store(hook); }

int NcEnvironment::FindSlot(int tool) const {
    if (findSlot) return findSlot(tool);
    return tool >= 1 && tool <= 25 ? tool : -1;
}

double NcEnvironment::ToolLength(int tool, int edge, int length) const {
    if (toolLength) return toolLength(tool, edge, length);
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
        const CLumoWorkCoord::FloatGroup groups[4] = {CLumoWorkCoord::GROUP_G54, CLumoWorkCoord::GROUP_G55,
                                                      CLumoWorkCoord::GROUP_G56, CLumoWorkCoord::GROUP_G57};
        for (int g = 0; g < 4; ++g)
            for (int axis = 0; axis < 3; ++axis)
                env.settableOffsets[size_t(g)][size_t(axis)] = state->m_workCoord.GetF(groups[g], axis);
        env.feedOverride = state->m_feedOverride.load();
        env.toolLength = [state](int tool, int edge, int length) {
            double value = 0;
            std::string message;
            switch (length) {
            case 1: state->GetToolLength1(tool, edge, value, message); break;
            case 2: state->GetToolLength2(tool, edge, value, message); break;
            default: state->GetToolLength3(tool, edge, value, message); break;
            }
            return value;
        };
    }
    if (NcEnvironmentHook hook = g_hook.load()) hook(env);
    return env;
}
