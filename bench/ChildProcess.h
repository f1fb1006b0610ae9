#pragma once
// A bench's work in a fresh process of its own: the time the process takes and the peak of its
// own resident memory, which the child writes with WritePeakMemory (getrusage in the parent would
// count the parent's peak too).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

extern char** environ;

// Seconds the program takes as a fresh process with these arguments (null-terminated), or a
// negative value when it failed; its peak resident size in bytes, as it wrote it to peakPath.
inline double TimeProcess(const char* program, const char* const* args, double* peakBytes = nullptr,
                          const std::string& peakPath = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program, &actions, nullptr, const_cast<char* const*>(args), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto stop = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    if (peakBytes) {
        std::ifstream in(peakPath);
        double kib = -1;
        in >> kib;
        *peakBytes = kib * 1024.0;
    }
    return std::chrono::duration<double>(stop - start).count();
}

// The peak of this process's own memory (KiB) into path, for TimeProcess in the parent.
inline void WritePeakMemory(const char* path) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) std::ofstream(path) << std::atof(line.c_str() + 6) << "\n";
}
