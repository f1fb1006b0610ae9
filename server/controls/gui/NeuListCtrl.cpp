/*
 * Keeps one editor widget per column and moves the whole set over a single row, so that this row's
 * cells can be changed in place. A left click goes through OnClick, which writes the old row back
 * with CommitEditors, then loads and places the editors on the new row with UpdateEditors.
 * Scrolling hides them, and a timer brings them back once it has stopped. The cell texts are the
 * stored data and the editors only a copy of one row, so a change must be committed before the
 * editors are loaded again.
 */
#include "server/controls/gui/NeuListCtrl.h"

#include "platform/Codepage.h"
#include "server/core/ServerGlobals.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTimer>

namespace {

// CP936 like the cell texts, so UpdateEditors can compare it with a cell directly and
// CommitEditors can store it as it is.
std::string YesText() { return ServerText("CNeuListCtrl", "sTemp"); }
std::string NoText() { return ServerText("CNeuListCtrl", "sTemp1"); }

// The editor's value as a text, to tell whether the user changed it.
QString EditorValue(const ListControlInfo& e) {
    switch (e.type) {
        case ListControlInfo::Edit: return static_cast<QLineEdit*>(e.window)->text();
        case ListControlInfo::DropDown: {
            auto* combo = static_cast<QComboBox*>(e.window);
            return combo->currentIndex() >= 0 ? combo->currentText() : QString();
        }
        case ListControlInfo::ListBox: {
            auto* list = static_cast<QListWidget*>(e.window);
            return list->currentItem() ? list->currentItem()->text() : QString();
        }
        case ListControlInfo::CheckBox: return static_cast<QCheckBox*>(e.window)->isChecked() ? "1" : "0";
        // A push button has no value: its empty text equals the one kept at placing, so
        // CommitEditors passes over it.
        default: return {};
    }
}

// The first entry that begins with the text wins, and an empty text matches the first entry there
// is. With no match the box shows no choice, and that alone does not make CommitEditors touch the
// cell.
void SelectStartingWith(QComboBox* combo, const QString& text) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(text)) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->setCurrentIndex(-1);
}

}  // namespace

CNeuListCtrlCheckBox::CNeuListCtrlCheckBox(QWidget* parent) : QCheckBox(parent) {}

std::function<void()>& CNeuListCtrlCheckBox::PressHook() {
    // One hook shared by all these check boxes, handed out by reference so that its user can set
    // it and clear it again.
    static std::function<void()> hook;
    return hook;
}

void CNeuListCtrlCheckBox::mousePressEvent(QMouseEvent* event) {
    untouched = 0;
    // Runs on the press, before the base class sees it, while the editor's own clicked notice
    // comes with the release. The test is needed because calling an empty std::function throws.
    if (PressHook()) PressHook()();
    QCheckBox::mousePressEvent(event);
}

CNeuListCtrl::CNeuListCtrl(QWidget* parent) : QTableWidget(parent), m_scrollEnd(new QTimer(this)) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // A scroll has ended when no step followed for a moment.
    m_scrollEnd->setSingleShot(true);
    m_scrollEnd->setInterval(150);
    connect(m_scrollEnd, &QTimer::timeout, this, [this] { OnScroll(true); });
}

// Deletes the editor windows while their records still exist, because the signal connections hold
// raw pointers to those records.
CNeuListCtrl::~CNeuListCtrl() { RemoveAllEditors(); }

