/*
 * Turns one line of MDA text into the numbers, flags and modal codes that the run thread executes.
 * ParseLine trims the text, clears the fields that belong to a single line, then repeats one
 * cycle: ScanAddress finds the address, ScanNumber the extent of its value, and SetWord checks and
 * stores it. Words are stored as they are read, so a refused line leaves its earlier words in the
 * fields and ExecuteMdiTextNow ends the text there. Checks on the motion code and M number that
 * need the finished line come last.
 */
#include "machining/run/LumoMDIParseCode.h"

#include "common/GlobalIni.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <array>
#include <cctype>
#include <cmath>

namespace {

// N, CHF=, RND= and RET belong to the vocabulary, but SetWord has no branch for them: their value
// is read, must be a number, and is then dropped.
constexpr std::array<const char*, 21> kAddresses = {"N", "G", "X", "Y", "Z", "I", "J", "K", "F", "S", "T",
                                                   "D", "M", "AR=", "CR=", "CHF=", "RND=", "IX=", "JY=", "KZ=", "RET"};

std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
    return text.substr(b, e - b);
}

// The motion codes and functions an MDA line can carry out.
constexpr int kMotions[] = {0, 1, 2, 3, 5, 28, 43, 49, 58, 59, 74, 75};

bool IsMotion(int g) {
    for (int m : kMotions)
        if (g == m) return true;
    return false;
}

// No exponent letter is included: in X1E3 the number ends at 1 and E begins the next address.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// G, D, F, S, T and M values are whole numbers, cut toward zero; a value beyond int stays in range.
int Whole(double v) {
    // Written as negated comparisons so that NaN also returns here; casting NaN or an out-of-range
    // double to int is undefined.
    if (!(v > -2147483648.0)) return INT32_MIN;
    if (!(v < 2147483647.0)) return INT32_MAX;
    return int(v);
}

}  // namespace

CLumoMDIParseCode::CLumoMDIParseCode() {
    if (g_pStateParams) {
        // Starting from the mounted tool and edge lets MdiToolChange return at once for a text
        // that writes neither T nor D.
        m_nTool = g_pStateParams->m_currentTool.load();
        m_nEdge = g_pStateParams->m_currentEdge.load();
        // The line starts in the plane the controller has active, as a program would.
        const int plane = g_pStateParams->GetModalState().plane;
        if (plane >= 17 && plane <= 19) m_nPlane = plane;
        for (int a = 0; a < 3; ++a) m_dProgOffset[a] = g_pStateParams->GetGlobalWorkOffset(a);
    }
}

// Gathers letters in upper case and skips one blank, so "x 10" gives X with `pos` on the 1. A
// second blank ends the scan with `pos` on that blank, which ScanNumber accepts as the start of a
// value.
int CLumoMDIParseCode::ScanAddress(const std::string& line, size_t start, size_t& pos, std::string& address) const {
    address.clear();
    bool blank = false;
    size_t i = start;
    for (; i < line.size(); ++i) {
        const char c = char(std::toupper(static_cast<unsigned char>(line[i])));
        if (c == ' ') {
            if (blank) break;
            blank = true;
            continue;
        }
        if (c == '%') {
            // A "%" ends the words of its line.
            pos = line.size();
            address.clear();
            return 0;
        }
        if (c >= 'A' && c <= 'Z') {
            address += c;
        } else if (c == '=') {
            address += c;
            // Steps past the "=" so that `pos` is on the first character of the value: 3 for
            // "CR=5".
            ++i;
            break;
        } else if (c >= '0' && c <= '9' && !address.empty() && address[0] == 'R') {
            // Digits join only a name that begins with R, so "R1=" is gathered whole and then
            // fails the vocabulary test; elsewhere a digit starts the value.
            address += c;
        } else {
            break;
        }
    }
    pos = i;
    for (const char* a : kAddresses)
        if (address == a) return 1;
    return 0;
}

// Tests only the kind of characters, so "1-2" passes as one run; ParseLine decides whether it is a
// number. `pos` is inclusive: "-12.5Y" from 0 gives 4.
int CLumoMDIParseCode::ScanNumber(const std::string& line, size_t start, size_t& pos) {
    if (start >= line.size()) return 0;
    const char c = line[start];
    if (c != ' ' && !IsNumberChar(c)) return 0;
    size_t last = start;
    while (last + 1 < line.size() && IsNumberChar(line[last + 1])) ++last;
    pos = last;
    return 1;
}

