#include "server/papers/AnsweredPapers.h"

#include "exam/paper/EkcncPaper.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(AutoMark, TheTrimmedBlankFreeReferenceAgainstTheAnswerAsWritten) {
    struct Case {
        const char* what;
        std::optional<std::string> reference;
        std::string answer;
        double before, after;
    };
    const Case cases[] = {
        {"blanks around and between, other case", " A B ", "ab", 0, 4},
        {"the answer is not trimmed", "AB", " AB", 4, 0},
        {"no answer", "A", "", 4, 0},
        {"no reference keeps what was given", std::nullopt, "x", 3, 3},
        {"a tab trimmed from the reference", "\tT\r\n", "t", 0, 4},
        // "数控" with a blank in it and after it.
        {"double-byte characters", "\xCA\xFD \xBF\xD8 ", "\xCA\xFD\xBF\xD8", 0, 4},
        // 0x81 0x41 and 0x81 0x61 are two characters: a trail byte is no letter.
        {"a trail byte that looks like a letter", "\x81\x41", "\x81\x61", 4, 0},
        {"a wrong answer", "C", "D", 4, 0},
        {"no reference, a negative mark kept", std::nullopt, "", -2, -2},
    };
    CEkcncPaper paper;
    for (const Case& c : cases) {
        auto question = std::make_unique<CEkcncQElem>();
        question->m_pAnswer = c.reference;
        question->m_pGivenAnswer = c.answer;
        question->m_dScore = 4;
        question->m_dObtained = c.before;
        paper.m_elements.push_back(std::move(question));
    }
    AutoMark(paper);
    double expected = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_DOUBLE_EQ(paper.m_elements[i]->m_dObtained, cases[i].after) << cases[i].what;
        if (cases[i].after > 0) expected += cases[i].after;
    }
    // The negative mark does not lower the total.
    EXPECT_DOUBLE_EQ(paper.m_dObtainedScore, expected);
}

}  // namespace
