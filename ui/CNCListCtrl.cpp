#include "ui/CNCListCtrl.h"

#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"

#include <QPainter>

CCNCListCtrl::CCNCListCtrl(QWidget* parent) : CReportListCtrl(parent), m_cncHeader(new CCNCHeaderCtrl) {
    InstallHeader(m_cncHeader);
    ModifyStyle(LVS_SMALLICON | LVS_SHOWSELALWAYS, LVS_REPORT | LVS_OWNERDRAWFIXED);
    SetMouseInput(false);  // driven by the panel's keys
    m_smallFont = kt::MappedFont("Arial");
    m_smallFont.setPixelSize(8);
    m_smallFont.setWeight(QFont::Normal);
}

void CCNCListCtrl::SetColors(kt::COLORREF normalText, kt::COLORREF normalBk, kt::COLORREF selectedText,
                             kt::COLORREF selectedBk, kt::COLORREF headerBk, kt::COLORREF headerText) {
    m_normalText = normalText;
    m_normalBk = normalBk;
    m_selectedText = selectedText;
    m_selectedBk = selectedBk;
    m_cncHeader->SetColors(headerText, headerBk);
    update();
}

void CCNCListCtrl::SetListFont(const QFont& font) {
    m_rowFont = font;
    update();
}

void CCNCListCtrl::SetRowHeight(int height) {
    m_rowHeight = height;
    RemeasureRows();
}

void CCNCListCtrl::SetSingleTitle(bool single) { m_cncHeader->SetSingleTitle(single); }

int CCNCListCtrl::MeasureItemHeight() const { return m_rowHeight; }

int CCNCListCtrl::GetPageCount() const {
    int perPage = GetCountPerPage();
    return (GetItemCount() + perPage - 1) / perPage;
}

// Pages start at whole multiples of the rows per page, so paging never drifts off the page
// boundaries, whichever row was selected.
void CCNCListCtrl::GoToPage(int page, int item) {
    int perPage = GetCountPerPage();
    Scroll(0, ((page - 1) * perPage - GetTopIndex()) * RowHeight());
    m_page = page;
    int row = item == -1 ? GetTopIndex() : item;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int CCNCListCtrl::PageUp(int item) {
    if (m_page > 1) GoToPage(m_page - 1, item);
    return m_page;
}

int CCNCListCtrl::PageDown(int item) {
    if (m_page < GetPageCount()) GoToPage(m_page + 1, item);
    return m_page;
}

void CCNCListCtrl::EraseBackground(QPainter& painter) { painter.fillRect(rect(), kt::ToQColor(m_normalBk)); }

void CCNCListCtrl::DrawItem(QPainter& p, int row, QRect, unsigned state) {
    bool selected = state & LVIS_SELECTED;
    int format = LVCFMT_LEFT;
    GetColumnFormat(1, &format);
    Qt::Alignment align = AlignmentOfFormat(format);
    if (m_useSmallFont) p.setFont(m_smallFont);
    else if (m_rowFont) p.setFont(*m_rowFont);
    QFontMetrics metrics(p.font());

    auto cell = [&](QRect r, bool highlighted, int flags, int column) {
        p.fillRect(r, kt::ToQColor(highlighted ? m_selectedBk : m_normalBk));
        p.setPen(kt::ToQColor(highlighted ? m_selectedText : m_normalText));
        QString text = kt::FromCp936(GetItemText(row, column));
        if (flags & Qt::TextSingleLine) text = metrics.elidedText(text, Qt::ElideRight, r.width());
        p.drawText(r, flags, text);
    };
    if (selected) m_selectedRow = row;
    cell(GetLabelRect(row), selected && m_currentColumn == 0, int(align | Qt::AlignTop) | Qt::TextSingleLine, 0);
    for (int column = 1; column < ColumnCount(); ++column) {
        int flags = m_wrapped ? int(align | Qt::AlignTop) | Qt::TextWordWrap
                              : int(align | Qt::AlignVCenter) | Qt::TextSingleLine;
        cell(GetSubItemRect(row, column), selected && column == m_currentColumn, flags, column);
    }
}

