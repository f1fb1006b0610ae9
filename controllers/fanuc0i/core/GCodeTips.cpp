/*
 * Answers what a G code is called and how it is written, from one of two built-in tables. The
 * constructor fills in the turning codes, and Milling replaces them with the milling set and a
 * callback that supplies titles. Lookups then run over the same entry array for both kinds, and
 * ComposeTip builds the displayed text from them. A typed number is first turned into a code by
 * IsKnownGCode.
 */
#include "controllers/fanuc0i/core/GCodeTips.h"

#include <cstdlib>
#include <iterator>

namespace {

struct Tip {
    int code;
    const char* title;
    const char* syntax;
};

// Row order matters, because GetNextTitle shows the row that follows a code. The row count must
// agree with kFilled: too many rows do not compile, and too few leave null pointers that the
// constructor must not turn into strings. A "\n" inside a syntax starts a second display line.
const Tip kTips[CGCodeTipTable::kFilled] = {
    {0, "G00 : Positioning(rapid traverse)", "G00 X(U)---Z(W)---M---S---T---"},
    {1, "G01 : Linear interpolation(feed)", "G01 X(U)---Z(W)---F---M---S---T---"},
    {2, "G02 : Circular interpolation CW", "G02 X(U)---Z(W)---R---F---"},
    {3, "G03 : Circular interpolation CCW", "G03 X(U)---Z(W)---R---F---"},
    {4, "G04 : Dwell", "G04 X(U) (P)---"},
    {10, "G10 : Offset amount of input by program", "G10 P---X(U)---Z(W)---R(C)---Q---"},
    {20, "G20 : Input in inch", "G20"},
    {21, "G21 : Input in millimeters", "G21"},
    {22, "G22 : stored stroke limit ON", "G22 X--Z---I---K---"},
    {23, "G23 : stored stroke limit OFF", "G23"},
    {25, "G25 : Spindle speed fluctuation detection OFF", "G25 P---Q---R---"},
    {26, "G26 : Spindle speed fluctuation detection ON", "G26 P---Q---R---"},
    {27, "G27 : Reference point return check", "G27 X(U)---Z(W)---"},
    {28, "G28 : Return from reference point", "G28 X(U)---Z(W)---"},
    {30, "G30 : Return to 2nd,3rd & 4th reference point", "G30 X(U)---Z(W)---"},
    {31, "G31 : Skip cutting", "G31 X(U)---Z(W)---F---"},
    {32, "G32 : Thread cutting", "G32 X(U)---Z(W)---F---"},
    {34, "G34 : Variable lead thread cutting", "G34 X(U)---Z(W)---F---K---"},
    {36, "G36 : Automatic tool compensation x axis", "G36 X---"},
    {37, "G37 : Automatic tool compensation z axis", "G37 Z---"},
    {40, "G40 : Tool nose radius compensation cancel", "G40 X(U)---Z(W)---"},
    {41, "G41 : Tool nose radius compensation left", "G41 X(U)---Z(W)---"},
    {42, "G42 : Tool nose radius compensation right", "G42 X(U)---Z(W)---"},
    {50, "G50 : Programming of absoluate zero point(or Maximum spindle speed setting)", "G50 X(U)---Z(W)---\nG50 S---"},
    {65, "G65 : Custom MACRO simple call", "G65 H---P---Q---R---"},
    {68, "G68 : Mirror image for double turrets - ON", "G68"},
    {69, "G69 : Mirror image for double turrets - OFF", "G69"},
    {70, "G70 : Finishing cycle", "G70 P---Q---"},
    {71, "G71 : Stock removal in turning", "G71 U---R---\nG71 P---Q---U---W---F---S---T---"},
    {72, "G72 : Stock removal in facing", "G72 W---R---\nG72 P---Q---U---W---F---S---T---"},
    {73, "G73 : Pattern repeating", "G73 U---W---R---\nG73 P---Q---U---W---F---S---T---"},
    {74, "G74 : Peck drilling cycle - Z axis", "G74 R---\nG74 X(U)---Z(W)---P---Q---R---F---"},
    {75, "G75 : Grooving in x axis", "G75 R---\nG75 X(U)---Z(W)---P---Q---R---F---"},
    {76, "G76 : Thread cutting cycle", "G76 P---Q---R---\nG76 X(U)---Z(W)---R---P---Q---F---"},
    {80, "G80 : Canned cycle cancel", "G80"},
    {83, "G83 : Peck drilling cycle", "G83 X(Z)---C---\n        Z(X)---R---Q---P---F---K---"},
    {84, "G84 : Peck rigid tapping cycle", "G84 X(Z)---C---\n        Z(X)---R---P---F---K---"},
    {85, "G85 : Boring cycle", "G85 X(Z)---C---\n        Z(X)---R---P---F---K---"},
    {87, "G87 : Side peck drilling cycle", "G87 X(Z)---C---\n        Z(X)---R---Q---P---F---K---"},
    {88, "G88 : Side peck rigid tapping cycle", "G88 X(Z)---C---\n        Z(X)---R---P---F---K---"},
    {89, "G89 : Side boring cycle", "G89 X(Z)---C---\n        Z(X)---R---P---F---K---"},
    {90, "G90 : Cutting cycle 'A'", "G90 X(U)---Z(W)---R---F---"},
    {92, "G92 : Thread cutting cycle", "G92 X(U)---Z(W)---R---F---"},
    {94, "G94 : Cutting cycle 'B'", "G94 X(U)---Z(W)---R---F---"},
    {96, "G96 : Constant surface speed control", "G96 S---"},
    {97, "G97 : Constant surface speed control cancel", "G97 S---"},
    {98, "G98 : Per minute feed", "G98 F---"},
    {99, "G99 : Per revolution feed", "G99 F---"},
};

// The FANUC 0i-MC G codes with their milling syntax; the titles stand in the language files.
struct MillTip {
    int code;
    const char* syntax;
};

// This array sizes itself, so a new row needs no constant changed as long as the total stays
// within kEntries. Keep the rows in the order in which the next title should appear.
const MillTip kMillTips[] = {
    {0, "G00 X---Y---Z---"},
    {1, "G01 X---Y---Z---F---"},
    {2, "G17 G02 X---Y---R---F---\nG17 G02 X---Y---I---J---F---"},
    {3, "G17 G03 X---Y---R---F---\nG17 G03 X---Y---I---J---F---"},
    {4, "G04 X--- (P---)"},
    {9, "G09 X---Y---Z---"},
    {10, "G10 L2 P---X---Y---Z---\nG10 L10(L11) P---R---"},
    {11, "G11"},
    {15, "G15"},
    {16, "G17 G16 X(radius)---Y(angle)---"},
    {17, "G17"},
    {18, "G18"},
    {19, "G19"},
    {20, "G20"},
    {21, "G21"},
    {22, "G22 X---Y---Z---I---J---K---"},
    {23, "G23"},
    {27, "G27 X---Y---Z---"},
    {28, "G28 X---Y---Z---"},
    {29, "G29 X---Y---Z---"},
    {30, "G30 P--- X---Y---Z---"},
    {31, "G31 X---Y---Z---F---"},
    {33, "G33 Z---F---"},
    {37, "G37 Z---"},
    {39, "G39 I---J---"},
    {40, "G40 X---Y---"},
    {41, "G41 X---Y---D---"},
    {42, "G42 X---Y---D---"},
    {43, "G43 Z---H---"},
    {44, "G44 Z---H---"},
    {45, "G45 X---Y---D---"},
    {46, "G46 X---Y---D---"},
    {47, "G47 X---Y---D---"},
    {48, "G48 X---Y---D---"},
    {49, "G49"},
    {50, "G50"},
    {51, "G51 X---Y---Z---P---"},
    {52, "G52 X---Y---Z---"},
    {53, "G53 X---Y---Z---"},
    {54, "G54"},
    {55, "G55"},
    {56, "G56"},
    {57, "G57"},
    {58, "G58"},
    {59, "G59"},
    {60, "G60 X---Y---Z---"},
    {61, "G61"},
    {62, "G62"},
    {63, "G63"},
    {64, "G64"},
    {65, "G65 P---L--- A---B---C---..."},
    {66, "G66 P---L--- A---B---C---..."},
    {67, "G67"},
    {68, "G68 X---Y---R---"},
    {69, "G69"},
    {73, "G73 X---Y---Z---R---Q---F---K---"},
    {74, "G74 X---Y---Z---R---P---F---K---"},
    {76, "G76 X---Y---Z---R---Q---P---F---K---"},
    {80, "G80"},
    {81, "G81 X---Y---Z---R---F---K---"},
    {82, "G82 X---Y---Z---R---P---F---K---"},
    {83, "G83 X---Y---Z---R---Q---F---K---"},
    {84, "G84 X---Y---Z---R---P---F---K---"},
    {85, "G85 X---Y---Z---R---F---K---"},
    {86, "G86 X---Y---Z---R---F---K---"},
    {87, "G87 X---Y---Z---R---Q---P---F---K---"},
    {88, "G88 X---Y---Z---R---P---F---K---"},
    {89, "G89 X---Y---Z---R---P---F---K---"},
    {90, "G90"},
    {91, "G91"},
    {92, "G92 X---Y---Z---"},
    {94, "G94 F---"},
    {95, "G95 F---"},
    {96, "G96 S---"},
    {97, "G97 S---"},
    {98, "G98 G81 X---Y---Z---R---F---"},
    {99, "G99 G81 X---Y---Z---R---F---"},
};
// Milling writes one entry per row without checking the index, so this check is what keeps it
// inside the entry array.
static_assert(std::size(kMillTips) <= CGCodeTipTable::kEntries, "the tip table's entries");

}  // namespace

