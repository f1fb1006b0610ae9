#pragma once
// The two-line current-block window of the SINUMERIK machine page: the block the control is on,
// marked with ">" on a white bar, and the block next to it, in the OEM fixed font on grey. The
// machine page places it, shows and hides it, and hands it the panel's program line.
#include "controllers/sinumerik802s/dialogs/CurrentBlockRows.h"
#include "ui/ColorStaticST.h"

class C802SBlkPrgWnd : public CColorStaticST, public sinumerik::CurrentBlockRows {
public:
    explicit C802SBlkPrgWnd(QWidget* parent = nullptr, CLumoCFLBuffer* buffer = nullptr);

    // Stores the size the drawing uses, then places the window.
    void SetWindowPosSize(int x, int y, int cx, int cy);
    void Refresh() { update(); }

    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 300;
    int m_nHeight = 38;
    // Measured at each paint.
    int m_nLineHeight = 0;
    int m_nCharWidth = 0;
    int m_nRows = kRows;
    int m_nChars = 0;

protected:
    void Redraw() override { update(); }
    void paintEvent(QPaintEvent* event) override;
};
