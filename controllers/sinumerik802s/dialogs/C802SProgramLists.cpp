/*
 * Implements the selection logic and texts behind the program page's lists and search box. The two
 * directories share MoveSelection, which works on a top entry and a row within the window, the
 * selected entry being their sum. The insert list passes its moves to either the function list or
 * the cycle list, depending on one flag, and Select turns the choice into a code for the caller.
 * The search box filters typed characters by mode and hands out a trimmed key.
 */
#include "controllers/sinumerik802s/dialogs/C802SProgramLists.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "state/StateParams.h"

#include <algorithm>

namespace {
std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

// The eight-row lists: a single step moves the selection and scrolls at the first and last rows, a
// page step moves the list by eight with the selection on its first row; nothing beyond the ends.
void MoveSelection(int& top, int& row, int count, int page, bool up) {
    constexpr int kRows = 8;
    if (up) {
        if (top + row <= 0 || (page && top <= 0)) return;
        if (page) {
            row = 0;
            // From top 5 a page up lands on 0, not on -3.
            top = std::max(top - kRows, 0);
        } else if (row > 0) {
            --row;
        } else {
            // Reached only with row 0 and top above 0, as the first check has sent the very first
            // entry back.
            --top;
        }
        return;
    }
    // With 20 entries, page steps take top from 0 to 8 to 16 and stop there, because 16 + 8
    // reaches the count. An empty list never moves, since 0 is not below -1.
    if (top + row >= count - 1 || (page && top + kRows >= count)) return;
    if (page) {
        row = 0;
        top += kRows;
    } else if (row < kRows - 1) {
        ++row;
    } else {
        ++top;
    }
}

}  // namespace

// ---- program directory -------------------------------------------------------------------------

int C802SPrgListDlg::Count() const {
    // Bounded by the capacity of the name array, so an index below Count() stays inside it.
    return m_state ? std::clamp(m_state->m_programCount, 0, CStateParams::kPrograms) : 0;
}

void C802SPrgListDlg::Split(const std::string& entry, std::string& name, std::string& type) {
    // The point must be the fourth character from the end: "PROG.MP" stays whole in the name
    // column, and so does ".SPF", which would otherwise leave an empty name.
    if (entry.size() < 5 || entry[entry.size() - 4] != '.') {
        name = entry;
        type.clear();
        return;
    }
    name = entry.substr(0, entry.size() - 4);
    type = entry.substr(entry.size() - 3);
}

void C802SPrgListDlg::RowText(int r, std::string& name, std::string& type) const {
    const int i = m_nTopRow + r;
    name.clear();
    type.clear();
    if (r < 0 || r >= kRows || i < 0 || i >= Count()) return;
    Split(m_state->m_programNames[size_t(i)], name, type);
}

int C802SPrgListDlg::ScrollMax() const { return std::max(Count() - 1, 0); }

// Returns the row within the window, not the list index; SelectedIndex gives that.
int C802SPrgListDlg::MoveUp(int page) {
    MoveSelection(m_nTopRow, m_nCurRow, Count(), page, true);
    return m_nCurRow;
}

int C802SPrgListDlg::MoveDown(int page) {
    MoveSelection(m_nTopRow, m_nCurRow, Count(), page, false);
    return m_nCurRow;
}

void C802SPrgListDlg::LoadTexts() {
    m_strNameHeader = Text("C802SPrgListDlg", "NAME");
    m_strTypeHeader = Text("C802SPrgListDlg", "TYPE");
}

// ---- cycle directory ---------------------------------------------------------------------------

const std::array<const char*, C802SCycleListDlg::kEntries> C802SCycleListDlg::kNames = {
    "COV", "LCYC60", "LCYC61", "LCYC75", "LCYC82", "LCYC83", "LCYC84", "LCYC840", "LCYC93", "LCYC95", "LCYC97"};

std::string C802SCycleListDlg::RowName(int i) const {
    const int entry = m_nTopRow + i;
    return i >= 0 && i < kRows && entry >= 0 && entry < kEntries ? kNames[size_t(entry)] : "";
}

std::string C802SCycleListDlg::RowType(int i) const {
    if (RowName(i).empty()) return {};
    // Decided by the entry, not the row: once the list has scrolled by one, row 0 shows LCYC60 and
    // is "SPF".
    return m_nTopRow + i == 0 ? "COM" : "SPF";
}

// One page step shows entries 8 to 10 in the first three rows; the other rows are empty.
void C802SCycleListDlg::MoveDown(int page) { MoveSelection(m_nTopRow, m_nCurRow, kEntries, page, false); }

void C802SCycleListDlg::MoveUp(int page) { MoveSelection(m_nTopRow, m_nCurRow, kEntries, page, true); }

void C802SCycleListDlg::LoadTexts() {
    m_strNameHeader = Text("802CYCLELISTDLG", "NAME");
    m_strTypeHeader = Text("802CYCLELISTDLG", "TYPE");
}

// ---- insert list -------------------------------------------------------------------------------

const std::array<const char*, C802SCycInsertDlg::kRows> C802SCycInsertDlg::kNames = {"LCYC82", "LCYC83", "LCYC84",
                                                                                    "LCYC60", "LCYC75"};

