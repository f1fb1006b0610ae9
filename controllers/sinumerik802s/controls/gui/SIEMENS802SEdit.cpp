/*
 * Joins the input line, which holds text and cursor, to a static base that paints only while the
 * line is inactive. Each paint lays the line out first, because the caret and the visible text are
 * then taken from it without passing any metrics.
 */
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"

#include "controllers/sinumerik802s/controls/gui/OemText.h"
#include "controllers/sinumerik802s/controls/gui/SinumerikButton.h"

CSIEMENS802SEdit::CSIEMENS802SEdit(QWidget* parent) : CColorStaticST(parent) { sinumerik::MakeOwnerDriven(*this); }

void CSIEMENS802SEdit::SetWindowPosSize(int x, int y, int cx, int cy) {
    SetClientSize(cx, cy);
    setGeometry(x, y, cx, cy);
}

void CSIEMENS802SEdit::SetText(const std::string& text) {
    // Both base classes have a SetText and each keeps its own text, so both are told.
    SinumerikInputLine::SetText(text);
    CColorStaticST::SetText(text, false);
}

void CSIEMENS802SEdit::paintEvent(QPaintEvent* event) {
    const sinumerik::OemMetrics m = sinumerik::OemFontMetrics();
    Layout(m.charWidth, m.lineHeight, width(), height());
    // The owner may have assigned the text directly: the base shows what the line holds.
    const std::string& base = m_nActive ? std::string() : m_strText;
    // The static's text is emptied while the line is active. The reference is bound to a copy in
    // either case, since one branch of the conditional is a temporary.
    if (GetText() != base) CColorStaticST::SetText(base, false);
    if (!m_nActive) {
        CColorStaticST::paintEvent(event);
        return;
    }
    const sinumerik::Rect caret = CaretRect();
    sinumerik::PaintFieldText(*this, *this, sinumerik::Rgb(255, 255, 255), sinumerik::kSteelBlue, &caret);
}
