// LINK: common
// The launch parameters of the outside exam platform: a problem only ever names a known key, and
// the arguments with the password taken out give the parser the same values as before.
#include "common/HTTPCommunicating.h"

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const known[] = {"Host",   "Port",    "WebApp",  "UserID",      "PSW",    "SysID",
                                        "QusID",  "Submit",  "IniName", "MachineType", "Version"};
    const std::string input(reinterpret_cast<const char*>(data), size);
    CHTTPCommunicating http;
    http.ParseLaunchParams(input);
    for (const LaunchProblem& p : http.GetLaunchProblems()) {
        bool found = false;
        for (const char* k : known) found = found || p.key == k;
        if (!found) __builtin_trap();
        (void)LaunchProblemText(p);
    }
    (void)http.GetLaunchMode();

    // The input as arguments, split at zero bytes (as the kernel hands them over).
    std::vector<std::string> args{"KTMAC"};
    for (size_t at = 0; at <= input.size();) {
        const size_t end = std::min(input.find('\0', at), input.size());
        args.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    size_t before = 0, after = 0;
    for (const std::string& a : args) before += std::strlen(a.c_str());
    std::string joined;
    {
        const CLaunchArguments launch(int(argv.size()), argv.data());
        for (size_t i = 1; i < argv.size(); ++i) joined += (i > 1 ? " " : "") + launch.Original(argv[i]);
    }
    for (const std::string& a : args)
        for (char c : a) after += c != '\0';
    CHTTPCommunicating original;
    original.ParseLaunchParams(joined);
    LaunchValues v;
    original.GetLaunchValues(v);
    // The originals give the parser what the input gave it, and the password's bytes are gone.
    LaunchValues direct;
    http.GetLaunchValues(direct);
    if (std::memchr(data, 0, size) == nullptr && v.password != direct.password) __builtin_trap();
    if (before - after < v.password.size()) __builtin_trap();
    return 0;
}
