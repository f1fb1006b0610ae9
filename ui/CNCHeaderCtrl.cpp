#include "ui/CNCHeaderCtrl.h"

#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"

#include <QPainter>

void CCNCHeaderCtrl::SetColors(kt::COLORREF text, kt::COLORREF background) {
    m_text = text;
    m_background = background;
    update();
}

void CCNCHeaderCtrl::SetSingleTitle(bool single) {
    m_singleTitle = single;
    update();
}

QFont CCNCHeaderCtrl::TitleFont() {
    QFont font = kt::MappedFont("Sevenet 7", 14);
    return font;
}

void CCNCHeaderCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect client = rect();
    p.fillRect(client, kt::ToQColor(m_background));
    p.setFont(TitleFont());
    p.setPen(kt::ToQColor(m_text));
    if (m_singleTitle) {
        QRect shifted = client.translated(2, 0);
        p.drawText(shifted, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, kt::FromCp936(GetItemText(0)));
        int x = shifted.right() - 3;
        p.setPen(Qt::black);
        p.drawLine(x, shifted.top(), x, shifted.bottom());
        return;
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        QRect r = GetItemRect(i);
        r.setTop(r.top() + 2);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, kt::FromCp936(GetItemText(i)));
    }
}
