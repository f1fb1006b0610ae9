#pragma once
// A scratch file per fuzz process for readers that take a path; FuzzScratch.cpp removes it, and
// every other scratch file named for the process, when the program ends.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

// A scratch file or folder whose name does not hold the process id, removed at the end all the same.
void FuzzRemoveAtExit(const std::string& path);

inline const std::string& FuzzWriteFile(const char* name, const uint8_t* data, size_t size) {
    static std::string path;
    path = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

// "/tmp/kt_fuzz_<pid>_<name>", registered for removal at the end; made with its folders.
std::string FuzzScratchFolder(const std::string& name);

// The input cut at "@@@\n" lines into `count` parts: missing parts are empty, the last takes the
// rest of the input.
std::vector<std::string> FuzzParts(const uint8_t* data, size_t size, size_t count);
