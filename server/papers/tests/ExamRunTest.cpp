#include "exam/paper/EkcncPaper.h"
#include "server/admin/UserRegister.h"
#include "server/papers/ExamRun.h"
#include "server/papers/gui/PaperDialogs.h"
#include "server/papers/tests/PaperFixture.h"

#include <QComboBox>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>

namespace {

using namespace std::chrono_literals;
using Types = std::vector<int>;

class ExamRunTest : public PaperFixture {
protected:
    void SetUp() override {
        PaperFixture::SetUp();
        m_doc = std::make_unique<CServerDoc>();
        m_doc->SetConnections(&m_net);
        m_doc->SetBroadcastDelay(0);
        // ann (1) and bob (2) are logged in, cid is not.
        AddUser("ann", "10.0.0.1", 1);
        AddUser("bob", "10.0.0.2", 2);
        AddUser("cid", "", -1);
        Write(m_exam + "/Paper.ini", "[PAPER]\nLIBNUM=3\n[LIB1]\nNAME=zeta\n[LIB2]\nNAME=Alpha\n[LIB3]\nNAME=mid\n");
        QuestionList list;
        list.push_back(Question("20250101000001", 0, "q1", 2.0));
        list.push_back(Question("20250101000002", 3, "q2", 3.0));
        std::filesystem::create_directories(m_exam + "/Paper");
        WriteQuestions(m_exam + "/Paper/mid.pap", list);
        m_run = std::make_unique<CExamRun>(*m_doc, m_exam, 1);
        m_run->SetClock([this] { return m_now; });
        m_run->SetLocalTime([] { return std::string("202601021030"); });
    }
    static void AddUser(const std::string& name, const std::string& address, int connection) {
        auto user = std::make_unique<CEkcncUser>();
        user->Set({name, name, "pw", "", "", "", "", ""});
        user->m_strAddress = address;
        user->m_nConnection = connection;
        g_UserList.push_back(std::move(user));
    }
    Types TypesTo(int connection) const {
        Types types;
        for (const auto& s : m_net.sent)
            if (s.connection == connection) types.push_back(s.type);
        return types;
    }
    std::string TextOf(int connection, int type) const {
        for (const auto& s : m_net.sent)
            if (s.connection == connection && s.type == type) return s.text;
        return "<none>";
    }
    CExamRun::Sent Send(int minutes = 60) { return m_run->SendPaper("mid", "Title", "Notice", minutes, true, false); }

