/*
 * Maps panel key codes and I/O terminal names to PMC bits, reading and writing them through
 * IPmcSignals without keeping any signal state. A key code becomes a signal index, the index finds
 * a row of kSignals, and the row names the bits to write. Setting and reading share both lookups,
 * so a code without a row changes nothing and reads 0. CTerminalMap takes the other road: a
 * terminal name finds its slot, and the slot's address text is parsed into letter, byte and bit on
 * every access.
 */
#include "controllers/fanuc0i/core/Fanuc0iPmc.h"

#include <cctype>
#include <cstdio>

namespace fanuc0i {

namespace {

// The size test comes first because the loop indexes b by a's length. The casts matter: toupper is
// undefined for a negative char.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A letter of 0 means no bit: Write skips it and Read gives 0, so table rows can leave entries as
// {}.
struct Bit {
    char letter = 0;
    int byte = 0, bit = 0;
};

// One panel signal: its X input, its G signal and the bit each clears when switched on.
struct PanelSignal {
    int index;
    Bit x, xCleared, g, gCleared;
};

constexpr Bit X(int byte, int bit) { return {'X', byte, bit}; }
constexpr Bit G(int byte, int bit) { return {'G', byte, bit}; }

// Rows are found by their index field, not by position, so the numbers may have gaps. Row 18 holds
// X12.6 in its G column as well, which lets GetPanelKey read it like the others.
constexpr PanelSignal kSignals[] = {
    {0, X(8, 4), {}, G(8, 4), {}},       {1, X(11, 6), {}, G(18, 0), {}},    {2, X(11, 7), {}, G(18, 1), {}},
    {3, X(12, 2), {}, G(100, 0), {}},    {4, X(10, 6), {}, G(100, 1), {}},   {5, X(12, 4), {}, G(100, 2), {}},
    {6, X(12, 3), {}, G(102, 0), {}},    {7, X(10, 7), {}, G(102, 1), {}},   {8, X(12, 5), {}, G(102, 2), {}},
    {9, X(8, 0), {}, G(114, 0), {}},     {10, X(8, 2), {}, G(114, 1), {}},   {11, X(8, 5), {}, G(114, 2), {}},
    {12, X(8, 1), {}, G(116, 0), {}},    {13, X(8, 3), {}, G(116, 1), {}},   {14, X(8, 6), {}, G(116, 2), {}},
    {18, X(12, 6), {}, X(12, 6), {}},    {19, {}, {}, G(70, 5), G(70, 4)},   {20, {}, {}, G(70, 4), G(70, 5)},
    {21, X(11, 0), X(11, 1), G(7, 2), G(8, 5)}, {22, X(11, 1), {}, G(8, 5), {}},
    {23, {}, {}, G(43, 7), {}},          {24, X(13, 4), {}, G(43, 0), {}},   {25, X(13, 5), {}, G(43, 1), {}},
    {26, X(13, 6), {}, G(43, 2), {}},    {28, X(13, 7), {}, G(46, 3), {}},
};
constexpr int kMemoryProtectIndex = 28;

// Panel key code to signal index; -1 none.
int IndexOfCode(int code) {
    // Several codes sit far from their index, for example code 5 is signal 28. The -1 for an
    // unlisted code matches no row, so SignalOfIndex turns it into nullptr.
    static constexpr std::pair<int, int> kCodes[] = {
        {0, 0},   {5, 28},  {6, 20},  {8, 19},  {9, 21},  {10, 22}, {14, 3},  {15, 4},  {16, 5},  {17, 6},
        {18, 7},  {19, 8},  {20, 18}, {23, 1},  {24, 2},  {25, 26}, {26, 25}, {27, 24}, {28, 23}, {30, 9},
        {31, 10}, {32, 11}, {33, 12}, {34, 13}, {35, 14},
    };
    for (const auto& [c, index] : kCodes)
        if (c == code) return index;
    return -1;
}

const PanelSignal* SignalOfIndex(int index) {
    for (const PanelSignal& s : kSignals)
        if (s.index == index) return &s;
    return nullptr;
}

void Write(IPmcSignals& pmc, const Bit& bit, int value) {
    if (bit.letter) pmc.SetPmcSignal(bit.letter, bit.byte, bit.bit, value);
}

int Read(const IPmcSignals& pmc, const Bit& bit) { return bit.letter ? pmc.GetPmcSignal(bit.letter, bit.byte, bit.bit) : 0; }

// The partner bit is cleared only when switching on; switching off leaves it as it is. Code 9 on
// sets X11.0 and G7.2 and clears X11.1 and G8.5; code 9 off clears only X11.0 and G7.2.
void WriteWithCleared(IPmcSignals& pmc, const Bit& bit, const Bit& cleared, int on) {
    Write(pmc, bit, on);
    if (on) Write(pmc, cleared, 0);
}

}  // namespace

// ---- panel keys ----------------------------------------------------------------------------------

int SetPanelKey(IPmcSignals& pmc, int code, int on) {
    const PanelSignal* s = SignalOfIndex(IndexOfCode(code));
    if (!s) return 0;
    // Any nonzero value counts as on, so the table only ever gets 0 or 1.
    on = on ? 1 : 0;
    if (code != 6 && code != 8) WriteWithCleared(pmc, s->x, s->xCleared, on);
    if (s->index == kMemoryProtectIndex) {
        // This key drives G46.3 to G46.6 together, although its row names only G46.3.
        for (int bit = 3; bit <= 6; ++bit) pmc.SetPmcSignal('G', 46, bit, on);
    } else if (s->index != 18) {
        // Signal 18 is left out because its G column is the X bit already written above.
        WriteWithCleared(pmc, s->g, s->gCleared, on);
    }
    return 1;
}

int GetPanelKey(const IPmcSignals& pmc, int code) {
    const PanelSignal* s = SignalOfIndex(IndexOfCode(code));
    if (!s) return 0;
    if (s->index == kMemoryProtectIndex) {
        for (int bit = 3; bit <= 6; ++bit)
            if (!pmc.GetPmcSignal('G', 46, bit)) return 0;
        return 1;
    }
    return Read(pmc, s->g);
}

int GetJogDirection(const IPmcSignals& pmc, int axis) {
    if (axis != 0 && axis != 1) return 0;
    // The same bit number serves both directions: the X axis uses G100.0 and G102.0, the Z axis
    // G100.2 and G102.2. Plus is tested first and wins when both are on.
    const int plus = axis == 0 ? 0 : 2;
    if (pmc.GetPmcSignal('G', 100, plus)) return 1;
    if (pmc.GetPmcSignal('G', 102, plus)) return -1;
    return 0;
}

// ---- terminals -----------------------------------------------------------------------------------

bool ParsePmcAddress(std::string_view text, char& letter, int& byte, int& bit) {
    if (text.size() < 4 || text[text.size() - 2] != '.') return false;
    const char b = text.back();
    if (b < '0' || b > '7') return false;
    int value = 0;
    // Takes what lies between the letter and the dot: "X12.6" has five characters, so two are
    // taken, "12". Six digits at most keep the value within int. The letter itself is not checked,
    // and the outputs are written only on success.
    const std::string_view digits = text.substr(1, text.size() - 3);
    if (digits.empty() || digits.size() > 6) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    letter = text[0];
    byte = value;
    bit = b - '0';
    return true;
}

CTerminalMap::CTerminalMap() {
    static constexpr std::pair<const char*, const char*> kPairs[] = {
        {"B23", "Y3.7"}, {"B20", "Y3.1"}, {"B21", "Y3.3"}, {"A21", "Y3.2"}, {"A23", "Y3.6"}, {"B22", "Y3.5"},
        {"A22", "Y3.4"}, {"A20", "Y3.0"}, {"A02", "X3.0"}, {"B02", "X3.1"}, {"A03", "X3.2"}, {"B03", "X3.3"},
        {"A07", "X8.2"}, {"A08", "X8.4"}, {"A09", "X8.6"}, {"A10", "X9.0"},
    };
    // The 16 pairs fill the first slots; the rest of the 25 keep empty strings, which both
    // searches skip.
    size_t i = 0;
    for (const auto& [terminal, address] : kPairs) m_slots[i++] = {terminal, address};
}

const CTerminalMap::Slot* CTerminalMap::FindTerminal(std::string_view name) const {
    for (const Slot& s : m_slots)
        if (!s.terminal.empty() && EqualNoCase(s.terminal, name)) return &s;
    return nullptr;
}

void CTerminalMap::SetTerminalSignal(IPmcSignals& pmc, std::string_view name, int value) const {
    char letter;
    int byte, bit;
    // The address is parsed only when a slot was found, and the bit written only when parsing
    // succeeds, so the uninitialized locals are never read.
    if (const Slot* s = FindTerminal(name); s && ParsePmcAddress(s->address, letter, byte, bit))
        pmc.SetPmcSignal(letter, byte, bit, value);
}

int CTerminalMap::GetTerminalSignal(const IPmcSignals& pmc, std::string_view name) const {
    char letter;
    int byte, bit;
    const Slot* s = FindTerminal(name);
    return s && ParsePmcAddress(s->address, letter, byte, bit) ? pmc.GetPmcSignal(letter, byte, bit) : 0;
}

int CTerminalMap::GetSignalTerminal(const IPmcSignals& pmc, char letter, int byte, int bit, std::string& name) const {
    char text[32];
    // Builds the address in the form the slots use, such as "X3.0". A result of 0 can mean the bit
    // is off or no terminal is bound; only a changed name tells them apart.
    std::snprintf(text, sizeof text, "%c%d.%d", letter, byte, bit);
    for (const Slot& s : m_slots)
        if (!s.address.empty() && EqualNoCase(s.address, text)) {
            name = s.terminal;
            return pmc.GetPmcSignal(letter, byte, bit);
        }
    return 0;
}

}  // namespace fanuc0i
