/*
 * Runs the boot monitor as a state machine: SysMonitorMenu holds the state and the four message
 * lines, and passes keys and timer ticks to the page the state names. INI files are read in the
 * constructors; LoadMenu then picks the sections of the C or D style and must run before the menus
 * have rows. On a page SELECT puts up a prompt, YES starts a host timer where the page has a
 * sequence, and the ticks step through fixed messages. Pages write to the shared lines through
 * their owner and leave by way of ResetMenu(true), which keeps the main menu's cursor.
 * VisibleLists turns the current state into lists to paint.
 */
#include "controllers/fanuc0i/sysmonitor/SysMonitor.h"

#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fanuc0i {

namespace {

constexpr int kMaxCount = 999;
constexpr int kRowHeight = 15;

// The size test comes first, so the three index reads stay in range. The casts are needed because
// toupper is undefined for negative char values, which double-byte text can contain.
bool IsEndIgnoringCase(const std::string& text) {
    return text.size() == 3 && std::toupper(static_cast<unsigned char>(text[0])) == 'E' &&
           std::toupper(static_cast<unsigned char>(text[1])) == 'N' && std::toupper(static_cast<unsigned char>(text[2])) == 'D';
}

// Cells are trimmed here, so padding in a menu file does not spoil the later comparisons with
// "END" and the fixed row texts.
std::string Value(CIniFile& ini, const std::string& section, const char* name) {
    return kt::Cp936Trim(ini.GetValue(section, name));
}

// Entries are numbered from 1 in the files: key "K" and n 3 name section "K3".
std::string Section(const std::string& key, int n) { return key + std::to_string(n); }

void ReadMenuFile(CIniFile& ini, const char* name) {
    ini.SetPath(MonitorFilePath(name));
    ini.ReadFile();  // a missing file leaves the list empty
}

// "%Ns" right-aligned cells of a card listing's row.
std::string CardRow(const std::string& item, const std::string& size, const std::string& date, int sizeWidth) {
    char text[512];  // a longer row is cut, safely
    // The star takes sizeWidth from the arguments, just before the size text. With 24 a row is 20
    // + 24 + 30 = 74 characters; a cell longer than its width is not cut but pushes the rest to
    // the right.
    std::snprintf(text, sizeof text, "%20s%*s%30s", item.c_str(), sizeWidth, size.c_str(), date.c_str());
    return text;
}

// Wraps each text as a row of one cell, to match the single column width. The cursor is passed on
// unchecked; -1 gives a list without one.
MonitorList OneColumn(const std::vector<std::string>& rows, int cursor, int x, int y, int width, int height) {
    MonitorList list;
    for (const std::string& r : rows) list.rows.push_back({r});
    list.widths = {width};
    list.cursor = cursor;
    list.x = x;
    list.y = y;
    list.width = width;
    list.height = height;
    return list;
}

// A page's list inside the page (w × h): C style over the whole page, D style 24 pixels lower.
MonitorList PageList(const std::vector<std::string>& rows, int cursor, int w, int h, bool dStyle) {
    return dStyle ? OneColumn(rows, cursor, 0, 24, w, h - 24) : OneColumn(rows, cursor, 0, 0, w, h);
}

}  // namespace

// The bare END matters beyond looks: the OnSelect methods compare the row text with "END" to leave
// a page, and a number in front would defeat that.
std::string MonitorRowText(const std::string& no, const std::string& item) {
    return IsEndIgnoringCase(item) ? item : no + "." + item;
}

// Only the upper end is limited. Zero or a negative count passes through, and the loops that run
// up to it then do nothing.
int MonitorCount(CIniFile& ini, const std::string& key) {
    return std::min(ini.GetValueI("GENERAL", key + "_NUM"), kMaxCount);
}

std::string MonitorFilePath(const std::string& name) {
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "system_menu", name));
}

// ---- the four simple pages ------------------------------------------------------------------------

namespace {

struct SimpleLook {
    const char* file;
    const char* title;
    const char* prompt;
};

// Indexed by CFanuc0iPageSysSimple::Kind, so the rows must stay in the order of that enum: check,
// delete, card delete, format.
constexpr SimpleLook kSimple[4] = {
    {"sysdatacheck.ini", "SYSTEM DATA CHECK", "SAVE OK ? HIT YES OR NO KEY."},
    {"sysdatadelete.ini", "SYSTEM DATA DELETE", "DELETE IT ? HIT YES OR NO KEY."},
    {"sysdatacarddelete.ini", "MEMORY CARD DELETE", "SAVE OK ? HIT YES OR NO KEY."},
    {"sysdataformat.ini", "MEMORY CARD FORMAT", "SAVE OK ? HIT YES OR NO KEY."},
};

}  // namespace

