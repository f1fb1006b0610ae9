/*
 * Declares the page as two roles in one object. Towards the screen it is a page whose key handlers
 * hand their key to the menu member. Towards that menu it is the set of actions on the sub-pages
 * and the key-in line. A key therefore runs from the screen through the page to the menu, and
 * comes back through the private overrides.
 */
#pragma once
// The OFS/SET page of the FANUC 0i T unit: its soft-key menu over four sub-pages (tool offsets,
// work coordinates, settings, work shift) and the key-in line.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"
#include "controllers/fanuc0i/core/Fanuc0iOftMenu.h"

#include <array>

class CFanuc0iOffsetPage;
class CFanuc0iSettingPage;
class CFanuc0iWorkCoordPage;
class CFanuc0iWPShiftPage;

// The callback interface is inherited privately, so code outside the class can't treat the page as
// an IOftSubPages; the class itself can, and so passes *this to the menu.
class CFanuc0iPageOft : public CFanuc0iScreenPage, private fanuc0i::IOftSubPages {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8108;
    CFanuc0iPageOft(IFanuc0iScreen& screen, QWidget* parent);

    const fanuc0i::CFanuc0iOftMenu& Menu() const { return m_menu; }
    CFanuc0iWPShiftPage& ShiftPage() { return *m_shiftPage; }
    CFanuc0iOffsetPage& OffsetPage() { return *m_offsetPage; }
    CFanuc0iWorkCoordPage& WorkCoordPage() { return *m_workPage; }
    CFanuc0iSettingPage& SettingPage() { return *m_settingPage; }
    // The sub-page window shown now.
    QWidget* ShownWindow() const { return m_windows[size_t(m_menu.ShownWindow())]; }
    void ApplyLayout();

    void LayoutPage(int x, int y, int width, int height) override;
    void Refresh() override;
    void UpdateTitle() override;
    int UpdateSoftKeys() override;
    void TypeChar(char c) override;
    void Input() override;
    // True stands for up, here and in the Page callbacks that come back from the menu.
    void PageUp() override { m_menu.Page(true); }
    void PageDown() override { m_menu.Page(false); }
    void CursorLeft() override { m_menu.Cursor(kLeft); }
    void CursorRight() override { m_menu.Cursor(kRight); }
    void CursorUp() override { m_menu.Cursor(kUp); }
    void CursorDown() override { m_menu.Cursor(kDown); }
    // The key number is passed on unchanged; its meaning depends on the menu's current state.
    void SoftKey(int n) override { m_menu.SoftKey(n); }
    void ReturnKey() override { m_menu.ReturnKey(); }
    void NextMenuKey() override { m_menu.NextMenuKey(); }

private:
    // IOftSubPages: the sub-pages and the key-in line.
    void OffsetList(bool geometry) override;
    void OffsetSearch(int number) override;
    void OffsetMeasure() override;
    void OffsetTakePosition() override;
    void OffsetInput(bool add) override;
    void OffsetPage(bool up) override;
    void OffsetCursor(Dir d) override;
    void OffsetUpdateTexts() override;
    void WorkSearch(int number) override;
    void WorkMeasure() override;
    void WorkInput(bool add) override;
    void WorkPage(bool up) override;
    void WorkCursor(Dir d) override;
    void WorkRefresh() override;
    void SettingRefresh() override;
    void SettingInput() override;
    void SettingPage(bool up) override;
    void SettingCursor(Dir d) override;
    void ShiftUpdateTexts() override;
    void ShiftInput() override;
    void ShiftCursor(Dir d) override;
    // The result tells whether the line could be read as an integer; use out only when it is true.
    bool KeyInInteger(int& out) const override;
    // Both bases have a function of this name. The qualified call reaches the screen page's
    // version; without the qualifier the function would call itself.
    void ClearKeyIn() override { CFanuc0iScreenPage::ClearKeyIn(); }

    // Keeps a link to this page for its callbacks. It is declared before the sub-page pointers and
    // so is constructed before them.
    fanuc0i::CFanuc0iOftMenu m_menu;
    // The four sub-pages are Qt children of this page, which deletes them; these pointers and
    // m_windows just refer to them.
    CFanuc0iOffsetPage* m_offsetPage;
    CFanuc0iWorkCoordPage* m_workPage;
    CFanuc0iSettingPage* m_settingPage;
    CFanuc0iWPShiftPage* m_shiftPage;
    // By CFanuc0iOftMenu::Window: offsets, work coordinates, settings, work shift.
    std::array<QWidget*, 4> m_windows{};
};
