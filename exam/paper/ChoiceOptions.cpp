/*
 * Turns question and answer texts into sets of letters A-J, held as bit masks with bit 0 for A,
 * and back into strings of letters. One scan looks for markers in fixed forms, a looser one walks
 * the text for letters standing alone; LettersToOffer joins both with the answer's letters and
 * closes the gaps below the highest. The scans go by CP936 character, because a trail byte can
 * have the value of a capital letter.
 */
#include "exam/paper/ChoiceOptions.h"

#include "platform/Codepage.h"

namespace {

constexpr int kLetters = 10;

// The letters A-J of a text at character starts, as a bit set.
unsigned LettersIn(std::string_view text) {
    unsigned set = 0;
    for (int i = 0; i < kLetters; ++i)
        if (kt::Cp936FindChar(text, char('A' + i)) != std::string::npos) set |= 1u << i;
    return set;
}

// Every letter from A up to the highest one of the set.
unsigned UpToHighest(unsigned set) {
    // A shift by i leaves something exactly while i is not above the highest bit: C and E
    // (0b10100) give 0b11111, and an empty set stays empty.
    unsigned all = 0;
    for (int i = 0; i < kLetters; ++i)
        if (set >> i) all |= 1u << i;
    return all;
}

bool StartsWith(std::string_view text, size_t at, std::string_view part) {
    // The size test comes first because compare throws when at lies past the end.
    return text.size() >= at + part.size() && text.compare(at, part.size(), part) == 0;
}

}  // namespace

bool HasChoiceMarker(const std::string& question, char c) {
    const std::string markers[] = {
        std::string{c} + ": ", std::string{c} + ". ", std::string{c} + "\xA3\xAE", std::string{c} + "\xA1\xA2",
        std::string{c} + "\xA3\xBA", std::string{'\n', c, ' '},
    };
    for (const std::string& marker : markers) {
        // Only at a character boundary: the letter (or the line feed) is a single-byte character.
        for (size_t at = kt::Cp936FindChar(question, marker[0], 1); at != std::string::npos;
             at = kt::Cp936FindChar(question, marker[0], at + 1))
            if (question.compare(at, marker.size(), marker) == 0) return true;
    }
    return false;
}

unsigned OfferedLetters(const std::string& question, std::string_view answer) {
    // A and B are set without a look at the text. If only C is marked and the answer is E, the
    // result is 0b11111, so D comes along.
    unsigned set = 0b11;
    for (int i = 2; i < kLetters; ++i)
        if (HasChoiceMarker(question, char('A' + i))) set |= 1u << i;
    return set | UpToHighest(LettersIn(answer));
}

unsigned NamedLetters(std::string_view question) {
    unsigned set = 0;
    for (size_t at = 0; at < question.size();) {
        // A lead byte at the very end has no partner and counts as one byte, so the walk never
        // reads or steps past the text.
        const size_t length = kt::IsCp936LeadByte(static_cast<unsigned char>(question[at])) && at + 1 < question.size() ? 2 : 1;
        const char c = question[at];
        if (length == 1 && c >= 'A' && c < 'A' + kLetters) {
            // A trail byte is never a blank, a line break or "(": the character before is one.
            const char before = at == 0 ? ' ' : question[at - 1];
            const bool lone = before == ' ' || before == '\n' || before == '\t' || before == '(';
            const size_t next = at + 1;
            const bool ends = next == question.size() ||
                              std::string_view(" \t\r\n.:)").find(question[next]) != std::string_view::npos ||
                              StartsWith(question, next, "\xA1\xA2") || StartsWith(question, next, "\xA3\xAE") ||
                              StartsWith(question, next, "\xA3\xBA");
            if (lone && ends) set |= 1u << (c - 'A');
        }
        at += length;
    }
    return set;
}

std::string LettersToOffer(const std::string& question, std::string_view reference) {
    // For "A rapid B feed C dwell" with reference B, the marker scan yields only A and B; the
    // looser scan adds C, and the result is "ABC".
    const unsigned set = UpToHighest(OfferedLetters(question, reference) | NamedLetters(question));
    std::string letters;
    for (int i = 0; i < kLetters; ++i)
        if (set & (1u << i)) letters += char('A' + i);
    return letters;
}

std::string UnmarkedAnswerLetters(const std::string& question, std::string_view reference) {
    std::string missing;
    const unsigned named = LettersIn(reference);
    // Starts at C because A and B are offered without a marker. Reference "ACE" with only C marked
    // gives "E".
    for (int i = 2; i < kLetters; ++i)
        if ((named & (1u << i)) && !HasChoiceMarker(question, char('A' + i))) missing += char('A' + i);
    return missing;
}
