#pragma once
// The frame timer's classroom rule: in the networked classroom, from the third tick on (about
// 30 s after the frame was made), a login that the teacher server has not confirmed ends the
// program. The tick counter counts every tick in every run mode and never resets.
constexpr int kFrameTimerId = 911;
constexpr int kFrameTimerPeriodMs = 10000;

class CFrameTimerRule {
public:
    // One tick; true when the program must end. loginValidated / roleAccepted are the login
    // exchange's flags.
    bool OnTick(int runMode, int loginValidated, int roleAccepted);
    int Ticks() const { return m_ticks; }

private:
    int m_ticks = 0;
};
