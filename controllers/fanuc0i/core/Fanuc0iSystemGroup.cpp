/*
 * Keeps one active sub-page number, which the SYS key and the soft keys change and a refresh turns
 * into the page and highlight to draw. The SYS key steps by its own counter rather than by the
 * active page, and a shared flag tells it that a soft key came in between.
 */
#include "controllers/fanuc0i/core/Fanuc0iSystemGroup.h"

namespace fanuc0i {

void CSystemGroup::OnSystemKey() {
    // After a soft key a count of 2 or 3 drops to 0, so the switch shows the parameters; a count
    // of 1, as soft key 1 leaves it, is kept and leads to the list.
    if (m_softKeyUsed) {
        if (m_cycle != 0 && m_cycle != 1) m_cycle = 0;
        m_active = kParam;
        m_softKeyUsed = false;
    }
    switch (m_cycle) {
    case 0:
        m_active = kParam;
        m_cycle = 1;
        break;
    case 1:
        m_cycle = 2;
        m_active = kList;
        break;
    case 2:
        m_cycle = 3;
        m_active = kMenu;
        break;
    default:
        m_active = kParam;
        m_cycle = 1;
        break;
    }
}

int CSystemGroup::OnSoftKey(int n, const SystemSubPages& sub) {
    const bool menuOrPmc = m_active == kMenu || m_active == kPmc;
    switch (n) {
    case 1:
        m_softKeyUsed = true;
        m_cycle = 1;
        if (!menuOrPmc && !sub.menuOperation) m_active = kParam;
        break;
    case 2:
    case 3:
        m_softKeyUsed = true;
        if (!sub.paramOperation && m_active != kPmc && !sub.menuOperation) m_active = n == 2 ? kList : kPmc;
        break;
    case 4:
        // SYSTEM: the set-up menu, as the third SYS press shows it.
        if (menuOrPmc || sub.paramOperation || sub.menuOperation) break;
        // Reached only when the key is accepted, whereas keys 2 and 3 count as used even if the
        // page stays.
        m_softKeyUsed = true;
        m_active = kMenu;
        break;
    case 6: m_softKeyUsed = true; break;
    default: break;
    }
    return m_active;
}

CSystemGroup::View CSystemGroup::Refresh(const SystemSubPages& sub) {
    View view;
    switch (m_active) {
    case kGroup:
        // The step to kParam below keeps the next refresh from asking for this reset again.
        view.resetPmc = true;
        m_active = kParam;
        view.shown = kParam;
        view.highlight = 1;
        break;
    case kParam:
        view.shown = kParam;
        view.highlight = 1;
        break;
    case kMenu: view.shown = kMenu; break;
    case kList:
        view.shown = kList;
        view.highlight = 2;
        break;
    case kPmc:
        view.shown = kPmc;
        view.infoBar = false;
        view.highlight = sub.pmcScreen == 1 && sub.pmcSubState != 2 ? 1 : 0;
        break;
    default: view.shown = -1; break;
    }
    return view;
}

}  // namespace fanuc0i
