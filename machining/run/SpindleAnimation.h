#pragma once
// The spindle animation: while the spindle turns and no program runs, a thread of its own turns
// the shown spindle angle every 6000 / override milliseconds. The angle belongs to the panel on
// the GUI thread, so each step is handed there (the run turns it itself while a program runs).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CLumoMaimAxisSpin {
public:
    // post: runs a call on the GUI thread; turn: turns the spindle by some degrees there.
    CLumoMaimAxisSpin(std::function<void(std::function<void()>)> post, std::function<void(double)> turn);
    ~CLumoMaimAxisSpin();
    CLumoMaimAxisSpin(const CLumoMaimAxisSpin&) = delete;
    CLumoMaimAxisSpin& operator=(const CLumoMaimAxisSpin&) = delete;

    void Start();
    // Signals the stop and joins the thread.
    void Stop();
    // One step: a turn while the spindle runs and no program runs. 1 when it turned.
    int TurnStep();
    // Milliseconds between steps for a spindle override in percent.
    static int SleepMilliseconds(int overridePercent);

private:
    void InitInstance();
    std::function<void(std::function<void()>)> m_post;
    std::function<void(double)> m_turn;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    unsigned m_seed = 7;
};
