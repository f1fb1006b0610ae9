// Reading an 802D block: word names, values and expressions, the G and M tables, and the cycle
// calls collected over lines with their parameter counts.
#include "controllers/sinumerik802d/translator/SiemensCodeClass_802DM.h"

#include "nc/NcTexts.h"
#include "nc/SiemensWordText.h"
#include "platform/TextFormat.h"
#include "state/ExprCalculator.h"
#include "state/StateParams.h"

#include <cmath>
#include <string_view>

namespace {

constexpr const char* kSection = "CODESIEMENS802D";

// The result is a view into the argument, so the argument's text must outlive it. Text made up of
// blanks and tabs alone gives an empty view, which ParseBlock refuses as a missing value and
// ReadCycleValues takes as an empty parameter.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Plain ASCII arithmetic, independent of the locale; other bytes pass unchanged. ScanWordName
// folds each character with it, which is why the name tables hold capitals alone.
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Names complete as soon as they are read: a letter after them begins the next word.
bool IsClosedName(std::string_view n) {
    // ScanWordName asks this after each letter it adds, so the test also sees the beginnings of
    // longer names. A name listed here must not be the beginning of another known name, or the
    // longer one could no longer be reached.
    return n == "CIP" || n == "TRANS" || n == "ATRANS" || n == "ROT" || n == "AROT" || n == "SCALE" ||
           n == "ASCALE" || n == "MIRROR" || n == "AMIRROR";
}

// The "=" belongs to the name, so X and X= are separate entries and a word that allows both forms
// needs both. A name added here also needs its branch in SetWord, which accepts a name it has no
// branch for without storing anything.
bool IsKnownName(std::string_view n) {
    static const char* const kNames[] = {
        "N",    "G",      "X",        "Y",    "Z",     "I",     "J",   "K",    "F",     "S",    "T",
        "D",    "M",      "X=",       "Y=",   "Z=",    "I=",    "J=",  "K=",   "F=",    "S=",   "AP=",
        "RP=",  "AR=",    "CR=",      "TURN=", "CHF=", "CHR=",  "RND=", "CYCLE", "POCKET", "LONGHOLE",
        "SLOT", "HOLES",  "LIMS=",    "CIP",  "I1=",   "J1=",   "K1=", "SPOS=", "RET",   "TRANS", "ATRANS",
        "ROT",  "RPL=",   "AROT",     "MIRROR", "AMIRROR", "SCALE", "ASCALE"};
    for (const char* name : kNames)
        if (n == name) return true;
    // R0= .. R299=, written without leading zeros.
    if (n.size() < 3 || n.size() > 5 || n[0] != 'R' || n.back() != '=') return false;
    // The length test above leaves at most three digits, so the sum stays below 1000 and cannot
    // overflow. "R12=" gives "12" and is known; "R07=" fails on its leading zero and "R300=" on
    // the limit.
    const std::string_view digits = n.substr(1, n.size() - 2);
    if (digits.size() > 1 && digits[0] == '0') return false;
    int number = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return false;
        number = number * 10 + (c - '0');
    }
    return number < SiemensCodeClass_802DM::kRParams;
}

// Truncation toward zero, saturated to int32.
long long Whole(double v) {
    // NaN has to be caught first: it fails both comparisons below and would reach the integer
    // conversion, which is undefined for it. Examples: 2.9 gives 2, -2.9 gives -2, 1e11 gives
    // 2147483647. Since the result fits an int, the int casts in SetWord and SetM keep its value.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483648LL;
    return (long long)std::trunc(v);
}

// The CYCLEnn numbers of the 802D.
bool IsCycleNumber(long long n) { return n == 71 || n == 72 || (n >= 81 && n <= 89) || n == 840; }

bool IsCycleWord(std::string_view n) { return n == "CYCLE" || n == "POCKET" || n == "SLOT" || n == "HOLES"; }

}  // namespace

