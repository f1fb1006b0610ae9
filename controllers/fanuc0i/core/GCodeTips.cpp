#include "controllers/fanuc0i/core/GCodeTips.h"

#include <cstdlib>

namespace {

struct Tip {
    int code;
    const char* title;
    const char* syntax;
};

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

}  // namespace

CGCodeTipTable::CGCodeTipTable() {
    for (int i = 0; i < kFilled; ++i) m_entries[std::size_t(i)] = {kTips[i].title, kTips[i].syntax, kTips[i].code};
}

int CGCodeTipTable::IsKnownGCode(const std::string& text, int& code) const {
    code = -1;
    if (text.size() > kMaxCodeDigits) return 0;
    if (text.empty()) {
        code = 0;
        return 1;
    }
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    // 14 digits fit a 64-bit number.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    for (const tag_GCodeTip& e : m_entries)
        if (e.code == value) {
            code = e.code;
            return 1;
        }
    return 0;
}

int CGCodeTipTable::FindFirst(int code, int last) const {
    for (int i = 0; i <= last; ++i)
        if (m_entries[std::size_t(i)].code == code) return i;
    return -1;
}

void CGCodeTipTable::GetTitle(std::string& text, int code) const {
    if (const int i = FindFirst(code, kEntries - 1); i >= 0) text = m_entries[std::size_t(i)].title;
}

void CGCodeTipTable::GetNextTitle(std::string& text, int code) const {
    if (const int i = FindFirst(code, kEntries - 2); i >= 0) text = m_entries[std::size_t(i + 1)].title;
}

void CGCodeTipTable::GetSyntax(std::string& text, int code) const {
    if (const int i = FindFirst(code, kEntries - 1); i >= 0) text = m_entries[std::size_t(i)].syntax;
}

std::string CGCodeTipTable::ComposeTip(int code, bool syntaxForm, const std::string& previous) const {
    if (syntaxForm) {
        std::string text = previous;
        GetSyntax(text, code);
        return text;
    }
    std::string title, next;
    GetTitle(title, code);
    GetNextTitle(next, code);
    return title + "\n" + next;
}
