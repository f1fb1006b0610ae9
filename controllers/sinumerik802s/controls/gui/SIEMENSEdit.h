#pragma once
// The numeric parameter field of the SINUMERIK dialogs: in its active and typing states it draws
// its value itself in its own colours (typing adds the caret); inactive, the colour static it is
// built on shows the value. The first key typed into an active field replaces the shown value.
#include "controllers/sinumerik802s/controls/SinumerikParameterField.h"
#include "ui/ColorStaticST.h"

class CSIEMENSEdit : public CColorStaticST, public sinumerik::SinumerikParameterField {
public:
    explicit CSIEMENSEdit(QWidget* parent = nullptr);

    void SetWindowPosSize(int x, int y, int cx, int cy);
    // Text and fill of the active and typing states (the inactive text has the base's colours).
    using SinumerikParameterField::SetColors;
    void Redraw() override { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
