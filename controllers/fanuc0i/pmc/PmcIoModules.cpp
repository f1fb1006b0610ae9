/*
 * Expands the file's address ranges into one record per byte address and lets a page and row
 * cursor walk over them. Parsing fills the record list; Start then places the page, so it belongs
 * after a load. The page and the row together give the index of the record that INPUT changes,
 * while SEARCH goes the other way, from an address to its page. Addresses are matched as exact
 * text, so a typed number must first be padded the way the parser padded it.
 */
#include "controllers/fanuc0i/pmc/PmcIoModules.h"

#include "platform/Numbers.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fanuc0i {

namespace {

// A leading decimal integer; false when there is none.
bool LeadingInt(std::string_view& text, long long& value) {
    while (!text.empty() && kt::IsSpace(text.front())) text.remove_prefix(1);
    // The digits read are removed from the view, so the caller goes on at what follows them, such
    // as the "-" of "0-128".
    const size_t used = kt::ParseIntPrefix(text, value);
    text.remove_prefix(used);
    return used > 0;
}

int IntOrZero(std::string_view text) {
    long long v = 0;
    if (!LeadingInt(text, v)) return 0;
    // Clamped to the int range, because a plain cast of a larger number would give some other
    // value.
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int(v);
}

// Pads to at least three digits: 8 with Y gives Y008, and 1000 with X gives X1000.
std::string Address(std::string_view prefix, long long n) {
    char number[32];
    std::snprintf(number, sizeof number, "%03lld", n);
    return std::string(prefix) + number;
}

}  // namespace

// The lines are views into the given text, which must outlive them. An overlong line is cut rather
// than dropped, so the blocks of four stay in step.
std::vector<std::string_view> PmcIoLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line.substr(0, CPmcIoModules::kMaxLine));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}


bool CPmcIoModules::LoadModules(const std::string& path) {
    m_records.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    ParseModules(text.str());
    return true;
}

void CPmcIoModules::ParseModules(std::string_view text) {
    m_records.clear();
    const std::vector<std::string_view> lines = PmcIoLines(text);
    for (size_t i = 1; i + 2 < lines.size(); i += 4) {
        const std::string_view prefix = lines[i + 1];
        std::string_view range = lines[i + 2];
        long long first = 0, end = 0;
        // "0-128" gives 128 records, 000 to 127, as the end is not included. "5-5" or a number
        // without a dash gives none.
        if (LeadingInt(range, first) && !range.empty() && range.front() == '-') {
            range.remove_prefix(1);
            if (!LeadingInt(range, end)) end = first;
        } else {
            end = first;
        }
        // The bound counts the records of all blocks together, so one huge range ends the filling
        // instead of exhausting memory.
        for (long long n = first; n < end && int(m_records.size()) < kMaxRecords; ++n) {
            PmcIoRecord r;
            r.text1 = Address(prefix, n);
            // Bytes 8 and 9 start out assigned whatever their letter; the others keep -1 and a
            // blank name.
            if (n == 8 || n == 9) {
                r.value1 = 0;
                r.value2 = 0;
                r.value3 = 1;
                r.text2 = "OC02I";
            } else {
                r.text2 = " ";
            }
            m_records.push_back(std::move(r));
        }
        if (i + 3 >= lines.size()) break;  // no separator line: the end
    }
}

void CPmcIoModules::Start() {
    m_row = 1;
    m_column = 0;
    // With X 0-128 listed first, Y000 is record 128 and the page is 128 / 9 + 1 = 15.
    const int y = FindRecord("Y000");
    m_page = y < 0 ? 1 : y / kRowsPerPage + 1;
}

// The first record wins when an address is listed twice; the letter's case counts.
int CPmcIoModules::FindRecord(const std::string& address) const {
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].text1 == address) return int(i);
    }
    return -1;
}

bool CPmcIoModules::SetModule(const std::string& address, int group, int base, int slot, const std::string& name) {
    const int index = FindRecord(address);
    if (index < 0) return false;
    PmcIoRecord& r = m_records[size_t(index)];
    r.value1 = group;
    r.value2 = base;
    r.value3 = slot;
    r.text2 = name;
    return true;
}

std::array<std::string, 5> CPmcIoModules::CellTexts(const PmcIoRecord& r) {
    auto number = [](int v) { return v == -1 ? std::string(" ") : std::to_string(v); };
    return {r.text1, number(r.value1), number(r.value2), r.value2 == -1 ? std::string(" ") : std::to_string(r.value3), r.text2};
}

std::vector<std::array<std::string, 5>> CPmcIoModules::PageRows() const {
    std::vector<std::array<std::string, 5>> rows;
    const size_t first = size_t(m_page - 1) * kRowsPerPage;
    if (first >= m_records.size()) return rows;
    rows.push_back({"ADDRESS", "GROUP", "BASE", "SLOT", "NAME"});
    for (size_t i = first; i < first + kRowsPerPage && i < m_records.size(); ++i) rows.push_back(CellTexts(m_records[i]));
    return rows;
}

void CPmcIoModules::OnPageUp() {
    if (m_page > 1) --m_page;
}

void CPmcIoModules::OnPageDown() {
    // PageCount is rounded down, so one page beyond it is allowed: 28 records give 3, and the last
    // record stands on page 4.
    if (m_page <= PageCount()) ++m_page;
}

// Leaving row 1 lands on row 9 of the page before; on page 1 the page stays and only the row
// wraps.
void CPmcIoModules::MoveRowUp() {
    if (m_row > 1) {
        --m_row;
        return;
    }
    m_row = kRowsPerPage;
    OnPageUp();
}

void CPmcIoModules::MoveRowDown() {
    if (m_row < kRowsPerPage) {
        ++m_row;
        return;
    }
    m_row = 1;
    OnPageDown();
}

bool CPmcIoModules::OnInputModule(const std::string& keyIn) {
    size_t points[3];
    size_t from = 0;
    for (size_t& p : points) {
        p = keyIn.find('.', from);
        // All three points are found before anything is written, so "0.0.2" leaves the record as
        // it was. Later points belong to the name.
        if (p == std::string::npos) return false;
        from = p + 1;
    }
    // Page 2, row 2 is 1 * 9 + 1 = record 10. The check is needed because the cursor may stand on
    // a row without a record.
    const size_t index = size_t(m_page - 1) * kRowsPerPage + size_t(m_row - 1);
    if (index >= m_records.size()) return false;
    const std::string_view text(keyIn);
    return SetModule(m_records[index].text1, IntOrZero(text.substr(0, points[0])),
                     IntOrZero(text.substr(points[0] + 1, points[1] - points[0] - 1)),
                     IntOrZero(text.substr(points[1] + 1, points[2] - points[1] - 1)), keyIn.substr(points[2] + 1));
}

void CPmcIoModules::OnSearch(const std::string& keyIn) {
    if (keyIn.empty()) return;
    // A letter alone counts as number 0, so "X" looks for X000. The cursor row is not moved.
    const int index = FindRecord(Address(keyIn.substr(0, 1), IntOrZero(std::string_view(keyIn).substr(1))));
    m_page = index < 0 ? 1 : index / kRowsPerPage + 1;
}

}  // namespace fanuc0i
