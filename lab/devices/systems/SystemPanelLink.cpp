/*
 * Keeps track of which unit holds each controller window and delivers saved controller data once
 * that window exists. Take records the owner in g_owners, and Owned, Release and Show compare
 * against that record. The table is shared by all links of a family, so a later Take by another
 * unit ends the earlier unit's claim.
 */
#include "lab/devices/systems/SystemPanelLink.h"

namespace {

// The unit that took each family's window last; cleared when it hands the window back.
const CLibElem* g_owners[CLabControllerWindow::kFamilyCount] = {};

}  // namespace

CLabControllerWindow* CSystemPanelLink::Take(CLibElem* unit) {
    CLabControllerWindow* window = CLabControllerWindow::GetOrCreate(m_family);
    if (!window) return nullptr;
    // A window keeps its first owner unless cleared; the unit placed now serves it from here on.
    window->SetOwnerDevice(nullptr);
    window->SetOwnerDevice(unit);
    g_owners[m_family] = unit;
    return window;
}

CLabControllerWindow* CSystemPanelLink::Owned(const CLibElem* unit) const {
    CLabControllerWindow* window = CLabControllerWindow::Get(m_family);
    return window && unit && g_owners[m_family] == unit ? window : nullptr;
}

void CSystemPanelLink::Release(const CLibElem* unit) {
    // A unit that has since been replaced as owner returns here, so its destruction does not
    // switch off the new owner's window.
    if (!unit || g_owners[m_family] != unit) return;
    g_owners[m_family] = nullptr;
    if (CLabControllerWindow* window = CLabControllerWindow::Get(m_family)) {
        window->SetPower(0);
        window->Hide();
        window->SetOwnerDevice(nullptr);
    }
}

bool CSystemPanelLink::Show(CLibElem* unit) {
    CLabControllerWindow* window = Owned(unit);
    // The owner entry outlives a destroyed window. That lets the last owner, and no other unit,
    // have it made again here.
    if (!window && !CLabControllerWindow::Get(m_family) && g_owners[m_family] == unit) window = Take(unit);
    if (!window) return false;
    window->Open();
    return true;
}

void CPendingControllerData::Keep(const std::string& section, CIniFile& file) {
    // Entries of an earlier read must not mix with the new section. A section that is not found
    // leaves the store empty but still pending.
    m_file.Reset();
    m_section = section;
    const int index = file.FindKey(section);
    const int count = index < 0 ? 0 : file.GetNumValues(section);
    for (int i = 0; i < count; ++i) {
        const std::string key = file.GetKeyName(index, i);
        m_file.SetValue(section, key, file.GetValue(section, key));
    }
    m_pending = true;
}

bool CPendingControllerData::HandTo(CLabControllerWindow* window) {
    if (!m_pending || !window) return false;
    // Cleared before loading, so a second call returns false and does not overwrite later changes
    // in the window.
    m_pending = false;
    window->LoadControllerData(m_section, m_file);
    return true;
}
