// The one answer rule: blanks out of both texts, letters without case, choice letters as a set,
// the question's marks with their decimals; and the letters a choice question offers.
#include "exam/paper/AnswerRule.h"
#include "exam/paper/ChoiceOptions.h"
#include "exam/paper/EkcncQElem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

TEST(AnswerRule, ByTypeOnBlankFreeTextsWithoutCaseKeepingDecimals) {
    struct Case {
        int32_t type;
        std::optional<std::string> correct;
        std::string given;
        double score, marks;
    };
    const Case cases[] = {
        {0, "A", " a ", 2.5, 2.5},
        {0, "A", "B", 2.5, 0},
        {0, "A", "", 2.5, 0},
        {0, std::nullopt, "A", 2.5, 0},
        {0, " A\r\n", "\tA", 1.5, 1.5},
        {1, "AC", " ac ", 3, 3},
        {1, "A C", "CA", 3, 3},
        {1, "AC", "CAA", 3, 3},
        {1, "AC", "ABCD", 3, 0},
        {1, "AC", "A", 3, 0},
        // The trail byte 'A' of a double-byte character is no letter A.
        {1, "AC", "\x83\x41" "C", 3, 0},
        {2, "T", "t", 1, 1},
        {2, "T", "F", 1, 0},
        // Blanks inside the reference count as little as those in the answer.
        {3, "M8 X1.25", "M 8 x 1.25", 0.5, 0.5},
        {3, "M8X1.25", "M8X1.26", 4, 0},
        // The full-width space is a blank too.
        {3, "\xCA\xFD\xA1\xA1\xBF\xD8", "\xCA\xFD\xBF\xD8", 2, 2},
        // Upper-casing must not turn the trail byte 'a' of "\x88\x61" into 'A' ("\x88\x41" is
        // another character).
        {3, "\x88\x41", "\x88\x61", 4, 0},
        {0, "\x88\x61" "B", " \x88\x61" "b", 1, 1},
        {3, " ", " ", 1, 0},
        {4, "essay", "essay", 5, 0},
        {5, "essay", "essay", 5, 0},
        {9, "essay", "essay", 5, 0},
        {0, "A", "A", std::nan(""), 0},
    };
    for (const Case& c : cases) {
        CEkcncQElem e;
        e.m_nType = c.type;
        e.m_pAnswer = c.correct;
        e.m_dScore = c.score;
        e.SetGivenAnswer(c.given);
        EXPECT_DOUBLE_EQ(e.Grade(), c.marks) << c.type << " '" << c.given << "' against '" << c.correct.value_or("(none)") << "'";
        EXPECT_DOUBLE_EQ(MarksEarned(c.type, c.correct, c.given, c.score), c.marks);
    }
}

std::string Letters(unsigned set) {
    std::string letters;
    for (int i = 0; i < 10; ++i)
        if (set & (1u << i)) letters += char('A' + i);
    return letters;
}

TEST(ChoiceOptions, MarkedLettersAndTheLettersOfTheAnswer) {
    const struct {
        const char* question;
        char letter;
        bool offered;
    } markers[] = {
        {"Axis? A. x B. y C. z", 'C', true},
        {"C. text", 'C', false},
        {"C. text C. again", 'C', true},
        {"Axis? A. x", 'C', false},
        {"Axis?\nC x", 'C', true},
        {"Axis? C: x", 'C', true},
        {"Axis? C\xA1\xA2x", 'C', true},
        {"Axis? C\xA3\xBAx", 'C', true},
        {"Axis? C\xA3\xAEx", 'C', true},
        // The trail byte 'C' of "\x81\x43" followed by ". " is no option C.
        {"Axis? \x81\x43. x", 'C', false},
        {"Axis? D. x", 'C', false},
    };
    for (const auto& c : markers) EXPECT_EQ(HasChoiceMarker(c.question, c.letter), c.offered) << c.question;

    const struct {
        const char* question;
        const char* answer;
        const char* offered;  // OfferedLetters
        const char* toOffer;  // LettersToOffer
        const char* unmarked;
    } cases[] = {
        {"Axis? A. x B. y C. z", "A", "ABC", "ABC", ""},
        // Options written without a recognised marker: the answer's letter is offered all the same.
        {"G00? A rapid B feed C arc D dwell", "D", "ABCD", "ABCD", "D"},
        {"G00? A rapid B feed C arc D dwell", "A", "AB", "ABCD", ""},
        {"(A) x (B) y (C) z", "AC", "ABC", "ABC", "C"},
        {"Which? A. 1 B. 2 F. 6", "B", "ABF", "ABCDEF", ""},
        {"Plain question", "", "AB", "AB", ""},
        {"A\xA1\xA2x B\xA1\xA2y E\xA1\xA2z", "E", "ABCDE", "ABCDE", ""},
        // "DIN" is no option D, nor the trail byte 'E' of "\x81\x45".
        {"DIN thread? A x B y \x81\x45 z", "B", "AB", "AB", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Letters(OfferedLetters(c.question, c.answer)), c.offered) << c.question << " / " << c.answer;
        EXPECT_EQ(LettersToOffer(c.question, c.answer), c.toOffer) << c.question << " / " << c.answer;
        EXPECT_EQ(UnmarkedAnswerLetters(c.question, c.answer), c.unmarked) << c.question << " / " << c.answer;
    }
}

}  // namespace
