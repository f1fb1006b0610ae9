/*
 * Puts the SYSTEM key's parameter page, diagnosis menu, diagnosis list and PMC page in one window
 * and passes the unit's keys to whichever of them is due. m_group decides: each key handler asks
 * it or reads its active sub-page, and then calls that sub-page. Key handlers mostly change state
 * only; Refresh turns that state into visible windows, info bar, title and pressed key. The PMC
 * page and the menu's window and keys may be null, so their uses are guarded. The sub-pages reach
 * the unit's captions and title through callbacks that capture this page.
 */
#include "controllers/fanuc0i/Fanuc0iPageSystem.h"

#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSCommon.h"
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMenu.h"
#include "controllers/fanuc0i/Fanuc0iPageSysParam.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"
#include "platform/gui/Colors.h"

using G = fanuc0i::CSystemGroup;

// The parameter set-up menu as sub-page 2's keys. The menu is shown whole again only after a soft
// key, SYS or the leftmost key: a whole show after a cursor key would move its cursor back.
class CFanuc0iPageSystem::MenuKeys : public IFanuc0iPage {
public:
    explicit MenuKeys(CFanuc0iPageDGNOSMenu& menu) : m_menu(menu) {}
    void Refresh() override {
        if (m_show) m_menu.Show();
        else m_menu.RefreshCaptions();
        m_show = false;
    }
    void UpdateTitle() override { m_menu.UpdateTitle(); }
    // Captions are refreshed before m_pressed is read, so a highlight reported during that refresh
    // is already in the returned value.
    int UpdateSoftKeys() override {
        m_menu.RefreshCaptions();
        return m_pressed;
    }
    void SoftKey(int n) override {
        m_menu.OnSoftKey(n);
        m_show = true;
    }
    void NextMenuKey() override {
        m_menu.OnSoftKeyNext();
        m_show = true;
    }
    void ReturnKey() override {
        m_menu.OnGroupReturnKey();
        m_show = true;
    }
    void ResetScreen() override {
        m_menu.Reset();
        m_show = true;
    }
    void CursorUp() override { m_menu.OnCursorUp(); }
    void CursorDown() override { m_menu.OnCursorDown(); }
    void PageUp() override { m_menu.OnPageUp(); }
    void PageDown() override { m_menu.OnPageDown(); }
    void CursorLeft() override { m_menu.OnCursorLeft(); }
    void CursorRight() override { m_menu.OnCursorRight(); }
    void Input() override { m_menu.OnInput(); }
    void Delete() override { m_menu.OnDelete(); }
    void SetPressed(int n) { m_pressed = n; }

private:
    CFanuc0iPageDGNOSMenu& m_menu;
    // Starts true so that the first Refresh, before any key has come, draws the menu whole.
    bool m_show = true;
    // The last number the menu passed to its highlight callback; UpdateSoftKeys hands it back to
    // the unit as the pressed key.
    int m_pressed = 0;
};

// Builds the parameter page, the list and the built-in menu as children of this page, so Qt
// deletes them with it. The callbacks capture this and are only valid while the page lives. The
// colour scheme is set last because it reaches into both the parameter page and the built-in menu.
CFanuc0iPageSystem::CFanuc0iPageSystem(IFanuc0iScreen& screen, QWidget* parent, bool lathe)
    : CFanuc0iScreenPage(screen, kTemplateId, parent), m_lathe(lathe) {
    CFanuc0iPageSysParam::Host param;
    param.setCaption = [this](int n, const std::string& text) { Screen().SetCaptionText(n, text); };
    param.setTitle = [this](const std::string& text) { Screen().SetTitleText(text); };
    param.parameterWrite = [this] { return Screen().ParameterWrite(); };
    m_param = new CFanuc0iPageSysParam(std::move(param), *KeyInLine(), this);
    CFanuc0iPageDGNOSCommon::Host list;
    list.setTitle = [this](const std::string& text) { Screen().SetTitleText(text); };
    // Only the group's state changes here; the list stays on screen until the next Refresh shows
    // what the group then asks for.
    list.returnToGroup = [this] { m_group.SetActive(G::kGroup); };
    m_list = new CFanuc0iPageDGNOSCommon(std::move(list), this);
    m_list->hide();
    Fanuc0iDgnosHost menu;
    menu.setCaption = [this](int n, const std::string& text) { Screen().SetCaptionText(n, text); };
    menu.setTitle = [this](const std::string& text) { Screen().SetTitleText(text); };
    menu.highlight = [this](int n) {
        // The menu is built before its key adapter, so a highlight raised from the menu's
        // constructor finds the pointer still null.
        if (m_builtMenuKeys) m_builtMenuKeys->SetPressed(n);
        Screen().HighlightSoftKey(n);
    };
    menu.parameterWrite = [this] { return Screen().ParameterWrite(); };
    menu.keyIn = KeyInLine();
    m_builtMenu = new CFanuc0iPageDGNOSMenu(std::move(menu), nullptr, nullptr, this);
    m_builtMenuKeys = std::make_unique<MenuKeys>(*m_builtMenu);
    SetMenuPage(m_builtMenu, m_builtMenuKeys.get(), [this] { return m_builtMenu->Operation(); });
    // Qt stacks later children above earlier ones, so the key-in line has to be raised again after
    // the sub-pages are made.
    KeyInLine()->raise();
    SetColorScheme(false);
}

