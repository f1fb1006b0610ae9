/*
 * Shows the current entry of the selection list through the static base and paints the button over
 * its right end. Each paint fetches the entry anew, so a changed choice reaches the base without a
 * separate call.
 */
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"

#include "controllers/sinumerik802s/controls/gui/OemText.h"
#include "controllers/sinumerik802s/controls/gui/SinumerikButton.h"

#include <QPainter>

namespace {

const QColor kButton(60, 60, 60);

}  // namespace

CSIEMENS802SComboBox::CSIEMENS802SComboBox(QWidget* parent) : CColorStaticST(parent) {
    sinumerik::MakeOwnerDriven(*this);
}

CSIEMENS802SComboBox::~CSIEMENS802SComboBox() { ResetContent(); }

void CSIEMENS802SComboBox::SetWindowPosSize(int x, int y, int cx, int cy) {
    // Painting places the button by this stored size and not by the widget's own, so the field has
    // to be sized through this method.
    m_nWidth = cx;
    m_nHeight = cy;
    setGeometry(x, y, cx, cy);
}

void CSIEMENS802SComboBox::Activate() {
    m_nActive = 1;
    SetTextColor(kt::RGB(200, 200, 0));
    SetBkColor(kt::RGB(122, 122, 122));
}

void CSIEMENS802SComboBox::Deactivate() {
    m_nActive = 0;
    SetTextColor(kt::RGB(48, 50, 50));
    SetBkColor(kt::RGB(0, 165, 165));
}

void CSIEMENS802SComboBox::paintEvent(QPaintEvent* event) {
    const std::string* entry = CurrentEntry();
    const std::string shown = entry ? *entry : std::string();
    if (GetText() != shown) CColorStaticST::SetText(shown, false);
    CColorStaticST::paintEvent(event);
    // Without an entry the base has painted an empty text and the button is left out.
    if (!entry) return;
    const int c = sinumerik::OemFontMetrics().charWidth;
    QPainter p(this);
    // At width 100 with 8-pixel columns the button covers x 88 to 99 and its mark starts at x 91.
    p.fillRect(QRect(m_nWidth - c - 4, 0, c + 4, m_nHeight), kButton);
    p.setFont(sinumerik::OemFixedFont());
    p.setPen(Qt::black);
    // The arrow mark of the field.
    sinumerik::DrawColumns(p, m_nWidth - c - 1, -2, "U", c, sinumerik::OemFontMetrics().lineHeight);
}