    RecordingConnections m_net;
    std::unique_ptr<CExamRun> m_run;
    std::chrono::steady_clock::time_point m_now{std::chrono::hours(1000)};
};

TEST_F(ExamRunTest, APaperGoesToTheSelectionInOrderAsAPublishedCopyTheStudentReads) {
    g_SelectedUserNames = {"ann"};
    ASSERT_EQ(Send(), CExamRun::Sent::Sent);
    EXPECT_EQ(TypesTo(1), (Types{124, 119, 125, 126, 121}));
    EXPECT_TRUE(TypesTo(2).empty());
    EXPECT_EQ(TextOf(1, 124), "Title");
    EXPECT_EQ(TextOf(1, 119), "1");
    EXPECT_EQ(TextOf(1, 125), "Notice");
    EXPECT_EQ(TextOf(1, 126), "60");
    const std::string path = TextOf(1, 121);
    ASSERT_EQ(path.size(), std::string("Exam/Send/").size() + 32 + std::string("/mid.pap").size()) << path;
    EXPECT_EQ(path.rfind("Exam/Send/", 0), 0u);
    EXPECT_EQ(path.find("Exam/Paper"), std::string::npos);
    // The copy lies below the file servers' root and reads with the student program's reader.
    const std::string copy = GetFileServerRoot() + "/" + path;
    std::FILE* file = std::fopen(copy.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CEkcncPaper paper;
    EXPECT_EQ(paper.ReadQuestionList(file), 2);
    std::fclose(file);
    EXPECT_EQ(paper.m_elements[1]->m_pMark.value_or(""), "q2");
    EXPECT_DOUBLE_EQ(paper.m_dFullScore, 5.0);
    // Without the reference answers of the library's paper.
    EXPECT_TRUE(paper.m_bTeacherMarks);
    EXPECT_NE(Read(copy), Read(m_exam + "/Paper/mid.pap"));
    EXPECT_FALSE(paper.m_elements[1]->m_pAnswer.has_value());
    // Each send is a copy of its own.
    ASSERT_EQ(Send(), CExamRun::Sent::Sent);
    EXPECT_NE(m_run->LastSentPath(), path);
}

TEST_F(ExamRunTest, TheTimeLeftComesFromTheMonotonicClockSinceExamStart) {
    g_SelectedUserNames = {"bob"};
    // Before the start: the full minutes, no start messages.
    ASSERT_EQ(Send(), CExamRun::Sent::Sent);
    EXPECT_EQ(TypesTo(2), (Types{124, 119, 125, 126, 121}));
    m_net.sent.clear();
    m_run->Start();
    // Start reaches every logged-in user, also one without the paper; never one logged out. The
    // seconds to the exam's end come with it.
    EXPECT_EQ(TypesTo(1), (Types{151, 150, 153}));
    EXPECT_EQ(TypesTo(2), (Types{151, 150, 153}));
    EXPECT_EQ(TextOf(1, 151), "Exam start");
    EXPECT_EQ(TextOf(1, 150), "202601021030");
    EXPECT_EQ(TextOf(1, 153), "3600");
    EXPECT_EQ(m_net.sent.size(), 6u);
    m_net.sent.clear();
    m_now += 59s;
    ASSERT_EQ(Send(), CExamRun::Sent::Sent);
    EXPECT_EQ(TypesTo(2), (Types{124, 119, 125, 126, 121, 151, 150, 153}));
    EXPECT_EQ(TextOf(2, 126), "60");
    EXPECT_EQ(TextOf(2, 153), "3541");
    m_net.sent.clear();
    m_now += 61s;
    ASSERT_EQ(Send(), CExamRun::Sent::Sent);
    EXPECT_EQ(TextOf(2, 126), "58");
    m_net.sent.clear();
    // 75 minutes into a 60-minute exam nothing goes out.
    m_now += 73min;
    EXPECT_EQ(Send(), CExamRun::Sent::NoTimeLeft);
    EXPECT_TRUE(m_net.sent.empty());
    m_run->Stop();
    EXPECT_EQ(TypesTo(1), (Types{152}));
    EXPECT_EQ(TypesTo(2), (Types{152}));
    EXPECT_EQ(TextOf(2, 152), "Exam stop");
    // After the stop a paper carries the full time again.
    m_net.sent.clear();
    ASSERT_EQ(Send(), CExamRun::Sent::Sent);
    EXPECT_EQ(TextOf(2, 126), "60");
    EXPECT_FALSE(g_SendToAllUsers);
}

TEST_F(ExamRunTest, TheDialogListsSortedSendsToTheChosenAndTellsWhenTheTimeIsOver) {
    CExamExeDlg dialog(*m_doc, m_exam, 1);
    dialog.Run().SetClock([this] { return m_now; });
    ASSERT_EQ(dialog.PaperBox()->count(), 3);
    EXPECT_EQ(dialog.PaperBox()->itemText(0).toStdString(), "Alpha");
    EXPECT_EQ(dialog.PaperBox()->itemText(2).toStdString(), "zeta");
    dialog.PaperBox()->setCurrentIndex(1);
    EXPECT_FALSE(dialog.StartButton()->isEnabled());
    // OK with nobody ticked: nothing, the buttons as they were.
    dialog.SetSelector([](QWidget*) {
        g_SelectedUserNames.clear();
        return true;
    });
    dialog.OnSendPaper();
    EXPECT_TRUE(m_net.sent.empty());
    EXPECT_FALSE(dialog.StartButton()->isEnabled());
    // A cancel sends to nobody and still enables Exam start.
    dialog.SetSelector([](QWidget*) {
        g_SelectedUserNames.clear();
        return false;
    });
    dialog.OnSendPaper();
    EXPECT_TRUE(m_net.sent.empty());
    EXPECT_TRUE(dialog.StartButton()->isEnabled());
    dialog.SetSelector([](QWidget*) {
        g_SelectedUserNames = {"ann", "cid"};
        return true;
    });
    dialog.OnSendPaper();
    EXPECT_EQ(TypesTo(1), (Types{124, 119, 125, 126, 121}));
    EXPECT_EQ(m_net.sent.size(), 5u);
    dialog.OnExamStart();
    EXPECT_FALSE(dialog.StartButton()->isEnabled());
    m_net.sent.clear();
    m_now += 75min;
    dialog.OnSendPaper();
    EXPECT_TRUE(m_net.sent.empty());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"MSG_TIMEOVER"}));
    EXPECT_FALSE(dialog.StartButton()->isEnabled());
}

