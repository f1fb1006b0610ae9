#pragma once
// The boot SYSTEM MONITOR of both FANUC 0i CRT units without its window: the main menu, the six
// data pages and the SRAM backup page, their lists, cursors, prompts and timed message sequences.
// Nothing here loads, saves or deletes anything: the lists come from the INI files of
// "fanuc0im/system_menu" and every operation ends in messages.
#include "common/IniFile.h"

#include <array>
#include <string>
#include <vector>

namespace fanuc0i {

// What the monitor asks of the CRT unit that hosts it.
class ISysMonitorHost {
public:
    virtual ~ISysMonitorHost() = default;
    // The unit's three title fields, left to right.
    virtual void SetTitleFields(const std::string& first, const std::string& second, const std::string& third) = 0;
    // Captions 1-7 (5 soft keys, the leftmost, the rightmost) and the soft key shown pressed.
    virtual void SetCaptions(const std::array<std::string, 7>& captions, int highlighted) = 0;
    // The restart: off now; after the pause the boot flag is cleared, the picture reloaded, POS
    // chosen and the unit powered on again.
    virtual void PowerOffForRestart() = 0;
    virtual void FinishRestart() = 0;
    // Window timers of the monitor's window.
    virtual void StartTimer(int id, int milliseconds) = 0;
    virtual void KillTimer(int id) = 0;
};

// A list as the monitor shows it: rows of cells, the column widths in pixels, the cursor row (-1:
// none) and where it stands inside the monitor.
struct MonitorList {
    std::vector<std::vector<std::string>> rows;
    std::vector<int> widths;
    int cursor = -1;
    int x = 0, y = 0, width = 0, height = 0;
};

class SysMonitorMenu;

// The menu-file row text: ITEM alone for END (any case), else "NO.ITEM".
std::string MonitorRowText(const std::string& no, const std::string& item);
// A file's count, at most 999 (a damaged count must not hold the screen in its loops).
int MonitorCount(CIniFile& ini, const std::string& key);
std::string MonitorFilePath(const std::string& name);

// The check, delete, card delete and format pages.
class CFanuc0iPageSysSimple {
public:
    enum Kind { kCheck, kDelete, kCardDelete, kFormat };
    CFanuc0iPageSysSimple(SysMonitorMenu& owner, Kind kind);
    void LoadMenuItems(const std::string& key);
    void OnCursorUp();
    void OnCursorDown();
    void OnSelect();
    // NO: SELECT again on check and delete, nothing on the card pages.
    void OnNo();
    void UpdateTitle() const;
    void ClearPrompt() { m_prompt = 0; }
    MonitorList List(int width, int height, bool dStyle) const;

    int CursorRow() const { return m_cursor; }
    int LastRow() const { return m_lastRow; }
    int Prompt() const { return m_prompt; }
    const std::vector<std::string>& Rows() const { return m_rows; }

private:
    SysMonitorMenu& m_owner;
    Kind m_kind;
    int m_cursor = 0;
    int m_lastRow = 7;
    int m_prompt = 0;
    std::string m_key = "FANUC0IC";
    CIniFile m_file;
    std::vector<std::string> m_rows;
};

class CFanuc0iPageSysDataLoad {
public:
    static constexpr int kTimer = 10;
    static constexpr int kPeriod = 600;
    explicit CFanuc0iPageSysDataLoad(SysMonitorMenu& owner);
    void LoadFileList(const std::string& key);
    void OnCursorUp();
    void OnCursorDown();
    void OnSelect();
    void OnYes();
    void OnTimer();
    void UpdateTitle() const;
    // The sequence ends with the page: timer stopped, step 0, prompt cleared.
    void Stop();
    MonitorList List(int width, int height, bool dStyle) const;

    int CursorRow() const { return m_cursor; }
    int LastRow() const { return m_lastRow; }
    int Prompt() const { return m_prompt; }
    int Step() const { return m_step; }
    const std::vector<std::string>& Rows() const { return m_rows; }

private:
    SysMonitorMenu& m_owner;
    int m_cursor = 2;
    int m_lastRow = 7;
    int m_prompt = 0;
    int m_step = 0;
    CIniFile m_menu;
    CIniFile m_card;
    std::vector<std::string> m_rows;
};

class CFanuc0iPageSysDataSave {
public:
    static constexpr int kTimer = 11;
    static constexpr int kPeriod = 800;
    static constexpr const char* kSaveItem = "15.PMC-RA   (1)";
    explicit CFanuc0iPageSysDataSave(SysMonitorMenu& owner);
    void LoadHeader(const std::string& key);
    void LoadMenuItems();
    void ResetState();
    void OnCursorUp();
    void OnCursorDown();
    void OnPageUp();
    void OnPageDown();
    void OnSoftKeyReturn() { OnPageUp(); }
    void OnSoftKeyNext() { OnPageDown(); }
    void OnSelect();
    void OnYes();
    void OnTimer();
    void UpdateTitle() const;
    // Header list first, then the items.
    std::array<MonitorList, 2> Lists(int width, int height, bool dStyle) const;

