/*
 * Judges key-in text by its first letter: O goes to CheckONumber, G to CheckGWord, and the rest is
 * accepted.
 */
#include "nc/FanucProgramWord.h"

#include "common/AppGlobals.h"
#include "state/SpecialGCode.h"

#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int CheckONumber(std::string_view text) {
    // Five characters are the O and four digits: O1234 passes, O12345 does not, and a lone O
    // passes.
    if (text.find(';') != std::string_view::npos || text.size() > 5) return 0;
    for (char c : text.substr(1))
        if (!IsDigit(c)) return 0;
    return 1;
}

int CheckGWord(std::string_view text) {
    // Accepts the beginnings of GOTO, so the word can be keyed in letter by letter.
    if (text == "G" || text == "GO" || text == "GOT" || text.substr(0, 4) == "GOTO") return 1;
    std::string candidate = "G";
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (!IsDigit(c) && c != '.') {
            if (c == '*') return 0;
            break;
        }
        if (c == '.' && i + 1 < text.size() && text[i + 1] == ';') return 0;
        candidate += c;
    }
    const size_t n = candidate.size();
    const bool hasPoint = candidate.find('.') != std::string::npos;
    // Four characters with a closing point, such as G54., pass as an unfinished G54.1; G5.1 is
    // refused, and G123 must be in the special code table.
    if (n == 4) {
        if (candidate.back() == '.') return 1;
        if (hasPoint) return 0;
        return FindSpecialGCode(candidate) >= 0 ? 1 : 0;
    }
    if (n == 5 && hasPoint) return FindSpecialGCode(candidate) >= 0 ? 1 : 0;
    return (n == 2 || n == 3) && !hasPoint ? 1 : 0;
}

}  // namespace

int CheckProgramWord(std::string_view text) {
    // The key-in buffer is a zero-terminated string.
    text = text.substr(0, text.find('\0'));
    int kind = GetCurrentMachineKind();
    if (kind < MACHINE_FANUC_TC || kind > MACHINE_FANUC_MD || text.empty()) return 1;
    if (text[0] == 'O') return CheckONumber(text);
    if (text[0] == 'G') return CheckGWord(text);
    return 1;
}
