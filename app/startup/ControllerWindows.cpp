/*
 * Holds one closer per controller window, in an array indexed by the enumeration, and one callback
 * that offers unsaved edits; an empty function means nothing is registered.
 */
#include "app/startup/ControllerWindows.h"

#include <array>

namespace {
std::array<std::function<void()>, size_t(ClosableControllerWindow::Count)> g_closers;
std::function<bool(bool)> g_unsavedEditsOffer;
}

void SetControllerWindowCloser(ClosableControllerWindow which, std::function<void()> closer) {
    if (size_t(which) < g_closers.size()) g_closers[size_t(which)] = std::move(closer);
}

bool HasControllerWindow(ClosableControllerWindow which) {
    return size_t(which) < g_closers.size() && bool(g_closers[size_t(which)]);
}

void CloseControllerWindows() {
    for (auto& closer : g_closers) {
        // The slot is emptied before the call, so a closer may clear its own registration without
        // destroying the function that is running.
        std::function<void()> close = std::move(closer);
        closer = nullptr;
        if (close) close();
    }
}

void SetUnsavedEditsOffer(std::function<bool(bool canKeep)> offer) { g_unsavedEditsOffer = std::move(offer); }

bool OfferUnsavedEdits(bool canKeep) { return !g_unsavedEditsOffer || g_unsavedEditsOffer(canKeep); }
