/*
 * Moves a cursor through a parameter grid by key, writes typed whole numbers into it and builds
 * the page title, while its own painting fills just the background.
 */
#include "controllers/fanuc0im/Fanuc0iOffsetParaPage.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/StateParamData.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/KeyInBuffer.h"
#include "controllers/fanuc0im/offsets/OftKeys.h"
#include "platform/Codepage.h"
#include "state/StateParams.h"

#include <QPainter>


CFanuc0iOffsetParaPage::CFanuc0iOffsetParaPage(QWidget* parent) : QWidget(parent) {}

bool CFanuc0iOffsetParaPage::OnKey(int key) {
    using namespace fanuc0i;
    // Asked before the grid moves, since the answer may depend on where the cursor stood when the
    // key came.
    const bool leave = fanuc0im::ParamPageLeaves(m_grid, key);
    switch (key) {
    case kKeyPageUp: m_grid.PrevPage(); break;
    case kKeyPageDown: m_grid.NextPage(); break;
    case kKeyLeft: m_grid.MoveLeft(); break;
    case kKeyRight: m_grid.MoveRight(); break;
    case kKeyUp: m_grid.CursorUp(); break;
    case kKeyDown: m_grid.CursorDown(); break;
    // A key not handled here changes nothing and does not leave the page.
    default: return false;
    }
    m_entered = true;
    update();
    return leave;
}

bool CFanuc0iOffsetParaPage::OnInput(const std::string& keyIn) {
    int value = 0;
    if (!g_pStateParams || !CKeyInBuffer::ReadInteger(keyIn, value)) return false;
    fanuc0i::CStateParamData data;
    // The number is written out afresh, so a typed 007 that reads as 7 reaches the grid as "7". A
    // refused value ends here, before anything is applied or redrawn.
    if (!m_grid.InputValue(std::to_string(value), data)) return false;
    g_pStateParams->ApplyLanguageParam(0);
    update();
    return true;
}

std::string CFanuc0iOffsetParaPage::TitleText() const {
    return fanuc0im::ParamPageTitle(g_LangFanucPages.GetValueNoMark("CFanuc0iOffsetParaPage", "CRTTITLE"), m_grid.GroupName());
}

void CFanuc0iOffsetParaPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 195, 203));
}
