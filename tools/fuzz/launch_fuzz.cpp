// LINK: common
// The launch parameters of the outside exam platform: a problem only ever names a known key.
#include "common/HTTPCommunicating.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const known[] = {"Host",   "Port",    "WebApp",  "UserID",      "PSW",    "SysID",
                                        "QusID",  "Submit",  "IniName", "MachineType", "Version"};
    CHTTPCommunicating http;
    http.ParseLaunchParams(std::string(reinterpret_cast<const char*>(data), size));
    for (const LaunchProblem& p : http.GetLaunchProblems()) {
        bool found = false;
        for (const char* k : known) found = found || p.key == k;
        if (!found) __builtin_trap();
        (void)LaunchProblemText(p);
    }
    (void)http.GetLaunchMode();
    return 0;
}
