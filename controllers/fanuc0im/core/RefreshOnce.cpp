/*
 * Queues a zero-delay call and clears the flag before the callback, which may therefore request
 * again.
 */
#include "controllers/fanuc0im/core/RefreshOnce.h"

#include <QTimer>

namespace fanuc0im {

void CRefreshOnce::Request() {
    if (m_pending) return;
    m_pending = true;
    QTimer::singleShot(0, &m_context, [this] {
        m_pending = false;
        if (m_refresh) m_refresh();
    });
}

}  // namespace fanuc0im
