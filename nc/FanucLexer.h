#pragma once
// The character rules of FANUC program lines, shared by the lathe and the milling block records:
// where a word's address ends and its value begins, where a value or an editor token ends, which
// brackets belong together, the comment, optional block skip, the short macro keywords and the
// macro control lines. Positions are zero-based byte indexes; letters compare upper-cased. Error
// texts are the "CNCCODE" texts of the main language file, formatted with the line; the checks
// only fill them, they show nothing. No scanner reads outside the line, whatever it holds.
#include <string>
#include <string_view>

enum class FanucDialect { Lathe, Milling };

class FanucLexer {
public:
    enum class AddressKind {
        None,     // no address at the start position (nothing more on the line)
        Valid,
        Invalid,  // errText holds LINEERROR1
        Percent,  // the line ends at a '%'
    };
    struct Address {
        AddressKind kind = AddressKind::None;
        std::string text;    // upper-cased, blanks left out
        int wordStart = 0;   // first character of the address
        int valueStart = 0;  // first character after it
        std::string errText;
    };

    static Address ReadAddressEx(std::string_view line, int start, FanucDialect dialect);
    // 1 for a valid address or a '%' (valueStart is then not written), 0 otherwise.
    static int ReadAddress(std::string_view line, int start, int& valueStart, std::string& errText,
                           FanucDialect dialect);
    static int FindValueEnd(std::string_view line, std::string_view prefix, int start, int& end, int& isExpr,
                            FanucDialect dialect);
    static int FindClosingBracket(std::string_view line, int start, int& pos);
    static int FindTokenEnd(std::string_view line, int start, int& end, FanucDialect dialect);
    // Removes the comment in parentheses; errPos -2 for an empty line or "%".
    static int CheckBrackets(std::string& line, std::string& errText, int& errPos);
    // 1 when the line is skipped; otherwise a leading '/' is dropped. Blanks are removed either way.
    static int IsSkippedBlock(std::string& line);
    static void NormalizeMacroText(std::string& line);
    static int CheckWhileDo(std::string_view line, int& loopId, std::string& errText);
    static int CheckEnd(std::string_view line, int& loopId, std::string& errText);
    static int CheckIf(std::string_view line, std::string& errText);
    static bool IsMacroKeyword(std::string_view letters);

    // Whether the text formatted "#%d=" for some n in 0 ... 7999 gives the address; n out.
    static bool IsVariableAddress(std::string_view address, int& n);
    // A "CNCCODE" text of the main language file formatted with the arguments.
    static std::string CncText(const char* key, std::string_view line);
};