// Builds on a default table, so the turning entries exist first and have to be removed. The
// callback is kept in the returned table and called later, so whatever it refers to must live as
// long as the table does.
CGCodeTipTable CGCodeTipTable::Milling(TitleSource titleOf) {
    CGCodeTipTable table;
    // Without this reset, turning tips beyond the last milling row could remain and be found by a
    // lookup.
    table.m_entries = {};
    for (std::size_t i = 0; i < std::size(kMillTips); ++i)
        table.m_entries[i] = {std::string(), kMillTips[i].syntax, kMillTips[i].code};
    table.m_filled = int(std::size(kMillTips));
    table.m_titleOf = std::move(titleOf);
    return table;
}

// The callback is asked on every call and its answer is not stored, so it can return a different
// language from one call to the next. An entry with a negative code is never passed to it and
// gives its stored title. The index is not checked; callers pass one found by FindFirst, or the
// one after it.
std::string CGCodeTipTable::TitleOf(int index) const {
    const tag_GCodeTip& e = m_entries[std::size_t(index)];
    return m_titleOf && e.code >= 0 ? m_titleOf(e.code) : e.title;
}

CGCodeTipTable::CGCodeTipTable() {
    for (int i = 0; i < kFilled; ++i) m_entries[std::size_t(i)] = {kTips[i].title, kTips[i].syntax, kTips[i].code};
}

