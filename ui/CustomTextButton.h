#pragma once
// A flat coloured button with centred text, an optional 3-D border and, with two-part text, a
// second text (after the first ";") in a small raised box at the left.
#include "platform/gui/Colors.h"
#include "ui/CustomButton.h"

#include <QFont>

#include <optional>

class CCustomTextButton : public CCustomButton {
    Q_OBJECT
public:
    explicit CCustomTextButton(QWidget* parent = nullptr);

    void SetTextStyle(kt::COLORREF pushedFill, kt::COLORREF normalFill, kt::COLORREF textColor) {
        m_pushedFill = pushedFill;
        m_normalFill = normalFill;
        m_textColor = textColor;
    }
    void SetBorder(bool border) { m_border = border; }
    void SetFont(const QFont& font) { m_font = font; }
    void SetTwoPartText(bool on) { m_twoPart = on; }

    // The text's box centred in the rectangle (single line, in the parent's font).
    virtual QRect GetTextBounds(const QFontMetrics& metrics, const QString& text, const QRect& rect) const;
    // That box with 12 pixels more left and right and 10 more above and below.
    virtual QRect GetPreferredBounds(const QFontMetrics& metrics, const QString& text, const QRect& rect) const;

protected:
    bool IsCustom() const override { return true; }
    void Draw(QPainter& p, const DrawRecord& record) override;

private:
    // The two-pixel 3-D border, raised or sunken.
    void DrawBorder(QPainter& p, QRect r, bool sunken) const;

    bool m_border = true;
    std::optional<QFont> m_font;
    kt::COLORREF m_textColor = 0;
    // The owners always set the fills; until then the button face.
    kt::COLORREF m_normalFill;
    kt::COLORREF m_pushedFill;
    bool m_twoPart = false;
};
