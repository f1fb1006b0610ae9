#pragma once
// Cursors with one transparent colour, made from a bitmap.
#include "platform/gui/Colors.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>

#include <optional>

class CColorCursor {
public:
    // mask: 1 where the bitmap has the transparent colour; colour: the bitmap with those pixels
    // black. False (outputs untouched) for a null bitmap.
    static bool GetMaskBitmaps(const QImage& bitmap, kt::COLORREF transparent, QImage& mask, QImage& colour);
    // A cursor showing the bitmap with the transparent colour see-through; none for a null bitmap.
    static std::optional<QCursor> CursorFromBitmap(const QImage& bitmap, kt::COLORREF transparent, QPoint hotSpot);
};
