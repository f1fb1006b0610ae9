#pragma once
// Dialog templates give positions in dialog units: a quarter of the dialog font's average
// character width horizontally and an eighth of its height vertically.
#include <QFont>
#include <QRect>
#include <QString>

namespace kt {

struct DialogBaseUnits {
    int x = 6;   // average character width in pixels
    int y = 13;  // character height in pixels
};

// The base units of a font (average width of the 52 Latin letters, rounded; line height).
DialogBaseUnits BaseUnitsOf(const QFont& font);
// The base units of the system's dialog font (the 8-point sans-serif face at 96 dpi).
DialogBaseUnits DefaultDialogBaseUnits();

int DluToPixelsX(int dlu, const DialogBaseUnits& units = DefaultDialogBaseUnits());
int DluToPixelsY(int dlu, const DialogBaseUnits& units = DefaultDialogBaseUnits());
// A rectangle given as left, top, width, height in dialog units.
QRect DluRect(int x, int y, int width, int height, const DialogBaseUnits& units = DefaultDialogBaseUnits());

// The narrowest window whose caption shows `title` whole: the title in the bold caption face
// with room for the window's icon and caption boxes.
int CaptionWidthFor(const QString& title);

}  // namespace kt