// Collects letters until something else turns up, and takes a "=" in as the last character. "X10"
// gives "X" with end 1, "X=10" gives "X=" with end 2, and the value starts at end in both. The
// result also depends on m_motion, so the words before this one must already have gone through
// SetWord.
int SiemensCodeClass_802DM::ScanWordName(const std::string& line, int start, int& end, std::string& name,
                                         std::string& error) const {
    error.clear();
    name.clear();
    const int n = int(line.size());
    int i = std::max(start, 0);
    if (i < n && line[size_t(i)] == ' ') ++i;  // one blank before the name
    while (i < n) {
        const char c = Upper(line[size_t(i)]);
        if (c == '%') break;
        if (c == ' ') break;
        if (IsLetter(c)) {
            name += c;
            ++i;
            if (IsClosedName(name)) break;
            continue;
        }
        if (c == '=') {
            name += c;
            ++i;
            break;
        }
        // Digits join the name after an R alone, because there they are the parameter's index:
        // "R12=5" must give "R12=". In "X10" the digit already belongs to the value and ends the
        // name.
        if (IsDigit(c) && !name.empty() && name[0] == 'R') {
            name += c;
            ++i;
            continue;
        }
        break;
    }
    end = i;
    if (name.empty()) return 0;
    if (m_motion == 5 && (name == "I" || name == "J" || name == "K") && i + 1 < n && line[size_t(i)] == '1' &&
        line[size_t(i + 1)] == '=') {
        name += "1=";
        end = i + 2;
    }
    if (IsKnownName(name)) return 1;
    error = kt::FormatText(NcText(kSection, "LINEERR"), {line, name});
    return 0;
}

int SiemensCodeClass_802DM::ScanWordValue(const std::string& line, const std::string& name, int start, int& end,
                                          int& expression) const {
    return siemens::FindValueEnd(line, name, start, end, expression);
}

std::string SiemensCodeClass_802DM::BuildRParameterList(const std::string& expression, const double* r) {
    return siemens::ListRParameters(expression, r, kRParams, siemens::RNames::WholeNumber);
}

