/*
 * Gathers many descriptors in an epoll set and lets one notifier on the set's own descriptor wake
 * the event loop. Drain then reports the key of each ready descriptor through the callback.
 */
#include "net/ReadinessWatcher.h"

#include <QSocketNotifier>

#include <sys/epoll.h>
#include <unistd.h>

namespace ktnet {

namespace {

// Descriptors taken from the set in one turn at most; the rest come at the next.
constexpr int kEventsPerTurn = 256;

}  // namespace

CReadinessWatcher::CReadinessWatcher(QObject* context, std::function<void(int key)> onReadable)
    : m_onReadable(std::move(onReadable)) {
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0) return;
    m_notifier = new QSocketNotifier(m_epoll, QSocketNotifier::Read, context);
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { Drain(); });
}

CReadinessWatcher::~CReadinessWatcher() {
    // The notifier goes first, so the event loop never watches a descriptor that is already
    // closed.
    delete m_notifier;
    if (m_epoll >= 0) ::close(m_epoll);
}

bool CReadinessWatcher::Add(int descriptor, int key) {
    if (m_epoll < 0) return false;
    epoll_event event{};
    // Level-triggered: a descriptor is reported again on later turns until its input is read or it
    // is removed.
    event.events = EPOLLIN | EPOLLRDHUP;
    // Going through 32 unsigned bits brings a negative key back unchanged in Drain.
    event.data.u64 = uint64_t(uint32_t(key));
    return ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, descriptor, &event) == 0;
}

void CReadinessWatcher::Remove(int descriptor) {
    if (m_epoll >= 0) ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, descriptor, nullptr);
}

void CReadinessWatcher::Drain() {
    epoll_event events[kEventsPerTurn];
    // A timeout of 0 never blocks the loop. On failure n is -1 and nothing is reported.
    const int n = ::epoll_wait(m_epoll, events, kEventsPerTurn, 0);
    for (int i = 0; i < n; ++i) m_onReadable(int(uint32_t(events[i].data.u64)));
}

}  // namespace ktnet
