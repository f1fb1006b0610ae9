/*
 * Computes tool geometry and zero offsets from machine positions and typed values, and writes them
 * into the controller state. MeasureTool does both in one call, while WorkpieceOffset only
 * computes and leaves storing to a separate StoreZeroOffset call. Both writers change the state
 * first, then raise the change flag and have the state keep the data.
 */
#include "controllers/sinumerik802d/pages/Measure802D.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <cmath>

namespace sinumerik802d {

namespace {
constexpr CLumoWorkCoord::FloatGroup kSettable[4] = {CLumoWorkCoord::GROUP_G54, CLumoWorkCoord::GROUP_G55,
                                                     CLumoWorkCoord::GROUP_G56, CLumoWorkCoord::GROUP_G57};
}  // namespace

// The numbering is one higher than in StoreZeroOffset, because 0 means no reference here: G54 is 2
// here but 1 there. An index from one must not be passed to the other unchanged.
double ReferenceOffset(const CStateParams& state, int k, int axis) {
    const CLumoWorkCoord& w = state.m_workCoord;
    if (k == 1) return w.GetF(CLumoWorkCoord::GROUP_BASE, axis);
    if (k >= 2 && k <= 5) return w.GetF(kSettable[k - 2], axis);
    if (k == 6) return w.GetD(CLumoWorkCoord::DGROUP_FIRST, axis);
    if (k == 7) return w.GetD(CLumoWorkCoord::DGROUP_SECOND, axis);
    return 0.0;
}

void StoreZeroOffset(CStateParams& state, int k, int axis, double value) {
    if (axis < 0 || axis > 2 || k < 0 || k > 6) return;
    // A result beyond single precision is no offset for the float frames: the stored one stays.
    if (k <= 4 && !sinumerik::FitsFloat(value)) return;
    if (k == 0) state.m_workCoord.SetF(CLumoWorkCoord::GROUP_BASE, axis, float(value));
    else if (k <= 4) state.SetSettableOffset((k - 1) * 3 + axis, float(value));
    else state.m_workCoord.SetD(k == 5 ? CLumoWorkCoord::DGROUP_FIRST : CLumoWorkCoord::DGROUP_SECOND, axis, value);
    // The next AUTO translates with the new offsets.
    state.m_updateFlags[0] = 1;
    state.KeepRegisters();
}

int MeasureTool(CStateParams& state, const ToolMeasurement& m, double& shown, std::string& error) {
    // A reference, so the writes below go straight into the state. All checks must therefore come
    // before them.
    CSIMENS802SOffset& table = state.m_siemensOffsets;
    const int slot = table.FindTool(m.tool);
    if (slot < 0) {
        error = kt::FormatText(g_LangMain.GetValueNoMark("TOOL", "NOTOOL"), {m.tool});
        return -1;
    }
    // An edge the tool does not have is one no list or run would read.
    if (m.edge < 1 || m.edge > table.m_nEdgeCount[size_t(slot)] || m.edge > CSIMENS802SOffset::kEdges) {
        error = g_LangMain.GetValueNoMark("802DDLG", "TIPMEASUREEDGE");
        return -1;
    }
    const size_t edge = size_t(m.edge - 1);
    double value = 0.0;
    if (m.mode == 0) {
        // For example, machine Z -100, reference -150 and a typed value of 20 give a length of 30.
        value = m.machine[2] - ReferenceOffset(state, m.reference1, 2) - m.value1;
    } else {
        const double x = m.machine[0] - ReferenceOffset(state, m.reference1, 0);
        const double y = m.machine[1] - ReferenceOffset(state, m.reference2, 1);
        // The distance in the XY plane from the typed point to the tool position is the radius; X
        // and Y may use different references.
        value = std::hypot(x - m.value1, y - m.value2);
    }
    // A typed value so large that the length or the diameter is no number: nothing is stored.
    if (!std::isfinite(value) || !std::isfinite(2 * value)) {
        error = g_LangMain.GetValueNoMark("802DDLG", "TIPMEASUREVALUE");
        return -1;
    }
    if (m.mode == 0) {
        table.m_dLength[size_t(slot)][edge][CSIMENS802SOffset::L1_GEOMETRY] = value;
        shown = value;
    } else {
        table.m_dRadius[size_t(slot)][edge][CSIMENS802SOffset::R_GEOMETRY] = value;
        shown = 2 * value;
    }
    state.m_updateFlags[1] = 1;
    state.KeepSiemensOffsets();
    return 1;
}

bool WorkpieceOffset(int axis, int direction, double v, const std::array<double, 3>& machine, double& offset) {
    // The direction matters only for X and Y: at machine 100 with v 5, plus gives 95 and minus
    // 105.
    if (axis == 0 || axis == 1) offset = direction == 0 ? machine[size_t(axis)] - v : machine[size_t(axis)] + v;
    else if (axis == 2) offset = machine[2] - v;
    else return false;
    return true;
}

}  // namespace sinumerik802d