// Walks the line word by word: name, value, range check, then SetWord, which applies the word at
// once. Later words therefore see earlier ones: in "R1=5 X=R1" the X gets 5. It also means that
// the words before a faulty one have already changed the record and the R parameters when 0 comes
// back.
int SiemensCodeClass_802DM::ParseBlock(const std::string& lineIn, double* r) {
    m_errorKey.clear();
    const std::string line(TrimView(lineIn));
    if (line.empty() || line == "%") return 1;
    // While a cycle call is open, the whole line belongs to its parameter list and is not split
    // into words. The test stands after the one for empty lines, so an empty line inside a call
    // leaves it open.
    if (m_cycleCode != 0 && !m_cycleCallComplete) return ContinueCycleCall(line, 0, r);

    auto lineError = [&] {
        Report("LINEERROR2", kt::FormatText(NcText("CNCCODE", "LINEERROR2"), {line}));
        return 0;
    };
    int position = 0;
    std::string name, error;
    for (;;) {
        int end = 0;
        if (!ScanWordName(line, position, end, name, error)) {
            if (error.empty()) return 1;
            Report("LINEERR", error);
            return 0;
        }
        // RET ends the reading: whatever follows it on the line is not looked at.
        if (name == "RET") {
            SetWord(name, 0, false, r);
            return 1;
        }
        if (IsClosedName(name)) {
            // These names take no value, so the 0 is a filler that SetWord does not use for them.
            // The scan goes on directly behind the name, which lets "TRANSX10" read as TRANS and
            // X10.
            SetWord(name, 0, false, r);
            position = end;
            continue;
        }
        // This word has no number behind it that could select a variant, so the code is set here
        // and SetWord is not called. The text and the flag must be reset as SetWord does for the
        // other cycles; a flag left at 1 would keep a call that runs over several lines from being
        // continued.
        if (name == "LONGHOLE") {
            m_cycleCode = kLongHole;
            m_cycleCallText.clear();
            m_cycleCallComplete = 0;
            return ContinueCycleCall(line, end, r);
        }
        // valueEnd is the index of the value's last character, not the one after it. In "X=10" end
        // is 2 and valueEnd is 3, which cuts two characters. Starting at end - 1 stands for a
        // value of no length.
        int valueEnd = end - 1, expression = 0;
        const bool found = ScanWordValue(line, name, end, valueEnd, expression) != 0;
        const std::string_view value =
            found && valueEnd >= end ? TrimView(std::string_view(line).substr(size_t(end), size_t(valueEnd - end + 1)))
                                     : std::string_view();
        if (value.empty() || value.size() > siemens::kMaxValueLength) return lineError();
        double number = 0;
        // CR= is always an expression: the rule looks at the text whatever its form.
        const bool withoutPoint = value.find('.') == std::string_view::npos;
        if (expression) {
            // The evaluator gets the R values as text beside the expression. The list is built
            // anew for each word, so it holds what an earlier word of the same line has just
            // assigned.
            const std::string list = BuildRParameterList(std::string(value), r);
            if (list.size() > kMaxRListLength) return lineError();
            std::string evalError;
            CExprCalculator calculator;
            number = calculator.Evaluate(value, list.c_str(), evalError);
            if (!evalError.empty()) {
                Report("LINEERROR2", kt::FormatText(NcText("CNCCODE", "LINEERROR2") + "\n%s", {line, evalError}));
                return 0;
            }
            // An overflow is no value: refused like a malformed number.
            if (!std::isfinite(number)) return lineError();
        } else {
            if (!siemens::ParseNumber(value, number)) return lineError();
        }
        // The ranges are checked before SetWord, so a refused value never reaches the record. AR=
        // may be 0. CR= and TURN= are limited by magnitude: CR=-50 passes with its sign, 999.999
        // still passes and 1000 does not.
        if (name == "AR=" && number < 0) {
            Report("ARRANGE", kt::FormatText(NcText(kSection, "ARRANGE"), {line}));
            return 0;
        }
        if (name == "CR=" && std::fabs(number) > 999.999) {
            Report("CRRANGE", kt::FormatText(NcText(kSection, "CRRANGE"), {line}));
            return 0;
        }
        if (name == "TURN=" && std::fabs(number) > 999.999) {
            Report("TURNRANGE", kt::FormatText(NcText(kSection, "TURNRANGE"), {line}));
            return 0;
        }
        // SetWord leaves its reason in m_errorText, and the message wraps it together with the
        // line. For G99 the inner text is "G99" followed by the language text for INCORRECT.
        if (!SetWord(name, number, withoutPoint, r)) {
            Report("ERRINLINE", kt::FormatText(NcText(kSection, "ERRINLINE"), {line, m_errorText}));
            return 0;
        }
        // The number just read has chosen the cycle, and everything behind it is the call's
        // parameter list. Control does not return to the word loop, so a cycle call is the last
        // thing read on its line.
        if (IsCycleWord(name)) return ContinueCycleCall(line, valueEnd + 1, r);
        position = valueEnd + 1;
    }
}

// Shared by the line that opens a call and the lines that continue it. A call still open returns 1
// with m_cycleCallComplete at 0, and that is what makes ParseBlock send the next line here while a
// cycle code is set.
int SiemensCodeClass_802DM::ContinueCycleCall(const std::string& line, int start, const double* r) {
    const int collected = CollectCycleCall(line, start);
    if (collected == 0) {
        Report("LINEERROR2", kt::FormatText(NcText("CNCCODE", "LINEERROR2"), {line}));
        return 0;
    }
    if (collected == 2) {
        // Set before the parameters are checked, so that a call with wrong values is finished as
        // well and does not take the following line into its text.
        m_cycleCallComplete = 1;
        std::string error;
        if (!ParseCycleParameters(r, error)) {
            // Report stores the key in m_errorKey, so it is given a copy; a pointer into
            // m_errorKey itself would point into the string being overwritten.
            const std::string key = m_errorKey;
            Report(key.c_str(), error);
            return 0;
        }
    }
    return 1;
}

// Fills the text without reporting it, since ParseBlock does that for the whole line. The constant
// 0 lets SetG, SetM and SetWord return the call directly.
int SiemensCodeClass_802DM::Refuse(const char* format, long long number) {
    m_errorText = kt::FormatText(format, {number, NcText(kSection, "INCORRECT")});
    return 0;
}