// Defaulted here and not in the header, because the unique_ptr needs the complete MenuKeys type to
// delete it.
CFanuc0iPageSystem::~CFanuc0iPageSystem() = default;

void CFanuc0iPageSystem::SetPmcPage(CFanuc0iPagePLCCtrlSys* page) {
    m_pmcPage = page;
    if (!m_pmcPage) return;
    // setParent hides a widget, so the visibility is set again afterwards from the active
    // sub-page. Being a child, the page is from now on also deleted with this one.
    m_pmcPage->setParent(this);
    m_pmcPage->setGeometry(0, 0, width(), std::max(0, height() - 12));
    m_pmcPage->setVisible(m_group.Active() == G::kPmc);
    KeyInLine()->raise();
}

// Replaces the window, the keys and the operation test together, so they must belong to the same
// menu. An empty inOperation counts as not in operation. The keys object is not owned and must
// outlive its use here, while the window becomes a child of this page.
void CFanuc0iPageSystem::SetMenuPage(QWidget* window, IFanuc0iPage* keys, std::function<bool()> inOperation) {
    m_menuWindow = window;
    m_menuKeys = keys;
    m_menuOperation = std::move(inOperation);
    if (m_menuWindow) {
        m_menuWindow->setParent(this);
        m_menuWindow->setGeometry(0, 0, width(), std::max(0, height() - 12));
        m_menuWindow->setVisible(m_group.Active() == G::kMenu);
        KeyInLine()->raise();
    }
}

// The sub-pages stop just above the bottom edge and the key-in line overlaps them slightly. With h
// = 400 the line starts at 385 while the list covers rows 0 to 387, so the line must be raised
// last or its top three rows would be covered. The max calls keep very small sizes from turning
// negative.
void CFanuc0iPageSystem::LayoutPage(int x, int y, int w, int h) {
    setGeometry(x, y, w, h);
    KeyInLine()->SetWindowPos(2, h - 15, std::max(0, w - 50), 20);
    m_param->setGeometry(0, 0, std::max(0, w - 1), std::max(0, h - 13));
    m_list->setGeometry(0, 0, w, std::max(0, h - 12));
    if (m_menuWindow) m_menuWindow->setGeometry(0, 0, w, std::max(0, h - 12));
    if (m_pmcPage) m_pmcPage->setGeometry(0, 0, w, std::max(0, h - 12));
    KeyInLine()->raise();
}

void CFanuc0iPageSystem::SetPageFont(const QFont& font) {
    m_param->SetPageFont(font);
    m_list->SetPageFont(font);
    m_builtMenu->SetPageFont(font);
    // The font reaches the PMC page only if that page is already plugged in; SetPmcPage does not
    // pass on a font set earlier.
    if (m_pmcPage) m_pmcPage->SetPageFont(font);
    KeyInLine()->setFont(font);
}

void CFanuc0iPageSystem::SetColorScheme(bool light) {
    // The line's current font is read and handed straight back, because the call sets colours and
    // font together and only the colours should change.
    const QFont font = KeyInLine()->font();
    if (light) KeyInLine()->SetColorsAndFont(kt::RGB(81, 180, 201), kt::RGB(0, 0, 0), &font);
    else KeyInLine()->SetColorsAndFont(kt::RGB(64, 64, 64), kt::RGB(255, 255, 255), &font);
    m_param->SetColorScheme(light);
    m_builtMenu->SetColorScheme(light);
}

void CFanuc0iPageSystem::LoadParams() { m_param->LoadParams(); }

CFanuc0iPageSystem::Captions CFanuc0iPageSystem::GroupCaptions() {
    Captions captions;
    // Caption n goes to slot n - 1, so captions 1 to 5 fill slots 0 to 4; slot 5 is the leftmost
    // key and slot 6 the rightmost.
    for (int n = 1; n <= 5; ++n) captions[size_t(n - 1)] = CFanuc0iPageSysParam::NormalCaption(n);
    captions[5] = "";
    captions[6] = "+";
    return captions;
}

