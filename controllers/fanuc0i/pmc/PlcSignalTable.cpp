/*
 * Turns the address list into ranges, then serves bit reads and writes from them. Loading reads
 * the whole file and hands its text to the parser, which replaces the ranges and leaves the redraw
 * hook in place. Reading and writing a bit both look the address up through Find, so they agree on
 * which range owns it. A pointer from Find holds only until the next load or parse, which clears
 * the vector.
 */
#include "controllers/fanuc0i/pmc/PlcSignalTable.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace fanuc0i {

namespace {

// Text of any length but one matches nothing, so "" and "XX" find no range. The casts are needed
// because toupper is undefined for negative char values.
bool SameLetter(std::string_view given, char letter) {
    return given.size() == 1 && std::toupper(static_cast<unsigned char>(given[0])) == std::toupper(static_cast<unsigned char>(letter));
}

// Whole lines without their CR LF; a line longer than the bound is dropped whole, so it can
// never shift the blocks after it.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() <= CPlcSignalTable::kMaxLine) lines.emplace_back(line);
        // Steps over the line feed; text that ends in one gives no extra empty line.
        pos = end + 1;
    }
    return lines;
}

}  // namespace

bool CPlcSignalTable::LoadSignalTable(const std::string& path) {
    m_ranges.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    ParseSignalTable(text.str());
    return true;
}

void CPlcSignalTable::ParseSignalTable(std::string_view text) {
    m_ranges.clear();
    const std::vector<std::string> lines = Lines(text);
    // Line 0 is the title; a block needs its name, letter and range lines (its remark may be missing
    // at the end of the file).
    for (size_t i = 1; i + 2 < lines.size() && m_ranges.size() < size_t(kMaxRanges); i += 4) {
        const std::string& letter = lines[i + 1];
        int first = 0, last = 0;
        std::sscanf(lines[i + 2].c_str(), "%d-%d", &first, &last);
        // Counted in 64 bits, since 0-2147483647 asks for 2147483648 bytes, more than an int
        // holds. 9-2 gives -6 and is refused below.
        const long long count = static_cast<long long>(last) - first + 1;
        if (letter.empty() || count <= 0 || count > kMaxRangeBytes) continue;
        Range range;
        range.letter = letter[0];
        range.first = first;
        range.values.assign(size_t(count), 0);
        range.symbols.assign(size_t(count) * 40, ' ');
        range.comments.assign(size_t(count) * 6, ' ');
        m_ranges.push_back(std::move(range));
    }
}

const CPlcSignalTable::Range* CPlcSignalTable::Find(std::string_view letter, int byte) const {
    for (const Range& r : m_ranges)
        if (SameLetter(letter, r.letter) && byte >= r.first && static_cast<long long>(byte) - r.first < static_cast<long long>(r.values.size()))
            return &r;
    return nullptr;
}

int CPlcSignalTable::GetSignal(std::string_view letter, int byte, int bit) const {
    if (static_cast<unsigned>(bit) > 7u) return 0;
    const Range* r = Find(letter, byte);
    // Values are indexed from the range's first byte: 1005 in 1000-1011 is entry 5.
    return r && (r->values[size_t(byte - r->first)] & (1u << bit)) ? 1 : 0;
}

bool CPlcSignalTable::SetSignal(std::string_view letter, int byte, int bit, int value) {
    if (static_cast<unsigned>(bit) > 7u) return false;
    auto* r = const_cast<Range*>(Find(letter, byte));
    if (!r) return false;
    unsigned char& cell = r->values[size_t(byte - r->first)];
    cell = value ? static_cast<unsigned char>(cell | (1u << bit)) : static_cast<unsigned char>(cell & ~(1u << bit));
    // The hook gets the range's own letter, so a write to "g" reports G, and it runs even when the
    // bit already had that value.
    if (m_refreshCell) m_refreshCell(r->letter, byte, bit);
    return true;
}

}  // namespace fanuc0i
