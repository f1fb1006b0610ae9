/*
 * Shows a CGCodeList as a two-column table and keeps the table's selection and the list's
 * selection in step. The list holds the texts, the selection and the marked row; the model and the
 * delegate only read it while painting. User clicks travel from the selection model into the list,
 * while commands change the list first and are then pushed back to the table, with m_pushing
 * separating the two directions. Marking a row is a separate state that leaves the selection
 * alone. The frame registers itself in g_frame, through which the two getters at the end reach it.
 */
#include "app/documents/gui/GCodeListView.h"

#include "app/frame/MenuTables.h"
#include "app/startup/LanguageTexts.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {

// A QPointer turns null by itself when the frame is destroyed, so the getters need no clearing in
// the destructor. A second frame would take the place of the first here.
QPointer<CGCodeFrame> g_frame;

const QColor kLetter(155, 0, 255), kOther(0, 150, 255), kComment(0, 255, 200), kSlash(178, 178, 178);

std::string FrameText(const char* key) { return g_LangMain.GetValueNoMark("GCODEFRAME", key); }

// The code cell drawn a character at a time on a fixed grid, coloured by its class; the marked
// row red with white text.
class CodeDelegate : public QStyledItemDelegate {
public:
    CodeDelegate(const CGCodeList& list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}
    // Column 0 is finished in its own branch and returns early, so it needs its own restore to
    // balance the save. For the code column the marked colour wins over the selected one.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int row = index.row();
        const bool marked = row == m_list.MarkedRow();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        const QRect r = option.rect;
        if (index.column() == 0) {
            painter->fillRect(r, QColor(120, 255, 255));
            if (marked) {
                painter->setPen(Qt::black);
                painter->setBrush(QColor(0, 120, 120));
                painter->drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
            }
            painter->setPen(marked ? Qt::white : QColor(0, 0, 255));
            painter->drawText(r, Qt::AlignCenter, QString::fromStdString(CGCodeList::RowNumber(row)));
            painter->restore();
            return;
        }
        painter->fillRect(r, marked ? QColor(255, 0, 0) : selected ? QColor(120, 210, 250) : Qt::white);
        const std::string& line = m_list.Line(row);
        // The classes are read with the same byte index as the line, so the string must hold one
        // class for each byte, not for each character.
        const std::string classes = CGCodeList::Classes(line);
        const QFontMetrics metrics(option.font);
        // The step depends only on the font, not on the character, which keeps the columns aligned
        // in a proportional font. With an average width of 8 the step is 10, so three single-byte
        // characters start at 2, 12 and 22 from the cell's left edge.
        const int step = metrics.averageCharWidth() + 2;
        int x = r.left() + 2, i = 0;
        while (i < int(line.size())) {
            const char c = classes[size_t(i)];
            // In code page 936 a byte from 0x81 up can lead a two-byte character, and both bytes
            // must be converted together. If such a byte ends the line, substr yields just that
            // one byte and the loop still ends.
            int n = c == CGCodeList::Slash && static_cast<unsigned char>(line[size_t(i)]) >= 0x81 ? 2 : 1;
            // A comment takes the rest of the line in one piece, so its text is drawn with the
            // font's natural spacing and not on the grid.
            if (c == CGCodeList::Comment) n = int(line.size()) - i;
            const QColor colour = marked ? QColor(Qt::white)
                                 : c == CGCodeList::Letter ? kLetter
                                 : c == CGCodeList::Comment ? kComment
                                 : c == CGCodeList::Slash ? kSlash
                                                          : kOther;
            painter->setPen(colour);
            const QString text = kt::FromCp936(line.substr(size_t(i), size_t(n)));
            painter->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
            // A two-byte character takes two grid cells: with a step of 10 the next one starts 20
            // further on.
            x += c == CGCodeList::Comment ? metrics.horizontalAdvance(text) : step * (n == 2 ? 2 : 1);
            i += n;
        }
        painter->restore();
    }

