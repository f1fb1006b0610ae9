#pragma once
// Column header of the FANUC 0i screen tables: a blue band with white titles, painted off screen,
// not reacting to the mouse.
#include "ui/ReportListCtrl.h"

class CSkinHeaderCtrl : public CListHeaderCtrl {
public:
    static constexpr kt::COLORREF kBandColor = 0xFB612C;  // RGB 44, 97, 251

    explicit CSkinHeaderCtrl(QWidget* parent = nullptr) : CListHeaderCtrl(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
