/*
 * Turns a page set file into groups of items and pages, walks a cursor over them, writes typed
 * values back and lays the page out as rows. LoadPageSet looks up the numbers in the device data's
 * table and copies the layout fields into the items; the values stay in the device data and are
 * read afresh when a page is laid out or input is compared. The cursor is held twice, as item plus
 * value row and as m_cursorRow, the row on the page, so a move has to change both. SpanOf and
 * ValueOffsetOf tie m_cursorRow to the rows of PageRows, which advances by the same spans.
 * DescriptionLines then takes those rows to find the item under the cursor.
 */
#include "controllers/fanuc0i/grid/ParamGrid.h"

#include "common/IniFile.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace fanuc0i {

namespace {

std::string Trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && kt::IsSpace(s[b])) ++b;
    while (e > b && kt::IsSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can be.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// A count of the file: missing or negative reads 0, more than the bound reads the bound.
int Count(CIniFile& file, const std::string& section, const char* key, int bound) {
    const std::string text = Trimmed(file.GetValue(section, key));
    return text.empty() ? 0 : std::clamp(kt::AtoI(text), 0, bound);
}

std::string Key(const char* format, int n) {
    char key[32];
    std::snprintf(key, sizeof key, format, n);
    return key;
}

// Whole, signed decimal integer (what INT values read as); false for anything else.
bool ReadWhole(const std::string& text, long long& out) {
    const std::string t = Trimmed(text);
    if (t.empty()) return false;
    long long v = 0;
    // The parse must use up the whole text, so "1.5" fails at the point; out is written on success
    // only.
    return kt::ParseIntPrefix(t, v) == t.size() ? (out = v, true) : false;
}

}  // namespace

// The axis counts only with three values: 1320 with axis 1 and 'U' gives "1320[Y]U", while 5 with
// one value gives "0005U". The clamp keeps the index inside "XYZ".
std::string ParamValueKey(int number, int valueCount, int axis, char suffix) {
    char key[32];
    if (valueCount == 3) std::snprintf(key, sizeof key, "%04d[%c]%c", number, "XYZ"[std::clamp(axis, 0, 2)], suffix);
    else std::snprintf(key, sizeof key, "%04d%c", number, suffix);
    return key;
}

// An empty user text counts as not set, so the default shows through.
std::string ShownParamValue(const IParamData& data, int number, int valueCount, int axis) {
    const std::string user = data.Get(ParamValueKey(number, valueCount, axis, 'U'));
    return user.empty() ? data.Get(ParamValueKey(number, valueCount, axis, 'D')) : user;
}

// Always returns eight entries, in text order: entry 0 stands over bit #7 and entry 7 over bit #0.
// "A, #,C" gives "A", "", "C" and five empty names; a ninth name and later ones are ignored.
std::vector<std::string> BitNames(const std::string& nameText) {
    std::vector<std::string> names(8);
    size_t pos = 0;
    for (int i = 0; i < 8 && pos <= nameText.size(); ++i) {
        size_t end = nameText.find(',', pos);
        if (end == std::string::npos) end = nameText.size();
        const std::string name = Trimmed(std::string_view(nameText).substr(pos, end - pos));
        names[size_t(i)] = name == "#" ? std::string() : name;
        pos = end + 1;
    }
    return names;
}

// Leaves m_slot and m_layout alone; the other cursor fields go back to nothing selected.
void CParamGrid::Clear() {
    m_groups.clear();
    m_group = m_page = m_item = -1;
    m_valueRow = 0;
    m_cursorRow = 0;
}

