// LINK: app
// The shell's readers of outside files on arbitrary bytes: the exam's standard XML and its
// conversion, a launch file, the remembered users.
#include "app/commands/XMLFile.h"
#include "app/startup/LaunchFile.h"
#include "app/startup/RememberedUsers.h"
#include "state/KTCNCState.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = "/tmp/kt_shell_fuzz_" + std::to_string(getpid());
    static bool made = std::filesystem::create_directories(dir) || true;
    (void)made;
    CXMLFile xml;
    xml.SetFolder(dir);
    if (xml.LoadBuffer(reinterpret_cast<const char*>(data), size)) {
        xml.ConvertStandards();
        xml.FindNthElement("measure", 2);
    }
    const std::string path = dir + "/exam.ktmac";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    static CKTCNCState* state = new CKTCNCState;
    ReadLaunchFile({path}, *state);
    CRememberedUsers users(path);
    if (users.Load()) {
        RememberedUser u;
        users.GetLoginEntry(u);
        users.GetListedEntries();
    }
    return 0;
}
