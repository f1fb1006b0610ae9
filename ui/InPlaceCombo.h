#pragma once
// The drop-down list that edits one choice cell of a CComboListCtrl. One instance serves the
// whole program (CComboListCtrl keeps it); losing the focus writes the choice back to the list.
#include "platform/gui/MessageWindow.h"

#include <QComboBox>

#include <string>
#include <vector>

class CComboListCtrl;

class CInPlaceCombo : public kt::MessageWindow<QComboBox> {
public:
    explicit CInPlaceCombo(QWidget* parent = nullptr);

    // Opens over the cell with the CP936 choices, the cell's text selected, and takes the focus.
    // dropRect: the cell extended by the drop-down list.
    void Open(CComboListCtrl* list, int row, int column, const std::vector<std::string>& choices,
              const std::string& text, const QRect& cellRect, const QRect& dropRect);
    void Discard();
    bool IsOpen() const { return m_open; }
    QRect DropRect() const { return m_dropRect; }
    const std::vector<std::string>& Choices() const { return m_choices; }
    void SetScrollBars(bool horizontal, bool vertical);

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ReturnFocus();
    void Commit();

    int m_row = -1;
    int m_column = -1;
    bool m_cancelled = false;
    std::string m_previousText;
    std::vector<std::string> m_choices;
    QRect m_dropRect;
    bool m_open = false;
};