int CFanuc0iPageSystem::GetGroupSoftKeys(Captions& captions) const {
    if (m_group.Active() != G::kParam) return 0;
    captions = GroupCaptions();
    return 1;
}

void CFanuc0iPageSystem::ShowGroupSoftKeys() {
    // The menu, list and PMC sub-pages are left alone, so a caller that wants the group captions
    // must set the active sub-page first.
    if (m_group.Active() != G::kGroup && m_group.Active() != G::kParam) return;
    Screen().HighlightSoftKey(0);
    const Captions captions = GroupCaptions();
    for (int n = 1; n <= 5; ++n) Screen().SetCaptionText(n, captions[size_t(n - 1)]);
}

// A snapshot taken anew for each key or refresh, so the group judges by the sub-pages' present
// state. The other fields of SystemSubPages keep their defaults.
fanuc0i::SystemSubPages CFanuc0iPageSystem::SubState() const {
    fanuc0i::SystemSubPages sub;
    sub.paramOperation = m_param->Operation();
    sub.menuOperation = MenuOperation();
    return sub;
}

// At most one sub-page ends up visible; a value that matches none of the four, such as kGroup,
// hides them all.
void CFanuc0iPageSystem::ShowSubPages(int shown) {
    m_param->setVisible(shown == G::kParam);
    m_list->setVisible(shown == G::kList);
    if (m_menuWindow) m_menuWindow->setVisible(shown == G::kMenu);
    if (m_pmcPage) m_pmcPage->setVisible(shown == G::kPmc);
}

void CFanuc0iPageSystem::ShowRequestedPage() {
    // Once a sub-page has been made active, a further call does nothing until the group level is
    // active again.
    if (m_group.Active() != G::kGroup) return;
    const int shown = m_sysPresses == 2 ? G::kMenu : m_sysPresses == 3 ? G::kPmc : G::kParam;
    ShowSubPages(shown);
    Screen().ShowInfoBar(shown != G::kPmc);
    m_group.SetActive(shown);
}

// ---- keys --------------------------------------------------------------------------------------

void CFanuc0iPageSystem::SysKey() {
    // The press changes states and cursors but not which window is visible; that follows with the
    // next Refresh.
    m_group.OnSystemKey();
    m_sysPresses = 0;
    // Besides going to its top level, the built-in menu marks itself for a whole redraw at its
    // next Refresh.
    if (m_menuKeys) m_menuKeys->ResetScreen();
    // SYS takes the PMC screens back to their top: PMCDGN starts again from the title data.
    if (m_pmcPage) {
        m_pmcPage->ResetCursor();
        m_pmcPage->Menu().Title().Reset();
    }
    // The unit counts the press (1 to 3, then 1 again).
    m_sysPresses = m_sysPresses % 3 + 1;
    m_param->ResetCursor();
    Screen().HighlightSoftKey(0);
}

void CFanuc0iPageSystem::SoftKey(int n) {
    if (n < 1 || n > 5) return;
    // The group may change the active sub-page on this key, and its answer names the sub-page the
    // key is meant for. The list has no case, so it is never handed a soft key here.
    switch (m_group.OnSoftKey(n, SubState())) {
    case G::kGroup:
        if (n == 2) m_param->OnSoftKey(2);
        break;
    case G::kParam: m_param->OnSoftKey(n); break;
    case G::kMenu:
        if (m_menuKeys) m_menuKeys->SoftKey(n);
        break;
    case G::kPmc:
        // Key 3 hides the info bar at once instead of waiting for the next Refresh, and before the
        // PMC page handles the key.
        if (n == 3) Screen().ShowInfoBar(false);
        if (m_pmcPage) m_pmcPage->OnSoftKey(n);
        break;
    default: break;
    }
}

void CFanuc0iPageSystem::NextMenuKey() {
    // The rightmost key is number 6 for the group and the parameter page, while the menu and the
    // PMC page have a call of their own for it. At the group level and in the list nothing further
    // happens.
    switch (m_group.OnSoftKey(6, SubState())) {
    case G::kParam: m_param->OnSoftKey(6); break;
    case G::kMenu:
        if (m_menuKeys) m_menuKeys->NextMenuKey();
        break;
    case G::kPmc:
        if (m_pmcPage) m_pmcPage->OnSoftKeyNext();
        break;
    default: break;
    }
}

