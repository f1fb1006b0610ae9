/*
 * A tree widget used as a flat list, with one text editor laid over a cell of the edit column. A
 * left press goes to OnClick, which counts presses on the same row and passes the count to
 * EditCell: the first stores and hides, the second opens the editor. Scrolling, deleting the rows
 * or pressing elsewhere sends -1, which stores an open edit and resets the state. CreateEditor
 * must have run before cells can be edited; until then EditCell does nothing. Painting bypasses
 * the delegate, which supplies only the row height.
 */
#include "sharedlib/dialogs/EditListCtrl.h"

#include "platform/Codepage.h"
#include "sharedlib/dialogs/BuiltInEdit.h"
#include "ui/DialogTemplate.h"
#include "ui/DlgFontChanger.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace {

// Rows as high as the list says; the list draws them itself.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(QObject* parent, const int& height) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A height of 0 or less keeps the style's own row height.
        if (m_height > 0) size.setHeight(m_height);
        return size;
    }

private:
    // A reference to the list's member, so a height set later is seen without a new delegate. It
    // must never be bound to a temporary.
    const int& m_height;
};

Qt::Alignment AlignmentOf(int format) {
    // Only the low two bits count: 1 is right, 2 is centred, and 0 and 3 are left.
    switch (format & 3) {
        case 1: return Qt::AlignRight;
        case 2: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

}  // namespace

CEditListCtrl::CEditListCtrl(QWidget* parent) : kt::MessageWindow<QTreeWidget>(parent) {
    // "Verdana" with a cell height of 14 pixels.
    m_font = QFont(CDlgFontChanger::FreeFaceFor("Verdana"));
    m_font.setPixelSize(12);
    m_font.setWeight(QFont::Normal);
    setFont(m_font);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Qt then measures one row and uses its height for the rest, which fits the single height of
    // the delegate.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new FixedHeightDelegate(this, m_nRowHeight));
    // The header neither sorts nor sizes: its clicks and divider drags end there.
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(false);
    // actionTriggered reports the user working a scroll bar; a plain setValue from code does not
    // emit it and so leaves the editor open.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this](int) { OnScroll(); });
    setColumnCount(0);
}

CEditListCtrl::~CEditListCtrl() = default;

// Repeated calls keep the first editor. It is a child of the list, not of the viewport, which
// decides the coordinates GetSubItemRect has to return.
void CEditListCtrl::CreateEditor() {
    if (m_editor) return;
    m_editor = new CBuiltInEdit(this);
    SetControlId(m_editor, kEditorId);
    m_editor->SetDlgCtrlID(kEditorId);
    m_editor->setGeometry(QRect());
    m_editor->hide();
}

void CEditListCtrl::SetColors(kt::COLORREF text, kt::COLORREF background, kt::COLORREF selectedText,
                              kt::COLORREF selectedBackground) {
    m_crText = text;
    m_crBackground = background;
    m_crSelectedText = selectedText;
    m_crSelectedBackground = selectedBackground;
    // The area behind the rows is the background colour too.
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, kt::ToQColor(background));
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    viewport()->update();
}

void CEditListCtrl::SetRowHeight(int height) {
    m_nRowHeight = height;
    // A repaint alone would keep the old row positions; the layout asks the delegate for the
    // height again.
    doItemsLayout();
    viewport()->update();
}

void CEditListCtrl::GetEditText(std::string& text) const { text = m_editor ? kt::ToCp936(m_editor->text()) : std::string(); }

bool CEditListCtrl::EditorVisible() const { return m_editor && m_editor->isVisible(); }

