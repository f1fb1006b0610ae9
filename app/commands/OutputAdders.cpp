/*
 * Direct and queued refreshes both call the window under one shared mutex, so a Disconnect() from
 * another thread waits until a running refresh has ended.
 */
#include "app/commands/OutputAdders.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <mutex>

// Kept alive by the queued calls, so a call that runs after the bridge is gone finds it
// disconnected instead of freed.
struct COutputRefreshBridge::Shared {
    // Recursive, so a window whose Refresh() re-enters the bridge on the same thread does not
    // deadlock.
    std::recursive_mutex mutex;
    IEkcncOutput* window = nullptr;
    std::atomic<size_t>* pending = nullptr;
};

COutputRefreshBridge::COutputRefreshBridge(IEkcncOutput* window) : m_shared(std::make_shared<Shared>()) {
    m_shared->window = window;
    m_shared->pending = &m_pending;
}

COutputRefreshBridge::~COutputRefreshBridge() { Disconnect(); }

void COutputRefreshBridge::Disconnect() {
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    m_shared->window = nullptr;
    m_shared->pending = nullptr;
    m_pending.store(0);
}

void COutputRefreshBridge::Refresh() {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no thread to queue to, so the caller's own is used.
    if (!app || QThread::currentThread() == app->thread()) {
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        if (m_shared->window) m_shared->window->Refresh();
        return;
    }
    // Counted before queuing: the GUI thread could otherwise subtract first and wrap the unsigned
    // count from 0.
    m_pending.fetch_add(1);
    std::shared_ptr<Shared> shared = m_shared;
    QMetaObject::invokeMethod(
        app,
        [shared]() {
            std::lock_guard<std::recursive_mutex> lock(shared->mutex);
            if (shared->pending) shared->pending->fetch_sub(1);
            if (shared->window) shared->window->Refresh();
        },
        Qt::QueuedConnection);
}