// Only reads the file; the rows stay empty until LoadMenuItems runs.
CFanuc0iPageSysSimple::CFanuc0iPageSysSimple(SysMonitorMenu& owner, Kind kind) : m_owner(owner), m_kind(kind) {
    ReadMenuFile(m_file, kSimple[kind].file);
}

void CFanuc0iPageSysSimple::LoadMenuItems(const std::string& key) {
    // An empty key means "the same style again"; the cursor methods use it to rebuild the rows
    // without knowing the key.
    if (!key.empty()) m_key = key;
    m_rows.clear();
    const int n = MonitorCount(m_file, m_key);
    // These pages do not scroll: entries after the eighth are not read. With a count of 3 the loop
    // reads sections 1 to 3 and leaves m_lastRow at 2, the cursor's lower limit.
    for (int i = 0; i < 8 && i < n; ++i) {
        const std::string section = Section(m_key, i + 1);
        m_rows.push_back(MonitorRowText(Value(m_file, section, "NO"), Value(m_file, section, "ITEM")));
        m_lastRow = i;
    }
}

void CFanuc0iPageSysSimple::OnCursorUp() {
    if (m_cursor > 0) --m_cursor;
    LoadMenuItems({});
}

void CFanuc0iPageSysSimple::OnCursorDown() {
    if (m_cursor < m_lastRow) ++m_cursor;
    LoadMenuItems({});
}

void CFanuc0iPageSysSimple::OnSelect() {
    // The cursor can stand past the end when the file gave fewer rows or none; the text is then
    // empty and is handled like an ordinary row.
    const std::string text = m_cursor < int(m_rows.size()) ? m_rows[size_t(m_cursor)] : std::string();
    if (text == "END") {
        if (m_kind == kCardDelete || m_kind == kFormat) {
            m_owner.SetMessageHeader(SysMonitorMenu::kMessageHeader);
            m_owner.SetMessageLine1(SysMonitorMenu::kSelectMenu);
        }
        m_owner.SetState(SysMonitorMenu::kMain);
        // Called with true so that the main menu's cursor stays on the entry this page was opened
        // from.
        m_owner.ResetMenu(true);
        m_prompt = 0;
        return;
    }
    // One prompt at a time: a further SELECT leaves the message lines alone until END or
    // ClearPrompt resets the flag.
    if (m_prompt) return;
    m_prompt = 1;
    m_owner.SetMessageLine1(kSimple[m_kind].prompt);
}

void CFanuc0iPageSysSimple::OnNo() {
    // Since this is a plain SELECT, NO on the END row leaves the page, and NO under an open prompt
    // changes nothing.
    if (m_kind == kCheck || m_kind == kDelete) OnSelect();
}

void CFanuc0iPageSysSimple::UpdateTitle() const { m_owner.ShowTitle(kSimple[m_kind].title, "", ""); }

MonitorList CFanuc0iPageSysSimple::List(int width, int height, bool dStyle) const {
    return PageList(m_rows, m_cursor, width, height, dStyle);
}

// ---- data loading ---------------------------------------------------------------------------------

CFanuc0iPageSysDataLoad::CFanuc0iPageSysDataLoad(SysMonitorMenu& owner) : m_owner(owner) {
    ReadMenuFile(m_menu, "sysdataloading.ini");
    ReadMenuFile(m_card, "SystemDataSaveCard.ini");
}

// Builds one list from three sources: heading rows from the menu file, the files of the owner's
// SRAM card list, those of this page's own card list, and the menu file's last entry as the
// closing row. The owner's file must have been read before.
void CFanuc0iPageSysDataLoad::LoadFileList(const std::string& key) {
    m_rows.clear();
    // The last menu entry is held back for the end of the list. With a count of 3, sections 1 and
    // 2 become headings and section 3 closes the list.
    const int headers = MonitorCount(m_menu, key) - 1;
    for (int i = 0; i < headers; ++i) m_rows.push_back(Value(m_menu, Section(key, i + 1), "ITEM"));
    CIniFile& sram = m_owner.SramCardFile();
    const int m = MonitorCount(sram, key);
    for (int j = 1; j <= m; ++j) {
        const std::string s = Section(key, j);
        m_rows.push_back(CardRow(Value(sram, s, "ITEM"), Value(sram, s, "SIZE"), Value(sram, s, "DATE"), 24));
    }
    const int c = MonitorCount(m_card, key);
    for (int j = 1; j <= c; ++j) {
        const std::string s = Section(key, j);
        m_rows.push_back(CardRow(Value(m_card, s, "ITEM"), Value(m_card, s, "SIZE"), Value(m_card, s, "DATE"), 30));
    }
    m_rows.push_back(Value(m_menu, Section(key, headers + 1), "ITEM"));
    // Example: 2 headings, 3 SRAM files, 1 card file and the closing row make 7 rows, so the
    // cursor may go down to row 6.
    m_lastRow = int(m_rows.size()) - 1;
}

