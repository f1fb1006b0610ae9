/*
 * Builds the command lines of the companion programs and starts them as detached processes. The
 * version text or the paper path is joined with the language index into a single argument, the
 * program is looked up by name in the data and program folders, and Start hands both to QProcess.
 * An empty program path carries "not installed" through to Start, which then returns 0.
 */
#include "app/startup/Companions.h"

#include "app/startup/LanguageTexts.h"
#include "common/AppGlobals.h"
#include "common/FileVersionInfo.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/DataFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <unistd.h>

std::string VersionTextOf(int major, int minor, int third, int fourth) {
    return kt::FormatText("%d.%d%d%d", {major, minor, third, fourth});
}

std::string GetProgramVersionText() {
    CFileVersionInfo info;
    if (!info.LoadFromModule()) return {};
    // Part 3 is the major version: 1.0.0.0 is "1.000".
    return VersionTextOf(info.GetFileVersion(3), info.GetFileVersion(2), info.GetFileVersion(1), info.GetFileVersion(0));
}

std::string FindCompanionProgram(const std::string& name) {
    for (const std::string& folder : {GetDataDirectory(), GetAppDirectory()}) {
        if (folder.empty()) continue;
        const std::string path = kt::ResolvePath(kt::JoinPath(folder, name));
        // X_OK asks for execute permission, so a copy without it in the data folder is passed over
        // and the search goes on to the program folder.
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

CompanionCommand RenovoCommand(const std::string& version, int languageIndex) {
    return {FindCompanionProgram("Renovo"), {kt::FormatText("%s:%d", {version, languageIndex})}};
}

CompanionCommand PaperViewerCommand(const std::string& paperPath, int languageIndex) {
    // No separator stands between the two: "/tmp/a.dat" with index 1 becomes "/tmp/a.dat1".
    return {FindCompanionProgram("KTPaperAns"), {kt::FormatText("%s%d", {paperPath, languageIndex})}};
}

namespace {

int Start(const CompanionCommand& command) {
    if (command.program.empty()) return 0;
    QStringList arguments;
    for (const std::string& argument : command.arguments) arguments << QString::fromLocal8Bit(argument.c_str());
    return QProcess::startDetached(QString::fromStdString(command.program), arguments) ? 1 : 0;
}

}  // namespace

int StartRenovo() { return Start(RenovoCommand(GetProgramVersionText(), g_LanguageIndex)); }

int StartPaperViewer(const std::string& paperPath) { return Start(PaperViewerCommand(paperPath, g_LanguageIndex)); }

std::string CompanionMissingText(const std::string& name) {
    return kt::FormatText(GetMainLangText("STARTUP", "NOCOMPANION"), {name});
}
