// Reading a block: skip check, comments, the address table, values and expressions, and the
// G, M and LCYC tables.
#include "nc/NcTexts.h"
#include "nc/SiemensCodeClass.h"
#include "nc/SiemensWordText.h"

#include "platform/TextFormat.h"
#include "state/ExprCalculator.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kSiemens = "CODESIEMENS802D";

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

void TrimInPlace(std::string& s) {
    const std::string_view kept = TrimView(s);
    if (kept.size() == s.size()) return;
    // kept points into s, so its offset is taken before anything is erased; the tail goes first
    // because erasing the front would shift the indices.
    const size_t first = size_t(kept.data() - s.data());
    s.erase(first + kept.size());
    s.erase(0, first);
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares exactly, so the caller passes upper case. R5= and R249= are known; R05=, R250= and a
// bare R are not.
bool IsKnownAddress(const std::string& a) {
    if (a.size() == 1) {
        switch (a[0]) {
        case 'N': case 'G': case 'X': case 'Y': case 'Z': case 'I': case 'J':
        case 'K': case 'F': case 'S': case 'T': case 'D': case 'M': return true;
        default: return false;
        }
    }
    static const char* const kTable[] = {"N",  "G",  "X",   "Y",    "Z",    "I",    "J",    "K",  "F",
                                         "S",  "X=", "Y=",  "Z=",   "I=",   "J=",   "K=",   "F=", "S=",
                                         "T",  "D",  "M",   "AR=",  "CR",   "CR=",  "CHF=", "RND=",
                                         "RPL=", "LCYC", "IF", "IX=", "JY=", "KZ=", "RET"};
    for (const char* entry : kTable)
        if (a == entry) return true;
    // R0= .. R249=, written without leading zeros.
    if (a.size() < 3 || a.size() > 5 || a[0] != 'R' || a.back() != '=') return false;
    std::string_view digits(a.data() + 1, a.size() - 2);
    if (digits.size() > 1 && digits[0] == '0') return false;
    int n = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return false;
        n = n * 10 + (c - '0');
    }
    return n <= 249;
}

// The value as the integer that a truncation toward zero gives, saturated to int32.
long long TruncatedValue(double v) {
    // NaN fails both range tests below and needs its own. The limits are checked before the cast
    // because converting a double too large for the integer type is undefined: 1e12 gives
    // 2147483647, -1.9 gives -1.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483648LL;
    return (long long)std::trunc(v);
}

bool ParseNumber(std::string_view text, double& value) { return siemens::ParseNumber(text, value); }

}  // namespace

void SiemensCodeClass::Report(const char* key, const std::string& text) {
    m_strErrorKey = key;
    ReportNcError(text);
}

// With skipping on, the slash stays in the line and 1 comes back. With it off, one slash goes: "/
// N10" becomes " N10", and ParseBlock trims the blank.
int SiemensCodeClass::CheckSkipBlock(std::string& line) const {
    TrimInPlace(line);
    if (line.empty() || line[0] != '/') return 0;
    if (m_bSkipBlocks) return 1;
    line.erase(0, 1);
    return 0;
}

// status is written only for an empty or "%" line, so the caller has to set it beforehand. The "%"
// counts only as the first character after trimming.
int SiemensCodeClass::StripComment(std::string& line, int& status) const {
    TrimInPlace(line);
    if (line.empty() || line[0] == '%') {
        status = -2;
        return 1;
    }
    size_t at = line.find(';');
    if (at != std::string::npos) line.erase(at);
    return 1;
}

