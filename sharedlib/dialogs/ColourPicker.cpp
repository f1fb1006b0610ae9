/*
 * A push button that paints its stored colour as a swatch on its face. A click runs Pick, which
 * hands a colour taken in the dialog to SetColour; that stores it and requests the repaint in
 * which paintEvent reads it.
 */
#include "sharedlib/dialogs/ColourPicker.h"

#include "sharedlib/dialogs/ColorChooser.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

CColourPicker::CColourPicker(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Pick(); });
}

void CColourPicker::SetColour(kt::COLORREF colour) {
    // Drops the top byte, so GetColour returns a plain 0x00BBGGRR value.
    m_colour = colour & 0xFFFFFF;
    update();
}

bool CColourPicker::Pick() {
    kt::COLORREF chosen = m_colour;
    if (!lumo::ChooseColor(this, m_colour, chosen)) return false;
    SetColour(chosen);
    return true;
}

void CColourPicker::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without this the button's caption would be drawn as well and show around the swatch.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // The swatch fills the face, with a drop-down mark at the right.
    QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
    const int arrow = std::min(face.height(), 12);
    QRect swatch = face.adjusted(0, 0, -(arrow + 3), 0);
    painter.fillRect(swatch, isEnabled() ? kt::ToQColor(m_colour) : palette().color(QPalette::Disabled, QPalette::Button));
    painter.setPen(palette().color(QPalette::WindowText));
    // drawRect's outline reaches one pixel past the width and height, hence the smaller rectangle.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    QStyleOption mark;
    mark.initFrom(this);
    mark.rect = QRect(face.right() - arrow + 1, face.center().y() - arrow / 2, arrow, arrow);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, mark);
}
