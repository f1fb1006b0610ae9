#pragma once
// What the PMC screens need of the CRT unit hosting them, and the shape of the PMC pages that
// come from elsewhere (the ladder list, the I/O module and the I/O program pages).
#include <string>

namespace fanuc0i {

class IPmcCrt {
public:
    virtual ~IPmcCrt() = default;
    // Soft-key labels 1-5, 6 the label after them, 7 the continuation label.
    virtual void SetCaption(int n, const std::string& text) = 0;
    // 1-5 drawn pressed, 0 none.
    virtual void HighlightSoftKey(int n) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetProgramNumber(const std::string& text) = 0;
    virtual void SetSequenceNumber(const std::string& text) = 0;
    virtual bool IsPowered() const = 0;
    // The SYSTEM key-in line's text, and emptying it.
    virtual std::string KeyInText() const = 0;
    virtual void ClearKeyIn() = 0;
    virtual void ShowStatusLine(bool shown) = 0;
};

// A PMC page plugged into the menu. Keys: soft keys 1-5 and 6 the continuation key; the pad keys
// by their fanuc0i::Key ids.
class IPlcSubPage {
public:
    virtual ~IPlcSubPage() = default;
    virtual void SetShown(bool shown) = 0;
    virtual void OnSoftKey(int /*n*/) {}
    virtual void OnSoftKeyReturn() {}
    virtual void OnKey(int /*key*/) {}
    virtual void Layout() {}
    // The ladder page: 1 while it displays (PMCLAD), 0 while it is edited.
    virtual void Refresh(int /*displayFlag*/) {}
    virtual void UpdateHeader() {}
    virtual void UpdateSoftKeys() {}
    // The ladder page's own soft-key level and second-row flag.
    virtual int SoftKeyLevel() const { return 0; }
    virtual bool SecondRow() const { return false; }
    // The soft key the page shows pressed in place of the menu's; -1 leaves the menu's.
    virtual int HighlightedKey() const { return -1; }
    // INPUT and SEARCH of the edit row, taken by the I/O module page.
    virtual void OnInput() {}
    virtual void OnSearch() {}
};

}  // namespace fanuc0i
