/*
 * Shows a table whose cells are not stored here: the model knows only the row count and the
 * columns, and a cell's content is asked from the owner through getItemData when it is painted,
 * clicked, searched or edited. GetCellData fills one record shared by the whole list, so its
 * callers copy what they need. An edit runs from EditSubItem through a CQuickEdit to its End and
 * back to EditorClosed, which hands the text to onEndLabelEdit; storing it is the owner's work.
 * Clicks and the arrow keys move a navigation column, which decides the cell that the keyboard
 * edits.
 */
#include "server/controls/gui/QuickList.h"

#include "platform/Codepage.h"
#include "server/core/ServerGlobals.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {

QColor Colour(std::uint32_t value, const QColor& fallback) {
    if (value == kQuickListDefaultColour) return fallback;
    // The lowest byte is red: 0x00CC6600 gives red 0, green 0x66 = 102 and blue 0xCC = 204.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Holds only what the view needs to lay out its rows and header. Captions and alignments are
// parallel vectors and must keep the same length and order.
class QuickListModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(captions.size());
    }
    // Empty for every role, because the delegate draws from GetCellData. Whatever in Qt reads cell
    // texts from the model finds none, which is why the list has its own keyboardSearch.
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(captions.size())) return {};
        if (role == Qt::DisplayRole) return captions[section];
        if (role == Qt::TextAlignmentRole) {
            const int a = aligns[section];
            return int((a == 1 ? Qt::AlignRight : (a == 2 ? Qt::AlignHCenter : Qt::AlignLeft)) | Qt::AlignVCenter);
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void SetCount(int n) {
        // A reset makes the view drop its selection and current cell, even when the count stays
        // the same. A negative count becomes 0.
        beginResetModel();
        count = std::max(0, n);
        endResetModel();
    }
    void Insert(int position, const QString& caption, int align) {
        position = std::clamp(position, 0, static_cast<int>(captions.size()));
        beginInsertColumns({}, position, position);
        captions.insert(captions.begin() + position, caption);
        aligns.insert(aligns.begin() + position, align);
        endInsertColumns();
    }
    int count = 0;
    std::vector<QString> captions;
    std::vector<int> aligns;
};

}  // namespace