// Each case writes the field of its own G group, so codes of different groups can share a block,
// and of two codes in one group the later wins. m_arcSense is -1 for G2 and 1 for G3; G5 and G33
// leave it as it was.
int SiemensCodeClass_802DM::SetG(long long g) {
    switch (g) {
    case 0:
    case 1: m_motion = uint8_t(g); m_arcSense = 0; return 1;
    case 2: m_motion = 2; m_arcSense = -1; return 1;
    case 3: m_motion = 3; m_arcSense = 1; return 1;
    // These go to m_nonModal and leave m_motion alone, so the modal motion survives a dwell.
    // SetWord looks at m_nonModal when it meets F or S, so G4 has to stand before them on the
    // line.
    case 4:
    case 74:
    case 75: m_nonModal = int(g); m_arcSense = 0; return 1;
    case 5: m_motion = 5; return 1;
    case 9: m_exactStopBlock = 9; return 1;
    case 17:
    case 18:
    case 19: m_plane = uint8_t(g); return 1;
    case 25:
    case 26:
    case 110:
    case 111:
    case 112: m_limitOrPole = int(g); m_arcSense = 0; return 1;
    case 33: m_motion = 33; return 1;
    case 40:
    case 41:
    case 42:
        m_compensation = uint8_t(g);
        m_compProgrammed = 1;
        m_arcSense = 0;
        m_motion = 0;
        return 1;
    case 53: m_offsetSuppression = 53; return 1;
    case 54:
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
    case 500: m_zeroOffset = int(g); m_zeroOffsetProgrammed = 1; return 1;
    case 60:
    case 64: m_exactStopMode = uint8_t(g); return 1;
    case 70:
    case 71:
    case 700:
    case 710: m_units = int(g); return 1;
    case 90:
    case 91: m_distanceMode = uint8_t(g); return 1;
    case 94:
    case 95: m_feedMode = uint8_t(g); return 1;
    // Accepted without any effect on the record; without these cases the codes would be refused by
    // the default.
    case 290:
    case 291: return 1;
    case 331:
    case 332: m_tapping = int(g); return 1;
    case 450:
    case 451: m_cornerMode = int(g); return 1;
    case 601:
    case 602: m_exactStopWindow = int(g); return 1;
    case 900:
    case 901: m_group900 = int(g); return 1;
    default: return Refuse("G%d %s", g);
    }
}

int SiemensCodeClass_802DM::SetM(long long m) {
    // Stored before the number is checked, so a refused code stays here too. With several M words
    // in a block this field keeps the last one, while their effects on spindle and coolant add up.
    m_mCode = int(m);
    switch (m) {
    case 0:
    case 1:
    case 2:
    case 17:
    case 19:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 70: return 1;
    case 3: m_spindleState = 1; return 1;
    case 4: m_spindleState = 2; return 1;
    case 5: m_spindleState = 0; return 1;
    case 6:
        // With the switch off, a tool change leaves the spindle state as it was. The states are 0
        // for stopped, 1 after M3 and 2 after M4.
        if (m_m6StopsSpindle) m_spindleState = 0;
        return 1;
    case 7:
    case 8:
    case 9: m_coolant = uint8_t(m); return 1;
    case 30: m_spindleState = 0; m_coolant = 9; return 1;
    default: return Refuse("M%d %s", m);
    }
}

