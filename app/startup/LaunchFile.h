#pragma once
// The three launches besides a plain start: a launch file of the program's document type
// (".ktmac") naming a web exam, the key/value parameters of an outside exam platform, and a file
// name with a panel-variant suffix (":n"). Also the command line that starts the teacher program
// as the platform's grading server.
#include <string>
#include <vector>

class CHTTPCommunicating;
class CKTCNCState;

// The file the command line asks to open: its first argument that is not a switch ("-x", "/x");
// empty when there is none.
std::string LaunchFileArgument(const std::vector<std::string>& arguments);

struct LaunchFileResult {
    bool read = false;     // a launch file was named and read
    bool webExam = false;  // it names a web exam (the web-exam flag was set)
    // Why a launch file was refused (a language text, CP936); empty when nothing was wrong. A
    // refused file changes nothing: the program starts with the normal sign-in.
    std::string problem;
};

// Reads the launch file the arguments name into the state's web-exam record, sets the user type
// and the web-exam flag, and takes a panel-variant suffix ("lab:3") into g_PanelVariant.
// A file type that is missing or negative reads the launch as a student's. Values are checked:
// names and servers of at most 255 bytes without control characters, a server of host-name
// characters, a decimal port of 1 ... 65535.
LaunchFileResult ReadLaunchFile(const std::vector<std::string>& arguments, CKTCNCState& state);

// The run mode the launch decides: 3 (web exam, also making the language Chinese) when the launch
// file named one, else 4 for an outside-platform launch, else 0: the sign-in decides.
int DecideLaunchRunMode(const CKTCNCState& state, const CHTTPCommunicating& launch);

// Prepares an outside-platform exam: parses the command line into the launch-parameter object,
// then either fetches the exam's grading standard and converts it into standard files in the data
// folder's "tmp" (0), or downloads the exam's four files there (1); -1 when the launch is not a
// platform exam or neither applies.
int PrepareOutsidePlatformExam(const std::string& dataFolder, const std::string& commandLine, CHTTPCommunicating& launch);

// The program and the arguments of the grading server: "<folder of programPath>/server/KTCNCSrv"
// and "-Key value" pairs (Host, Port, WebApp, UserID, PSW, SysID, QusID, Submit, IniName,
// MachineType, then Version true), each key and each value one argument. A password is not among
// them: "-PSWPIPE 3" stands in its place, and the server reads it from its descriptor 3.
struct GradingServerCommand {
    std::string program;
    std::vector<std::string> arguments;
};
GradingServerCommand GradingServerCommandFor(const std::string& programPath, const CHTTPCommunicating& launch);
// Starts it detached, arguments passed apart (no shell), the password in a pipe inherited as
// descriptor 3; a failed start is ignored.
void StartGradingServer(const std::string& programPath, const CHTTPCommunicating& launch);
