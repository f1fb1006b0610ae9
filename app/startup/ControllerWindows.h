#pragma once
// The controller windows (panels) that the exit preparation closes before the program ends.
// Each panel registers how it is destroyed while it exists and clears it when it goes.
#include <functional>

enum class ClosableControllerWindow : int { Fanuc0iM, Sinumerik802D, Fanuc0iT, Sinumerik802S, Count };

// closer: destroys the window, then its object (empty: the window is gone).
void SetControllerWindowCloser(ClosableControllerWindow which, std::function<void()> closer);
bool HasControllerWindow(ClosableControllerWindow which);
// Closes the registered windows in the order of the enumeration; each closer runs once.
void CloseControllerWindows();

// Asked before the program ends: a controller window whose edits are not saved offers them for
// saving. False when the user keeps the program (cancelled, or the save failed). A forced end
// (canKeep false) offers them with Yes and No only, and ends whatever the answer.
void SetUnsavedEditsOffer(std::function<bool(bool canKeep)> offer);
bool OfferUnsavedEdits(bool canKeep = true);