// Collects one address into m_strAddress, upper-cased, and leaves end where its value begins. In
// "R12=1.5" that is "R12=" and 4; in "G17" it is "G" and 1, since digits belong to an address only
// after a leading R. An unknown address only fills error and the key; showing it is left to
// ParseBlock and CheckBlockSyntax.
int SiemensCodeClass::ReadAddress(const std::string& text, int start, int& end, std::string& error) {
    error.clear();
    m_strAddress.clear();
    const int n = int(text.size());
    int i = std::max(start, 0);
    bool blankSeen = false;
    while (i < n) {
        char c = Upper(text[size_t(i)]);
        if (c == ' ') {
            // One blank is passed over, so "X =5" still reads as "X="; a second one ends the
            // address.
            if (blankSeen) break;
            blankSeen = true;
            ++i;
            continue;
        }
        if (IsLetter(c)) {
            m_strAddress += c;
            ++i;
            continue;
        }
        if (c == '=') {
            m_strAddress += c;
            ++i;
            break;
        }
        if (IsDigit(c) && !m_strAddress.empty() && m_strAddress[0] == 'R') {
            m_strAddress += c;
            ++i;
            continue;
        }
        // "%" and everything else end the address ("%" inside a block ends its words).
        if (c == '%') m_strAddress.clear();
        break;
    }
    end = i;
    if (m_strAddress.empty()) return 0;
    if (IsKnownAddress(m_strAddress)) return 1;
    error = kt::FormatText(NcText(kSiemens, "LINEERR"), {text, m_strAddress});
    m_strErrorKey = "LINEERR";
    return 0;
}

int SiemensCodeClass::FindValueEnd(const std::string& text, const std::string& address, int start, int& end,
                                   int& expression) const {
    return siemens::FindValueEnd(text, address, start, end, expression);
}

// Uses the values held at the moment of the call, so an expression sees R words stored earlier in
// the same block.
std::string SiemensCodeClass::ListRParameters(const std::string& text) const {
    return siemens::ListRParameters(text, m_dR.data(), kRParams);
}

// Walks the line word by word: ReadAddress finds the address, FindValueEnd its value, and
// StoreWord puts the number into the record at once. The order of words therefore matters, and
// those before a faulty word stay stored when 0 comes back. The caller runs StartBlock first, or
// the per-block words of the previous line remain.
int SiemensCodeClass::ParseBlock(const std::string& lineIn) {
    m_strErrorKey.clear();
    const std::string line = Trim(lineIn);
    if (line.empty() || line == "%") return 1;
    std::string error;
    int wordStart = 0, end = 0;
    int found = ReadAddress(line, 0, end, error);
    for (;;) {
        if (!found) {
            if (error.empty()) return 1;
            Report("LINEERR", error);
            return 0;
        }
        const std::string& address = m_strAddress;  // until the next ReadAddress
        // RET takes no value, so it is caught before one is looked for; the rest of the line is
        // not read.
        if (std::string_view(address) == "RET") {
            m_bReturn = 1;
            return 1;
        }
        // valueEnd is inclusive; starting at end - 1 makes an unset result count as empty. For
        // "X10", end is 1 and valueEnd 2, which gives two characters.
        int valueEnd = end - 1, expression = 0;
        bool haveValue = FindValueEnd(line, address, end, valueEnd, expression) != 0;
        const std::string_view value =
            haveValue && valueEnd >= end ? TrimView(std::string_view(line).substr(size_t(end), size_t(valueEnd - end + 1)))
                                         : std::string_view();
        auto syntaxError = [&line] { return kt::FormatText(NcText("CNCCODE", "LINEERROR2"), {line}); };
        if (value.empty() || value.size() > kMaxValueLength) {
            Report("LINEERROR2", syntaxError());
            return 0;
        }
        double number = 0;
        if (expression) {
            std::string definitions = ListRParameters(std::string(value));
            std::string evalError;
            CExprCalculator calculator;
            number = calculator.Evaluate(value, definitions.c_str(), evalError);
            if (!evalError.empty()) {
                Report("LINEERROR2", kt::FormatText(NcText("CNCCODE", "LINEERROR2") + "\n%s", {line, evalError}));
                return 0;
            }
            // An overflow is no position: refused like a malformed number.
            if (!std::isfinite(number)) {
                Report("LINEERROR2", syntaxError());
                return 0;
            }
        } else if (!ParseNumber(value, number)) {
            Report("LINEERROR2", syntaxError());
            return 0;
        }
        // Fails only for a number outside the G, M or LCYC tables; m_strMessage then holds the
        // reason, which is shown together with the whole line.
        if (!StoreWord(address, number)) {
            Report("ERRINLINE", kt::FormatText(NcText(kSiemens, "ERRINLINE"), {line, m_strMessage}));
            return 0;
        }
        wordStart = valueEnd + 1;
        // Overwrites m_strAddress, to which address refers, so it must follow StoreWord.
        found = ReadAddress(line, wordStart, end, error);
    }
}

