// The HNC-21T window's MDI run after its block: what the block typed is spent.
#include "controllers/hnc21t/HNC21Sys.h"

#include "controllers/hnc21t/pages/HncMdiRunPage.h"

void CHNC21Sys::SpendMdiWords() {
    if (!m_mdiRun) return;
    m_mdiRun->SpendWords();
    m_mdiText.clear();
    m_mdiPoints.clear();
    RepaintMdiPages();
    UpdateMenu();
}