void CFanuc0iPageSysDataLoad::OnCursorUp() {
    // Rows 0 and 1 are kept out of reach as headings; the cursor also starts at 2.
    if (m_cursor > 2) --m_cursor;
}

void CFanuc0iPageSysDataLoad::OnCursorDown() {
    if (m_cursor < m_lastRow) ++m_cursor;
}

void CFanuc0iPageSysDataLoad::OnSelect() {
    const std::string text = m_cursor < int(m_rows.size()) ? m_rows[size_t(m_cursor)] : std::string();
    if (text == "END") {
        // The sequence must end before the state changes, or its next tick would write over the
        // main menu's messages.
        Stop();
        m_owner.SetState(SysMonitorMenu::kMain);
        m_owner.ResetMenu(true);
        return;
    }
    if (m_prompt) return;
    m_prompt = 1;
    m_owner.SetMessageLine1("LOADING OK ? HIT YES OR NO KEY.");
}

void CFanuc0iPageSysDataLoad::OnYes() {
    // YES counts only after SELECT has put up the prompt. It does not touch m_step, so a second
    // YES during a sequence does not take it back to the start.
    if (m_prompt) m_owner.Host().StartTimer(kTimer, kPeriod);
}

void CFanuc0iPageSysDataLoad::OnTimer() {
    // Stop clears the prompt, so a tick that still arrives after it is dropped here.
    if (!m_prompt) return;
    static const char* const kLines[4][2] = {{"LOADING FROM MEMORY CARD", ""},
                                             {"LOADING FROM MEMORY CARD", "READ DATA FROM MEMORY CARD"},
                                             {"LOADING COMPLETE.HIT SELECT KEY.", ""},
                                             {"SELECT FILE AND HIT SELECT KEY", ""}};
    // Keeps the index inside the four-row table whatever m_step holds.
    const int step = std::clamp(m_step, 0, 3);
    m_owner.SetMessageLine1(kLines[step][0]);
    m_owner.SetMessageLine2(kLines[step][1]);
    m_step = step + 1;
    // The fourth tick, 4 x 600 = 2400 ms after YES at the nominal period, has just shown the last
    // row. Clearing the prompt lets the next SELECT ask again.
    if (m_step == 4) {
        m_step = 0;
        m_owner.Host().KillTimer(kTimer);
        m_prompt = 0;
    }
}

void CFanuc0iPageSysDataLoad::Stop() {
    m_owner.Host().KillTimer(kTimer);
    m_step = 0;
    m_prompt = 0;
}

void CFanuc0iPageSysDataLoad::UpdateTitle() const { m_owner.ShowTitle("SYSTEM DATA LOADING", "", "         1/1"); }

MonitorList CFanuc0iPageSysDataLoad::List(int width, int height, bool dStyle) const {
    return PageList(m_rows, m_cursor, width, height, dStyle);
}

// ---- data save ------------------------------------------------------------------------------------

CFanuc0iPageSysDataSave::CFanuc0iPageSysDataSave(SysMonitorMenu& owner) : m_owner(owner) {
    ReadMenuFile(m_file, "sysdatasave.ini");
    LoadHeader(m_key);
}

void CFanuc0iPageSysDataSave::LoadHeader(const std::string& key) {
    // The constructor passes m_key itself as key; assigning a string to itself leaves it intact.
    m_key = key;
    m_count = MonitorCount(m_file, m_key);
    // Sections 1 and 2 are the two header rows; the items proper start at section 3.
    for (int e = 1; e <= 2; ++e) m_header[size_t(e - 1)] = Value(m_file, Section(m_key, e), "ITEM");
    // A count below 2 would give a negative number of items, so it is raised to 0.
    const int items = std::max(m_count - 2, 0);
    // Rounds up to pages of 8: 17 items give (17 + 7) / 8 = 3 pages. An empty list still has one
    // page, which keeps the wrap in OnPageUp from reaching -1.
    m_pageCount = std::max(1, (items + 7) / 8);
}

