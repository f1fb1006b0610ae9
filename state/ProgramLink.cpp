#include "state/ProgramLink.h"

#include "common/IniStore.h"
#include "platform/Paths.h"
#include "state/ProgramNames.h"

#include <atomic>

std::string g_WorkFilePath;

namespace {
std::atomic<IProgramBuffer*> g_buffer{nullptr};
std::atomic<CheckNcFileHook> g_checkNcFile{nullptr};
}  // namespace

IProgramBuffer* GetProgramBuffer() { return g_buffer.load(); }
void SetProgramBuffer(IProgramBuffer* buffer) { g_buffer.store(buffer); }

void SetCheckNcFileHook(CheckNcFileHook hook) { g_checkNcFile.store(hook); }
void CheckNcFileFound() {
    if (CheckNcFileHook hook = g_checkNcFile.load()) hook();
}

bool SaveProgramBuffer(const std::string& path) {
    std::string target = TrimText(path);
    IProgramBuffer* buffer = GetProgramBuffer();
    // Without a buffer there is no text to save; writing nothing would wipe the file.
    if (target.empty() || !buffer) return false;
    return kt::WriteWholeFile(kt::ToNativePath(target), buffer->GetText());
}
