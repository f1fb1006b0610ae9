#pragma once
// The word services of the FANUC program, MDI and block pages: editor tokens (as the cursor
// sees them) and words (address and value, as the parser sees them), counted, located, split and
// searched. Each works on its own copy of the line.
#include "nc/FanucLexer.h"

#include <string>
#include <string_view>

class FanucWordServices {
public:
    static constexpr int kMaxWords = 10;

    // 0 for a bracket error or an empty line.
    static int CountTokens(std::string_view line, FanucDialect dialect);
    // 1 found (start and end inclusive; n equal to the token count gives the append position),
    // 0 fewer tokens, 2 empty line.
    static int GetTokenRange(std::string_view line, int n, int& start, int& end, FanucDialect dialect);
    // At most kMaxWords entries; a bracket error leaves count and the array untouched.
    static void GetWordLetters(std::string_view line, std::string letters[], int& count, FanucDialect dialect);
    static void SplitWords(std::string_view line, std::string values[], int& count, FanucDialect dialect);
    // Backward: the largest word index not above start whose word is word; forward: the smallest
    // not below start. -1 none or empty line, 0 unbalanced comment parentheses.
    static int FindWordPosition(std::string_view line, int start, std::string_view word, FanucDialect dialect);
    static int FindWordPositionEx(std::string_view line, int start, std::string_view word, FanucDialect dialect);
};