// Needs m_key and m_count from LoadHeader. It reads the rows of the current page only and sets
// m_lastRow to match.
void CFanuc0iPageSysDataSave::LoadMenuItems() {
    m_items.clear();
    m_lastRow = 0;
    for (int i = 0; i < 8; ++i) {
        // The 3 skips the two header sections: page 1 starts at 1 * 8 + 3 = 11. With a count of 12
        // it shows sections 11 and 12, stops at 13 and leaves m_lastRow at 1.
        const int e = m_page * 8 + 3 + i;
        if (e > m_count) break;
        const std::string s = Section(m_key, e);
        m_items.push_back(MonitorRowText(Value(m_file, s, "NO"), Value(m_file, s, "ITEM")));
        m_lastRow = i;
    }
}

void CFanuc0iPageSysDataSave::ResetState() {
    // A sequence still running would write over the main menu's lines.
    m_owner.Host().KillTimer(kTimer);
    m_cursor = 0;
    m_lastRow = 7;
    m_page = 0;
    m_prompt = 0;
    m_step = 0;
}

void CFanuc0iPageSysDataSave::OnCursorUp() {
    if (m_cursor > 0) --m_cursor;
    LoadMenuItems();
}

void CFanuc0iPageSysDataSave::OnCursorDown() {
    if (m_cursor < m_lastRow) ++m_cursor;
    LoadMenuItems();
}

void CFanuc0iPageSysDataSave::OnPageUp() {
    // Paging wraps round: up from the first page goes to the last one.
    m_page = m_page == 0 ? m_pageCount - 1 : m_page - 1;
    // The new page may be shorter than the old one, so the cursor returns to the top instead of
    // keeping its row.
    m_cursor = 0;
    LoadMenuItems();
}

void CFanuc0iPageSysDataSave::OnPageDown() {
    // The >= also catches a page number left over from a longer list, since LoadHeader changes
    // m_pageCount but not m_page.
    m_page = m_page >= m_pageCount - 1 ? 0 : m_page + 1;
    m_cursor = 0;
    LoadMenuItems();
}

void CFanuc0iPageSysDataSave::OnSelect() {
    const std::string text = m_cursor < int(m_items.size()) ? m_items[size_t(m_cursor)] : std::string();
    if (text == "END") {
        m_owner.SetState(SysMonitorMenu::kMain);
        m_owner.SetMessageHeader(SysMonitorMenu::kMessageHeader);
        m_owner.SetMessageLine1(SysMonitorMenu::kSelectMenu);
        m_owner.ResetMenu(true);
        m_owner.Host().KillTimer(kTimer);
        m_step = 0;
        m_prompt = 0;
        return;
    }
    if (m_prompt) return;
    m_prompt = 1;
    m_owner.SetMessageLine1("SAVE OK ? HIT YES OR NO KEY.");
}

void CFanuc0iPageSysDataSave::OnYes() {
    if (!m_prompt) return;
    const std::string text = m_cursor < int(m_items.size()) ? m_items[size_t(m_cursor)] : std::string();
    // Only one row has a sequence. Its text is compared whole, as joined from NO, a dot and ITEM,
    // so a changed space or number in the menu file would keep YES from starting it.
    if (text == kSaveItem) m_owner.Host().StartTimer(kTimer, kPeriod);
}

void CFanuc0iPageSysDataSave::OnTimer() {
    static const char* const kLines[3][2] = {{"WRITING FLASH FROM FILE TO MEMORY CARD.", ""},
                                             {"FILE SAVE COMPLETE : HIT SELECT KEY", "SAVE FILE NAME : PMC - RA.000"},
                                             {"SELECT FILE AND HIT SELECT KEY", "SAVE FILE NAME : PMC - RA.000"}};
    const int step = std::clamp(m_step, 0, 2);
    m_owner.SetMessageLine1(kLines[step][0]);
    m_owner.SetMessageLine2(kLines[step][1]);
    m_step = step + 1;
    // The third tick has shown the last row: the timer goes and the step returns to 0, ready for
    // another run.
    if (m_step == 3) {
        m_step = 0;
        m_owner.Host().KillTimer(kTimer);
    }
}

void CFanuc0iPageSysDataSave::UpdateTitle() const { m_owner.ShowTitle("SYSTEM DATA SAVE", "", ""); }

std::array<MonitorList, 2> CFanuc0iPageSysDataSave::Lists(int w, int h, bool dStyle) const {
    // The header is a list of its own with cursor -1, so the cursor moves over the items alone. It
    // takes 30 pixels, and the items start right beneath: at 30 in C style, at 24 + 30 = 54 in D
    // style.
    const std::vector<std::string> header(m_header.begin(), m_header.end());
    if (dStyle) return {OneColumn(header, -1, 0, 24, w, 30), OneColumn(m_items, m_cursor, 0, 54, w, h - 44)};
    return {OneColumn(header, -1, 0, 0, w, 30), OneColumn(m_items, m_cursor, 0, 30, w, h - 20)};
}

