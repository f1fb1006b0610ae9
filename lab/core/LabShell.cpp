/*
 * Holds the installed shell pointer and the program-wide upload flag and document mode. The last
 * two are atomics outside the object, so they keep their values when another shell is installed.
 */
#include "lab/core/LabShell.h"

#include <atomic>

namespace {
const CLabShell* g_installed = nullptr;
std::atomic<bool> g_faultFileUploading{false};
std::atomic<int> g_documentMode{0};
}  // namespace

const CLabShell& CLabShell::Get() {
    // Constructed on the first call and kept, so the returned reference stays valid.
    static const CLabShell defaults;
    return g_installed ? *g_installed : defaults;
}

void CLabShell::Install(const CLabShell* shell) { g_installed = shell; }

bool CLabShell::IsFaultFileUploading() const { return g_faultFileUploading.load(); }

void CLabShell::SetFaultFileUploading(bool uploading) { g_faultFileUploading.store(uploading); }

int CLabShell::GetDocumentMode() const { return g_documentMode.load(); }

void CLabShell::SetDocumentMode(int mode) const { g_documentMode.store(mode); }