// Three forms of the value are in use: whole for codes and numbers, scaled for axis words, I, J, K
// and CR=, and the plain value for the rest. The sign carries meaning in two fields: CHR= is
// stored as a negative m_chamfer where CHF= keeps its value, and a dwell given by S is negative
// where one given by F is not.
int SiemensCodeClass_802DM::SetWord(const std::string& nameIn, double value, bool withoutPoint, double* r) {
    const std::string_view name = nameIn;
    const long long whole = Whole(value);
    // With a scale of 0.001, "X100" becomes 0.1 while "X100." stays 100. An expression without a
    // point in its text, such as X=R1, is scaled too. The start value 1 changes nothing.
    const double scaled = withoutPoint ? value * m_integerScale : value;
    auto is = [name](std::string_view a, std::string_view b = {}) { return name == a || (!b.empty() && name == b); };
    auto startCall = [this] {
        m_cycleCallText.clear();
        m_cycleCallComplete = 0;
    };
    if (is("O")) m_programNumber = int(whole);
    else if (is("N")) m_blockNumber = int(whole);
    else if (is("G")) return SetG(whole);
    else if (is("X", "X=") || is("Y", "Y=") || is("Z", "Z=")) {
        const char axis = name[0];
        (axis == 'X' ? m_x : axis == 'Y' ? m_y : m_z) = scaled;
        (axis == 'X' ? m_xProgrammed : axis == 'Y' ? m_yProgrammed : m_zProgrammed) = 1;
        // TRANS sets the offset to the words; ATRANS adds them and stays additive.
        if (m_frameProgrammed && m_frameKind == 0) m_frameKind = 1;
    } else if (is("I", "I=")) m_i = scaled;
    else if (is("J", "J=")) m_j = scaled;
    else if (is("K", "K=")) {
        // In thread and tapping blocks K is the lead, not a centre offset.
        if (m_motion != 33 && m_tapping == -1) m_k = scaled;
    } else if (is("CR=")) m_radius = scaled;
    else if (is("TURN=")) m_turns = int(whole);
    else if (is("P") || is("Q")) return 1;
    else if (is("F", "F=")) {
        // After G4 the F word is a dwell: "G4 F2" sets m_dwell to 2 and leaves the modal feed
        // alone. "G4 S30" likewise stores -30 and keeps the spindle speed.
        if (m_nonModal == 4) m_dwell = value;
        else {
            m_feed = value;
            m_feedProgrammed = 1;
        }
    } else if (is("S", "S=")) {
        if (m_nonModal == 4) m_dwell = -value;
        else m_spindleSpeed = value;
    } else if (is("T")) {
        // A new tool starts with edge 1, so the order of the words counts: "T5 D2" ends with edge
        // 2, "D2 T5" with edge 1.
        m_tool = int(whole);
        m_edge = 1;
    } else if (is("D")) m_edge = uint8_t(whole & 0xFF);
    else if (is("M")) return SetM(whole);
    else if (is("CHF=")) m_chamfer = value;
    else if (is("CHR=")) m_chamfer = -std::fabs(value);
    else if (is("RND=")) m_rounding = value;
    else if (is("CYCLE")) {
        // The old call's text must go first, or CollectCycleCall would find it already closed and
        // refuse the new one. An unknown number leaves the code at 0, so ParseBlock does not take
        // the next line for a continuation.
        startCall();
        m_cycleCode = IsCycleNumber(whole) ? int(whole) : 0;
        return m_cycleCode ? 1 : Refuse("LCYC%d %s", whole);
    } else if (is("POCKET") || is("SLOT")) {
        // POCKET3/4 and SLOT1/2: two numbers each.
        startCall();
        const bool pocket = name[0] == 'P';
        const long long first = pocket ? 3 : 1;
        if (whole == first || whole == first + 1) {
            m_cycleCode = pocket ? (whole == 3 ? kPocket3 : kPocket4) : (whole == 1 ? kSlot1 : kSlot2);
            return 1;
        }
        m_cycleCode = 0;
        return Refuse(pocket ? "POCKET%d %s" : "SLOT%d %s", whole);
    } else if (is("HOLES")) {
        startCall();
        m_cycleCode = 0;  // HOLES1 and HOLES2 have no code
    } else if (is("RET")) m_returnFlag = 1;
    else if (is("LIMS=") || is("SPOS=")) return 1;
    else if (is("CIP")) {
        // Motion 5 is what lets ScanWordName join "I1=" and the branch below store it, so CIP has
        // to come before its point words. The marker -1e10 tells a coordinate not given after CIP
        // from -1e100, where no CIP was read.
        m_arcSense = -1;
        m_cipX = m_cipY = m_cipZ = kCipWordOnly;
        m_motion = 5;
    } else if (is("I1=") || is("J1=") || is("K1=")) {
        if (m_motion == 5) (name[0] == 'I' ? m_cipX : name[0] == 'J' ? m_cipY : m_cipZ) = value;
    } else if (is("AR=")) {
        m_openingAngle = value;
        m_arProgrammed = 1;
    } else if (is("AP=")) m_polarAngle = value;
    else if (is("RP=")) m_polarRadius = value;
    else if (is("ROT")) m_rotation = 1;
    else if (is("AROT")) m_rotation = 2;
    else if (is("RPL=")) m_rotationAngle = value;
    else if (is("TRANS") || is("ATRANS")) {
        // Kind 0 is a TRANS that has not met an axis word yet; the first X, Y or Z turns it into
        // 1. ATRANS is 2 from the start, and the axis words do not change that.
        m_frameProgrammed = 1;
        m_frameKind = name[0] == 'A' ? 2 : 0;
    } else if (is("SCALE")) m_scaling = 1;
    else if (is("ASCALE")) m_scaling = 2;
    else if (is("MIRROR")) m_mirroring = 1;
    else if (is("AMIRROR")) m_mirroring = 2;
    else if (name.size() >= 3 && name[0] == 'R' && name.back() == '=' && IsDigit(name[1])) {
        // Counting stops once n reaches the limit, so a long row of digits cannot overflow it. The
        // value goes straight into the caller's array, not into the record; with a null array it
        // is dropped.
        int n = 0;
        for (size_t i = 1; i + 1 < name.size() && n < kRParams; ++i) n = n * 10 + (name[i] - '0');
        if (n < kRParams && r) r[n] = value;
    }
    return 1;
}

