#include "controllers/fanuc0i/pmcscreens/PlcStatusScreen.h"

#include "common/GlobalIni.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace fanuc0i {

namespace {

std::string Label(char letter, int byte) { return std::string(1, letter) + PmcFormat("%04d", byte); }

// The leading decimal digits with an optional sign; none give 0.
int LeadingNumber(const std::string& text) {
    size_t i = 0;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (value < 1000000000LL) value = value * 10 + (text[i] - '0');
    return static_cast<int>(minus ? -value : value);
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark("PLC", key); }

}  // namespace

PlcStatusScreen::PlcStatusScreen(CPlcSignalTable& table) : m_table(table) {
    if (!m_table.Ranges().empty()) m_record = 0;
    m_cells.Set(1, 0, "ADDRESS");
    for (int c = 1; c <= 8; ++c) m_cells.Set(1, c, PmcFormat("%d", 8 - c));
    // Placeholders until the first page is shown.
    for (int pair = 0; pair < kRowsPerPage; ++pair) {
        m_cells.Set(2 + 2 * pair, 0, PmcFormat("ADDSS%d", pair));
        m_cells.Set(3 + 2 * pair, 0, PmcFormat("X%04d", pair));
        for (int c = 1; c <= 8; ++c) {
            m_cells.Set(2 + 2 * pair, c, PmcFormat("BITS%d", c - 1));
            const int bit = 8 - c;
            m_cells.Set(3 + 2 * pair, c, bit == 4 || bit == 0 ? "1" : "0");
        }
    }
    m_table.SetRefreshSignalCell([this](char letter, int byte, int bit) { RefreshSignalCell(letter, byte, bit); });
}

PlcStatusScreen::~PlcStatusScreen() { m_table.SetRefreshSignalCell(nullptr); }

const CPlcSignalTable::Range* PlcStatusScreen::Current() const {
    const auto& ranges = m_table.Ranges();
    return m_record >= 0 && m_record < int(ranges.size()) ? &ranges[size_t(m_record)] : nullptr;
}

int PlcStatusScreen::PageCount(const CPlcSignalTable::Range& range) const {
    return (int(range.values.size()) + kRowsPerPage - 1) / kRowsPerPage;
}

void PlcStatusScreen::Changed() const {
    if (m_changed) m_changed();
}

void PlcStatusScreen::SetHotCell(int row, int column) {
    m_hotCellRow = row;
    m_hotCellColumn = column;
}

void PlcStatusScreen::Mark(int first, int last) {
    m_markFirst = first;
    m_markLast = last;
}

void PlcStatusScreen::ShowPage() {
    const CPlcSignalTable::Range* range = Current();
    if (!range) return;
    for (int c = 0; c < kColumns; ++c) m_cells.Set(0, c, "");
    const int count = int(range->values.size());
    const int n = std::min(kRowsPerPage, count - kRowsPerPage * m_page);
    for (int i = 0; i < n; ++i) {
        const int k = kRowsPerPage * m_page + i;
        m_cells.Set(2 + 2 * i, 0, range->comments.substr(size_t(k) * 6, 6));
        const unsigned char value = range->values[size_t(k)];
        for (int c = 1; c <= 8; ++c) {
            const int bit = 8 - c;
            m_cells.Set(2 + 2 * i, c, range->symbols.substr(size_t(k) * 40 + size_t(c - 1) * 5, 5));
            m_cells.Set(3 + 2 * i, c, value & (1u << bit) ? "1" : "0");
        }
        m_cells.Set(3 + 2 * i, 0, Label(range->letter, range->first + k));
    }
    Changed();
}

void PlcStatusScreen::RefreshSignalCell(char letter, int byte, int bit) {
    if (static_cast<unsigned>(bit) > 7u) return;
    const auto& ranges = m_table.Ranges();
    for (size_t r = 0; r < ranges.size(); ++r) {
        const CPlcSignalTable::Range& range = ranges[r];
        if (std::toupper(static_cast<unsigned char>(range.letter)) != std::toupper(static_cast<unsigned char>(letter))) continue;
        if (byte < range.first || static_cast<long long>(byte) - range.first >= static_cast<long long>(range.values.size())) continue;
        const int k = byte - range.first;
        if (int(r) == m_record && k / kRowsPerPage == m_page) {
            m_cells.Set(2 * (k % kRowsPerPage) + 3, 8 - bit, range.values[size_t(k)] & (1u << bit) ? "1" : "0");
            Changed();
        }
        return;
    }
}

void PlcStatusScreen::OnPageUp() {
    const CPlcSignalTable::Range* range = Current();
    if (!range) return;
    if (m_page > 0) {
        --m_page;
    } else {
        const int records = int(m_table.Ranges().size());
        m_record = m_record <= 0 ? records - 1 : m_record - 1;
        m_page = PageCount(*Current()) - 1;
    }
    m_hotRow = m_lastRow;
    m_force ? SetHotCell(m_lastRow, m_position) : SetHotCell(-1, 1);
    ShowPage();
}

void PlcStatusScreen::OnPageDown() {
    const CPlcSignalTable::Range* range = Current();
    if (!range) return;
    if (m_page < PageCount(*range) - 1) {
        ++m_page;
    } else {
        m_record = m_record + 1 >= int(m_table.Ranges().size()) ? 0 : m_record + 1;
        m_page = 0;
    }
    m_hotRow = 3;
    m_force ? SetHotCell(3, m_position) : SetHotCell(-1, 1);
    ShowPage();
}