// Readiness is tested before Clear, which is what leaves the earlier groups in place on failure.
// Within a group the items are read before the pages, because a page range is checked against the
// items that were kept.
bool CParamGrid::LoadPageSet(CIniFile& file, int layout, const IParamData& data) {
    if (!data.Ready()) return false;
    m_layout = layout;
    // A load replaces what an earlier one gave.
    Clear();
    const int groups = Count(file, "GENERAL", "TYPENUM", kMaxGroups);
    for (int g = 0; g < groups; ++g) {
        const std::string section = file.GetValue("GENERAL", Key("TYPE%d", g));
        ParamGroup group;
        group.name = file.GetValue(section, "NAME");
        const int items = Count(file, section, "ITEMNUM", kMaxItems);
        for (int i = 0; i < items; ++i) {
            const std::string text = file.GetValue(section, Key("ITEM%d", i));
            ParamItem item;
            // "2000#2" gives number 2000 and sub 2; without a '#' sub stays -1, which marks the
            // whole value. A '#' in first place is not taken as a separator.
            const size_t hash = text.find('#');
            if (hash != std::string::npos && hash > 0) {
                item.number = kt::AtoI(text.substr(0, hash));
                item.sub = kt::AtoI(text.substr(hash + 1));
            } else {
                item.number = kt::AtoI(text);
            }
            // Page ranges count the kept items, not the ITEM keys. With 3190, 9999, 1320 and 4005
            // in the file and 9999 unknown, 1320 becomes item 1, so the range "0,1" covers 3190
            // and 1320.
            const int index = data.IndexOf(item.number);
            if (index < 0) continue;
            const tag_paramInfo& info = data.Info(index);
            item.group = g;
            item.kind = info.layout[0];
            // Any count other than 3 is treated as a single value, so the code below meets only 1
            // or 3.
            item.valueCount = info.layout[1] == 3 ? 3 : 1;
            item.dataType = info.dataType;
            // PageRows passes this index straight to Info, so the table's order must not change
            // until the next load.
            item.tableIndex = index;
            // The description's key is the item text itself, bit included, as in "2000#2=...".
            item.description = text.empty() ? std::string() : file.GetValue(section, text);
            group.items.push_back(std::move(item));
        }
        const int pages = Count(file, section, "PAGENUM", kMaxPages);
        for (int k = 0; k < pages; ++k) {
            const std::string text = file.GetValue(section, Key("PAGEITEM%d", k));
            // Without a comma the number is the last item and the range starts at 0: "2" covers
            // items 0 to 2.
            const size_t comma = text.find(',');
            const int first = comma == std::string::npos ? 0 : kt::AtoI(text.substr(0, comma));
            const int last = kt::AtoI(comma == std::string::npos ? text : text.substr(comma + 1));
            // A range must lie inside the items that were kept.
            if (first < 0 || last < first || last >= int(group.items.size())) continue;
            // A second range with the same first item resizes the page already there: "0,1"
            // followed by "0,3" leaves one page of four items.
            auto same = std::find_if(group.pages.begin(), group.pages.end(), [first](const ParamPage& p) { return p.first == first; });
            if (same != group.pages.end()) same->count = last - first + 1;
            else group.pages.push_back({first, last - first + 1});
        }
        // Added even without items or pages, so that item.group remains the group's index in
        // m_groups.
        m_groups.push_back(std::move(group));
    }
    if (!m_groups.empty() && !m_groups[0].pages.empty()) {
        m_group = 0;
        m_page = 0;
        FirstOfPage();
    }
    return true;
}

bool CParamGrid::Valid() const {
    return m_group >= 0 && size_t(m_group) < m_groups.size() && m_page >= 0 && size_t(m_page) < m_groups[size_t(m_group)].pages.size();
}

// Null when nothing is selected. The pointer goes into m_groups, so a load or Clear ends its life.
const ParamItem* CParamGrid::CurrentItem() const {
    if (!Valid() || m_item < 0) return nullptr;
    const auto& items = m_groups[size_t(m_group)].items;
    return size_t(m_item) < items.size() ? &items[size_t(m_item)] : nullptr;
}

std::string CParamGrid::GroupName() const {
    return m_group >= 0 && size_t(m_group) < m_groups.size() ? m_groups[size_t(m_group)].name : std::string();
}

