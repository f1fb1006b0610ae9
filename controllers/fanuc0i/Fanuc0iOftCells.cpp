/*
 * Builds and colours the text cells of the OFS/SET sub-pages. A page is filled and its cells made
 * once; on a layout change StyleOftCells resets them all, after which FrameValueCell and
 * PaintValueCell restore the look of the value cells.
 */
#include "controllers/fanuc0i/Fanuc0iOftCells.h"

#include "ui/ColorStaticST.h"

#include <QPalette>
#include <QWidget>

namespace fanuc0i {

namespace {
constexpr kt::COLORREF kLightCell = kt::RGB(213, 213, 213), kYellow = kt::RGB(255, 255, 0);
}  // namespace

CColorStaticST* OftCell(QWidget* parent, int x, int y, int w, const char* text, Qt::Alignment align) {
    auto* c = new CColorStaticST(parent);
    c->SetColors(kOftPageColour, 0);
    c->setAlignment(align | Qt::AlignVCenter);
    // The products are cut to whole pixels, so x 5 gives 7. The height is not scaled.
    c->setGeometry(int(x * 1.5), int(y * 1.5), int(w * 1.5), 14);
    c->SetText(text);
    return c;
}

void FillOftPage(QWidget* page) {
    // Without this Qt would not paint the Window colour set below for a child widget.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, kt::ToQColor(kOftPageColour));
    page->setPalette(palette);
}

void StyleOftCells(QWidget* page, const QFont& font) {
    // findChildren also descends into nested widgets.
    for (CColorStaticST* c : page->findChildren<CColorStaticST*>()) {
        c->SetColors(kOftPageColour, 0);
        c->setFont(font);
    }
}

void FrameValueCell(CColorStaticST* cell, bool lightScheme) {
    // The dark scheme sets no colours here and relies on StyleOftCells having run.
    if (lightScheme) cell->SetColors(kLightCell, 0);
    cell->setFrameStyle(lightScheme ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

void PaintValueCell(CColorStaticST* cell, bool lightScheme, bool cursor) {
    // SetColors takes the background first, so the last case is page-coloured text on black.
    if (!cursor) lightScheme ? cell->SetColors(kLightCell, 0) : cell->SetColors(kOftPageColour, 0);
    else lightScheme ? cell->SetColors(kYellow, 0) : cell->SetColors(0, kOftPageColour);
}

}  // namespace fanuc0i
