/*
 * Owns the current table; replacing or deleting it invalidates pointers handed out earlier.
 */
#include "app/documents/SelTool.h"

namespace {
std::unique_ptr<SelTool> g_selTool;
}

SelTool* GetCurrentSelTool() { return g_selTool.get(); }

SelTool* ReplaceSelTool() {
    g_selTool = std::make_unique<SelTool>();
    return g_selTool.get();
}

void DeleteSelTool() { g_selTool.reset(); }
