#pragma once
// Folds the position pushes of one run frame (tool, absolute, end point: three in a row) into one
// page refresh on the next turn of the event loop. GUI thread only; a pending refresh is dropped
// with the object.
#include <QObject>

#include <functional>

namespace fanuc0im {

class CRefreshOnce {
public:
    explicit CRefreshOnce(std::function<void()> refresh) : m_refresh(std::move(refresh)) {}
    CRefreshOnce(const CRefreshOnce&) = delete;
    CRefreshOnce& operator=(const CRefreshOnce&) = delete;

    void Request();
    bool Pending() const { return m_pending; }

private:
    std::function<void()> m_refresh;
    bool m_pending = false;
    QObject m_context;  // ends the queued call with the object
};

}  // namespace fanuc0im
