// The HNC-21T window in a language chosen while it stands: its fixed texts, the soft keys, the
// menu title and the pages' own texts in the new language.
#include "controllers/hnc21t/HNC21Sys.h"

#include "controllers/hnc21t/pages/HncCoordPage.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/pages/gui/HNC21PageMnt.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "ui/ColorStaticST.h"

#include <QEvent>

void CHNC21Sys::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ApplyLanguage();
    kt::MessageWindow<QDialog>::changeEvent(event);
}

void CHNC21Sys::ApplyLanguage() {
    // The title sets its own width: it goes through the panel.
    const std::string title = hnc21t::ScreenTextSource(m_infoPanel->Title()->GetText());
    for (CColorStaticST* label : findChildren<CColorStaticST*>()) {
        const std::string source = hnc21t::ScreenTextSource(label->GetText());
        if (!source.empty()) label->SetText(hnc21t::ScreenText(source));
    }
    if (!title.empty()) SetInputPrompt(hnc21t::ScreenText(title));
    // An open submenu keeps its place, its columns as wide as the new texts.
    m_submenu->FitColumns();
    if (m_submenu->isVisible()) m_submenu->resize(m_submenu->BoxWidth(), m_submenu->BoxHeight());
    if (m_mdiRun) m_mdiRun->ApplyLanguage();
    if (m_coordPage) m_coordPage->ShowPage();
    m_statePanel->SetPositionTitle(hnc21t::PositionTitle(m_positionKind, m_coordinateSystem));
    m_monitor->ShowValueTitle();
    UpdateMenu();
    RefreshScreen();
}
