/*
 * Turns key presses, positions and program text into what the HNC-21T screen sends or shows,
 * without touching a window. RoutePcKey maps a PC key to a command id or a character, and the ids
 * of the pad keys index the same table that MdiKeyText and MdiKeyCaption read. The coordinate
 * functions come in pairs: one computes a displayed value, the other solves the same formula for
 * the origin, so both sides of a pair must change together. The free functions work from their
 * arguments alone; only InputLine keeps state, a text with a caret counted in bytes. Texts are
 * CP936, so cutting must respect byte pairs.
 */
#include "controllers/hnc21t/panels/HncScreenLogic.h"

#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace hnc21t {

namespace {

// One pad key. FindKey takes the row by subtraction, without comparing id, so the rows must stand
// in id order without a gap.
struct MdiKey {
    int id;
    const char* shifted;  // sent with the shift flag on
    const char* plain;    // sent with it off
    // Kept apart from the sent texts because they can differ: Tab sends four spaces, and the
    // percent key sends the same text in both shift states but shows no shifted caption.
    MdiCaption caption;
};

// Editing keys send nothing: their captions stand alone.
constexpr MdiKey kMdiKeyTable[kMdiKeys] = {
    {20326, "A", "X", {"A", "X"}},   {20327, "B", "Y", {"B", "Y"}},   {20328, "C", "Z", {"C", "Z"}},
    {20329, "E", "G", {"E", "G"}},   {20330, "D", "M", {"D", "M"}},   {20331, "H", "S", {"H", "S"}},
    {20332, "R", "T", {"R", "T"}},   {20333, "Q", "F", {"Q", "F"}},   {20334, "U", "I", {"U", "I"}},
    {20335, "V", "J", {"V", "J"}},   {20336, "W", "K", {"W", "K"}},   {20337, "L", "P", {"L", "P"}},
    {20338, "O", "N", {"O", "N"}},   {20339, "", "", {"", "Esc"}},    {20340, "    ", "    ", {"", "Tab"}},
    {20341, "\"", "1", {"\"", "1"}}, {20342, ";", "2", {";", "2"}},   {20343, ":", "3", {":", "3"}},
    {20344, "\\", "4", {"\\", "4"}}, {20345, "%", "%", {"", "%"}},    {20346, "#", "5", {"#", "5"}},
    {20347, "^", "6", {"^", "6"}},   {20348, "[", "7", {"[", "7"}},   {20349, "]", "8", {"]", "8"}},
    {20350, " ", " ", {"", "SP"}},   {20351, "*", "9", {"*", "9"}},   {20352, "/", "0", {"/", "0"}},
    {20353, "+", ".", {"+", "."}},   {20354, "=", "-", {"=", "-"}},   {20355, "", "", {"", "BS"}},
    {20356, "", "", {"", "PgUp"}},   {20357, "", "", {"", "PgDn"}},   {20358, "", "", {"", "\xE2\x86\x90"}},
    {20359, "", "", {"", "\xE2\x86\x92"}}, {20360, "", "", {"", "\xE2\x86\x91"}},
    {20361, "", "", {"", "\xE2\x86\x93"}}, {20362, "", "", {"", "Alt"}}, {20363, "", "", {"", "Del"}},
    {20364, "", "", {"", "Upper"}},  {20365, "", "", {"", "Enter"}},
};

// Gives null for an id outside the pad, which also covers the soft keys just below it. Id 20341
// takes row 15, the key with the quote and 1.
const MdiKey* FindKey(int id) {
    if (id < kFirstMdiKeyId || id >= kFirstMdiKeyId + kMdiKeys) return nullptr;
    return &kMdiKeyTable[id - kFirstMdiKeyId];
}

// The key a shifted symbol of the US layout stands on: the filter routes by keys, not symbols.
int UnshiftedKey(int key) {
    // The symbol itself is lost here; RoutePcKey rebuilds it from the shift flag. Key_NumberSign
    // becomes Key_3, which with shift gives '#'. Less, Greater and letters pass through unchanged.
    switch (key) {
    case Qt::Key_Exclam: return Qt::Key_1;
    case Qt::Key_At: return Qt::Key_2;
    case Qt::Key_NumberSign: return Qt::Key_3;
    case Qt::Key_Dollar: return Qt::Key_4;
    case Qt::Key_Percent: return Qt::Key_5;
    case Qt::Key_AsciiCircum: return Qt::Key_6;
    case Qt::Key_Ampersand: return Qt::Key_7;
    case Qt::Key_Asterisk: return Qt::Key_8;
    case Qt::Key_ParenLeft: return Qt::Key_9;
    case Qt::Key_ParenRight: return Qt::Key_0;
    case Qt::Key_Underscore: return Qt::Key_Minus;
    case Qt::Key_Plus: return Qt::Key_Equal;
    case Qt::Key_Question: return Qt::Key_Slash;
    case Qt::Key_BraceLeft: return Qt::Key_BracketLeft;
    case Qt::Key_BraceRight: return Qt::Key_BracketRight;
    default: return key;
    }
}

// Keeps rounding residue from reaching a read-out, where -0.00002 would otherwise print as a
// negative zero.
double Clean(double v) { return std::fabs(v) < 0.0001 ? 0.0 : v; }

}  // namespace

