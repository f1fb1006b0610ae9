/*
 * Keeps columns and rows of text, lays them out under a header window and paints the rows in view.
 * Changes to the number of columns or rows, to widths or to the size go through Relayout, which
 * measures the row height, places header and scroll bar and brings the top row back into range.
 * Scroll bar, wheel and keys all move the view through SetTop, so m_top and the bar stay equal.
 * The header holds no column data of its own but reads the list's through m_list.
 */
#include "ui/ReportListCtrl.h"

#include "platform/Codepage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

Qt::Alignment AlignmentOfFormat(int format) {
    // Only the two low bits choose the alignment, so other format bits are ignored: 5 & 3 is 1,
    // which is right. The values 0 and 3 both end up left.
    switch (format & 3) {
    case LVCFMT_RIGHT: return Qt::AlignRight;
    case LVCFMT_CENTER: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

int CListHeaderCtrl::GetItemCount() const { return m_list ? m_list->ColumnCount() : 0; }

std::string CListHeaderCtrl::GetItemText(int item) const {
    if (!m_list || item < 0 || item >= m_list->ColumnCount()) return {};
    return m_list->m_columns[size_t(item)].title.substr(0, 255);
}

int CListHeaderCtrl::GetItemFormat(int item) const {
    int format = LVCFMT_LEFT;
    if (m_list) m_list->GetColumnFormat(item, &format);
    return format;
}

QRect CListHeaderCtrl::GetItemRect(int item) const {
    if (!m_list || item < 0 || item >= m_list->ColumnCount()) return {};
    // Starting at -m_scrollX keeps the header in step with the rows: scrolled by 30 with widths of
    // 80, column 1 starts at x 50.
    int x = -m_list->m_scrollX;
    for (int i = 0; i < item; ++i) x += m_list->m_columns[size_t(i)].width;
    return QRect(x, 0, m_list->m_columns[size_t(item)].width, height());
}

void CListHeaderCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kt::ButtonFaceColor()));
    p.setPen(kt::ToQColor(kt::ButtonTextColor()));
    for (int i = 0; i < GetItemCount(); ++i) {
        QRect r = GetItemRect(i);
        p.drawText(r.adjusted(4, 0, -4, 0), AlignmentOfFormat(GetItemFormat(i)) | Qt::AlignVCenter,
                   kt::FromCp936(GetItemText(i)));
        p.drawLine(r.topRight(), r.bottomRight());
    }
}

void CListHeaderCtrl::mousePressEvent(QMouseEvent* event) { event->accept(); }
void CListHeaderCtrl::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void CListHeaderCtrl::wheelEvent(QWheelEvent* event) { event->accept(); }

CReportListCtrl::CReportListCtrl(QWidget* parent) : MessageWindow<QWidget>(parent) {
    setFocusPolicy(Qt::StrongFocus);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_vbar->hide();
    // The bar emits actionTriggered for user actions but not for setValue, so scrolling by code
    // does not call OnScrollRequest.
    QObject::connect(m_vbar, &QScrollBar::actionTriggered, this, [this](int) { OnScrollRequest(); });
    QObject::connect(m_vbar, &QScrollBar::valueChanged, this, [this](int v) { SetTop(v); });
    // Comes after the scroll bar is made because InstallHeader calls Relayout, which uses m_vbar.
    // During construction the base MeasureItemHeight runs, so a derived height counts only from a
    // later layout.
    InstallHeader(new CListHeaderCtrl(this));
}

CReportListCtrl::~CReportListCtrl() = default;

void CReportListCtrl::InstallHeader(CListHeaderCtrl* header) {
    delete m_header;
    m_header = header;
    m_header->setParent(this);
    m_header->m_list = this;
    // setParent hides a widget, hence the explicit show; without it HeaderHeight would answer 0.
    m_header->show();
    Relayout();
}

void CReportListCtrl::SetHeaderHeight(int height) {
    m_headerHeight = std::max(0, height);
    Relayout();
}

// Tests isHidden and not isVisible, so the header's height already counts while the list itself
// has not been shown yet.
int CReportListCtrl::HeaderHeight() const { return m_header && !m_header->isHidden() ? m_headerHeight : 0; }

