/*
 * Lets the user pick one cell's value from a drop-down laid over that cell. Open records the cell
 * and shows the control; Enter, Escape or a choice merely hands the focus to the parent list, and
 * the focus loss that follows runs Commit, which delivers the text. m_open ties these steps
 * together: it is set by Open and cleared by Commit or Discard, so one opening delivers at most
 * one result.
 */
#include "ui/InPlaceCombo.h"

#include "platform/Codepage.h"
#include "ui/ComboListCtrl.h"

#include <QAbstractItemView>
#include <QKeyEvent>

CInPlaceCombo::CInPlaceCombo(QWidget* parent) : MessageWindow<QComboBox>(parent) {
    hide();
    // Closing the list with a choice returns to the list, which writes the choice back.
    QObject::connect(this, &QComboBox::activated, this, [this](int) { ReturnFocus(); });
}

void CInPlaceCombo::Open(CComboListCtrl* list, int row, int column, const std::vector<std::string>& choices,
                         const std::string& text, const QRect& cellRect, const QRect& dropRect) {
    if (parentWidget() != list) setParent(list);
    m_row = row;
    m_column = column;
    m_cancelled = false;
    m_choices = choices;
    m_previousText = text;
    m_dropRect = dropRect;
    m_open = true;
    clear();
    for (const std::string& choice : choices) addItem(kt::FromCp936(choice));
    // The drop rectangle includes the cell itself, hence the minus one: a cell 20 high in a drop
    // rectangle 120 high leaves 120 / 20 - 1 = 5 rows. A cell without height gives 1 instead of a
    // division by zero.
    int rows = cellRect.height() > 0 ? dropRect.height() / cellRect.height() - 1 : 1;
    setMaxVisibleItems(std::max(1, rows));
    setCurrentIndex(findText(kt::FromCp936(text), Qt::MatchExactly));
    setFont(list->font());
    setGeometry(cellRect);
    show();
    setFocus(Qt::OtherFocusReason);
}

void CInPlaceCombo::Discard() {
    // Cleared before hiding, because hiding a focused widget takes its focus away and the focus
    // loss would otherwise commit.
    m_open = false;
    hide();
}

void CInPlaceCombo::SetScrollBars(bool horizontal, bool vertical) {
    view()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void CInPlaceCombo::ReturnFocus() {
    if (auto* list = parentWidget()) list->setFocus(Qt::OtherFocusReason);
    else Commit();
}

void CInPlaceCombo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->key() == Qt::Key_Escape) m_cancelled = true;
        ReturnFocus();
        return;
    }
    MessageWindow<QComboBox>::keyPressEvent(event);
}

void CInPlaceCombo::focusOutEvent(QFocusEvent* event) {
    MessageWindow<QComboBox>::focusOutEvent(event);
    // The drop-down list takes the focus while it is open; that is no end of the edit.
    if (event->reason() == Qt::PopupFocusReason || view()->isVisible()) return;
    Commit();
}

void CInPlaceCombo::Commit() {
    if (!m_open) return;
    // Cleared before the delivery, so a focus change caused by the list's own handling finds
    // nothing left to commit.
    m_open = false;
    CComboListCtrl::DeliverEdit(this, LVDispInfo{m_row, m_column, m_cancelled ? m_previousText : kt::ToCp936(currentText())});
}

kt::LRESULT CInPlaceCombo::OnWindowMessage(unsigned message, kt::WPARAM, kt::LPARAM) {
    if (message == CComboListCtrl::WM_CLOSE && !m_open) hide();
    return 0;
}
