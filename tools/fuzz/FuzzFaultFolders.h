#pragma once
// A server program folder of its own for the fault-file fuzz programs, quiet, with empty
// Exam/FaultFile and Exam/FaultTemp at every call; the folder goes when the program ends.
#include "FuzzFile.h"
#include "QuietMessageBoxSink.h"
#include "common/AppGlobals.h"
#include "platform/DiagnosticLog.h"
#include "server/core/ServerPaths.h"

#include <unistd.h>

#include <filesystem>
#include <string>

// The exam folder; root is the program folder.
inline std::string FuzzFaultFolders(const char* tag, std::string* root = nullptr) {
    namespace fs = std::filesystem;
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    static const std::string program = [tag] {
        const std::string path = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_" + tag;
        fs::create_directories(path);
        FuzzRemoveAtExit(path);
        SetAppDirectory(path);
        kt::SetDiagnosticSink([](const std::string&) {});
        return path;
    }();
    if (root) *root = program;
    const std::string exam = GetExamFolder();
    std::error_code error;
    for (const char* folder : {"/FaultFile", "/FaultTemp"}) {
        fs::remove_all(exam + folder, error);
        fs::create_directories(exam + folder, error);
    }
    return exam;
}
