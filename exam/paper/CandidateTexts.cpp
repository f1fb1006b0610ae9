/*
 * Keeps one process-wide set of candidate texts and replaces it as a whole, only after the trimmed
 * name, unit, number and seat have all proved non-empty.
 */
#include "exam/paper/CandidateTexts.h"

namespace {

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

CandidateTexts& GetCandidateTexts() {
    static CandidateTexts texts;
    return texts;
}

std::string AcceptCandidateTexts(const CandidateTexts& typed) {
    const CandidateTexts t{Trimmed(typed.name), Trimmed(typed.unit), Trimmed(typed.number), Trimmed(typed.seat),
                           Trimmed(typed.note)};
    // The order decides which key is reported: with unit and seat both empty the result is UNIT,
    // and the stored texts stay as they were.
    const std::pair<const std::string*, const char*> required[] = {
        {&t.name, "NAME"}, {&t.unit, "UNIT"}, {&t.number, "NUMBER"}, {&t.seat, "SEATNO"}};
    for (const auto& [text, key] : required)
        if (text->empty()) return key;
    GetCandidateTexts() = t;
    return {};
}
