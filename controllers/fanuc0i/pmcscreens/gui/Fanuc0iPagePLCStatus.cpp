#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCStatus.h"

#include "controllers/fanuc0i/pmcscreens/PlcStatusScreen.h"
#include "controllers/fanuc0i/pmcscreens/gui/PmcLists.h"
#include "ui/SkinListCtrl.h"

#include <QResizeEvent>

#include <algorithm>

namespace {
constexpr int kHeaderHeight = 18;
}  // namespace

CFanuc0iPagePLCStatus::CFanuc0iPagePLCStatus(fanuc0i::PlcStatusScreen& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen), m_list(new CSkinListCtrl(this)) {
    fanuc0i::PaintPmcBackground(*this);
    m_list->InitFlatScrollBars();
    m_list->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0));
    m_list->SetRowHeight(10);
    for (int c = 0; c < fanuc0i::PlcStatusScreen::kColumns; ++c) m_list->InsertColumn(c, "", LVCFMT_LEFT, 40);
    m_list->SetColumnCount(fanuc0i::PlcStatusScreen::kColumns);
    m_list->SetCursorCell(-1, 1);
    m_screen.SetChanged([this] { Show(); });
    Show();
}

void CFanuc0iPagePLCStatus::SetPageFont(const QFont& font) { m_list->setFont(font); }

void CFanuc0iPagePLCStatus::Show() {
    fanuc0i::FillListCells(*m_list, m_screen.Cells());
    m_list->SetCursorCell(m_screen.HotCellRow(), m_screen.HotCellColumn());
    m_list->SetHighlightRange(m_screen.MarkFirst(), m_screen.MarkLast());
    ShowLastByte();
}

void CFanuc0iPagePLCStatus::ShowLastByte() {
    // On a screen lower than the eighteen rows (the lathe's) the blank first row scrolls away, so
    // the page's last byte and the force cursor on it stay in view.
    m_list->EnsureVisible(fanuc0i::PlcStatusScreen::kListRows - 1);
    if (m_screen.Force()) m_list->EnsureVisible(m_screen.HotRow());
}

void CFanuc0iPagePLCStatus::resizeEvent(QResizeEvent*) {
    // Column 0 a tenth of the width and 10 pixels more, the others a tenth less 10.
    const int tenth = width() / 10;
    m_list->SetColumnWidth(0, tenth + 10);
    for (int c = 1; c < fanuc0i::PlcStatusScreen::kColumns; ++c) m_list->SetColumnWidth(c, tenth - 10);
    // All eighteen rows where the page has room, so the last byte of a page is never cut off; the
    // empty heading gives way first.
    const int rows = fanuc0i::PlcStatusScreen::kListRows * m_list->RowHeight() + 2;
    m_list->SetHeaderHeight(std::clamp(height() - rows, 0, kHeaderHeight));
    m_list->setGeometry(0, 0, width(), std::max({0, height() - 15, std::min(rows + m_list->HeaderHeight(), height())}));
    m_list->show();
    ShowLastByte();
}