void CFanuc0iPageSystem::ReturnKey() {
    switch (m_group.OnReturnKey()) {
    case G::kGroup:
    case G::kParam:
        // Outside the operation set the leftmost key is a SYS press, then the group level.
        if (!m_param->OnSoftKey(0)) {
            m_group.OnSystemKey();
            m_sysPresses = 0;
            if (m_menuKeys) m_menuKeys->ResetScreen();
        }
        // Must come before ShowGroupSoftKeys, which writes captions only while the group level or
        // the parameter page is active.
        m_group.SetActive(G::kGroup);
        ShowGroupSoftKeys();
        break;
    case G::kMenu:
        if (!m_menuKeys) {
            // No menu screen yet: its empty page goes back to the group.
            m_group.SetActive(G::kGroup);
        } else if (MenuOperation()) {
            m_menuKeys->ReturnKey();
            // Leaves early so that the menu, which has just handled the key in its operation mode,
            // keeps the captions it wrote.
            return;
        } else {
            m_menuKeys->ResetScreen();
            m_menuKeys->ReturnKey();
        }
        // Writes the group captions only if the group level or the parameter page is active by
        // now; otherwise this call changes nothing.
        ShowGroupSoftKeys();
        break;
    case G::kList: m_list->OnSoftKeyReturn(); break;
    case G::kPmc: {
        // The PMC screens step back to their menu first; from the menu the group is next.
        if (m_pmcPage) {
            if (m_pmcPage->OnGroupReturn()) m_group.SetActive(G::kGroup);
            ShowGroupSoftKeys();
            break;
        }
        // Without the PMC screens the page stands on its menu, which the key leaves.
        fanuc0i::SystemSubPages sub = SubState();
        sub.pmcScreen = 1;
        if (G::PmcReturnLeavesPage(sub)) m_group.SetActive(G::kGroup);
        ShowGroupSoftKeys();
        break;
    }
    default: break;
    }
}

void CFanuc0iPageSystem::RouteKey(int key) {
    using namespace fanuc0i;
    // Cursor, page and INPUT keys all pass through here, so a key goes by the active sub-page
    // alone. At the group level the parameter page gets them too. The list has no INPUT case and
    // ignores that key. CAN and DEL do not come this way; Cancel and Delete handle them.
    switch (m_group.Active()) {
    case G::kGroup:
    case G::kParam: m_param->OnKey(key); break;
    case G::kList:
        switch (key) {
        case kKeyUp: m_list->OnCursorUp(); break;
        case kKeyDown: m_list->OnCursorDown(); break;
        case kKeyPageUp: m_list->PrevPage(); break;
        case kKeyPageDown: m_list->NextPage(); break;
        case kKeyLeft: m_list->OnCursorLeft(); break;
        case kKeyRight: m_list->OnCursorRight(); break;
        default: break;
        }
        break;
    case G::kMenu:
        if (!m_menuKeys) break;
        switch (key) {
        case kKeyUp: m_menuKeys->CursorUp(); break;
        case kKeyDown: m_menuKeys->CursorDown(); break;
        case kKeyPageUp: m_menuKeys->PageUp(); break;
        case kKeyPageDown: m_menuKeys->PageDown(); break;
        case kKeyLeft: m_menuKeys->CursorLeft(); break;
        case kKeyRight: m_menuKeys->CursorRight(); break;
        case kKeyInput: m_menuKeys->Input(); break;
        default: break;
        }
        break;
    case G::kPmc:
        if (m_pmcPage) m_pmcPage->OnKey(key);
        break;
    default: break;
    }
}

void CFanuc0iPageSystem::PageUp() { RouteKey(fanuc0i::kKeyPageUp); }
void CFanuc0iPageSystem::PageDown() { RouteKey(fanuc0i::kKeyPageDown); }
void CFanuc0iPageSystem::CursorLeft() { RouteKey(fanuc0i::kKeyLeft); }
void CFanuc0iPageSystem::CursorRight() { RouteKey(fanuc0i::kKeyRight); }
void CFanuc0iPageSystem::CursorUp() { RouteKey(fanuc0i::kKeyUp); }
void CFanuc0iPageSystem::CursorDown() { RouteKey(fanuc0i::kKeyDown); }
// The parameter page writes only while parameter write is 1; the menu hands INPUT to its screen.
void CFanuc0iPageSystem::Input() { RouteKey(fanuc0i::kKeyInput); }
void CFanuc0iPageSystem::Cancel() {
    // The PMC page gets the key before the key-in line is shortened, so it can still see the line
    // as typed.
    if (m_group.Active() == G::kPmc && m_pmcPage) m_pmcPage->OnKey(fanuc0i::kKeyCan);
    KeyInLine()->Backspace();
}

