/*
 * Moves a cursor over two pages of on/off settings and stores a typed "0" or "1" straight into the
 * shared controller state or the mirror switches, so the object itself holds only page and row.
 */
#include "controllers/fanuc0i/core/Fanuc0iSettings.h"

#include "state/FanucPanelSwitches.h"
#include "state/StateParams.h"

namespace fanuc0i {

bool CFanuc0iSettings::Down() {
    if (m_row + 1 < RowsOf(m_page)) {
        ++m_row;
        return false;
    }
    // Past row 8 of page 0 comes row 0 of page 1; Up goes back to row 8.
    m_page = 1 - m_page, m_row = 0;
    return true;
}

bool CFanuc0iSettings::Up() {
    if (m_row > 0) {
        --m_row;
        return false;
    }
    m_page = 1 - m_page, m_row = RowsOf(m_page) - 1;
    return true;
}

void CFanuc0iSettings::PageMove() {
    m_page = 1 - m_page;
    if (m_row >= RowsOf(m_page)) m_row = 0;
}

int CFanuc0iSettings::Value(int page, int row) {
    if (row < 0 || row >= RowsOf(page)) return 0;
    // Row 1 is Z, which has index 2 in the switch arrays.
    if (page == 1) return g_FanucPanelSwitches.mirror[row == 0 ? 0 : 2].load() ? 1 : 0;
    const CStateParams* s = g_pStateParams;
    if (!s) return 0;
    return row == 0 ? s->m_parameterWrite : s->m_settingValues[size_t(row)];
}

CFanuc0iSettings::InputResult CFanuc0iSettings::Input(std::string_view keyIn, double workOriginX, double workOriginZ) {
    InputResult r;
    const bool value = keyIn == "0" || keyIn == "1";
    const int v = keyIn == "1" ? 1 : 0;
    if (m_page == 1) {
        // The view draws again whatever was typed.
        r.redraw = true;
        if (!value) return r;
        const int axis = m_row == 0 ? 0 : 2;
        g_FanucPanelSwitches.mirror[axis] = v;
        // The position is taken only when switching on; "0" leaves the last one in place.
        if (v) g_FanucPanelSwitches.mirrorAt[axis] = axis == 0 ? workOriginX : workOriginZ;
        if (CStateParams* s = g_pStateParams) {
            (axis == 0 ? s->m_mirrorX : s->m_mirrorZ) = v;
            if (v) (axis == 0 ? s->m_mirrorPositionX : s->m_mirrorPositionZ) = axis == 0 ? workOriginX : workOriginZ;
        }
        r.stored = true;
        return r;
    }
    CStateParams* s = g_pStateParams;
    if (!value || !s) return r;
    (m_row == 0 ? s->m_parameterWrite : s->m_settingValues[size_t(m_row)]) = v;
    r.stored = true;
    // Set whenever "1" is stored in row 0, even if it was already on.
    r.alarm100 = m_row == 0 && s->m_parameterWrite == 1;
    return r;
}

}  // namespace fanuc0i