private:
    const CGCodeList& m_list;
};

}  // namespace

// Rows asked for as they are shown: the texts stay in the list.
class CGCodeListView::Model : public QAbstractTableModel {
public:
    Model(const CGCodeList& list, QObject* parent) : QAbstractTableModel(parent), m_list(list) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_list.Count(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Roles other than the display text get an empty value; colours and alignment come from
        // the delegate. The row is checked against the list's present count, since the list can
        // change before the model is reset.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_list.Count()) return {};
        if (index.column() == 0) return QString::fromStdString(CGCodeList::RowNumber(index.row()));
        return kt::FromCp936(m_list.Line(index.row()));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1) return {};
        return m_titles[section];
    }
    // A model reset also drops the table's selection, without a selectionChanged signal. The
    // view's Reset therefore pushes the list's selection again afterwards.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    void SetTitles(const QString& a, const QString& b) {
        m_titles[0] = a, m_titles[1] = b;
        emit headerDataChanged(Qt::Horizontal, 0, 1);
    }

private:
    const CGCodeList& m_list;
    QString m_titles[2] = {"Line", "G Code"};
};

// The model and the delegate keep references to m_list, which is declared before m_model and so is
// already built when the model receives it.
CGCodeListView::CGCodeListView(QWidget* parent) : QTableView(parent), m_model(new Model(m_list, this)) {
    setObjectName("gcodeList");
    setModel(m_model);
    setItemDelegate(new CodeDelegate(m_list, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    setColumnWidth(0, 60);
    setShowGrid(false);
    QFont font("Verdana");
    font.setPixelSize(15);
    setFont(font);
    SetColumnTitles(g_LanguageIndex);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Without this guard a selection pushed from the list would come back as a click and
        // overwrite the list's own selection order.
        if (m_pushing) return;
        std::vector<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
        // The current row goes along with the selected ones; it is -1 when the table has no
        // current cell.
        m_list.SetClickedSelection(rows, currentIndex().row());
        if (m_redrawView) m_redrawView();
    });
}

CGCodeListView::~CGCodeListView() = default;

void CGCodeListView::Reset() {
    m_model->Reset();
    PushSelection();
}

// Makes the table show what the list holds. The list must be changed before this is called, and
// the machining view is asked to redraw once for the whole push.
void CGCodeListView::PushSelection() {
    m_pushing = true;
    QItemSelection selection;
    // Both columns are selected for each row, because selectedRows reports only rows selected
    // across their full width.
    for (int row : m_list.Selection()) selection.select(m_model->index(row, 0), m_model->index(row, 1));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_pushing = false;
    // The marked row is not part of the selection, so a change of it alone would not make the
    // table repaint.
    viewport()->update();
    if (m_redrawView) m_redrawView();
}

// The table is reset after a failed load too, so it shows whatever the list holds at that point.
// The message box comes first and blocks until it is closed.
void CGCodeListView::LoadNcFile(const std::string& text, const std::string& fileName) {
    if (fileName.empty()) {
        m_list.LoadText(text);
    } else {
        // The key stays null for a result outside the three named errors, and then no message
        // appears.
        const CGCodeList::OpenError e = m_list.LoadFile(fileName, GetAppDirectory());
        const char* key = e == CGCodeList::OpenError::AccessDenied  ? "ACCESSDENIED"
                          : e == CGCodeList::OpenError::OutOfMemory ? "NOMEMORY"
                          : e == CGCodeList::OpenError::Other       ? "OPENFAIL"
                                                                    : nullptr;
        if (key) kt::MessageBox(FrameText(key), {}, kt::MB_OK);
    }
    Reset();
}

void CGCodeListView::Clear() {
    m_list.Clear();
    Reset();
}

void CGCodeListView::SelectAll() {
    m_list.SelectAll();
    PushSelection();
}

void CGCodeListView::ClearSelection() {
    m_list.ClearSelection();
    PushSelection();
}

