#pragma once
// The two companion programs: the update manager "Renovo" (given this program's version and the
// language) and the answered-paper viewer "KTPaperAns" (given the paper file with the language
// digit appended). Each argument is passed apart, never through a shell.
#include <string>
#include <vector>

// The program's file version as "%d.%d%d%d" (7.1.0.0 gives "7.100"); empty when the version
// cannot be read.
std::string GetProgramVersionText();
std::string VersionTextOf(int major, int minor, int third, int fourth);

struct CompanionCommand {
    std::string program;  // empty when the program is not installed
    std::vector<std::string> arguments;
};
// Where a companion lives: the data folder first, then the program folder; empty when in neither.
std::string FindCompanionProgram(const std::string& name);
// "Renovo" with the one argument "<version>:<language index>".
CompanionCommand RenovoCommand(const std::string& version, int languageIndex);
// "KTPaperAns" with the one argument "<paper path><language index>".
CompanionCommand PaperViewerCommand(const std::string& paperPath, int languageIndex);

// Start the companions: 1 when the process was created, 0 when it is not installed or could not
// start. Neither shows a message; the caller tells the user (CompanionMissingText).
int StartRenovo();
int StartPaperViewer(const std::string& paperPath);
// The message of a companion that could not be started (CP936).
std::string CompanionMissingText(const std::string& name);
