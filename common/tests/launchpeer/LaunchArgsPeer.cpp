// Takes the platform's password out of its own argument memory as the program does, before the
// initialisers of its libraries run, says whether one of them saw the password and how long the
// password was, and waits until its standard input closes, so that a test can read its entry in
// the process list.
#include "common/HTTPCommunicating.h"

#include <cstdio>
#include <unistd.h>

extern "C" int LaunchProbeSawText(const char* text);

int main(int argc, char** argv) {
    const CLaunchArguments& arguments = *EarlyLaunchArguments();
    // The probe library looked at the process's command line from its initialiser.
    std::printf("%s ", LaunchProbeSawText("Secr3t") ? "seen" : "unseen");
    CHTTPCommunicating launch;
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + arguments.Original(argv[i]);
    launch.ParseLaunchParams(line);
    LaunchValues values;
    launch.GetLaunchValues(values);
    std::printf("%zu\n", values.password.size());
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
}
