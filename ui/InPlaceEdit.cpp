/*
 * Edits the text of one list cell in a line edit placed over it. Open stores the cell, the
 * permitted characters and the original text; keys are filtered on their way in, and any loss of
 * focus ends in Commit. Enter and Escape take the same path by giving the focus to the list,
 * Escape having first marked the edit as cancelled so that the original text is delivered.
 */
#include "ui/InPlaceEdit.h"

#include "platform/Codepage.h"
#include "ui/ComboListCtrl.h"

#include <QApplication>
#include <QKeyEvent>

CInPlaceEdit::CInPlaceEdit(QWidget* parent) : MessageWindow<QLineEdit>(parent) {
    setFrame(false);
    hide();
}

void CInPlaceEdit::Open(CComboListCtrl* list, int row, int column, const std::string& validChars,
                        const std::string& text, const QRect& rect) {
    if (parentWidget() != list) setParent(list);
    m_row = row;
    m_column = column;
    m_validChars = validChars;
    m_initialText = text;
    m_cancelled = false;
    m_open = true;
    setFont(list->font());
    setGeometry(rect);
    setText(kt::FromCp936(text));
    selectAll();
    show();
    setFocus(Qt::OtherFocusReason);
}

void CInPlaceEdit::Discard() {
    // Must precede hide(), whose focus loss would otherwise write the text back.
    m_open = false;
    hide();
}

// The test runs on CP936 bytes, so a two-byte character needs both its bytes in the set. With
// "0123456789" as the set, "5" passes and "a" does not; text that converts to nothing is refused.
bool CInPlaceEdit::AcceptsCharacter(const QString& typed) const {
    if (m_validChars.empty()) return true;
    const std::string bytes = kt::ToCp936(typed);
    return !bytes.empty() && bytes.find_first_not_of(m_validChars) == std::string::npos;
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event) {
    auto* list = dynamic_cast<CComboListCtrl*>(parentWidget());
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        if (event->key() == Qt::Key_Escape) m_cancelled = true;
        if (list) list->setFocus(Qt::OtherFocusReason);
        else Commit();
        return;
    }
    bool editKey = event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Copy) ||
                   event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    QString typed = event->text();
    // Arrow keys carry no text and control characters are not printable, so both reach the base
    // class whatever the set holds.
    if (!editKey && !typed.isEmpty() && typed.at(0).isPrint() && !AcceptsCharacter(typed)) {
        QApplication::beep();
        return;
    }
    MessageWindow<QLineEdit>::keyPressEvent(event);
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event) {
    MessageWindow<QLineEdit>::focusOutEvent(event);
    Commit();
}

void CInPlaceEdit::Commit() {
    if (!m_open) return;
    m_open = false;
    CComboListCtrl::DeliverEdit(this, LVDispInfo{m_row, m_column, m_cancelled ? m_initialText : kt::ToCp936(text())});
}

kt::LRESULT CInPlaceEdit::OnWindowMessage(unsigned message, kt::WPARAM, kt::LPARAM) {
    // An edit opened again before the message arrives stays on screen.
    if (message == CComboListCtrl::WM_CLOSE && !m_open) hide();
    return 0;
}
