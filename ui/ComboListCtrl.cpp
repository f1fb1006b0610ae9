#include "ui/ComboListCtrl.h"

#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "ui/InPlaceCombo.h"
#include "ui/InPlaceEdit.h"

#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace {

// The one in-place edit and drop-down of the program. Guarded pointers: an editor deleted with
// its list (or by any list's destructor) is never used again; the next use makes a new one.
QPointer<CInPlaceEdit> g_inPlaceEdit;
QPointer<CInPlaceCombo> g_inPlaceCombo;

constexpr int kMaxDropCells = 11;
constexpr int kMinComboWidth = 10;

}  // namespace

CComboListCtrl::CComboListCtrl(QWidget* parent) : CReportListCtrl(parent), m_language(g_LanguageIndex) {}

CComboListCtrl::~CComboListCtrl() {
    // Nothing is written back from a list that goes away.
    if (g_inPlaceEdit) g_inPlaceEdit->Discard();
    if (g_inPlaceCombo) g_inPlaceCombo->Discard();
    delete g_inPlaceEdit.data();
    delete g_inPlaceCombo.data();
}

CInPlaceEdit* CComboListCtrl::SharedEdit() { return g_inPlaceEdit; }
CInPlaceCombo* CComboListCtrl::SharedCombo() { return g_inPlaceCombo; }

int CComboListCtrl::InsertColumn(int column, const std::string& title, int format, int width) {
    int index = CReportListCtrl::InsertColumn(column, title, format, width);
    if (index >= 0) ++m_columnCount;
    return index;
}

void CComboListCtrl::DeleteAllColumns() {
    for (; m_columnCount > 0; --m_columnCount) DeleteColumn(0);
}

bool CComboListCtrl::Contains(const std::vector<int>& list, int column) {
    return std::find(list.begin(), list.end(), column) != list.end();
}

void CComboListCtrl::SetIn(std::vector<int>& list, int column, bool set) {
    if (set) {
        if (!Contains(list, column)) list.push_back(column);
    } else {
        list.erase(std::remove(list.begin(), list.end(), column), list.end());
    }
}

void CComboListCtrl::SetChoiceColumn(int column, bool set) { SetIn(m_choiceColumns, column, set); }
void CComboListCtrl::SetReadOnlyColumn(int column, bool set) { SetIn(m_readOnlyColumns, column, set); }

void CComboListCtrl::SetIdentityColumn(int column, bool set) {
    SetIn(m_identityColumns, column, set);
    m_identityColumn = column;
}

void CComboListCtrl::SetValidChars(int column, const std::string& chars) {
    if (column == -1) m_validChars.fill(chars);
    else if (column >= 0 && column < kMaxValidCharColumns) m_validChars[size_t(column)] = chars;
}

void CComboListCtrl::SetComboHScroll(bool set) {
    m_comboStyle = set ? m_comboStyle | WS_HSCROLL : m_comboStyle & ~WS_HSCROLL;
}

void CComboListCtrl::SetComboVScroll(bool set) {
    m_comboStyle = set ? m_comboStyle | WS_VSCROLL : m_comboStyle & ~WS_VSCROLL;
}

int CComboListCtrl::ColumnAt(int row, int x) const {
    int left = GetItemRect(row).left();
    for (int column = 0; column < ColumnCount(); ++column) {
        int width = GetColumnWidth(column);
        if (x >= left && x < left + width) return column;
        left += width;
    }
    return -1;
}

QRect CComboListCtrl::GetCellRect(int row, int column) {
    QRect client = ClientRect();
    QRect cell = GetSubItemRect(row, column);
    if (cell.isNull()) return {};
    if (cell.left() >= client.left() && cell.left() < client.right() && cell.right() > client.right())
        Scroll(cell.right() - client.right(), 0);
    else if (cell.left() < client.left() || cell.left() > client.right())
        Scroll(cell.left() - client.left(), 0);
    cell = GetSubItemRect(row, column);
    cell.setRight(std::min(cell.right(), client.right()));
    return cell;
}

CInPlaceEdit* CComboListCtrl::EditSubLabel(int row, int column) {
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= ColumnCount() || Contains(m_readOnlyColumns, column))
        return nullptr;
    EnsureVisible(row);
    m_editingIdentity = column == m_identityColumn;
    QRect cell = GetCellRect(row, column);
    if (!g_inPlaceEdit) g_inPlaceEdit = new CInPlaceEdit(this);
    std::string valid = column < kMaxValidCharColumns ? m_validChars[size_t(column)] : std::string();
    g_inPlaceEdit->Open(this, row, column, valid, GetItemText(row, column), cell);
    return g_inPlaceEdit;
}

CInPlaceCombo* CComboListCtrl::ShowInPlaceList(int row, int column) {
    if (row < 0 || row >= GetItemCount() || column < 0) return nullptr;
    EnsureVisible(row);
    if (column >= GetHeaderCtrl()->GetItemCount() || GetColumnWidth(column) < kMinComboWidth) return nullptr;
    m_editingIdentity = column == m_identityColumn;
    ChoiceList choices;
    kt::SendMessage(parentWidget(), WM_CLC_GETCHOICES, kt::WPARAM(column), kt::LPARAM(&choices));
    QRect cell = GetCellRect(row, column);
    int cells = std::min(int(choices.size()) + 1, kMaxDropCells);
    QRect drop = cell.adjusted(0, 0, 0, cells * cell.height());
    if (!g_inPlaceCombo) g_inPlaceCombo = new CInPlaceCombo(this);
    g_inPlaceCombo->SetScrollBars(m_comboStyle & WS_HSCROLL, m_comboStyle & WS_VSCROLL);
    g_inPlaceCombo->Open(this, row, column, choices, GetItemText(row, column), cell, drop);
    return g_inPlaceCombo;
}

void CComboListCtrl::OnEndLabelEdit(const LVDispInfo& info) {
    if (m_editingIdentity && info.text.empty()) {
        const char* text = m_language == 0 ? "身份证号码不能为空！" : "Identity Card Number cann't be empty!";
        kt::MessageBox(kt::Utf8ToCp936(text));
        return;
    }
    SetItemText(info.item, info.subItem, info.text);
    kt::SendMessage(parentWidget(), WM_CLC_CELLEDITED, kt::WPARAM(GetDlgCtrlID()), kt::LPARAM(&info));
}

void CComboListCtrl::DeliverEdit(QWidget* editor, const LVDispInfo& info) {
    if (auto* list = dynamic_cast<CComboListCtrl*>(editor->parentWidget())) list->OnEndLabelEdit(info);
    kt::PostMessage(editor, WM_CLOSE);
}

void CComboListCtrl::OnScrollRequest() {
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

void CComboListCtrl::mousePressEvent(QMouseEvent* event) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    QPoint point = event->position().toPoint();
    int row = HitTest(point);
    int column = row >= 0 ? ColumnAt(row, point.x()) : -1;
    CReportListCtrl::mousePressEvent(event);
    if (row < 0 || column < 0 || event->button() != Qt::LeftButton) return;
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return;
    if (!GetItemState(row, LVIS_FOCUSED) || !(GetStyle() & LVS_EDITLABELS)) return;
    if (Contains(m_choiceColumns, column)) ShowInPlaceList(row, column);
    else if (!Contains(m_readOnlyColumns, column)) EditSubLabel(row, column);
}
