#pragma once
// The single-line input field of the SINUMERIK screen pages. The current (active) line draws its
// text itself in steel blue on white with a one-pixel caret at the cursor, scrolled so that the
// cursor stays in view; an inactive line shows its text through the colour static it is built on.
// It takes no input of its own: the owner forwards characters, deletions and cursor moves.
#include "controllers/sinumerik802s/controls/SinumerikInputLine.h"
#include "ui/ColorStaticST.h"

#include <string>

class CSIEMENS802SEdit : public CColorStaticST, public sinumerik::SinumerikInputLine {
public:
    explicit CSIEMENS802SEdit(QWidget* parent = nullptr);

    // Stores the size the drawing uses, then places the window.
    void SetWindowPosSize(int x, int y, int cx, int cy);
    void Redraw() override { update(); }
    // The text with the cursor at 0, also handed to the static base.
    void SetText(const std::string& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};
