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
    if (kt::ParseIntPrefix(text, value) == 0) return 0;
    return int(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// "id#rows#columns".
bool ParseHeader(std::string_view line, int values[3]) {
    for (int i = 0; i < 3; ++i) {
        while (!line.empty() && kt::IsSpace(line.front())) line.remove_prefix(1);
        long long v = 0;
        const size_t used = kt::ParseIntPrefix(line, v);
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
    return value == -999999 ? 0 : value;
}

}  // namespace

CPLCEleList::CPLCEleList() : CPLCEleList(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "plcele.txt"))) {}

CPLCEleList::CPLCEleList(const std::string& templatePath) { LoadElementGroups(templatePath); }

void CPLCEleList::LoadElementGroups(const std::string& path) {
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
    item.isedit = fields[4] == "FALSE" ? 0 : 1;
    item.code = IntPrefix(fields[5]);
    item.contentunit = IntPrefix(fields[6]);
    return item;
}

void CPLCEleList::ParseElementGroups(std::string_view text) {
    m_groups.clear();
    const std::vector<std::string_view> lines = Lines(text, kMaxLine);
    for (size_t i = 1; i < lines.size();) {
        const std::string_view line = lines[i++];
        if (!line.empty() && line.front() == '*') continue;
        int header[3];
        if (!ParseHeader(line, header)) continue;
        const int rows = header[1], cols = header[2];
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
    paletteRows = (paletteCount + columns - 1) / columns;
    cellWidth = width;
    cellHeight = height;
    top = gapTop;
    left = gapLeft;
    m_palette.clear();
    for (int i = 0; i < paletteCount; ++i) {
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
            cell.sheetIndex = i;
            cell.positionFlag = i % columns == 0 ? 1 : i % columns == columns - 1 ? 2 : 0;
            cell.paletteMode = columns == 2 ? 1 : 0;
            x += cellWidth + left;
        }
    };
    build(m_window, kWindowCells);
    build(m_sheet, kSheetCells);
    for (CPLCEleImage& cell : m_sheet) {
        cell.cellNumber = cell.sheetIndex;
        cell.paletteMode = 0;
    }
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

bool CPLCEleList::LoadProjectFile(const std::string& path) {
    CIniFile file(path);
    if (!file.ReadFile()) return false;
    for (CPLCEleImage& cell : m_sheet) {
        const std::string section = "ELE#" + std::to_string(cell.sheetIndex);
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
        r.textinfo = Bounded(file.GetValue(section, "textinfo"));
        r.tmrpos = Bounded(file.GetValue(section, "tmrpos"));
        cell.selected = 0;
    }
    ShowSheetFromTop();
    return true;
}

void CPLCEleList::ShowSheetFromTop() {
    topRow = 0;
    for (size_t i = 0; i < m_window.size() && i < m_sheet.size(); ++i) {
        m_window[i].TakeElement(m_sheet[i]);
        m_window[i].selected = 0;
    }
}

void CPLCEleList::AppendCells(int n) {
    for (int k = 0; k < n; ++k) {
        CPLCEleImage cell;
        const int i = int(m_sheet.size());
        cell.cellNumber = cell.sheetIndex = i;
        cell.positionFlag = i % columns == 0 ? 1 : i % columns == columns - 1 ? 2 : 0;
        m_sheet.push_back(std::move(cell));
    }
}

int CPLCEleList::FindPaletteCode(int code) const {
    for (const PaletteEntry& e : m_palette) {
        if (e.code == code) return code;
    }
    return 1;
}
