/*
 * Keeps the process-wide registrations through which the program directory, editors and
 * controllers reach one another: a text buffer, plain function hooks and two std::function
 * callbacks. Setters store what they are given, and the functions that use it give a neutral
 * result while nothing is set. The buffer and hook pointers are atomic; the callbacks and the path
 * string are not, so they must not be replaced while another thread uses them. The buffer is a
 * bare pointer and is not deleted here.
 */
#include "state/ProgramLink.h"

#include "common/IniStore.h"
#include "platform/Paths.h"
#include "state/ProgramNames.h"

#include <atomic>

std::string g_WorkFilePath;

namespace {
std::atomic<IProgramBuffer*> g_buffer{nullptr};
std::atomic<CheckNcFileHook> g_checkNcFile{nullptr};
ProgramWriteSink g_programWriteSink;
UnwrittenTextSource g_unwrittenTextSource;
}  // namespace

void SetProgramWriteSink(ProgramWriteSink sink) { g_programWriteSink = std::move(sink); }

void ReportProgramWrite(const std::string& path, bool written, std::function<std::string()> text) {
    if (g_programWriteSink) g_programWriteSink(path, written, std::move(text));
}

void SetUnwrittenTextSource(UnwrittenTextSource source) { g_unwrittenTextSource = std::move(source); }

bool UnwrittenProgramText(const std::string& path, std::string& text) {
    return g_unwrittenTextSource && g_unwrittenTextSource(TrimText(path), text);
}

IProgramBuffer* GetProgramBuffer() { return g_buffer.load(); }
void SetProgramBuffer(IProgramBuffer* buffer) { g_buffer.store(buffer); }

void SetCheckNcFileHook(CheckNcFileHook hook) { g_checkNcFile.store(hook); }
int CheckNcFileFound() {
    // One load serves both the test and the call, so a hook cleared in between cannot lead to a
    // null call.
    if (CheckNcFileHook hook = g_checkNcFile.load()) return hook();
    return 0;
}

namespace {
constexpr int kOwnListKinds = 16;
std::atomic<OwnProgramListHook> g_ownLists[kOwnListKinds];
}  // namespace

void SetOwnProgramListHook(int machineKind, OwnProgramListHook hook) {
    if (machineKind >= 0 && machineKind < kOwnListKinds) g_ownLists[machineKind].store(hook);
}

int AcceptedByOwnProgramList(int machineKind, const std::string& path) {
    if (machineKind < 0 || machineKind >= kOwnListKinds) return -1;
    OwnProgramListHook hook = g_ownLists[machineKind].load();
    if (!hook) return -1;
    const int answer = hook(path);
    // Folds the answer to three values: -7 gives -1, 5 gives 1 and 0 stays 0.
    return answer < 0 ? -1 : answer ? 1 : 0;
}

bool SaveProgramBuffer(const std::string& path) {
    std::string target = TrimText(path);
    IProgramBuffer* buffer = GetProgramBuffer();
    // Without a buffer there is no text to save; writing nothing would wipe the file.
    if (target.empty() || !buffer) return false;
    return kt::WriteWholeFile(kt::ToNativePath(target), buffer->GetText());
}

bool SaveProgramBufferReported(const std::string& path) {
    // A failed write is reported too. The lambda holds the bare buffer pointer and reads the text
    // when called, so a sink that keeps it needs the buffer alive until then.
    const bool written = SaveProgramBuffer(path);
    // Without a buffer there is no text to keep either.
    if (IProgramBuffer* buffer = GetProgramBuffer())
        ReportProgramWrite(path, written, [buffer] { return buffer->GetText(); });
    return written;
}
