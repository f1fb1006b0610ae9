/*
 * A tree widget dressed as a flat report table, filled and read with CP936 texts. Columns are
 * inserted first, since each new row takes its cell alignments from properties that InsertColumn
 * leaves on the widget; FitColumns comes after the rows, as it measures their texts. Mouse presses
 * and selection changes reach the owner through two optional callbacks, and drawRow paints
 * unselected rows in the colours given to SetColors.
 */
#include "sharedlib/dialogs/ReportList.h"
#include <vector>
#include <algorithm>
#include <QStyle>

#include "platform/Codepage.h"
#include "platform/gui/Colors.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

CReportList::CReportList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    // A QTreeWidget starts with one column; from zero, InsertColumn can add each column itself.
    setColumnCount(0);
    // Grid lines between the cells; the selected row keeps the selection colours (also when the
    // list has no focus, as a list with "selection always shown" does).
    setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }"
        "QTreeView::item:selected { background: #3874d8; color: white; }"));
    // The signal also follows mouse presses and SelectRow, so a press on a new row calls
    // selectionMoved first and clicked after it.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (selectionMoved) selectionMoved();
    });
}

void CReportList::InsertColumn(int column, const std::string& heading, int width, Align align) {
    if (column > columnCount()) column = columnCount();
    setColumnCount(columnCount() + 1);
    QTreeWidgetItem* head = headerItem();
    // Headings move right starting from the end, so that none is overwritten before it is copied:
    // with A, B, C and column 1, C goes to 3 and B to 2, and then 1 is free.
    for (int c = columnCount() - 1; c > column; --c) head->setText(c, head->text(c - 1));
    head->setText(column, kt::FromCp936(heading));
    Qt::Alignment a = align == kCentre ? Qt::AlignHCenter : align == kRight ? Qt::AlignRight : Qt::AlignLeft;
    head->setTextAlignment(column, a | Qt::AlignVCenter);
    setColumnWidth(column, width);
    setProperty(("align" + std::to_string(column)).c_str(), static_cast<int>(a));
}

int CReportList::InsertItem(int row, const std::string& text, bool selected) {
    if (row < 0 || row > topLevelItemCount()) row = topLevelItemCount();
    auto* item = new QTreeWidgetItem;
    for (int c = 0; c < columnCount(); ++c) {
        QVariant a = property(("align" + std::to_string(c)).c_str());
        item->setTextAlignment(c, (a.isValid() ? Qt::Alignment(a.toInt()) : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    item->setText(0, kt::FromCp936(text));
    insertTopLevelItem(row, item);
    if (selected) {
        // Selecting a row while the list is filled must not call selectionMoved, so the list's own
        // signals are held until the block ends.
        QSignalBlocker block(this);
        clearSelection();
        item->setSelected(true);
        setCurrentItem(item);
    }
    return row;
}

void CReportList::SetItemText(int row, int column, const std::string& text) {
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, kt::FromCp936(text));
}

std::string CReportList::GetItemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? kt::ToCp936(item->text(column)) : std::string();
}

int CReportList::GetFirstSelected() const {
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (topLevelItem(row)->isSelected()) return row;
    return -1;
}

void CReportList::SelectRow(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    clearSelection();
    item->setSelected(true);
    setCurrentItem(item);
}

int CReportList::ListWidth() const {
    // The scroll bar's width is taken off even while no bar shows, so that one appearing later
    // does not leave the columns too wide.
    return std::max(0, width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

void CReportList::FitColumns() {
    const int n = columnCount();
    if (n == 0) return;
    std::vector<int> need, base;
    int needed = 0;
    for (int c = 0; c < n; ++c) {
        need.push_back(std::max(sizeHintForColumn(c), header()->sectionSizeHint(c)));
        base.push_back(std::max(1, columnWidth(c)));
        needed += need.back();
    }
    const int avail = ListWidth();
    if (needed > avail) {
        for (int c = 0; c < n; ++c) setColumnWidth(c, need[size_t(c)]);
        return;
    }
    // Each column its share of the room by the width asked for, never less than it needs; the
    // room the needy columns take comes from the others.
    std::vector<bool> atNeed(static_cast<size_t>(n), false);
    std::vector<int> width(static_cast<size_t>(n));
    // A column whose share is too small is pinned at its need, and the pass repeats with less room
    // for the rest. With 300 pixels, equal bases and needs of 150, 50 and 50, the first pass gives
    // 100 each and pins column 0; the second gives 150, 75 and 75. Each repeat pins at least one
    // more column, so the loop ends.
    for (bool again = true; again;) {
        again = false;
        int room = avail, shares = 0;
        for (int c = 0; c < n; ++c) {
            if (atNeed[size_t(c)])
                room -= need[size_t(c)];
            else
                shares += base[size_t(c)];
        }
        for (int c = 0; c < n; ++c) {
            width[size_t(c)] = atNeed[size_t(c)] ? need[size_t(c)] : base[size_t(c)] * room / std::max(1, shares);
            if (width[size_t(c)] < need[size_t(c)]) atNeed[size_t(c)] = again = true;
        }
    }
    int used = 0;
    for (int w : width) used += w;
    width.back() += std::max(0, avail - used);  // what rounding left
    for (int c = 0; c < n; ++c) setColumnWidth(c, width[size_t(c)]);
}

void CReportList::SetColors(unsigned text, unsigned background) {
    m_colored = true;
    m_text = text;
    m_background = background;
    viewport()->update();
}

void CReportList::mousePressEvent(QMouseEvent* event) {
    // A press beside the rows clears the selection, as a report list does.
    if (!itemAt(event->position().toPoint())) clearSelection();
    // The base class changes the selection first, so that the owner's clicked handler reads the
    // new row from GetFirstSelected.
    QTreeWidget::mousePressEvent(event);
    if (clicked) clicked();
}

void CReportList::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (m_colored && !selectionModel()->isSelected(index)) {
        // The base call draws the texts over this fill, so the fill has to come first. Selected
        // rows skip it and keep the selection colours.
        painter->fillRect(option.rect, kt::ToQColor(m_background));
        QStyleOptionViewItem colored(option);
        colored.palette.setColor(QPalette::Text, kt::ToQColor(m_text));
        QTreeWidget::drawRow(painter, colored, index);
        return;
    }
    QTreeWidget::drawRow(painter, option, index);
}