int CReportListCtrl::InsertColumn(int column, const std::string& title, int format, int width) {
    if (column < 0) return -1;
    column = std::min(column, ColumnCount());
    m_columns.insert(m_columns.begin() + column, Column{title, format, std::max(0, width)});
    // A row stores texts only up to the last cell that was set. Rows that end before the new
    // column need no shift, since GetItemText answers an empty string for cells beyond the end.
    for (Row& row : m_rows)
        if (size_t(column) <= row.texts.size()) row.texts.insert(row.texts.begin() + column, std::string());
    Relayout();
    return column;
}

bool CReportListCtrl::SetColumnTitle(int column, const std::string& title) {
    if (column < 0 || column >= ColumnCount()) return false;
    m_columns[size_t(column)].title = title;
    if (m_header) m_header->update();
    return true;
}

std::string CReportListCtrl::GetColumnTitle(int column) const {
    return column >= 0 && column < ColumnCount() ? m_columns[size_t(column)].title : std::string();
}

bool CReportListCtrl::DeleteColumn(int column) {
    if (column < 0 || column >= ColumnCount()) return false;
    m_columns.erase(m_columns.begin() + column);
    // Rows too short to have a cell in this column stay unchanged; in the others, later texts move
    // left with their columns.
    for (Row& row : m_rows)
        if (size_t(column) < row.texts.size()) row.texts.erase(row.texts.begin() + column);
    Relayout();
    return true;
}

int CReportListCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < ColumnCount() ? m_columns[size_t(column)].width : 0;
}

bool CReportListCtrl::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= ColumnCount()) return false;
    m_columns[size_t(column)].width = std::max(0, width);
    Relayout();
    return true;
}

bool CReportListCtrl::GetColumnFormat(int column, int* format) const {
    if (column < 0 || column >= ColumnCount()) return false;
    if (format) *format = m_columns[size_t(column)].format;
    return true;
}

int CReportListCtrl::InsertItem(int row, const std::string& text) {
    if (row < 0) return -1;
    row = std::min(row, GetItemCount());
    Row r;
    r.texts.push_back(text);
    m_rows.insert(m_rows.begin() + row, std::move(r));
    Relayout();
    return row;
}

bool CReportListCtrl::DeleteItem(int row) {
    if (row < 0 || row >= GetItemCount()) return false;
    m_rows.erase(m_rows.begin() + row);
    Relayout();
    return true;
}

void CReportListCtrl::DeleteAllItems() {
    m_rows.clear();
    // Set directly; Relayout then shrinks the bar's range to 0, which resets its value as well.
    m_top = 0;
    Relayout();
}

bool CReportListCtrl::SetItemText(int row, int column, const std::string& text) {
    // Column 0 is accepted even when there are no columns, which matches DrawItem: it paints that
    // text across the row's bounds.
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= std::max(1, ColumnCount())) return false;
    auto& texts = m_rows[size_t(row)].texts;
    if (texts.size() <= size_t(column)) texts.resize(size_t(column) + 1);
    texts[size_t(column)] = text;
    update();
    return true;
}

std::string CReportListCtrl::GetItemText(int row, int column) const {
    if (row < 0 || row >= GetItemCount() || column < 0) return {};
    const auto& texts = m_rows[size_t(row)].texts;
    return size_t(column) < texts.size() ? texts[size_t(column)] : std::string();
}

bool CReportListCtrl::SetItemData(int row, std::uintptr_t data) {
    if (row < 0 || row >= GetItemCount()) return false;
    m_rows[size_t(row)].data = data;
    return true;
}

std::uintptr_t CReportListCtrl::GetItemData(int row) const {
    return row >= 0 && row < GetItemCount() ? m_rows[size_t(row)].data : 0;
}

bool CReportListCtrl::SetItemState(int row, unsigned state, unsigned mask) {
    if (row < 0 || row >= GetItemCount()) return false;
    // These are the bits that only one row may hold. Focus is unique in every list, selection only
    // with LVS_SINGLESEL: setting both bits in a multiple-selection list takes just the focus from
    // the other rows.
    unsigned taken = state & mask & (LVIS_FOCUSED | (m_style & LVS_SINGLESEL ? LVIS_SELECTED : 0u));
    if (taken)
        for (Row& r : m_rows) r.state &= ~taken;
    unsigned& s = m_rows[size_t(row)].state;
    // Bits outside the mask survive: a focused row (1) given state 2 with mask 2 becomes 3.
    s = (s & ~mask) | (state & mask);
    update();
    return true;
}

