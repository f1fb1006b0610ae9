/*
 * Keeps the ladder sheet as a growing array of cells, row after row, and a fixed window of cells
 * that copies the part of it starting at topRow. Edits go through the window to the sheet cell
 * beneath, while scrolling and row changes alter topRow or the sheet and then copy the window
 * afresh. InitPanel has to build both arrays before anything can be edited. Templates of
 * multi-cell elements are read at construction; PlaceElement stamps them onto the sheet and leaves
 * their id in each cell, by which DeleteElement finds their size. Project files are written from
 * and read into the sheet, not the window.
 */
#include "controllers/fanuc0i/ladder/PLCEleList.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// The lines of a text, each without its line end and cut at the bound.
std::vector<std::string_view> Lines(std::string_view text, size_t bound) {
    // The views point into the caller's text, which must outlive them. A line end at the very end
    // adds no empty line: "a", an empty line and "b", each ended, give three entries.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line.substr(0, bound));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

int IntPrefix(std::string_view text) {
    long long value = 0;
    while (!text.empty() && kt::IsSpace(text.front())) text.remove_prefix(1);
    // Text without a leading number counts as 0, and trailing text is dropped: "12ab" gives 12.
    // Values beyond the int range are clamped to its ends.
    if (kt::ParseIntPrefix(text, value) == 0) return 0;
    return int(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// "id#rows#columns".
bool ParseHeader(std::string_view line, int values[3]) {
    for (int i = 0; i < 3; ++i) {
        while (!line.empty() && kt::IsSpace(line.front())) line.remove_prefix(1);
        long long v = 0;
        const size_t used = kt::ParseIntPrefix(line, v);
        // Unlike IntPrefix, a missing or too large number rejects the whole line. "5#3#4" gives 5,
        // 3 and 4; blanks may stand before a number but not before a '#', and text after the third
        // number is ignored.
        if (used == 0 || v < INT32_MIN || v > INT32_MAX) return false;
        values[i] = int(v);
        line.remove_prefix(used);
        if (i < 2) {
            if (line.empty() || line.front() != '#') return false;
            line.remove_prefix(1);
        }
    }
    return true;
}

std::string Bounded(std::string text) {
    if (text.size() > CPLCEleList::kMaxText) text.resize(CPLCEleList::kMaxText);
    return text;
}

int ReadInt(CIniFile& file, const std::string& section, const char* key) {
    const int value = file.GetValueI(section, key);
    // GetValueI's result -999999 is taken as "no value" and becomes 0, so a stored -999999 reads
    // as 0 too.
    return value == -999999 ? 0 : value;
}

}  // namespace

CPLCEleList::CPLCEleList() : CPLCEleList(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "plcele.txt"))) {}

CPLCEleList::CPLCEleList(const std::string& templatePath) { LoadElementGroups(templatePath); }

void CPLCEleList::LoadElementGroups(const std::string& path) {
    // The old templates go before the file is opened, so a failed load leaves none, and
    // PlaceElement then finds no group to place.
    m_groups.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        kt::MessageBox(path + "\xB2\xBB\xB4\xE6\xD4\xDA!");  // "不存在!"
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ParseElementGroups(text.str());
}

CPLCEleList::TemplateItem CPLCEleList::ParseTemplateItem(std::string_view line) {
    std::string_view fields[7];
    for (int i = 0; i < 6; ++i) {
        const size_t mark = line.find('#');
        // A line with too few marks still fills the last field: "3#T" gives colindex 3 and leaves
        // "T" for contentunit, which reads as 0. The fields between stay empty.
        if (mark == std::string_view::npos) continue;  // empty; the rest goes on to the next field
        fields[i] = line.substr(0, mark);
        line.remove_prefix(mark + 1);
    }
    fields[6] = line;
    TemplateItem item;
    item.colindex = IntPrefix(fields[0]);
    item.tmrpos = std::string(fields[1]);
    item.lcrpos = std::string(fields[2]);
    item.textinfo = fields[3] == "EMPTY" ? std::string() : std::string(fields[3]);
    // Only the exact word FALSE clears the flag; an empty or missing field leaves the piece
    // editable.
    item.isedit = fields[4] == "FALSE" ? 0 : 1;
    item.code = IntPrefix(fields[5]);
    item.contentunit = IntPrefix(fields[6]);
    return item;
}

