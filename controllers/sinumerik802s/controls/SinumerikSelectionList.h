#pragma once
// The entries of a SINUMERIK selection field and which one it shows; the owning dialog steps the
// choice with its select key.
#include <string>
#include <vector>

namespace sinumerik {

class SinumerikSelectionList {
public:
    virtual ~SinumerikSelectionList() = default;

    void AddString(const std::string& text);
    // Taken only for 0 <= n < number of entries.
    void SetCurSel(int n);
    // One back, from the first entry to the last.
    void SelectPrevious();
    // One on, from the last entry to the first.
    void SelectNext();
    // Empties the list, index 0; no redraw.
    void ResetContent();
    // The shown entry; empty when there is none at the index.
    std::string GetCurText() const;
    const std::string* CurrentEntry() const;
    int GetCurSel() const { return m_nCurrent; }
    int GetCount() const { return int(m_items.size()); }
    const std::vector<std::string>& Items() const { return m_items; }

    int m_nActive = 0;

protected:
    virtual void Redraw() {}

    std::vector<std::string> m_items;
    int m_nCurrent = 0;
};

}  // namespace sinumerik