// An unknown id gives the same empty text as an editing key, so the result alone does not tell the
// two apart.
std::string MdiKeyText(int id, int shift) {
    const MdiKey* key = FindKey(id);
    return key ? (shift ? key->shifted : key->plain) : "";
}

MdiCaption MdiKeyCaption(int id) {
    const MdiKey* key = FindKey(id);
    return key ? key->caption : MdiCaption{"", ""};
}

bool IsManagerSelector(int selector) {
    return selector == 0 || selector == 1 || selector == 2 || selector == 4 || selector == 7 || selector == 8;
}

// Each selector listed here is also one that IsManagerSelector accepts; 0 and 1 are managers
// without page keys.
bool TakesPageKeys(int selector) { return selector == 2 || selector == 4 || selector == 7 || selector == 8; }

// The order of the tests decides: editing keys, then F keys, then the keypad, then the main block.
// A result carries either a command or a character, not both, and both are 0 for a key without a
// meaning here.
PcKeyAction RoutePcKey(const PcKey& in) {
    const int key = UnshiftedKey(in.qtKey);
    switch (key) {
    case Qt::Key_Backspace: return {kKeyBackspace, 0};
    case Qt::Key_Return:
    case Qt::Key_Enter: return {kKeyEnter, 0};
    case Qt::Key_Escape: return {kKeyEsc, 0};
    case Qt::Key_Space: return {kKeySpace, 0};
    case Qt::Key_PageUp: return {kKeyPageUp, 0};
    case Qt::Key_PageDown: return {kKeyPageDown, 0};
    case Qt::Key_Left: return {kKeyLeft, 0};
    case Qt::Key_Up: return {kKeyUp, 0};
    case Qt::Key_Right: return {kKeyRight, 0};
    case Qt::Key_Down: return {kKeyDown, 0};
    case Qt::Key_Delete: return {kKeyDelete, 0};
    default: break;
    }
    // Relies on the consecutive Qt codes of F1 to F10: F3 gives 20316 + 2 = 20318.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F10) return {kFirstSoftKeyId + (key - Qt::Key_F1), 0};
    if (in.keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return {0, char('0' + (key - Qt::Key_0))};
        // Looks at the raw key, since UnshiftedKey has already turned plus into equals.
        switch (in.qtKey) {
        case Qt::Key_Asterisk: return {0, '*'};
        case Qt::Key_Plus: return {0, '+'};
        case Qt::Key_Minus: return {0, '-'};
        case Qt::Key_Period: return {0, '.'};
        case Qt::Key_Slash: return {0, '/'};
        default: return {};
        }
    }
    if (key == Qt::Key_Minus) return {0, '-'};
    if (key == Qt::Key_Period) return {0, '.'};
    // What a program needs beyond the key pad's words: ';' starts a comment, '<' and '>' compare
    // in WHILE and IF, ',' parts the arguments of POW and LOG.
    if (key == Qt::Key_Semicolon) return {0, ';'};
    if (key == Qt::Key_Less) return {0, '<'};
    if (key == Qt::Key_Greater) return {0, '>'};
    if (key == Qt::Key_Comma) return {0, in.shift ? '<' : ','};
    if (key == Qt::Key_Slash) return {0, '/'};
    // Letters go out as capitals whether or not shift is held.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return {0, char('A' + (key - Qt::Key_A))};
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const char digit = char('0' + (key - Qt::Key_0));
        // A shifted digit without a case below sends the digit itself: shift with 3 gives '#',
        // shift with 1 still gives '1'.
        if (in.shift) {
            switch (digit) {
            case '3': return {0, '#'};
            case '5': return {0, '%'};
            case '8': return {0, '*'};
            case '9': return {0, '('};
            case '0': return {0, ')'};
            default: break;
            }
        }
        return {0, digit};
    }
    if (key == Qt::Key_BracketLeft) return {0, '['};
    if (key == Qt::Key_BracketRight) return {0, ']'};
    if (key == Qt::Key_Equal) return {0, in.shift ? '+' : '='};
    return {};
}

