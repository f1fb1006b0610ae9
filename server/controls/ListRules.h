#pragma once
// The rules of the server's list and tree controls that do not paint: the tree list's item fields
// and its sort order, fitting a text into a column, and the quick list's type-ahead, column
// navigation, menu and tool-tip rules. Texts are CP936.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The record of one tree-list item: the column texts joined by the separator (a blank, so a
// column text cannot hold one); consecutive separators are empty fields.
struct CTLItem {
    std::string text;
    char separator = ' ';
    bool bold = false;
    std::uint32_t textColour = 0;  // 0x00BBGGRR, the window-text colour when made

    // Field k, empty when the text has fewer fields.
    std::string GetColumnText(int k) const;
    // Replaces field k and keeps every other; a text with fewer fields is first extended with
    // empty fields.
    void SetColumnText(int k, std::string_view column);
};

// The tree list's order of two column texts: the part before the first digit, then the number of
// the first run of digits (a missing one counts as 0); texts without digits compare as a whole,
// case-insensitively. -1, 0 or 1; descending swaps -1 and 1.
int TreeListCompare(std::string_view a, std::string_view b, bool ascending = true);

// The text as a column of that width shows it: while wider than width - 8 its last character goes;
// when anything went, one more goes and "..." follows. width(text) measures in pixels.
std::string FitColumnText(std::string_view text, int width, const std::function<int(std::string_view)>& measure);

// Type-ahead: the first row from start (0 when start is past the end), wrapping, whose text begins
// with search (ASCII case ignored, at most search's bytes compared); -1 when none or no rows.
int QuickListFind(int rowCount, int start, std::string_view search, const std::function<std::string(int)>& rowText);

// The column that Left (step -1) or Right (step 1) moves to, or -1 when it leaves the columns.
int QuickListStepColumn(int column, int step, int columnCount);

// The right-click menu shows on a row, and on a list without rows; not beside the rows.
inline bool QuickListMenuShown(int rowCount, int rowUnderPoint) { return rowUnderPoint >= 0 || rowCount == 0; }

// The tool id of a cell, and its tip text as shown (at most 80 characters, none split).
inline int QuickListToolId(int item, int column) { return item * 1000 + column + 1; }
std::string QuickListToolTip(std::string_view tip);

// A colour value of the quick list's cell record that means "the default colour".
constexpr std::uint32_t kQuickListDefaultColour = 0xFF000000u;