unsigned CReportListCtrl::GetItemState(int row, unsigned mask) const {
    return row >= 0 && row < GetItemCount() ? m_rows[size_t(row)].state & mask : 0;
}

int CReportListCtrl::GetNextSelected() const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_rows[size_t(i)].state & LVIS_SELECTED) return i;
    return -1;
}

int CReportListCtrl::MeasureItemHeight() const { return fontMetrics().height() + 2; }

// At least 1, because the page count, HitTest and Scroll divide by it, and an overriding
// MeasureItemHeight may answer 0.
int CReportListCtrl::RowHeight() const { return std::max(1, m_rowHeight); }

void CReportListCtrl::RemeasureRows() { Relayout(); }

QRect CReportListCtrl::ClientRect() const {
    int w = width() - (m_vbar->isVisible() ? m_vbar->width() : 0);
    return QRect(0, HeaderHeight(), std::max(0, w), std::max(0, height() - HeaderHeight()));
}

int CReportListCtrl::GetCountPerPage() const { return std::max(1, ClientRect().height() / RowHeight()); }

QRect CReportListCtrl::GetItemRect(int row) const {
    int total = 0;
    for (const Column& c : m_columns) total += c.width;
    QRect client = ClientRect();
    // The row is not checked; rows scrolled out of view get positions outside the client area.
    // With a header of 18, top row 10 and height 20, row 12 starts at y 58.
    return QRect(-m_scrollX, client.top() + (row - m_top) * RowHeight(), total, RowHeight());
}

QRect CReportListCtrl::GetSubItemRect(int row, int column) const {
    if (column < 0 || column >= ColumnCount()) return {};
    QRect bounds = GetItemRect(row);
    int x = bounds.left();
    for (int i = 0; i < column; ++i) x += m_columns[size_t(i)].width;
    return QRect(x, bounds.top(), m_columns[size_t(column)].width, bounds.height());
}

QRect CReportListCtrl::GetLabelRect(int row) const {
    QRect r = GetSubItemRect(row, 0);
    // Only the default rectangle for a missing column 0 is null; a column of width 0 keeps its own
    // rectangle because its height is not 0.
    return r.isNull() ? GetItemRect(row) : r;
}

int CReportListCtrl::HitTest(QPoint point) const {
    QRect client = ClientRect();
    if (!client.contains(point)) return -1;
    int row = m_top + (point.y() - client.top()) / RowHeight();
    // Besides the space below the last row, this rejects points to the right of the last column.
    if (row >= GetItemCount() || !GetItemRect(row).contains(point)) return -1;
    return row;
}

void CReportListCtrl::SetTop(int top) {
    // The last page stays full: 25 rows at 10 per page allow a top row of at most 15. A list
    // shorter than a page stays at 0.
    int maxTop = std::max(0, GetItemCount() - GetCountPerPage());
    top = std::clamp(top, 0, maxTop);
    if (top == m_top) return;
    // Must be stored before setValue, whose valueChanged signal calls SetTop again; the nested
    // call then finds the same top and returns.
    m_top = top;
    if (m_vbar->value() != top) m_vbar->setValue(top);
    update();
}

void CReportListCtrl::Scroll(int dx, int dy) {
    if (dy) SetTop(m_top + dy / RowHeight());
    if (dx) {
        m_scrollX = std::max(0, m_scrollX + dx);
        if (m_header) m_header->update();
        update();
    }
}

void CReportListCtrl::EnsureVisible(int row) {
    if (row < 0 || row >= GetItemCount()) return;
    // Moves as little as possible: a row above the view becomes the first line, one below it the
    // last. With 10 per page and top 0, row 12 gives top 3.
    if (row < m_top) SetTop(row);
    else if (row >= m_top + GetCountPerPage()) SetTop(row - GetCountPerPage() + 1);
}

void CReportListCtrl::EnableScrollBars(bool enable) { m_vbar->setEnabled(enable); }

bool CReportListCtrl::ScrollBarsEnabled() const { return m_vbar->isEnabled(); }

