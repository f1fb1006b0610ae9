/*
 * Holds the one bar factory in a file-local variable, empty until set.
 */
#include "lab/view/gui/LabLibraryBar.h"

namespace {
CLabLibraryBar::Factory g_factory;
}  // namespace

void CLabLibraryBar::SetFactory(Factory factory) { g_factory = std::move(factory); }

const CLabLibraryBar::Factory& CLabLibraryBar::GetFactory() { return g_factory; }
