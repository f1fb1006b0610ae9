/*
 * Paints a flat coloured button whose pressed and checked states look the same. SetTextStyle,
 * SetBorder, SetFont and SetTwoPartText only store values, and Draw reads them at the next paint.
 * Draw fills the face first, then the border over its edge, then the text, so each step covers the
 * one before. The two bounds methods only measure and use none of this state.
 */
#include "ui/CustomTextButton.h"

#include "ui/Frame3D.h"

#include <QFontMetrics>
#include <QPainter>

CCustomTextButton::CCustomTextButton(QWidget* parent)
    : CCustomButton(parent), m_normalFill(kt::ButtonFaceColor()), m_pushedFill(kt::ButtonFaceColor()) {}

// QRect takes inclusive corners, hence the -1 terms. For a 100 by 40 rectangle at the origin the
// centre is (49, 19); a text 30 wide and 12 high gives (34, 12) to (65, 25), which is 32 by 14.
QRect CCustomTextButton::GetTextBounds(const QFontMetrics& m, const QString& text, const QRect& rect) const {
    const int w = m.horizontalAdvance(text), h = m.height();
    const QPoint c = rect.center();
    return QRect(QPoint(c.x() - w / 2, c.y() - h / 2 - 1), QPoint(c.x() + w / 2 + 2 - 1, c.y() + h / 2 + 1 - 1));
}

QRect CCustomTextButton::GetPreferredBounds(const QFontMetrics& m, const QString& text, const QRect& rect) const {
    return GetTextBounds(m, text, rect).adjusted(-12, -10, 12, 10);
}

// Draws two nested one-pixel frames. Swapping the light and dark colours of each frame turns the
// raised look into the sunken one.
void CCustomTextButton::DrawBorder(QPainter& p, QRect r, bool sunken) const {
    const QPalette& pal = palette();
    QColor outerTL = pal.color(QPalette::Light), innerTL = pal.color(QPalette::Midlight);
    QColor outerBR = pal.color(QPalette::Shadow), innerBR = pal.color(QPalette::Dark);
    if (sunken) {
        std::swap(outerTL, outerBR);
        std::swap(innerTL, innerBR);
    }
    ::DrawFrame3D(p, r, outerTL, outerBR);
    ::DrawFrame3D(p, r.adjusted(1, 1, -1, -1), innerTL, innerBR);
}

void CCustomTextButton::Draw(QPainter& p, const DrawRecord& record) {
    const bool pushedLook = record.checked || record.pushed;
    QRect r = m_border ? record.rect.adjusted(1, 1, -1, -1) : record.rect.adjusted(-1, -1, 1, 1);
    if (pushedLook) p.fillRect(r.adjusted(2, 2, -2, -2), kt::ToQColor(m_pushedFill));
    else p.fillRect(r, kt::ToQColor(m_normalFill));
    if (m_border) DrawBorder(p, r, pushedLook);

    // Only the first ";" splits: "A;B;C" gives "A" and "B;C". Outside two-part mode the second
    // text is dropped, but the split still applies.
    const qsizetype split = record.text.indexOf(QLatin1Char(';'));
    const QString mainText = split < 0 ? record.text : record.text.left(split);
    const QString second = split < 0 ? QString() : record.text.mid(split + 1);

    if (m_font) p.setFont(*m_font);
    p.setPen(kt::ToQColor(m_textColor));
    QRect textRect = r;
    if (pushedLook) textRect.translate(1, 1);
    if (!m_twoPart) {
        const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
        // The flags have no vertical alignment, so the wrapped text is measured and its box
        // centred by hand: 14 pixels of text in 40 start 13 below the top. The font must be set
        // before this measurement.
        QRect box = p.boundingRect(textRect, flags, mainText);
        box.moveTop(textRect.top() + (textRect.height() - box.height()) / 2);
        p.drawText(box, flags, mainText);
        return;
    }
    p.drawText(textRect.adjusted(40, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, mainText);
    const int h = p.fontMetrics().height();
    // The box side follows the font height: at 14 the right and bottom edges lie at int(35.0) - 1
    // = 34. The box stays raised and unshifted while the button is pressed.
    QRect box(QPoint(3, record.rect.top() + 1), QPoint(int(2.5 * h) - 1, int(2.5 * h) - 1));
    p.fillRect(box, kt::ToQColor(m_normalFill));
    DrawBorder(p, box, false);
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, second);
}