// ---- SRAM backup ----------------------------------------------------------------------------------

CFanuc0iPageSysSRAMDataSave::CFanuc0iPageSysSRAMDataSave(SysMonitorMenu& owner) : m_owner(owner) {
    ReadMenuFile(m_file, "syssramdatabackup.ini");
}

void CFanuc0iPageSysSRAMDataSave::LoadMenu(const std::string& key) {
    // Set before FillCardList below, which reads the card file by this key.
    m_key = key;
    m_rows.clear();
    const int n = MonitorCount(m_file, key);
    for (int i = 1; i <= n; ++i) {
        const std::string s = Section(key, i);
        const std::string no = Value(m_file, s, "NO"), item = Value(m_file, s, "ITEM");
        m_rows.push_back(no.empty() ? item : MonitorRowText(no, item));
        // i counts from 1 but rows from 0, so this is the row after the last numbered one. If
        // sections 1 and 2 have a NO and section 3 has none, m_lastRow is 2, the row of section 3.
        if (!no.empty()) m_lastRow = i;
    }
    FillCardList();
}

// Rebuilds the card list from the file and the progress counters, so it must be called after each
// change of m_runState, m_backup or m_restore.
void CFanuc0iPageSysSRAMDataSave::FillCardList() {
    m_card.clear();
    CIniFile& card = m_owner.SramCardFile();
    const int m = MonitorCount(card, m_key);
    for (int j = 1; j <= m; ++j) {
        const std::string s = Section(m_key, j);
        std::vector<std::string> row = {Value(card, s, "NO"), Value(card, s, "ITEM"), "", ""};
        const int r = j - 1;
        // Run state 2 is backup and 4 is restore; otherwise the status cell stays blank. A counter
        // holds the last finished row, and -1 means none: with m_backup at 0, row 0 reads COMPLETE
        // and the others are still waiting.
        if (m_runState == 2 || m_runState == 4)
            row[2] = r <= m_backup || r <= m_restore ? "COMPLETE" : m_runState == 2 ? "CARD -> MEM" : "CARD -> CNC";
        m_card.push_back(std::move(row));
    }
}

void CFanuc0iPageSysSRAMDataSave::OnSelect() {
    const std::string text = m_cursor < int(m_rows.size()) ? m_rows[size_t(m_cursor)] : std::string();
    if (text == "END") {
        Stop();
        m_owner.SetState(SysMonitorMenu::kMain);
        m_owner.SetMessageHeader(SysMonitorMenu::kMessageHeader);
        m_owner.SetMessageLine1(SysMonitorMenu::kSelectMenu);
        m_owner.ResetMenu(true);
        return;
    }
    if (m_prompt) return;
    m_prompt = 1;
    if (text == kBackupRow) m_owner.SetMessageLine1("BACKUP SRAM DATA OK ? HIT YES OR NO KEY.");
    else if (text == kRestoreRow) m_owner.SetMessageLine1("RESTORE SRAM DATA OK ? HIT YES OR NO KEY.");
}

void CFanuc0iPageSysSRAMDataSave::OnYes() {
    if (!m_prompt) return;
    // YES goes by the row number, while the prompt in OnSelect goes by the row text, so the menu
    // file must keep backup first and restore second.
    if (m_cursor == 0) {
        m_runState = 2;
        m_backup = -1;
        m_owner.Host().StartTimer(kBackupTimer, kPeriod);
        // The prompt can go because m_runState now keeps the card list shown in Lists.
        m_prompt = 0;
    } else if (m_cursor == 1) {
        m_runState = 4;
        m_restore = -1;
        m_owner.Host().StartTimer(kRestoreTimer, kPeriod);
        m_prompt = 0;
    }
    // Puts the waiting status on the rows at once, not only at the first tick 1500 ms later.
    FillCardList();
}

