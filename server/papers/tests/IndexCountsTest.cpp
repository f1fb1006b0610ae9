// The index files' entry counts as the teacher's paper, exercise and library readers take them.
#include "server/papers/ExamLibrary.h"
#include "server/papers/ExamRun.h"
#include "server/papers/ExerciseLibrary.h"
#include "server/papers/IndexCounts.h"
#include "server/papers/PaperLibrary.h"
#include "server/papers/tests/PaperFixture.h"

namespace {

class IndexCountsTest : public PaperFixture {};

TEST_F(IndexCountsTest, AHugeCountListsTheFirstEntriesAtOnceAndASmallOneListsItsOwn) {
    // A hand-edited count had each reader list two thousand million empty names for minutes and
    // gigabytes; a count within the bound lists what it says, missing names empty.
    const struct {
        const char* count;
        size_t listed;
    } cases[] = {{"2000000000", size_t(kMaxIndexEntries)}, {"99999999999999999999", size_t(kMaxIndexEntries)},
                 {"3", 3}, {"-4", 0}};
    for (const auto& c : cases) {
        const std::string count = c.count;
        WriteLibrary("[PAPER]\nLIBNUM=" + count + "\n[LIB1]\nNAME=Exam1\n");
        Write(m_exam + "/Exam.ini", "[LIB_EN]\nLIBNUM=" + count + "\nNAME1=lib1\nDIR1=L1\n[TYPE1]\nNAME=single.qst\n");
        std::filesystem::create_directories(InProgram("Exe"));
        Write(InProgram("Exe/Exam.ini"), "[TYPE]\nTYPENUM=1\n[TYPE1]\nNAME=t\n[LIB]\nLIBNUM=" + count + "\n[LIB1]\nNAME=e\nDIR=E\n");
        CPaperLibrary papers(m_exam, 1, 6);
        ASSERT_TRUE(papers.Open());
        EXPECT_EQ(papers.Papers().size(), c.listed) << c.count;
        EXPECT_EQ(papers.Libraries().size(), c.listed) << c.count;
        if (c.listed > 0) {
            EXPECT_EQ(papers.Papers().front(), "Exam1");
        }
        m_doc = std::make_unique<CServerDoc>();
        CExamRun run(*m_doc, m_exam, 1);
        std::vector<std::string> names;
        ASSERT_TRUE(run.ReadPapers(names));
        EXPECT_EQ(names.size(), c.listed) << c.count;
        CExerciseLibrary exercises(InProgram("Exe"));
        ASSERT_TRUE(exercises.Open());
        EXPECT_EQ(exercises.Names().size(), c.listed) << c.count;
        CExamLibrary libraries(m_exam, 1, 6);
        ASSERT_TRUE(libraries.Open());
        EXPECT_EQ(libraries.Names().size(), c.listed) << c.count;
        m_doc.reset();
    }
}

}  // namespace