// Appends the line without its blanks to m_cycleCallText and looks for the parenthesis that closes
// the first one. "(1,2," returns 1; "3)" on the next line makes it "(1,2,3)" and returns 2. A line
// with nothing to add leaves the call open.
int SiemensCodeClass_802DM::CollectCycleCall(const std::string& line, int start) {
    std::string rest;
    for (size_t i = size_t(std::max(start, 0)); i < line.size(); ++i) {
        const char c = line[i];
        if (c == '%') break;  // a "%" ends the block there
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') rest += c;
    }
    if (rest.empty()) return 1;
    if (!m_cycleCallText.empty()) {
        // A text whose parentheses already balance is a finished call, and nothing may be added to
        // it. The sum test lets text without any parenthesis go on being collected.
        const auto opens = std::count(m_cycleCallText.begin(), m_cycleCallText.end(), '(');
        const auto closes = std::count(m_cycleCallText.begin(), m_cycleCallText.end(), ')');
        if (opens + closes > 0 && closes >= opens) return 0;
    }
    // A call left open takes every later line into its text; past any call's length it is a
    // line error, not a text recounted on every line of a loop.
    if (m_cycleCallText.size() + rest.size() > kMaxCycleCallBytes) return 0;
    // The count restarts at the beginning of the joined text, because the opening parenthesis may
    // have come lines earlier. The length limit is checked before this, so a refused line leaves
    // the text as it was.
    m_cycleCallText += rest;
    int opens = 0, closes = 0;
    for (size_t i = 0; i < m_cycleCallText.size(); ++i) {
        const char c = m_cycleCallText[i];
        if (c == '(') ++opens;
        else if (c == ')') {
            // A closing parenthesis ahead of any opening one can never become a call.
            if (opens == 0) return 0;
            if (++closes == opens) {
                // Anything behind the closing parenthesis is dropped, so ParseCycleParameters
                // finds ")" as the last character.
                m_cycleCallText.erase(i + 1);
                return 2;
            }
        }
    }
    return 1;
}

// Finds where one parameter ends; end is the index of its last character, and end = start - 1
// means an empty parameter. The text is only bounded here, not checked: "1-2" passes as one value,
// and ReadCycleValues decides whether it is a number.
int SiemensCodeClass_802DM::ScanCycleValue(const std::string& text, int start, int& end) {
    const int n = int(text.size());
    // A comma ending the list leaves its last value out, as one between two values does.
    if (start == n && n > 0 && text[size_t(n - 1)] == ',') {
        end = start - 1;
        return 1;
    }
    if (start < 0 || start >= n) return 0;
    if (text[size_t(start)] == ',') {
        end = start - 1;
        return 1;
    }
    auto continues = [](char c) { return IsDigit(c) || c == '+' || c == '-' || c == '.'; };
    const char first = text[size_t(start)];
    if (!continues(first) && first != ' ' && first != 'R') return 0;
    int i = start + 1;
    while (i < n && continues(text[size_t(i)])) ++i;
    end = i - 1;
    return 1;
}