void CFanuc0iPageSysSRAMDataSave::OnTimer(int id) {
    // The owner passes on every timer id it does not know itself, so foreign ids end here.
    if (id != kBackupTimer && id != kRestoreTimer) return;
    const bool backup = id == kBackupTimer;
    int& progress = backup ? m_backup : m_restore;
    const int c = int(m_card.size());
    // Progress runs from -1 up to c + 1. With c = 2 cards, three ticks show the working message
    // (to 0, 1, 2), the fourth the completion message (to 3), and the fifth stops the timer and
    // goes back to idle: 5 x 1500 = 7500 ms in all.
    if (progress < c) {
        ++progress;
        m_owner.SetMessageLine1(backup ? "SRAM DATA WRITING TO MEMORY CARD" : "RESTORE SRAM DATA FROM MEMORY CARD");
    } else if (progress == c) {
        progress = c + 1;
        m_owner.SetMessageLine1(backup ? "SRAM BACKUP COMPLETE.HIT SELECT KEY" : "RESTORE COMPLETE.HIT SELECT KEY");
    } else {
        m_owner.Host().KillTimer(id);
        progress = -1;
        m_runState = 0;
        m_owner.SetMessageLine1(SysMonitorMenu::kSelectMenu);
    }
    FillCardList();
}

void CFanuc0iPageSysSRAMDataSave::MoveUp() {
    if (!Running() && m_cursor > 0) --m_cursor;
}

void CFanuc0iPageSysSRAMDataSave::MoveDown() {
    if (!Running() && m_cursor < m_lastRow) ++m_cursor;
}

void CFanuc0iPageSysSRAMDataSave::Stop() {
    m_owner.Host().KillTimer(kBackupTimer);
    m_owner.Host().KillTimer(kRestoreTimer);
    m_backup = m_restore = -1;
    m_runState = 0;
    m_prompt = 0;
    // Must follow the resets above, so that the status cells are blank again.
    FillCardList();
}

std::array<MonitorList, 2> CFanuc0iPageSysSRAMDataSave::Lists(int w, int h, bool dStyle) const {
    MonitorList menu = dStyle ? OneColumn(m_rows, m_cursor, 0, 24, w, h / 2 - 12) : OneColumn(m_rows, m_cursor, 0, 0, w, h / 2);
    MonitorList card;
    // The card list appears with the prompt and stays during the run. Otherwise it keeps no column
    // widths, which VisibleLists takes as the sign to leave it out.
    const bool shown = m_runState == 2 || m_runState == 4 || m_prompt;
    if (shown) {
        if (dStyle) card = {m_card, {60, 160, 110, 10}, -1, 0, 24, w / 2 + 12, h / 2 - 12};
        else card = {m_card, {60, 160, 110, 10}, -1, 0, h / 2, w, h / 2};
    }
    return {menu, card};
}

// ---- main menu ------------------------------------------------------------------------------------

SysMonitorMenu::SysMonitorMenu(ISysMonitorHost& host, bool lathe)
    : m_host(host),
      m_lathe(lathe),
      m_format(*this, CFanuc0iPageSysSimple::kFormat),
      m_cardDelete(*this, CFanuc0iPageSysSimple::kCardDelete),
      m_save(*this),
      m_delete(*this, CFanuc0iPageSysSimple::kDelete),
      m_check(*this, CFanuc0iPageSysSimple::kCheck),
      m_load(*this),
      m_sram(*this) {
    // The pages are built before these two files are read, so a page constructor may store its
    // owner but must not use the owner's card file.
    ReadMenuFile(m_menu, "SystemMonitorMenu.ini");
    ReadMenuFile(m_sramCard, "SysDataSRamSaveCard.ini");
    // Comes last because it stops the SRAM page, which refills its list from m_sramCard. It also
    // calls KillTimer on the host, which must be ready for that during construction.
    ResetMenu(false);
}

// Switches style without reading the files again; it only picks other sections. Cursors, prompts
// and the current state are left as they are.
void SysMonitorMenu::LoadMenu(bool dStyle) {
    m_dStyle = dStyle;
    const std::string key = dStyle ? "FANUC0ID" : "FANUC0IC";
    m_format.LoadMenuItems(key);
    m_cardDelete.LoadMenuItems(key);
    m_save.LoadHeader(key);
    m_delete.LoadMenuItems(key);
    m_check.LoadMenuItems(key);
    m_load.LoadFileList(key);
    m_sram.LoadMenu(key);
    // Has to come after m_save.LoadHeader, which sets the key and count used here.
    m_save.LoadMenuItems();
    m_rows.clear();
    const int n = MonitorCount(m_menu, key);
    for (int i = 1; i <= n; ++i) {
        const std::string s = key + std::to_string(i);
        const std::string no = Value(m_menu, s, "NO"), item = Value(m_menu, s, "ITEM");
        // The number of cells must match the widths in VisibleLists: two columns in D style, three
        // in C style with the dot in its own.
        if (dStyle) m_rows.push_back({no + ".", item});
        else m_rows.push_back({no, ".", item});
    }
    m_column = dStyle ? 0 : 2;
}