// Draws a cell from the owner's record: check box, image, progress bar, then the text.
class QuickListDelegate : public QStyledItemDelegate {
public:
    explicit QuickListDelegate(CQuickList* list) : QStyledItemDelegate(list), m_list(list) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A copy, because the next GetCellData call overwrites the record behind the reference.
        const QuickListItemData d = m_list->GetCellData(index.row(), index.column());
        const QPalette& pal = m_list->palette();
        const bool focused = m_list->hasFocus();
        const bool rowSelected = m_list->selectionModel()->isRowSelected(index.row(), {});
        // The selection shows also without the focus, in the unfocused colours.
        const bool selected = rowSelected;
        // The navigation cell stands out only while the list has the focus. Its colours take the
        // place of the selection colours, so they show only in a selected row.
        const bool navCell = focused && m_list->navigationEnabled && index.column() == m_list->m_navigationColumn;
        const QColor normalBack = Colour(d.backColour, pal.color(QPalette::Base));
        QColor selBack;
        if (navCell)
            selBack = Colour(d.navBackColour, QColor(0, 102, 204));
        else
            selBack = focused ? Colour(d.selBackColourFocused, pal.color(QPalette::Highlight))
                              : Colour(d.selBackColourUnfocused, pal.color(QPalette::Button));
        // A noSelection cell keeps its normal colours inside a selected row.
        const bool drawSelected = selected && !d.noSelection;
        const QColor back = drawSelected ? selBack : normalBack;
        const QColor text = drawSelected
                                ? (navCell ? Colour(d.navTextColour, pal.color(QPalette::HighlightedText))
                                           : Colour(d.selTextColour, focused ? pal.color(QPalette::HighlightedText)
                                                                             : pal.color(QPalette::Text)))
                                : Colour(d.textColour, pal.color(QPalette::Text));
        const QRect cell = option.rect;
        p->save();
        p->fillRect(cell, back);
        int left = cell.left();
        if (d.hasCheckBox) {
            const QRect box = m_list->CheckBoxRect(cell, d);
            // Fills the strip from the cell's left edge to the box's right edge again, so that a
            // box excluded from the selection stands on the normal background while the rest of
            // the cell is highlighted.
            p->fillRect(QRect(cell.left(), cell.top(), box.right() - cell.left() + 1, cell.height()),
                        (d.checkBoxNoSelection || d.noSelection) ? normalBack : back);
            QStyleOptionButton o;
            o.rect = box.adjusted(2, 2, -2, -2);
            o.state = QStyle::State_Enabled | (d.checked ? QStyle::State_On : QStyle::State_Off);
            m_list->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, p, m_list);
            left = box.right() + 1;
        } else {
            left = cell.left() + 1;
        }
        if (d.image >= 0 && d.imageList && d.image < static_cast<int>(d.imageList->size())) {
            const QImage& img = (*d.imageList)[d.image];
            // The image is cropped, not scaled: in a cell 20 high, a 32 x 32 image shows its upper
            // 20 lines.
            const int w = std::min(img.width(), cell.width()), h = std::min(img.height(), cell.height());
            const int x = d.imageCentre ? cell.left() + (cell.width() - w) / 2 : left;
            const int y = std::max(cell.top(), cell.top() + (cell.height() - h) / 2);
            p->drawImage(QRect(x, y, w, h), img, QRect(0, 0, w, h));
            if (drawSelected && !d.imageNoSelection) {
                QColor veil = selBack;
                // Half transparent, so that the image can still be made out under the selection
                // colour.
                veil.setAlpha(128);
                p->fillRect(QRect(x, y, w, h), veil);
            }
            left = x + w;
        }
        QRect area(left, cell.top(), cell.right() - left + 1, cell.height());
        const Qt::Alignment align = (d.alignment == 1 ? Qt::AlignRight : (d.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft)) |
                                    Qt::AlignVCenter;
        QFont font = m_list->font();
        if (d.bold) font.setWeight(QFont::Bold);
        if (d.italic) font.setItalic(true);
        p->setFont(font);
        // Drawn as it stands: "&" is no mnemonic here.
        const QString shown = kt::FromCp936(d.text);
        if (d.progressMax > 0) {
            QRect bar = area.adjusted(1, 1, -2, -1);
            if (d.progressEdge) {
                p->setPen(pal.color(QPalette::Mid));
                p->drawRect(bar.adjusted(0, 0, -1, -1));
                bar = bar.adjusted(2, 2, -2, -2);
            }
            p->fillRect(bar, normalBack);
            // A negative value counts as 0 and one past the maximum fills the bar. The product is
            // made in long long, where two ints cannot overflow it. A bar 200 wide at 30 of 120
            // fills 200 * 30 / 120 = 50 pixels.
            const int filled = d.progressValue >= d.progressMax
                                   ? bar.width()
                                   : static_cast<int>(static_cast<long long>(bar.width()) * std::max(0, d.progressValue) /
                                                      d.progressMax);
            const QRect done(bar.left(), bar.top(), filled, bar.height());
            p->fillRect(done, Colour(d.progressColour, pal.color(QPalette::Highlight)));
            // The same text is drawn twice in the same place, each time clipped to one part of the
            // bar, so that its colour changes exactly where the filled part ends. With 50 of 200
            // pixels filled and the bar starting at x = 100, the first clip covers 100 to 149 and
            // the second begins at 150. The inner save and restore bring the former clip back.
            p->save();
            p->setClipRect(done);
            p->setPen(Colour(d.progressTextColour, pal.color(QPalette::HighlightedText)));
            p->drawText(bar, Qt::AlignCenter | Qt::TextSingleLine, shown);
            p->setClipRect(QRect(done.right() + 1, bar.top(), bar.width() - filled, bar.height()));
            p->setPen(Colour(d.textColour, pal.color(QPalette::Text)));
            p->drawText(bar, Qt::AlignCenter | Qt::TextSingleLine, shown);
            p->restore();
        } else {
            p->setPen(text);
            const QRect t = area.adjusted(2, 0, 0, 0);
            p->drawText(t, align | Qt::TextSingleLine,
                        QFontMetrics(font).elidedText(shown, Qt::ElideRight, std::max(0, t.width())));
        }
        if (navCell && rowSelected) {
            QStyleOptionFocusRect f;
            f.rect = cell.adjusted(0, 0, -1, -1);
            f.backgroundColor = back;
            m_list->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, p, m_list);
        }
        p->restore();
    }

private:
    CQuickList* m_list;
};

// The editor is a child of the viewport, so the rectangle that EditSubItem takes from visualRect
// fits it without mapping.
CQuickEdit::CQuickEdit(CQuickList* list, int item, int column, const QString& text, bool saveOnFocusLoss)
    : QLineEdit(list->viewport()), m_list(list), m_item(item), m_column(column), m_initial(text),
      m_saveOnFocusLoss(saveOnFocusLoss) {
    setText(text);
    setObjectName("QuickEdit");
}

