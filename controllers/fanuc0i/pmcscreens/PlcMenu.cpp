#include "controllers/fanuc0i/pmcscreens/PlcMenu.h"

#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"

namespace fanuc0i {

PlcMenu::PlcMenu(IPmcCrt& crt, CPlcSignalTable& table) : m_crt(crt), m_status(table) {}

void PlcMenu::ResetCursor() {
    m_level = kIdle;
    m_subPage = kNone;
    m_moreKeys = 0;
    m_editMode = 0;
    m_editStep = 0;
    m_editMore = 0;
}

void PlcMenu::UpdateSoftKeyCaptions() {
    static const char* const kFirst[] = {"PMCLAD", "PMCDGN", "PMCPRM", "", ""};
    static const char* const kSecond[] = {"", "EDIT", "I/O", "SYSPRM", "MONIT"};
    static const char* const kEditFirst[] = {"TITLE", "LADDER", "SYMBOL", "MESSAGE", ""};
    static const char* const kEditMore[] = {"MODULE", "", "CROSS", "", "CLEAR"};
    static const char* const kEditStep[] = {"INPUT", "SEARCH", "DELETE", "", ""};
    const char* const* captions = kFirst;
    if (m_moreKeys == 0) captions = kFirst;
    else if (m_editMode == 0) captions = kSecond;
    else if (m_editStep == 2) captions = kEditStep;
    else if (m_editMore == 1) captions = kEditMore;
    else captions = kEditFirst;
    for (int n = 1; n <= 5; ++n) {
        const bool runStop = captions == kSecond && n == 1;
        m_crt.SetCaption(n, runStop ? (m_crt.IsPowered() ? "STOP" : "RUN") : captions[n - 1]);
    }
    m_crt.SetCaption(6, "");
    m_crt.SetCaption(7, "+");
    m_crt.HighlightSoftKey(m_editMode == 1 && m_editStep == 1 && m_editMore == 0 ? 0 : 1);
}

void PlcMenu::Refresh() {
    UpdateSoftKeyCaptions();
    if (m_level == kIdle) return;
    const bool menuList = m_view.menuList;
    m_view = View{};
    if (m_level == kMenu) {
        if (m_moreKeys == 0) m_view.menuList = true;
        else if (IoModuleShown()) m_view.ioModule = true;
        else if (m_subPage == kNone) m_view.edit = true;
        else if (m_subPage == kTitlePage) m_view.title = true;
        else if (m_subPage == kLadderPage) m_view.ladder = true;
        else if (m_subPage == kIoProgramPage) m_view.ioProgram = true;
        else if (m_subPage == kMessagePage) m_view.message = true;
    } else {
        m_view.menuList = menuList;
        if (m_level == kLadder) m_view.ladder = true;
        else if (m_level == kDiagnosis) (m_title.Index() == PlcTitleScreen::kStatus ? m_view.status : m_view.title) = true;
        else if (m_level == kParameters) m_view.prm = true;
    }
    for (auto [page, shown] : {std::pair{m_ladder, m_view.ladder}, {m_ioModule, m_view.ioModule}, {m_ioProgram, m_view.ioProgram}})
        if (page) page->SetShown(shown);
    if (m_view.ladder) {
        m_crt.ShowStatusLine(false);
        if (m_ladder) m_ladder->Refresh(m_level == kLadder ? 1 : 0);
    } else if (m_view.ioProgram && m_ioProgram) {
        m_ioProgram->UpdateHeader();
        m_ioProgram->UpdateSoftKeys();
    } else if (m_view.title && m_level == kDiagnosis) {
        m_title.Refresh(m_crt);
    } else if (m_view.status) {
        m_status.ShowPage();
        m_status.SetSoftKeys(m_crt);
        m_status.SetTitle(m_crt);
    } else if (m_view.prm) {
        m_prm.SetSoftKeys(m_crt);
        m_prm.ShowPage();
    }
}

void PlcMenu::UpdateHeader() {
    // The edit list has no header of its own: it keeps the menu's, not the one of a page left.
    if (m_level == kMenu && (m_moreKeys == 0 || m_subPage == kNone)) {
        m_crt.SetTitle("PMC CONTROL SYSTEM MENU");
        m_crt.SetProgramNumber("MONIT");
        m_crt.SetSequenceNumber("RUN");
    } else if (m_level == kMenu) {
        if (m_subPage == kTitlePage) m_title.SetHeader(m_crt);
        else if (m_subPage == kIoProgramPage && m_ioProgram) m_ioProgram->UpdateHeader();
    } else if (m_level == kLadder) {
        // PMCLAD: the ladder's own heading, not the menu's it was reached from.
        m_crt.SetTitle("DYNAMIC LADDER DISPLAY");
        m_crt.SetProgramNumber("MONIT");
        m_crt.SetSequenceNumber("RUN");
        if (m_ladder) m_ladder->UpdateHeader();
    } else if (m_level == kDiagnosis) {
        if (m_title.Index() == PlcTitleScreen::kStatus) m_status.SetTitle(m_crt);
        else m_title.SetHeader(m_crt);
    } else if (m_level == kParameters) {
        m_prm.SetHeader(m_crt);
    }
}

void PlcMenu::Dispatch(int n) {
    // n 6 is the continuation key.
    if (m_subPage == kTitlePage) {
        if (n <= 5) m_title.OnSoftKey(n);
    } else if (m_subPage == kLadderPage) {
        if (m_ladder) m_ladder->OnSoftKey(n);
    } else if (m_subPage == kIoProgramPage) {
        if (n <= 5 && m_ioProgram) m_ioProgram->OnSoftKey(n);
    }
    // Nothing else: the edit list ignores every key.
}

void PlcMenu::OnSoftKey(int n) {
    if (n < 1 || n > 5) return;
    switch (m_level) {
    case kIdle:
        if (n <= 3) m_level = kMenu;
        return;
    case kMenu:
        if (m_moreKeys == 0) {
            if (n == 1) m_level = kLadder;
            else if (n == 2) m_level = kDiagnosis;
            else if (n == 3) m_level = kParameters;
            // PMCPRM leaves the menu list under the parameter page.
            m_view.menuList = n == 3;
            return;
        }
        if (n == 1) {
            if (m_editMode == 1) {
                if (m_editStep == 1 && m_subPage != kLadderPage) m_editStep = 2;
                else if (m_editStep == 2 && m_ioModule) m_ioModule->OnInput();
            }
            if (m_subPage == kNone) {
                m_subPage = kTitlePage;
                return;
            }
        } else if (n == 2) {
            if (m_editMode == 0) {
                m_editMode = 1;
                m_editMore = 0;
                m_editStep = 1;
                return;
            }
            if (m_editStep == 2 && m_ioModule) m_ioModule->OnSearch();
            if (m_subPage == kNone) {
                m_subPage = kLadderPage;
                return;
            }
        } else if (n == 3) {
            if (m_subPage == kNone) {
                m_subPage = kIoProgramPage;
                return;
            }
        } else if (n == 4) {
            if (m_subPage == kNone) {
                // MESSAGE on the first edit row, SYSPRM on the second row.
                const bool message = m_editMode == 1 && m_editStep != 2 && m_editMore == 0;
                m_subPage = message ? kMessagePage : kIoProgramPage;
                return;
            }
            if (m_editStep == 2) return;
        } else if (m_subPage == kNone) {
            return;
        }
        // MODULE left the title page as the sub-page under the I/O module page, which takes
        // INPUT, SEARCH and DELETE itself; the title page must not turn to STATUS or ALARM.
        if (IoModuleShown()) return;
        Dispatch(n);
        return;
    case kLadder:
        if (m_ladder) m_ladder->OnSoftKey(n);
        return;
    case kDiagnosis:
        if (m_title.Index() == PlcTitleScreen::kStatus) m_status.OnSoftKey(n, m_crt);
        else m_title.OnSoftKey(n);
        return;
    case kParameters: m_prm.SelectTable(n); return;
    default: return;
    }
}

void PlcMenu::OnSoftKeyNext() {
    switch (m_level) {
    case kMenu:
        if (m_moreKeys == 0) {
            m_moreKeys = 1;
            return;
        }
        if (m_editMode == 1) {
            if (m_editStep == 0) m_editStep = 1;
            m_editMore = 1;
        }
        Dispatch(6);
        return;
    case kLadder:
        if (m_ladder) m_ladder->OnSoftKey(6);
        return;
    case kDiagnosis:
        if (m_title.Index() == PlcTitleScreen::kStatus) m_status.OnSoftKey(6, m_crt);
        return;
    default: return;
    }
}

void PlcMenu::OnSoftKeyReturn() {
    if (m_level == kMenu) {
        if (m_moreKeys == 0) {
            m_editStep = 0;
        } else if (m_editMode == 1 && m_editMore == 1) {
            const int ladderLevel = m_ladder ? m_ladder->SoftKeyLevel() : 0;
            const bool secondRow = m_ladder && m_ladder->SecondRow();
            if ((m_subPage == kLadderPage && ladderLevel > 0) || (ladderLevel == 0 && secondRow)) {
                m_ladder->OnSoftKeyReturn();
            } else {
                m_editMore = 0;
                m_editStep = 1;
                m_subPage = kNone;
            }
        } else if (m_editMode == 1) {
            m_editMode = 0;
            m_editStep = 1;
            m_subPage = kNone;
        } else if (m_subPage == kNone) {
            m_moreKeys = 0;
        } else {
            m_subPage = kNone;
            if (m_editStep == 1) m_editMore = 0;
        }
    } else if (m_level == kLadder) {
        if (m_ladder && m_ladder->SoftKeyLevel() > 0) m_ladder->OnSoftKeyReturn();
        else m_level = kMenu;
    } else if (m_level == kDiagnosis) {
        if (m_title.Index() == PlcTitleScreen::kTitle) m_level = kMenu;
        else if (m_title.Index() == PlcTitleScreen::kStatus) m_status.Force() ? m_status.ClearForce() : m_title.Reset();
    } else if (m_level == kParameters) {
        if (m_prm.Table() != PlcPrmScreen::kTimer) m_prm.ResetTable();
        else if (m_moreKeys == 0) m_level = kMenu;
        else if (m_subPage == kTitlePage) m_subPage = kNone;
        else m_moreKeys = 0;
    }
    Refresh();
}

bool PlcMenu::OnGroupReturn() {
    const int title = m_title.Index();
    if (title != PlcTitleScreen::kTitle) {
        OnSoftKeyReturn();
        return title != PlcTitleScreen::kStatus;
    }
    if (m_moreKeys == 1 || m_level != kMenu) {
        OnSoftKeyReturn();
        return false;
    }
    return true;
}

IPlcSubPage* PlcMenu::ForwardTarget() {
    if (m_level == kMenu) {
        if (m_moreKeys == 0) return nullptr;
        if (IoModuleShown()) return m_ioModule;
        if (m_subPage == kLadderPage) return m_ladder;
        if (m_subPage == kIoProgramPage) return m_ioProgram;
        return nullptr;  // the title page takes no such key
    }
    if (m_level == kLadder) return m_ladder;
    return nullptr;
}

void PlcMenu::OnKey(int key) {
    if (m_level == kDiagnosis && m_title.Index() == PlcTitleScreen::kStatus) {
        m_status.OnKey(key);
        return;
    }
    if (IPlcSubPage* page = ForwardTarget()) page->OnKey(key);
}

}  // namespace fanuc0i
