/*
 * Keeps the column texts outside Qt's items: each item made by InsertItem gets a CTLItem record in
 * m_records, found by the item's pointer, and drawRow paints the row from that record.
 * InsertColumn grows m_columnCount, m_align and the header together, and painting and hit testing
 * rely on the three agreeing. Deleting has to drop records along with items, because the map's
 * keys are plain pointers. An item without a record is painted as an empty row, and the text
 * setters and getters pass over it.
 */
#include "server/controls/gui/TreeListCtrl.h"

#include "platform/Codepage.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

CTreeListCtrl::CTreeListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderLabels({QString()});
    setUniformRowHeights(true);
    // mouseDoubleClickEvent toggles the branch itself, depending on the column hit, so Qt's own
    // toggling is off.
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The column widths change the painted texts at once while the header is dragged.
    connect(header(), &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
}

CTreeListCtrl::~CTreeListCtrl() = default;

int CTreeListCtrl::InsertColumn(int position, const std::string& caption, int alignment, int width) {
    // An out-of-range position is moved to the nearest end: 9 with two columns becomes 2, which
    // appends, and 2 is what the caller gets back.
    position = std::clamp(position, 0, m_columnCount);
    QStringList captions;
    // Counts with m_columnCount, which is still 0 at the first insertion, so the blank caption set
    // by the constructor is not carried over.
    for (int i = 0; i < m_columnCount; ++i) captions << headerItem()->text(i);
    captions.insert(position, kt::FromCp936(caption));
    m_align.insert(m_align.begin() + position, alignment);
    ++m_columnCount;
    setColumnCount(m_columnCount);
    setHeaderLabels(captions);
    // The columns right of the new one have moved by one, so the header alignments are set again
    // for all of them.
    for (int i = 0; i < m_columnCount; ++i) {
        const Qt::Alignment a = m_align[i] == 1 ? Qt::AlignRight : (m_align[i] == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        headerItem()->setTextAlignment(i, a | Qt::AlignVCenter);
    }
    if (width >= 0) setColumnWidth(position, width);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(kBackground));
    setPalette(p);
    return position;
}

// The text goes into the record and not into the Qt item, so item->text(0) stays empty and
// GetItemText is the way to read it. insertAfter has to be a child of the same parent.
QTreeWidgetItem* CTreeListCtrl::InsertItem(const std::string& text, QTreeWidgetItem* parent, QTreeWidgetItem* insertAfter) {
    QTreeWidgetItem* item;
    if (parent)
        item = insertAfter ? new QTreeWidgetItem(parent, insertAfter) : new QTreeWidgetItem(parent);
    else
        item = insertAfter ? new QTreeWidgetItem(this, insertAfter) : new QTreeWidgetItem(this);
    auto record = std::make_unique<CTLItem>();
    record->text = text;
    const QColor c = palette().color(QPalette::WindowText);
    // Red sits in the low byte: red 255, green 128, blue 0 gives 0x0080FF. drawRow unpacks in the
    // same order. The colour is fixed here, so a later palette change does not reach existing
    // items.
    record->textColour = static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
    m_records[item] = std::move(record);
    ++m_itemCount;
    return item;
}

QTreeWidgetItem* CTreeListCtrl::InsertItem(const std::string& text, int image, int selectedImage, QTreeWidgetItem* parent,
                                           QTreeWidgetItem* insertAfter) {
    QTreeWidgetItem* item = InsertItem(text, parent, insertAfter);
    item->setData(0, Qt::UserRole + 1, image);
    item->setData(0, Qt::UserRole + 2, selectedImage);
    return item;
}

// Null or an unknown item gives nullptr. The record stays owned by m_records, so the pointer is
// good until the item is deleted.
const CTLItem* CTreeListCtrl::Record(const QTreeWidgetItem* item) const {
    auto it = m_records.find(item);
    return it == m_records.end() ? nullptr : it->second.get();
}

void CTreeListCtrl::SetItemText(QTreeWidgetItem* item, int column, const std::string& text) {
    auto it = m_records.find(item);
    if (it == m_records.end()) return;
    it->second->SetColumnText(column, text);
    viewport()->update(visualItemRect(item).adjusted(0, 0, viewport()->width(), 0));
}

std::string CTreeListCtrl::GetItemText(QTreeWidgetItem* item, int column) const {
    const CTLItem* record = Record(item);
    return record ? record->GetColumnText(column) : std::string();
}

// Passing redraw as false lets a caller change many items and repaint once at the end.
void CTreeListCtrl::SetItemBold(QTreeWidgetItem* item, bool bold, bool redraw) {
    auto it = m_records.find(item);
    if (it == m_records.end()) return;
    it->second->bold = bold;
    if (redraw) viewport()->update();
}

// Goes through the children first and must run before the item is deleted, since it reads the live
// tree. Records left behind would be keyed by freed pointers.
void CTreeListCtrl::ForgetSubtree(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) ForgetSubtree(item->child(i));
    m_records.erase(item);
}

bool CTreeListCtrl::DeleteItem(QTreeWidgetItem* item) {
    if (!item || !m_records.count(item)) return false;
    --m_itemCount;
    ForgetSubtree(item);
    delete item;
    return true;
}

bool CTreeListCtrl::DeleteAllItems() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Painting is held off until both the items and their records are gone.
    setUpdatesEnabled(false);
    clear();
    m_records.clear();
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    return true;
}

