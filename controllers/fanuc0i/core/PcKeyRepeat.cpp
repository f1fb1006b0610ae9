#include "controllers/fanuc0i/core/PcKeyRepeat.h"

namespace fanuc0i {

void CPcKeyRepeat::Released(int qtKey, unsigned long time) {
    m_key = qtKey;
    m_releasedAt = time;
}

bool CPcKeyRepeat::IsRepeat(int qtKey, unsigned long time, bool flagged) const {
    if (flagged) return true;
    // Events made without a time stamp tell nothing.
    if (time == 0 || m_releasedAt == 0 || qtKey != m_key) return false;
    return time >= m_releasedAt && time - m_releasedAt <= kRepeatGapMs;
}

}  // namespace fanuc0i