void CPLCEleList::ParseElementGroups(std::string_view text) {
    m_groups.clear();
    const std::vector<std::string_view> lines = Lines(text, kMaxLine);
    // Reading starts at the second line, so the first one is never taken as a header.
    for (size_t i = 1; i < lines.size();) {
        const std::string_view line = lines[i++];
        if (!line.empty() && line.front() == '*') continue;
        int header[3];
        if (!ParseHeader(line, header)) continue;
        const int rows = header[1], cols = header[2];
        // Both sizes are bounded before they are multiplied, so the product cannot overflow. After
        // a rejected header the lines below it are tried as headers in turn.
        if (rows < 1 || cols < 1 || rows > kWindowCells || cols > kWindowCells || rows * cols > kWindowCells) continue;
        const size_t count = size_t(rows * cols);
        if (lines.size() - i < count) break;  // the text ends inside the group
        ElementGroup group;
        group.id = header[0];
        group.rows = rows;
        group.columns = cols;
        for (size_t k = 0; k < count; ++k) group.items.push_back(ParseTemplateItem(lines[i++]));
        m_groups.push_back(std::move(group));
    }
}

bool CPLCEleList::InitPanel(const void* parent, int count, int width, int height, int cols, int, int gapTop, int gapLeft) {
    if (!parent) {
        kt::MessageBox("\x50\x4C\x43\xC3\xE6\xB0\xE5\xB3\xF5\xCA\xBC\xBB\xAF\xB4\xED\xCE\xF3");  // "PLC面板初始化错误"
        return false;
    }
    columns = std::max(cols, 1);
    paletteCount = std::max(count, 0);
    // Rounds up so that a partly filled last row counts: 15 entries in 2 columns make 8 rows.
    paletteRows = (paletteCount + columns - 1) / columns;
    cellWidth = width;
    cellHeight = height;
    top = gapTop;
    left = gapLeft;
    m_palette.clear();
    for (int i = 0; i < paletteCount; ++i) {
        // With two columns the entries get the codes of the single-cell elements: entry 3 gets
        // 1003, the coil, which PaintPalette draws for number 3. Other column counts repeat the
        // codes 0, 1 and 2.
        m_palette.push_back({1, std::to_string(i) + "\xD4\xAA\xCB\xD8", columns == 2 ? i + 1000 : i % 3});  // "%d元素"
    }
    auto build = [this](std::vector<CPLCEleImage>& cells, int n) {
        cells.assign(size_t(n), {});
        int x = left, y = top;
        for (int i = 0; i < n; ++i) {
            if (i % columns == 0) {
                x = left;
                if (i > 0) y += cellHeight + top;
            }
            CPLCEleImage& cell = cells[size_t(i)];
            cell.x = x;
            cell.y = y;
            // sheetIndex stays with the place, while cellNumber belongs to the element and moves
            // with it in TakeElement.
            cell.sheetIndex = cell.cellNumber = i;
            // The first column is tested first, so a panel of one column gets flag 1 throughout.
            cell.positionFlag = i % columns == 0 ? 1 : i % columns == columns - 1 ? 2 : 0;
            cell.paletteMode = columns == 2 ? 1 : 0;
            x += cellWidth + left;
        }
    };
    build(m_window, kWindowCells);
    build(m_sheet, kSheetCells);
    // The build step marks the cells as palette cells when there are two columns; that holds for
    // the window alone, so the sheet's cells are set back.
    for (CPLCEleImage& cell : m_sheet) cell.paletteMode = 0;
    topRow = 0;
    return true;
}

void CPLCEleList::ClearAll() {
    for (CPLCEleImage& cell : m_window) cell.ClearElement();
    for (CPLCEleImage& cell : m_sheet) cell.ClearElement();
}

