// A paper sent by the exam run, fetched as KTMAC fetches it: the path of message 121 made into a
// URL path by the client's rule, downloaded over HTTPS from the real download server (lighttpd)
// on 127.0.0.1 with the certificate pinned, and read with the exam client's question-list reader.
#include "net/HttpDownload.h"
#include "common/TransferNames.h"
#include "exam/paper/EkcncPaper.h"
#include "server/core/FileServers.h"
#include "server/grading/AnsweredPaperLib.h"
#include "server/grading/gui/AnswerDialogs.h"
#include "server/papers/ExamRun.h"
#include "server/papers/gui/ExeManager.h"
#include "server/papers/gui/FaultFileDlg.h"
#include "server/papers/tests/PaperFixture.h"
#include "sharedlib/tests/PeerProcess.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// "试卷" in CP936, as Paper.ini and the paper's file name hold it.
const std::string kChineseName = "\xCA\xD4\xBE\xED";

class PublishedPaperDownloadTest : public PaperFixture {
protected:
    void SetUp() override {
        PaperFixture::SetUp();
        fs::create_directories(m_exam + "/Paper");
        for (const std::string& name : {std::string("mid"), kChineseName}) {
            QuestionList list;
            list.push_back(Question("20250101000001", 0, name + "-q1", 2.0));
            list.push_back(Question("20250101000002", 3, name + "-q2", 3.0));
            WriteQuestions(m_exam + "/Paper/" + name + ".pap", list);
        }
        Write(m_exam + "/Paper.ini", "[PAPER]\nLIBNUM=2\n[LIB1]\nNAME=mid\n[LIB2]\nNAME=" + kChineseName + "\n");
        Write(m_exam + "/Exam.ini", "[LIB]\nLIBNUM=0\n");
        Write(m_exam + "/Answer/1228104500123.ans", "an answer");

        m_doc = std::make_unique<CServerDoc>();
        m_doc->m_FileServerSettings.bindInterface = "127.0.0.1";
        m_doc->m_FileServerSettings.httpPort = lumotest::ClaimTestPort();
        m_doc->m_FileServerSettings.ftpPort = lumotest::ClaimTestPort();
        m_doc->InstallFileServers();
        // The classroom host on a free port makes the certificate both servers show.
        ASSERT_TRUE(m_doc->OnNewDocument(0, "127.0.0.1"));
        m_fingerprint = m_doc->Fingerprint();
        ASSERT_FALSE(m_fingerprint.empty());
        SetFileServerLog([this](const std::string& line) { m_log += line + "\n"; });
        ASSERT_TRUE(m_doc->WriteFileServerConfigs());
        ASSERT_TRUE(StartHttpServer()) << m_log;
        m_doc->SetConnections(&m_net);
        // ann logged in (the host drops every connection it did not make).
        auto user = std::make_unique<CEkcncUser>();
        user->Set({"ann", "ann", "pw", "", "", "", "", ""});
        user->m_strAddress = "127.0.0.1";
        user->m_nConnection = 1;
        g_UserList.push_back(std::move(user));
        g_SelectedUserNames = {"ann"};
        m_doc->SetBroadcastDelay(0);
        m_run = std::make_unique<CExamRun>(*m_doc, m_exam, 1);
    }
    void TearDown() override {
        StopHttpServer();
        m_run.reset();
        if (m_doc) m_doc->RemoveFileServers();
        SetFileServerLog({});
        PaperFixture::TearDown();
    }
    // The text of the last message of the type to ann; download messages leave on the document's timer.
    std::string SentPath(int type = 121) const {
        std::string path;
        // A message that never came leaves the path empty, which the callers check.
        (void)QTest::qWaitFor([&] {
            for (const auto& s : m_net.sent)
                if (s.connection == 1 && s.type == type) path = s.text;
            return !path.empty();
        }, 10000);
        return path;
    }
    // What KTMAC does with a server path: refused unless each part is a safe name, then fetched.
    DownloadOutcome Fetch(const std::string& serverPath, const std::string& local) const {
        DownloadRequest request;
        request.host = "127.0.0.1";
        request.port = m_doc->m_FileServerSettings.httpPort;
        if (!MakeUrlPath(serverPath, request.urlPath)) return DownloadOutcome::Failed;
        request.fingerprint = m_fingerprint;
        request.timeoutSeconds = 20;
        return DownloadServerFile(request, local);
    }
    static std::vector<std::string> LabelsOfPaper(const std::string& path) {
        std::vector<std::string> labels;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return labels;
        CEkcncPaper paper;
        if (paper.ReadQuestionList(file) > 0)
            for (int i = 0; i < paper.ElementCount(); ++i) labels.push_back(paper.ElementAt(i)->m_pMark.value_or(""));
        std::fclose(file);
        return labels;
    }

