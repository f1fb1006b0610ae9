/*
 * Draws CP936 text on a fixed grid, where a character's place follows from its byte offset and not
 * from the font's advances. PaintFieldText fills a field, then sends the visible part of its text
 * through DrawColumns with the shared metrics and puts the caret on top.
 */
#include "controllers/sinumerik802s/controls/gui/OemText.h"

#include "controllers/sinumerik802s/controls/Cp936Columns.h"
#include "controllers/sinumerik802s/controls/SinumerikTextField.h"
#include "platform/Codepage.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace sinumerik {

namespace {

// Terminus draws 8 x 16 cells at this size, as the OEM font of a Chinese system does.
constexpr int kOemPixelSize = 16;

}  // namespace

QFont OemFixedFont() {
    QFont font = kt::MappedFont("Terminal", kOemPixelSize);
    font.setFixedPitch(true);
    return font;
}

OemMetrics OemFontMetrics() {
    // Measured once, at the first call, and kept from then on; the Qt application object must
    // exist by that time.
    static const OemMetrics metrics = [] {
        QFontMetrics fm(OemFixedFont());
        return OemMetrics{fm.averageCharWidth(), fm.height() + std::max(0, fm.leading())};
    }();
    return metrics;
}

void DrawColumns(QPainter& painter, int x, int y, std::string_view cp936, int charWidth, int lineHeight) {
    const int size = int(cp936.size());
    for (int i = 0; i < size;) {
        const int n = CharLength(cp936, i);
        if (cp936[size_t(i)] != ' ') {
            // The byte index doubles as the column number. With 8-pixel columns a two-byte
            // character at index 3 gets a cell 16 pixels wide that starts at x + 24.
            QRect cell(x + i * charWidth, y, n * charWidth, lineHeight);
            painter.drawText(cell, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                             kt::FromCp936(cp936.substr(size_t(i), size_t(n))));
        }
        // The loop relies on CharLength returning at least 1.
        i += n;
    }
}

void PaintFieldText(QWidget& field, const SinumerikTextField& model, Colour background, Colour text,
                    const Rect* caret) {
    const OemMetrics m = OemFontMetrics();
    QPainter p(&field);
    p.fillRect(ToQRect(model.ClientRect()), kt::ToQColor(background));
    p.setFont(OemFixedFont());
    p.setPen(kt::ToQColor(text));
    DrawColumns(p, model.ClientRect().left + 2, model.ClientRect().top, model.ShownText(), m.charWidth, m.lineHeight);
    if (caret) p.fillRect(ToQRect(*caret), Qt::black);
}

}  // namespace sinumerik
