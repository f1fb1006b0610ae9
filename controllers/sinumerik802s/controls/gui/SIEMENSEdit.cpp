/*
 * Paints a parameter field according to its state: inactive through the static base, typing with a
 * caret, any other state in the field's own colours without one. The layout is renewed before each
 * of these.
 */
#include "controllers/sinumerik802s/controls/gui/SIEMENSEdit.h"

#include "controllers/sinumerik802s/controls/gui/OemText.h"
#include "controllers/sinumerik802s/controls/gui/SinumerikButton.h"

CSIEMENSEdit::CSIEMENSEdit(QWidget* parent) : CColorStaticST(parent) { sinumerik::MakeOwnerDriven(*this); }

void CSIEMENSEdit::SetWindowPosSize(int x, int y, int cx, int cy) {
    // Layout receives only the font metrics when painting, so the field's size has to be handed
    // over here.
    SetClientSize(cx, cy);
    setGeometry(x, y, cx, cy);
}

void CSIEMENSEdit::paintEvent(QPaintEvent* event) {
    const sinumerik::OemMetrics m = sinumerik::OemFontMetrics();
    Layout(m.charWidth, m.lineHeight);
    const bool inactive = m_nState == kInactive;
    const std::string& base = inactive ? m_strText : std::string();
    // Outside the inactive state the static's text is kept empty.
    if (GetText() != base) CColorStaticST::SetText(base, false);
    if (inactive) {
        CColorStaticST::paintEvent(event);
        return;
    }
    if (m_nState != kTyping) {
        sinumerik::PaintFieldText(*this, *this, BackgroundColour(), TextColour(), nullptr);
        return;
    }
    const sinumerik::Rect caret = CaretRect();
    sinumerik::PaintFieldText(*this, *this, BackgroundColour(), TextColour(), &caret);
}
