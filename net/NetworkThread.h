#pragma once
// The thread a classroom end runs on: an event loop of its own and one object living in it, on
// which work is queued. Both ends keep their sockets in it.
#include <QObject>
#include <QThread>

#include <functional>

namespace ktnet {

class CNetworkThread {
public:
    CNetworkThread();
    // Runs Stop() first.
    ~CNetworkThread();
    CNetworkThread(const CNetworkThread&) = delete;
    CNetworkThread& operator=(const CNetworkThread&) = delete;

    // Queues work; it runs on the network thread in the order queued.
    void Post(std::function<void()> work);
    // Runs work on the network thread and waits for it (at once when already on it).
    void Run(const std::function<void()>& work);
    // Ends the loop after the work queued so far and joins the thread.
    void Stop();

    // Parent of the objects of the thread.
    QObject* Context() { return m_context; }
    bool IsCurrent() const { return QThread::currentThread() == &m_thread; }

private:
    QThread m_thread;
    QObject* m_context = nullptr;
};

}  // namespace ktnet
