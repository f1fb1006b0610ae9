#include "app/frame/gui/MdiClientBMP.h"

#include "platform/gui/Resources.h"

CMdiClientBMP::CMdiClientBMP(QWidget* parent) : QMdiArea(parent), m_defaultBackground(background()) {}

void CMdiClientBMP::ApplyBackground() {
    setUpdatesEnabled(false);
    if (m_backColor != kNoColor)
        setBackground(kt::ToQColor(m_backColor));
    else if (!m_bitmap.isNull())
        setBackground(QBrush(m_bitmap));  // a pixmap brush tiles from the origin
    else
        setBackground(m_defaultBackground);
    setUpdatesEnabled(true);
    viewport()->update();
}

kt::COLORREF CMdiClientBMP::SetBackColor(kt::COLORREF color) {
    const kt::COLORREF previous = m_backColor;
    m_backColor = color;
    ApplyBackground();
    return previous;
}

bool CMdiClientBMP::SetBitmap(int bitmapId) {
    m_bitmap = kt::LoadBitmapResource(bitmapId);
    ApplyBackground();
    return !m_bitmap.isNull();
}