void CFanuc0iPageSystem::Delete() {
    if (m_group.Active() == G::kMenu && m_menuKeys) m_menuKeys->Delete();
    if (m_group.Active() == G::kPmc && m_pmcPage) m_pmcPage->OnKey(fanuc0i::kKeyDel);
    // Cleared last, after the menu or the PMC page has had its chance to read the typed text. The
    // line is emptied on every sub-page.
    ClearKeyIn();
}

// ---- screen ------------------------------------------------------------------------------------

void CFanuc0iPageSystem::Refresh() {
    Screen().HighlightSoftKey(0);
    // Group captions go out first so that the shown sub-page can write its own over them further
    // down.
    ShowGroupSoftKeys();
    // One answer from the group settles the visible sub-page, the info bar, the pressed key and
    // whether the PMC page starts over; the rest of the method only carries it out.
    const G::View view = m_group.Refresh(SubState());
    // Back at the group's level: the PMC screens start again from their menu, as on the milling
    // unit, not from the level they were left on.
    if (view.resetPmc && m_pmcPage) {
        m_pmcPage->ResetCursor();
        m_pmcPage->Menu().Title().Reset();
    }
    ShowSubPages(view.shown);
    Screen().ShowInfoBar(view.infoBar);
    int highlight = view.highlight;
    switch (view.shown) {
    case G::kParam:
        m_param->ShowSoftKeys();
        m_param->RefreshList();
        m_param->GridView().update();
        break;
    case G::kMenu:
        if (m_menuKeys) m_menuKeys->Refresh();
        else Screen().SetTitleText("");
        break;
    case G::kList:
        m_list->Show();
        m_list->FillList();
        break;
    case G::kPmc:
        if (m_pmcPage) {
            m_pmcPage->Refresh();
            m_pmcPage->UpdateHeader();
            // Asked after the page's Refresh, so the ladder's answer belongs to what is now on
            // screen.
            highlight = PmcHighlight(highlight);
        } else {
            // No PMC screen: an empty page, nothing pressed.
            Screen().SetTitleText("");
            highlight = 0;
        }
        break;
    default: break;
    }
    // Applied last, so it overrides a highlight that a sub-page set during its own refresh.
    Screen().HighlightSoftKey(highlight);
}

// Needs m_pmcPage to be set, which both callers check. A ladder answer of 0 or more wins, and -1
// leaves the group's key: with the group on 3, a ladder answer of 4 gives 4, one of 0 gives 0, and
// -1 gives 3.
int CFanuc0iPageSystem::PmcHighlight(int group) const {
    fanuc0i::PlcMenu& menu = m_pmcPage->Menu();
    const int ladder = menu.Shown().ladder && menu.LadderPage() ? menu.LadderPage()->HighlightedKey() : -1;
    return ladder >= 0 ? ladder : group;
}

void CFanuc0iPageSystem::UpdateTitle() {
    switch (m_group.Active()) {
    case G::kGroup:
    // The parameter page has no separate title call, so its list refresh is used to bring the
    // title up to date.
    case G::kParam: m_param->RefreshList(); break;
    case G::kMenu:
        if (m_menuKeys) m_menuKeys->UpdateTitle();
        else Screen().SetTitleText("");
        break;
    case G::kList: m_list->UpdateTitle(); break;
    case G::kPmc:
        if (m_pmcPage) m_pmcPage->UpdateHeader();
        else Screen().SetTitleText("");
        break;
    default: Screen().SetTitleText(""); break;
    }
}

int CFanuc0iPageSystem::UpdateSoftKeys() {
    const int active = m_group.Active();
    if (active == G::kMenu && m_menuKeys) return m_menuKeys->UpdateSoftKeys();
    if (active == G::kPmc && m_pmcPage) {
        // The PMC screens write their own captions (the shown screen's); the group's pressed key stays.
        m_pmcPage->Refresh();
        return PmcHighlight(m_group.Refresh(SubState()).highlight);
    }
    // Filled beforehand because GetGroupSoftKeys leaves the array untouched outside the parameter
    // page, and the loop below writes it in any case.
    Captions captions = GroupCaptions();
    const int pressed = GetGroupSoftKeys(captions);
    for (int n = 1; n <= 5; ++n) Screen().SetCaptionText(n, captions[size_t(n - 1)]);
    if (active == G::kParam) {
        // Comes after the group captions so that the operation set, while it is on, replaces them.
        m_param->ShowSoftKeys();
        return pressed;
    }
    // The group level shows key 1 pressed and the list key 2; a menu or PMC sub-page with nothing
    // plugged in shows none.
    return active == G::kGroup ? 1 : active == G::kList ? 2 : 0;
}
