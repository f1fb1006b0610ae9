#include "exam/paper/AnswerRule.h"

#include "exam/paper/EkcncPaper.h"
#include "platform/Codepage.h"

#include <cmath>

namespace {

// The letters A-J a choice answer names, as a bit set (a trail byte is no letter).
unsigned LetterSet(std::string_view answer) {
    unsigned set = 0;
    for (char letter = 'A'; letter <= 'J'; ++letter)
        if (kt::Cp936FindChar(answer, letter) != std::string::npos) set |= 1u << (letter - 'A');
    return set;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

bool IsMarkedByRule(int32_t type) { return type >= 0 && type <= 3; }

std::string ComparableAnswer(std::string_view text) {
    std::string kept;
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (kt::IsCp936LeadByte(c) && at + 1 < text.size()) {
            // The full-width space is a blank as well.
            if (!(c == 0xA1 && static_cast<unsigned char>(text[at + 1]) == 0xA1)) kept.append(text.substr(at, 2));
            at += 2;
            continue;
        }
        if (!IsBlank(char(c))) kept += char(c);
        ++at;
    }
    return kt::Cp936Upper(kept);
}

double MarksEarned(int32_t type, const std::optional<std::string>& reference, std::string_view given, double marks) {
    if (!reference || !IsMarkedByRule(type) || std::isnan(marks)) return 0.0;
    const std::string answer = ComparableAnswer(given), right = ComparableAnswer(*reference);
    if (answer.empty() || right.empty()) return 0.0;
    // Ticking every box must not earn the marks: the letters must be exactly the right ones.
    const bool letters = type == 1 && LetterSet(right) != 0;
    const bool correct = letters ? LetterSet(answer) == LetterSet(right) : answer == right;
    return correct ? marks : 0.0;
}

double ObtainedTotal(const CEkcncPaper& paper) {
    double total = 0.0;
    for (const auto& question : paper.m_elements)
        if (question->m_dObtained > 0) total += question->m_dObtained;
    return total;
}