// In layout 0 the kind doubles as the row count: 1 is a value, 2 a names row and a bit row, 3
// three axis rows, 4 a names row and three axis rows. Layout 1 takes one row for each value.
int CParamGrid::SpanOf(const ParamItem& item) const { return m_layout == 0 ? item.kind : item.valueCount; }

// Rows left over after the values are the names row: kind 2 with one value and kind 4 with three
// both give 1, kinds 1 and 3 give 0.
int CParamGrid::ValueOffsetOf(const ParamItem& item) const { return m_layout == 0 ? std::max(0, item.kind - item.valueCount) : 0; }

ParamPage CParamGrid::CurrentPage() const { return Valid() ? m_groups[size_t(m_group)].pages[size_t(m_page)] : ParamPage{}; }

// The item is set first because CurrentItem reads it. m_cursorRow is left to the callers, who know
// how far they moved.
void CParamGrid::PlaceOnItem(int item, int valueRow) {
    m_item = item;
    m_valueRow = valueRow;
    const ParamItem* it = CurrentItem();
    // Whole values and single bits stand in the rightmost cell; a bit byte keeps the cell.
    if (it && !((it->kind == 2 || it->kind == 4) && it->sub < 0)) m_slot = 8;
}

void CParamGrid::FirstOfPage() {
    const ParamPage page = CurrentPage();
    m_cursorRow = 0;
    // A loaded page has at least one item, so a count of 0 means that no valid page is selected.
    if (page.count == 0) {
        m_item = -1;
        m_valueRow = 0;
        return;
    }
    PlaceOnItem(page.first, 0);
    // CurrentItem is not null here, as only ranges inside the items were kept. A bit byte at the
    // top starts on row 1, below its names.
    m_cursorRow = ValueOffsetOf(*CurrentItem());
}

void CParamGrid::LastOfPage() {
    const ParamPage page = CurrentPage();
    if (page.count == 0) {
        m_item = -1;
        m_valueRow = 0;
        m_cursorRow = 0;
        return;
    }
    const auto& items = m_groups[size_t(m_group)].items;
    int rows = 0;
    // For a page of 3190 (two rows) and 1320 (three rows) the sum is 5, so the cursor lands on row
    // 4 with value row 2, the Z value.
    for (int i = page.first; i < page.first + page.count; ++i) rows += SpanOf(items[size_t(i)]);
    PlaceOnItem(page.first + page.count - 1, items[size_t(page.first + page.count - 1)].valueCount - 1);
    m_cursorRow = std::max(0, rows - 1);
}

// Moves only the slot and the page row. m_item and m_valueRow stay, so InputValue still writes to
// the item selected before.
void CParamGrid::ResetCursor() {
    m_slot = 1;
    m_cursorRow = 1;
}

// Slots stay within 1 to 8, which InputValue relies on when it turns a slot into bit 8 - m_slot.
void CParamGrid::MoveLeft() { m_slot = std::max(1, m_slot - 1); }

void CParamGrid::MoveRight() { m_slot = std::min(8, m_slot + 1); }

void CParamGrid::CursorDown() {
    const ParamItem* item = CurrentItem();
    if (!item) {
        if (Valid()) NextPage();
        return;
    }
    // Both counters step together; the value row is then checked against the item. When the page
    // ends, NextPage sets both anew, so the extra step does no harm.
    ++m_valueRow;
    ++m_cursorRow;
    if (m_valueRow < item->valueCount) return;
    const ParamPage page = CurrentPage();
    if (m_item + 1 >= page.first + page.count) {
        NextPage();
        return;
    }
    PlaceOnItem(m_item + 1, 0);
    // Steps over the names row of the item entered, if it has one.
    m_cursorRow += ValueOffsetOf(*CurrentItem());
}