void CGCodeListView::InvertSelection() {
    m_list.InvertSelection();
    PushSelection();
}

// Scrolling follows the push, so the end of the range just selected comes into view.
void CGCodeListView::SelectToFirstLine() {
    m_list.SelectToFirstLine();
    PushSelection();
    scrollToTop();
}

void CGCodeListView::SelectToLastLine() {
    m_list.SelectToLastLine();
    PushSelection();
    scrollToBottom();
}

void CGCodeListView::CopySelection() {
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(kt::FromCp936(m_list.CopyText()));
}

// A row outside the list is ignored: with 5 rows, both -1 and 5 leave the old mark. The selection
// stays as it is and m_onLineMarked is not called, so a caller marking a picked point gets no call
// back.
void CGCodeListView::MarkRow(int row) {
    if (row < 0 || row >= m_list.Count()) return;
    m_list.MarkRow(row);
    scrollTo(m_model->index(row, 0));
    viewport()->update();
}

void CGCodeListView::SetColumnTitles(int language) {
    if (language == 0)
        m_model->SetTitles(QString::fromUtf8("行号"), QString::fromUtf8("G代码"));
    else if (language == 1)
        m_model->SetTitles("Line", "G Code");
}

// The return value tells the caller whether the command was taken; 0 leaves it free for another
// handler.
int CGCodeListView::OnCommand(int id) {
    switch (id) {
    case 30034: SelectAll(); return 1;
    case 30035: ClearSelection(); return 1;
    case 30036: InvertSelection(); return 1;
    case 30037: SelectToFirstLine(); return 1;
    case 30038: SelectToLastLine(); return 1;
    case 30039: CopySelection(); return 1;
    default: return 0;
    }
}

// A left click in the number column marks the row and stops there, so the base class does not
// change the selection.
void CGCodeListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == 0) {
        MarkRow(index.row());
        // The callback gets the list's source line for this row, not the row number itself.
        if (m_onLineMarked) m_onLineMarked(m_list.SourceLine(index.row()));
        return;
    }
    // The right button keeps the selection for the menu.
    if (event->button() == Qt::RightButton && index.isValid()) return;
    QTableView::mousePressEvent(event);
}

// The entries are taken from the frame's menu table each time, so their texts follow the current
// language. Without that submenu no menu opens.
void CGCodeListView::contextMenuEvent(QContextMenuEvent* event) {
    const std::vector<MenuItemSpec>* items = FrameSubMenu(8);
    if (!items) return;
    QMenu menu(this);
    for (const MenuItemSpec& item : *items) {
        QAction* action = menu.addAction(kt::FromCp936(MenuText(item.key)));
        // The id is copied into the lambda, so each action keeps its own command.
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    menu.exec(event->globalPos());
}

CGCodeFrame::CGCodeFrame(QWidget* parent) : QMdiSubWindow(parent), m_view(new CGCodeListView(this)) {
    setObjectName("gcodeFrame");
    setWidget(m_view);
    // Closing must not delete the frame, as it is meant to outlive the close button.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ApplyCaption();
    g_frame = this;
    // The listener captures this frame, so the destructor has to remove it; a later language
    // switch would otherwise call into a destroyed object.
    m_languageListener = AddLanguageListener([this] {
        ApplyCaption();
        m_view->SetColumnTitles(g_LanguageIndex);
    });
}

CGCodeFrame::~CGCodeFrame() { RemoveLanguageListener(m_languageListener); }

void CGCodeFrame::ApplyCaption() { setWindowTitle(kt::FromCp936(FrameText("GCODE"))); }

// The system menu's close does nothing: the list leaves with the tool-path measurement.
void CGCodeFrame::closeEvent(QCloseEvent* event) { event->ignore(); }

CGCodeFrame* GetGCodeFrame() { return g_frame.data(); }
CGCodeListView* GetGCodeListView() { return g_frame ? g_frame->View() : nullptr; }