ListControlInfo* CNeuListCtrl::AddEditor(int type, int column) {
    auto info = std::make_unique<ListControlInfo>();
    info->type = type;
    info->column = column;
    info->id = m_nextId;
    // The connections below keep this pointer. It stays valid when m_editors grows, since the
    // vector moves only the unique_ptr and not the record.
    ListControlInfo* raw = info.get();
    QWidget* w = nullptr;
    switch (type) {
        case ListControlInfo::Edit: {
            auto* edit = new QLineEdit(viewport());
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
            // textEdited and, below, activated come only from the user, so loading the editor in
            // UpdateEditors raises no notice.
            connect(edit, &QLineEdit::textEdited, this, [this, raw] { Notify(raw, kChanged); });
            w = edit;
            break;
        }
        case ListControlInfo::DropDown: {
            auto* combo = new QComboBox(viewport());
            connect(combo, &QComboBox::activated, this, [this, raw] { Notify(raw, kChanged); });
            w = combo;
            break;
        }
        case ListControlInfo::ListBox: {
            auto* list = new QListWidget(viewport());
            // Unlike the two signals above, this one also comes when UpdateEditors changes the
            // current row in code.
            connect(list, &QListWidget::currentRowChanged, this, [this, raw] { Notify(raw, kChanged); });
            w = list;
            break;
        }
        case ListControlInfo::CheckBox: {
            auto* box = new CNeuListCtrlCheckBox(viewport());
            connect(box, &QCheckBox::clicked, this, [this, raw] { Notify(raw, kClicked); });
            w = box;
            break;
        }
        default: {
            auto* button = new QPushButton(viewport());
            connect(button, &QPushButton::clicked, this, [this, raw] { Notify(raw, kClicked); });
            w = button;
            break;
        }
    }
    w->setObjectName(QString("NeuEditor%1").arg(info->id));
    w->setGeometry(10, 10, 90, 90);
    w->setFont(font());
    w->setAutoFillBackground(true);
    w->hide();
    info->window = w;
    const int existing = FindEditor(column);
    // The new editor goes to the end, not to the old one's place: replacing the first of three
    // moves the other two to 0 and 1 and puts the new one at 2, so indexes obtained earlier no
    // longer fit.
    if (existing >= 0) RemoveEditor(existing);
    m_editors.push_back(std::move(info));
    ++m_nextId;
    // From now on the first row counts as the edited one, even in an empty list, which is why
    // UpdateEditors and CommitEditors test the row against rowCount().
    if (m_editRow < 0) m_editRow = 0;
    return raw;
}

void CNeuListCtrl::Notify(ListControlInfo* info, int code) {
    for (const auto& h : info->handlers)
        if (h.code == code) {
            h.handler(info->window);
            return;
        }
}

void CNeuListCtrl::RemoveEditor(int index) {
    if (index < 0 || index >= EditorCount()) return;
    delete m_editors[index]->window;
    m_editors.erase(m_editors.begin() + index);
}

void CNeuListCtrl::RemoveAllEditors() {
    while (!m_editors.empty()) RemoveEditor(EditorCount() - 1);
}

int CNeuListCtrl::FindEditor(int column) const {
    for (int i = 0; i < EditorCount(); ++i)
        if (m_editors[i]->column == column) return i;
    return -1;
}

std::string CNeuListCtrl::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? kt::ToCp936(cell->text()) : std::string();
}

void CNeuListCtrl::SetCellText(int row, int column, const std::string& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) setItem(row, column, cell = new QTableWidgetItem);
    cell->setText(kt::FromCp936(text));
}

// Loads each editor from its cell in the edited row and puts it there, but does not change whether
// it is visible. What the user entered is overwritten, so OnClick and OnScroll commit first.
void CNeuListCtrl::UpdateEditors() {
    if (m_editRow < 0 || m_editRow >= rowCount()) return;
    for (const auto& e : m_editors) {
        const QRect cell = visualRect(model()->index(m_editRow, e->column));
        const QString text = kt::FromCp936(CellText(m_editRow, e->column));
        QRect rect = cell.adjusted(0, 0, 0, 3);
        switch (e->type) {
            case ListControlInfo::Edit:
                static_cast<QLineEdit*>(e->window)->setText(text);
                break;
            case ListControlInfo::DropDown:
                SelectStartingWith(static_cast<QComboBox*>(e->window), text);
                break;
            case ListControlInfo::ListBox: {
                auto* list = static_cast<QListWidget*>(e->window);
                list->setCurrentRow(-1);
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i)->text().startsWith(text)) {
                        list->setCurrentRow(i);
                        break;
                    }
                // As tall as its entries.
                const int entries = list->count() ? list->sizeHintForRow(0) * list->count() + 2 * list->frameWidth() : 0;
                // With a row 30 high the rectangle is 33; five entries of 17 and a frame of 1 need
                // 5 * 17 + 2 = 87, so the list box hangs over the rows below. The maximum keeps a
                // short or empty list at the cell's size.
                rect.setHeight(std::max(rect.height(), entries));
                break;
            }
            case ListControlInfo::CheckBox:
                // Any text but the current language's yes, an empty one included, shows as
                // unticked.
                static_cast<QCheckBox*>(e->window)->setChecked(CellText(m_editRow, e->column) == YesText());
                break;
            default:
                break;
        }
        // The owner may have changed the editor's colour since the last placing.
        QPalette p = e->window->palette();
        p.setColor(QPalette::Base, e->colour);
        p.setColor(QPalette::Window, e->colour);
        p.setColor(QPalette::Button, e->colour);
        e->window->setPalette(p);
        e->window->setGeometry(rect);
        // Read back from the editor, not taken from the cell: a cell text that the drop-down lacks
        // shows as empty, and comparing with that empty value later tells that the user chose
        // nothing.
        e->shown = EditorValue(*e);
        e->placed = true;
    }
}