// The document keeps the running exam: the dialog opened again shows it running (only Exam stop),
// and a paper sent from it to a late student carries the minutes left and the start. Exam stop is
// offered only while an exam runs; Send paper without a paper says so.
TEST_F(ExamRunTest, TheRunningExamOutlivesItsDialog) {
    g_LangIni.SetValue("CExamExeDlg", "MSG_NOPAPER", "MSG_NOPAPER");
    g_SelectedUserNames = {"ann"};
    auto selectAnn = [](QWidget*) {
        g_SelectedUserNames = {"ann"};
        return true;
    };
    {
        CExamExeDlg dialog(*m_doc, m_exam, 1);
        CExamRun::Of(*m_doc, m_exam, 1).SetClock([this] { return m_now; });
        EXPECT_FALSE(dialog.StopButton()->isEnabled()) << "nothing to stop";
        dialog.PaperBox()->setCurrentIndex(dialog.PaperBox()->findText("mid"));
        dialog.MinutesBox()->setValue(45);
        dialog.SetSelector(selectAnn);
        dialog.OnSendPaper();
        dialog.OnExamStart();
        EXPECT_TRUE(dialog.StopButton()->isEnabled());
    }
    m_now += 10min;
    m_net.sent.clear();
    {
        CExamExeDlg dialog(*m_doc, m_exam, 1);
        ASSERT_TRUE(dialog.Run().IsRunning());
        EXPECT_EQ(&dialog.Run(), &CExamRun::Of(*m_doc, m_exam, 1));
        EXPECT_EQ(dialog.PaperBox()->currentText().toStdString(), "mid");
        EXPECT_EQ(dialog.MinutesBox()->value(), 45);
        EXPECT_TRUE(dialog.StopButton()->isEnabled());
        EXPECT_FALSE(dialog.StartButton()->isEnabled());
        dialog.SetSelector(selectAnn);
        dialog.OnSendPaper();
        EXPECT_EQ(TypesTo(1), (Types{124, 119, 125, 126, 121, 151, 150, 153}));
        EXPECT_EQ(TextOf(1, 126), "35");
        EXPECT_EQ(TextOf(1, 153), "2100");
        dialog.OnExamStop();
        EXPECT_FALSE(dialog.StopButton()->isEnabled());
    }
    {
        CExamExeDlg dialog(*m_doc, m_exam, 1);
        EXPECT_FALSE(dialog.Run().IsRunning());
        EXPECT_FALSE(dialog.StopButton()->isEnabled());
    }
    // No paper to choose: the teacher hears why nothing went out.
    std::filesystem::remove(m_exam + "/Paper.ini");
    CExamExeDlg empty(*m_doc, m_exam, 1);
    m_net.sent.clear();
    empty.OnSendPaper();
    EXPECT_TRUE(m_net.sent.empty());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"MSG_NOPAPER"}));
}