void CReportListCtrl::Relayout() {
    // Measured first, since the overflow test and the page count below depend on it.
    m_rowHeight = MeasureItemHeight();
    int headerHeight = HeaderHeight();
    int rowsArea = std::max(0, height() - headerHeight);
    bool overflow = GetItemCount() * RowHeight() > rowsArea;
    int barWidth = m_vbar->sizeHint().width();
    m_vbar->setVisible(overflow);
    if (overflow) m_vbar->setGeometry(width() - barWidth, headerHeight, barWidth, rowsArea);
    if (m_header) m_header->setGeometry(0, 0, width() - (overflow ? barWidth : 0), headerHeight);
    // The range has to be current before SetTop runs, or the bar would clamp the new value to its
    // old limits. SetTop(m_top) then pulls the view back when rows were deleted or the window
    // grew.
    m_vbar->setRange(0, std::max(0, GetItemCount() - GetCountPerPage()));
    m_vbar->setPageStep(GetCountPerPage());
    SetTop(m_top);
    if (m_header) m_header->update();
    update();
}

void CReportListCtrl::resizeEvent(QResizeEvent*) { Relayout(); }

void CReportListCtrl::EraseBackground(QPainter& painter) {
    painter.fillRect(rect(), kt::ToQColor(kt::SystemColor(QPalette::Base)));
}

void CReportListCtrl::DrawItem(QPainter& p, int row, QRect, unsigned state) {
    // Without focus the selection is painted only with LVS_SHOWSELALWAYS; the state bit itself is
    // not changed.
    bool selected = (state & LVIS_SELECTED) && (hasFocus() || (m_style & LVS_SHOWSELALWAYS));
    for (int c = 0; c < std::max(1, ColumnCount()); ++c) {
        QRect cell = c < ColumnCount() ? GetSubItemRect(row, c) : GetItemRect(row);
        if (selected) p.fillRect(cell, palette().highlight());
        p.setPen(selected ? palette().highlightedText().color() : palette().text().color());
        int format = LVCFMT_LEFT;
        GetColumnFormat(c, &format);
        // The 3-pixel padding on both sides is the 6 taken from the elision width, so the
        // shortened text fits the padded cell.
        p.drawText(cell.adjusted(3, 0, -3, 0), AlignmentOfFormat(format) | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(kt::FromCp936(GetItemText(row, c)), Qt::ElideRight, cell.width() - 6));
    }
}

void CReportListCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    EraseBackground(p);
    QRect client = ClientRect();
    p.setClipRect(client);
    // One row more than a page covers the partly visible row at the bottom: top 5 and 10 per page
    // paint rows 5 to 15, if they exist.
    int last = std::min(GetItemCount(), m_top + GetCountPerPage() + 1);
    for (int row = m_top; row < last; ++row) {
        // An overriding DrawItem can change pen, font or clipping without affecting the next row.
        p.save();
        DrawItem(p, row, GetItemRect(row), m_rows[size_t(row)].state);
        p.restore();
    }
}

void CReportListCtrl::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void CReportListCtrl::mousePressEvent(QMouseEvent* event) {
    // Accepted even with mouse input off, so that the click does not go on to the parent window.
    event->accept();
    if (!m_mouseInput) return;
    setFocus(Qt::MouseFocusReason);
    int row = HitTest(event->position().toPoint());
    if (row < 0 || event->button() != Qt::LeftButton) return;
    if (event->modifiers() & Qt::ControlModifier) {
        // The selection is toggled with a mask of its own, so the focus call that follows cannot
        // undo it.
        SetItemState(row, GetItemState(row, LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
        SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
        return;
    }
    // SetItemState clears the other rows' selection only in single-selection lists; for the rest a
    // plain click does it here.
    if (!(m_style & LVS_SINGLESEL))
        for (Row& r : m_rows) r.state &= ~LVIS_SELECTED;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CReportListCtrl::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!m_mouseInput || !m_vbar->isEnabled()) return;
    OnScrollRequest();
    // One wheel notch is 120 units and moves three rows; a delta of 240 moves the view up by six.
    int steps = event->angleDelta().y() / 120;
    SetTop(m_top - 3 * steps);
}

void CReportListCtrl::keyPressEvent(QKeyEvent* event) {
    int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (!step || GetItemCount() == 0) {
        MessageWindow<QWidget>::keyPressEvent(event);
        return;
    }
    // With no focused row, Down gives -1 + 1 = 0 and Up gives -2, clamped to 0, so either key
    // starts at the first row.
    int current = -1;
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_rows[size_t(i)].state & LVIS_FOCUSED) current = i;
    int row = std::clamp(current + step, 0, GetItemCount() - 1);
    if (!(m_style & LVS_SINGLESEL))
        for (Row& r : m_rows) r.state &= ~LVIS_SELECTED;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row);
}
