#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCMessage.h"

#include "controllers/fanuc0i/pmcscreens/gui/PmcLists.h"
#include "ui/CNCListCtrl.h"

CFanuc0iPagePLCMessage::CFanuc0iPagePLCMessage(QWidget* parent)
    : QWidget(parent), m_list(fanuc0i::MakePmcList(this, {{"NAME", 80}, {":", 10}, {"INFO.", 220}})) {
    // Its rows of name and text have no heading on the screen.
    m_list->SetHeaderHeight(0);
    fanuc0i::PaintPmcBackground(*this);
}

void CFanuc0iPagePLCMessage::SetPageFont(const QFont& font) { m_list->SetListFont(font); }

void CFanuc0iPagePLCMessage::Layout() {
    m_list->setGeometry(rect());
    m_list->show();
}
