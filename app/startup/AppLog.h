#pragma once
// The application log: "<data folder>/KTCNC Lab.log", re-created at every start with the header
// "Korvelsoft Logfile", "Created hh:mm:ss" and an empty line; then one record per text, each a
// line break, the time "hh:mm:ss", a colon, a blank and the text. Never given a password.
// Past kMaxAppLogBytes the log is renamed "<log>.1" (the one before goes) and begun anew.
#include <cstddef>
#include <string>

constexpr std::size_t kMaxAppLogBytes = 8u << 20;

// The log's path: in the data folder when that can be written, else in the user's data folder.
std::string AppLogPath();
// Also removes the older log of the run before.
void OpenAppLog();
// A text that cannot be written is dropped.
void WriteLogLine(const std::string& text);

// The build time of the program, "Mmm dd yyyy hh:mm:ss".
std::string GetBuildTimeText();
// The same in the words of a language: Chinese (0) "yyyy年mm月dd日 hh:mm:ss" (CP936), the form
// above otherwise.
std::string GetBuildTimeText(int language);

// The About box's body: "VERSION:<version>:<mode>\nBUILDTIME:<build time>", the mode text by run
// mode (1 the classroom with its server, 2 and 3 stand-alone, 4 none), labels from the main text
// file (APPMSG) and the mode texts from the sign-in text file (CCCSTARTDLG).
std::string BuildAboutBody(int runMode, const std::string& serverName);
// The assembly lab's short form: "VERSION:<version>\n\nBUILDTIME:<build time>".
std::string BuildShortAboutBody();
