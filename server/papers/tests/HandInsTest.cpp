// Hand-ins on the teacher's side: a paper taken only from the student it names, as the sender's own
// login and the very bytes told of; marked with the server's reference answers and marks, never
// the file's; refused after the exam's end and its grace; at a login the paper with the time left,
// until it is handed in.
#include "exam/paper/EkcncPaper.h"
#include "exam/paper/ResumeFile.h"
#include "server/admin/UserRegister.h"
#include "server/core/ExamDesk.h"
#include "server/papers/AnsweredPaperFile.h"
#include "server/papers/ExamRun.h"
#include "server/papers/HandIns.h"
#include "server/papers/tests/PaperFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

class HandInsTest : public PaperFixture {
protected:
    void SetUp() override {
        PaperFixture::SetUp();
        m_doc = std::make_unique<CServerDoc>();
        m_doc->SetConnections(&m_net);
        m_doc->SetBroadcastDelay(0);
        m_doc->m_nHandInGrace = 120;
        for (auto [name, connection] : {std::pair{"ann", 1}, {"bob", 2}}) {
            auto user = std::make_unique<CEkcncUser>();
            user->Set({name, name, "pw", "", "", "", "", ""});
            user->m_strAddress = "10.0.0." + std::to_string(connection);
            user->m_nConnection = connection;
            g_UserList.push_back(std::move(user));
        }
        // The teacher's paper: a single choice D of 2.5 and a fill-in of 3.
        QuestionList list;
        list.push_back(Question("20250101000001", 0, "q1", 2.5));
        list.back()->m_pAnswer = "D";
        list.push_back(Question("20250101000002", 3, "q2", 3.0));
        list.back()->m_pAnswer = "M8 X1.25";
        fs::create_directories(m_exam + "/Paper");
        WriteQuestions(m_exam + "/Paper/mid.pap", list);
        Write(m_exam + "/Paper.ini", "[PAPER]\nLIBNUM=1\n[LIB1]\nNAME=mid\n");
        m_run = &CExamRun::Of(*m_doc, m_exam, 1);
        m_run->SetClock([this] { return m_now; });
        m_run->SetLocalTime([] { return std::string("202601021030"); });
        m_owners = m_root + "/ktFtp.owners";
        m_run->SetHandInPlaces({m_exam + "/HandIn", m_exam + "/Answer", m_owners});
        m_doc->SetLogHook([this](const std::string& line) { m_log.push_back(line); });
    }
    const CEkcncUser& User(const char* name) const {
        for (const auto& user : g_UserList)
            if (user->Get(CEkcncUser::USER_NAME) == name) return *user;
        throw std::runtime_error(name);
    }
    // A paper as the student program hands it in: the copy without answers, answered, with what a
    // forger would set for himself (answers and marks of his own).
    std::string PaperBytes(const std::string& login, const std::string& first, const std::string& second,
                           bool forged = false) {
        CEkcncPaper paper;
        QuestionList read;
        EXPECT_TRUE(ReadQuestionFile(m_exam + "/Paper/mid.pap", read));
        for (auto& q : read) {
            q->m_pAnswer.reset();
            paper.m_order.push_back(int32_t(paper.m_elements.size()));
            paper.m_elements.push_back(std::move(q));
        }
        paper.m_bTeacherMarks = true;
        paper.m_elements[0]->SetGivenAnswer(first);
        paper.m_elements[1]->SetGivenAnswer(second);
        const std::string path = m_root + "/made.ans";
        EXPECT_TRUE(WriteAnsweredPaperFile(path, paper, login));
        if (forged) {
            CEkcncPaper edit;
            EXPECT_EQ(LoadPaperFile(edit, path), 1);
            for (const auto& q : edit.m_elements) {
                q->m_pAnswer = q->m_pGivenAnswer;
                q->m_dScore = q->m_dObtained = 50;
            }
            edit.m_dFullScore = edit.m_dObtainedScore = 100;
            EXPECT_TRUE(WritePaperFile(edit, path));
        }
        return Read(path);
    }
    // As ktFtp stores an upload: the file in the hand-in folder, its owner on the list.
    HandInNotice Upload(const std::string& owner, const std::string& name, const std::string& bytes) {
        Write(m_exam + "/HandIn/" + name, bytes);
        Append(m_owners, owner + "\t" + m_exam + "/HandIn/" + name + "\t1798765219977\n");
        return {name, (long long)bytes.size(), Sha256Hex(bytes)};
    }
    static void Append(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::app | std::ios::binary) << text;
    }
    HandInReply Take(const char* login, const HandInNotice& notice) {
        HandInReply reply;
        EXPECT_TRUE(ParseHandInReply(m_run->TakeUploadedPaper(User(login), BuildHandInNotice(notice)), reply));
        return reply;
    }

    RecordingConnections m_net;
    CExamRun* m_run = nullptr;
    std::string m_owners;
    std::vector<std::string> m_log;
    std::chrono::steady_clock::time_point m_now{std::chrono::hours(1000)};
};