void CTreeListCtrl::SortChildren(int column, bool ascending, QTreeWidgetItem* parent) {
    QTreeWidgetItem* root = parent ? parent : invisibleRootItem();
    // Detaching the children empties one level; grandchildren travel with their parents. The
    // records are keyed by pointer, so GetItemText still works on the detached items. The stable
    // sort keeps equal texts in their old order.
    QList<QTreeWidgetItem*> children = root->takeChildren();
    std::stable_sort(children.begin(), children.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return TreeListCompare(GetItemText(a, column), GetItemText(b, column), ascending) < 0;
    });
    root->addChildren(children);
}

int CTreeListCtrl::ChildCount(QTreeWidgetItem* item) const { return item ? item->childCount() : 0; }

QTreeWidgetItem* CTreeListCtrl::FirstLeaf(QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    // A childless item starts from its parent, so a leaf leads to the first leaf of its own
    // branch. A childless top-level item is returned itself.
    if (item->childCount() == 0 && item->parent()) item = item->parent();
    while (item->childCount() > 0) item = item->child(0);
    return item;
}

// Counts the item and the siblings after it: index 1 of 3 children gives 3 - 1 = 2.
int CTreeListCtrl::CountSiblingsFrom(QTreeWidgetItem* item) const {
    if (!item) return 0;
    QTreeWidgetItem* parent = item->parent() ? item->parent() : invisibleRootItem();
    return parent->childCount() - parent->indexOfChild(item);
}

int CTreeListCtrl::GetColumnWidth(int column) const {
    return (column >= 0 && column < m_columnCount) ? header()->sectionSize(column) : 0;
}

int CTreeListCtrl::GetColumnAlign(int column) const {
    return (column >= 0 && column < static_cast<int>(m_align.size())) ? m_align[column] : 0;
}

void CTreeListCtrl::SetColumnImage(int column, const QIcon& image) {
    if (column >= 0 && column < m_columnCount) headerItem()->setIcon(column, image);
}

void CTreeListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    setFocus();
    // Only a double click in the tree's own column opens or closes a branch.
    if (m_columnCount == 0 || event->position().x() < GetColumnWidth(0)) {
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) item->setExpanded(!item->isExpanded());
    }
    // The base handler is not called, so Qt's double-click signals are not sent from here.
    event->accept();
}

void CTreeListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The tree draws its lines and buttons; the column texts are painted over the row.
    QStyleOptionViewItem plain = option;
    plain.state &= ~QStyle::State_HasFocus;
    QTreeWidgetItem* item = itemFromIndex(index);
    const CTLItem* record = Record(item);
    const QRect label = visualRect(index);
    int totalWidth = 0;
    for (int i = 0; i < m_columnCount; ++i) totalWidth += header()->sectionSize(i);
    // Negative once the header is scrolled: 30 pixels to the right gives -30, where column 0 then
    // starts.
    const int offset = -header()->offset();
    int x0 = label.left();
    // A deeply indented label stops at column 0's right edge: with a width of 140 and a label at
    // 160, x0 is 140. The other columns keep their places.
    if (m_columnCount >= 2) x0 = std::min(x0, GetColumnWidth(0) + offset);
    drawBranches(painter, QRect(option.rect.left(), option.rect.top(), label.left() - option.rect.left(), option.rect.height()),
                 index);
    const QRect row(x0, option.rect.top(), totalWidth + offset - x0, option.rect.height());
    const bool selected = selectionModel()->isSelected(index);
    painter->save();
    painter->fillRect(row, QColor(kBackground));
    QFont font = this->font();
    if (record && record->bold) font.setWeight(QFont::Bold);
    painter->setFont(font);
    // Measured with the bold weight already applied, so the fitting matches what is drawn.
    const QFontMetrics fm(font);
    if (selected) {
        painter->fillRect(row, palette().color(QPalette::Highlight));
        painter->setPen(palette().color(QPalette::HighlightedText));
    } else if (record) {
        const std::uint32_t c = record->textColour;
        painter->setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    if (record) {
        int left = offset;
        // Without columns the loop still runs once, giving the column 0 text the viewport's width.
        for (int i = 0; i < std::max(1, m_columnCount); ++i) {
            const int width = m_columnCount ? GetColumnWidth(i) : viewport()->width();
            // Column 0 loses the indentation: with x0 20, width 140 and no scrolling, the cell
            // starts at 22 and is 118 wide.
            QRect cell = i == 0 ? QRect(x0 + 2, row.top(), width + offset - x0 - 2, row.height())
                                : QRect(left, row.top(), width, row.height());
            const std::string shown = FitColumnText(record->GetColumnText(i), cell.width(), [&](std::string_view t) {
                return fm.horizontalAdvance(kt::FromCp936(t));
            });
            // QRect's right edge is inclusive, so this takes three pixels off: 118 becomes 115.
            // The text was fitted to the width before the cut.
            cell.setRight(cell.left() + cell.width() - 4);
            // Indentation can leave column 0 no room. Its text is then skipped, while left still
            // advances for the next column.
            if (cell.width() > 0) {
                const int a = GetColumnAlign(i);
                const Qt::Alignment align = a == 1 ? Qt::AlignRight : (a == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
                painter->drawText(cell, align | Qt::AlignVCenter | Qt::TextSingleLine, kt::FromCp936(shown));
            }
            left += width;
        }
    }
    if (selected) {
        painter->setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
        // drawRect paints one pixel past the width and height, so the frame is drawn one smaller
        // to stay inside the row.
        painter->drawRect(row.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}
