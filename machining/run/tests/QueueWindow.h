#pragma once
// A run window whose GUI side is served by hand: frames and posts wait in one queue, in order, as
// in the event loop of the program, until the "GUI" thread serves them.
#include "machining/run/ProgramRun.h"

#include <deque>
#include <functional>
#include <mutex>

struct QueueWindow : IRunWindow {
    std::mutex lock;
    std::deque<std::function<void()>> calls;
    CProgramRun* run = nullptr;
    int framesServed = 0;  // the "GUI" thread's
    void RequestFrame(int) override {
        Post([this] {
            ++framesServed;
            run->FrameDrawn();
        });
    }
    void Post(std::function<void()> call) override {
        std::lock_guard<std::mutex> l(lock);
        calls.push_back(std::move(call));
    }
    size_t Waiting() {
        std::lock_guard<std::mutex> l(lock);
        return calls.size();
    }
    // The calls up to and including the next frame, afterEach after each: the run plays on by
    // one frame, however quickly its thread posts the next. False when none waits.
    bool ServeFrame(const std::function<void()>& afterEach = {}) {
        const int frames = framesServed;
        bool served = false;
        while (framesServed == frames && Serve()) {
            served = true;
            if (afterEach) afterEach();
        }
        return served;
    }
    // One call served; false when none waits.
    bool Serve() {
        std::function<void()> call;
        {
            std::lock_guard<std::mutex> l(lock);
            if (calls.empty()) return false;
            call = std::move(calls.front());
            calls.pop_front();
        }
        call();
        return true;
    }
};