int SiemensCodeClass::RejectWord(const char* format, long long number) {
    m_strMessage = kt::FormatText(format, {number, NcText(kSiemens, "INCORRECT")});
    return 0;
}

// A group's field takes the last code read: "G1 G17 G2" leaves motion 2 in plane 17. The arc
// direction is kept beside the motion, -1 for G2 and G5, 1 for G3.
int SiemensCodeClass::StoreG(long long g) {
    switch (g) {
    case 0:
    case 1: m_nMotion = uint8_t(g); m_nArcDir = 0; return 1;
    case 2: m_nMotion = 2; m_nArcDir = -1; return 1;
    case 3: m_nMotion = 3; m_nArcDir = 1; return 1;
    case 5:
        m_nMotion = 5;
        m_nArcDir = -1;
        // The marker tells a coordinate that was not programmed from a real 0. It is set as G5 is
        // read, so values given before G5 in the block do not count.
        for (double& v : m_dCipPoint) v = kNoCipPoint;
        return 1;
    case 33: m_nMotion = 33; return 1;
    case 4:
    case 74:
    case 75: m_nNonModal = int32_t(g); m_nArcDir = 0; return 1;
    case 9: m_nExactStopBlock = 9; return 1;
    case 17:
    case 18:
    case 19: m_nPlane = uint8_t(g); return 1;
    case 25:
    case 26:
    case 258:
    case 259: m_nFrameCode = int32_t(g); m_nArcDir = 0; return 1;
    case 40:
    case 41:
    case 42:
        // The compensation group leaves the motion group as it stands.
        m_nCutComp = uint8_t(g);
        m_bCutCompSet = 1;
        return 1;
    case 53: m_nSuppressOffset = 53; return 1;
    case 54:
    case 55:
    case 56:
    case 57:
    case 500: m_nCoordSys = int32_t(g); m_bCoordSysSet = 1; return 1;
    case 60:
    case 64: m_nPathMode = uint8_t(g); return 1;
    case 70:
    case 71: {
        // Lengths are kept in millimetres: words of this block read before the unit word are
        // converted with it.
        const double before = UnitFactor();
        m_nUnits = uint8_t(g);
        // After G71, "X2 G70" first stores 2, then the ratio 25.4 makes it 50.8. Repeating the
        // active unit scales nothing.
        if (const double after = UnitFactor(); after != before) ScaleLengthWords(after / before);
        return 1;
    }
    case 90:
    case 91: m_nDistMode = uint8_t(g); return 1;
    case 94:
    case 95: m_nFeedMode = uint8_t(g); return 1;
    case 158:
        m_nFrameCode = 158;
        for (double& v : m_dProgOffset) v = 0;
        m_nArcDir = 0;
        return 1;
    case 331:
    case 332: m_nTapping = int32_t(g); return 1;
    case 450:
    case 451: m_nCornerMode = int32_t(g); return 1;
    case 601:
    case 602: m_nStopWindow = int32_t(g); return 1;
    case 900:
    case 901: m_nG900 = int32_t(g); return 1;
    default: return RejectWord("G%d %s", g);
    }
}

int SiemensCodeClass::StoreM(long long m) {
    // Set before the table is checked, and by each M word anew: after "M3 M8" it holds 8, while
    // the spindle and coolant fields keep both effects.
    m_nMCode = int32_t(m);
    switch (m) {
    case 0:
    case 1:
    case 17:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45: return 1;
    case 2:
    case 30: m_nCoolant = 9; m_nSpindle = 0; return 1;
    case 3: m_nSpindle = 1; return 1;
    case 4: m_nSpindle = 2; return 1;
    case 5: m_nSpindle = 0; return 1;
    case 6:
        if (m_bM6StopsSpindle) m_nSpindle = 0;
        return 1;
    case 7:
    case 8:
    case 9: m_nCoolant = uint8_t(m); return 1;
    default: return RejectWord("M%d %s", m);
    }
}

