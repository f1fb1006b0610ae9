#pragma once
// The lab's 3-D view as the model operations see it: they ask it to refit the camera after a
// movement. The view registers itself; without a view nothing is refitted. GUI thread only.
class CAssemblyViewHook {
public:
    virtual ~CAssemblyViewHook() = default;
    // Fit-all with margin 0.01 without depth fit, with a repaint, then depth fit-all with 1.0.
    virtual void FitAllZ() = 0;
};

extern CAssemblyViewHook* g_pAssemblyView;
void SetAssemblyView(CAssemblyViewHook* view);
// FitAllZ of the registered view, if any.
void FitAssemblyView();
