#pragma once
// Items a server's messages hand from the network thread to the GUI thread, in their order and at
// most a bound of them waiting. The pusher posts a turn when Push says so; the turn takes items
// until the queue is empty, and that ends it.
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

template <typename T>
class CGuiQueue {
public:
    enum class Pushed { Queued, QueuedPostTurn, Dropped, DroppedFirst };

    explicit CGuiQueue(std::size_t capacity) : m_capacity(capacity) {}

    // QueuedPostTurn: the caller posts the turn. DroppedFirst: the first item a flood dropped, for
    // the caller to log once.
    Pushed Push(T item) {
        std::lock_guard lock(m_mutex);
        if (m_items.size() >= m_capacity) {
            const bool first = !m_dropping;
            m_dropping = true;
            return first ? Pushed::DroppedFirst : Pushed::Dropped;
        }
        m_items.push_back(std::move(item));
        if (m_turnPosted) return Pushed::Queued;
        m_turnPosted = true;
        return Pushed::QueuedPostTurn;
    }

    // The oldest item; false when there is none, which ends the turn and the flood.
    bool Take(T& item) {
        std::lock_guard lock(m_mutex);
        if (m_items.empty()) {
            m_turnPosted = false;
            m_dropping = false;
            return false;
        }
        item = std::move(m_items.front());
        m_items.pop_front();
        return true;
    }

    std::size_t Size() const {
        std::lock_guard lock(m_mutex);
        return m_items.size();
    }

private:
    const std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::deque<T> m_items;
    bool m_turnPosted = false, m_dropping = false;
};

// Pushes the item; post() posts the turn when the item begins one, flood() is told of the first
// item a flood dropped. False when the item was dropped.
template <typename T, typename Post, typename Flood>
bool PushToGui(CGuiQueue<T>& queue, T item, Post post, Flood flood) {
    switch (queue.Push(std::move(item))) {
    case CGuiQueue<T>::Pushed::QueuedPostTurn:
        post();
        return true;
    case CGuiQueue<T>::Pushed::Queued:
        return true;
    case CGuiQueue<T>::Pushed::DroppedFirst:
        flood();
        return false;
    case CGuiQueue<T>::Pushed::Dropped:
        return false;
    }
    return false;
}
