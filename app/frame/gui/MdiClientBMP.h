#pragma once
// The document area of the main frame. It can paint a colour or a tiled picture behind the
// documents; with neither it keeps the default background.
#include "platform/gui/Colors.h"

#include <QMdiArea>
#include <QPixmap>

class CMdiClientBMP : public QMdiArea {
    Q_OBJECT
public:
    static constexpr kt::COLORREF kNoColor = 0xFFFFFFFFu;

    explicit CMdiClientBMP(QWidget* parent = nullptr);

    // Returns the previous colour (kNoColor: none).
    kt::COLORREF SetBackColor(kt::COLORREF color);
    // A bitmap resource tiled from (0, 0); false (and no bitmap) when the resource does not exist.
    bool SetBitmap(int bitmapId);
    kt::COLORREF BackColor() const { return m_backColor; }
    bool HasBitmap() const { return !m_bitmap.isNull(); }

private:
    void ApplyBackground();

    kt::COLORREF m_backColor = kNoColor;
    QPixmap m_bitmap;
    QBrush m_defaultBackground;
};
