#pragma once
// The fault-hint window as the lab view uses it after a downloaded fault file is loaded: the
// window registers itself while it exists.
class CLabFaultHint {
public:
    virtual ~CLabFaultHint() = default;
    // Faulty devices, faulty wires, an unused count, wrong parameters.
    virtual void SetCounts(int devices, int wires, int unused, int params) = 0;
    // Shows the window with the counts.
    virtual void ShowAndRefresh() = 0;

    static CLabFaultHint* Get();
    // Not owned; null when the window goes.
    static void Install(CLabFaultHint* window);
};
