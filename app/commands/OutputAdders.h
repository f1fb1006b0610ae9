#pragma once
// The output-message adders every subsystem reports through: AddOutputMessage (kind 0),
// AddOutputWarning (10 + level 1 or 2, else 10), AddOutputError (20 + level 1 or 2, else 20) and
// AddOutputNotice (30, always refreshing). Each record takes the next running number, keeps the
// text as it stands (never a format), cut to 255 bytes with line feeds turned into blanks, and is
// appended to the locked list g_OutputMessages; any thread may call them.
#include "state/OutputMessages.h"

#include <atomic>
#include <cstddef>
#include <memory>

// Puts the output window's refresh on the GUI thread: set as the output window in its place
// (SetOutputWindow), it calls the window at once on the GUI thread and queues the call to the GUI
// thread from any other thread (the machining run thread). A refresh queued from another thread
// runs once per record, in order. Disconnect() before the window goes: queued refreshes then do
// nothing.
class COutputRefreshBridge : public IEkcncOutput {
public:
    explicit COutputRefreshBridge(IEkcncOutput* window);
    ~COutputRefreshBridge() override;
    COutputRefreshBridge(const COutputRefreshBridge&) = delete;
    COutputRefreshBridge& operator=(const COutputRefreshBridge&) = delete;

    void Refresh() override;
    void Disconnect();
    // Refreshes queued and not yet run.
    size_t Pending() const { return m_pending.load(); }

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::atomic<size_t> m_pending{0};
};
