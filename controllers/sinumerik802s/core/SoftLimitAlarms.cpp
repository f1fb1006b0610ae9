/*
 * Keeps two facts per axis, the end its alarm names and whether the axis still stands there, so
 * that moving back inside does not end the alarm by itself; only Reset does.
 */
#include "controllers/sinumerik802s/core/SoftLimitAlarms.h"

#include "common/GlobalIni.h"
#include "platform/TextFormat.h"

void CSoftLimitAlarms::OverTravel(int axis, int side) {
    if (axis < 0 || axis > 2) return;
    const size_t a = size_t(axis);
    if (side == 0) {
        // m_side stays set, so ShownAxis goes on reporting the axis until Reset.
        m_atLimit[a] = false;
        return;
    }
    m_side[a] = side > 0 ? 1 : -1;
    m_atLimit[a] = true;
}

bool CSoftLimitAlarms::Reset() {
    bool cleared = false;
    for (size_t a = 0; a < 3; ++a)
        if (m_side[a] != 0 && !m_atLimit[a]) {
            m_side[a] = 0;
            cleared = true;
        }
    return cleared;
}

int CSoftLimitAlarms::ShownAxis() const {
    for (size_t a = 0; a < 3; ++a)
        if (m_side[a] != 0) return int(a);
    return -1;
}

std::string CSoftLimitAlarms::Text() const {
    const int axis = ShownAxis();
    if (axis < 0) return {};
    const std::string letter(1, "XYZ"[axis]);
    return kt::FormatText(g_LangMain.GetValueNoMark("802CDLG", "ALARMTEXT10620"), {letter, std::string(m_side[size_t(axis)] > 0 ? "+" : "-")});
}