bool CPLCEleList::SaveProjectFile(const std::string& path) const {
    CIniFile file(path);
    file.SetValueI("count", "acount", kWindowCells);
    for (const CPLCEleImage& cell : m_sheet) {
        // Empty cells get no section, and loading therefore leaves their places alone. The section
        // name carries the cell's place: the cell at index 12 goes to "ELE#12".
        if (cell.record.code == 0) continue;
        const std::string section = "ELE#" + std::to_string(cell.sheetIndex);
        const CPLCEleRecord& r = cell.record;
        file.SetValueI(section, "belong", cell.owner);
        file.SetValueI(section, "BelongEleIndex", cell.placedCode);
        file.SetValueI(section, "BelongIndex", cell.cellNumber);
        file.SetValueI(section, "colindex", r.colindex);
        file.SetValueI(section, "contentunit", r.contentunit);
        file.SetValueI(section, "dir", r.code);
        file.SetValueI(section, "eletype", r.linkMarks);
        file.SetValue(section, "iscurselet", r.currentElement ? "true" : "false");
        file.SetValueI(section, "isedit", cell.isedit);
        file.SetValueI(section, "lasteletype", r.lastElementType);
        file.SetValue(section, "lcrpos", r.lcrpos);
        file.SetValueI(section, "rowindex", r.rowindex);
        file.SetValue(section, "textinfo", r.textinfo);
        file.SetValue(section, "tmrpos", r.tmrpos);
        file.SetValueI(section, "b_isSelect", cell.selected ? 1 : 0);
    }
    return file.WriteFile();
}

bool CPLCEleList::LoadProjectFile(const std::string& path, bool replace) {
    CIniFile file(path);
    if (!file.ReadFile()) return false;
    if (replace) {
        // The section is checked before anything is cleared, so a file without it leaves the
        // present ladder intact.
        if (file.FindKey("count") < 0) return false;
        ClearAll();
    }
    for (CPLCEleImage& cell : m_sheet) {
        const std::string section = "ELE#" + std::to_string(cell.sheetIndex);
        // Without replace, a cell that has no section keeps its element, so the file is laid over
        // the sheet.
        if (file.FindKey(section) < 0) continue;
        CPLCEleRecord& r = cell.record;
        cell.owner = ReadInt(file, section, "belong");
        cell.placedCode = ReadInt(file, section, "BelongEleIndex");
        cell.cellNumber = ReadInt(file, section, "BelongIndex");
        r.colindex = ReadInt(file, section, "colindex");
        r.contentunit = ReadInt(file, section, "contentunit");
        r.code = ReadInt(file, section, "dir");
        // The writer's form is "true"/"false"; a 1 reads as set too.
        const std::string current = file.GetValue(section, "iscurselet");
        r.currentElement = current == "true" || current == "TRUE" || IntPrefix(current) == 1 ? 1 : 0;
        cell.isedit = ReadInt(file, section, "isedit");
        r.lastElementType = ReadInt(file, section, "lasteletype");
        r.linkMarks = ReadInt(file, section, "eletype");
        r.lcrpos = Bounded(file.GetValue(section, "lcrpos"));
        // Taken back so that a project read and written again keeps its group ids.
        r.rowindex = ReadInt(file, section, "rowindex");
        r.textinfo = Bounded(file.GetValue(section, "textinfo"));
        r.tmrpos = Bounded(file.GetValue(section, "tmrpos"));
        cell.selected = 0;
    }
    // The window holds copies, so it must be filled again or it would go on showing the elements
    // from before the load.
    ShowSheetFromTop();
    return true;
}

void CPLCEleList::ShowSheetFromTop() {
    topRow = 0;
    for (size_t i = 0; i < m_window.size() && i < m_sheet.size(); ++i) {
        m_window[i].TakeElement(m_sheet[i]);
        // TakeElement leaves the selection alone, so it is cleared here by hand.
        m_window[i].selected = 0;
    }
}

void CPLCEleList::AppendCells(int n) {
    for (int k = 0; k < n; ++k) {
        CPLCEleImage cell;
        const int i = int(m_sheet.size());
        cell.cellNumber = cell.sheetIndex = i;
        // The flag continues the pattern of InitPanel, so the rails of added rows line up with the
        // earlier ones.
        cell.positionFlag = i % columns == 0 ? 1 : i % columns == columns - 1 ? 2 : 0;
        m_sheet.push_back(std::move(cell));
    }
}

