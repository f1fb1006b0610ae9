/*
 * Steers the offset screens with three pieces of state: the menu level, the sub page and
 * m_operation, which switches the soft keys from choosing pages to acting on data. Key handlers
 * change this state or pass the work to m_pages, and Labels, Title and Highlight derive what is
 * shown from it. Most keys act on data at level 0 only; level 2 serves the shift page.
 */
#include "controllers/fanuc0i/core/Fanuc0iOftMenu.h"

namespace fanuc0i {

CFanuc0iOftMenu::Window CFanuc0iOftMenu::ShownWindow() const {
    switch (m_subPage) {
    case kWork: return kWorkWindow;
    case kSetting: return kSettingWindow;
    case kShift: return kShiftWindow;
    default: return kOffsetWindow;
    }
}

std::array<std::string, 7> CFanuc0iOftMenu::Labels() const {
    // The level is tested before the sub page, so at levels 1 and 2 the captions depend on neither
    // the sub page nor m_operation.
    if (m_level == 1) return {"MACRO", "", "OPR", "TOOLLF", T("OFS4"), "", "+"};
    if (m_level == 2) return {"OFST.2", T("WCD3"), "", "", "", "", "+"};
    if (OffsetList() && m_operation)
        return {"No." + T("OFSE0"), T("WCDE1"), "C." + T("OFSE2"), "+" + T("OFSE2"), T("OFSE2"), "<", ""};
    if (OffsetList()) return {T("OFS0"), T("OFS1"), "", "", T("OFS4"), "<", ""};
    if (m_subPage == kWork && m_operation) return {"No." + T("OFSE0"), T("WCDE1"), "", "+" + T("OFSE2"), T("OFSE2"), "<", ""};
    return {T("OFS0"), T("WCD1"), T("WCD2"), "", T("OFS4"), "", "+"};
}

std::string CFanuc0iOftMenu::Title() const {
    switch (m_subPage) {
    case kOffset: return T("TITLEOFS");
    case kWork: return T("TITLEWCD");
    case kWear: return T("TITLEWEAR");
    case kGeometry: return T("TITLEGEOM");
    case kSetting: return "SETTING (HANDY)";
    default: return T("TITLEWSHFT");
    }
}

// Counts from one along Labels(): kWork gives 3, the caption at index 2. 0 marks no caption, as
// while the operation captions replace the page names.
int CFanuc0iOftMenu::Highlight() const {
    if (m_level == 2) return m_subPage == kShift ? 2 : 0;
    if (m_level != 0) return 0;
    if (m_operation && m_subPage >= kWork && m_subPage <= kGeometry) return 0;
    switch (m_subPage) {
    case kWear: return 1;
    case kGeometry:
    case kSetting: return 2;
    case kWork: return 3;
    default: return 0;
    }
}

void CFanuc0iOftMenu::RefreshShown() {
    switch (ShownWindow()) {
    case kWorkWindow: m_pages.WorkRefresh(); break;
    case kSettingWindow: m_pages.SettingRefresh(); break;
    case kShiftWindow: m_pages.ShiftUpdateTexts(); break;
    case kOffsetWindow: m_pages.OffsetUpdateTexts(); break;
    }
}

void CFanuc0iOftMenu::SearchAndClear() {
    int number = 0;
    const bool parsed = m_pages.KeyInInteger(number);
    if (parsed) m_subPage == kWork ? m_pages.WorkSearch(number) : m_pages.OffsetSearch(number);
    // The key-in is cleared even when it was no integer and no search took place.
    m_pages.ClearKeyIn();
}

void CFanuc0iOftMenu::ShowSetting() {
    m_subPage = kSetting;
    m_pages.SettingRefresh();
}

void CFanuc0iOftMenu::SoftKey(int n) {
    const bool op = m_operation != 0;
    // Soft keys 4 and 5 act alike at every level.
    if (n == 4) {
        if (!op) return;
        if (OffsetList()) m_pages.OffsetInput(true);
        else if (m_subPage == kWork) m_pages.WorkInput(true);
        else return;
        m_pages.ClearKeyIn();
        return;
    }
    if (n == 5) {
        if (m_subPage != kWork && !OffsetList()) return;
        // The first press only turns operation on; the next one enters the value. Key 4 has no
        // such first step and does nothing until operation is on.
        if (!op) {
            m_operation = 1;
            return;
        }
        m_subPage == kWork ? m_pages.WorkInput(false) : m_pages.OffsetInput(false);
        m_pages.ClearKeyIn();
        return;
    }
    // Above level 0 the remaining keys reach no data: 1 and 3 just end operation, and 2 opens the
    // shift page at level 2.
    if (m_level != 0) {
        if (n == 1 || n == 3) m_operation = 0;
        if (n == 2 && m_level == 2) m_subPage = kShift, m_operation = 0;
        return;
    }
    switch (n) {
    case 1:
        if (op) {
            if (m_subPage == kWork || OffsetList()) SearchAndClear();
        } else {
            m_subPage = kWear;
            m_pages.OffsetList(false);
        }
        break;
    case 2:
        // kOffset is tested first, so there this key opens the setting page and ends operation
        // even if operation was on.
        if (m_subPage == kOffset) {
            ShowSetting();
            m_operation = 0;
        } else if (m_subPage == kWork) {
            if (op) {
                m_pages.WorkMeasure();
                m_pages.ClearKeyIn();
            } else {
                ShowSetting();
            }
        } else if (op) {
            if (OffsetList()) {
                m_pages.OffsetMeasure();
                m_pages.ClearKeyIn();
            }
        } else if (OffsetList()) {
            m_subPage = kGeometry;
            m_pages.OffsetList(true);
        } else {
            ShowSetting();
        }
        break;
    case 3:
        // From the wear and geometry pages this key does not lead to the work page; it acts there
        // only during operation.
        if (m_subPage == kOffset || m_subPage == kSetting || m_subPage == kShift) {
            m_subPage = kWork;
            m_operation = 0;
        } else if (OffsetList() && op) {
            m_pages.OffsetTakePosition();
        }
        break;
    default: break;
    }
}

void CFanuc0iOftMenu::ReturnKey() {
    if (m_level != 0) return;
    // During operation on an offset list the first press only ends operation and keeps the sub
    // page; a second press goes back to kOffset.
    if (!(OffsetList() && m_operation)) m_subPage = kOffset;
    m_operation = 0;
}

// Steps through levels 0, 1, 2 and back to 0. The sub page is kept throughout, and operation ends
// only on the way back to 0.
void CFanuc0iOftMenu::NextMenuKey() {
    if (m_level == 2) {
        m_level = 0;
        m_operation = 0;
    } else {
        ++m_level;
    }
}

void CFanuc0iOftMenu::Page(bool up) {
    if (m_level != 0) return;
    if (ShowsOffsetList()) m_pages.OffsetPage(up);
    else if (m_subPage == kSetting) m_pages.SettingPage(up);
    else if (m_subPage == kWork) m_pages.WorkPage(up);
}

void CFanuc0iOftMenu::Cursor(IOftSubPages::Dir d) {
    if (m_level != 0) {
        // The shift page takes cursor and input keys at level 2 only, although it can still be the
        // sub page after the level has returned to 0.
        if (m_level == 2 && m_subPage == kShift) m_pages.ShiftCursor(d);
        return;
    }
    if (ShowsOffsetList()) m_pages.OffsetCursor(d);
    else if (m_subPage == kWork) m_pages.WorkCursor(d);
    else if (m_subPage == kSetting && (d == IOftSubPages::kUp || d == IOftSubPages::kDown)) m_pages.SettingCursor(d);
}

void CFanuc0iOftMenu::Input() {
    if (m_level == 0) {
        if (ShowsOffsetList()) m_pages.OffsetInput(false);
        else if (m_subPage == kSetting) m_pages.SettingInput();
        else if (m_subPage == kWork) m_pages.WorkInput(false);
    } else if (m_level == 2 && m_subPage == kShift) {
        m_pages.ShiftInput();
    }
    // Runs in every case, so a key-in that no page took, as at level 1, is dropped too.
    m_pages.ClearKeyIn();
}

void CFanuc0iOftMenu::Typed() {
    // Typing turns operation on, so on the work page a single press of soft key 5 enters the
    // value.
    if (m_subPage >= kWork && m_subPage <= kGeometry) m_operation = 1;
}

}  // namespace fanuc0i
