// Renaming a program together with its file, so that the directory and the disk stay in step.
#include "state/StateParams.h"

#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "platform/Paths.h"
#include "state/ProgramLink.h"
#include "state/ProgramNames.h"

#include <filesystem>
#include <system_error>

namespace {
std::string Text(const char* key) { return g_LangMain.GetValueNoMark("Siemens802C", key); }
}  // namespace

int CStateParams::RenameProgramAndFile(int index, const std::string& name, std::string& message) {
    if (index < 0 || index >= m_programCount || index >= kPrograms) {
        message = Text("ERRSELECTPRG");
        return 0;
    }
    if (!CheckNewName(name, false, message)) return 0;
    const std::string full = FullProgramName(name).substr(0, kProgramNameMax);
    const std::string wanted = UpperText(full);
    for (int i = 0; i < m_programCount && i < kPrograms; ++i)
        if (UpperText(TrimText(m_programNames[size_t(i)])) == wanted) {
            message = Text("ERRPRGEXIST");
            return 0;
        }
    const std::string oldFile = ProgramFilePath(index);
    std::string& stored = m_programPaths[size_t(index)];
    const size_t cut = stored.find_last_of("\\/");
    const std::string newStored = (cut == std::string::npos ? std::string() : stored.substr(0, cut + 1)) + full;
    const std::string newFile = ProgramPathFor(newStored);
    if (!oldFile.empty() && kt::PathExists(oldFile)) {
        // Another file of that name beside it would be overwritten: refused like a listed one.
        if (newFile.empty() || kt::PathExists(newFile)) {
            message = Text("ERRPRGEXIST");
            return 0;
        }
        std::error_code ec;
        std::filesystem::rename(oldFile, newFile, ec);
        if (ec) {
            message = Text("ERRNEWPRG");
            return 0;
        }
    }
    stored = newStored;
    m_programNames[size_t(index)] = full;
    if (!oldFile.empty() && g_WorkFilePath == oldFile && !newFile.empty()) g_WorkFilePath = newFile;
    KeepProgramDirectory();
    return 1;
}
