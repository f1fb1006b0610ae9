#pragma once
// The check box of the SINUMERIK dialogs: a square of its height with a cross from corner to
// corner while checked, a one-pixel focus frame round the whole control, and the label right of
// the square. Only SetCheck changes it.
#include "controllers/sinumerik802s/controls/gui/SinumerikButton.h"

class CSIEMENS802SCheckBox : public sinumerik::SinumerikButton {
public:
    using SinumerikButton::SinumerikButton;

    // Fill of the square; -1: the system button text colour.
    void SetBoxColor(std::int64_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kt::COLORREF m_crBox = kt::RGB(255, 255, 255);
};
