/*
 * Works out the text rules of the list controls without any drawing. Reading and replacing a
 * column both go through SplitFields, so they agree on what a field is. Sorting splits a text into
 * a prefix and a number, and fitting cuts whole CP936 characters from the end. Apart from an
 * item's own text nothing is kept between calls; widths and row texts come in through the caller's
 * functions.
 */
#include "server/controls/ListRules.h"

#include "platform/Codepage.h"

#include <vector>

namespace {

// The result has at least one field: an empty text gives one empty field, and a separator at the
// end adds an empty one. The fields are views into the text and are valid only as long as it is
// unchanged.
std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    size_t from = 0;
    for (;;) {
        const size_t at = kt::Cp936FindChar(text, separator, from);
        if (at == std::string_view::npos) {
            fields.push_back(text.substr(from));
            return fields;
        }
        fields.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Compares two runs of digits by value without converting them, so no length overflows.
int CompareNumbers(std::string_view a, std::string_view b) {
    while (!a.empty() && a.front() == '0') a.remove_prefix(1);
    while (!b.empty() && b.front() == '0') b.remove_prefix(1);
    // With leading zeros gone the longer run is the larger number, so 100 beats 99 without
    // conversion. Runs of equal length order by value when compared as text. An empty run equals
    // 0.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}

// The byte position where the last character of the text starts.
size_t LastCharStart(std::string_view text) {
    // The walk starts at the front because a CP936 trail byte can have the value of a lead byte,
    // so the end alone does not tell where a character begins. A lead byte with nothing after it
    // counts as one character.
    size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        i += (kt::IsCp936LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    }
    return last;
}

}  // namespace

std::string CTLItem::GetColumnText(int k) const {
    if (k < 0) return {};
    const auto fields = SplitFields(text, separator);
    return k < static_cast<int>(fields.size()) ? std::string(fields[k]) : std::string();
}

void CTLItem::SetColumnText(int k, std::string_view column) {
    if (k < 0) return;
    auto fields = SplitFields(text, separator);
    // Built apart from the item's text, because the fields still point into it; the text is
    // replaced last.
    std::string out;
    if (k < static_cast<int>(fields.size())) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) out += separator;
            out += static_cast<int>(i) == k ? column : fields[i];
        }
    } else {
        out = text;
        // Adds one separator for each step up to k: setting field 3 of "a b" to "x" adds two and
        // gives "a b  x", with field 2 empty.
        for (int i = static_cast<int>(fields.size()); i <= k; ++i) out += separator;
        out += column;
    }
    text = std::move(out);
}

int TreeListCompare(std::string_view a, std::string_view b, bool ascending) {
    auto split = [](std::string_view t, std::string_view& prefix, std::string_view& number) {
        size_t i = 0;
        while (i < t.size() && !IsDigit(t[i])) ++i;
        prefix = t.substr(0, i);
        size_t j = i;
        while (j < t.size() && IsDigit(t[j])) ++j;
        // What follows the first run of digits is ignored, so "v1.2" and "v1.9" compare as equal.
        number = t.substr(i, j - i);
        return i < t.size();
    };
    std::string_view pa, na, pb, nb;
    const bool da = split(a, pa, na);
    const bool db = split(b, pb, nb);
    int r;
    if (!da && !db) {
        r = Sign(kt::Cp936CompareNoCase(a, b));
    } else {
        // Prefixes that differ only in case go on to the numbers, so the order stays one order
        // ("item1" before "Item9" before "Item10") and sorting is well defined.
        r = pa == pb ? 0 : Sign(kt::Cp936CompareNoCase(pa, pb));
        if (r == 0) r = CompareNumbers(na, nb);
    }
    return ascending ? r : -r;
}

std::string FitColumnText(std::string_view text, int width, const std::function<int(std::string_view)>& measure) {
    std::string shown(text);
    bool cut = false;
    // With 6 pixels a character and a width of 50 the limit is 42: "abcdefghij" shrinks to
    // "abcdefg", then loses one more and shows as "abcdef...". When no character fits, "..." alone
    // remains.
    while (!shown.empty() && measure(shown) > width - 8) {
        shown.resize(LastCharStart(shown));
        cut = true;
    }
    if (!cut) return shown;
    if (!shown.empty()) shown.resize(LastCharStart(shown));
    return shown + "...";
}

int QuickListFind(int rowCount, int start, std::string_view search, const std::function<std::string(int)>& rowText) {
    if (rowCount <= 0) return -1;
    if (start < 0 || start >= rowCount) start = 0;
    for (int n = 0; n < rowCount; ++n) {
        // Visits each row once, going round the end: from 3 in 5 rows the order is 3, 4, 0, 1, 2.
        const int row = (start + n) % rowCount;
        const std::string text = rowText(row);
        if (text.size() < search.size()) continue;
        if (kt::Cp936CompareNoCase(std::string_view(text).substr(0, search.size()), search) == 0) return row;
    }
    return -1;
}

int QuickListStepColumn(int column, int step, int columnCount) {
    const int to = column + step;
    return (to < 0 || to >= columnCount) ? -1 : to;
}

std::string QuickListToolTip(std::string_view tip) { return kt::Cp936Cut(tip, 80); }
