/*
 * Puts the program view into a Qt window. The view decides what is shown and returns it as a list
 * of fills and texts; the window only draws that list. Cycle calls filled in on a form go to the
 * view's own insertion, with the selection fields reduced to a function that returns their texts.
 */
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"

#include "controllers/sinumerik802s/controls/gui/OemText.h"
#include "controllers/sinumerik802s/controls/gui/SinumerikButton.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "nc/LumoCFLBuffer.h"

#include <QPainter>

CSIEMENS802SPrgRichEdit::CSIEMENS802SPrgRichEdit(QWidget* parent, CLumoCFLBuffer* buffer)
    : CColorStaticST(parent), SinumerikProgramView(buffer ? *buffer : g_ProgramBuffer) {
    sinumerik::MakeOwnerDriven(*this);
}

void CSIEMENS802SPrgRichEdit::SetWindowPosSize(int x, int y, int cx, int cy) {
    SetTextSize(cx, cy);
    setGeometry(x, y, cx, cy);
}

void CSIEMENS802SPrgRichEdit::InsertCycleCall802D(int code, std::span<const double> values,
                                                  const std::array<const CSIEMENS802SComboBox*, sinumerik::kCycle802DRows>& form) {
    // This reaches the inherited overload that takes a function. With "M4" selected in the box at
    // index 5, field 5 yields "M4"; an index outside the form or a null box yields an empty text.
    // The form is captured by reference, so the array must outlive the use of the function.
    InsertCycleCall802D(code, values, [&form](int field) {
        const CSIEMENS802SComboBox* box = field >= 0 && field < int(form.size()) ? form[size_t(field)] : nullptr;
        return box ? box->GetCurText() : std::string();
    });
}

void CSIEMENS802SPrgRichEdit::paintEvent(QPaintEvent*) {
    const sinumerik::OemMetrics m = sinumerik::OemFontMetrics();
    const std::vector<PaintItem> items = Paint(m.charWidth, m.lineHeight);
    QPainter p(this);
    p.fillRect(sinumerik::ToQRect(TextRect()), Qt::white);
    p.setFont(sinumerik::OemFixedFont());
    // The items are drawn in the order the view lists them, so a later one covers an earlier one
    // where they overlap.
    for (const PaintItem& item : items) {
        if (item.kind == PaintItem::kFill) {
            p.fillRect(sinumerik::ToQRect(item.rect), kt::ToQColor(item.colour));
        } else {
            p.setPen(kt::ToQColor(item.colour));
            sinumerik::DrawColumns(p, item.x, item.y, item.text, m.charWidth, m.lineHeight);
        }
    }
}