    RecordingConnections m_net;
    std::unique_ptr<CExamRun> m_run;
    std::string m_fingerprint;
    std::string m_log;
};

TEST_F(PublishedPaperDownloadTest, TheSentPaperDownloadsOverHttpsAndItsQuestionsRead) {
    for (const std::string& name : {std::string("mid"), kChineseName}) {
        m_net.sent.clear();
        ASSERT_EQ(m_run->SendPaper(name, "Title", "Notice", 60, false, false), CExamRun::Sent::Sent) << name;
        const std::string path = SentPath();
        ASSERT_EQ(path.rfind("Exam/Send/", 0), 0u) << path;
        // The leaf keeps the name's own CP936 bytes.
        EXPECT_EQ(path.substr(path.size() - name.size() - 4), name + ".pap");
        const std::string local = m_root + "/got.pap";
        ASSERT_EQ(Fetch(path, local), DownloadOutcome::Ok) << path;
        EXPECT_EQ(LabelsOfPaper(local), (std::vector<std::string>{name + "-q1", name + "-q2"})) << path;
        // The students' copy holds no reference answer: the single choice carries the letters it
        // offers, the fill-in nothing; the student program knows the teacher's side marks it.
        std::FILE* file = std::fopen(local.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        CEkcncPaper got;
        EXPECT_EQ(got.ReadQuestionList(file), 2);
        std::fclose(file);
        EXPECT_TRUE(got.m_bTeacherMarks);
        EXPECT_EQ(got.ElementAt(0)->m_pAnswer.value_or("(none)"), "AB");
        EXPECT_FALSE(got.ElementAt(1)->m_pAnswer.has_value());
        fs::remove(local);
    }
}

TEST_F(PublishedPaperDownloadTest, TheLibraryAnswersAndExamFilesAreRefused) {
    ASSERT_EQ(m_run->SendPaper("mid", "Title", "Notice", 60, false, false), CExamRun::Sent::Sent);
    const std::string local = m_root + "/got";
    ASSERT_EQ(Fetch(SentPath(), local), DownloadOutcome::Ok);
    fs::remove(local);
    const std::string hex = SentPath().substr(std::string("Exam/Send/").size(), 32);
    for (const std::string& path :
         {std::string("Exam/Paper/mid.pap"), "Exam/Paper/" + kChineseName + ".pap", std::string("Exam/Paper.ini"),
          std::string("Exam/Exam.ini"), std::string("Exam/Answer/1228104500123.ans"), "Exam/Send/" + hex,
          "Exam/Send/" + hex + "/../../Paper/mid.pap"}) {
        EXPECT_NE(Fetch(path, local), DownloadOutcome::Ok) << path;
        // The same asked for without the client's name check.
        DownloadRequest request;
        request.host = "127.0.0.1";
        request.port = m_doc->m_FileServerSettings.httpPort;
        request.urlPath = path;
        request.fingerprint = m_fingerprint;
        request.timeoutSeconds = 20;
        EXPECT_NE(DownloadServerFile(request, local), DownloadOutcome::Ok) << path;
    }
    EXPECT_FALSE(fs::exists(local));
}

TEST_F(PublishedPaperDownloadTest, AClearedSendFolderServesNothingThatWasPublished) {
    ASSERT_EQ(m_run->SendPaper("mid", "Title", "Notice", 60, false, false), CExamRun::Sent::Sent);
    const std::string path = SentPath();
    // What the server does at its start and at its end.
    ClearPublished(m_exam);
    EXPECT_TRUE(fs::is_empty(m_exam + "/Send"));
    EXPECT_NE(Fetch(path, m_root + "/got"), DownloadOutcome::Ok);
    EXPECT_TRUE(fs::exists(m_exam + "/Paper/mid.pap"));
}

// The answered-paper library sends a paper back to one student as a published copy; KTMAC's rule
// turns the path into a URL that downloads and the copy reads as the answered paper it was.
TEST_F(PublishedPaperDownloadTest, APaperSentBackDownloadsAndReadsAsTheAnsweredPaper) {
    CEkcncPaper paper;
    paper.m_version = 3;
    paper.m_userName = "ann";
    paper.m_examineeName = kChineseName;
    paper.m_dObtainedScore = 7.5;
    ASSERT_TRUE(grading::WritePaper(m_exam + "/Answer/back.ans", paper));
    m_doc->m_Clients = {{1, "127.0.0.1"}};
    CPaperAnsLibDlg library(m_doc.get(), m_exam);
    ASSERT_EQ(library.Target()->itemText(1), "ann");
    library.Target()->setCurrentIndex(1);
    for (size_t i = 0; i < library.Rows().size(); ++i)
        library.List()->topLevelItem(int(i))->setSelected(fs::path(library.Rows()[i].path).filename() == "back.ans");
    library.OnSendBack();
    const std::string path = SentPath(163);
    ASSERT_EQ(path.rfind("Exam/Send/", 0), 0u) << path;
    const std::string local = m_root + "/back.ans";
    ASSERT_EQ(Fetch(path, local), DownloadOutcome::Ok) << path;
    CEkcncPaper got;
    ASSERT_TRUE(grading::LoadPaper(local, got));
    EXPECT_EQ(got.m_examineeName, kChineseName);
    EXPECT_EQ(got.m_dObtainedScore, 7.5);
    // The answer folder itself is never served.
    EXPECT_NE(Fetch("Exam/Answer/back.ans", m_root + "/direct.ans"), DownloadOutcome::Ok);
}

// A fault template sent from the template library reaches the chosen student as message 160 whose
// path downloads over HTTPS byte for byte; its leaf is the row's title, the exercise's name on KTMAC.
TEST_F(PublishedPaperDownloadTest, ASentFaultTemplateDownloadsUnderItsTitle) {
    const std::string bytes = std::string("\x07\0\0\0Spindle", 11) + std::string(3000, 'z');
    Write(m_exam + "/FaultTemp/Lathe01.ftlz", bytes);
    CFaultTempLibDialog library(*m_doc, m_exam, 1);
    ASSERT_EQ(library.List()->topLevelItemCount(), 1);
    library.List()->setCurrentItem(library.List()->topLevelItem(0));
    library.m_selector = [](QWidget*) {
        g_SelectedUserNames = {"ann"};
        return true;
    };
    library.OnSendTemplate();
    const std::string path = SentPath(160);
    ASSERT_EQ(path.rfind("Exam/Send/", 0), 0u) << path;
    EXPECT_EQ(fs::path(path).filename(), "Lathe01.ftlz");
    const std::string local = m_root + "/got.ftlz";
    ASSERT_EQ(Fetch(path, local), DownloadOutcome::Ok) << path;
    EXPECT_EQ(Read(local), bytes);
    // The template folder itself is never served.
    EXPECT_NE(Fetch("Exam/FaultTemp/Lathe01.ftlz", m_root + "/direct.ftlz"), DownloadOutcome::Ok);
}

// An exercise sent from the exercise editor reaches the chosen student as message 164 whose path
// downloads over HTTPS and reads as that exercise alone.
TEST_F(PublishedPaperDownloadTest, ASentExerciseDownloadsAndReadsAsItsRecord) {
    const std::string exe = GetExerciseFolder();
    Write(exe + "/Exam.ini", "[TYPE]\nTYPENUM=1\n[TYPE1]\nNAME=exercise.dat\n[LIB]\nLIBNUM=1\n[LIB1]\nNAME=Turning\nDIR=T\n");
    CEkcncExeElem exercise;
    ASSERT_TRUE(exercise.Set("20261228100000", 0, "Facing", "Face to 50 mm.", "G94", 0.0));
    fs::create_directories(exe + "/T");
    ASSERT_TRUE(WriteExerciseFile(exe + "/T/exercise.dat", {&exercise}));
    CExeManager editor(*m_doc);
    editor.List()->setCurrentRow(0);
    editor.m_selector = [](QWidget*) {
        g_SelectedUserNames = {"ann"};
        return true;
    };
    editor.OnSendExercise();
    const std::string path = SentPath(164);
    ASSERT_EQ(path.rfind("Exam/Send/", 0), 0u) << path;
    const std::string local = m_root + "/got.exe";
    ASSERT_EQ(Fetch(path, local), DownloadOutcome::Ok) << path;
    std::FILE* file = std::fopen(local.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CEkcncExeElem got;
    EXPECT_TRUE(got.Read(file));
    EXPECT_EQ(std::fgetc(file), EOF);
    std::fclose(file);
    EXPECT_EQ(got.GetTitle(), "Facing");
    EXPECT_EQ(got.GetText3(), "G94");
}

}  // namespace
