/*
 * Paints the header band off screen and writes each title over it in its column's own alignment,
 * two pixels below the item's top, decoding the CP936 text just before drawing.
 */
#include "ui/SkinHeaderCtrl.h"

#include "platform/Codepage.h"
#include "ui/CNCHeaderCtrl.h"
#include "ui/MemDC2.h"

#include <QPainter>

void CSkinHeaderCtrl::paintEvent(QPaintEvent*) {
    QPainter target(this);
    QRect client = rect();
    CMemDC2 dc(&target, &client);
    QPainter& p = dc.Painter();
    p.fillRect(client, kt::ToQColor(kBandColor));
    p.setFont(CCNCHeaderCtrl::TitleFont());
    p.setPen(Qt::white);
    for (int i = 0; i < GetItemCount(); ++i) {
        QRect r = GetItemRect(i);
        r.setTop(r.top() + 2);
        p.drawText(r, AlignmentOfFormat(GetItemFormat(i)) | Qt::AlignTop, kt::FromCp936(GetItemText(i)));
    }
}
