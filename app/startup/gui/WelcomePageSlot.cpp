/*
 * Holds one program-wide pointer to the welcome page, replaced without freeing the old.
 */
#include "app/startup/gui/WelcomePageSlot.h"

namespace {
IWelcomePage* g_welcomePage = nullptr;
}

IWelcomePage* GetWelcomePage() { return g_welcomePage; }
void SetWelcomePage(IWelcomePage* page) { g_welcomePage = page; }
