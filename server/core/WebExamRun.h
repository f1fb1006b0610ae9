#pragma once
// The server's run for an outside exam platform: it grades one examinee's uploaded workpiece
// against the exam's standard, sends the result and the four machining files to the platform,
// and ends without a window, document or file server.
#include <functional>
#include <memory>
#include <string>

class CHTTPCommunicating;

// The workpiece grading of the uploaded-workpiece library. Grades the first ".wpi" file matching
// the pattern whose examinee is userId, against the milling or the turning standard file (the
// other path is empty), and sets result to the points lost; result stays as it was when nothing
// was graded.
class IWorkpieceGrading {
public:
    virtual ~IWorkpieceGrading() = default;
    virtual void GradeWorkpiece(const std::string& pattern, const std::string& userId,
                                const std::string& millingStandard, const std::string& turningStandard,
                                std::string& result) = 0;
};

// The grading's maker, registered by the uploaded-workpiece library; null until then.
using WorkpieceGradingFactory = std::function<std::unique_ptr<IWorkpieceGrading>()>;
void SetWorkpieceGradingFactory(WorkpieceGradingFactory factory);
std::unique_ptr<IWorkpieceGrading> MakeWorkpieceGrading();

// A standard's name that stays one file name in the tmp folder: not empty, no separator ("/" or
// "\"), not "." or "..", no control character.
bool IsSafeIniName(const std::string& name);

// The launch's own check: Submit "true", or "false" without a QusID, and a safe IniName. Exact,
// case-sensitive comparisons.
bool WebExamParametersAccepted(const CHTTPCommunicating& launch);

// The whole run, with the platform library already bound. Shows its fixed messages; returns
// false when the parameters were refused, true when the grading ran (whatever the platform
// answered).
bool RunWebExam(CHTTPCommunicating& launch, const std::string& dataFolder, IWorkpieceGrading& grading);

// The launch of the server: the command line's parameters (the password from the pipe or file it
// names, never logged). False for the normal start (no "-Version true"); true for a web exam,
// which then ran or was refused with its message: the process ends. The platform library comes
// only from libraryPath, an absolute file path.
bool RunWebExamLaunch(CHTTPCommunicating& launch, const std::string& commandLine, const std::string& dataFolder,
                      const std::string& libraryPath);
