#pragma once
// The SYSTEM function key's screen of the FANUC 0i units: one page over the sub-pages
// parameters, diagnosis menu, diagnosis list and PMC, with the group's key-in line. It decides
// which sub-page shows, which soft-key captions the unit shows and where each key goes; the
// cycle itself is core/Fanuc0iSystemGroup's.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"
#include "controllers/fanuc0i/core/Fanuc0iSystemGroup.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class CFanuc0iPageDGNOSCommon;
class CFanuc0iPageDGNOSMenu;
class CFanuc0iPagePLCCtrlSys;
class CFanuc0iPageSysParam;

class CFanuc0iPageSystem : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 9596;
    // lathe: hosted by the lathe unit (it never restarts the SYS cycle on entering the page).
    CFanuc0iPageSystem(IFanuc0iScreen& screen, QWidget* parent, bool lathe = true);
    ~CFanuc0iPageSystem() override;

    bool IsLathe() const { return m_lathe; }
    fanuc0i::CSystemGroup& Group() { return m_group; }
    CFanuc0iPageSysParam& ParamPage() const { return *m_param; }
    CFanuc0iPageDGNOSCommon& ListPage() const { return *m_list; }
    // The diagnosis menu of sub-page 2: its window and its keys (SoftKey, ReturnKey, NextMenuKey,
    // the page and cursor keys, Input, Delete, Refresh, UpdateTitle, UpdateSoftKeys; ResetScreen
    // returns it to its top level). inOperation tells whether its operation mode is on. Until it
    // is given, sub-page 2 is empty and its keys do nothing.
    void SetMenuPage(QWidget* window, IFanuc0iPage* keys, std::function<bool()> inOperation = {});
    QWidget* MenuWindow() const { return m_menuWindow; }
    // The PMC menu of sub-page 3 (the unit owns its signal table); unset, an empty page.
    void SetPmcPage(CFanuc0iPagePLCCtrlSys* page);
    CFanuc0iPagePLCCtrlSys* PmcPage() const { return m_pmcPage; }

    void LayoutPage(int x, int y, int width, int height) override;
    void SetPageFont(const QFont& font);
    // Light: the key-in line on RGB 81, 180, 201 in black, else on RGB 64, 64, 64 in white.
    void SetColorScheme(bool light);
    // The device data became ready or were reloaded: the parameter page set again.
    void LoadParams();

    // The seven caption slots (1-5, leftmost, rightmost) of the group level.
    using Captions = std::array<std::string, 7>;
    static Captions GroupCaptions();
    // On the parameter sub-page only: the group captions into the slots and 1 (the key shown
    // pressed); elsewhere the slots stay and 0.
    int GetGroupSoftKeys(Captions& captions) const;
    // The group level only: a sub-page by the SYS presses counted (2 the diagnosis menu, 3 PMC,
    // else the parameters).
    void ShowRequestedPage();

    // ---- the unit's keys (IFanuc0iPage) --------------------------------------------------------
    void SysKey() override;
    void SoftKey(int n) override;
    void ReturnKey() override;
    void NextMenuKey() override;
    void PageUp() override;
    void PageDown() override;
    void CursorLeft() override;
    void CursorRight() override;
    void CursorUp() override;
    void CursorDown() override;
    void Input() override;
    void Alter() override { Input(); }
    void Delete() override;
    void Cancel() override;
    void Refresh() override;
    void UpdateTitle() override;
    int UpdateSoftKeys() override;

private:
    fanuc0i::SystemSubPages SubState() const;
    bool MenuOperation() const { return m_menuOperation && m_menuOperation(); }
    void ShowGroupSoftKeys();
    // The pressed key over the PMC menu: the ladder's while it shows, else the group's.
    int PmcHighlight(int group) const;
    void ShowSubPages(int shown);
    // A key for the parameter page (0/1), the diagnosis list (3) or the menu (2).
    void RouteKey(int key);

    // The parameter set-up menu the page builds for itself (a test may plug in another).
    class MenuKeys;
    CFanuc0iPageDGNOSMenu* m_builtMenu = nullptr;
    CFanuc0iPagePLCCtrlSys* m_pmcPage = nullptr;
    std::unique_ptr<MenuKeys> m_builtMenuKeys;
    bool m_lathe;
    fanuc0i::CSystemGroup m_group;
    CFanuc0iPageSysParam* m_param;
    CFanuc0iPageDGNOSCommon* m_list;
    QWidget* m_menuWindow = nullptr;
    IFanuc0iPage* m_menuKeys = nullptr;
    std::function<bool()> m_menuOperation;
    int m_sysPresses = 0;
};