// The action is either a press count (1, 2) or a closing code (-1, -2). The result is 1 only when
// the editor was opened.
int CEditListCtrl::EditCell(int action, int row, int column) {
    if (!m_editor) return 0;
    auto hide = [this] {
        m_editor->setGeometry(0, 0, 0, 0);
        m_editor->hide();
    };
    switch (action) {
        case 0:
        case 1: {
            std::string text;
            GetEditText(text);
            // The text goes to the row where the editor was opened, not to the row pressed now.
            // With the editor open on row 3, a press on row 5 arrives as action 1 with row 5 and
            // still stores into row 3.
            if (m_nEditRow >= 0) SetItemText(m_nEditRow, column, text);
            hide();
            return 0;
        }
        case 2: {
            // A cell that does not exist (a click beside the rows) opens nothing.
            QRect cell = GetSubItemRect(row, column);
            if (cell.isEmpty()) return 0;
            m_editor->setGeometry(cell);
            m_editor->show();
            m_editor->raise();
            m_editor->setText(kt::FromCp936(GetItemText(row, column)));
            m_editor->selectAll();
            m_nEditRow = row;
            m_editor->setFocus(Qt::OtherFocusReason);
            // Counting restarts, so the next press in the edit column is again a first one, which
            // stores and hides.
            m_nClickCount = 0;
            return 1;
        }
        case -1:
        case -2: {
            // A hidden editor still holds its old text, which must not overwrite a cell. Callers
            // pass the last pressed cell, which is the open one because OnClick records it before
            // calling here.
            if (m_editor->isVisible()) {
                std::string text;
                GetEditText(text);
                SetItemText(row, column, text);
            }
            hide();
            m_nLastRow = 0;
            m_nLastColumn = 0;
            m_nEditRow = -1;
            return 0;
        }
        default: return 0;
    }
}

void CEditListCtrl::OnClick(int row, int column) {
    if (column == kEditColumn) {
        // Two presses on row 3 count 1 and 2 and open the editor; a press on row 3 and then on row
        // 5 counts 1 and 1 and opens nothing.
        if (row != m_nLastRow) m_nClickCount = 0;
        ++m_nClickCount;
        m_nLastRow = row;
        m_nLastColumn = kEditColumn;
        EditCell(m_nClickCount, row, kEditColumn);
        // Sent after EditCell, so the parent finds an edit closed by this press already stored in
        // its row.
        if (parentWidget()) kt::SendMessage(parentWidget(), WM_EDITLIST_CLICK, 0, 0);
        return;
    }
    EditCell(-1, m_nLastRow, m_nLastColumn);
}

// The editor sits at a fixed place and would not follow its cell, so an edit ends when the list
// scrolls. The focus returns to the list.
void CEditListCtrl::OnScroll() {
    EditCell(-1, m_nLastRow, m_nLastColumn);
    setFocus(Qt::OtherFocusReason);
}

int CEditListCtrl::InsertColumn(int column, const std::string& heading, int format, int width) {
    const int count = columnCount();
    if (column < 0) return -1;
    // A position past the end appends the column; a negative one was refused above.
    column = std::min(column, count);
    QTreeWidgetItem* head = headerItem();
    QStringList headings;
    for (int i = 0; i < count; ++i) headings << head->text(i);
    headings.insert(column, kt::FromCp936(heading));
    // m_formats holds one entry per column, and this insert relies on that. Columns added by other
    // means than this method would break the match.
    m_formats.insert(m_formats.begin() + column, format);
    // Widths are collected before the column count changes and reapplied afterwards, since the new
    // column shifts the ones to its right.
    std::vector<int> widths;
    for (int i = 0; i < count; ++i) widths.push_back(columnWidth(i));
    widths.insert(widths.begin() + column, width);
    setColumnCount(count + 1);
    // Cells right of the new column move one place to the right.
    for (int r = 0; r < topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = topLevelItem(r);
        // Runs from the right so that no text is overwritten before it is copied. With 3 columns
        // and a new one at 1, cell 3 takes 2, cell 2 takes 1, and cell 1 is then cleared.
        for (int c = count; c > column; --c) item->setText(c, item->text(c - 1));
        item->setText(column, QString());
    }
    setHeaderLabels(headings);
    for (int i = 0; i <= count; ++i) {
        setColumnWidth(i, widths[size_t(i)]);
        headerItem()->setTextAlignment(i, AlignmentOf(m_formats[size_t(i)]) | Qt::AlignVCenter);
    }
    return column;
}

int CEditListCtrl::InsertItem(int row, const std::string& text) {
    if (row < 0) return -1;
    // Asking for row 10 in a list of 3 rows appends and returns 3, so callers should go on with
    // the returned row.
    row = std::min(row, topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, kt::FromCp936(text));
    insertTopLevelItem(row, item);
    return row;
}

QTreeWidgetItem* CEditListCtrl::Row(int row) const {
    return row >= 0 && row < topLevelItemCount() ? topLevelItem(row) : nullptr;
}

