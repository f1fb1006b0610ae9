#pragma once
// The OFS/SET page's soft-key menu of the FANUC 0i T: which sub-page shows (offsets, work
// coordinates, wear and geometry lists, settings, work shift), the operation menu and the three
// menu levels, the captions and title of each state, and the road of every key to the sub-page
// that takes it.
#include <array>
#include <functional>
#include <string>

namespace fanuc0i {

// The sub-pages as the menu drives them. Each does nothing unless it is built for it.
class IOftSubPages {
public:
    enum Dir { kLeft, kRight, kUp, kDown };
    virtual ~IOftSubPages() = default;
    // The tool offset page (sub-pages 0, 2 and 3): wear or geometry list.
    virtual void OffsetList(bool geometry) {}
    virtual void OffsetSearch(int number) {}
    virtual void OffsetMeasure() {}
    virtual void OffsetTakePosition() {}
    virtual void OffsetInput(bool add) {}
    virtual void OffsetPage(bool up) {}
    virtual void OffsetCursor(Dir d) {}
    virtual void OffsetUpdateTexts() {}
    // The work coordinate page (sub-page 1).
    virtual void WorkSearch(int number) {}
    virtual void WorkMeasure() {}
    virtual void WorkInput(bool add) {}
    virtual void WorkPage(bool up) {}
    virtual void WorkCursor(Dir d) {}
    virtual void WorkRefresh() {}
    // The setting page (sub-page 4).
    virtual void SettingRefresh() {}
    virtual void SettingInput() {}
    virtual void SettingPage(bool up) {}
    virtual void SettingCursor(Dir d) {}
    // The work shift page (sub-page 5).
    virtual void ShiftUpdateTexts() {}
    virtual void ShiftInput() {}
    virtual void ShiftCursor(Dir d) {}
    // The page's key-in line.
    virtual bool KeyInInteger(int& out) const { return false; }
    virtual void ClearKeyIn() {}
};

class CFanuc0iOftMenu {
public:
    enum SubPage { kOffset = 0, kWork = 1, kWear = 2, kGeometry = 3, kSetting = 4, kShift = 5 };
    // The sub-page windows: the offset page serves sub-pages 0, 2 and 3.
    enum Window { kOffsetWindow, kWorkWindow, kSettingWindow, kShiftWindow };
    // Texts of section "Fanuc0iPageOft" by key.
    using TextSource = std::function<std::string(const char* key)>;

    CFanuc0iOftMenu(IOftSubPages& pages, TextSource text) : m_pages(pages), m_text(std::move(text)) {}

    int SubPageShown() const { return m_subPage; }
    bool OperationMenu() const { return m_operation != 0; }
    int Level() const { return m_level; }
    Window ShownWindow() const;

    // Captions 1-5, then the return and next-menu labels.
    std::array<std::string, 7> Labels() const;
    std::string Title() const;
    // The soft key drawn pressed (1-5), 0 for none.
    int Highlight() const;
    // The sub-page's own refresh when it comes into view (or stays there).
    void RefreshShown();

    void SoftKey(int n);
    void ReturnKey();
    void NextMenuKey();
    void Page(bool up);
    void Cursor(IOftSubPages::Dir d);
    void Input();
    // After a character went into the key-in line.
    void Typed();

private:
    bool OffsetList() const { return m_subPage == kWear || m_subPage == kGeometry; }
    // The first OFFSET screen shows the offset list too: INPUT, the cursor and the page keys act
    // on what it shows.
    bool ShowsOffsetList() const { return OffsetList() || m_subPage == kOffset; }
    void SearchAndClear();
    void ShowSetting();
    std::string T(const char* key) const { return m_text ? m_text(key) : std::string(); }

    IOftSubPages& m_pages;
    TextSource m_text;
    int m_subPage = kOffset, m_operation = 0, m_level = 0;
};

}  // namespace fanuc0i
