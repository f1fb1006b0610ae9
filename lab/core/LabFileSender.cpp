/*
 * Holds the one process-wide sender in an atomic pointer, null until one is installed.
 */
#include "lab/core/LabFileSender.h"

#include <atomic>

namespace {
std::atomic<CLabFileSender*> g_sender{nullptr};
}

CLabFileSender* CLabFileSender::Get() { return g_sender.load(); }

void CLabFileSender::Install(CLabFileSender* sender) { g_sender.store(sender); }