bool CEditListCtrl::SetItemText(int row, int column, const std::string& text) {
    QTreeWidgetItem* item = Row(row);
    // A missing cell is refused without a change. EditCell depends on this, as a press beside the
    // rows leaves -1 as the last row.
    if (!item || column < 0 || column >= columnCount()) return false;
    item->setText(column, kt::FromCp936(text));
    return true;
}

std::string CEditListCtrl::GetItemText(int row, int column) const {
    QTreeWidgetItem* item = Row(row);
    if (!item || column < 0 || column >= columnCount()) return {};
    return kt::ToCp936(item->text(column));
}

void CEditListCtrl::DeleteAllItems() {
    // Closes the editor while its row still exists and forgets the edit row, so later presses
    // cannot store into a row of the next filling.
    EditCell(-1, m_nLastRow, m_nLastColumn);
    clear();
}

QRect CEditListCtrl::GetSubItemRect(int row, int column) const {
    QTreeWidgetItem* item = Row(row);
    if (!item || column < 0 || column >= columnCount()) return {};
    QRect cell = visualItemRect(item);
    cell.setLeft(columnViewportPosition(column));
    cell.setWidth(columnWidth(column));
    // The cell was measured in viewport coordinates, but the editor is placed in those of the
    // list. With the viewport 20 pixels below the top, under the header, a cell at 40 becomes 60.
    return cell.translated(viewport()->pos());
}

// The current row gets the selection colours while it is selected and the list has the focus, and
// the button face otherwise; other rows use the normal colours. While the editor holds the focus,
// the edited row is therefore shown on the button face.
std::pair<kt::COLORREF, kt::COLORREF> CEditListCtrl::RowColors(int row) const {
    const bool focused = currentIndex().isValid() && currentIndex().row() == row;
    const bool highlight = selectionModel() && selectionModel()->isRowSelected(row, QModelIndex()) && hasFocus();
    if (focused) {
        if (highlight) return {m_crSelectedText, m_crSelectedBackground};
        return {m_crText, kt::ButtonFaceColor()};
    }
    return {m_crText, m_crBackground};
}

void CEditListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    const int row = index.row();
    // One alignment serves the whole row: that of column 1, or left when there are fewer than two
    // columns.
    int format = m_formats.size() > 1 ? m_formats[1] : 0;
    const int align = int(AlignmentOf(format) | Qt::AlignVCenter) | Qt::TextSingleLine;
    painter->setFont(m_font);
    auto [text, background] = RowColors(row);
    QRect bounds(columnViewportPosition(0), option.rect.top(), 0, option.rect.height());
    // The last column decides the right edge. This holds because the header's sections cannot be
    // moved, so the last column is also the rightmost.
    for (int c = 0; c < columnCount(); ++c) bounds.setRight(columnViewportPosition(c) + columnWidth(c) - 1);
    painter->fillRect(bounds, kt::ToQColor(background));
    painter->setPen(kt::ToQColor(text));
    QTreeWidgetItem* item = Row(row);
    for (int c = 0; item && c < columnCount(); ++c) {
        QRect cell(columnViewportPosition(c), option.rect.top(), columnWidth(c), option.rect.height());
        painter->drawText(cell.adjusted(4, 0, 0, 0), align, item->text(c));
    }
    painter->restore();
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so the pressed row is already current when OnClick may open the
    // editor and give it the focus.
    kt::MessageWindow<QTreeWidget>::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    // A press below the rows gives row -1, and one right of the last column gives column -1.
    OnClick(index.isValid() ? index.row() : -1, header()->logicalIndexAt(point.x()));
}

void CEditListCtrl::wheelEvent(QWheelEvent* event) {
    // The wheel is swallowed during an edit, since scrolling would move the cell away from under
    // the editor.
    if (EditorVisible()) {
        event->accept();
        return;
    }
    kt::MessageWindow<QTreeWidget>::wheelEvent(event);
}

void CEditListCtrl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Digits from the numeric keypad carry KeypadModifier and take the base class path below.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(event->modifiers() & Qt::KeypadModifier)) {
        // Digits never reach the list (no type-ahead); while editing they belong to the editor.
        if (EditorVisible()) QCoreApplication::sendEvent(m_editor, event);
        event->accept();
        return;
    }
    kt::MessageWindow<QTreeWidget>::keyPressEvent(event);
}
