#pragma once
// The one rule by which an answer earns its marks, on the student's side (practice papers, which
// carry their reference answers) and on the teacher's (every handed-in paper, and Auto mark):
// both texts without any blank (spaces, tabs, line breaks, the full-width space), letters without
// case; single choice, true/false and fill-in answers equal, a multiple choice the same set of
// letters A-J. The marks are the question's as they stand, decimals kept. Explanations and
// answers in words (type 4 and above) are the teacher's to mark.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CEkcncPaper;

// The types the rule marks: 0 to 3.
bool IsMarkedByRule(int32_t type);
// The text as the rule compares it: blanks removed, letters upper-case (CP936, never inside a
// double-byte character).
std::string ComparableAnswer(std::string_view text);
// The marks the given answer earns: the question's marks when it is right, else 0 (also for no
// reference, an empty answer, a type the rule does not mark, or marks that are no number).
double MarksEarned(int32_t type, const std::optional<std::string>& reference, std::string_view given, double marks);
// The paper's obtained score: the sum of its questions' obtained marks above 0.
double ObtainedTotal(const CEkcncPaper& paper);