void CParamGrid::CursorUp() {
    const ParamItem* item = CurrentItem();
    if (!item) {
        if (Valid()) PrevPage();
        return;
    }
    --m_valueRow;
    --m_cursorRow;
    if (m_valueRow >= 0) return;
    if (m_item <= CurrentPage().first) {
        PrevPage();
        return;
    }
    // The names row crossed belongs to the item being left, hence its offset and not the previous
    // item's. With 1320 on rows 0 to 2 and 1815 below, going up from X on row 4 gives 3, less 1 is
    // row 2, the Z of 1320.
    m_cursorRow -= ValueOffsetOf(*item);
    const int previous = m_item - 1;
    PlaceOnItem(previous, m_groups[size_t(m_group)].items[size_t(previous)].valueCount - 1);
}

void CParamGrid::NextPage() {
    if (!Valid()) return;
    // Past the last page the search for a group wraps round. It ends at the latest on the group it
    // started from, which has pages because Valid held.
    if (++m_page >= int(m_groups[size_t(m_group)].pages.size())) {
        m_page = 0;
        // Groups without pages are passed over.
        for (size_t n = 0; n < m_groups.size(); ++n) {
            m_group = (m_group + 1) % int(m_groups.size());
            if (!m_groups[size_t(m_group)].pages.empty()) break;
        }
    }
    FirstOfPage();
}

void CParamGrid::PrevPage() {
    if (!Valid()) return;
    if (--m_page < 0) {
        for (size_t n = 0; n < m_groups.size(); ++n) {
            // Adding the size less one steps back by one without a negative operand for %.
            m_group = (m_group + int(m_groups.size()) - 1) % int(m_groups.size());
            if (!m_groups[size_t(m_group)].pages.empty()) break;
        }
        // Set after the loop, since the last page depends on the group found.
        m_page = int(m_groups[size_t(m_group)].pages.size()) - 1;
    }
    LastOfPage();
}

// Takes the first item with the number and ignores sub. The cursor fields are written only on a
// match, so a failed search leaves them as they were.
bool CParamGrid::SearchNumber(int n) {
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const ParamGroup& group = m_groups[g];
        for (size_t p = 0; p < group.pages.size(); ++p) {
            const ParamPage page = group.pages[p];
            if (page.count == 0) continue;
            const int low = group.items[size_t(page.first)].number, high = group.items[size_t(page.first + page.count - 1)].number;
            // A page is searched only if n lies between the numbers of its first and last items,
            // so this counts on pages listed in ascending order.
            if (n < low || n > high) continue;
            int row = 0;
            for (int i = page.first; i < page.first + page.count; ++i) {
                const ParamItem& item = group.items[size_t(i)];
                if (item.number != n) {
                    row += SpanOf(item);
                    continue;
                }
                row += ValueOffsetOf(item);
                // Group and page must be set before PlaceOnItem, which looks the item up through
                // them.
                m_group = int(g);
                m_page = int(p);
                PlaceOnItem(i, 0);
                m_cursorRow = row;
                // PlaceOnItem keeps the slot on a bit byte, so the rightmost cell is set here for
                // that case as well.
                m_slot = 8;
                return true;
            }
        }
    }
    return false;
}