    int CursorRow() const { return m_cursor; }
    int LastRow() const { return m_lastRow; }
    int Page() const { return m_page; }
    int PageCount() const { return m_pageCount; }
    int Prompt() const { return m_prompt; }
    int Step() const { return m_step; }
    const std::vector<std::string>& Items() const { return m_items; }

private:
    SysMonitorMenu& m_owner;
    int m_step = 0;
    int m_prompt = 0;
    int m_cursor = 0;
    int m_lastRow = 7;
    int m_page = 0;
    int m_pageCount = 1;
    int m_count = 0;
    std::string m_key = "FANUC0IC";
    CIniFile m_file;
    std::array<std::string, 2> m_header;
    std::vector<std::string> m_items;
};

class CFanuc0iPageSysSRAMDataSave {
public:
    static constexpr int kBackupTimer = 1;
    static constexpr int kRestoreTimer = 2;
    static constexpr int kPeriod = 1500;
    static constexpr const char* kBackupRow = "1.SRAM DATA BUCKUP(CNC -> MEMORY CARD)";
    static constexpr const char* kRestoreRow = "2.RESTORE SRAM (MEMEORY CARD -> CNC)";
    explicit CFanuc0iPageSysSRAMDataSave(SysMonitorMenu& owner);
    void LoadMenu(const std::string& key);
    void OnSelect();
    void OnYes();
    void OnTimer(int id);
    // From YES on, not only from the first tick: the cursor must not leave the row being run.
    bool Running() const { return m_runState != 0; }
    void MoveUp();
    void MoveDown();
    void Stop();
    std::array<MonitorList, 2> Lists(int width, int height, bool dStyle) const;

    int CursorRow() const { return m_cursor; }
    int LastRow() const { return m_lastRow; }
    int Prompt() const { return m_prompt; }
    int RunState() const { return m_runState; }

private:
    void FillCardList();
    SysMonitorMenu& m_owner;
    int m_restore = -1;
    int m_backup = -1;
    int m_runState = 0;
    int m_cursor = 0;
    int m_lastRow = 7;
    int m_prompt = 0;
    std::string m_key = "FANUC0IC";
    CIniFile m_file;
    std::vector<std::string> m_rows;
    std::vector<std::vector<std::string>> m_card;
};

// The main menu and its states; the host's keys arrive here while the monitor is shown.
class SysMonitorMenu {
public:
    enum State { kMain = 0, kLoad = 1, kCheck = 2, kDelete = 3, kSave = 4, kCardDelete = 5, kFormat = 6, kSram = 7, kRestart = 8 };
    static constexpr int kRestartTimer = 20;
    static constexpr int kRestartPause = 2000;
    static constexpr const char* kMessageHeader = "*** MESSAGE ***";
    static constexpr const char* kSelectMenu = "SELECT MENU AND HIT SELECT KEY";

    // `lathe`: hosted by the lathe unit.
    SysMonitorMenu(ISysMonitorHost& host, bool lathe);

    // The menu files again for the style: "FANUC0ID" in D style, else "FANUC0IC".
    void LoadMenu(bool dStyle);
    // Back to the main menu; at power-on (keepCursor false) the pages' prompts, steps and
    // sequences end too, so each visit starts as the first.
    void ResetMenu(bool keepCursor);
    void Refresh();

    void OnSoftKey(int n);  // 1 SELECT, 2 YES, 3 NO, 4 UP, 5 DOWN
    void OnSoftKeyReturn();
    void OnSoftKeyNext();
    void OnPageUp();
    void OnPageDown();
    void OnTimer(int id);

    // ---- what the pages reach of their owner ----------------------------------------------------
    void SetState(int state) { m_state = state; }
    void SetMessageHeader(const std::string& text) { m_lines[1] = text; }
    void SetMessageLine1(const std::string& text) { m_lines[2] = text; }
    void SetMessageLine2(const std::string& text) { m_lines[3] = text; }
    void ShowMainMessages();
    void ShowTitle(const std::string& first, const std::string& second, const std::string& third);
    CIniFile& SramCardFile() { return m_sramCard; }
    ISysMonitorHost& Host() { return m_host; }

    int GetState() const { return m_state; }
    int CursorRow() const { return m_cursor; }
    int Confirmation() const { return m_confirm; }
    bool DStyle() const { return m_dStyle; }
    bool Restarting() const { return m_restarting; }
    bool IsLathe() const { return m_lathe; }
    // Title line, message header, message lines 1 and 2.
    const std::array<std::string, 4>& Lines() const { return m_lines; }
    // The lists on screen for a monitor of `width` × `height` (message lines excluded).
    std::vector<MonitorList> VisibleLists(int width, int height) const;

    CFanuc0iPageSysSimple& CheckPage() { return m_check; }
    CFanuc0iPageSysSimple& DeletePage() { return m_delete; }
    CFanuc0iPageSysSimple& CardDeletePage() { return m_cardDelete; }
    CFanuc0iPageSysSimple& FormatPage() { return m_format; }
    CFanuc0iPageSysDataLoad& LoadPage() { return m_load; }
    CFanuc0iPageSysDataSave& SavePage() { return m_save; }
    CFanuc0iPageSysSRAMDataSave& SramPage() { return m_sram; }

private:
    CFanuc0iPageSysSimple* SimplePage();
    void ShowMainTitle();
    void ShowSoftKeys();
    void MoveUp();
    void MoveDown();

    ISysMonitorHost& m_host;
    bool m_lathe;
    CFanuc0iPageSysSimple m_format, m_cardDelete;
    CFanuc0iPageSysDataSave m_save;
    CFanuc0iPageSysSimple m_delete, m_check;
    CFanuc0iPageSysDataLoad m_load;
    CFanuc0iPageSysSRAMDataSave m_sram;
    int m_state = kMain;
    std::array<std::string, 4> m_lines;
    CIniFile m_menu;
    CIniFile m_sramCard;
    bool m_dStyle = false;
    int m_cursor = 0;
    int m_column = 2;
    int m_lastRow = 7;
    int m_confirm = 0;
    bool m_restarting = false;
    std::vector<std::vector<std::string>> m_rows;
};

}  // namespace fanuc0i
