#pragma once
// The look the PMC I/O screens share: the grey page, its list and the line at its foot.
#include "ui/ColorStaticST.h"
#include "ui/SkinListCtrl.h"

#include <QWidget>

namespace fanuc0i {

constexpr kt::COLORREF kPmcPageColour = kt::RGB(192, 195, 203);

inline void SetUpPmcPage(QWidget& page, CSkinListCtrl& list, CColorStaticST& line) {
    page.setAttribute(Qt::WA_TransparentForMouseEvents);
    page.setAutoFillBackground(true);
    QPalette back = page.palette();
    back.setColor(QPalette::Window, kt::ToQColor(kPmcPageColour));
    page.setPalette(back);
    list.InitFlatScrollBars();
    list.SetColors(kt::RGB(0, 0, 0), kPmcPageColour, kPmcPageColour, kt::RGB(0, 0, 0));
    list.SetRowHeight(15);
    line.SetColors(kPmcPageColour, kt::RGB(0, 0, 0));
}

}  // namespace fanuc0i
