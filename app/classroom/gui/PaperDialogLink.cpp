#include "app/classroom/gui/PaperDialogLink.h"

#include "app/classroom/ClassroomSession.h"
#include "app/classroom/KTDocument.h"
#include "app/startup/ExamResume.h"
#include "exam/ui/EkcncPaperDlg.h"

#include <memory>

namespace {

// The start-up offer reaches the dialog, made on demand.
class PaperResume : public IExamResume {
public:
    explicit PaperResume(CClassroomSession& session) : m_session(session) {}
    int LoadResume() override {
        CEkcncPaperDlg* dialog = Dialog();
        return dialog && dialog->LoadResume() ? 1 : 0;
    }
    void ContinueExam() override {
        if (CEkcncPaperDlg* dialog = Dialog()) dialog->ResumeExam();
    }

private:
    CEkcncPaperDlg* Dialog() {
        m_session.paperDialog();
        return CEkcncPaperDlg::Get();
    }
    CClassroomSession& m_session;
};

}  // namespace

void ConnectPaperDialog(CClassroomSession& session) {
    static std::unique_ptr<PaperResume> resume;
    resume = std::make_unique<PaperResume>(session);
    SetExamResume(resume.get());
    // Whoever makes the dialog, its answered papers go to the teacher through the document.
    session.paperDialog = [made = session.paperDialog, &session] {
        if (made) made();
        if (CEkcncPaperDlg* paperDialog = CEkcncPaperDlg::Get())
            paperDialog->SetAnsweredPaperSender(
                [&session](const std::string& local, std::string& name, const std::string& keptCopy) {
                    KTDocument* document = session.Document();
                    return document && document->UploadAnsweredPaper(local, name, keptCopy);
                });
    };
    auto dialog = [&session] {
        session.paperDialog();
        return CEkcncPaperDlg::Get();
    };
    session.paperQuestionList = [dialog](const std::string& path) {
        CEkcncPaperDlg* paperDialog = dialog();
        return paperDialog && paperDialog->LoadQuestionList(path);
    };
    // Exam start and stop go to a dialog that exists; without one there is no paper to sit.
    session.examStart = [] {
        if (CEkcncPaperDlg* paperDialog = CEkcncPaperDlg::Existing()) paperDialog->StartExam();
    };
    session.examStop = [] {
        if (CEkcncPaperDlg* paperDialog = CEkcncPaperDlg::Existing()) paperDialog->StopExam();
    };
    session.examTimeLeft = [] {
        if (CEkcncPaperDlg* paperDialog = CEkcncPaperDlg::Existing()) paperDialog->SyncToExamEnd();
    };
    session.handInAnswered = [](const std::string& reply) {
        if (CEkcncPaperDlg* paperDialog = CEkcncPaperDlg::Existing()) paperDialog->HandInAnswered(reply);
    };
    // For the student the exam lasts until the paper is handed in: once its time is over the paper
    // still waits on screen for the hand-in, and a lost connection must not close it unsent.
    session.examRunning = [] {
        CEkcncPaperDlg* paperDialog = CEkcncPaperDlg::Existing();
        return paperDialog && paperDialog->HasPaperToHandIn();
    };
    // Typed a moment ago and not kept yet: the answer goes into the resume file too.
    session.saveExamAnswers = [](std::string& savedTo) {
        CEkcncPaperDlg* paperDialog = CEkcncPaperDlg::Existing();
        if (!paperDialog || !paperDialog->KeepCurrentAnswer()) return false;
        savedTo = paperDialog->ResumePath();
        return true;
    };
}
