/*
 * Keeps a pointer to the installed resume handler, which it does not own, and asks at start-up
 * whether to continue when the handler reports an exam.
 */
#include "app/startup/ExamResume.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"

namespace {
IExamResume* g_resume = nullptr;
}

IExamResume* GetExamResume() { return g_resume; }
void SetExamResume(IExamResume* resume) { g_resume = resume; }

void OfferExamResume(int runMode, int languageIndex) {
    if (runMode != 1 || !g_resume) return;
    if (!g_resume->LoadResume()) return;
    const std::string question =
        languageIndex == 0 ? kt::Utf8ToCp936("继续上次的考试吗？") : std::string("Continue the last examination?");
    // ContinueExam runs after a LoadResume that returned non-zero; any answer but Yes leaves it
    // uncalled.
    if (kt::MessageBox(question, {}, kt::MB_YESNO | kt::MB_ICONQUESTION) == kt::IDYES) g_resume->ContinueExam();
}