Vec3 Cleaned(Vec3 v) {
    for (double& c : v) c = Clean(c);
    return v;
}

// X is stored as a radius and shown as a diameter, while its origin offset is already a diameter
// and is halved before the doubling. With w 300, o 270 and k 4, X shows 2 * (30 - 2) = 56. Y is
// shown as 0.
Vec3 WorkOriginDisplay(const ScreenFrames& f) {
    const Vec3& w = f.workOrigin;
    const Vec3& o = f.displayOrigin;
    const Vec3& k = f.originOffset;
    return Cleaned({2.0 * ((w[0] - o[0]) - k[0] / 2.0), 0.0, (w[2] - o[2]) - k[2]});
}

// Puts the relative origin in the work origin's place in a copy, so both displays share one
// formula.
Vec3 RelativeOriginDisplay(const ScreenFrames& f) {
    ScreenFrames relative = f;
    relative.workOrigin = f.relativeOrigin;
    return WorkOriginDisplay(relative);
}

namespace {

// Inverse of WorkOriginDisplay for one axis: a typed X of 56 with o 270 and k 4 gives 28 + 270 + 2
// = 300 again.
Vec3 WithAxis(Vec3 v, const ScreenFrames& f, double value, int axis) {
    if (axis == 0) v[0] = value / 2.0 + f.displayOrigin[0] + f.originOffset[0] / 2.0;
    else if (axis == 2) v[2] = f.displayOrigin[2] + value + f.originOffset[2];
    // Cleans the whole vector, so a tiny residue on an axis that was not set becomes 0 as well.
    return Cleaned(v);
}

}  // namespace

Vec3 WorkOriginWithAxis(const ScreenFrames& f, double value, int axis) { return WithAxis(f.workOrigin, f, value, axis); }

Vec3 RelativeOriginWithAxis(const ScreenFrames& f, double value, int axis) {
    return WithAxis(f.relativeOrigin, f, value, axis);
}

// Only the typed text is trimmed, and only at its end; leading blanks and any blanks in the code
// count. The cast to unsigned char is required because isspace is undefined for the negative
// values CP936 bytes can have.
bool AccessCodeMatches(std::string_view typed, std::string_view code) {
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back()))) typed.remove_suffix(1);
    return kt::Cp936CompareNoCase(typed, code) == 0;
}

// The shift to the left comes before the clamp to 0, so the window's edge has the last word. A key
// at 400 with width 200 and the state panel at 500 puts the box at 300.
Box SubmenuBox(const Box& key, const Box& state, int width, int height) {
    int x = key.left;
    if (key.left + width > state.left) x = state.left - width;
    x = std::max(0, x);
    const int y = state.bottom - height;
    return {x, y, x + width, y + height};
}

int SubmenuHeight(int rows) { return 17 * rows; }

std::string OverrideText(double factor) {
    char text[32];
    // Rounds instead of truncating, since 0.29 * 100 falls just below 29 in binary. Two digits are
    // the minimum: 0.05 reads "%05", 1.0 reads "%100".
    if (factor > 0.011) std::snprintf(text, sizeof text, "%%%02d", int(std::lround(factor * 100.0)));
    else std::snprintf(text, sizeof text, "%%00");
    return text;
}

// Counts bytes, so a double-byte character takes 12 pixels; up to 10 bytes fit the minimum of 60.
int TitleWidth(std::string_view text) { return std::max(60, 6 * int(text.size())); }

// ---- input line ----------------------------------------------------------------------------------

double InputLineNumber(std::string_view text) {
    const double v = kt::AtoF(text);
    return std::isfinite(v) ? v : 0.0;
}

// The caret goes to the front, so typing after SetText inserts before the text unless SetCaret
// moves it.
void InputLine::SetText(std::string text) {
    m_text = std::move(text);
    m_caret = 0;
}

