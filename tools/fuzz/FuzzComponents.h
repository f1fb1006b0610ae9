#pragma once
// The component library of a fuzzed lab: one class folder "Lab" under a folder of the process's
// own in /tmp, with a terminal list per device type, and the stand-ins the lab needs around it.
#include "FuzzLabPicture.h"
#include "QuietMessageBoxSink.h"

#include "common/AppGlobals.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

struct FuzzComponent {
    const char* type;
    // "<name> <type> <direction> <signal> <values> <label>" per terminal.
    std::vector<std::string> terminals;
};

inline void WriteFuzzFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Writes the library and the terminal lists into /tmp/<name>_<pid>; returns that folder.
inline std::string WriteFuzzComponents(const std::string& name, const std::vector<FuzzComponent>& devices) {
    const std::string d = "/tmp/" + name + "_" + std::to_string(getpid());
    std::string cmp = "[GENERAL]\nCLASSNUM=1\n[CLASS1]\nCLASSDIR=Lab\nCLASSNUM=" + std::to_string(devices.size()) + "\n";
    int n = 0;
    for (const FuzzComponent& device : devices) {
        ++n;
        cmp += "NAME" + std::to_string(n) + "=" + device.type + "\nDIR" + std::to_string(n) + "=" + device.type + "\n";
        std::string list;
        for (const std::string& line : device.terminals) list += "ROUND " + line + " 0 0 0 4\n";
        WriteFuzzFile(d + "/Component/Lab/" + device.type + "/linksocket.txt", list);
    }
    WriteFuzzFile(d + "/Component/cmp.ini", cmp);
    return d;
}

// The fuzzer's bytes as the file "lab.ltl" of the folder; its path.
inline std::string WriteFuzzLab(const std::string& folder, const uint8_t* data, size_t size) {
    const std::string path = folder + "/lab.ltl";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

// The folder as the program folder, message boxes answered at once, the stand-in pictures.
inline void PrepareFuzzLab(const std::string& folder) {
    static QuietMessageBoxSink sink;
    static FuzzLabPictureLoader loader;
    kt::SetMessageBoxSink(&sink);
    SetAppDirectory(folder);
    CElemPictureLoader::Install(&loader);
}
