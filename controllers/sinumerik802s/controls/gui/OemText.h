#pragma once
// The stock OEM fixed font of the SINUMERIK screens and how its CP936 texts are drawn: Terminus at
// 16 pixels, 8 pixels to a column, every single-byte character in one column and every
// double-byte (Chinese) character centred in two, so that carets and bands placed by column
// always meet the characters.
#include "controllers/sinumerik802s/controls/ControlTypes.h"

#include <QFont>
#include <QRect>

#include <string_view>

class QPainter;
class QWidget;

namespace sinumerik {

class SinumerikTextField;

QFont OemFixedFont();

// The two text metrics the controls compute with: tmAveCharWidth and tmHeight + tmExternalLeading.
struct OemMetrics {
    int charWidth;
    int lineHeight;
};
OemMetrics OemFontMetrics();

// Draws the text with its top-left corner at (x, y) in the painter's current pen and font,
// column by column.
void DrawColumns(QPainter& painter, int x, int y, std::string_view cp936, int charWidth, int lineHeight);

// The look of an input field that draws itself: its client rectangle filled, the shown part of
// its text at (2, 0) in the OEM font and, when given, the black caret.
void PaintFieldText(QWidget& field, const SinumerikTextField& model, Colour background, Colour text,
                    const Rect* caret);

// A fill rectangle with exclusive right and bottom edges as a QRect.
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace sinumerik
