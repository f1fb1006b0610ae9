#pragma once
// The text cells and white backgrounds that every SINUMERIK screen window is built from.
#include "platform/gui/Colors.h"
#include "ui/ColorStaticST.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace screen_cells {

// A left-aligned colour static that lets the mouse through to the window.
inline CColorStaticST* Cell(QWidget* parent, kt::COLORREF bk, kt::COLORREF text, const QFont& font) {
    auto* cell = new CColorStaticST(parent);
    cell->SetColorsAndFont(bk, text, &font);
    cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    return cell;
}

inline void FillWhite(QWidget& window) {
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
}

}  // namespace screen_cells
