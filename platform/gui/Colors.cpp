/*
 * Reads role colours from the application palette's Active group, whichever window has focus.
 */
#include "platform/gui/Colors.h"

#include <QGuiApplication>

namespace kt {

COLORREF SystemColor(QPalette::ColorRole role) {
    QPalette palette = QGuiApplication::palette();
    return FromQColor(palette.color(QPalette::Active, role));
}

}  // namespace kt