// Returns 1 with the code set, or 0 with code at -1. Leading zeros do not matter: "01" and "1"
// both give 1.
int CGCodeTipTable::IsKnownGCode(const std::string& text, int& code) const {
    code = -1;
    if (text.size() > kMaxCodeDigits) return 0;
    // A bare G with no digits counts as G0, without a look at the table.
    if (text.empty()) {
        code = 0;
        return 1;
    }
    // strtoll would accept a sign or leading blanks and stop quietly at a letter, reading "12A" as
    // 12, so anything but digits is refused beforehand.
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    // 14 digits fit a 64-bit number.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // The comparison is made in 64 bits, so a long number cannot wrap round to a valid code. As
    // the value is never negative, entries with a negative code cannot match.
    for (const tag_GCodeTip& e : m_entries)
        if (e.code == value) {
            code = e.code;
            return 1;
        }
    return 0;
}

// The bound last is included in the search and must be below kEntries. If a code occurs twice, the
// lower index wins.
int CGCodeTipTable::FindFirst(int code, int last) const {
    for (int i = 0; i <= last; ++i)
        if (m_entries[std::size_t(i)].code == code) return i;
    return -1;
}

// An unknown code leaves the caller's text as it was; the other two getters do the same, and
// ComposeTip depends on it.
void CGCodeTipTable::GetTitle(std::string& text, int code) const {
    if (const int i = FindFirst(code, kEntries - 1); i >= 0) text = TitleOf(i);
}

void CGCodeTipTable::GetNextTitle(std::string& text, int code) const {
    // The search stops one entry early so that i + 1 is still inside the array. Next means the
    // following row, not the following number: in the turning table G04 is followed by G10.
    if (const int i = FindFirst(code, kEntries - 2); i >= 0) text = TitleOf(i + 1);
}

void CGCodeTipTable::GetSyntax(std::string& text, int code) const {
    if (const int i = FindFirst(code, kEntries - 1); i >= 0) text = m_entries[std::size_t(i)].syntax;
}

std::string CGCodeTipTable::ComposeTip(int code, bool syntaxForm, const std::string& previous) const {
    if (syntaxForm) {
        // Starting from the previous text means an unknown code keeps the last syntax on display
        // instead of blanking it.
        std::string text = previous;
        GetSyntax(text, code);
        return text;
    }
    // Here nothing is carried over: both strings start empty, so an unknown code gives just the
    // line break. For turning code 0 the result is the G00 title above the G01 title.
    std::string title, next;
    GetTitle(title, code);
    GetNextTitle(next, code);
    return title + "\n" + next;
}
