/*
 * Binds the dialect argument of the shared line functions at compile time, so that a block record
 * can call them without naming its dialect. Each method passes its arguments straight on to
 * FanucLexer or FanucWordServices and returns the result unchanged; the rules for return values
 * and output arguments are therefore those of the function called.
 */
#pragma once
// The line operations that both FANUC block records offer, in the dialect of each: the records
// inherit them (static, no state). The milling record splits words with the lathe rule and walks
// the rest with its own.
#include "nc/FanucLexer.h"
#include "nc/FanucWordServices.h"

#include <string>
#include <string_view>

// SplitDialect reaches only GetWordLetters and SplitWords; the other calls that take a dialect get
// D. Leaving it out makes both the same.
template <FanucDialect D, FanucDialect SplitDialect = D>
class FanucLineServices {
public:
    // For "GX10" from 0, Lathe returns 0 with an error text, while Milling returns 1 and
    // valueStart 1.
    static int ReadAddress(std::string_view line, int start, int& valueStart, std::string& errText) {
        return FanucLexer::ReadAddress(line, start, valueStart, errText, D);
    }
    // A comma ends an expression only in Milling: in "#1=#2,R5" the value from 3 ends at 4 there
    // and at 7 in Lathe.
    static int FindValueEnd(std::string_view line, std::string_view prefix, int start, int& end, int& isExpr) {
        return FanucLexer::FindValueEnd(line, prefix, start, end, isExpr, D);
    }
    static int FindClosingBracket(std::string_view line, int start, int& pos) {
        return FanucLexer::FindClosingBracket(line, start, pos);
    }
    // "GX10" from 0 is one token to the line's end in Lathe, but in Milling it ends at 0.
    static int FindTokenEnd(std::string_view line, int start, int& end) {
        return FanucLexer::FindTokenEnd(line, start, end, D);
    }
    static bool IsMacroKeyword(std::string_view letters) { return FanucLexer::IsMacroKeyword(letters); }
    // The calls without a dialect argument behave alike for both records.
    static int CheckBrackets(std::string& line, std::string& errText, int& errPos) {
        return FanucLexer::CheckBrackets(line, errText, errPos);
    }
    static int IsSkippedBlock(std::string& line) { return FanucLexer::IsSkippedBlock(line); }
    static void NormalizeMacroText(std::string& line) { FanucLexer::NormalizeMacroText(line); }
    static int CheckWhileDo(std::string_view line, int& loopId, std::string& errText) {
        return FanucLexer::CheckWhileDo(line, loopId, errText);
    }
    static int CheckEnd(std::string_view line, int& loopId, std::string& errText) {
        return FanucLexer::CheckEnd(line, loopId, errText);
    }
    static int CheckIf(std::string_view line, std::string& errText) { return FanucLexer::CheckIf(line, errText); }
    static int CountTokens(std::string_view line) { return FanucWordServices::CountTokens(line, D); }
    static int GetTokenRange(std::string_view line, int n, int& start, int& end) {
        return FanucWordServices::GetTokenRange(line, n, start, end, D);
    }
    // The bare array is handed on without a check of its room here.
    static void GetWordLetters(std::string_view line, std::string letters[], int& count) {
        FanucWordServices::GetWordLetters(line, letters, count, SplitDialect);
    }
    static void SplitWords(std::string_view line, std::string values[], int& count) {
        FanucWordServices::SplitWords(line, values, count, SplitDialect);
    }
    static int FindWordPosition(std::string_view line, int start, std::string_view word) {
        return FanucWordServices::FindWordPosition(line, start, word, D);
    }
    static int FindWordPositionEx(std::string_view line, int start, std::string_view word) {
        return FanucWordServices::FindWordPositionEx(line, start, word, D);
    }
};
