/*
 * Tests before counting, so the third tick is the first to qualify.
 */
#include "app/frame/FrameTimerRule.h"

bool CFrameTimerRule::OnTick(int runMode, int loginValidated, int roleAccepted) {
    const bool end = runMode == 1 && m_ticks > 1 && (loginValidated == 0 || roleAccepted == 0);
    ++m_ticks;
    return end;
}
