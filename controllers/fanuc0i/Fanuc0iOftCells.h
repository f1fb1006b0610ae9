#pragma once
// What the OFS/SET sub-pages of the FANUC 0i T share: their page colour and their text cells.
#include "platform/gui/Colors.h"

#include <Qt>

class CColorStaticST;
class QWidget;

namespace fanuc0i {

constexpr kt::COLORREF kOftPageColour = kt::RGB(192, 195, 203);

// A black-on-page-colour cell at the template's dialog units (x 1.5), 14 pixels high.
CColorStaticST* OftCell(QWidget* parent, int x, int y, int w, const char* text, Qt::Alignment align);
// The sub-page filled with the page colour.
void FillOftPage(QWidget* page);

}  // namespace fanuc0i