int CLumoMDIParseCode::SetWord(const std::string& address, double value, std::string& errorKey) {
    errorKey.clear();
    if (address == "G") {
        const int g = Whole(value);
        // Each group of G codes has its own modal field, so G90 G54 G1 on one line sets three
        // fields. A code outside these groups counts as a motion code.
        if ((g >= 53 && g <= 57) || g == 500) m_nCoordSys = g;
        else if (g == 158) m_nG158 = 158;
        else if (g == 90 || g == 91) m_nDistMode = g;
        else if (g >= 17 && g <= 19) m_nPlane = g;
        else {
            m_nMotion = g;
            // Refused at its word: a later motion code of the line would hide it, and G70 G1 X1
            // would move 1 mm, G41 G1 without the radius, G95 G1 in feed per minute.
            if (!IsMotion(g)) {
                errorKey = "LumoMDIParseDecode/ERRINLINE";
                return 0;
            }
        }
    } else if (address == "D") {
        const int d = Whole(value);
        // Tested before the cast to uint8_t, which would turn D256 into edge 0.
        if (d < 0 || d > 9) {
            errorKey = "LumoMDIParseDecode/ERRINLINEDVALUE";
            return 0;
        }
        m_nEdge = uint8_t(d);
    } else if (address == "X" || address == "Y" || address == "Z") {
        const int a = address[0] - 'X';
        (a == 0 ? m_dX : a == 1 ? m_dY : m_dZ) = value;
        (a == 0 ? m_bHasX : a == 1 ? m_bHasY : m_bHasZ) = 1;
    } else if (address == "F") {
        // F0.5 leaves 0 here and 0.5 in m_dFeed; the feed refusal and the programmed feed use
        // m_dFeed.
        m_nFeed = Whole(value);
        m_dFeed = value;
    } else if (address == "S") {
        m_nSpeed = Whole(value);
        m_bHasS = 1;
    } else if (address == "T") {
        m_nTool = Whole(value);
    } else if (address == "M") {
        // One M word a line.
        if (m_nMCode >= 0) {
            errorKey = "LumoMDIParseDecode/ERRINLINE";
            return 0;
        }
        m_nMCode = Whole(value);
    } else if (address == "I") {
        m_dI = value;
    } else if (address == "J") {
        m_dJ = value;
    } else if (address == "K") {
        m_dK = value;
    } else if (address == "CR=") {
        m_dCR = value;
        if (value <= 0) {
            errorKey = "LumoMDIParseDecode/ERRINLINECRVALUE";
            return 0;
        }
    } else if (address == "IX=" || address == "JY=" || address == "KZ=") {
        // Word order counts: G5 must already be the motion when the intermediate point is read,
        // otherwise the value is dropped.
        if (m_nMotion == 5) (address[0] == 'I' ? m_dIX : address[0] == 'J' ? m_dJY : m_dKZ) = value;
    } else if (address == "AR=") {
        m_dAR = value;
        if (value <= 0 || value >= 360) {
            errorKey = "LumoMDIParseDecode/ERRINLINEARVALUE";
            return 0;
        }
    }
    return 1;
}

int CLumoMDIParseCode::ParseLine(const std::string& text) {
    m_error.clear();
    const std::string line = Trim(text);
    // The line's own words: the axis flags, the M word, the S word and the G158 marker.
    m_bHasX = m_bHasY = m_bHasZ = 0;
    // -1 means no M word yet; SetWord's limit of one M word a line relies on this reset.
    m_nMCode = -1;
    m_nG158 = -1;
    m_bHasS = 0;
    // Returns only after the resets, or a blank line would carry the M word and axis flags of the
    // line before.
    if (line.empty()) return 1;
    // Splits "section/key" at the slash for the language look-up.
    auto refuse = [this, &line](const std::string& key) {
        const size_t slash = key.find('/');
        const std::string format = g_LangMain.GetValueNoMark(key.substr(0, slash).c_str(), key.substr(slash + 1).c_str());
        m_error = kt::FormatText(format, {line});
        // A text without its language file still names the line.
        if (m_error.empty()) m_error = line;
        return 0;
    };
    size_t wordStart = 0, stop = 0;
    std::string address;
    while (ScanAddress(line, wordStart, stop, address)) {
        size_t last = 0;
        std::string value;
        // For "X10 Y5" the first pass has stop 1, last 2 and value "10". A character that cannot
        // start a number becomes the value itself and fails the parse below; a line that ends
        // after its address gives an empty value.
        if (ScanNumber(line, stop, last)) value = Trim(line.substr(stop, last - stop + 1));
        else if (stop < line.size()) value = line.substr(stop, 1), last = stop;
        else last = line.size();
        if (value.empty() || value.size() > kMaxValueText) return refuse("CNCCODE/LINEERROR2");
        double v = 0;
        // The number must use up the whole text, or "1.2.3" would be taken as its leading part.
        if (kt::ParseDoublePrefix(value, v) != value.size() || kt::IsSpace(value[0])) return refuse("CNCCODE/LINEERROR2");
        std::string errorKey;
        if (!SetWord(address, v, errorKey)) return refuse(errorKey);
        wordStart = last + 1;
    }
    // m_nMotion starts at 0, which is in the list, so a line without a G word passes.
    const bool motionOk = IsMotion(m_nMotion);
    const bool mOk = m_nMCode == -1 || (m_nMCode >= 3 && m_nMCode <= 9);
    if (!motionOk || !mOk) return refuse("LumoMDIParseDecode/ERRINLINE");
    return 1;
}