// ScaleLengthWords uses the result without a null test, so a new length bit needs its case here.
double* SiemensCodeClass::LengthWord(int bit) {
    switch (bit) {
    case kLengthX: return &m_dAxis[0];
    case kLengthY: return &m_dAxis[1];
    case kLengthZ: return &m_dAxis[2];
    case kLengthI: return &m_dCentre[0];
    case kLengthJ: return &m_dCentre[1];
    case kLengthK: return &m_dCentre[2];
    case kLengthCR: return &m_dRadius;
    case kLengthF: return &m_dFeed;
    case kLengthCHF: return &m_dChamfer;
    case kLengthRND: return &m_dRounding;
    case kLengthIX: return &m_dCipPoint[0];
    case kLengthJY: return &m_dCipPoint[1];
    case kLengthKZ: return &m_dCipPoint[2];
    default: return nullptr;
    }
}

void SiemensCodeClass::ScaleLengthWords(double ratio) {
    for (int bit = 1; bit <= kLengthKZ; bit <<= 1)
        if (m_nLengthWords & bit) *LengthWord(bit) *= ratio;
}

// Marks the word as written and returns it in millimetres. The caller must assign the result to
// the field that LengthWord gives for the same bit, or a later G70 or G71 in the block scales the
// wrong value.
double SiemensCodeClass::StoreLength(int bit, double value) {
    m_nLengthWords = uint16_t(m_nLengthWords | bit);
    return value * UnitFactor();
}

// Expects an address that ReadAddress has accepted. Words that depend on others look at what is
// already stored, so their order in the block counts.
int SiemensCodeClass::StoreWord(const std::string& a, double value) {
    const long long whole = TruncatedValue(value);
    // As views: the lengths are compared first, so most tests need no character comparison.
    const std::string_view address = a;
    auto is = [address](std::string_view x, std::string_view y = {}) {
        return address == x || (!y.empty() && address == y);
    };
    if (is("N")) m_nBlockNo = int32_t(whole);
    else if (is("G")) return StoreG(whole);
    else if (is("X", "X=") || is("Y", "Y=") || is("Z", "Z=")) {
        int axis = a[0] - 'X';
        // X, Y and Z are consecutive both as characters and as bits: for Y, axis is 1 and the bit
        // 1 << 1 = 2.
        m_dAxis[axis] = StoreLength(kLengthX << axis, value);
        m_bAxisSet[axis] = 1;
    } else if (is("I", "I=")) m_dCentre[0] = StoreLength(kLengthI, value);
    else if (is("J", "J=")) m_dCentre[1] = StoreLength(kLengthJ, value);
    else if (is("K", "K=")) {
        // In thread and tapping blocks K is the lead, not a centre offset.
        if (m_nMotion != 33 && m_nTapping == -1) m_dCentre[2] = StoreLength(kLengthK, value);
    } else if (is("CR=")) m_dRadius = StoreLength(kLengthCR, value);
    else if (is("CR")) return 1;
    else if (is("F", "F=")) {
        // After G4, F is a dwell and not a length, so no unit factor applies. S beside G4 is
        // stored negative, which tells the two apart: F2 gives 2, S30 gives -30.
        if (m_nNonModal == 4) m_dDwell = value;
        else {
            m_dFeed = StoreLength(kLengthF, value);
            m_bFeedProgrammed = 1;
        }
    } else if (is("S", "S=")) {
        // Beside G25 or G26, S is the lower or upper spindle speed limit, no speed.
        if (m_nNonModal == 4) m_dDwell = -value;
        else if (m_nFrameCode == 25 || m_nFrameCode == 26) m_dSpeedLimit = value;
        else m_dSpeed = value;
    } else if (is("T")) {
        m_nTool = int32_t(whole);
        // A tool word selects edge 1, so D has to follow T: "T3 D2" ends with edge 2, "D2 T3" with
        // edge 1.
        m_nEdge = 1;
    } else if (is("D")) m_nEdge = uint8_t(whole & 0xFF);
    else if (is("M")) return StoreM(whole);
    else if (is("CHF=")) m_dChamfer = StoreLength(kLengthCHF, value);
    else if (is("RND=")) m_dRounding = StoreLength(kLengthRND, value);
    else if (is("RPL=")) m_dRotation = value;
    else if (is("LCYC")) {
        switch (whole) {
        case 60:
        case 61:
        case 75:
        case 82:
        case 83:
        case 84:
        case 85: m_cCycle = uint8_t(whole); return 1;
        default: return RejectWord("LCYC%d %s", whole);
        }
    } else if (is("RET")) m_bReturn = 1;
    else if (is("IX=") || is("JY=") || is("KZ=")) {
        if (m_nMotion == 5) {
            const int axis = a == "IX=" ? 0 : a == "JY=" ? 1 : 2;
            m_dCipPoint[axis] = StoreLength(kLengthIX << axis, value);
        }
    } else if (is("AR=")) {
        m_dOpenAngle = value;
        m_bOpenAngleSet = 1;
    } else if (a.size() >= 3 && a[0] == 'R' && a.back() == '=' && IsDigit(a[1])) {
        int n = 0;
        for (size_t i = 1; i + 1 < a.size(); ++i) n = n * 10 + (a[i] - '0');
        // Writing gives this record its own copy of the R values if they are shared, so copies in
        // the block list keep theirs.
        if (n >= 0 && n < kRParams) m_dR[size_t(n)] = value;
    }
    // Known addresses without a branch, such as IF, end here with nothing stored.
    return 1;
}

