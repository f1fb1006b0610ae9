// Grading of one question: trimmed, upper-cased copies compared by type, the marks truncated to a
// whole number.
#include "exam/paper/EkcncQElem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

TEST(Grade, ByTypeOnTrimmedUpperCasedAnswers) {
    struct Case {
        int32_t type;
        std::optional<std::string> correct;
        std::string given;
        double score;
        int marks;
    };
    const Case cases[] = {
        {0, "A", " a ", 2.5, 2},
        {0, "A", "B", 2.5, 0},
        {0, "A", "", 2.5, 0},
        {0, std::nullopt, "A", 2.5, 0},
        {0, "A", "A", -2.5, -2},
        {1, "AC", " ac ", 3, 3},
        {1, "AC", "CA", 3, 3},
        {1, "AC", "CAA", 3, 3},
        {1, "AC", "ABCD", 3, 0},
        {1, "AC", "A", 3, 0},
        // The trail byte 'A' of a double-byte character is no letter A.
        {1, "AC", "\x83\x41" "C", 3, 0},
        {2, "T", "t", 1, 1},
        {2, "T", "F", 1, 0},
        {3, "M8X1.25", "M 8 x 1.25", 4, 4},
        {3, "M8X1.25", "M8X1.26", 4, 0},
        // Upper-casing must not turn the trail byte 'a' of "\x88\x61" into 'A' ("\x88\x41" is
        // another character).
        {3, "\x88\x41", "\x88\x61", 4, 0},
        {0, "\x88\x61" "B", " \x88\x61" "b", 1, 1},
        {4, "essay", "essay", 5, 0},
        {5, "essay", "essay", 5, 0},
        {9, "essay", "essay", 5, 0},
    };
    for (const Case& c : cases) {
        CEkcncQElem e;
        e.m_nType = c.type;
        e.m_pAnswer = c.correct;
        e.m_dScore = c.score;
        e.SetGivenAnswer(c.given);
        EXPECT_EQ(e.Grade(), c.marks) << c.type << " '" << c.given << "' against '" << c.correct.value_or("(none)") << "'";
    }
}

TEST(Grade, MarksNoIntHoldsAreCut) {
    CEkcncQElem e;
    e.m_pAnswer = "A";
    e.SetGivenAnswer("A");
    const struct {
        double score;
        int marks;
    } cases[] = {{1e300, INT32_MAX}, {-1e300, INT32_MIN}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        e.m_dScore = c.score;
        EXPECT_EQ(e.Grade(), c.marks) << c.score;
    }
}

}  // namespace