bool CQuickEdit::event(QEvent* event) {
    // Enter, Escape and Delete stay with the editor, never the dialog's buttons.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
            key->key() == Qt::Key_Delete) {
            // Qt then delivers the key as an ordinary press to the editor instead of trying it as
            // a shortcut.
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CQuickEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // End leaves the object alive until control is back in the event loop, so returning from
        // here is still valid. The base class is skipped to keep the key from travelling on to the
        // parent widgets.
        End(false);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        End(true);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CQuickEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // End hides the editor, which takes its focus away and can lead here while it is still
    // working; the flag keeps that from counting as a focus loss by the user.
    if (m_closing) return;
    // Without m_saveOnFocusLoss the editor stays open, and the owner is only told through
    // onEditEnd.
    if (m_saveOnFocusLoss)
        End(false);
    else if (m_list->onEditEnd)
        m_list->onEditEnd();
}

// Enter, Escape, a saving focus loss and StopEditing all finish here, and only the first of them
// has an effect. The list gets a null text for a cancelled edit, otherwise a pointer that is valid
// only during the call.
void CQuickEdit::End(bool cancel) {
    if (m_closing) return;
    m_closing = true;
    const std::string text = kt::ToCp936(this->text());
    hide();
    m_list->EditorClosed(this, m_item, m_column, cancel ? nullptr : &text);
    // Deferred, since End is called from the editor's own key and focus handlers, which are still
    // running on this object.
    deleteLater();
}

CQuickList::CQuickList(QWidget* parent) : QTableView(parent), m_model(new QuickListModel) {
    m_model->setParent(this);
    setModel(m_model);
    setItemDelegate(new QuickListDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        // The section is -1 when the click lies beside the last column, and the position is passed
        // in screen coordinates, ready for opening a menu.
        if (onHeaderRightClick) onHeaderRightClick(horizontalHeader()->logicalIndexAt(at), horizontalHeader()->mapToGlobal(at));
    });
}

CQuickList::~CQuickList() {
    // An edit still open is not ended here, so this step passes no text to onEndLabelEdit. The
    // widget itself goes with the viewport, its parent.
    if (m_editor) {
        m_editor->disconnect();
        m_editor = nullptr;
    }
}

void CQuickList::InsertColumn(int position, const std::string& caption, int alignment, int width) {
    auto* model = static_cast<QuickListModel*>(m_model);
    model->Insert(position, kt::FromCp936(caption), alignment);
    // The clamp has to reach the same column as the one in the model. For position 9 in a list of
    // 3 columns the model inserts at 3; there are 4 columns by now, so the upper limit here is 3
    // as well.
    setColumnWidth(std::clamp(position, 0, ColumnCount() - 1), width);
}

void CQuickList::SetItemCount(int count) { static_cast<QuickListModel*>(m_model)->SetCount(count); }
int CQuickList::ItemCount() const { return m_model->rowCount(); }
int CQuickList::ColumnCount() const { return m_model->columnCount(); }

// Builds the record afresh for one cell: defaults first, then what the list knows, then whatever
// the owner's callback changes. A position outside the table gives the bare defaults without
// asking the owner. The reference is good only until the next call, for whatever cell that is
// made.
const QuickListItemData& CQuickList::GetCellData(int item, int column) {
    m_cellData = QuickListItemData();
    if (item < 0 || item >= ItemCount() || column < 0 || column >= ColumnCount()) return m_cellData;
    m_cellData.item = item;
    m_cellData.column = column;
    m_cellData.isSelected = selectionModel()->isRowSelected(item, {});
    m_cellData.isHot = false;
    m_cellData.alignment = static_cast<QuickListModel*>(m_model)->aligns[column];
    if (getItemData) getItemData(m_cellData);
    // Set again after the callback, so that the record names the requested cell even if the owner
    // wrote to these fields.
    m_cellData.item = item;
    m_cellData.column = column;
    return m_cellData;
}

// The box is a square as high as the cell. In a cell at x = 100, 60 wide and 20 high, it starts at
// 100, or centred at 100 + (60 - 20) / 2 = 120. Painting, hit tests and the editor's placing share
// this method, so they agree on where the box is.
QRect CQuickList::CheckBoxRect(const QRect& cell, const QuickListItemData& d) const {
    const int side = cell.height();
    const int x = d.checkBoxCentre ? cell.left() + (cell.width() - side) / 2 : cell.left();
    return QRect(x, cell.top(), side, side);
}

