/*
 * Holds the state that the mark-drawing subclasses paint from and draws the parts they share. The
 * setters store a value and ask for a repaint; the subclass then draws its mark and finishes with
 * DrawFocusAndLabel.
 */
#include "controllers/sinumerik802s/controls/gui/SinumerikButton.h"

#include "platform/Codepage.h"

#include <QPainter>

namespace sinumerik {

void MakeOwnerDriven(QWidget& control) {
    control.setFocusPolicy(Qt::NoFocus);
    control.setAttribute(Qt::WA_TransparentForMouseEvents);
}

SinumerikButton::SinumerikButton(QWidget* parent) : QWidget(parent) { MakeOwnerDriven(*this); }

void SinumerikButton::SetWindowPosSize(int x, int y, int cx, int cy) {
    // The sizes start at 0, and the height also sets the size of the mark and where the label
    // begins, so this must run before the control can paint properly.
    m_nWidth = cx;
    m_nHeight = cy;
    setGeometry(x, y, cx, cy);
}

void SinumerikButton::SetTextColor(std::int64_t colour) {
    m_crText = kt::ColorOrDefault(colour, QPalette::ButtonText);
    update();
}

void SinumerikButton::SetBkColor(std::int64_t colour) {
    m_crBackground = kt::ColorOrDefault(colour, QPalette::Button);
    update();
}

void SinumerikButton::SetCheck(int check) {
    if (check == m_nCheck) return;
    m_nCheck = check;
    update();
}

void SinumerikButton::ShowFocus() {
    m_bFocus = 1;
    update();
}

void SinumerikButton::HideFocus() {
    m_bFocus = 0;
    update();
}

void SinumerikButton::SetWindowText(const std::string& text) {
    m_strText = text;
    update();
}

// The painter's pen, brush and font are changed and not restored, so anything drawn afterwards
// must set its own.
void SinumerikButton::DrawFocusAndLabel(QPainter& painter) const {
    const int h = m_nHeight, w = m_nWidth;
    if (m_bFocus) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        // The last pixel inside the control is one less than its size: at 80 x 16 the frame runs
        // along x 79 and y 15.
        const QPoint corners[] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}};
        painter.drawPolyline(corners, 5);
    }
    painter.setFont(font());
    painter.setPen(kt::ToQColor(m_crText));
    // At height 16 the label starts at x 19. A control narrower than that gets a width of 0, not a
    // negative one, and the text is still drawn because clipping is off.
    const QRect area(h + 3, 1, std::max(0, width() - h - 3), std::max(0, height() - 1));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, kt::FromCp936(m_strText));
}

}  // namespace sinumerik
