/*
 * Keeps one loader for the whole program, empty until one is set.
 */
#include "app/documents/LabTemplateLoader.h"

namespace {
LabTemplateLoader g_loader;
}

void SetLabTemplateLoader(LabTemplateLoader loader) { g_loader = std::move(loader); }
const LabTemplateLoader& GetLabTemplateLoader() { return g_loader; }
