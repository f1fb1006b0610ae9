/*
 * Runs queued work in the event loop of a thread, by way of a context object that lives there.
 * Stop destroys that object's children on their own thread before it ends the loop; the context
 * itself is deleted after the join.
 */
#include "net/NetworkThread.h"

#include <QMetaObject>

namespace ktnet {

CNetworkThread::CNetworkThread() {
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.setObjectName("classroom network");
    m_thread.start();
}

CNetworkThread::~CNetworkThread() {
    Stop();
    delete m_context;
}

void CNetworkThread::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(m_context, std::move(work), Qt::QueuedConnection);
}

void CNetworkThread::Run(const std::function<void()>& work) {
    // A blocking call from the network thread to itself would deadlock, and with the loop stopped
    // it would wait forever, so both cases run the work directly.
    if (IsCurrent() || !m_thread.isRunning()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

void CNetworkThread::Stop() {
    if (!m_thread.isRunning()) return;
    // The children are destroyed on their own thread.
    Run([this] { qDeleteAll(m_context->children()); });
    m_thread.quit();
    m_thread.wait();
}

}  // namespace ktnet
