#pragma once
// The HNC-21T window's road to the menu manager of the active selector, for the files of the
// window that hand a key or a refresh to it.
#include "controllers/hnc21t/HNC21Sys.h"
#include "controllers/hnc21t/menus/HNC21MngAuto.h"
#include "controllers/hnc21t/menus/HNC21MngMDI.h"
#include "controllers/hnc21t/menus/HNC21MngMain.h"
#include "controllers/hnc21t/menus/HNC21MngPLC.h"
#include "controllers/hnc21t/menus/HNC21MngParam.h"
#include "controllers/hnc21t/menus/HNC21MngPrgEdit.h"

// The main, the AUTO, the program edit, the PLC and the parameter menu are classes of their
// own; the other selectors are slots. A manager put in with SetManager takes its selector.
template <class F>
void CHNC21Sys::WithActiveManager(F&& f) {
    switch (m_activeManager) {
    case hnc21t::kMainMenu: f(*m_mngMain); break;
    case hnc21t::kAutoMenu: f(*m_mngAuto); break;
    case hnc21t::kEditMenu: f(*m_mngEdit); break;
    case hnc21t::kPlcMenu:
        if (CHNC21MenuManager* manager = Manager(m_activeManager)) f(*manager);
        else f(*m_mngPlc);
        break;
    case hnc21t::kParamMenu:
        if (CHNC21MenuManager* manager = Manager(m_activeManager)) f(*manager);
        else f(*m_mngParam);
        break;
    case hnc21t::kMdiMenu:
        if (m_mngMdi) {
            f(*m_mngMdi);
            break;
        }
        [[fallthrough]];
    default:
        if (CHNC21MenuManager* manager = Manager(m_activeManager)) f(*manager);
        break;
    }
}