void PlcStatusScreen::OnCursorUp() {
    if (!m_force || !Current()) return;
    if (m_hotRow < 5) OnPageUp();
    else m_hotRow -= 2;
    MarkWholeByte();
    m_position = 1;
    SetHotCell(m_hotRow, 1);
    ShowPage();
}

void PlcStatusScreen::OnCursorDown() {
    if (!m_force || !Current()) return;
    if (m_hotRow < m_lastRow) m_hotRow += 2;
    else OnPageDown();
    MarkWholeByte();
    m_position = 1;
    SetHotCell(m_hotRow, 1);
    ShowPage();
}

void PlcStatusScreen::OnCursorRight() {
    if (!m_force || !Current()) return;
    if (m_position < m_cursorLimit) {
        Mark(m_position, m_position);
        ++m_position;
    } else {
        MarkWholeByte();
        m_position = 1;
        OnCursorDown();
    }
    SetHotCell(m_hotRow, m_position);
    ShowPage();
}

void PlcStatusScreen::OnCursorLeft() {
    if (!m_force || !Current()) return;
    if (m_position > 2) {
        Mark(m_position - 2, m_position - 2);
        --m_position;
    } else {
        m_position = 1;
        MarkWholeByte();
        OnCursorUp();
    }
    SetHotCell(m_hotRow, m_position);
    ShowPage();
}

void PlcStatusScreen::Force(int value) {
    const CPlcSignalTable::Range* range = Current();
    if (!m_force || !range) return;
    // The address comes from the table at the cursor's row, never from what a paint left behind.
    if (m_markFirst < 1 || m_markFirst != m_markLast || m_hotRow < 3 || m_hotRow % 2 == 0) return;
    const int k = kRowsPerPage * m_page + (m_hotRow - 3) / 2;
    if (k >= int(range->values.size())) return;
    const int bit = 9 - m_position;
    m_table.SetSignal(std::string(1, range->letter), range->first + k, bit, value);
    ShowPage();
}

void PlcStatusScreen::ToggleForce() {
    if (!m_force) {
        m_force = 1;
        m_hotRow = 3;
        m_position = 1;
        m_lastRow = 2 * kRowsPerPage + 1;
        m_cursorLimit = 9;
        SetHotCell(3, 0);
        MarkWholeByte();
    } else {
        m_force = 0;
        m_hotRow = 0;
        m_position = 0;
        m_lastRow = 16;
        m_cursorLimit = 9;
        SetHotCell(-1, 1);
        Mark(-1, -1);
    }
    Changed();
}

void PlcStatusScreen::OnSearch(const std::string& typed) {
    const std::string text = Trim(typed);
    if (text.empty()) return;
    const char letter = text[0];
    const std::string rest = text.substr(1);
    const size_t dot = rest.find('.');
    const int byte = LeadingNumber(dot != std::string::npos && dot >= 1 ? rest.substr(0, dot) : rest);
    const auto& ranges = m_table.Ranges();
    for (size_t r = 0; r < ranges.size(); ++r) {
        const CPlcSignalTable::Range& range = ranges[r];
        if (std::toupper(static_cast<unsigned char>(range.letter)) != std::toupper(static_cast<unsigned char>(letter))) continue;
        if (byte < range.first || static_cast<long long>(byte) - range.first >= static_cast<long long>(range.values.size())) continue;
        m_record = int(r);
        m_page = (byte - range.first) / kRowsPerPage;
        break;
    }
    ShowPage();
    SetHotCell(-1, 1);
    Mark(-1, -1);
    Changed();
}

void PlcStatusScreen::OnContinue() {
    // As FORCE: the flag alone would show 1:ON and 0:OFF with no bit under a cursor to force.
    if (!m_force) ToggleForce();
}

void PlcStatusScreen::OnSoftKey(int n, IPmcCrt& crt) {
    switch (n) {
    case 1: {
        const std::string text = crt.KeyInText();
        crt.ClearKeyIn();
        OnSearch(text);
        break;
    }
    case 2: OnForceOn(); break;
    case 3: OnForceOff(); break;
    case 5: ToggleForce(); break;
    case 6: OnContinue(); break;
    default: break;
    }
}

void PlcStatusScreen::OnKey(int key) {
    switch (key) {
    case kKeyPageUp: OnPageUp(); break;
    case kKeyPageDown: OnPageDown(); break;
    case kKeyUp: OnCursorUp(); break;
    case kKeyDown: OnCursorDown(); break;
    case kKeyLeft: OnCursorLeft(); break;
    case kKeyRight: OnCursorRight(); break;
    default: break;
    }
}

void PlcStatusScreen::SetSoftKeys(IPmcCrt& crt) const {
    crt.SetCaption(1, Text("SEARCH"));
    crt.SetCaption(2, m_force ? "1:ON" : "");
    crt.SetCaption(3, m_force ? "0:OFF" : "");
    crt.SetCaption(4, "");
    crt.SetCaption(5, Text(m_force ? "STATUS" : "FORCE"));
    crt.SetCaption(6, "");
    crt.SetCaption(7, "+");
}

void PlcStatusScreen::SetTitle(IPmcCrt& crt) const {
    crt.SetTitle(Text("TITLEPMCSTATUS"));
    crt.SetProgramNumber(Text("MONIT"));
    crt.SetSequenceNumber(Text("RUN"));
}

}  // namespace fanuc0i
