/*
 * Shows a small tool window listing wires, one per row, from which the user picks one with the
 * pointer. A row carries its wire's id: moving over it makes it current and sends the id to the
 * active lab view, and releasing the right button hides the window and opens the view's context
 * menu at the same spot. The list reports both events as window messages, which OnWindowMessage
 * turns into HoverAt and PickAt.
 */
#include "lab/view/gui/EDeviceQuickSelectDlg.h"

#include "common/GlobalIni.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "platform/gui/WindowMessage.h"
#include "ui/MouseMoveListCtrl.h"

#include <QCursor>
#include <QHeaderView>
#include <QTreeWidgetItem>

namespace {

// The first dialog constructed and not yet destroyed; a further one does not replace it.
CEDeviceQuickSelectDlg* g_pQuickSelectDlg = nullptr;

// Registered by name on first use; a receiver has to register the same string to recognise the
// message.
unsigned HilightMessage() {
    static const unsigned message = kt::RegisterWindowMessage("WMU_HILIGHTPLINE_MSG");
    return message;
}

}  // namespace

CEDeviceQuickSelectDlg* CEDeviceQuickSelectDlg::Instance() { return g_pQuickSelectDlg; }

CEDeviceQuickSelectDlg::CEDeviceQuickSelectDlg(QWidget* parent) : kt::MessageWindow<QDialog>(parent, Qt::Tool) {
    if (!g_pQuickSelectDlg) g_pQuickSelectDlg = this;
    m_list = new CMouseMoveListCtrl(this);
    m_list->setColumnCount(1);
    m_list->setHeaderHidden(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnWidth(0, 250);
    const std::string caption = g_LangMain.GetValueNoMark("CEDeviceQuickSelectDlg", "RAPIDSELECT") + "-" +
                                g_LangMain.GetValueNoMark("CEDeviceQuickSelectDlg", "RBCLICKELECT");
    setWindowTitle(kt::FromCp936(caption));
    resize(220, 175);
}

CEDeviceQuickSelectDlg::~CEDeviceQuickSelectDlg() {
    // Only the registered dialog clears the pointer, so destroying another one leaves it valid.
    if (g_pQuickSelectDlg == this) g_pQuickSelectDlg = nullptr;
}

void CEDeviceQuickSelectDlg::resizeEvent(QResizeEvent* event) {
    m_list->setGeometry(rect());
    QDialog::resizeEvent(event);
}

void CEDeviceQuickSelectDlg::ClearRows() {
    // The counter also numbers the rows, so it restarts together with the list.
    m_rowCount = 0;
    m_list->clear();
}

void CEDeviceQuickSelectDlg::AddRow(int lineId, const std::string& first, const std::string& second) {
    // Numbers shown start at 1 while row indexes start at 0: the first row reads " 1  " followed
    // by the two texts.
    const std::string text = kt::FormatText("%2d  %s %s", {m_rowCount + 1, first, second});
    auto* item = new QTreeWidgetItem(m_list, QStringList(kt::FromCp936(text)));
    item->setTextAlignment(0, Qt::AlignHCenter);
    item->setData(0, Qt::UserRole, lineId);
    ++m_rowCount;
}

std::string CEDeviceQuickSelectDlg::GetRowText(int row) const {
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item ? kt::ToCp936(item->text(0)) : std::string();
}

int CEDeviceQuickSelectDlg::GetRowWireId(int row) const {
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    // A row outside the list gives -1, just as GetRowText gives an empty string.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

int CEDeviceQuickSelectDlg::RowAt(QPoint viewportPoint) const {
    // The viewport check keeps rows scrolled out of sight from being hit, since their rectangles
    // lie outside it.
    if (m_rowCount <= 0 || !m_list->viewport()->rect().contains(viewportPoint)) return -1;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->visualItemRect(m_list->topLevelItem(row)).contains(viewportPoint)) return row;
    return -1;
}

int CEDeviceQuickSelectDlg::HoverAt(QPoint viewportPoint) {
    const int row = RowAt(viewportPoint);
    if (row < 0) return -1;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    m_list->setCurrentItem(item);
    // Without an active view the row is still selected and returned; only the message is left out.
    if (CEDeviceView* view = CEDeviceView::GetActive()) kt::SendMessage(view, HilightMessage(), 0, GetRowWireId(row));
    return row;
}

bool CEDeviceQuickSelectDlg::PickAt(QPoint viewportPoint) {
    // Hovering first makes the row current and sends its wire to the view before the menu opens,
    // even if no move came before the release.
    if (HoverAt(viewportPoint) < 0) return false;
    hide();
    CEDeviceView* view = CEDeviceView::GetActive();
    // True means a row was hit, not that a menu was shown.
    if (!view) return true;
    // Goes through screen coordinates because the list and the view are separate windows.
    const QPoint at = view->mapFromGlobal(m_list->viewport()->mapToGlobal(viewportPoint));
    view->ShowContextMenu(at.x(), at.y(), m_kind, 0);
    view->repaint();
    return true;
}

// Gives the pointer's position at the time of the call, which may be later than the event that led
// to it.
QPoint CEDeviceQuickSelectDlg::CursorInList() const { return m_list->viewport()->mapFromGlobal(QCursor::pos()); }

kt::LRESULT CEDeviceQuickSelectDlg::OnWindowMessage(unsigned message, kt::WPARAM, kt::LPARAM) {
    // The list hands on its moves and right releases without positions: the pointer says where.
    if (message == CMouseMoveListCtrl::kMouseMove) HoverAt(CursorInList());
    else if (message == CMouseMoveListCtrl::kRButtonUp) PickAt(CursorInList());
    return 0;
}
