// LINK: common
// A password check as a teacher's server, or one posing as it, sends it to the students'
// programs: never a crash, never a match of a check with other costs than ours (one that asked
// for gigabytes would stall the program), and an empty check matches only an empty text.
#include "common/PasswordCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = bytes.find('\n');
    const std::string check = bytes.substr(0, cut);
    const std::string typed = cut == std::string::npos ? std::string() : bytes.substr(cut + 1);
    // Our own costs are written "m=65536,t=2,p=1"; anything else must not even be tried.
    const bool ours = check.find("$m=65536,t=2,p=1$") != std::string::npos;
    if (PasswordMatchesCheck(check, typed) && check.rfind("$argon2", 0) == 0 && !ours) std::abort();
    if (check.empty() && PasswordMatchesCheck(check, typed) != typed.empty()) std::abort();
    return 0;
}
