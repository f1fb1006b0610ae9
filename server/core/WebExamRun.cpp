/*
 * Carries a web exam from the command line to the platform. RunWebExamLaunch parses the
 * parameters, leaves a normal start alone, checks the rest, binds the platform library and obtains
 * a grader; RunWebExam then grades, saves the result and uploads the files. The grading factory is
 * process-wide and has to be registered before the launch, or the run ends with a message and
 * sends nothing.
 */
#include "server/core/WebExamRun.h"

#include "common/HTTPCommunicating.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Numbers.h"

#include <cstdio>
#include <utility>

namespace {

WorkpieceGradingFactory& GradingFactory() {
    // Built on first use, so another source file can register its factory during static
    // initialization, whatever the order.
    static WorkpieceGradingFactory factory;
    return factory;
}

}  // namespace

void SetWorkpieceGradingFactory(WorkpieceGradingFactory factory) { GradingFactory() = std::move(factory); }

std::unique_ptr<IWorkpieceGrading> MakeWorkpieceGrading() {
    const WorkpieceGradingFactory& factory = GradingFactory();
    // Calling an empty std::function would throw, so an unregistered factory gives null, which the
    // caller must test.
    return factory ? factory() : nullptr;
}

bool IsSafeIniName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, because a byte from 0x80 up could be negative as plain char and would then count
    // as a control character.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

bool WebExamParametersAccepted(const CHTTPCommunicating& launch) {
    LaunchValues values;
    launch.GetLaunchValues(values);
    // Submit "false" with an examId of "7" is refused, and so is "True", whatever the examId.
    const bool submitted = values.submit == "true" || (values.submit == "false" && values.examId.empty());
    return submitted && IsSafeIniName(launch.GetIniName());
}

bool RunWebExam(CHTTPCommunicating& launch, const std::string& dataFolder, IWorkpieceGrading& grading) {
    // Checked here as well as in the launch, since IniName becomes part of a path below and this
    // function can be called directly.
    if (!WebExamParametersAccepted(launch)) {
        kt::MessageBox("Failed to m_HTTPCommunicating.m_initstartupPar.bVersion");
        return false;
    }
    LaunchValues values;
    launch.GetLaunchValues(values);
    const std::string tmp = kt::JoinPath(dataFolder, "tmp");
    const std::string pattern = kt::JoinPath(tmp, "*.wpi");
    const std::string standard = kt::JoinPath(tmp, launch.GetIniName() + ".ini");
    std::string result;
    // Exactly "turn" selects the turning standard; any other machine type is graded as milling.
    if (launch.GetMachineType() == "turn")
        grading.GradeWorkpiece(pattern, values.userId, std::string(), standard, result);
    else
        grading.GradeWorkpiece(pattern, values.userId, standard, std::string(), result);

    const int port = kt::AtoI(values.port);
    if (launch.SaveExamResult(values.host, port, values.webApp, values.userId, values.examId, values.sysId, result) != 1)
        kt::MessageBox(kt::Utf8ToCp936("保存考试结果失败!"));
    // A failed upload is not reported: the platform keeps what arrived.
    for (int type = 1; type <= CHTTPCommunicating::kFileTypeCount; ++type)
        launch.UploadExamFile(values.host, port, values.webApp, values.userId, values.examId, std::to_string(type), tmp);
    return true;
}

bool RunWebExamLaunch(CHTTPCommunicating& launch, const std::string& commandLine, const std::string& dataFolder,
                      const std::string& libraryPath) {
    launch.ParseLaunchParams(commandLine);
    // Taken even when unused here, so the platform's pipe is drained and closed.
    launch.TakeLaunchPassword();
    LaunchValues values;
    launch.GetLaunchValues(values);
    // A normal start leaves here, before the base folder is set or a library is bound.
    if (!values.platformExam) return false;
    launch.SetBaseFolder(dataFolder);
    // Refused parameters also return true: the launch was a web exam, and the server must not go
    // on to start normally.
    if (!launch.GetLaunchProblems().empty() || !WebExamParametersAccepted(launch)) {
        for (const LaunchProblem& problem : launch.GetLaunchProblems())
            std::fprintf(stderr, "%s\n", kt::Cp936ToUtf8(LaunchProblemText(problem)).c_str());
        kt::MessageBox("Failed to m_HTTPCommunicating.m_initstartupPar.bVersion");
        return true;
    }
    // Without the library every platform call fails; the run still tells what it could not save.
    if (!launch.BindExamLibrary(libraryPath))
        std::fprintf(stderr, "%s\n", kt::Cp936ToUtf8(launch.GetLibraryError()).c_str());
    std::unique_ptr<IWorkpieceGrading> grading = MakeWorkpieceGrading();
    if (!grading) {
        // Nothing graded must not reach the platform as a result.
        kt::MessageBox("No workpiece grading is available: nothing was graded or sent.");
        return true;
    }
    RunWebExam(launch, dataFolder, *grading);
    return true;
}
