#pragma once
// The PMC signal store of a FANUC 0i CRT unit: the address ranges that "pmc_status_addr.ini" lists
// (a letter and a byte range each), one byte of values per address, all 0 after loading. Ladders
// are never run: a bit changes only when someone sets it. A byte that no range covers reads 0 and
// cannot be set; with overlapping ranges the earliest wins.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fanuc0i {

class CPlcSignalTable {
public:
    // Bounds of what a file may ask for: bytes in one range, ranges in the table, characters in
    // one line (a longer line is skipped whole).
    static constexpr int kMaxRangeBytes = 10000;
    static constexpr int kMaxRanges = 256;
    static constexpr size_t kMaxLine = 4096;

    // One range; the bit symbols (8 of 5 characters per byte) and comments (6 per byte) stay blank.
    struct Range {
        char letter = 0;
        int first = 0;
        std::vector<unsigned char> values;
        std::string symbols, comments;
    };

    // Replaces the table with the file's ranges; false (table empty) when it cannot be opened.
    bool LoadSignalTable(const std::string& path);
    // The same from the file's text: a title line, then blocks of four lines (name, letter,
    // "first-last", remark). A block whose last byte is below its first, or that asks for more
    // than kMaxRangeBytes, is skipped and the rest is read.
    void ParseSignalTable(std::string_view text);
    // The letter must be one character, compared ignoring case; a bit outside 0-7 reads 0.
    int GetSignal(std::string_view letter, int byte, int bit) const;
    // False (nothing written) when no range holds the address.
    bool SetSignal(std::string_view letter, int byte, int bit, int value);
    const std::vector<Range>& Ranges() const { return m_ranges; }

    // Called after every write with the address, so a page showing it can redraw that one cell.
    using CellHook = std::function<void(char letter, int byte, int bit)>;
    void SetRefreshSignalCell(CellHook hook) { m_refreshCell = std::move(hook); }

private:
    const Range* Find(std::string_view letter, int byte) const;
    std::vector<Range> m_ranges;
    CellHook m_refreshCell;
};

}  // namespace fanuc0i
