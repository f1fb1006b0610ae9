#pragma once
// A double of the lab view's timers for the device tests: device timers under the view's rules
// (periods above 5000 ms run 5000, periods of 1 to 199 ms run 500; an element that has a timer
// keeps it; a negative period cancels it) and the single-shot evaluation, on a clock that the
// test moves on. Timers that fall due run what the view runs: the model's device-timer step
// (a mode-1 timer goes after its step, a mode-2 timer runs on) or the model's evaluation.
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/tests/LabModelTestSupport.h"

#include <algorithm>
#include <vector>

class CTimerHost : public CRecordingHost {
public:
    struct Timer {
        int serial, eid, mode, period;
        long long due;
    };

    static int Clamp(int ms) { return ms > 5000 ? 5000 : ms >= 1 && ms < 200 ? 500 : ms; }

    int ScheduleDeviceTimer(int eid, int mode, int periodMs) override {
        requests.push_back({0, eid, mode, periodMs, now});
        const int period = Clamp(periodMs);
        const auto it = std::find_if(timers.begin(), timers.end(), [eid](const Timer& t) { return t.eid == eid; });
        if (it != timers.end()) {
            if (period < 0) timers.erase(it);
            return 0;
        }
        if (period < 0) return 0;
        timers.push_back({++serial, eid, mode, period, now + period});
        return 1;
    }
    bool ScheduleLabUpdate(int delayMs) override {
        if (updateDue < 0) updateDue = now + delayMs;
        return true;
    }

    // The time of the device timer of the element, -1 when it has none.
    long long DueOf(int eid) const {
        for (const Timer& t : timers)
            if (t.eid == eid) return t.due;
        return -1;
    }
    bool IsUpdatePending() const { return updateDue >= 0; }

    // Moves the clock on to `to` (ms), running what falls due on the way in time order.
    void RunUntil(long long to) {
        for (;;) {
            long long next = updateDue >= 0 ? updateDue : -1;
            for (const Timer& t : timers)
                if (next < 0 || t.due < next) next = t.due;
            if (next < 0 || next > to) break;
            now = next;
            if (updateDue == now) {
                updateDue = -1;
                ++updates;
                if (model) model->Update(1);
                continue;
            }
            const auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.due == now; });
            const Timer fired = *it;
            // The entry stays while its step runs, as in the view.
            if (model) model->OnDeviceTimer(fired.eid);
            const auto again = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.serial == fired.serial; });
            if (again == timers.end()) continue;
            if (fired.mode == 2)
                again->due += std::max(fired.period, 1);
            else
                timers.erase(again);
        }
        now = to;
    }
    void Advance(long long ms) { RunUntil(now + ms); }

    CEDeviceLabModel* model = nullptr;
    std::vector<Timer> timers;
    std::vector<Timer> requests;  // every request as asked (period unclamped), with its time
    long long now = 0;
    long long updateDue = -1;
    int updates = 0;
    int serial = 0;
};
