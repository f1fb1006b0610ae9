/*
 * Checks AutoMark by handing it papers built in memory and reading back the marks of the questions
 * and the paper's total. One test walks a table of answers with the mark held before and the mark
 * due after. The other lets the paper's own Write set the total first, and AutoMark must then
 * arrive at the same number.
 */
#include "server/papers/AnsweredPapers.h"

#include "exam/paper/EkcncPaper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

TEST(AutoMark, TheStudentProgramsRuleAndTheTeachersOwnMarks) {
    struct Case {
        const char* what;
        int32_t type;
        std::optional<std::string> reference;
        std::string answer;
        // Where the two differ, the old mark has to be overwritten, upwards or downwards; where
        // they are equal, it has to survive.
        double before, after;
    };
    const Case cases[] = {
        {"blanks around and between, other case", 0, " A B ", "ab", 0, 2.5},
        {"blanks of the answer count as little", 0, "AB", " A B", 2.5, 2.5},
        {"no answer", 0, "A", "", 2.5, 0},
        {"no reference keeps what was given", 3, std::nullopt, "x", 1.5, 1.5},
        {"a tab trimmed from the reference", 2, "\tT\r\n", "t", 0, 2.5},
        // "数控" with a blank in it and after it.
        {"double-byte characters", 3, "\xCA\xFD \xBF\xD8 ", "\xCA\xFD\xBF\xD8", 0, 2.5},
        // 0x81 0x41 and 0x81 0x61 are two characters: a trail byte is no letter.
        {"a trail byte that looks like a letter", 3, "\x81\x41", "\x81\x61", 2.5, 0},
        {"a multiple choice as a set of letters", 1, "AC", "CA", 0, 2.5},
        {"a wrong answer", 0, "C", "D", 2.5, 0},
        {"an explanation keeps the teacher's marks", 4, "a cycle", "a cycle", 1.5, 1.5},
        {"no reference, a negative mark kept", 0, std::nullopt, "", -2, -2},
    };
    CEkcncPaper paper;
    for (const Case& c : cases) {
        auto question = std::make_unique<CEkcncQElem>();
        question->m_nType = c.type;
        question->m_pAnswer = c.reference;
        question->m_pGivenAnswer = c.answer;
        question->m_dScore = 2.5;
        question->m_dObtained = c.before;
        paper.m_elements.push_back(std::move(question));
    }
    AutoMark(paper);
    double expected = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_DOUBLE_EQ(paper.m_elements[i]->m_dObtained, cases[i].after) << cases[i].what;
        // The positive marks sum to 15.5: five of 2.5 and two of 1.5. Counting the -2 would give
        // 13.5.
        if (cases[i].after > 0) expected += cases[i].after;
    }
    // The negative mark does not lower the total.
    EXPECT_DOUBLE_EQ(paper.m_dObtainedScore, expected);
}

TEST(AutoMark, GivesThePaperTheScoreTheStudentProgramGaveIt) {
    // A practice paper marked by the student program: Auto mark changes nothing of it.
    CEkcncPaper paper;
    const struct {
        int32_t type;
        const char* reference;
        const char* answer;
        // Case and blanks do not matter, and BA is the same set as A B, so three answers match. F
        // against T and G20 against G21 earn nothing, which leaves 10.5 of 13.5.
        double score;
    } questions[] = {{0, "D", "d", 2.5}, {1, "A B", "BA", 3.5}, {2, "F", "T", 1}, {3, "M8X1.25", "m8 x 1.25", 4.5},
                     {3, "G20", "G21", 2}};
    for (const auto& q : questions) {
        auto question = std::make_unique<CEkcncQElem>();
        question->m_nType = q.type;
        question->m_pAnswer = q.reference;
        question->SetGivenAnswer(q.answer);
        question->m_dScore = q.score;
        paper.m_elements.push_back(std::move(question));
    }
    // Write is called for the total it leaves in m_dObtainedScore. The bytes go to a temporary
    // file that is gone once closed.
    std::FILE* sink = std::tmpfile();
    ASSERT_TRUE(paper.Write(sink, "stu1"));
    std::fclose(sink);
    const double atHandIn = paper.m_dObtainedScore;
    EXPECT_DOUBLE_EQ(atHandIn, 2.5 + 3.5 + 4.5);
    AutoMark(paper);
    EXPECT_DOUBLE_EQ(paper.m_dObtainedScore, atHandIn);
}

}  // namespace
