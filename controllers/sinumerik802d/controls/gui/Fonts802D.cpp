/*
 * Finds the largest Arial pixel size, from the cell height downwards, whose ascent and descent
 * together fit the cell.
 */
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"

#include "platform/gui/FontMap.h"

#include <QFontMetrics>

QFont Font802D(int cellHeight) {
    QFont font = kt::MappedFont("Arial", cellHeight);
    for (int pixels = cellHeight; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= cellHeight) break;
    }
    return font;
}
