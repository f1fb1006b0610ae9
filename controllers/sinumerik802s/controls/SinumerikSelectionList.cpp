#include "controllers/sinumerik802s/controls/SinumerikSelectionList.h"

namespace sinumerik {

void SinumerikSelectionList::AddString(const std::string& text) {
    m_items.push_back(text);
    Redraw();
}

void SinumerikSelectionList::SetCurSel(int n) {
    if (n < 0 || n >= GetCount()) return;
    m_nCurrent = n;
    Redraw();
}

void SinumerikSelectionList::SelectPrevious() {
    m_nCurrent = (m_nCurrent <= 0 ? GetCount() : m_nCurrent) - 1;
    Redraw();
}

void SinumerikSelectionList::SelectNext() {
    m_nCurrent = m_nCurrent + 1 >= GetCount() ? 0 : m_nCurrent + 1;
    Redraw();
}

void SinumerikSelectionList::ResetContent() {
    m_items.clear();
    m_nCurrent = 0;
}

const std::string* SinumerikSelectionList::CurrentEntry() const {
    if (m_nCurrent < 0 || m_nCurrent >= GetCount()) return nullptr;
    return &m_items[size_t(m_nCurrent)];
}

std::string SinumerikSelectionList::GetCurText() const {
    const std::string* entry = CurrentEntry();
    return entry ? *entry : std::string();
}

}  // namespace sinumerik
