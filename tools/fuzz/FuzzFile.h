#pragma once
// A scratch file per fuzz process for readers that take a path.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

inline const std::string& FuzzWriteFile(const char* name, const uint8_t* data, size_t size) {
    static std::string path;
    path = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}