// On success end is the closing quote: 4 for a text beginning with "ABC" in quotes. Commas between
// the quotes belong to the name, which is why CYCLE72 reads it before the list is split.
int SiemensCodeClass_802DM::ScanQuotedName(const std::string& text, int start, int& end) {
    const int n = int(text.size());
    end = n - 1;
    if (start < 0 || start >= n || text[size_t(start)] != '"') return 0;
    const size_t closing = text.find('"', size_t(start) + 1);
    if (closing == std::string::npos) return 0;
    end = int(closing);
    return 1;
}

// The named cycles have a text each, while the CYCLE numbers share one that takes the number. The
// key is left in m_errorKey for ContinueCycleCall to report, and the result is always 0 so callers
// can return it.
int SiemensCodeClass_802DM::CountError(std::string& error) {
    const char* key = nullptr;
    switch (m_cycleCode) {
    case kPocket3: key = "POCKET3ERR"; break;
    case kPocket4: key = "POCKET4ERR"; break;
    case kSlot1: key = "SLOT1ERR"; break;
    case kSlot2: key = "SLOT2ERR"; break;
    case kLongHole: key = "LONGHOLEERR"; break;
    default:
        m_errorKey = "CYCLEERR";
        error = kt::FormatText(NcText(kSection, "CYCLEERR"), {m_cycleCode});
        return 0;
    }
    m_errorKey = key;
    error = NcText(kSection, key);
    return 0;
}

int SiemensCodeClass_802DM::ValueError(int readBefore, std::string& error) {
    const char* key = nullptr;
    switch (m_cycleCode) {
    case kPocket3: key = "POCK3NOPARAMERR"; break;
    case kPocket4: key = "POCK4NOPARAMERR"; break;
    case kSlot1: key = "SLOT1NOPARAMERR"; break;
    case kSlot2: key = "SLOT2NOPARAMERR"; break;
    case kLongHole: key = "LONGHOLENOPARAMERR"; break;
    default:
        m_errorKey = "CYCNOPARAMERR";
        error = kt::FormatText(NcText(kSection, "CYCNOPARAMERR"), {m_cycleCode, readBefore});
        return 0;
    }
    m_errorKey = key;
    error = kt::FormatText(NcText(kSection, key), {readBefore});
    return 0;
}

// Values from start into m_cycleParams after the m_cycleParamCount read before; 0 with the error.
int SiemensCodeClass_802DM::ReadCycleValues(const double* r, std::string& error, int start, bool cycle72) {
    // With r[3] = 7 the text "5,,R3" stores 5, 1e11 and 7: the empty place between the commas
    // counts as a value. "5," likewise gives two values, the second one empty.
    const std::string& text = m_cycleCallText;
    auto separatorError = [&] {
        if (cycle72) return Cycle72Error("CYCPARAMERR", error);
        return CountError(error);
    };
    int position = start, end = 0;
    while (ScanCycleValue(text, position, end)) {
        const std::string_view value =
            end >= position ? TrimView(std::string_view(text).substr(size_t(position), size_t(end - position + 1)))
                            : std::string_view();
        double number = kEmptyParam;
        bool good = true;
        if (!value.empty()) {
            if (value[0] == 'R') {
                int n = 0;
                const std::string_view digits = value.substr(1);
                good = !digits.empty() && digits.size() <= 3;
                // A number too long is refused before it is counted, which would overflow.
                for (size_t i = 0; good && i < digits.size(); ++i) {
                    if (!IsDigit(digits[i])) good = false;
                    else n = n * 10 + (digits[i] - '0');
                }
                good = good && n < kRParams;
                // The parameter's value is copied when the call closes, so later changes to the R
                // parameter do not reach the cycle. Without an array it reads as 0.
                if (good) number = r ? r[n] : 0.0;
            } else {
                good = siemens::ParseNumber(value, number);
            }
        }
        if (!good) return ValueError(m_cycleParamCount + (cycle72 ? 1 : 0), error);
        // More values than any cycle takes: a wrong count.
        if (m_cycleParamCount >= kMaxCycleParams) return cycle72 ? Cycle72Error("CYCPARAMNUMERR", error) : CountError(error);
        // The limit test above keeps this index inside the array and has to stay ahead of it.
        m_cycleParams[m_cycleParamCount++] = number;
        position = end + 1;
        if (position >= int(text.size())) break;
        if (text[size_t(position)] != ',') return separatorError();
        ++position;
    }
    return 1;
}

