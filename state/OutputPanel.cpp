/*
 * Holds the window's maker and a borrowed pointer to the live window; while that pointer is set,
 * MakeOutputPanel returns null.
 */
#include "state/OutputPanel.h"

namespace {

// Built on first use, so registration works even during static initialisation.
std::function<std::unique_ptr<IOutputPanel>()>& Maker() {
    static std::function<std::unique_ptr<IOutputPanel>()> maker;
    return maker;
}

IOutputPanel* g_panel = nullptr;

}  // namespace

void SetOutputPanelMaker(std::function<std::unique_ptr<IOutputPanel>()> maker) { Maker() = std::move(maker); }

std::unique_ptr<IOutputPanel> MakeOutputPanel() {
    if (g_panel || !Maker()) return nullptr;
    return Maker()();
}

IOutputPanel* GetOutputPanel() { return g_panel; }

void SetOutputPanel(IOutputPanel* panel) { g_panel = panel; }