// A student who logs in while the exam runs gets his paper, already started, with the time left:
// one it was sent to (back after a restart) the paper he was sent, one who was not signed in when
// the papers went out (late) the last one sent; one the teacher left out while he was signed in
// nothing. Before the start, past the end (the time only) and after Exam stop no paper goes out.
TEST_F(ExamRunTest, AStudentWhoLogsInDuringTheExamGetsHisPaperStartedWithTheTimeLeft) {
    AddUser("dan", "", -1);
    const Types paper = {124, 119, 125, 126, 121, 151, 150, 153};
    g_SelectedUserNames = {"ann"};
    ASSERT_EQ(Send(45), CExamRun::Sent::Sent);
    const std::string annsPaper = m_run->LastSentPath();
    m_net.sent.clear();
    m_run->OnStudentLogin(*g_UserList[0], 11);
    EXPECT_TRUE(m_net.sent.empty()) << "before the start";
    m_run->Start(45);
    m_now += 10min;
    // cid comes late and is sent a paper of his own; dan is later still.
    g_SelectedUserNames = {"cid"};
    ASSERT_EQ(Send(45), CExamRun::Sent::Sent);
    const std::string cidsPaper = m_run->LastSentPath();
    m_now += 5min;
    const struct {
        const char* login;
        Types types;
        std::string path;  // of the paper sent
    } cases[] = {{"ann", paper, annsPaper}, {"bob", {}, ""}, {"cid", paper, cidsPaper}, {"dan", paper, cidsPaper}};
    int connection = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        m_net.sent.clear();
        const auto user = std::find_if(g_UserList.begin(), g_UserList.end(),
                                       [&](const auto& u) { return u->Get(CEkcncUser::USER_NAME) == c.login; });
        ASSERT_NE(user, g_UserList.end());
        m_run->OnStudentLogin(**user, ++connection);
        EXPECT_EQ(TypesTo(connection), c.types);
        EXPECT_EQ(m_net.sent.size(), c.types.size()) << "to his own connection only";
        if (c.types.empty()) continue;
        EXPECT_EQ(TextOf(connection, 121), c.path);
        EXPECT_EQ(TextOf(connection, 124), "Title");
        EXPECT_EQ(TextOf(connection, 126), "30");
        EXPECT_EQ(TextOf(connection, 153), "1800");
    }
    // Past the end only the time, none left; after the stop nothing.
    m_now += 31min;
    m_net.sent.clear();
    m_run->OnStudentLogin(*g_UserList[0], 30);
    EXPECT_EQ(TypesTo(30), Types{153});
    EXPECT_EQ(TextOf(30, 153), "0");
    m_run->Stop();
    m_run->Start(45);
    m_net.sent.clear();
    m_run->OnStudentLogin(*g_UserList[0], 31);
    EXPECT_TRUE(m_net.sent.empty()) << "the papers of an exam stopped are no paper of the next";
}

TEST_F(ExamRunTest, DefaultTextsByLanguageEndAtAZeroByte) {
    Write(m_exam + "/Paper/ptitle.txt", "cn title");
    Write(m_exam + "/Paper/ptitle_EN.txt", std::string("en title\0hidden", 15));
    CExamRun chinese(*m_doc, m_exam, 0);
    std::string text;
    ASSERT_TRUE(CExamRun::LoadDefaultText(chinese.DefaultTitlePath(), text));
    EXPECT_EQ(text, "cn title");
    ASSERT_TRUE(CExamRun::LoadDefaultText(m_run->DefaultTitlePath(), text));
    EXPECT_EQ(text, "en title");
    EXPECT_EQ(m_run->DefaultNoticePath(), m_exam + "/Paper/pnotice_EN.txt");
    EXPECT_EQ(chinese.DefaultNoticePath(), m_exam + "/Paper/pnotice.txt");
    ASSERT_TRUE(CExamRun::SaveDefaultText(chinese.DefaultNoticePath(), "notice"));
    EXPECT_EQ(Read(m_exam + "/Paper/pnotice.txt"), "notice");
    text = "kept";
    EXPECT_FALSE(CExamRun::LoadDefaultText(m_exam + "/Paper/none.txt", text));
    EXPECT_EQ(text, "kept");
    // The dialog opens with the language's defaults.
    CExamExeDlg dialog(*m_doc, m_exam, 1);
    EXPECT_EQ(dialog.TitleEdit()->toPlainText().toStdString(), "en title");
}

}  // namespace
