#include "controllers/fanuc0im/core/StartupKeys.h"

namespace fanuc0im {

void CStartupKeys::OnRightSoftKey() {
    if (m_imagesNormal) {
        m_right = Pressed;
        m_key5 = Normal;
        m_imagesNormal = false;
    }
    m_state = 1;
}

void CStartupKeys::OnSoftKey5() {
    if (m_state == 1) m_key5 = Pressed;
    m_state = 2;
}

// RESET leaves state 1, DEL state 2; the second of the two, whichever, leaves 3.
void CStartupKeys::StepParameterClear(Image& key, int mine) {
    if (m_paramClear == 0) {
        key = Pressed;
        m_paramClear = mine;
    } else if (m_paramClear == 3 - mine) {
        key = PressedAgain;
        m_paramClear = 3;
    }
}

void CStartupKeys::OnReset() { StepParameterClear(m_reset, 1); }

void CStartupKeys::OnDel() { StepParameterClear(m_del, 2); }

void CStartupKeys::Cancel() {
    // The state stays: with the images normal again, power-on no longer enters the boot monitor.
    if (!m_imagesNormal && m_state != 0) m_imagesNormal = true;
}

void CStartupKeys::OnPoweredSoftKey(bool key5) {
    m_state = 0;
    if (key5 && !m_imagesNormal) m_imagesNormal = true;
}

CStartupKeys::PowerOn CStartupKeys::SwitchOn() {
    PowerOn on;
    on.clearParameters = m_paramClear >= 3;
    on.resetDelRestore = m_paramClear != 0;
    if (on.resetDelRestore) m_reset = m_del = Normal;
    if (m_state == 2 && !m_imagesNormal) {
        on.bootMonitor = true;
        Cancel();
        m_state = 0;
        m_imagesNormal = true;
        return on;
    }
    Cancel();
    m_paramClear = 0;
    return on;
}

}  // namespace fanuc0im
