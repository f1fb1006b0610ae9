#pragma once
// Many descriptors watched for input through one epoll set, which the event loop sees as a single
// descriptor: a thousand connections that have sent nothing yet cost the loop nothing per turn
// (a notifier each would be polled on every turn of the loop). Lives on the thread it was made on.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace ktnet {

class CReadinessWatcher {
public:
    // onReadable(key): the descriptor added with the key has input (or its end).
    CReadinessWatcher(QObject* context, std::function<void(int key)> onReadable);
    ~CReadinessWatcher();
    CReadinessWatcher(const CReadinessWatcher&) = delete;
    CReadinessWatcher& operator=(const CReadinessWatcher&) = delete;

    bool Add(int descriptor, int key);
    // Before the descriptor is closed or handed on.
    void Remove(int descriptor);

private:
    void Drain();

    int m_epoll = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void(int)> m_onReadable;
};

}  // namespace ktnet
