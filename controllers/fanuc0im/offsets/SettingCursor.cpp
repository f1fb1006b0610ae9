/*
 * Walks the two setting pages as one sequence, raising the leave flag at either end, and applies a
 * typed 0 or 1 to the setting or mirror switch under the cursor.
 */
#include "controllers/fanuc0im/offsets/SettingCursor.h"

namespace fanuc0im {

void CSettingCursor::PageUp() {
    m_leave = m_page == 0;
    m_page = 0;
}

void CSettingCursor::PageDown() {
    m_leave = m_page == 1;
    m_page = 1;
    // The second page has three rows, so a row such as 5 kept from the first would lie outside it.
    if (m_row > 2) m_row = 0;
}

void CSettingCursor::Up() {
    m_leave = false;
    if (m_row > 0) --m_row;
    else if (m_page == 1) m_page = 0, m_row = 8;
    else m_leave = true;
}

void CSettingCursor::Down() {
    m_leave = false;
    if (m_row < RowsOf(m_page) - 1) ++m_row;
    else if (m_page == 0) m_page = 1, m_row = 0;
    else m_leave = true;
}

SettingInput InputSetting(const CSettingCursor& cursor, std::string_view keyIn, int mode, bool emergencyStop,
                          std::array<int, 9>& settings, int mirror[3], double mirrorAt[3], double machinePosition) {
    SettingInput result;
    const int value = keyIn == "0" ? 0 : keyIn == "1" ? 1 : -1;
    const int row = cursor.Row();
    if (cursor.Page() == 0) {
        if (mode != 7 && !emergencyStop) return result;
        if (value >= 0 && row >= 0 && row < 9) {
            settings[size_t(row)] = value;
            result.changed = true;
        }
        // Judged by the stored setting and not by the text, so a refused "5" still reports the
        // alarm while settings[0] is 1.
        result.alarm100 = row == 0 && settings[0] == 1;
        return result;
    }
    if (row < 0 || row > 2) return result;
    if (value == 0) mirror[row] = 0;
    if (value == 1) mirror[row] = 1, mirrorAt[row] = machinePosition;
    result.changed = value >= 0;
    result.redraw = true;
    return result;
}

}  // namespace fanuc0im
