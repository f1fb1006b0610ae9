#pragma once
// The pictures of the LED read-outs, drawn in code: the keypad display backgrounds (8000: five
// dim digit places, 78 x 33; 8002: four, 64 x 33), the keypad glyph strip (8001: 34 glyphs of
// 12 x 17, in the keypad display's code order) and the bitmap clock's face (390, 151 x 72) with its
// large (391, ten digits of 24 x 34) and small (392, ten of 12 x 17) digit strips. Image files of
// the installation with the same numbers take precedence.
#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

class CSegmentBitmaps {
public:
    static constexpr int kKeypadBackground5 = 8000;
    static constexpr int kKeypadGlyphs = 8001;
    static constexpr int kKeypadBackground4 = 8002;
    static constexpr int kClockFace = 390;
    static constexpr int kClockLargeDigits = 391;
    static constexpr int kClockSmallDigits = 392;

    static constexpr int kGlyphWidth = 12;
    static constexpr int kGlyphHeight = 17;
    static constexpr int kGlyphCount = 34;

    // The colour of a lit segment.
    static QColor LitColour();
    // Registers the pictures above that neither the program nor the installation provides.
    static void RegisterDefaults();

    // Seven-segment mask of a keypad glyph code (bits: 0 top, 1 upper left, 2 upper right,
    // 3 middle, 4 lower left, 5 lower right, 6 bottom); 0 for blank and unknown codes.
    static int GlyphMask(int code);
    // Draws a seven-segment character into the cell: lit segments in `on`, the others in `off`.
    static void DrawSevenSegments(QPainter& p, const QRect& cell, int mask, const QColor& on, const QColor& off);

    static QImage MakeKeypadBackground(int places);
    static QImage MakeKeypadGlyphs();
    static QImage MakeClockFace();
    static QImage MakeClockDigits(int cellWidth, int cellHeight);
};