// Writes only the user key, never the default. False covers both refused text and a value that
// would not change.
bool CParamGrid::InputValue(const std::string& input, IParamData& data) {
    const ParamItem* item = CurrentItem();
    if (!item) return false;
    const std::string text = Trimmed(input);
    if (text.empty()) return false;
    const int sub = m_layout == 0 ? -1 : item->sub;
    // Layout 1 takes the bit from the item, layout 0 from the cursor: slot 8 is bit #0, slot 7 bit
    // #1. A layout 1 item without a bit has -1 here, which the PARAM_BIN case refuses.
    const int bit = m_layout == 1 ? sub : 8 - m_slot;
    const std::string key = ParamValueKey(item->number, item->valueCount, m_valueRow, 'U');
    const std::string stored = data.Get(key);
    switch (item->dataType) {
    case PARAM_INT: {
        long long v = 0, shown = 0;
        if (!ReadWhole(text, v)) return false;
        // Compared with the value shown, so 0 replaces a non-zero default.
        const std::string current = ShownParamValue(data, item->number, item->valueCount, m_valueRow);
        if (ReadWhole(current, shown) && shown == v && !Trimmed(current).empty()) return false;
        data.Set(key, std::to_string(v));
        return true;
    }
    case PARAM_FLOAT: {
        double v = 0.0;
        if (kt::ParseDoublePrefix(text, v) != text.size() || !std::isfinite(v)) return false;
        const std::string current = Trimmed(ShownParamValue(data, item->number, item->valueCount, m_valueRow));
        // Differences under 0.001 count as no change: 12.5001 over 12.5 is not stored.
        if (!current.empty() && std::fabs(kt::AtoF(current) - v) < 0.001) return false;
        data.Set(key, kt::FormatGeneral(v, 12));
        return true;
    }
    case PARAM_BIN: {
        if (bit < 0 || bit > 7) return false;
        if (text.size() != 1 && !(text.size() == 8 && m_layout == 0)) return false;
        if (text.find_first_not_of("01") != std::string::npos) return false;
        // A single bit is changed within a full byte, so a user text shorter than eight characters
        // gives way to the default. With neither complete the input is refused, even a whole byte.
        std::string bits = Trimmed(stored);
        if (bits.size() < 8) bits = Trimmed(data.Get(ParamValueKey(item->number, item->valueCount, m_valueRow, 'D')));
        if (bits.size() < 8) return false;
        if (text.size() == 1) {
            // Bit #7 is the first character, hence 7 - bit: bit #1 of "00000000" is character 6,
            // which gives "00000010".
            if (bits[size_t(7 - bit)] == text[0]) return false;
            bits[size_t(7 - bit)] = text[0];
            data.Set(key, bits.substr(0, 8));
            return true;
        }
        if (EqualNoCase(text, bits.substr(0, 8))) return false;
        data.Set(key, text);
        return true;
    }
    case PARAM_HEX: {
        // 1-8 hex digits, kept upper-cased.
        if (text.size() > 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        std::string upper = text;
        for (char& c : upper) c = char(std::toupper((unsigned char)c));
        // Compared with the user text alone, unlike INT and FLOAT, so typing the default's digits
        // does store a user value. The comparison is by text: "1F" and "01F" differ.
        if (EqualNoCase(upper, Trimmed(stored))) return false;
        data.Set(key, upper);
        return true;
    }
    default:
        // Case is ignored, so "ABC" over a stored "Abc" changes nothing.
        if (EqualNoCase(text, stored)) return false;
        data.Set(key, text);
        return true;
    }
}

std::vector<GridRow> PageRows(const CParamGrid& grid, const IParamData& data) {
    std::vector<GridRow> rows;
    if (!grid.Valid() || !data.Ready()) return rows;
    const ParamGroup& group = grid.Groups()[size_t(grid.Group())];
    const ParamPage page = grid.CurrentPage();
    // Grows the list on demand, which may move the rows: fetch a reference again after asking for
    // a row further down.
    auto row = [&rows](size_t n) -> GridRow& {
        if (rows.size() <= n) rows.resize(n + 1);
        return rows[n];
    };
    size_t r = 0;
    char text[32];
    for (int i = page.first; i < page.first + page.count; ++i) {
        const ParamItem& item = group.items[size_t(i)];
        const tag_paramInfo& info = data.Info(item.tableIndex);
        if (grid.Layout() == 1 && item.sub >= 0) std::snprintf(text, sizeof text, "%04d#%d", item.number, item.sub);
        else std::snprintf(text, sizeof text, "%04d", item.number);
        row(r).label = text;
        std::snprintf(text, sizeof text, "%04dT", item.number);
        std::string name = data.Get(text);
        std::string values[3];
        for (int a = 0; a < item.valueCount; ++a) values[a] = Trimmed(ShownParamValue(data, item.number, item.valueCount, a));
        // Numbers 4000 to 4539 show "S1" when they have no name text of their own.
        const bool spindle = item.number >= 4000 && item.number <= 4539 && name.empty();
        // Bit 2 of "00000100" is character 5, "1". A value too short to hold the bit gives an
        // empty text.
        auto bitOf = [](const std::string& v, int bit) { return bit >= 0 && bit < 8 && v.size() > size_t(7 - bit) ? std::string(1, v[size_t(7 - bit)]) : std::string(); };
        // Rows never marked, such as a names row, keep item -1, and DescriptionLines returns empty
        // lines for them.
        auto mark = [&](GridRow& g, int valueRow, GridRow::Cursor cursor) {
            g.item = i;
            g.valueRow = valueRow;
            g.cursor = cursor;
        };
        if (item.kind == 1) {
            GridRow& g = row(r);
            g.name = spindle ? "S1" : name;
            g.value = values[0];
            mark(g, 0, GridRow::kValue);
        } else if (item.kind == 2 && info.layout[2] == 8 && item.sub < 0) {
            row(r).bitNames = BitNames(name);
            GridRow& g = row(r + 1);
            g.bits = values[0].substr(0, 8);
            if (item.number >= 4000 && item.number <= 4539) g.name = "S1";
            mark(g, 0, GridRow::kBits);
        } else if (item.kind == 2 && info.layout[2] == 8) {
            GridRow& g = row(r);
            g.name = BitNames(name)[size_t(7 - std::clamp(item.sub, 0, 7))];  // names stand over bits #7 to #0
            g.bit = bitOf(values[0], item.sub);
            mark(g, 0, GridRow::kFramed);
        } else if (item.kind == 3 && info.layout[2] == 1) {
            row(r).name = spindle ? "S1" : name;
            for (int a = 0; a < 3; ++a) {
                GridRow& g = row(r + size_t(a));
                g.axis = std::string(1, "XYZ"[a]);
                g.value = values[a];
                mark(g, a, GridRow::kValue);
            }
        } else if (item.kind == 4 && info.layout[2] == 8 && item.sub < 0) {
            row(r).bitNames = BitNames(name);
            for (int a = 0; a < 3; ++a) {
                GridRow& g = row(r + 1 + size_t(a));
                g.axis = std::string(1, "XYZ"[a]);
                g.bits = values[a].substr(0, 8);
                mark(g, a, GridRow::kBits);
            }
        } else if (item.kind == 4 && info.layout[2] == 8) {
            row(r).name = BitNames(name)[size_t(7 - std::clamp(item.sub, 0, 7))];
            for (int a = 0; a < 3; ++a) {
                GridRow& g = row(r + size_t(a));
                g.axis = std::string(1, "XYZ"[a]);
                g.bit = bitOf(values[a], item.sub);
                mark(g, a, GridRow::kFramed);
            }
        }
        // At least one row is taken, so an item whose kind is 0 or less cannot share its row with
        // the next one.
        r += size_t(std::max(1, grid.SpanOf(item)));
    }
    return rows;
}

// The rows must come from PageRows for the grid's present page, because their item index is looked
// up in the current group. "INITIAL & BITS" gives "INITIAL", "BITS" and an empty line; parts after
// the third are dropped.
std::array<std::string, 3> DescriptionLines(const CParamGrid& grid, const std::vector<GridRow>& rows) {
    std::array<std::string, 3> lines;
    const size_t at = size_t(std::max(0, grid.CursorRow()));
    if (at >= rows.size() || rows[at].item < 0 || !grid.Valid()) return lines;
    const std::string& d = grid.Groups()[size_t(grid.Group())].items[size_t(rows[at].item)].description;
    size_t pos = 0;
    for (size_t n = 0; n < 3 && pos <= d.size(); ++n) {
        size_t end = d.find('&', pos);
        if (end == std::string::npos) end = d.size();
        lines[n] = Trimmed(std::string_view(d).substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

}  // namespace fanuc0i
