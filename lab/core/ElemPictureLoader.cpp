/*
 * Keeps one process-wide loader pointer without owning it; Install replaces what Get returns.
 */
#include "lab/core/ElemPictureLoader.h"

namespace {
CElemPictureLoader* g_loader = nullptr;
}  // namespace

CElemPictureLoader* CElemPictureLoader::Get() { return g_loader; }

void CElemPictureLoader::Install(CElemPictureLoader* loader) { g_loader = loader; }
