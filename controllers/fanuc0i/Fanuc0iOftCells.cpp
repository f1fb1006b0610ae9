#include "controllers/fanuc0i/Fanuc0iOftCells.h"

#include "ui/ColorStaticST.h"

#include <QPalette>
#include <QWidget>

namespace fanuc0i {

CColorStaticST* OftCell(QWidget* parent, int x, int y, int w, const char* text, Qt::Alignment align) {
    auto* c = new CColorStaticST(parent);
    c->SetColors(kOftPageColour, 0);
    c->setAlignment(align | Qt::AlignVCenter);
    c->setGeometry(int(x * 1.5), int(y * 1.5), int(w * 1.5), 14);
    c->SetText(text);
    return c;
}

void FillOftPage(QWidget* page) {
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, kt::ToQColor(kOftPageColour));
    page->setPalette(palette);
}

}  // namespace fanuc0i