// The checked way to change the column, used by mouse and keys: the owner can refuse by clearing
// allow. SetNavigationColumn neither asks the owner nor tests the range.
bool CQuickList::TryNavigateColumn(int column) {
    if (!navigationEnabled || column < 0 || column >= ColumnCount()) return false;
    bool allow = true;
    if (onNavigate) onNavigate(m_navigationColumn, column, allow);
    if (!allow) return false;
    SetNavigationColumn(column);
    return true;
}

void CQuickList::SetNavigationColumn(int column) {
    m_navigationColumn = column;
    // This may scroll, and a scroll saves and closes an open editor.
    if (currentIndex().isValid()) scrollTo(m_model->index(currentIndex().row(), column));
    viewport()->update();
}

void CQuickList::keyPressEvent(QKeyEvent* event) {
    if (!navigationEnabled) {
        QTableView::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // A negative result means there is no column to go to. The key is used up all the same, so
        // the base class does not move its own current cell sideways.
        const int to = QuickListStepColumn(m_navigationColumn, key == Qt::Key_Left ? -1 : 1, ColumnCount());
        if (to >= 0) TryNavigateColumn(to);
        return;
    }
    const int row = currentIndex().row();
    if (((key == Qt::Key_Return || key == Qt::Key_Enter) && editOnEnter) || (key == Qt::Key_F2 && editOnF2)) {
        if (row >= 0) EditSubItem(row, m_navigationColumn);
        return;
    }
    // Codes up to 32 are control characters and the space, which do not start an edit: "a" is 97
    // and does. Keys without a text, such as the arrows, go on to the base class.
    if (editOnTyping && !event->text().isEmpty() && event->text().at(0).unicode() > 32 && row >= 0) {
        // One event can stand for several presses: "a" with a count of 3 starts the editor with
        // "aaa". An auto-repeated key gives its text once.
        const QString typed = event->text().repeated(std::max(1, event->isAutoRepeat() ? 1 : event->count()));
        const std::string initial = kt::ToCp936(typed);
        EditSubItem(row, m_navigationColumn, &initial);
        return;
    }
    QTableView::keyPressEvent(event);
}

void CQuickList::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so that selection and current row are already the new ones when
    // the owner's callbacks run.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    const QuickListItemData d = GetCellData(index.row(), index.column());
    const QRect cell = visualRect(index);
    const QPoint at = event->position().toPoint();
    const bool onCheck = d.hasCheckBox && CheckBoxRect(cell, d).contains(at);
    bool onImage = false;
    if (d.image >= 0 && d.imageList && d.image < static_cast<int>(d.imageList->size())) {
        const int left = d.hasCheckBox ? CheckBoxRect(cell, d).right() + 1 : cell.left() + 1;
        onImage = at.x() >= left && at.x() < left + (*d.imageList)[d.image].width();
    }
    // The owner may refuse the column here but still gets the click below. A hit on the check box
    // changes nothing by itself: the tick is drawn from the owner's record, so the owner has to
    // change it there.
    TryNavigateColumn(index.column());
    if (onClick) onClick(index.row(), index.column(), onImage, onCheck);
}

void CQuickList::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !editOnDoubleClick) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    const QuickListItemData d = GetCellData(index.row(), index.column());
    const bool onCheck = d.hasCheckBox && CheckBoxRect(visualRect(index), d).contains(event->position().toPoint());
    // A double click on the check box opens no editor, so quick ticking does not end in a text
    // field.
    if (!onCheck) EditSubItem(index.row(), index.column());
}

std::unique_ptr<QMenu> CQuickList::MenuAt(QPoint viewportPoint) {
    const int row = indexAt(viewportPoint).row();
    // The row is -1 when the point is beside the rows. The caller owns the returned menu and has
    // to destroy it before the list, which is its parent.
    if (!QuickListMenuShown(ItemCount(), row)) return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    struct Entry {
        int id;
        const char* key;
    };
    for (const Entry e : {Entry{1904, "MENU_BATCHADD"}, Entry{1905, "MENU_CANCEL"}}) {
        QAction* action = menu->addAction(kt::FromCp936(ServerText("CSelectStudentDlg", e.key)));
        // The number travels with the action and is what contextMenuEvent passes to onCommand.
        action->setData(e.id);
    }
    return menu;
}

void CQuickList::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu = MenuAt(viewport()->mapFrom(this, event->pos()));
    if (!menu) return;
    QAction* chosen = menu->exec(event->globalPos());
    // No action comes back when the menu is closed without a choice, and then no command is sent.
    if (chosen && onCommand) onCommand(chosen->data().toInt());
}

