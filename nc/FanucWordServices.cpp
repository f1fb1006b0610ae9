/*
 * Offers two views of a FANUC line: editor tokens, found by repeated FindTokenEnd calls, and
 * address-value words, found by WalkWords. The word functions first run Prepare and then hand
 * WalkWords a visitor that collects or compares. Positions and indexes refer to the trimmed copy,
 * so blanks at the start of the caller's line are not counted.
 */
#include "nc/FanucWordServices.h"

#include "state/ProgramNames.h"

#include <functional>

namespace {

using Address = FanucLexer::Address;
using AddressKind = FanucLexer::AddressKind;

// Comment removed, upper-cased and trimmed; false for a bracket error.
bool Prepare(std::string_view line, std::string& copy) {
    copy.assign(line);
    std::string errText;
    int errPos = 0;
    if (!FanucLexer::CheckBrackets(copy, errText, errPos)) return false;
    copy = TrimText(UpperText(copy));
    return true;
}

struct Word {
    int index = 0;
    int start = 0;       // the address's first character
    int valueStart = 0;
    int valueEnd = -1;   // last character of the value
    std::string address;
};

// Walks the words of a prepared line; visit returns false to stop. prefix empty: each word's own
// address is the prefix of its value.
void WalkWords(const std::string& line, std::string_view prefix, FanucDialect dialect,
               const std::function<bool(const Word&)>& visit, int maxWords = 1 << 30) {
    int p = 0;
    for (int index = 0; index < maxWords; ++index) {
        Address a = FanucLexer::ReadAddressEx(line, p, dialect);
        if (a.kind != AddressKind::Valid) return;
        Word w;
        w.index = index;
        w.start = a.wordStart;
        w.valueStart = a.valueStart;
        w.address = a.text;
        int isExpr = 0;
        int end = a.valueStart - 1;
        // When a search word is given it replaces the address as prefix, so that the value's end
        // is judged against the word looked for. A failed search leaves the word with an empty
        // value.
        if (!FanucLexer::FindValueEnd(line, prefix.empty() ? std::string_view(a.text) : prefix, a.valueStart, end,
                                      isExpr, dialect))
            end = a.valueStart - 1;
        w.valueEnd = end;
        if (!visit(w)) return;
        // The next word must start beyond p, or the same place would be read again without end.
        if (end + 1 <= p) return;  // nothing consumed: the walk could not go on
        p = end + 1;
    }
}

std::string Slice(const std::string& s, int from, int to) {  // from .. to inclusive, clamped
    from = std::max(from, 0);
    to = std::min(to, int(s.size()) - 1);
    return to >= from ? s.substr(size_t(from), size_t(to - from + 1)) : std::string();
}

int FindWord(std::string_view line, int start, std::string_view word, FanucDialect dialect, bool forward) {
    std::string copy;
    if (!Prepare(line, copy)) return 0;
    if (copy.empty()) return -1;
    int result = -1;
    WalkWords(copy, word, dialect, [&](const Word& w) {
        // Address and value are trimmed apart, so blanks between them do not prevent a match. The
        // searched word is compared as passed and must be in upper case like the copy.
        std::string joined = TrimText(Slice(copy, w.start, w.valueStart - 1)) + TrimText(Slice(copy, w.valueStart, w.valueEnd));
        if (joined == word) {
            if (forward && w.index >= start) {
                result = w.index;
                return false;
            }
            // Keeps overwriting the result while the walk goes on, so the last match not above
            // start remains. With matches at 1 and 4 and start 3, backward gives 1 and forward
            // gives 4.
            if (!forward && w.index <= start) result = w.index;
        }
        return true;
    });
    return result;
}

}  // namespace

int FanucWordServices::CountTokens(std::string_view line, FanucDialect dialect) {
    std::string copy;
    if (!Prepare(line, copy) || copy.empty()) return 0;
    // A line that is not empty has at least one token; each further search that starts inside the
    // text adds one.
    int count = 1, end = 0;
    int r = FanucLexer::FindTokenEnd(copy, 0, end, dialect);
    while (r == 1 && end + 1 < int(copy.size())) {
        r = FanucLexer::FindTokenEnd(copy, end + 1, end, dialect);
        ++count;
    }
    return count;
}

int FanucWordServices::GetTokenRange(std::string_view line, int n, int& start, int& end, FanucDialect dialect) {
    start = end = 0;
    std::string copy = TrimText(UpperText(line));
    if (copy.empty()) return 2;
    const int length = int(copy.size());
    // One past the last token is the append position: with three tokens, n = 3 gives the text's
    // length for both start and end.
    if (n == CountTokens(copy, dialect)) {
        start = end = length;
        return 1;
    }
    int tokenEnd = 0;
    // If no end is found for the first token, the whole line is the range, whatever n is.
    if (!FanucLexer::FindTokenEnd(copy, 0, tokenEnd, dialect)) {
        start = 0;
        end = length - 1;
        return 1;
    }
    if (n <= 0) {
        end = tokenEnd;
        return 1;
    }
    for (int i = 1; i <= n; ++i) {
        int previous = tokenEnd;
        int r = FanucLexer::FindTokenEnd(copy, previous + 1, tokenEnd, dialect);
        // Tested before r, so the requested token's range is returned even when the search for its
        // end gave 0.
        if (i == n) {
            start = previous + 1;
            end = tokenEnd;
            return 1;
        }
        if (r == 0) return 0;
    }
    return 0;
}

void FanucWordServices::GetWordLetters(std::string_view line, std::string letters[], int& count,
                                       FanucDialect dialect) {
    std::string copy;
    if (!Prepare(line, copy)) return;
    count = 0;
    if (copy.empty()) return;
    WalkWords(copy, {}, dialect, [&](const Word& w) {
        // The walk's limit is the only bound on count, so the caller's array must have room for
        // kMaxWords entries.
        letters[count++] = std::string(1, copy[size_t(w.start)]);
        return true;
    }, kMaxWords);
}

void FanucWordServices::SplitWords(std::string_view line, std::string values[], int& count, FanucDialect dialect) {
    std::string copy;
    if (!Prepare(line, copy)) return;
    count = 0;
    if (copy.empty()) return;
    WalkWords(copy, {}, dialect, [&](const Word& w) {
        // Starts after the address's first character: X10. gives 10. and #5=3 gives 5=3.
        values[count++] = Slice(copy, w.start + 1, w.valueEnd);
        return true;
    }, kMaxWords);
}

int FanucWordServices::FindWordPosition(std::string_view line, int start, std::string_view word, FanucDialect dialect) {
    return FindWord(line, start, word, dialect, false);
}

int FanucWordServices::FindWordPositionEx(std::string_view line, int start, std::string_view word,
                                          FanucDialect dialect) {
    return FindWord(line, start, word, dialect, true);
}