int CPLCEleList::FindPaletteCode(int code) const {
    for (const PaletteEntry& e : m_palette) {
        if (e.code == code) return code;
    }
    // An unknown code falls back to 1, whether or not the palette holds an entry with that code.
    return 1;
}

// ---- editing -------------------------------------------------------------------------------------

void CPLCEleList::RefreshWindow() {
    for (size_t i = 0; i < m_window.size(); ++i) {
        // Window cell i shows the sheet cell topRow rows further on. Copying keeps the window
        // cell's own selection, so the cursor's band stays in place while the elements scroll
        // beneath it.
        const size_t sheet = size_t(topRow * kCellsPerRow) + i;
        if (sheet < m_sheet.size()) {
            m_window[i].TakeElement(m_sheet[sheet]);
        } else {
            m_window[i].ClearElement();
        }
    }
}

void CPLCEleList::SetBoth(int windowIndex, const CPLCEleImage& element) {
    if (windowIndex < 0 || windowIndex >= int(m_window.size())) return;
    // Window and sheet are written together; an edit to the window alone would vanish at the next
    // RefreshWindow. A window cell past the sheet's end is changed only in the window.
    m_window[size_t(windowIndex)].TakeElement(element);
    const size_t sheet = size_t(topRow * kCellsPerRow + windowIndex);
    if (sheet < m_sheet.size()) m_sheet[sheet].TakeElement(element);
}

void CPLCEleList::ScrollDown() {
    // Near the end the sheet grows first; the next scroll moves.
    if (size_t((topRow + 1) * kCellsPerRow + kWindowCells) > m_sheet.size()) {
        AppendCells(10);
        return;
    }
    ++topRow;
    RefreshWindow();
}

void CPLCEleList::ScrollUp() {
    if (topRow == 0) return;  // the top row stays the sheet's first
    --topRow;
    RefreshWindow();
}

void CPLCEleList::MarkCursorCell() {
    if (m_window.empty()) return;
    if (previousCursor >= 0 && previousCursor < int(m_window.size())) m_window[size_t(previousCursor)].selected = 0;
    // cursorIndex is used unchecked, so callers must bring it back into the window first. Row,
    // column and absoluteIndex are derived here, which is why each cursor move ends with this
    // call.
    m_window[size_t(cursorIndex)].selected = 1;
    previousCursor = cursorIndex;
    cursorRow = cursorIndex / kCellsPerRow;
    cursorColumn = cursorIndex % kCellsPerRow;
    absoluteIndex = CursorSheetIndex();
}

void CPLCEleList::CursorUp() {
    cursorIndex -= kCellsPerRow;
    if (cursorIndex < 0) {
        // On the top row the cursor keeps its window cell and the sheet moves down under it.
        cursorIndex += kCellsPerRow;
        ScrollUp();
    }
    MarkCursorCell();
}

void CPLCEleList::CursorDown() {
    cursorIndex += kCellsPerRow;
    if (cursorIndex >= kWindowCells) {
        cursorIndex -= kCellsPerRow;
        ScrollDown();
    }
    MarkCursorCell();
}

void CPLCEleList::CursorLeft() {
    if (--cursorIndex < 0) {
        // From the window's first cell the index goes to -1 and then to the last column of the
        // same top row, while the view scrolls up by one. That is the cell before it in reading
        // order, unless the sheet is already at its top.
        cursorIndex += kCellsPerRow;
        ScrollUp();
    }
    MarkCursorCell();
}

void CPLCEleList::CursorRight() {
    if (++cursorIndex >= kWindowCells) {
        cursorIndex -= kCellsPerRow;
        ScrollDown();
    }
    MarkCursorCell();
}

