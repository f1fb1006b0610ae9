#include "platform/gui/BusyWork.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// A message box asked for by the work reaches the GUI thread as this blocking call does: the GUI
// thread serves it while the work waits, so the box is answered, not dead-locked. Timers wait
// until the work has ended, so nothing a timer starts meets the work halfway.
TEST(BusyWork, RunsOnAWorkerWhileTheGuiThreadServesItsCallsAndHoldsTheTimers) {
    std::atomic<int> ticks{0};
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    QCoreApplication::processEvents();
    const std::thread::id gui = std::this_thread::get_id();
    std::thread::id worker, served;
    int ticksAtStart = -1, ticksAtEnd = -1;
    const int answer = kt::RunBusyWork([&] {
        worker = std::this_thread::get_id();
        ticksAtStart = ticks.load();
        QMetaObject::invokeMethod(qApp, [&] { served = std::this_thread::get_id(); }, Qt::BlockingQueuedConnection);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ticksAtEnd = ticks.load();
        return 7;
    });
    EXPECT_EQ(answer, 7);
    EXPECT_NE(worker, gui);
    EXPECT_EQ(served, gui);
    EXPECT_EQ(ticksAtEnd, ticksAtStart);
    const int after = ticks.load();
    for (int i = 0; i < 1000 && ticks.load() == after; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(ticks.load(), after);
}

TEST(BusyWork, AnExceptionOfTheWorkReachesTheCallerAndOffTheGuiThreadTheWorkRunsInPlace) {
    EXPECT_THROW(kt::RunBusyWork([]() -> int { throw std::runtime_error("no memory"); }), std::runtime_error);
    std::thread::id caller, ran;
    int answer = 0;
    std::thread other([&] {
        caller = std::this_thread::get_id();
        answer = kt::RunBusyWork([&] {
            ran = std::this_thread::get_id();
            return 3;
        });
    });
    other.join();
    EXPECT_EQ(answer, 3);
    EXPECT_EQ(ran, caller);
}

}  // namespace
