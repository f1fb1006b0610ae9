/*
 * Keeps one replaceable executor for the whole program; with none installed, ExecuteMdaText
 * answers 0, just like a refused text.
 */
#include "controllers/sinumerik802s/core/SinumerikMdaHook.h"

namespace {
MdaExecutor& Executor() {
    static MdaExecutor executor;
    return executor;
}
}  // namespace

void SetMdaExecutor(MdaExecutor executor) { Executor() = std::move(executor); }

int ExecuteMdaText(const std::string& text) { return Executor() ? Executor()(text) : 0; }

bool HasMdaExecutor() { return bool(Executor()); }
