/*
 * Turns a work mode and the state of the lab into a list of tool-bar changes, without touching a
 * window. PlanWorkMode starts with every bar left alone and hands a Builder to the function for
 * the mode, which marks bars as shown or hidden and appends docking pairs. A bar that the mode
 * does not name keeps its state. Bar 0 is shown only by the assembly lab, yet every mode docks it
 * last, beside the macro bar.
 */
#include "app/frame/WorkModePlan.h"

#include "app/frame/ToolBarTable.h"

#include <initializer_list>

namespace {

constexpr int M = kMacroBar;

struct Builder {
    WorkModePlan plan;
    void Show(std::initializer_list<int> bars) {
        for (int b : bars) plan.bars[size_t(b)] = BarChange::Show;
    }
    void Hide(std::initializer_list<int> bars) {
        for (int b : bars) plan.bars[size_t(b)] = BarChange::Hide;
    }
    // Docks each bar of the chain to the right of the one before it.
    void Chain(std::initializer_list<int> bars) {
        const int* previous = nullptr;
        for (const int& b : bars) {
            // The chain 1, 9, 15, 0 gives the pairs (9, 1), (15, 9) and (0, 15).
            if (previous) plan.docking.emplace_back(b, *previous);
            previous = &b;
        }
    }
};

void ModelView(Builder& b, int family) {
    switch (family) {
    case 0: case 1: case 2: case 6: case 7: case 8: b.Show({1}); break;
    default: break;  // bar 1 keeps its visibility
    }
    b.Show({M, 9});
    b.Hide({12, 10, 2, 3, 4, 5, 6, 7, 11, 8, 13, 14});
    b.Chain({1, 9, M, 0});
}

void WiringLab(Builder& b, int family, bool webExam) {
    const int device = DeviceBarOfFamily(family);
    const bool fanucT = device == 5;
    // Family 1 gives device bar 3: bars 4 to 7 are hidden, and 3 is shown and docked between 11
    // and 10. With no device bar, as for family 3, bars 3 to 7 keep their state.
    if (device >= 0) {
        for (int bar : {3, 4, 5, 6, 7})
            if (bar != device) b.Hide({bar});
        if (fanucT && webExam)
            b.Hide({device});
        else
            b.Show({device});
    }
    b.Show({M, 10, 2, 11});
    b.Hide({12, 1, 9, 8, 13, 14});
    if (device < 0)
        b.Chain({2, M, 0});
    else if (fanucT && webExam)
        b.Chain({11, 10, 2, M, 0});
    else
        b.Chain({11, device, 10, 2, M, 0});
}

void FaultLab(Builder& b, int family) {
    b.Show({M, 2, 10, 11});
    b.Hide({12, 1, 9, 3, 4, 5, 6, 7, 13, 14});
    // The chains below that begin with bar 10 carry this one on, so this pair has to come first.
    b.Chain({11, 10});
    if (family > 8) {
        b.Chain({M, 0});  // bar 8 keeps its state
    } else if (family == 1 || family == 2) {
        b.Show({8});
        b.Chain({10, 8, 2, M, 0});
    } else {
        b.Hide({8});
        b.Chain({10, 2, M, 0});
    }
}

// The machining workspace: its own bars, whatever workspace showed before.
void Machining(Builder& b) {
    b.Show({1, 9, M});
    b.Hide({2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14});
    b.Chain({1, 9, M, 0});
}

void AssemblyLab(Builder& b) {
    b.Show({13, 14, 0, 12});
    b.Hide({1, 2, 9, 10, 11, 3, 4, 5, 6, 7, 8, M});
    // The macro bar is hidden here but keeps its place in the chain, as bar 0 is docked beside it.
    b.Chain({12, 13, 14, M, 0});
}

// Looks at neither the family nor the web exam, so no device bar is ever shown. Modes without a
// case of their own, the machining and assembly ones among them, only dock bar 0 beside the macro
// bar.
void CustomerEdition(Builder& b, int mode) {
    switch (mode) {
    case WORKMODE_MODELVIEW:
        b.Show({M, 9});
        b.Hide({12, 8, 1, 10, 2, 7, 3, 4, 5, 6, 11});
        b.Chain({9, M, 0});
        break;
    case WORKMODE_WIRING:
    case WORKMODE_FAULT:
        b.Show({M, 10, 2, 11});
        b.Hide({12, 8, 1, 7, 3, 4, 5, 6, 9});
        b.Chain({11, 10, 2, M, 0});
        break;
    default:
        b.Chain({M, 0});
        break;
    }
}

}  // namespace

// The result is an index into ToolBarTable, so both must change together.
int DeviceBarOfFamily(int family) {
    switch (family) {
    case 0: return 7;
    case 1: case 2: return 3;
    case 4: case 5: return 5;
    case 6: case 7: return 4;
    case 8: return 6;
    default: return -1;
    }
}

WorkModePlan PlanWorkMode(const WorkModeInput& input) {
    Builder b;
    b.plan.bars.fill(BarChange::Keep);
    b.plan.enableAll = input.lock == 0;
    if (input.customerEdition) {
        // Returns before disableShown is set: in this edition a lock only leaves out the enabling
        // of the bars.
        CustomerEdition(b, input.mode);
        return b.plan;
    }
    b.plan.disableShown = input.lock != 0;
    switch (input.mode) {
    case WORKMODE_NONE: Machining(b); break;
    case WORKMODE_MODELVIEW: ModelView(b, input.family); break;
    case WORKMODE_WIRING: WiringLab(b, input.family, input.webExam); break;
    case WORKMODE_FAULT: FaultLab(b, input.family); break;
    case WORKMODE_ASSEMBLY: AssemblyLab(b); break;
    default: b.Chain({M, 0}); break;
    }
    return b.plan;
}
