/*
 * Runs the work on a second thread while the calling GUI thread pumps a restricted set of events.
 * The atomic flag ends the pumping, and the join then makes the result or the caught exception
 * ready to read.
 */
#include "platform/gui/BusyWork.h"

#include "platform/GuiBusy.h"
#include "platform/gui/WaitCursor.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

namespace kt {

int RunBusyWork(const std::function<int()>& work) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return work();
    WaitCursor wait;
    MarkBusyWork(true);
    // Clears the busy mark on every way out, including the rethrow below.
    struct Leave {
        ~Leave() { MarkBusyWork(false); }
    } leave;
    // The cursor and what the caller changed just before (a lit cycle-start lamp) show first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    std::atomic<bool> done{false};
    int result = 0;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            result = work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Set before the wake-up: otherwise the GUI thread could wake, find the flag still false
        // and go back to waiting for events.
        done = true;
        if (dispatcher) dispatcher->wakeUp();
    });
    while (!done.load() && dispatcher)
        QCoreApplication::processEvents(
            QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers | QEventLoop::WaitForMoreEvents);
    worker.join();
    if (failure) std::rethrow_exception(failure);
    return result;
}

}  // namespace kt
