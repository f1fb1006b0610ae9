// The resume file: offered back only to the user it was written for, whole and within the exam's
// time; a failed save keeps the file there was. The answered-paper file is written the same way.
#include "PaperFixture.h"

#include "exam/paper/ResumeFile.h"

#include <filesystem>

namespace {

using namespace paper_test;

class ResumeFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("kt_resume_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        m_path = ResumeFilePath(m_folder.string());
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // A two-question paper in the order 1, 0 with the second question marked, 1200 of 5400
    // seconds left, saved for alice.
    void SaveAlicesPaper() {
        ASSERT_EQ(ReadList(m_saved, Fixture("question_list.lst")), 2);
        m_saved.m_nDuration = 90;
        m_saved.m_order = {1, 0};
        m_saved.m_elements[0]->SetGivenAnswer("A");
        m_saved.m_elements[1]->m_bMarked = true;
        ASSERT_TRUE(SaveResumeFile(m_path, m_saved, 1200, "alice"));
    }

    std::string FileBytes() const {
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void SetFileBytes(const std::string& bytes) const { std::ofstream(m_path, std::ios::binary) << bytes; }

    std::filesystem::path m_folder;
    std::string m_path;
    CEkcncPaper m_saved;
};

TEST_F(ResumeFile, OfferedToTheSameUserWhateverTheCase) {
    SaveAlicesPaper();
    EXPECT_EQ(FileBytes().substr(0, Written(m_saved, "alice").size()), Written(m_saved, "alice"));
    CEkcncPaper paper;
    paper.m_notice = "notice";
    int remaining = -7;
    EXPECT_FALSE(LoadResumeFile(m_path, paper, "bob", remaining));
    EXPECT_EQ(paper.ElementCount(), 0);
    EXPECT_EQ(remaining, -7);
    ASSERT_TRUE(LoadResumeFile(m_path, paper, "ALICE", remaining));
    EXPECT_EQ(remaining, 1200);
    EXPECT_EQ(paper.m_order, (std::vector<int32_t>{1, 0}));
    ASSERT_EQ(paper.ElementCount(), 2);
    EXPECT_EQ(paper.m_elements[0]->m_pGivenAnswer, "A");
    EXPECT_FALSE(paper.m_elements[0]->m_bMarked);
    EXPECT_TRUE(paper.m_elements[1]->m_bMarked);
    EXPECT_EQ(paper.m_userName, "alice");
    EXPECT_EQ(paper.m_notice, "notice");

    DeleteResumeFile(m_path);
    DeleteResumeFile(m_path);
    EXPECT_FALSE(LoadResumeFile(m_path, paper, "alice", remaining));
}

// A student started again is sent his paper at the login, maybe before the file was offered: the
// paper that arrives takes the file's answers and marks only when it is that very paper (in any
// order of its questions) and the file is whole and his login's; the file stays as it was.
TEST_F(ResumeFile, APaperArrivingAgainTakesTheAnswersOfItsLoginsFile) {
    SaveAlicesPaper();
    const std::string file = FileBytes();
    const struct {
        const char* what;
        const char* login;
        bool reordered, otherText, damaged;
        bool taken;
    } cases[] = {
        {"the same paper", "ALICE", false, false, false, true},
        {"its questions in another order", "alice", true, false, false, true},
        {"another login's file", "bob", false, false, false, false},
        {"another paper", "alice", false, true, false, false},
        {"a damaged file", "alice", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetFileBytes(c.damaged ? file.substr(0, file.size() - 30) : file);
        const std::string before = FileBytes();
        CEkcncPaper arrived;
        ASSERT_EQ(ReadList(arrived, Fixture("question_list.lst")), 2);
        if (c.reordered) std::swap(arrived.m_elements[0], arrived.m_elements[1]);
        if (c.otherText) arrived.m_elements[1]->m_pQuestion = std::string("Another question?");
        EXPECT_EQ(RestoreResumedAnswers(m_path, c.login, arrived), c.taken);
        const CEkcncQElem& first = *arrived.m_elements[c.reordered ? 1 : 0];
        const CEkcncQElem& second = *arrived.m_elements[c.reordered ? 0 : 1];
        EXPECT_EQ(first.m_pGivenAnswer, c.taken ? "A" : "");
        EXPECT_EQ(second.m_bMarked, c.taken);
        EXPECT_EQ(FileBytes(), before);
    }
}

TEST_F(ResumeFile, DamagedOrEditedFilesAreNotAccepted) {
    SaveAlicesPaper();
    const std::string good = FileBytes();
    const size_t order = Written(m_saved, "alice").size();  // the order count follows the paper
    const size_t trailer = order + 4 + 2 * 4 + 2;           // after the order and the marks
    ASSERT_EQ(good.size(), trailer + 4 + 4 + 4 + 5 + 4 + 4 + 4 + 8) << "times, name, two empty texts, flags and end";
    auto with = [&](size_t at, int32_t value) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = char(uint32_t(value) >> (8 * i));
        return b;
    };
    auto orderOf = [&](const std::string& entries) {
        return good.substr(0, order) + entries + good.substr(order + 12);
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"order count below the questions", with(order, 1)},
        {"order count above the questions", with(order, 3)},
        {"order count 0", orderOf(Stream().Int(0).bytes + std::string(8, '\0'))},
        {"order entry 5 of 2 questions", orderOf(Stream().Int(2).Int(5).Int(0).bytes)},
        {"negative order entry", orderOf(Stream().Int(2).Int(-1).Int(0).bytes)},
        {"repeated order entry", orderOf(Stream().Int(2).Int(1).Int(1).bytes)},
        {"more time than the exam has", with(trailer, 5401)},
        {"negative time", with(trailer, -1)},
        {"cut in the name", good.substr(0, trailer + 12 + 4)},
        {"cut in the notice texts", good.substr(0, good.size() - 12 - 1)},
        {"cut in the exam's end", good.substr(0, good.size() - 1)},
        {"notice longer than the file", with(trailer + 12 + 5, 100)},
        {"cut before the name's length", good.substr(0, trailer + 8)},
        {"cut in the marks", good.substr(0, trailer - 1)},
        {"name too long to be read", with(trailer + 8, 256)},
    };
    int remaining = 0;
    for (const auto& c : cases) {
        SetFileBytes(c.bytes);
        CEkcncPaper paper;
        paper.m_examineeName = "kept";
        EXPECT_FALSE(LoadResumeFile(m_path, paper, "alice", remaining)) << c.what;
        EXPECT_EQ(paper.ElementCount(), 0) << c.what;
        EXPECT_EQ(paper.m_examineeName, "kept") << c.what;
    }
    SetFileBytes(with(trailer, 5400));
    CEkcncPaper paper;
    EXPECT_TRUE(LoadResumeFile(m_path, paper, "alice", remaining)) << "all the exam's time is allowed";
}

TEST_F(ResumeFile, AnEmptyPaperCannotBeResumed) {
    CEkcncPaper empty;
    empty.m_nDuration = 10;
    ASSERT_TRUE(SaveResumeFile(m_path, empty, 60, "alice"));
    CEkcncPaper paper;
    int remaining = 0;
    EXPECT_FALSE(LoadResumeFile(m_path, paper, "alice", remaining));
}

TEST_F(ResumeFile, AFailedSaveKeepsTheFileThereWas) {
    SaveAlicesPaper();
    const std::string before = FileBytes();
    // The file beside cannot be made: the save fails before anything is replaced.
    std::filesystem::create_directory(m_path + ".new");
    EXPECT_FALSE(SaveResumeFile(m_path, m_saved, 600, "alice"));
    EXPECT_EQ(FileBytes(), before);
    const std::string ans = (m_folder / "paper.ans").string();
    std::filesystem::create_directory(ans + ".new");
    EXPECT_FALSE(WriteAnsweredPaperFile(ans, m_saved, "alice"));
    EXPECT_FALSE(std::filesystem::exists(ans));
    std::filesystem::remove(ans + ".new");
    std::filesystem::remove(m_path + ".new");

    ASSERT_TRUE(WriteAnsweredPaperFile(ans, m_saved, "alice"));
    std::ifstream in(ans, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Written(m_saved, "alice"));
}

// The teacher's notice and instructions come back with the paper; a file written before they were
// kept, which ends at the name, still resumes with the texts the paper has.
TEST_F(ResumeFile, TheNoticeTextsComeBackAndAnOlderFileStillLoads) {
    m_saved.m_notice = "Theory exam, 90 minutes";
    m_saved.m_instructions = "Answer every question.\nNo phones.";
    SaveAlicesPaper();
    const std::string withTexts = FileBytes();
    const size_t texts = withTexts.size() - 12;
    const size_t end = texts - 4 - m_saved.m_notice.size() - 4 - m_saved.m_instructions.size();
    const struct {
        const char* what;
        std::string bytes;
        const char* notice;
        const char* instructions;
    } cases[] = {
        {"with the texts", withTexts, "Theory exam, 90 minutes", "Answer every question.\nNo phones."},
        {"written before the exam's end was kept", withTexts.substr(0, texts), "Theory exam, 90 minutes",
         "Answer every question.\nNo phones."},
        {"written before the texts were kept", withTexts.substr(0, end), "as it was", "as it was too"},
    };
    for (const auto& c : cases) {
        SetFileBytes(c.bytes);
        CEkcncPaper paper;
        paper.m_notice = "as it was";
        paper.m_instructions = "as it was too";
        int remaining = 0;
        ASSERT_TRUE(LoadResumeFile(m_path, paper, "alice", remaining)) << c.what;
        EXPECT_EQ(paper.m_examEndMs, 0) << c.what;
        EXPECT_EQ(remaining, 1200) << c.what;
        EXPECT_EQ(paper.ElementCount(), 2) << c.what;
        EXPECT_EQ(paper.m_notice, c.notice) << c.what;
        EXPECT_EQ(paper.m_instructions, c.instructions) << c.what;
    }
}

// The exam's end and how the paper is marked come back; a paper sent without reference answers
// keeps the letters it offers in the file, and hands in none.
TEST_F(ResumeFile, TheExamsEndAndTheTeachersMarkingComeBack) {
    SaveAlicesPaper();
    m_saved.m_bTeacherMarks = true;
    m_saved.m_elements[0]->m_pAnswer = "ABCD";
    const int64_t end = int64_t(1) << 41 | 12345;
    m_saved.m_examEndMs = end;
    ASSERT_TRUE(SaveResumeFile(m_path, m_saved, 600, "alice"));
    CEkcncPaper paper;
    int remaining = 0;
    ASSERT_TRUE(LoadResumeFile(m_path, paper, "alice", remaining));
    EXPECT_EQ(paper.m_examEndMs, end);
    // An end the server told since is newer than the file's.
    CEkcncPaper told;
    told.m_examEndMs = 7;
    ASSERT_TRUE(LoadResumeFile(m_path, told, "alice", remaining));
    EXPECT_EQ(told.m_examEndMs, 7);
    EXPECT_TRUE(paper.m_bTeacherMarks);
    EXPECT_EQ(paper.m_elements[0]->m_pAnswer.value_or(""), "ABCD");
    const std::string ans = (m_folder / "paper.ans").string();
    ASSERT_TRUE(WriteAnsweredPaperFile(ans, paper, "alice"));
    CEkcncPaper handedIn;
    std::ifstream in(ans, std::ios::binary);
    ASSERT_EQ(ReadPaper(handedIn, std::string(std::istreambuf_iterator<char>(in), {})), 1);
    for (const auto& e : handedIn.m_elements) {
        EXPECT_FALSE(e->m_pAnswer.has_value());
        EXPECT_DOUBLE_EQ(e->m_dObtained, 0.0);
    }
    EXPECT_DOUBLE_EQ(handedIn.m_dObtainedScore, 0.0);
}

// Students who sign in one after the other on one installation each have a resume file of their
// own; the one file all shared before becomes its owner's.
TEST_F(ResumeFile, EachLoginHasItsOwnFile) {
    const std::string tmp = m_folder.string();
    EXPECT_EQ(ResumeFilePath(tmp), tmp + "/ktcncPaper.tmp");
    EXPECT_EQ(ResumeFilePath(tmp, "ann"), tmp + "/ktcncPaper_616e6e.tmp");
    EXPECT_NE(ResumeFilePath(tmp, "a b"), ResumeFilePath(tmp, "a_b"));
    ASSERT_EQ(ReadList(m_saved, Fixture("question_list.lst")), 2);
    m_saved.m_nDuration = 90;
    ASSERT_TRUE(SaveResumeFile(ResumeFilePath(tmp), m_saved, 600, "alice"));
    AdoptSharedResumeFile(tmp, "bob");
    EXPECT_TRUE(std::filesystem::exists(ResumeFilePath(tmp))) << "alice's stays";
    EXPECT_FALSE(std::filesystem::exists(ResumeFilePath(tmp, "bob")));
    AdoptSharedResumeFile(tmp, "ALICE");
    EXPECT_FALSE(std::filesystem::exists(ResumeFilePath(tmp)));
    CEkcncPaper paper;
    int remaining = 0;
    EXPECT_TRUE(LoadResumeFile(ResumeFilePath(tmp, "ALICE"), paper, "ALICE", remaining));
}

}  // namespace