// Without accept-all only digits, signs, comma and point get in. SetCaret does not check its
// value, so a caret outside the text drops the character here.
void InputLine::InsertChar(char c) {
    if (!m_acceptAll && !((c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.')) return;
    if (m_caret < 0 || m_caret > int(m_text.size())) return;
    m_text.insert(size_t(m_caret), 1, c);
    ++m_caret;
}

void InputLine::Backspace() {
    if (m_text.empty() || m_caret <= 0) return;
    // A caret beyond the end is only brought back, with nothing erased: in "12" with caret 5 the
    // first press sets it to 2, the second erases the '2'.
    if (m_caret > int(m_text.size())) {
        m_caret = int(m_text.size());
        return;
    }
    m_text.erase(size_t(m_caret - 1), 1);
    --m_caret;
}

void InputLine::DeleteChar() {
    if (m_text.empty() || m_caret == int(m_text.size())) return;
    // As in Backspace, a caret beyond the end costs one press that only moves it to the end.
    if (m_caret > int(m_text.size())) {
        m_caret = int(m_text.size());
        return;
    }
    m_text.erase(size_t(m_caret), 1);
}

void InputLine::CursorLeft() {
    if (m_text.empty()) return;
    if (m_caret > 0) --m_caret;
}

void InputLine::CursorRight() {
    if (m_text.empty()) return;
    // The minimum also pulls a caret from beyond the end back to it.
    m_caret = std::min(m_caret + 1, int(m_text.size()));
}

// Scrolls only when the caret lies beyond the visible width, and then ends the text at the caret:
// "ABCDEFGH" with caret 6 and width 4 shows "CDEF", with CaretColumn 4.
std::string InputLine::ShownText(int visible) const {
    if (visible <= 0) return "";
    const int caret = std::clamp(m_caret, 0, int(m_text.size()));
    if (caret > visible) {
        // The characters that end at the caret; a pair cut at the left edge goes whole.
        const size_t start = size_t(caret - visible);
        // Walks from the start of the text because a CP936 trail byte can have the value of a lead
        // byte; a look at one byte in the middle cannot tell which it is.
        size_t at = 0;
        while (at < start) at += kt::IsCp936LeadByte(static_cast<unsigned char>(m_text[at])) ? 2 : 1;
        // Skipping a cut pair can carry the start to the caret or past it, as with one visible
        // column after a single pair; without this test the length would wrap around.
        return at >= size_t(caret) ? std::string() : m_text.substr(at, size_t(caret) - at);
    }
    return CutText(m_text, size_t(visible));
}

int InputLine::CaretColumn(int visible) const { return std::min(m_text.empty() ? 0 : m_caret, visible); }

// ---- position read-outs --------------------------------------------------------------------------

std::array<double, 2> DisplayedPosition(const PositionInputs& in, int kind, int system) {
    double x = 0.0, z = 0.0;
    switch (kind) {
    case 0:
        // The command position counts from the work zero, so adding that zero brings it into the
        // machine's frame before another origin is subtracted. In the work system it needs only
        // the doubling of X.
        if (system == 0) {
            x = 2.0 * (in.command[0] + in.workZero[0] - in.machineOrigin[0]);
            z = in.command[2] + in.workZero[2] - in.machineOrigin[2];
        } else if (system == 1) {
            x = 2.0 * in.command[0];
            z = in.command[2];
        } else {
            x = 2.0 * (in.command[0] + in.workZero[0] - in.relativeOrigin[0]);
            z = in.command[2] + in.workZero[2] - in.relativeOrigin[2];
        }
        // Wear and offset are taken from the doubled X, so they are diameters: command X 20 in the
        // work system with offset 3 and wear 0.1 shows 36.9. RelativeOriginShowing tests the same
        // range and must stay in step.
        if (in.offsetNumber >= 1 && in.offsetNumber <= 98) {
            x -= in.xWear + in.xOffset;
            z -= in.zWear + in.zOffset;
        }
        break;
    case 1:
        if (system == 0) {
            // The display correction applies to the actual position in the machine system alone,
            // and to X after the doubling.
            x = 2.0 * (in.actual[0] - in.machineOrigin[0]) - in.displayCorrection[0];
            z = in.actual[2] - in.machineOrigin[2] - in.displayCorrection[2];
        } else if (system == 1) {
            x = 2.0 * (in.actual[0] - in.workZero[0]);
            z = in.actual[2] - in.workZero[2];
        } else {
            x = 2.0 * (in.actual[0] - in.relativeOrigin[0]);
            z = in.actual[2] - in.relativeOrigin[2];
        }
        break;
    case 2:
        // Distance to go has no sign and does not depend on the system.
        x = std::fabs(2.0 * (in.command[0] - in.moveEnd[0]));
        z = std::fabs(in.command[2] - in.moveEnd[2]);
        break;
    default: break;
    }
    return {x, z};
}

// Solves DisplayedPosition's relative formula for the origin. With the position at 50, a
// correction of 4 and a wanted X of 20, the origin becomes 50 - 24 / 2 = 38, and 2 * (50 - 38) - 4
// shows 20 again.
Vec3 RelativeOriginShowing(const PositionInputs& in, int kind, double value, int axis) {
    Vec3 r = in.relativeOrigin;
    if (axis != 0 && axis != 2) return r;
    const size_t a = size_t(axis);
    const bool corrected = kind == 0 && in.offsetNumber >= 1 && in.offsetNumber <= 98;
    const double correction = !corrected ? 0.0 : axis == 0 ? in.xWear + in.xOffset : in.zWear + in.zOffset;
    // Where the shown position stands in the machine's frame, X a radius.
    const double at = kind == 0 ? in.command[a] + in.workZero[a] : in.actual[a];
    r[a] = at - (axis == 0 ? (value + correction) / 2.0 : value + correction);
    return Cleaned(r);
}

std::string PositionTitle(int kind, int system) {
    static const char* const kTitles[2][3] = {{"机床指令坐标", "工件指令坐标", "相对指令坐标"},
                                              {"机床实际坐标", "工件实际坐标", "相对实际坐标"}};
    const char* title = "";
    // The range test on system guards the table index; kinds 2 to 5 have one title for all
    // systems.
    if ((kind == 0 || kind == 1) && system >= 0 && system <= 2) title = kTitles[kind][system];
    else if (kind == 2) title = "剩余进给";
    else if (kind == 3) title = "跟踪误差";
    else if (kind == 4) title = "负载电流";
    else if (kind == 5) title = "补偿值";
    return ScreenText(title);
}

// The fields share one buffer, so each is copied out before the next is formatted. A negative M
// code reads "M00"; tool 3 with offset 5 reads "T0305".
AuxiliaryTexts AuxiliaryFields(const AuxiliaryInputs& in) {
    char buffer[64];
    AuxiliaryTexts out;
    std::snprintf(buffer, sizeof buffer, "M%02d", in.mCode < 0 ? 0 : in.mCode);
    out.m = buffer;
    if (in.offsetNumber >= 1 && in.offsetNumber <= 99) std::snprintf(buffer, sizeof buffer, "T%02d%02d", in.tool, in.offsetNumber);
    else std::snprintf(buffer, sizeof buffer, "T%02d00", in.tool);
    out.t = buffer;
    out.program = in.program.empty() ? ScreenText("无") : in.program;
    // A feed per revolution reads with its decimals; a feed per minute in whole millimetres.
    if (in.feed <= 1.1) std::snprintf(buffer, sizeof buffer, "%.3f", in.feed);
    else std::snprintf(buffer, sizeof buffer, "%d", int(std::min(in.feed, 1e9)));
    out.f = buffer;
    if (in.spindleSpeed <= 0.5) out.s = "0";
    else std::snprintf(buffer, sizeof buffer, "%d", int(std::min(in.spindleSpeed, 1e9))), out.s = buffer;
    return out;
}

int SubmenuRowUp(int row, int rows) { return (row <= 0 ? rows : row) - 1; }

int SubmenuRowDown(int row, int rows) { return row < rows - 1 ? row + 1 : 0; }

// Neighbouring bytes of one ink join into a run, and the first ';' takes all the rest. "G01X5;A"
// gives G, 01, X, 5 and a comment at column 5 of length 2.
std::vector<BlockRun> BlockLineRuns(std::string_view line, int columns) {
    std::vector<BlockRun> runs;
    const std::string shown = CutText(line, size_t(std::max(0, columns)));
    for (int i = 0; i < int(shown.size()); ++i) {
        const char c = shown[size_t(i)];
        if (c == ';') {
            runs.push_back({i, int(shown.size()) - i, BlockInk::Comment});
            break;
        }
        const BlockInk ink = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? BlockInk::Letter : BlockInk::Other;
        if (!runs.empty() && runs.back().ink == ink) ++runs.back().length;
        else runs.push_back({i, 1, ink});
    }
    return runs;
}

BlockListView SetBlockLine(BlockListView view, int n, int lineCount, int rows) {
    if (n < 0 || n > lineCount - 1) return {0, 0};
    view.current = n;
    if (n < view.first || n - view.first >= rows) view.first = n;
    return view;
}

std::vector<int> ByteGridRows(int page, int rows) {
    std::vector<int> bytes;
    for (int i = 0; i < rows; ++i) {
        const int b = page * rows + i;
        // Ends a last page early: page 12 of 10 rows gives bytes 120 to 127, eight rows. A
        // negative page gives none.
        if (b < 0 || b > 127) break;
        bytes.push_back(b);
    }
    return bytes;
}

std::string CutText(std::string_view text, size_t maxBytes) { return kt::Cp936Cut(text, maxBytes); }

}  // namespace hnc21t
