/*
 * Paints ladder figures from small drawing records and supplies what they share: label text, label
 * font and pens. An element's Draw builds records in view rows and passes them to DrawRecord,
 * which turns row, column and half into pixels and picks the strokes by type. The pens come from
 * the CLadderDC, so one paint reuses them, and the painter's pen, font and brush are put back
 * after each record.
 */
#include "controllers/fanuc0i/ladder/PLCElementBase.h"

#include "platform/Numbers.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
const CLadderClassRecord kObjectClass{"CObject", nullptr};
}

const CLadderClassRecord CPLCElementBase::kClass{"CPLCElementBase", &kObjectClass};

namespace ladder {

std::string AddressLabel(const std::string& address) {
    // substr(1) throws on an empty string, so that case leaves first; a lone letter merely leaves
    // an empty rest.
    if (address.empty()) return {};
    const double value = kt::AtoF(std::string_view(address).substr(1));
    std::string number = kt::FormatFixed(value, 1);
    const bool negative = !number.empty() && number[0] == '-';
    std::string digits = negative ? number.substr(1) : number;
    // The sign counts toward the six characters, so the zeros go behind it: X1.2 pads 1.2 to
    // 0001.2, while X-1.2 becomes X-001.2.
    const size_t width = negative ? 5 : 6;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return address.substr(0, 1) + (negative ? "-" : "") + digits;
}

// Height 12 is the character cell (ascent and descent), not the em size.
const QFont& LabelFont() {
    // Built on the first call and then kept, so the QGuiApplication must exist by that time: font
    // metrics need it.
    static const QFont font = [] {
        QFont f = kt::MappedFont("Times New Roman", 12);
        const int cell = QFontMetrics(f).height();
        // Shrinks in proportion, rounding down: a measured height of 15 gives 144 / 15 = 9 pixels.
        if (cell > 12) f.setPixelSize(std::max(1, 12 * 12 / cell));
        return f;
    }();
    return font;
}

}  // namespace ladder

CLadderDC::CLadderDC(QPainter& painter)
    : p(painter),
      thin(QColor(64, 64, 64), 1),
      thinWhite(Qt::white, 1),
      heavy(Qt::black, 2),
      heavyWhite(Qt::white, 2) {
    // The wide pens end round, so the short strokes of a figure join up.
    for (QPen* pen : {&thin, &thinWhite}) pen->setCapStyle(Qt::FlatCap);
    for (QPen* pen : {&heavy, &heavyWhite}) pen->setCapStyle(Qt::RoundCap);
}

void CPLCElementBase::DrawRecord(CLadderDC& dc, const tag_element& r) const {
    using namespace ladder;
    QPainter& p = dc.p;
    const bool lit = r.selected && dc.highlightSelected;
    const int X = kCellWidth * r.column;
    const int top = kCellHeight * r.row;
    const int M = top + kHalfHeight;
    // T is the top of the chosen half, L the height of its horizontal wire. Row 1, column 2, half
    // 1 gives X = 72, top = 22, M = T = 33 and L = 35.
    const int T = top + kHalfHeight * r.half;
    const int L = T + 2;
    // Filled before the figure, which would otherwise be covered. The corners are inclusive, hence
    // each - 1.
    if (lit) p.fillRect(QRect(QPoint(X, M), QPoint(kCellWidth * (r.column + r.width) - 1, top + kCellHeight - 1)), Qt::black);
    p.save();
    p.setFont(LabelFont());
    p.setBrush(Qt::NoBrush);
    const QPen& heavy = lit ? dc.heavyWhite : dc.heavy;
    const QPen& thin = lit ? dc.thinWhite : dc.thin;
    const QColor textColour = lit ? Qt::white : Qt::black;
    auto line = [&p](int x1, int y1, int x2, int y2) { p.drawLine(x1, y1, x2, y2); };
    auto text = [&](int x, int y) {
        if (r.text.empty()) return;
        p.setPen(textColour);
        p.drawText(QRect(x, y, 400, 40), Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(r.text.c_str()));
        p.setPen(heavy);
    };
    p.setPen(heavy);
    switch (r.type) {
    case 0: text(X + 4, top); break;
    case 1: line(X + 3, M + 5, X + 3, M + 10); break;
    // Measured from M, not T, so this stroke fills the upper half of the cell whatever half says.
    case 2: line(X + 3, M - 11, X + 3, M - 1); break;
    case 3:
        line(X + 3, T - 1, X + 3, T + 10);
        text(X + 4, T);
        break;
    case 4: line(X + 4, L, X + 35, L); break;
    case 5: line(X - 1, L, X + 35, L); break;
    case 6:
        line(X + 3, T + 11, X + 3, L);
        line(X + 3, L, X + 36, L);
        break;
    case 7:
        line(X, L, X + 3, L);
        line(X + 3, L, X + 3, T + 10);
        break;
    case 8:
        line(X + 3, T, X + 3, T + 1);
        line(X + 3, T + 1, X + 36, T + 1);
        break;
    case 9:
        line(X, T + 1, X + 3, T + 1);
        line(X + 3, T + 1, X + 3, T);
        break;
    case 10:
        line(X - 1, L, X + 3, L);
        line(X + 3, T, X + 3, T + 11);
        text(X + 4, T);
        break;
    case 11:
        line(X + 3, T, X + 3, T + 11);
        line(X + 3, L, X + 35, L);
        break;
    case 12:
    case 13:
        line(X + 4, L, X + 15, L);
        line(X + 20, L, X + 35, L);
        line(X + 15, T, X + 15, T + 6);
        line(X + 20, T, X + 20, T + 6);
        if (r.type == 13) {
            p.setPen(thin);
            line(X + 23, T, X + 11, T + 5);
        }
        break;
    case 14:
        line(X + 4, L, X + 12, L);
        line(X + 24, L, X + 35, L);
        p.drawEllipse(QRect(X + 12, T - 1, 13, 8));
        break;
    case 15:
        line(X + 4, L, X + 10, L);
        line(X + 26, L, X + 35, L);
        p.drawEllipse(QRect(X + 10, T, 5, 6));
        p.drawEllipse(QRect(X + 14, T - 1, 13, 8));
        break;
    default: break;
    }
    p.restore();
}
