/*
 * Works out how to show a text in a cell that may be too small for it, and paints it so. One
 * routine tries the nominal font, a narrower stretch and then smaller pixel sizes, and may run
 * again on a two-line version. The label repeats this at every paint and stores no result, so a
 * new text, font or size needs no bookkeeping.
 */
#include "controllers/sinumerik802d/controls/gui/FitLabel802D.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace {

bool HasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
}

bool Fits(const QFont& font, const QStringList& lines, const QRect& room) {
    const QFontMetrics fm(font);
    // Up to two pixels of excess height are let through: a line height of 14 fits a room of 12.
    if (fm.lineSpacing() * (int(lines.size()) - 1) + fm.height() > room.height() + 2) return false;
    for (const QString& line : lines)
        if (fm.horizontalAdvance(line) > room.width()) return false;
    return true;
}

int PixelSize(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height(); }

// The text's lines in their nominal font, narrowed and then made smaller until they fit.
QFont Shrunk(const QFont& nominal, const QStringList& lines, const QRect& room, bool narrow) {
    QFont font = nominal;
    font.setStretch(QFont::Unstretched);
    if (Fits(font, lines, room)) return font;
    if (narrow) {
        int widest = 0;
        const QFontMetrics fm(font);
        for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
        // A line of 75 pixels in a room of 60 gets a stretch of 80; one of 100 would need 60 and
        // stops at 75. The stretch is kept while the size shrinks below.
        if (widest > 0) font.setStretch(std::max(75, 100 * room.width() / widest));
        if (Fits(font, lines, room)) return font;
    }
    for (int pixels = PixelSize(font); pixels > kMinFitPixels;) {
        font.setPixelSize(--pixels);
        if (Fits(font, lines, room)) break;
    }
    return font;
}

}  // namespace

FittedText802D FitText802D(const QFont& nominal, const QString& text, const QRect& room, bool narrowLatin) {
    const bool narrow = narrowLatin && !HasChinese(text);
    FittedText802D best{Shrunk(nominal, text.split('\n'), room, narrow), text};
    if (best.font == nominal || text.contains('\n')) return best;
    // Several words on two lines, broken at the blank nearest the middle, when that is larger.
    int at = -1;
    // For "NC START KEY" the middle is 6 and the blanks are at 2 and 8, so the second wins; on a
    // tie the earlier one stays.
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == ' ' && (at < 0 || std::abs(i - text.size() / 2) < std::abs(at - text.size() / 2))) at = i;
    if (at <= 0 || at >= text.size() - 1) return best;
    const QStringList two = {text.left(at).trimmed(), text.mid(at + 1).trimmed()};
    const QFont font = Shrunk(nominal, two, room, narrow);
    // Only a strictly larger font justifies the break, so a text that was merely narrowed stays on
    // one line. The fit is tested again because Shrunk returns its smallest size even when that
    // does not fit.
    if (PixelSize(font) > PixelSize(best.font) && Fits(font, two, room)) best = {font, two.join('\n')};
    return best;
}

CFitLabel802D::CFitLabel802D(QWidget* parent, bool narrowLatin) : CColorStaticST(parent), m_narrowLatin(narrowLatin) {}

QRect CFitLabel802D::TextRoom() const { return contentsRect().adjusted(1, 0, -1, 0); }

FittedText802D CFitLabel802D::Drawn() const { return FitText802D(font(), text(), TextRoom(), m_narrowLatin); }

void CFitLabel802D::paintEvent(QPaintEvent*) {
    const FittedText802D drawn = Drawn();
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(CurrentBkColor()));
    p.setPen(kt::ToQColor(CurrentTextColor()));
    p.setFont(drawn.font);
    p.drawText(TextRoom(), int(alignment()), drawn.text);
}
