#pragma once
// What goes with the wiring-lab view: controller windows that the lab's own controller list does
// not hold (the SINUMERIK 802D set) register how they are closed when the view is destroyed.
#include <functional>

void SetLabViewTeardownCloser(std::function<void()> closer);
// Called by the view's destructor.
void RunLabViewTeardownCloser();
