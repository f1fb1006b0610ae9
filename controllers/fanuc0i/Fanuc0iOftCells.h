#pragma once
// What the OFS/SET sub-pages of the FANUC 0i T share: their page colour and their text cells.
#include "platform/gui/Colors.h"

#include <Qt>

class CColorStaticST;
class QFont;
class QWidget;

namespace fanuc0i {

constexpr kt::COLORREF kOftPageColour = kt::RGB(192, 195, 203);

// A black-on-page-colour cell at the template's dialog units (x 1.5), 14 pixels high.
CColorStaticST* OftCell(QWidget* parent, int x, int y, int w, const char* text, Qt::Alignment align);
// The sub-page filled with the page colour.
void FillOftPage(QWidget* page);
// Every cell of a sub-page black on the page colour in the screen's font.
void StyleOftCells(QWidget* page, const QFont& font);
// A value cell of the offset and work coordinate lists: on variants 5-8 (the light scheme) light
// grey, sunken and a yellow cursor; otherwise without an edge and the cursor inverted.
void FrameValueCell(CColorStaticST* cell, bool lightScheme);
void PaintValueCell(CColorStaticST* cell, bool lightScheme, bool cursor);

}  // namespace fanuc0i
