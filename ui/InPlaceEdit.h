#pragma once
// The text field that edits one cell of a CComboListCtrl where it stands. One instance serves the
// whole program (CComboListCtrl keeps it); losing the focus writes the value back to the list.
#include "platform/gui/MessageWindow.h"

#include <QLineEdit>

#include <string>

class CComboListCtrl;

class CInPlaceEdit : public kt::MessageWindow<QLineEdit> {
public:
    explicit CInPlaceEdit(QWidget* parent = nullptr);

    // Opens over the cell of the list with its CP936 text selected and takes the focus. An empty
    // set of valid characters accepts every character.
    void Open(CComboListCtrl* list, int row, int column, const std::string& validChars, const std::string& text,
              const QRect& rect);
    // Closes without writing anything back.
    void Discard();
    bool IsOpen() const { return m_open; }
    int Row() const { return m_row; }
    int Column() const { return m_column; }

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Commit();
    bool AcceptsCharacter(const QString& typed) const;

    int m_row = -1;
    int m_column = -1;
    bool m_cancelled = false;
    std::string m_validChars;
    std::string m_initialText;
    bool m_open = false;
};
