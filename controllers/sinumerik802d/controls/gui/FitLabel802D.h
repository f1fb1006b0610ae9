#pragma once
// A text cell of the 802D screen whose text always fits it: a text wider or taller than the cell
// is drawn smaller (a Latin one first a little narrower, down to three quarters of its width, and
// a one-line text of several words on two lines where that leaves it larger), so that the
// soft-key labels and the title keep whole words in both languages. Chinese text is never
// narrowed, only made smaller.
#include "ui/ColorStaticST.h"

#include <QFont>
#include <QRect>
#include <QString>

struct FittedText802D {
    QFont font;
    QString text;  // the text as drawn: the cell's own, or broken onto two lines
};

// How a text is drawn in `room`: the nominal font when it fits, else the largest smaller pixel
// size (not below kMinFitPixels) at which every line fits.
constexpr int kMinFitPixels = 9;
FittedText802D FitText802D(const QFont& nominal, const QString& text, const QRect& room, bool narrowLatin);

class CFitLabel802D : public CColorStaticST {
public:
    explicit CFitLabel802D(QWidget* parent = nullptr, bool narrowLatin = false);

    // The font and text as the next paint draws them.
    FittedText802D Drawn() const;
    // The rectangle the text is fitted into: the cell less a pixel on each side.
    QRect TextRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_narrowLatin;
};
