/*
 * Passes a line to the installed sink or to standard error, with the sink guarded by a mutex.
 */
#include "platform/DiagnosticLog.h"

#include <cstdio>
#include <mutex>

namespace kt {

namespace {

std::mutex g_lock;
DiagnosticSink g_sink;

}  // namespace

DiagnosticSink SetDiagnosticSink(DiagnosticSink sink) {
    std::lock_guard<std::mutex> lock(g_lock);
    DiagnosticSink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void WriteDiagnostic(const std::string& line) {
    DiagnosticSink sink;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        // The copy is called after unlocking, so a sink may itself log or install another.
        sink = g_sink;
    }
    if (sink) sink(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace kt