TEST_F(HandInsTest, APaperIsTakenFromItsOwnStudentWholeAndMarkedByTheServer) {
    const std::string good = PaperBytes("ann", "d", "m8 x 1.25");
    const struct {
        const char* what;
        const char* sender;
        std::string owner, bytes, told;  // told: the bytes the notice describes ("" = the bytes)
        HandInVerdict verdict;
    } cases[] = {
        {"another student's upload of the name", "ann", "bob", good, "", HandInVerdict::Differs},
        {"cut on its way", "ann", "ann", good.substr(0, good.size() - 5), good, HandInVerdict::Differs},
        {"a paper naming another student", "bob", "bob", good, "", HandInVerdict::NotYours},
        {"no answered paper", "ann", "ann", std::string(64, 'x'), "", HandInVerdict::Damaged},
    };
    for (const auto& c : cases) {
        const HandInNotice stored = Upload(c.owner, std::string(c.what) + ".ans", c.bytes);
        HandInNotice notice = stored;
        if (!c.told.empty()) notice = {stored.name, (long long)c.told.size(), Sha256Hex(c.told)};
        EXPECT_EQ(Take(c.sender, notice).verdict, c.verdict) << c.what;
        EXPECT_TRUE(fs::exists(m_exam + "/HandIn/" + stored.name)) << c.what << ": kept where it came";
    }
    EXPECT_EQ(Take("ann", {"none.ans", 1, std::string(64, '0')}).verdict, HandInVerdict::Missing);
    EXPECT_EQ(Take("ann", {"../Answer/x.ans", 1, std::string(64, '0')}).verdict, HandInVerdict::Damaged);
    EXPECT_TRUE(fs::is_empty(m_exam + "/Answer"));
    // The refused paper naming another student is in the teacher's log with both names.
    bool logged = false;
    for (const std::string& line : m_log) logged = logged || (line.find("bob") != std::string::npos && line.find("ann") != std::string::npos);
    EXPECT_TRUE(logged);

    // Whole and the sender's own: marked with the server's reference answers and marks, also
    // when the file brings wrong answers given full marks by references of its own.
    for (bool forged : {false, true}) {
        const std::string name = forged ? "ann_forged.ans" : "ann_1.ans";
        const HandInReply reply =
            Take("ann", Upload("ann", name, forged ? PaperBytes("ann", "A", "M6", true) : PaperBytes("ann", "d", "m8 x 1.25")));
        ASSERT_EQ(reply.verdict, HandInVerdict::Taken) << name;
        EXPECT_DOUBLE_EQ(reply.obtained, forged ? 0.0 : 5.5) << name;
        EXPECT_DOUBLE_EQ(reply.full, 5.5) << name;
        EXPECT_FALSE(fs::exists(m_exam + "/HandIn/" + name));
        CEkcncPaper stored;
        ASSERT_EQ(LoadPaperFile(stored, m_exam + "/Answer/" + name), 1);
        EXPECT_EQ(stored.m_userName, "ann");
        EXPECT_DOUBLE_EQ(stored.m_dObtainedScore, reply.obtained);
        EXPECT_EQ(stored.m_elements[0]->m_pAnswer.value_or(""), "D") << "the reference is the teacher's";
        EXPECT_DOUBLE_EQ(stored.m_elements[1]->m_dScore, 3.0);
    }
}

TEST_F(HandInsTest, APaperSentWholeTakesTheConnectionsLoginAndUnknownQuestionsAreLeftToTheTeacher) {
    HandInReply reply;
    ASSERT_TRUE(ParseHandInReply(m_run->TakeSentPaper(User("bob"), PaperBytes("ann", "D", "")), reply));
    EXPECT_EQ(reply.verdict, HandInVerdict::NotYours);
    EXPECT_TRUE(fs::is_empty(m_exam + "/Answer"));

    // A question of no paper the server knows: no reference, 0 obtained, for the teacher to mark.
    std::string bytes = PaperBytes("bob", "D", "M8X1.25");
    const size_t id = bytes.find("20250101000002");
    ASSERT_NE(id, std::string::npos);
    bytes[id + 13] = '9';
    ASSERT_TRUE(ParseHandInReply(m_run->TakeSentPaper(User("bob"), bytes), reply));
    ASSERT_EQ(reply.verdict, HandInVerdict::Taken);
    EXPECT_DOUBLE_EQ(reply.obtained, 2.5);
    ASSERT_EQ(std::distance(fs::directory_iterator(m_exam + "/Answer"), {}), 1);
    CEkcncPaper stored;
    ASSERT_EQ(LoadPaperFile(stored, fs::directory_iterator(m_exam + "/Answer")->path().string()), 1);
    EXPECT_FALSE(stored.m_elements[1]->m_pAnswer.has_value());
    EXPECT_DOUBLE_EQ(stored.m_elements[1]->m_dObtained, 0.0);
}