void SysMonitorMenu::ResetMenu(bool keepCursor) {
    m_state = kMain;
    m_column = m_dStyle ? 0 : 2;
    m_lastRow = 7;
    if (!keepCursor) {
        m_cursor = 0;
        // A new start into the monitor: no page keeps a prompt or a sequence of the last visit.
        for (CFanuc0iPageSysSimple* page : {&m_check, &m_delete, &m_cardDelete, &m_format}) page->ClearPrompt();
        m_load.Stop();
        m_save.ResetState();
        m_sram.Stop();
        m_host.KillTimer(kRestartTimer);
        // Falls together with the timer: with the timer gone no tick would clear the flag, and the
        // monitor would go on ignoring its keys.
        m_restarting = false;
    }
    m_confirm = 0;
    ShowMainMessages();
}

// The order is fixed by the setters in the header: index 1 is the message header, 2 and 3 are the
// message lines. The empty last text wipes what a sequence left there.
void SysMonitorMenu::ShowMainMessages() { m_lines = {"SYSTEM MONITOR MAIN MENU", kMessageHeader, kSelectMenu, ""}; }

void SysMonitorMenu::ShowTitle(const std::string& first, const std::string& second, const std::string& third) {
    m_host.SetTitleFields(first, second, third);
}

void SysMonitorMenu::ShowMainTitle() { ShowTitle("SYSTEM MONITOR MAIN MENU", "", ""); }

// The first five captions follow the key numbers in OnSoftKey; the 1 shows SELECT as pressed.
void SysMonitorMenu::ShowSoftKeys() { m_host.SetCaptions({"SELECT", "YES", "NO", "UP", "DOWN", "", "+"}, 1); }

// Null for the main menu, the restart and the pages with classes of their own, so callers must
// test the result.
CFanuc0iPageSysSimple* SysMonitorMenu::SimplePage() {
    switch (m_state) {
    case kCheck: return &m_check;
    case kDelete: return &m_delete;
    case kCardDelete: return &m_cardDelete;
    case kFormat: return &m_format;
    default: return nullptr;
    }
}

void SysMonitorMenu::Refresh() {
    switch (m_state) {
    case kMain:
        ShowMainTitle();
        ShowSoftKeys();
        // The main menu is reached again from the save page too, so its timer, page and cursor are
        // reset here.
        m_save.ResetState();
        break;
    case kLoad: m_load.UpdateTitle(); break;
    case kSave: m_save.UpdateTitle(); break;
    case kSram: ShowTitle("SYSTEM SRAD DATA BACKUP", "", ""); break;
    case kRestart:
        // Refresh may run again during the pause; without this test the unit would be switched off
        // and the timer started a second time.
        if (m_restarting) break;
        // Off now and on again after the pause, from a timer: the screen keeps painting meanwhile.
        m_restarting = true;
        m_host.PowerOffForRestart();
        m_host.StartTimer(kRestartTimer, kRestartPause);
        break;
    default:
        if (CFanuc0iPageSysSimple* page = SimplePage()) page->UpdateTitle();
        break;
    }
}

void SysMonitorMenu::OnSoftKey(int n) {
    // Keys are dead during the restart pause, so nothing can change the state before the timer
    // fires.
    if (m_restarting) return;
    if (n == 4) return MoveUp();
    if (n == 5) return MoveDown();
    CFanuc0iPageSysSimple* simple = SimplePage();
    if (n == 1) {
        switch (m_state) {
        case kMain:
            // Menu rows and State values do not run in the same order, for example row 4 opens
            // kSram, which is 7, so the row cannot be cast to a state.
            switch (m_cursor) {
            case 0: m_state = kLoad; break;
            case 1: m_state = kCheck; break;
            case 2: m_state = kDelete; break;
            case 3: m_state = kSave; break;
            case 4: m_state = kSram; break;
            case 5: m_state = kCardDelete; break;
            case 6: m_state = kFormat; break;
            // The row after the seven pages asks first: SELECT only sets m_confirm, and YES does
            // the restart.
            default:
                if (!m_confirm) {
                    m_confirm = 1;
                    m_lines[2] = "ARE YOU SURE ? HIT YES OR NO.";
                }
                break;
            }
            break;
        case kLoad: m_load.OnSelect(); break;
        case kSave: m_save.OnSelect(); break;
        case kSram: m_sram.OnSelect(); break;
        default:
            if (simple) simple->OnSelect();
            break;
        }
        // A page may have set kMain during its SELECT, so the title and captions are brought in
        // line with the new state here.
        return Refresh();
    }
    if (n == 2) {
        // m_confirm survives cursor moves, so the row is tested as well; YES on another row must
        // not restart.
        if (m_state == kMain && m_confirm && m_cursor == 7) {
            // Resets all four lines, so it has to run before the loading text is written.
            ShowMainMessages();
            m_lines[2] = "       LOADING BASIC TO DRAM     ";
            m_state = kRestart;
            m_confirm = 0;
            return Refresh();
        }
        if (m_state == kLoad) m_load.OnYes();
        else if (m_state == kSave) m_save.OnYes();
        else if (m_state == kSram) m_sram.OnYes();
        return;
    }
    if (n == 3 && simple) simple->OnNo();
}

