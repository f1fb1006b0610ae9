#pragma once
// Window timers with fixed identifiers as the SINUMERIK panel keeps them (the panel window hands
// in its own; tests a fake clock).
class ISinumerikTimers {
public:
    virtual ~ISinumerikTimers() = default;
    // Starts (or restarts) timer id with the period; returns the id of the timer started.
    virtual int SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
};
