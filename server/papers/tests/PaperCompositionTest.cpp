/*
 * Checks how questions for a paper are gathered and thinned: ReadLibraryPool collects them from
 * chosen library folders, and ThinPool cuts a pool down in place to a wanted number per type. The
 * first test builds its pool in memory; the second reads the library the fixture writes to disk.
 * Labels identify the questions, with s for type 0 and f for type 3.
 */
#include "server/papers/PaperComposition.h"
#include "server/papers/tests/PaperFixture.h"

#include <random>

namespace {

using Strings = std::vector<std::string>;

class PaperCompositionTest : public PaperFixture {};

TEST_F(PaperCompositionTest, ThinningKeepsTheWantedCountsInLibraryOrderAndRefusesWhatIsMissing) {
    QuestionList pool;
    for (int i = 0; i < 5; ++i) pool.push_back(Question("2025010100000" + std::to_string(i), 0, "s" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) pool.push_back(Question("2025010100010" + std::to_string(i), 3, "f" + std::to_string(i)));
    // A type the language does not count is never drawn from.
    pool.push_back(Question("20250101000200", 8, "x"));
    std::mt19937 engine(7);
    // The modulus keeps each draw within 0 to 32767, and the fixed seed repeats the same draws on
    // every run.
    auto random = [&] { return int(engine() % 32768); };
    struct Case {
        std::vector<int> wanted;
        bool ok;
        size_t singles, fills;
    } cases[] = {
        {{5, 0, 0, 0, 0, 0}, true, 5, 0},
        {{2, 0, 0, 3, 0, 0}, true, 2, 3},
        {{0, 0, 0, 1, 0, 0}, true, 0, 1},
        {{6, 0, 0, 0, 0, 0}, false, 5, 3},
        {{0, 1, 0, 0, 0, 0}, false, 5, 3},
    };
    for (const Case& c : cases) {
        QuestionList copy;
        // ThinPool changes the list it is given, so each case gets fresh copies. A refusal must
        // leave the pool whole: asking for 6 of the 5 singles still counts 5 and 3 afterwards.
        for (const auto& q : pool) copy.push_back(std::make_unique<CEkcncQElem>(*q));
        EXPECT_EQ(ThinPool(copy, c.wanted, 6, random), c.ok);
        const std::vector<int> counts = CountByType(copy, 6);
        EXPECT_EQ(size_t(counts[0]), c.singles);
        EXPECT_EQ(size_t(counts[3]), c.fills);
        EXPECT_EQ(copy.back()->m_pMark.value_or(""), "x");
        // What is kept stays in the pool's order.
        Strings labels = Labels(copy), sorted = labels;
        std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            // Ranks rebuild the pool's order: s3 gives 3, f1 gives 11, x gives 20. The x has no
            // digit, so it skips the digit term.
            auto rank = [](const std::string& l) { return (l[0] == 's' ? 0 : l[0] == 'f' ? 10 : 20) + (l[0] == 'x' ? 0 : l[1] - '0'); };
            return rank(a) < rank(b);
        });
        EXPECT_EQ(labels, sorted);
    }
    // Nothing to draw from: counts of 0 give an empty paper, a count of 1 is refused.
    QuestionList empty;
    EXPECT_TRUE(ThinPool(empty, {0, 0, 0, 0, 0, 0}, 6, random));
    EXPECT_FALSE(ThinPool(empty, {1, 0, 0, 0, 0, 0}, 6, random));
}

TEST_F(PaperCompositionTest, ThePoolReadsTheChosenLibrariesTypeFilesAndNeverLeavesTheExamTree) {
    WriteLibrary("[PAPER]\nLIBNUM=0\n");
    CIniFile ini(m_exam + "/Exam.ini");
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(Labels(ReadLibraryPool(m_exam, ini, {"L1"}, 6)), (Strings{"s1", "s2", "f1", "f2"}));
    EXPECT_TRUE(ReadLibraryPool(m_exam, ini, {"../L1", ".."}, 6).empty());
    // Choosing it again reads it again: no question twice.
    EXPECT_EQ(ReadLibraryPool(m_exam, ini, {"L1"}, 6).size(), 4u);
}

}  // namespace
