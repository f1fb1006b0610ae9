/*
 * Keeps a cursor over four fields that live in two arrays of the global controller state, the
 * first two fields in one and the last two in the other. Field numbers from kMeasuredX on are
 * therefore shifted down before they index the second array.
 */
#include "controllers/fanuc0i/core/Fanuc0iWorkShift.h"

#include "state/StateParams.h"

#include <cmath>
#include <cstdio>

namespace fanuc0i {

bool CFanuc0iWorkShift::Move(IOftSubPages::Dir d) {
    int to = m_cursor;
    switch (d) {
    // The columns lie two field numbers apart, so RIGHT takes 0 to 2 and 1 to 3, while DOWN runs
    // 0, 1, 2, 3 through both.
    case IOftSubPages::kRight: to = m_cursor < kMeasuredX ? m_cursor + 2 : m_cursor; break;
    case IOftSubPages::kLeft: to = m_cursor >= kMeasuredX ? m_cursor - 2 : m_cursor; break;
    case IOftSubPages::kDown: to = m_cursor < kMeasuredZ ? m_cursor + 1 : m_cursor; break;
    case IOftSubPages::kUp: to = m_cursor > kShiftX ? m_cursor - 1 : m_cursor; break;
    }
    if (to == m_cursor) return false;
    m_cursor = to;
    return true;
}

double CFanuc0iWorkShift::Value(int field) {
    const CStateParams* s = g_pStateParams;
    if (!s || field < 0 || field >= kFields) return 0.0;
    return field < kMeasuredX ? s->m_fanucWorkShift[size_t(field)] : s->m_fanucShiftMeasured[size_t(field - kMeasuredX)];
}

bool CFanuc0iWorkShift::Input(double value) {
    CStateParams* s = g_pStateParams;
    if (!s) return false;
    if (m_cursor < kMeasuredX) s->m_fanucWorkShift[size_t(m_cursor)] = value;
    else s->m_fanucShiftMeasured[size_t(m_cursor - kMeasuredX)] = value;
    s->m_dataChanged[1] = 1;
    return true;
}

std::string CFanuc0iWorkShift::ValueText(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%9.3f", v);
    return text;
}

std::string CFanuc0iWorkShift::PositionText(double v) {
    // The bare text is judged on the value itself: 0.0005 shows as a nine-character zero.
    if (v > 1e13 || std::fabs(v) < 1e-14) return "0.000";
    // Zeroing here keeps -0.0004 from printing as "-0.000" and 0.0007 from rounding up to 0.001.
    return ValueText(std::fabs(v) < 0.001 ? 0.0 : v);
}

}  // namespace fanuc0i
