#pragma once
// What the 802D lower pages of the POSITION area are made of: their colours, a text cell and the
// language texts they show.
#include "common/GlobalIni.h"
#include "ui/ColorStaticST.h"

#include <string>

namespace sinumerik802d {

inline const kt::COLORREF kPageGrey = kt::RGB(192, 192, 192);
inline const kt::COLORREF kPageBlue = kt::RGB(30, 80, 130);
inline const kt::COLORREF kPageWhite = kt::RGB(255, 255, 255);
inline const kt::COLORREF kPageBlack = kt::RGB(0, 0, 0);

inline std::string PageText(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

// A left-aligned cell with its colours, font and first text.
inline CColorStaticST* PageCell(QWidget* parent, const QFont& font, kt::COLORREF bk, kt::COLORREF text, const char* initial = "") {
    auto* c = new CColorStaticST(parent);
    c->SetColorsAndFont(bk, text, &font);
    c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c->SetText(initial);
    return c;
}

}  // namespace sinumerik802d
