/*
 * Turns the shown spindle by random angles from a background thread while it runs and no program
 * does. The loop sleeps on m_wake under m_lock, so Stop can end a wait early before it joins. The
 * lock is released around TurnStep, so a slow post does not hold up the stop flag.
 */
#include "machining/run/SpindleAnimation.h"

#include "machining/run/ProgramRun.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"

#include <chrono>

CLumoMaimAxisSpin::CLumoMaimAxisSpin(std::function<void(std::function<void()>)> post, std::function<void(double)> turn)
    : m_post(std::move(post)), m_turn(std::move(turn)) {}

CLumoMaimAxisSpin::~CLumoMaimAxisSpin() { Stop(); }

int CLumoMaimAxisSpin::SleepMilliseconds(int overridePercent) {
    // 120 percent gives 50 ms, 50 percent 120 ms; zero or less must not reach the division.
    return overridePercent <= 0 ? 50 : 6000 / overridePercent;
}

void CLumoMaimAxisSpin::Start() {
    if (m_thread.joinable()) return;
    m_stop = false;
    m_thread = std::thread([this] { InitInstance(); });
}

void CLumoMaimAxisSpin::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

int CLumoMaimAxisSpin::TurnStep() {
    if (g_RunFlag.load() || g_SpindleState.load() == 0) return 0;
    m_seed = m_seed * 1103515245u + 12345u;
    const double degrees = double((m_seed >> 16) & 0x7fff) / 1000.0;
    // The call carries its own copy of turn, so it needs nothing from this object when it runs
    // later.
    if (m_post && m_turn) m_post([turn = m_turn, degrees] { turn(degrees); });
    return 1;
}

void CLumoMaimAxisSpin::InitInstance() {
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stop) {
        const int o = g_pStateParams ? g_pStateParams->m_spindleOverride.load() : 100;
        if (m_wake.wait_for(lock, std::chrono::milliseconds(SleepMilliseconds(o)), [this] { return m_stop; })) break;
        if (g_StaticDisplay.load()) continue;
        lock.unlock();
        TurnStep();
        lock.lock();
    }
}
