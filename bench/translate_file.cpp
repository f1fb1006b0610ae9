// The translate benchmark's processes.
//
// translate_file PROGRAM: one translation as a whole process: the program file is loaded into the
// program memory and translated once; prints the points made, the seconds the translator's entry
// (Run) took and the process's peak resident memory in KiB.
//
// translate_file --run COMMAND ARGS...: runs a command as a fresh child of this small process and
// prints the seconds from the fork to its exit and its peak resident memory in KiB, so that ours
// and rs274 are measured alike and no peak of the benchmark's own process is counted for them.
#include "nc/LumoCFLBuffer.h"
#include "nc/LumoCLFCommand.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

long PeakKiB() {
    long kib = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld", &kib) == 1) break;
        std::fclose(f);
    }
    return kib;
}

int RunChild(char** argv) {
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto stop = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return 1;
    std::printf("%.6f %ld\n", std::chrono::duration<double>(stop - start).count(), usage.ru_maxrss);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--run") == 0) return RunChild(argv + 2);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM | --run COMMAND ARGS...\n", argv[0]);
        return 2;
    }
    if (!g_ProgramBuffer.LoadFile(argv[1])) {
        std::fprintf(stderr, "the program cannot be loaded into the program memory\n");
        return 1;
    }
    static CLumoCLFCommand translator;
    const auto start = std::chrono::steady_clock::now();
    const int ok = translator.Run();
    const auto stop = std::chrono::steady_clock::now();
    std::printf("%d %.6f %ld\n", translator.m_nPointCount, std::chrono::duration<double>(stop - start).count(),
                PeakKiB());
    return ok ? 0 : 1;
}