std::string C802SPrgFunInsertDlg::RowText(int row) {
    static const char* const kRowTexts[kRows] = {
        " 1.LCYCL 固定循环调用",   " 2.SIN   正弦函数 sin(x)", " 3.COS   余弦函数 cos(x)", " 4.TAN   正切函数 tan(x)",
        " 5.SQRT  平方根 sqrt(x)", " 6.GOTOF 转到前面<标号>",  " 7.GOTOB 转到后面<标号>"};
    return row >= 0 && row < kRows ? kt::Utf8ToCp936(kRowTexts[row]) : std::string();
}

void C802SPrgFunInsertDlg::MoveDown() {
    if (m_nSel >= kRows - 1) return;
    ++m_nSel;
    UpdateHeader();
}

void C802SPrgFunInsertDlg::MoveUp() {
    if (m_nSel <= 0) return;
    --m_nSel;
    UpdateHeader();
}

void C802SPrgFunInsertDlg::Reset() {
    m_nSel = 0;
    UpdateHeader();
}

// The suffixes stand in the same order as the rows of RowText. The header is built only here, so
// whatever changes m_nSel has to call this afterwards; until the first call it is empty.
void C802SPrgFunInsertDlg::UpdateHeader() {
    static const char* const kSuffix[kRows] = {": LCYC...", ": SIN()", ": COS()", ": TAN()", ": SQRT()", ": GOTOF", ": GOTOB"};
    m_strHeader = " " + Text("802SPrgFunInsertDlg", "PASTE") + kSuffix[std::clamp(m_nSel, 0, kRows - 1)];
}

void C802SPrgInsertDlg::MoveDown() {
    if (m_bCycleListActive) m_cycles.MoveDown();
    else m_functions.MoveDown();
}

void C802SPrgInsertDlg::MoveUp() {
    if (m_bCycleListActive) m_cycles.MoveUp();
    else m_functions.MoveUp();
}

int C802SPrgInsertDlg::Select() {
    if (m_bCycleListActive) {
        // Same order as C802SCycInsertDlg::kNames, so row 3, LCYC60, gives 60. Both lists have to
        // change together.
        static const int kCodes[C802SCycInsertDlg::kRows] = {82, 83, 84, 60, 75};
        return m_cycles.m_nSel >= 0 && m_cycles.m_nSel < C802SCycInsertDlg::kRows ? kCodes[m_cycles.m_nSel] : 0;
    }
    const int row = m_functions.m_nSel;
    if (row == 0) {
        // The cycle list opens on its first row, whatever was chosen there before.
        m_cycles.Reset();
        m_bCycleListActive = 1;
        return 1;
    }
    // Code 1 already means that the cycle list opened, so SIN in row 1 gives 2 and GOTOB in row 6
    // gives 7.
    return row >= 1 && row <= 6 ? row + 1 : 0;
}

void C802SPrgInsertDlg::BackToFunctions() {
    m_functions.Reset();
    m_cycles.Reset();
    m_bCycleListActive = 0;
}

// ---- search box --------------------------------------------------------------------------------

int C802SPrgSearchDlg::LineIndexOf(const std::string& key, int lineCount) {
    long long value = 0;
    size_t digits = 0;
    for (char c : key) {
        // Reading ends at the first other character: "12A" counts as 12, while a leading blank
        // yields no digits and -1. TakeKey removes such blanks.
        if (c < '0' || c > '9') break;
        // Capped at every digit, so the product cannot overflow however long the key is.
        value = std::min(value * 10 + (c - '0'), 999999999LL);
        ++digits;
    }
    if (digits == 0 || lineCount <= 0) return -1;
    // Lines count from 1 and indexes from 0. In a program of 20 lines "500" gives 19, and "0"
    // would give -1 but is raised to 0.
    return int(std::clamp(value - 1, 0LL, (long long)(lineCount - 1)));
}

// Any other mode leaves mode and texts as they are. Text already typed stays in the input line;
// ClearKey empties it.
void C802SPrgSearchDlg::SetMode(int mode) {
    if (mode == 0) {
        m_nMode = 0;
        m_strTitle = " " + Text("C802SPrgSearchDlg", "SEARCHTXT");
        m_strLabel = " " + Text("C802SPrgSearchDlg", "SEARCHKEY");
    } else if (mode == 1) {
        m_nMode = 1;
        m_strTitle = "  " + Text("C802SPrgSearchDlg", "CURSORLINEPOS");
        m_strLabel = "  " + Text("C802SPrgSearchDlg", "FILESTEND");
    }
}

// Sets title and label without regard to the mode, so a later SetMode replaces them.
void C802SPrgSearchDlg::LoadTexts() {
    m_strTitle = " " + Text("C802SPrgSearchDlg", "SEARCHTXT1");
    m_strLabel = Text("C802SPrgSearchDlg", "SEARCHKEY1");
}

void C802SPrgSearchDlg::InputChar(char c) {
    if (m_nMode == 1 && (c < '0' || c > '9')) return;
    m_input.InsertChar(c);
}

// The reference is to m_strKey, so its text changes with the next call. Input of blanks alone
// gives an empty key.
const std::string& C802SPrgSearchDlg::TakeKey() {
    const std::string& text = m_input.m_strText;
    const size_t first = text.find_first_not_of(' ');
    m_strKey = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    return m_strKey;
}
