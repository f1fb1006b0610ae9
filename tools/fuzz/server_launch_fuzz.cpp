// LINK: server_core
// The teacher server's launch by an exam platform: a launch the server grades always names a
// standard file that stays one file of the tmp folder, and a refused one grades nothing.
#include "QuietMessageBoxSink.h"
#include "common/HTTPCommunicating.h"
#include "server/core/WebExamRun.h"

#include <filesystem>
#include <string>

namespace {

struct CountingGrading : IWorkpieceGrading {
    void GradeWorkpiece(const std::string&, const std::string&, const std::string& milling, const std::string& turning,
                        std::string&) override {
        ++calls;
        standard = milling.empty() ? turning : milling;
    }
    int calls = 0;
    std::string standard;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietMessageBoxSink quiet;
    static kt::ScopedMessageBoxSink scoped(&quiet);
    const std::string input(reinterpret_cast<const char*>(data), size);
    CHTTPCommunicating launch;
    launch.ParseLaunchParams(input);
    const bool accepted = WebExamParametersAccepted(launch);
    if (accepted && !IsSafeIniName(launch.GetIniName())) __builtin_trap();

    CountingGrading grading;
    const bool ran = RunWebExam(launch, "/data", grading);
    if (ran != accepted || grading.calls != (ran ? 1 : 0)) __builtin_trap();
    if (ran) {
        // The standard lies directly in the tmp folder, whatever the name.
        const std::filesystem::path standard = std::filesystem::path(grading.standard).lexically_normal();
        if (standard.parent_path() != "/data/tmp") __builtin_trap();
    }
    return 0;
}