void CQuickList::scrollContentsBy(int dx, int dy) {
    // The editor gets its place once, when it opens, and is not moved along with its cell. It is
    // therefore closed, with its text handed over, before the contents move.
    if (m_editor) StopEditing(false);
    QTableView::scrollContentsBy(dx, dy);
}

std::string CQuickList::ToolTipAt(QPoint viewportPoint, int* toolId) {
    if (m_editor) return {};
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid()) return {};
    // Written only when the point hits a cell; otherwise the caller's value stays as it was.
    if (toolId) *toolId = QuickListToolId(index.row(), index.column());
    return QuickListToolTip(GetCellData(index.row(), index.column()).toolTip);
}

bool CQuickList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = ToolTipAt(help->pos());
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), kt::FromCp936(tip), viewport(), visualRect(indexAt(help->pos())));
        return true;
    }
    return QTableView::viewportEvent(event);
}

int CQuickList::FindItem(int start, const std::string& search) {
    // With -1 the search follows the navigation column. The value -2 turns off keyboardSearch,
    // which tests it before coming here.
    const int column = findColumn == -1 ? m_navigationColumn : findColumn;
    return QuickListFind(ItemCount(), start, search, [&](int row) { return GetCellData(row, column).text; });
}

void CQuickList::keyboardSearch(const QString& search) {
    if (findColumn == -2) return;
    const int start = currentIndex().isValid() ? currentIndex().row() : 0;
    const int row = FindItem(start, kt::ToCp936(search));
    if (row >= 0) {
        // The maximum gives a valid index even when the navigation column is negative.
        const QModelIndex index = m_model->index(row, std::max(0, m_navigationColumn));
        setCurrentIndex(index);
        scrollTo(index);
    }
}

// Opens the editor on a cell, or returns null if the cell does not exist, is narrower than 5
// pixels, is not editable or is refused by onBeginLabelEdit, which does so by returning true. That
// callback may also replace the text, but a text given as initial, the first typed key, wins over
// both.
CQuickEdit* CQuickList::EditSubItem(int item, int column, const std::string* initial) {
    if (item < 0 || item >= ItemCount() || column < 0 || column >= ColumnCount()) return nullptr;
    // Has to come before the rectangle is taken, because scrolling moves the cell. If the view
    // does scroll, an editor still open is saved and closed at this point.
    scrollTo(m_model->index(item, column));
    if (columnWidth(column) < 5) return nullptr;
    const QuickListItemData d = GetCellData(item, column);
    if (!d.editable) return nullptr;
    std::string text = d.text;
    if (onBeginLabelEdit && onBeginLabelEdit(item, column, text)) return nullptr;
    if (initial) text = *initial;
    // Closes an editor that the scroll left open, so that there is at most one. Its onEndLabelEdit
    // then comes after the onBeginLabelEdit of the new cell.
    if (m_editor) StopEditing(false);
    QRect rect = visualRect(m_model->index(item, column));
    // The check box stays uncovered, and the right edge is cut at the viewport's so that the end
    // of the text remains in sight in a wide column.
    if (d.hasCheckBox) rect.setLeft(CheckBoxRect(rect, d).right() + 1);
    rect.setRight(std::min(rect.right(), viewport()->width() - 1));
    rect.adjust(0, -1, 0, 2);
    m_editor = new CQuickEdit(this, item, column, kt::FromCp936(text), saveOnFocusLoss);
    m_editor->setAlignment((d.alignment == 1 ? Qt::AlignRight : (d.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft)) |
                           Qt::AlignVCenter);
    m_editor->setFont(font());
    m_editor->setGeometry(rect);
    m_editor->show();
    m_editor->setFocus();
    // At the end and with nothing selected, so the next key adds to a first typed character and
    // does not replace it.
    m_editor->setCursorPosition(m_editor->text().size());
    return m_editor;
}

void CQuickList::StopEditing(bool cancel) {
    if (m_editor) m_editor->End(cancel);
}

void CQuickList::EditorClosed(CQuickEdit* editor, int item, int column, const std::string* text) {
    // Cleared before the callback, so that a scroll or StopEditing called from there finds no open
    // editor.
    if (m_editor == editor) m_editor = nullptr;
    if (onEndLabelEdit) onEndLabelEdit(item, column, text);
    setFocus();
    // The list keeps no text of its own: the repaint asks the owner for the cell again and shows
    // whatever onEndLabelEdit stored.
    viewport()->update(visualRect(m_model->index(item, column)));
}