void CPLCEleList::PlaceElement(int selectionKind, int code, int command) {
    if (m_window.empty()) return;
    cursorIndex = std::clamp(cursorIndex, 0, kWindowCells - 1);
    // These codes place nothing; they only show the cursor and leave other selected cells
    // selected.
    if (code >= 1030 && code <= 1040) {
        MarkCursorCell();
        return;
    }
    // Clicks may have selected several cells, and MarkCursorCell clears only the previous cursor
    // cell, so all are cleared here.
    for (CPLCEleImage& cell : m_window) cell.selected = 0;
    previousCursor = cursorIndex;
    MarkCursorCell();
    CPLCEleImage& here = m_window[size_t(cursorIndex)];
    if (command == 30 || command == 34 || command == 41 || selectionKind == 0) {
        const int held = here.record.code;
        // A single-cell element goes only into an empty cell or over a 1008 or 1009 link. A
        // contact such as 1001 is not overwritten.
        if (code >= 1000 && (held == 0 || held == 1008 || held == 1009) && !(code >= 1012 && code <= 1015)) {
            CPLCEleImage placed = here;
            // A placedCode of 1000 or more later tells DeleteElement that the element fills one
            // cell. The copy also keeps the link marks the cell already had.
            placed.record.code = placed.placedCode = placed.owner = code;
            placed.record.textinfo.clear();
            SetBoth(cursorIndex, placed);
            if (code == 1008 || code == 1009) {
                // The link reaches up through empty and link cells; where both links meet, 1089.
                for (int w = cursorIndex - kCellsPerRow; w >= 0; w -= kCellsPerRow) {
                    CPLCEleImage above = m_window[size_t(w)];
                    const int c = above.record.code;
                    if (c != 0 && c != 1008 && c != 1009 && c != 1089) {
                        // The first real element above ends the climb and gets the mark that draws
                        // a line down from it, 1 at the right for 1008 or 2 at the left for 1009.
                        above.record.linkMarks = code == 1008 ? 1 : 2;
                        SetBoth(w, above);
                        break;
                    }
                    // Placing 1008 below a 1009 turns that cell into 1089, which paints both
                    // sides. An empty cell becomes 1008, and an existing 1089 stays.
                    above.record.code = c == 0 || c == code ? code : 1089;
                    SetBoth(w, above);
                }
            }
        } else if (code >= 1012 && code <= 1015) {
            CPLCEleImage toggled = here;
            // Codes 1012 to 1015 stand for marks 1 to 4. Placing 1014 sets mark 3, and placing it
            // again on the same cell removes it.
            const int mark = code - 1011;
            toggled.record.linkMarks = toggled.record.linkMarks == mark ? 0 : mark;
            SetBoth(cursorIndex, toggled);
        }
    }
    // Single-cell codes are done by now; the codes left below 1000 are looked up as template ids.
    if (code == 0 || code >= 1000) return;
    const ElementGroup* group = nullptr;
    for (const ElementGroup& g : m_groups) {
        if (g.id == code) {
            group = &g;
            break;
        }
    }
    if (!group) return;
    while (size_t(group->rows * kCellsPerRow + CursorSheetIndex()) > m_sheet.size()) AppendCells(10);
    if (cursorColumn + group->columns > kCellsPerRow || group->rows > kWindowCells / kCellsPerRow) {
        kt::MessageBox("\xC3\xBB\xD3\xD0\xD7\xE3\xB9\xBB\xBF\xD5\xBC\xE4\xB7\xC5\xD6\xC3\xBF\xD8\xBC\xFE!");  // "没有足够空间放置控件!"
        elementCode = 1100;
        return;
    }
    // The view scrolls down until the group's rows fit in the window; the cursor keeps its cell.
    constexpr int kWindowRows = kWindowCells / kCellsPerRow;
    // Each real scroll raises topRow and lowers cursorRow by one, so the cursor stays on the same
    // sheet cell. A group of three rows begun on the window's last row scrolls twice. The size
    // check above keeps cursorRow from going below 0, and calls that only grow the sheet are
    // repeated until it is long enough to move.
    while (cursorRow + group->rows > kWindowRows) {
        const int before = topRow;
        ScrollDown();
        if (topRow != before) --cursorRow;
    }
    cursorIndex = cursorRow * kCellsPerRow + cursorColumn;
    MarkCursorCell();
    for (int r = 0; r < group->rows; ++r) {
        for (int c = 0; c < group->columns; ++c) {
            const int w = cursorIndex + r * kCellsPerRow + c;
            if (w >= kWindowCells || m_window[size_t(w)].record.code != 0) return;
            const TemplateItem& item = group->items[size_t(r * group->columns + c)];
            CPLCEleImage cell = m_window[size_t(w)];
            cell.record.code = item.code;
            cell.record.contentunit = item.contentunit;
            cell.record.colindex = item.colindex;
            cell.record.textinfo = item.textinfo;
            cell.record.lcrpos = item.lcrpos;
            cell.record.tmrpos = item.tmrpos;
            cell.isedit = item.isedit;
            cell.record.currentElement = item.currentElement;
            cell.record.lastElementType = item.lastElementType;
            // The group's id goes into every piece, as DeleteElement looks the template up by
            // placedCode.
            cell.placedCode = cell.record.rowindex = group->id;
            cell.record.linkMarks = 0;
            SetBoth(w, cell);
        }
    }
}