int SiemensCodeClass_802DM::Cycle72Error(const char* key, std::string& error) {
    m_errorKey = key;
    error = kt::FormatText(NcText(kSection, key), {m_cycleCode});
    return 0;
}

int SiemensCodeClass_802DM::ParseCycleParameters(const double* r, std::string& error) {
    std::string& text = m_cycleCallText;
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }), text.end());
    // "()" calls a cycle with no parameters at all: a wrong count.
    if (text.size() <= 2 || text.front() != '(' || text.back() != ')') return CountError(error);
    // The parentheses are removed from the stored text itself, so a second run over the same text
    // would fail the test above. A new call has to be collected first.
    text = text.substr(1, text.size() - 2);
    // Only the count is reset here. Slots at or past it may still hold values of an earlier call,
    // so they must not be read as parameters of this one.
    m_cycleParamCount = 0;
    const bool named = m_cycleCode == kPocket3 || m_cycleCode == kPocket4 || m_cycleCode == kSlot1 ||
                       m_cycleCode == kSlot2 || m_cycleCode == kLongHole;
    if (m_cycleCode == 72) {
        int end = 0;
        if (!ScanQuotedName(text, 0, end)) {
            m_errorKey = "CYC72SUBDEFERR";
            error = NcText(kSection, "CYC72SUBDEFERR");
            return 0;
        }
        const std::string_view quoted = TrimView(std::string_view(text).substr(0, size_t(end + 1)));
        if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return Cycle72Error("SUBNAMEERR", error);
        const std::string subprogram(quoted.substr(1, quoted.size() - 2));
        std::string message;
        // The name can be resolved only through the shared state object, so without it the call is
        // refused.
        if (!g_pStateParams) return Cycle72Error("SUBNAMEERR", error);
        if (!g_pStateParams->FindSubprogramByCounterName(subprogram, m_subprogramIndex, message)) {
            m_errorKey = "ERRCOUNTERDONTEXIST";
            error = message;
            return 0;
        }
        // Slot 0 stands for the quoted name and holds 0; the numbers start at slot 1. The 17
        // required below are therefore the name and 16 values, and a name with nothing behind it
        // fails that count.
        m_cycleParamCount = 1;
        m_cycleParams[0] = 0;
        int position = end + 1;
        if (position < int(text.size())) {
            if (text[size_t(position)] != ',') return Cycle72Error("CYCPARAMERR", error);
            if (!ReadCycleValues(r, error, position + 1, true)) return 0;
        }
        if (m_cycleParamCount != 17) return Cycle72Error("CYCPARAMNUMERR", error);
        return 1;
    }
    // HOLES1 and HOLES2 read no values.
    if (!named && !IsCycleNumber(m_cycleCode)) return 1;
    // Values are read before they are counted, so a malformed value is reported ahead of a wrong
    // number of them.
    if (!ReadCycleValues(r, error, 0, false)) return 0;

    const int count = m_cycleParamCount;
    bool fits = false;
    switch (m_cycleCode) {
    case 71: fits = count == 15 || count == 16; break;
    case 81:
        fits = count == 4 || count == 5;
        // CYCLE81(10,0,2,-15) leaves its fifth value out: the slot gets 1e10 and the count stays
        // 4. With a comma after -15 the count is 5 and the slot holds 1e11.
        if (count == 4) m_cycleParams[4] = kMissingParam;
        break;
    case 82: fits = count == 6; break;
    case 83:
    case 84: fits = count == 12; break;
    case 85: fits = count == 8; break;
    case 86:
    case 840: fits = count == 11; break;
    case 87:
    case 89: fits = count == 6; break;
    case 88: fits = count == 7; break;
    // Empty parameters count as well, so a value skipped between two commas keeps the later ones
    // in their slots and still counts toward this range.
    case kPocket3: fits = count >= 17 && count <= 23; break;
    case kPocket4: fits = count == 19; break;
    case kSlot1:
    case kSlot2: fits = count >= 18 && count <= 24; break;
    case kLongHole: fits = count == 15; break;
    default: fits = true; break;
    }
    if (!fits) return CountError(error);
    return 1;
}
