#pragma once
// The radio button of the SINUMERIK dialogs: an option circle with a black dot while chosen, a
// one-pixel focus frame while the owner has its focus on it, and the label right of the circle.
// Check mark and focus frame are independent.
#include "controllers/sinumerik802s/controls/gui/SinumerikButton.h"

class CSIEMENS802SRadio : public sinumerik::SinumerikButton {
public:
    using SinumerikButton::SinumerikButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