void CPLCEleList::SetCellText(int windowIndex, int code) {
    if (m_window.empty()) return;
    windowIndex = std::clamp(windowIndex, 0, kWindowCells - 1);
    CPLCEleImage cell = m_window[size_t(windowIndex)];
    // The text comes from the key-in line and is cut to the same limit as text from a project
    // file.
    cell.record.textinfo = Bounded(keyInText);
    cell.placedCode = code;
    m_window[size_t(windowIndex)] = cell;
    m_window[size_t(windowIndex)].selected = 1;
    const size_t sheet = size_t(topRow * kCellsPerRow + windowIndex);
    if (sheet < m_sheet.size()) {
        m_sheet[sheet].record.code = cell.record.code;
        m_sheet[sheet].owner = cell.owner;
        m_sheet[sheet].record.textinfo = cell.record.textinfo;
    }
}

void CPLCEleList::DeleteElement() {
    if (m_window.empty()) return;
    const CPLCEleImage& here = m_window[size_t(cursorIndex)];
    int rows = 1, width = 1, first = cursorIndex;
    // A placed group is named by its id, as placing it named it.
    for (const ElementGroup& g : m_groups) {
        if (here.placedCode >= 1000 || g.id != here.placedCode) continue;
        rows = g.rows;
        width = g.columns + 1;
        // The block is one column wider than the group and starts one cell left of the cursor, so
        // it covers the group's width from its first or second column. For a group of 3 columns
        // with the cursor in column 2, columns 1 to 4 are emptied. In column 0 there is no cell to
        // the left, so the block starts at the cursor.
        first = cursorIndex % kCellsPerRow == 0 ? cursorIndex : cursorIndex - 1;
        break;
    }
    const CPLCEleImage empty;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < width; ++c) {
            const int w = first + r * kCellsPerRow + c;
            // The block stays inside its rows of the window.
            if (w >= kWindowCells || w / kCellsPerRow != first / kCellsPerRow + r) continue;
            SetBoth(w, empty);
        }
    }
}

void CPLCEleList::InsertRow() {
    AppendCells(kCellsPerRow);
    const size_t from = size_t(CursorSheetIndex());
    // Runs from the end backwards so that each element is read before its cell is overwritten. A
    // shift by a whole row keeps every element in its column, and the places keep their own index
    // and rail flag.
    for (size_t i = m_sheet.size(); i-- > from + kCellsPerRow;) m_sheet[i].TakeElement(m_sheet[i - kCellsPerRow]);
    for (size_t i = from; i < from + kCellsPerRow && i < m_sheet.size(); ++i) m_sheet[i].ClearElement();
    RefreshWindow();
}

void CPLCEleList::DeleteRow() {
    // The sheet keeps at least the cells the window shows.
    if (m_sheet.size() < size_t(topRow * kCellsPerRow + kWindowCells + kCellsPerRow)) return;
    const size_t from = size_t(CursorSheetIndex());
    // Runs forwards, the reverse of InsertRow, because each cell takes its element from one row
    // further on. The last row has then been copied up and is cut off.
    for (size_t i = from; i + kCellsPerRow < m_sheet.size(); ++i) m_sheet[i].TakeElement(m_sheet[i + kCellsPerRow]);
    m_sheet.resize(m_sheet.size() - kCellsPerRow);
    RefreshWindow();
}