void CNeuListCtrl::CommitEditors() {
    if (m_editRow < 0 || m_editRow >= rowCount()) return;
    for (const auto& e : m_editors) {
        // An editor never placed, or left as it was placed, keeps the cell as stored: its text may
        // be another language's "Yes" or a choice the editor does not offer.
        if (!e->placed || EditorValue(*e) == e->shown) continue;
        switch (e->type) {
            case ListControlInfo::Edit:
                SetCellText(m_editRow, e->column, kt::ToCp936(static_cast<QLineEdit*>(e->window)->text()));
                break;
            case ListControlInfo::DropDown: {
                auto* combo = static_cast<QComboBox*>(e->window);
                if (combo->currentIndex() >= 0) SetCellText(m_editRow, e->column, kt::ToCp936(combo->currentText()));
                break;
            }
            case ListControlInfo::ListBox: {
                auto* list = static_cast<QListWidget*>(e->window);
                if (list->currentItem()) SetCellText(m_editRow, e->column, kt::ToCp936(list->currentItem()->text()));
                break;
            }
            case ListControlInfo::CheckBox:
                SetCellText(m_editRow, e->column, static_cast<QCheckBox*>(e->window)->isChecked() ? YesText() : NoText());
                break;
            default:
                break;
        }
    }
}

void CNeuListCtrl::ShowEditors(bool show) {
    for (const auto& e : m_editors) e->window->setVisible(show);
}

void CNeuListCtrl::EnableEditors(bool enable) {
    for (const auto& e : m_editors) e->window->setEnabled(enable);
}

void CNeuListCtrl::OnClick(int row, int column) {
    // The commit needs the old m_editRow, so it comes before the new row is set. A click beside
    // the cells ends after it, and the editors stay on their row.
    if (m_editRow >= 0) CommitEditors();
    if (row < 0 || column < 0) return;
    m_editRow = m_lastClickedRow = row;
    m_clickedColumn = column;
    UpdateEditors();
    ShowEditors(true);
    EnableEditors(true);
    selectRow(row);
    if (onClicked) onClicked(row, column);
}

void CNeuListCtrl::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) OnClick(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
}

void CNeuListCtrl::OnScroll(bool ended) {
    ShowEditors(false);
    if (!ended || m_editRow < 0 || m_editors.empty()) return;
    const QRect rowRect = visualRect(model()->index(m_editRow, 0));
    // Only a row that lies wholly inside the viewport gets its editors back: in a viewport 200
    // high, a row from 180 to 209 leaves them hidden. A row that no longer exists has an invalid
    // rectangle and fails as well.
    if (rowRect.isValid() && rowRect.top() >= 0 && rowRect.bottom() < viewport()->height()) {
        ShowEditors(true);
        // Placing loads the editors from the cells: a change not yet written back goes there first.
        CommitEditors();
        UpdateEditors();
    }
}

void CNeuListCtrl::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    if (m_editors.empty()) return;
    OnScroll(false);
    // Starting a running timer begins its 150 ms anew, so a run of scroll steps leads to one
    // OnScroll(true), after the last step.
    m_scrollEnd->start();
}