TEST_F(HandInsTest, TheExamsEndIsTheStartPlusItsLengthAndHandInsAfterItsGraceAreRefused) {
    // No exam has run in this program: nothing is late.
    EXPECT_TRUE(m_run->TakesHandInsNow());
    g_SelectedUserNames = {"ann"};
    ASSERT_EQ(m_run->SendPaper("mid", "Title", "Notice", 45, false, false), CExamRun::Sent::Sent);
    m_net.sent.clear();
    m_run->Start(45);
    // Every logged-in student hears the seconds left with the start.
    for (int connection : {1, 2}) {
        std::vector<int> types;
        for (const auto& s : m_net.sent)
            if (s.connection == connection) types.push_back(s.type);
        EXPECT_EQ(types, (std::vector<int>{151, 150, kExamTimeLeftType})) << connection;
    }
    EXPECT_EQ(m_net.sent.back().text, "2700");

    // A student of the exam who logs in again gets his paper with what is left; one the teacher
    // left out of the send nothing; once his paper is taken, he gets it no more.
    m_now += 10min;
    for (bool handedIn : {false, true}) {
        SCOPED_TRACE(handedIn ? "handed in" : "not handed in");
        if (handedIn) {
            ASSERT_EQ(Take("ann", Upload("ann", "ann_early.ans", PaperBytes("ann", "D", ""))).verdict, HandInVerdict::Taken);
        }
        m_net.sent.clear();
        m_run->OnStudentLogin(User("ann"), 7);
        m_run->OnStudentLogin(User("bob"), 8);
        std::vector<int> types;
        for (const auto& s : m_net.sent) types.push_back(s.connection == 7 ? s.type : -s.type);
        const std::vector<int> paper = {124, 119, 125, 126, 121, 151, 150, kExamTimeLeftType};
        EXPECT_EQ(types, handedIn ? std::vector<int>() : paper);
        if (!handedIn) {
            EXPECT_EQ(m_net.sent.back().text, "2100");
        }
    }

    const struct {
        std::chrono::seconds after;  // since the start
        bool taken;
    } moments[] = {{45min + 120s, true}, {45min + 121s, false}};
    for (const auto& m : moments) {
        m_now = std::chrono::steady_clock::time_point{std::chrono::hours(1000)} + m.after;
        const std::string name = "ann_" + std::to_string(m.after.count()) + ".ans";
        EXPECT_EQ(Take("ann", Upload("ann", name, PaperBytes("ann", "D", ""))).verdict,
                  m.taken ? HandInVerdict::Taken : HandInVerdict::Late)
            << m.after.count();
    }
    // Stopped before its end, the grace counts from the stop.
    m_now = std::chrono::steady_clock::time_point{std::chrono::hours(2000)};
    m_run->Start(45);
    m_now += 10min;
    m_run->Stop();
    m_now += 121s;
    EXPECT_FALSE(m_run->TakesHandInsNow());
}

TEST_F(HandInsTest, TheDocumentAnswersAHandInToItsSenderAndRefusesOneInAnotherStudentsName) {
    const HandInNotice notice = Upload("ann", "ann_2.ans", PaperBytes("ann", "D", "M8X1.25"));
    const std::string told = std::string(1, char(kHandInNoticeType)) + BuildHandInNotice(notice);
    m_doc->HandlerConnect(1, "10.0.0.1");
    m_doc->HandlerServerMessage(1, told);
    ASSERT_EQ(m_net.sent.size(), 1u);
    EXPECT_EQ(m_net.sent[0].connection, 1);
    EXPECT_EQ(m_net.sent[0].type, kHandInReplyType);
    HandInReply reply;
    ASSERT_TRUE(ParseHandInReply(m_net.sent[0].text, reply));
    EXPECT_EQ(reply.verdict, HandInVerdict::Taken);
    EXPECT_DOUBLE_EQ(reply.obtained, 5.5);

    // Message 123 with a paper naming ann, from bob: refused, nothing stored, bob told.
    m_net.sent.clear();
    m_doc->HandlerConnect(2, "10.0.0.2");
    m_doc->HandlerServerMessage(2, std::string(1, char(123)) + PaperBytes("ann", "D", ""));
    ASSERT_EQ(m_net.sent.size(), 1u);
    ASSERT_TRUE(ParseHandInReply(m_net.sent[0].text, reply));
    EXPECT_EQ(reply.verdict, HandInVerdict::NotYours);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_exam + "/Answer"), {}), 1);
}

}  // namespace