// Walks the words as ParseBlock does but evaluates no expression and checks no G, M or LCYC number
// against its table. Positions count from the first character of the trimmed line.
int SiemensCodeClass::CheckBlockSyntax(const std::string& lineIn, std::string& message, int& errorPosition) {
    m_strErrorKey.clear();
    const std::string line = Trim(lineIn);
    if (line.empty() || line == "%") {
        message = "OK";
        errorPosition = -2;
        return 1;
    }
    std::string error;
    int end = 0;
    int found = ReadAddress(line, 0, end, error);
    while (found) {
        int valueEnd = end - 1, expression = 0;
        bool haveValue = FindValueEnd(line, m_strAddress, end, valueEnd, expression) != 0;
        std::string value = haveValue && valueEnd >= end ? Trim(std::string_view(line).substr(size_t(end), size_t(valueEnd - end + 1))) : "";
        if (value.empty()) {
            errorPosition = end;
            std::string at = end < int(line.size()) ? line.substr(size_t(end), 1) : std::string();
            message = kt::FormatText(NcText("LumoMDIParseDecode", "ERRFOLLOWNUM"), {at});
            Report("ERRFOLLOWNUM", message);
            return 0;
        }
        double number = 0;
        if (!expression && !ParseNumber(value, number)) {
            const size_t first = siemens::FirstBadNumberChar(value);
            // The search starts at end because the same characters may occur earlier in the line.
            // A value at 4 whose bad character is its second gives 5.
            errorPosition = int(line.find(value, size_t(end)) + first);
            message = kt::FormatText(NcText("LumoMDIParseDecode", "ERRLINECHAR"), {value.substr(first, 1)});
            Report("ERRLINECHAR", message);
            return 0;
        }
        found = ReadAddress(line, valueEnd + 1, end, error);
    }
    if (!error.empty()) {
        errorPosition = end;
        message = error;
        Report("LINEERR", error);
        return 0;
    }
    message = "OK";
    errorPosition = -1;
    return 1;
}

// second only has to be non-empty. Blanks count as part of the run: in "R1 >= 5" with start 2, end
// becomes 5, the blank before the number. When 0 comes back, end is untouched.
int SiemensCodeClass::SkipComparisonOperator(const std::string& text, const std::string& second, int start, int& end) {
    if (second.empty() || start < 0 || start >= int(text.size())) return 0;
    auto comparison = [](char c) { return c == ' ' || c == '<' || c == '=' || c == '>'; };
    if (!comparison(text[size_t(start)])) return 0;
    int i = start;
    while (i + 1 < int(text.size()) && comparison(text[size_t(i + 1)])) ++i;
    end = i;
    return 1;
}
