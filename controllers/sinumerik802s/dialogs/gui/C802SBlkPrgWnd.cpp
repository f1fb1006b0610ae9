/*
 * Paints the rows chosen by CurrentBlockRows on a grey widget. Each paint measures the OEM font,
 * works out how many characters fit and asks Rows for that width. The drawing uses the size stored
 * by SetWindowPosSize, so the window has to be sized through that method and not by setGeometry
 * alone.
 */
#include "controllers/sinumerik802s/dialogs/gui/C802SBlkPrgWnd.h"

#include "controllers/sinumerik802s/controls/gui/OemText.h"

#include <QPainter>

namespace {
const QColor kGreyBack(192, 192, 192);
const QColor kBlueText(48, 100, 150);
const QColor kCurrentText(48, 48, 48);
}  // namespace

C802SBlkPrgWnd::C802SBlkPrgWnd(QWidget* parent, CLumoCFLBuffer* buffer)
    : CColorStaticST(parent), sinumerik::CurrentBlockRows(buffer) {
    SetColors(kt::RGB(192, 192, 192), kt::RGB(0, 0, 0));
}

void C802SBlkPrgWnd::SetWindowPosSize(int x, int y, int cx, int cy) {
    m_nWidth = cx;
    m_nHeight = cy;
    setGeometry(x, y, cx, cy);
}

void C802SBlkPrgWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kGreyBack);
    const sinumerik::OemMetrics m = sinumerik::OemFontMetrics();
    m_nLineHeight = m.lineHeight;
    // At least 1, as the next line divides by it.
    m_nCharWidth = std::max(1, m.charWidth);
    // With a width of 300 and characters 8 wide this is 280 / 8 = 35; the marker column comes on
    // top.
    m_nChars = std::max(0, (m_nWidth - 20) / m_nCharWidth);
    p.setFont(sinumerik::OemFixedFont());
    const auto rows = Rows(m_nChars);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int y = m_nTop + 4 + int(i) * m_nLineHeight;
        if (rows[i].current) {
            p.fillRect(QRect(2, int(i) * m_nLineHeight + 5, m_nWidth - 4, m_nLineHeight - 1), Qt::white);
            p.setPen(kCurrentText);
        } else {
            p.setPen(kBlueText);
        }
        sinumerik::DrawColumns(p, m_nLeft + 2, y, rows[i].text, m_nCharWidth, m_nLineHeight);
    }
}
