#pragma once
// Small pieces the SINUMERIK screen windows are built from.
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "platform/gui/Colors.h"
#include "ui/ColorStaticST.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace screen_parts {

// A text cell of a screen window: left-aligned, vertically centred, never taking the mouse.
inline CColorStaticST* Cell(QWidget* parent, kt::COLORREF bk, kt::COLORREF text, const QFont& font) {
    auto* cell = new CColorStaticST(parent);
    cell->SetColorsAndFont(bk, text, &font);
    cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    return cell;
}

inline void FillBackground(QWidget& window, QColor colour) {
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
}

inline void FillWhite(QWidget& window) { FillBackground(window, Qt::white); }

// The widget shows what the model's line holds.
inline void CopyLine(const sinumerik::SinumerikInputLine& from, CSIEMENS802SEdit& to) {
    if (to.m_strText != from.m_strText) to.SetText(from.m_strText);
    to.m_nCursor = from.m_nCursor;
    if (from.m_nActive != to.m_nActive) {
        if (from.m_nActive) to.Activate();
        else to.Deactivate();
        to.m_nCursor = from.m_nCursor;
    }
    to.update();
}

}  // namespace screen_parts
