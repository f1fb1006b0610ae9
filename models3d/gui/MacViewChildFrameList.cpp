/*
 * Shows a table whose check boxes are not Qt item states but entries in m_cells, one vector per
 * check column with the entries in row order. CRowDelegate paints them from there, and clicks or
 * menu commands change them and then send a message to the parent, which acts on the model. Rows
 * must therefore be added at the end, each followed by its AddCellCheck calls, and cleared through
 * ClearList. The list mode and role, set by SetListRole, decide which context menu appears and
 * whether clicks count.
 */
#include "models3d/gui/MacViewChildFrameList.h"

#include "common/GlobalIni.h"
#include "models3d/AssemblyBase.h"
#include "models3d/MacViewDoc.h"
#include "models3d/gui/MacViewChildFrameListHeadCtrl.h"
#include "platform/Codepage.h"
#include "platform/gui/WindowMessage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Role in the column 0 item under which the row's pointer is kept, apart from the text.
constexpr int kDataRole = Qt::UserRole + 1;

std::string Text(const char* key) { return g_LangMain.GetValueNoMark("Siemens802C", key); }

// Strips spaces only, not tabs, from both ends: with two spaces before ab and one after, first is
// 2, the last non-space is 3, and 2 characters remain. Text of nothing but spaces gives an empty
// string.
std::string Trimmed(std::string text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Rows as the list draws them: the focus row highlighted, check-box cells as boxes with an "X".
class CRowDelegate : public QStyledItemDelegate {
public:
    explicit CRowDelegate(CMacViewChildFrameList* list) : QStyledItemDelegate(list), m_list(list) {}

    // The highlight follows the focus row and not the selection, so with several rows selected one
    // is drawn highlighted.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int row = index.row(), column = index.column();
        const bool highlighted = row == m_list->FocusRow();
        const QRect r = option.rect;
        // The painter is shared with the other cells, so pen and brush changes are undone at the
        // end.
        p->save();
        const QString text = kt::FromCp936(Trimmed(m_list->GetItemText(row, column)));
        if (column == 0) {
            p->fillRect(r, m_list->BackColour(highlighted));
            p->setPen(m_list->TextColour(highlighted));
            p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        } else if (m_list->IsCheckColumn(column)) {
            p->fillRect(r, m_list->BackColour(highlighted));
            // The box is drawn for the part list role alone. Column 1 reads state index 0, column
            // 2 index 1.
            if (m_list->Role() == 0) DrawCheckBox(p, r, m_list->GetCellCheck(row, column - 1));
        } else {
            p->fillRect(r, m_list->BackColour(highlighted));
            p->setPen(m_list->TextColour(highlighted));
            // All plain columns after the first take their horizontal alignment from the header of
            // column 1, which InsertColumn centres.
            const Qt::Alignment align = Qt::Alignment(m_list->model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
            const QString shown = p->fontMetrics().elidedText(text, Qt::ElideRight, r.width() - 4);
            p->drawText(r.adjusted(2, 0, -2, 0), (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
        p->restore();
    }

private:
    static void DrawCheckBox(QPainter* p, const QRect& cell, int checked) {
        const int h = cell.height();
        // Gives a square one pixel inside the cell's height: with a row height of 15 it runs from
        // offset 1 to 13, which is 13 pixels each way.
        const QRect box(QPoint(cell.left() + 1, cell.top() + 1), QPoint(cell.left() + h - 2, cell.bottom() - 1));
        p->setPen(QPen(QColor(0x33, 0x66, 0x99), 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(box);
        if (!checked) return;
        p->setPen(QColor(0x33, 0x99, 0x33));
        p->drawText(box, Qt::AlignCenter, QStringLiteral("X"));
    }

    CMacViewChildFrameList* m_list;
};

}  // namespace

CMacViewChildFrameList::CMacViewChildFrameList(QWidget* parent)
    : QTableWidget(parent), m_header(new CMacViewChildFrameListHeadCtrl(this)) {
    setHorizontalHeader(m_header);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setItemDelegate(new CRowDelegate(this));
    // Fixed sections keep the user from dragging rows to another height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    connect(this, &QTableWidget::cellClicked, this, &CMacViewChildFrameList::OnCellClick);
    // The focus row is drawn highlighted: a new focus repaints.
    connect(this, &QTableWidget::currentCellChanged, this, [this] { viewport()->update(); });
}

CMacViewChildFrameList::~CMacViewChildFrameList() = default;

// The parent is also remembered as the target for Notify, so menu messages still go there if the
// widget is given another parent later.
void CMacViewChildFrameList::Create(QWidget* parent, int id) {
    m_notify = parent;
    m_id = id;
    setParent(parent);
    setObjectName(QString::number(id));
}

void CMacViewChildFrameList::SetListColors(kt::COLORREF normalText, kt::COLORREF normalBack, kt::COLORREF highText,
                                           kt::COLORREF highBack) {
    m_normalText = normalText;
    m_normalBack = normalBack;
    m_highText = highText;
    m_highBack = highBack;
    // The delegate paints the cells itself; the palette colours the area that no row covers.
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, kt::ToQColor(normalBack));
    viewport()->setPalette(palette);
    viewport()->update();
}

QColor CMacViewChildFrameList::TextColour(bool highlighted) const { return kt::ToQColor(highlighted ? m_highText : m_normalText); }
QColor CMacViewChildFrameList::BackColour(bool highlighted) const { return kt::ToQColor(highlighted ? m_highBack : m_normalBack); }

void CMacViewChildFrameList::SetRowHeight(int h) {
    m_rowHeight = h;
    // The header's minimum is lowered first, as it would otherwise stand in the way of a low row
    // such as 15. It is never raised.
    verticalHeader()->setMinimumSectionSize(std::min(h, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(h);
}

void CMacViewChildFrameList::SetListRole(int barMode, int role) {
    m_barMode = barMode;
    m_role = role;
}

// Decides how a column is drawn and keeps each column once at most. The states need their own
// store, made by SetCheckColumnCount.
void CMacViewChildFrameList::SetCheckColumn(int column, bool on) {
    const auto at = std::find(m_checkColumns.begin(), m_checkColumns.end(), column);
    if (on && at == m_checkColumns.end()) m_checkColumns.push_back(column);
    if (!on && at != m_checkColumns.end()) m_checkColumns.erase(at);
}

bool CMacViewChildFrameList::IsCheckColumn(int column) const {
    return std::find(m_checkColumns.begin(), m_checkColumns.end(), column) != m_checkColumns.end();
}

// Drops all states and makes n empty stores, for columns 1 to n. A negative count is taken as 0.
void CMacViewChildFrameList::SetCheckColumnCount(int n) {
    m_cells.clear();
    m_cells.resize(size_t(std::max(n, 0)));
}

// Takes the column number counted from 1, unlike GetCellCheck and SetCellCheck, which take an
// index from 0. The state is appended, so its position and not the row argument ties it to a row:
// call it once per row and column, in row order.
void CMacViewChildFrameList::AddCellCheck(int row, int column, int checked) {
    if (column < 1 || size_t(column) > m_cells.size()) return;
    auto cell = std::make_unique<CHECKBOXSTATE>();
    cell->row = row;
    cell->column = column;
    cell->checked = checked ? 1 : 0;
    m_cells[size_t(column - 1)].push_back(std::move(cell));
}

// A row or index out of range reads as unticked, so callers may pass -1 when nothing is selected.
int CMacViewChildFrameList::GetCellCheck(int row, int columnIndex) const {
    if (columnIndex < 0 || size_t(columnIndex) >= m_cells.size() || row < 0) return 0;
    const auto& cells = m_cells[size_t(columnIndex)];
    return size_t(row) < cells.size() ? cells[size_t(row)]->checked : 0;
}

// Changes the state and repaints without sending a message, so the bar can set a box without
// triggering its own handlers.
void CMacViewChildFrameList::SetCellCheck(int row, int columnIndex, int checked) {
    if (columnIndex < 0 || size_t(columnIndex) >= m_cells.size() || row < 0) return;
    auto& cells = m_cells[size_t(columnIndex)];
    if (size_t(row) < cells.size()) cells[size_t(row)]->checked = checked ? 1 : 0;
    viewport()->update();
}

// The states go with the rows, or new rows would pick up old ticks. The stores themselves stay,
// ready for the next AddCellCheck.
void CMacViewChildFrameList::ClearList() {
    for (auto& cells : m_cells) cells.clear();
    setRowCount(0);
}

void CMacViewChildFrameList::InsertColumn(int column, const std::string& text, int width) {
    // A column past the end is appended: 5 in a table of 2 columns becomes 2.
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    auto* item = new QTableWidgetItem(kt::FromCp936(text));
    item->setTextAlignment(Qt::AlignCenter);
    setHorizontalHeaderItem(column, item);
    setColumnWidth(column, width);
}

void CMacViewChildFrameList::DeleteAllColumns() { setColumnCount(0); }

// Returns the row really used, which differs from the one asked for if that was out of range.
// States in m_cells don't shift, so inserting above existing rows would leave their ticks one row
// off.
int CMacViewChildFrameList::InsertItem(int row, const std::string& text) {
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    setRowHeight(row, m_rowHeight);
    setItem(row, 0, new QTableWidgetItem(kt::FromCp936(text)));
    return row;
}

void CMacViewChildFrameList::SetItemText(int row, int column, const std::string& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    // A cell has no item until it is first written, so one is made then.
    if (QTableWidgetItem* cell = item(row, column)) cell->setText(kt::FromCp936(text));
    else setItem(row, column, new QTableWidgetItem(kt::FromCp936(text)));
}

std::string CMacViewChildFrameList::GetItemText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? kt::ToCp936(cell->text()) : std::string();
}

// Keeps the address as a number; the list doesn't own the object. As it sits in the column 0 item,
// it goes when the row is removed.
void CMacViewChildFrameList::SetItemData(int row, void* data) {
    if (row < 0 || row >= rowCount()) return;
    if (!item(row, 0)) setItem(row, 0, new QTableWidgetItem);
    item(row, 0)->setData(kDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
}

// Gives null for a missing row and for a row whose data was not set, so callers test the result
// before using it.
void* CMacViewChildFrameList::GetItemData(int row) const {
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? reinterpret_cast<void*>(cell->data(kDataRole).value<quintptr>()) : nullptr;
}

// Selected indexes come in no promised order and one per cell, so the smallest row is searched
// for. Without a selection the result is -1.
int CMacViewChildFrameList::FirstSelectedRow() const {
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (first < 0 || index.row() < first) first = index.row();
    return first;
}

int CMacViewChildFrameList::FocusRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void CMacViewChildFrameList::Notify(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    QWidget* target = m_notify ? m_notify : parentWidget();
    if (target) kt::SendMessage(target, message, kt::WPARAM(wParam), kt::LPARAM(lParam));
}

void CMacViewChildFrameList::OnCellClick(int row, int column) {
    // Column 0 has no box, and the connection list (role 1) is worked through its menu alone.
    if (row < 0 || column < 1 || m_role == 1) return;
    m_lastRow = row;
    m_lastColumn = column;
    if (size_t(column) <= m_cells.size() && size_t(row) < m_cells[size_t(column - 1)].size()) {
        CHECKBOXSTATE& cell = *m_cells[size_t(column - 1)][size_t(row)];
        cell.row = row;
        cell.column = column;
        // With m_toggleAll at 0 a click on column 1 leaves the state as it is, while column 2
        // still flips. That keeps the mounted box for the bar to set.
        if (m_toggleAll == 1 || column == 2) cell.checked = cell.checked ? 0 : 1;
    }
    viewport()->update();
    // Sent after the toggle, so the receiver reads the new state. The column goes in wParam and
    // the row in lParam.
    if (parentWidget()) kt::SendMessage(parentWidget(), WM_CELL_CLICK, kt::WPARAM(column), kt::LPARAM(row));
}

// ---- context menu ----

void CMacViewChildFrameList::AddCommand(QMenu* menu, const std::string& text, int id) {
    QAction* action = menu->addAction(kt::FromCp936(text));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] {
        // Stored before OnCommand runs, because the bulk messages pass it on as their wParam.
        m_lastMenuItem = id;
        OnCommand(id);
    });
}

// Returns null if no row is selected; otherwise the caller owns the menu. Modes other than 1 and 2
// get the menu for the whole model.
QMenu* CMacViewChildFrameList::BuildContextMenu() {
    const int row = FirstSelectedRow();
    if (row < 0) return nullptr;
    const bool assembly = m_barMode == 1 || m_barMode == 2;
    if (assembly && m_role == 1) return BuildConnectionMenu(row);
    if (assembly) return BuildAssembleMenu(row);
    return BuildMachineMenu();
}

QMenu* CMacViewChildFrameList::BuildConnectionMenu(int row) {
    auto* menu = new QMenu(this);
    const auto* connection = static_cast<const CAssemblyBase*>(GetItemData(row));
    // Without a record or a document the menu is empty but not null.
    if (!connection || !m_document) return menu;
    std::vector<std::string> entries;
    m_document->BuildConnectionMenu(connection->GetID(), entries);
    // Ids follow the order of the entries: three entries get kFirstConnectionEntry up to that plus
    // 2. The id goes back to the document, so it must match the order the document built.
    int id = kFirstConnectionEntry;
    for (const std::string& entry : entries) AddCommand(menu, ConnectionEntryText(entry), id++);
    return menu;
}

// The part after the last # picks the verb: bolt#1 offers to disassemble bolt, bolt#0 to assemble
// it. Without a #, or with its only one in front, the whole entry is the name and the verb is
// assemble.
std::string CMacViewChildFrameList::ConnectionEntryText(const std::string& entry) {
    const size_t hash = entry.rfind('#');
    if (hash == std::string::npos || hash == 0) return Text("LABELASSEM") + "<" + entry + ">";
    const std::string name = entry.substr(0, hash);
    return (entry.substr(hash + 1) == "1" ? Text("LABELDISASSEM") : Text("LABELASSEM")) + "<" + name + ">";
}

QMenu* CMacViewChildFrameList::BuildAssembleMenu(int row) {
    auto* menu = new QMenu(this);
    // One command serves both directions; the bar reads the same box to decide which one is meant.
    AddCommand(menu, GetCellCheck(row, 0) ? Text("LABELDISASSEM") : Text("LABELASSEM"), ID_ASSEMBLE_PART);
    return menu;
}

QMenu* CMacViewChildFrameList::BuildMachineMenu() {
    auto* menu = new QMenu(this);
    AddCommand(menu, Text("MENUSHOWALL"), ID_SHOW_ALL);
    AddCommand(menu, Text("MENUTRANSALL"), ID_TRANSPARENT_ALL);
    AddCommand(menu, Text("MENUCANSHOWALL"), ID_HIDE_ALL);
    AddCommand(menu, Text("MENUCANTRANSALL"), ID_OPAQUE_ALL);
    return menu;
}

void CMacViewChildFrameList::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is a child of the list and would otherwise live as long as it. exec returns once
    // the menu is closed, so it can be deleted here.
    std::unique_ptr<QMenu> menu(BuildContextMenu());
    if (menu) menu->exec(event->globalPos());
    event->accept();
}

// ---- commands ----

void CMacViewChildFrameList::CheckColumn(int columnIndex, int checked) {
    if (columnIndex < 0 || size_t(columnIndex) >= m_cells.size()) return;
    // Sets the states without repainting or sending; OnCommand does both afterwards.
    for (auto& cell : m_cells[size_t(columnIndex)]) cell->checked = checked;
}

// The boxes are set before the message goes out, because the bar reads them while handling it.
// Index 0 is the shown box and index 1 the transparency box.
bool CMacViewChildFrameList::OnCommand(int id) {
    switch (id) {
    case ID_SHOW_ALL: CheckColumn(0, 1); Notify(WM_BULK_ACTION, m_lastMenuItem, 1); break;
    case ID_TRANSPARENT_ALL: CheckColumn(1, 1); Notify(WM_BULK_ACTION, m_lastMenuItem, 2); break;
    case ID_HIDE_ALL: CheckColumn(0, 0); Notify(WM_BULK_ACTION, m_lastMenuItem, 3); break;
    case ID_OPAQUE_ALL: CheckColumn(1, 0); Notify(WM_BULK_ACTION, m_lastMenuItem, 4); break;
    // Sends its own address, so the receiver can check which list the row belongs to.
    case ID_ASSEMBLE_PART: Notify(WM_PART_ACTION, reinterpret_cast<std::intptr_t>(this), FirstSelectedRow()); break;
    default:
        // Every entry of the connection menu acts, however many the type has.
        if (id < kFirstConnectionEntry || id >= kFirstConnectionEntry + 1000) return false;
        // The row tells the bar which connection type is meant, and the id which entry of its
        // menu.
        Notify(WM_CONNECTION_ENTRY, id, FirstSelectedRow());
        break;
    }
    viewport()->update();
    return true;
}