void SysMonitorMenu::MoveUp() {
    // A cursor move puts the idle messages back over a prompt or a sequence's text; a running
    // sequence writes its own again at the next tick.
    ShowMainMessages();
    switch (m_state) {
    case kMain:
        if (m_cursor > 0) --m_cursor;
        break;
    case kLoad: m_load.OnCursorUp(); break;
    case kSave: m_save.OnCursorUp(); break;
    case kSram: m_sram.MoveUp(); break;
    default:
        if (CFanuc0iPageSysSimple* page = SimplePage()) page->OnCursorUp();
        break;
    }
}

void SysMonitorMenu::MoveDown() {
    ShowMainMessages();
    switch (m_state) {
    case kMain:
        if (m_cursor < m_lastRow) ++m_cursor;
        break;
    case kLoad: m_load.OnCursorDown(); break;
    case kSave: m_save.OnCursorDown(); break;
    case kSram: m_sram.MoveDown(); break;
    default:
        if (CFanuc0iPageSysSimple* page = SimplePage()) page->OnCursorDown();
        break;
    }
}

void SysMonitorMenu::OnSoftKeyReturn() {
    // Only the save page has more than one page, so these four keys do nothing in other states.
    if (!m_restarting && m_state == kSave) m_save.OnSoftKeyReturn();
}

void SysMonitorMenu::OnSoftKeyNext() {
    if (!m_restarting && m_state == kSave) m_save.OnSoftKeyNext();
}

void SysMonitorMenu::OnPageUp() {
    if (!m_restarting && m_state == kSave) m_save.OnPageUp();
}

void SysMonitorMenu::OnPageDown() {
    if (!m_restarting && m_state == kSave) m_save.OnPageDown();
}

void SysMonitorMenu::OnTimer(int id) {
    if (id == kRestartTimer) {
        // Makes the repeating timer fire once only.
        m_host.KillTimer(kRestartTimer);
        // Cleared before FinishRestart, so calls the host makes from there find the keys working.
        // The state is still kRestart, and a Refresh now would begin another restart; ResetMenu
        // has to come first.
        m_restarting = false;
        m_host.FinishRestart();
        return;
    }
    // Routing goes by id alone, so the timer ids of the pages and the menu must stay distinct.
    if (id == CFanuc0iPageSysDataLoad::kTimer) m_load.OnTimer();
    else if (id == CFanuc0iPageSysDataSave::kTimer) m_save.OnTimer();
    else m_sram.OnTimer(id);
}

std::vector<MonitorList> SysMonitorMenu::VisibleLists(int w, int h) const {
    // The lists get 35 pixels less than the monitor's height: h = 335 leaves 300.
    const int pageHeight = h - 35;
    switch (m_state) {
    case kMain:
    // The main menu stays on screen during the restart pause.
    case kRestart: {
        MonitorList list;
        list.rows = m_rows;
        list.widths = m_dStyle ? std::vector<int>{20, 240} : std::vector<int>{40, 10, 220};
        list.cursor = m_cursor;
        list.x = 0;
        list.y = m_dStyle ? 24 : 0;
        list.width = w;
        list.height = pageHeight;
        return {list};
    }
    case kLoad: return {m_load.List(w, pageHeight, m_dStyle)};
    case kSave: {
        auto lists = m_save.Lists(w, pageHeight, m_dStyle);
        return {lists[0], lists[1]};
    }
    case kSram: {
        auto lists = m_sram.Lists(w, pageHeight, m_dStyle);
        if (lists[1].widths.empty()) return {lists[0]};
        return {lists[0], lists[1]};
    }
    default: break;
    }
    // Only the four simple pages are left at this point, format being the fallback. SimplePage is
    // not const and cannot be called here, so a new simple state has to be added in both places.
    const CFanuc0iPageSysSimple* page = m_state == kCheck       ? &m_check
                                        : m_state == kDelete     ? &m_delete
                                        : m_state == kCardDelete ? &m_cardDelete
                                                                 : &m_format;
    return {page->List(w, pageHeight, m_dStyle)};
}

}  // namespace fanuc0i
