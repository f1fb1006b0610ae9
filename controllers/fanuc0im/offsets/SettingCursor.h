#pragma once
// The setting page's cursor and INPUT without its window: the nine settings on the first page,
// the X, Y, Z mirror images on the second, and the leave flag raised when a key tries to move
// past either end of the two pages.
#include <array>
#include <string_view>

namespace fanuc0im {

class CSettingCursor {
public:
    int Page() const { return m_page; }
    int Row() const { return m_row; }
    bool Leave() const { return m_leave; }
    static int RowsOf(int page) { return page == 0 ? 9 : 3; }

    void PageUp();
    void PageDown();
    void Up();
    void Down();
    // Where the group puts the cursor coming back from the offset parameter page.
    void Place(int page, int row) { m_page = page, m_row = row, m_leave = false; }
    void SetRow(int row) { m_row = row; }

private:
    int m_page = 0, m_row = 0;
    bool m_leave = false;
};

// What INPUT does on the setting page.
struct SettingInput {
    bool changed = false;   // a setting or a mirror switch took the value
    bool alarm100 = false;  // parameter write is on: alarm 100 and the alarm page
    bool redraw = false;    // a mirror row: the machining view draws again
};
// First page: only in MDI (mode 7) or under emergency stop, and only "0" or "1". Second page: in
// any mode, "1" switches the axis's mirror on at `machinePosition`, "0" off.
SettingInput InputSetting(const CSettingCursor& cursor, std::string_view keyIn, int mode, bool emergencyStop,
                          std::array<int, 9>& settings, int mirror[3], double mirrorAt[3], double machinePosition);

}  // namespace fanuc0im
