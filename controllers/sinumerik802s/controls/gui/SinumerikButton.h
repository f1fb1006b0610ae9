#pragma once
// What the SINUMERIK radio button and check box share: a check mark and a focus frame that only
// their owner sets (they never take the focus or a click), the size the owner placed them with,
// the colours and the label right of the mark. Subclasses draw the mark.
#include "platform/gui/Colors.h"

#include <QWidget>

#include <cstdint>
#include <string>

class QPainter;

namespace sinumerik {

// The control never takes the keyboard focus and lets clicks through to its owner.
void MakeOwnerDriven(QWidget& control);

class SinumerikButton : public QWidget {
public:
    explicit SinumerikButton(QWidget* parent = nullptr);

    // Stores the size the drawing uses, then places the window.
    void SetWindowPosSize(int x, int y, int cx, int cy);
    // -1: the system button text colour.
    void SetTextColor(std::int64_t colour);
    // -1: the system button face colour.
    void SetBkColor(std::int64_t colour);
    // Repaints only when the value changes.
    void SetCheck(int check);
    int GetCheck() const { return m_nCheck; }
    void ShowFocus();
    void HideFocus();
    bool HasFocusFrame() const { return m_bFocus != 0; }
    // The label, CP936.
    void SetWindowText(const std::string& text);
    const std::string& GetWindowText() const { return m_strText; }

protected:
    // The closed outline (0, 0), (w - 1, 0), (w - 1, h - 1), (0, h - 1) when the frame is on, then
    // the label at (h + 3, 1) in the control's font and the text colour.
    void DrawFocusAndLabel(QPainter& painter) const;

    kt::COLORREF m_crText = kt::RGB(0, 0, 0);
    kt::COLORREF m_crBackground = kt::RGB(255, 255, 255);
    int m_nCheck = 0;
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_bFocus = 0;
    std::string m_strText;
};

}  // namespace sinumerik
