/*
 * Draws labelled values as bars, as a pie or as both, and reports which one was clicked. AddValue
 * keeps the total and the largest value up to date, and positions, shares and scale are worked out
 * from these on each paint. Paint does all the drawing into an image, for the screen as well as
 * for Render. A left click goes through HitTest into the selection, which changes the fonts of the
 * next paint and is passed to the owner's callback. Values and at least two palette colours must
 * be there before a chart appears; until then a message takes its place.
 */
#include "server/controls/NSChartCtrl.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "platform/gui/FontMap.h"
#include "server/core/ServerGlobals.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The client rectangle as the drawing rules count it: right and bottom just outside.
struct Box {
    int left, top, right, bottom;
};
Box ClientBox(const QSize& size) { return {0, 0, size.width(), size.height()}; }

// QRect takes its corners as pixels inside, hence the - 1: edges 5, 25, 30, 40 make a rectangle 25
// wide and 15 high.
QRect FromEdges(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

// The bars' axes inside the client and each bar's slot and top.
struct BarGeometry {
    int left, top, right, bottom, w, area;
    double scale;
    int SlotLeft(int i) const { return left + i * w; }
    // In a client 300 high bottom is 280 and area 240. With a scale of 50 the value 42 is
    // int(201.6) = 201 pixels high and its top lies at 281 - 201 = 80.
    int BarTop(double value) const { return (bottom + 1) - int(area * value / scale); }
};
BarGeometry BarsOf(const Box& b, int count, double largest) {
    BarGeometry g{b.left + 40, b.top + 30, b.right - 20, b.bottom - 20, 0, 0, CNSChartCtrl::BarScale(largest)};
    // Whole pixels only: a client 400 wide leaves 340 for the slots, so 7 bars get 48 each and 4
    // pixels stay free at the right. Without values the width is 0 instead of a division by zero.
    g.w = count > 0 ? (g.right - g.left) / count : 0;
    g.area = g.bottom - (g.top + 10);
    return g;
}

struct PieGeometry {
    int r, cx, cy;
};
PieGeometry PieOf(const Box& b) {
    // Leaves room around the circle for leaders and labels. A 400 x 300 client gives min(150, 110)
    // = 110 and the centre (200, 165), 15 below the middle. In a small client the radius can reach
    // zero or less, and then HitTest finds no sector.
    const int r = std::min((b.right - b.left) / 2 - 50, (b.bottom - b.top) / 2 - 40);
    return {r, (b.left + b.right) / 2, (b.top + b.bottom) / 2 + 15};
}

}  // namespace

CNSChartCtrl::CNSChartCtrl(QWidget* parent, int id) : QWidget(parent), m_nId(id) {
    // Tells Qt not to erase the background first; this holds because Paint covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_labelFont = QApplication::font();
    m_selectedFont = m_labelFont;
    m_selectedFont.setWeight(QFont::Bold);
    m_titleFont = kt::MappedFont("Arial", 15);
    m_titleFont.setWeight(QFont::Bold);
}

CNSChartCtrl::~CNSChartCtrl() = default;

int CNSChartCtrl::AddValue(double value, const std::string& label, bool redraw) {
    // Written this way round the test refuses NaN as well as zero and negative values. So whenever
    // there are values the total is above zero, which the shares and angles divide by.
    if (!(value > 0)) return 0;
    m_values.push_back(std::make_unique<CNSChartValue>(value, label));
    m_dTotal += value;
    m_dLargest = std::max(m_dLargest, value);
    // Adding a value drops the selection without telling the owner.
    m_nSelected = -1;
    if (redraw) update();
    return 1;
}

void CNSChartCtrl::RemoveAllValues() {
    m_values.clear();
    // Both go back to zero with the values, since AddValue only adds to the one and raises the
    // other. No repaint is requested here.
    m_dTotal = m_dLargest = 0;
}

void CNSChartCtrl::SetChartType(int bits) {
    m_nChartType = bits;
    update();
}

// 0 empties the palette, 1 loads the greys and 2 the colours; any other number returns 0 and
// leaves the palette alone. The result is that of the last AddBrush, so it is 1 for a loaded set
// and not a number of colours. No repaint is requested.
int CNSChartCtrl::PrepareColors(int which) {
    using kt::RGB;
    static const kt::COLORREF greys[] = {RGB(102, 102, 102), RGB(221, 221, 221), RGB(136, 136, 136),
                                         RGB(68, 68, 68),    RGB(204, 204, 204), RGB(170, 170, 170)};
    static const kt::COLORREF colours[] = {RGB(0, 204, 0),   RGB(0, 0, 255),   RGB(0, 204, 204), RGB(255, 0, 0),
                                           RGB(204, 0, 0),   RGB(0, 255, 0),   RGB(255, 0, 255), RGB(204, 0, 204),
                                           RGB(0, 0, 204),   RGB(255, 255, 0), RGB(204, 204, 0), RGB(0, 255, 255)};
    if (which < 0 || which > 2) return 0;
    RemoveAllBrushes();
    int added = 0;
    if (which == 1)
        for (kt::COLORREF c : greys) added = AddBrush(c);
    if (which == 2)
        for (kt::COLORREF c : colours) added = AddBrush(c);
    return added;
}

int CNSChartCtrl::AddBrush(kt::COLORREF colour) {
    m_palette.push_back(colour);
    return 1;
}

void CNSChartCtrl::RemoveAllBrushes() { m_palette.clear(); }

kt::COLORREF CNSChartCtrl::ColorOf(int index) const {
    // Colours repeat when there are more values than colours: with 6 in the palette, index 7 takes
    // colour 1. The test for an empty palette also guards the remainder against a zero divisor.
    return m_palette.empty() ? kt::RGB(255, 255, 255) : m_palette[size_t(index) % m_palette.size()];
}

double CNSChartCtrl::BarScale(double largest) {
    if (largest < 1) return 1;
    const std::string digits = kt::FormatText("%.0f", {largest});
    // Goes up to the next step of the leading digit: 42 gives (4 + 1) * 10 = 50 and 950 gives
    // 1000. A value already on a step moves on as well, 50 to 60, so the highest bar stays below
    // full scale. The result is at least 1, and bar heights can be divided by it.
    const double scale = (digits[0] - '0' + 1) * std::pow(10.0, double(digits.size() - 1));
    return scale > largest ? scale : largest;
}

const char* CNSChartCtrl::ScaleFormat(double scale) { return scale >= 1 ? "%.0f" : "%.1f"; }

// The format must take a whole number, a text and a floating-point share, in this order. The
// number loses its fraction but the share is taken from the full value: 12.7 out of 50 shows 12
// and 25.4%.
QString CNSChartCtrl::ValueText(size_t i, const char* format) const {
    const double value = m_values[i]->m_dValue;
    return kt::FromCp936(
        kt::FormatText(format, {int(value), ServerText("CNSChartCtrl", "Persons"), value * 100 / m_dTotal}));
}

void CNSChartCtrl::DrawBars(QPainter& painter, const QRect& client) {
    const Box b{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    const int count = int(m_values.size());
    const BarGeometry g = BarsOf(b, count, m_dLargest);
    const int left = g.left, top = g.top, right = g.right, bottom = g.bottom;
    const int h = bottom - top;
    painter.setFont(m_labelFont);
    painter.setPen(Qt::black);
    const char* format = ScaleFormat(g.scale);
    // Long marks at full and half scale carry a number; the quarter marks are shorter and have
    // none.
    painter.drawLine(left - 7, top, left + 7, top);
    painter.drawText(FromEdges(5, 25, 30, 40), Qt::AlignRight | Qt::AlignTop, QString::fromStdString(kt::FormatText(format, {g.scale})));
    painter.drawLine(left - 5, top + h / 4, left + 5, top + h / 4);
    painter.drawLine(left - 7, top + h / 2, left + 7, top + h / 2);
    painter.drawText(FromEdges(5, top + h / 2, 30, top + h / 2 + 15), Qt::AlignRight | Qt::AlignTop,
                     QString::fromStdString(kt::FormatText(format, {g.scale / 2})));
    painter.drawLine(left - 5, top + 3 * h / 4, left + 5, top + 3 * h / 4);
    painter.drawLine(left - 15, bottom, right + 15, bottom);
    painter.drawLine(left, top - 15, left, bottom + 15);

    // BarTexts derives its places from the same BarsOf as the bars here, so texts and bars stay
    // aligned.
    const std::vector<BarText> texts = BarTexts(client);
    for (int i = 0; i < count; ++i) {
        // Two pixels are left free at either side of a slot, which makes four between neighbouring
        // bars.
        const int x0 = g.SlotLeft(i) + 2, x1 = g.SlotLeft(i + 1) - 2;
        const int y0 = g.BarTop(m_values[size_t(i)]->m_dValue), y1 = bottom + 1;
        painter.setPen(Qt::black);
        painter.setBrush(kt::ToQColor(ColorOf(i)));
        // Qt's one-pixel outline reaches one pixel past the width and height given, so both are
        // reduced to keep it within the box.
        painter.drawRect(FromEdges(x0, y0, x1, y1).adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::NoBrush);
        const BarText& t = texts[size_t(i)];
        painter.setFont(t.font);
        painter.drawText(t.box, Qt::AlignHCenter | Qt::AlignBottom, t.text);
        // The text above may have used a bold or smaller font; the name below the bar goes back to
        // the normal one.
        painter.setFont(m_labelFont);
        painter.drawText(FromEdges(x0, y1 + 2, x1, y1 + 17), Qt::AlignHCenter | Qt::AlignTop,
                         kt::FromCp936(m_values[size_t(i)]->m_sLabel));
    }
}

std::vector<CNSChartCtrl::BarText> CNSChartCtrl::BarTexts(const QRect& client) const {
    std::vector<BarText> texts;
    const int count = int(m_values.size());
    const Box b{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    const BarGeometry g = BarsOf(b, count, m_dLargest);
    for (int i = 0; i < count; ++i) {
        const int y0 = g.BarTop(m_values[size_t(i)]->m_dValue);
        BarText t;
        t.font = i == m_nSelected ? m_selectedFont : m_labelFont;
        t.text = ValueText(size_t(i), "%d%s, %.1f%%");
        // The count and its share over the bar, within the bar's own slot: on two lines where one
        // is wider, in a smaller face where even those are.
        auto widest = [&] {
            const QFontMetrics metrics(t.font);
            int most = 0;
            for (const QString& line : t.text.split('\n')) most = std::max(most, metrics.horizontalAdvance(line));
            return most;
        };
        // The line break is tried first and the font shrinks only if that is not enough, by half a
        // point at a time down to 6. A text too wide even then stays as it is. A font sized in
        // pixels reports a point size of -1 in Qt and is not shrunk.
        if (widest() > g.w) t.text = ValueText(size_t(i), "%d%s,\n%.1f%%");
        while (widest() > g.w && t.font.pointSizeF() > 6) t.font.setPointSizeF(std::max(6.0, t.font.pointSizeF() - 0.5));
        // The height of 1000 is only ample room to measure in. The box then ends just above the
        // bar and grows upward with a second line.
        const int height = QFontMetrics(t.font).boundingRect(QRect(0, 0, g.w, 1000), Qt::AlignHCenter, t.text).height();
        t.box = FromEdges(g.SlotLeft(i), y0 - 1 - height, g.SlotLeft(i + 1), y0 - 1);
        texts.push_back(t);
    }
    return texts;
}

std::vector<CNSChartCtrl::PieSector> CNSChartCtrl::PieLayout(const QRect& client) const {
    const Box b{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    const PieGeometry g = PieOf(b);
    const double r = g.r;
    auto at = [&](double radius, double angle) {
        // Angles run counter-clockwise from the right, while y grows downward on the screen, so
        // the sine is subtracted.
        return QPoint(g.cx + int(radius * std::cos(angle)), g.cy - int(radius * std::sin(angle)));
    };
    // The title keeps its line; a label never goes over it or past an edge.
    const int top = b.top + (windowTitle().isEmpty() ? 0 : QFontMetrics(m_titleFont).height());
    std::vector<PieSector> sectors;
    double a = 0;
    for (size_t i = 0; i < m_values.size(); ++i) {
        // A sector's share of the full circle in radians: values 1 and 3 take a quarter and three
        // quarters, and the first one's middle lies at 45 degrees.
        const double sweep = m_values[i]->m_dValue * 6.283185307 / m_dTotal;
        a += sweep;
        const double m = a - sweep / 2;
        PieSector s;
        s.edge = at(r, a);
        s.inner = at(r, m);
        s.outer = at(1.2 * r, m);
        const bool rightSide = s.outer.x() > g.cx;
        s.end = QPoint(s.outer.x() + (rightSide ? 40 : -40), s.outer.y());
        const bool selected = int(i) == m_nSelected;
        const QFontMetrics metrics(selected ? m_selectedFont : m_labelFont);
        // Measured with the font the label is drawn in, since the bold one of a selected sector
        // needs more room.
        const int width = std::max(80, metrics.horizontalAdvance(ValueText(i, "%d%s,%.1f%%")) + 4) + (selected ? 4 : 0);
        const int height = std::max(30, metrics.height());
        // The label lies beyond the leader's end, away from the circle.
        s.label = QRect(rightSide ? s.end.x() : s.end.x() - width, s.end.y() - height / 2, width, height);
        const QPoint beyond = s.label.topLeft();
        // In a 400 x 300 client a first sector centred at 45 degrees has its leader end at x =
        // 333; a label 80 wide would reach 413, so it moves left to 320. If a label is wider than
        // the client the left edge wins and its beginning stays visible.
        s.label.moveLeft(std::max(b.left, std::min(s.label.left(), b.right - width)));
        s.label.moveTop(std::max(top, std::min(s.label.top(), b.bottom - height)));
        // Tells DrawPie that the usual two-part leader no longer meets the label.
        s.moved = s.label.topLeft() != beyond;
        // The fill starts here, on the sector's middle line and well inside the circle, away from
        // the black lines at its sides and rim.
        s.seed = at(0.8 * r, m);
        sectors.push_back(s);
    }
    return sectors;
}

std::vector<QRect> CNSChartCtrl::PieLabels(const QRect& client) const {
    std::vector<QRect> labels;
    for (const PieSector& s : PieLayout(client)) labels.push_back(s.label);
    return labels;
}

void CNSChartCtrl::DrawPie(QPainter& painter, QImage& image, const QRect& client) {
    const Box b{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    const PieGeometry g = PieOf(b);
    painter.setPen(Qt::black);
    // White inside the circle gives the fills below an even colour to replace, even where bars
    // were drawn underneath.
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(g.cx, g.cy), g.r, g.r);
    painter.setBrush(Qt::NoBrush);
    // The first sector's starting side; in the loop each sector adds only the side where it ends.
    painter.drawLine(g.cx, g.cy, g.cx + g.r, g.cy);
    const std::vector<PieSector> sectors = PieLayout(client);
    for (const PieSector& s : sectors) {
        painter.drawLine(QPoint(g.cx, g.cy), s.edge);
        if (!s.moved) {
            painter.drawLine(s.inner, s.outer);
            painter.drawLine(s.outer, s.end);
        } else {
            // Straight to the nearest point of the label moved in from an edge, never through it.
            const QRect& l = s.label;
            const QPoint nearest(std::clamp(s.inner.x(), l.left(), l.right()), std::clamp(s.inner.y(), l.top(), l.bottom()));
            painter.drawLine(s.inner, nearest);
        }
    }
    // The fill reads and writes the image's pixels directly, so the painter has to let go of the
    // image first.
    painter.end();
    // Each sector is filled from inside up to the black lines around it.
    for (size_t i = 0; i < sectors.size(); ++i) {
        const QPoint seed = sectors[i].seed;
        // In a very thin sector the starting point can fall on a black line; such a sector is left
        // unfilled, as otherwise the fill would recolour the lines themselves.
        if (!image.rect().contains(seed) || image.pixel(seed) == qRgb(0, 0, 0)) continue;
        const QRgb target = image.pixel(seed), fill = kt::ToQColor(ColorOf(int(i))).rgb();
        // With equal colours a filled pixel would still look unfilled and the loop below would
        // never end.
        if (target == fill) continue;
        std::vector<QPoint> stack{seed};
        while (!stack.empty()) {
            const QPoint p = stack.back();
            stack.pop_back();
            // A pixel can be put on the stack more than once, so it is checked again when its turn
            // comes.
            if (!image.rect().contains(p) || image.pixel(p) != target) continue;
            // Widens the point to the whole run of that colour in its row, fills it, and queues
            // matching pixels in the rows above and below.
            int x0 = p.x(), x1 = p.x();
            while (x0 > 0 && image.pixel(x0 - 1, p.y()) == target) --x0;
            while (x1 + 1 < image.width() && image.pixel(x1 + 1, p.y()) == target) ++x1;
            for (int x = x0; x <= x1; ++x) {
                image.setPixel(x, p.y(), fill);
                if (p.y() > 0 && image.pixel(x, p.y() - 1) == target) stack.push_back({x, p.y() - 1});
                if (p.y() + 1 < image.height() && image.pixel(x, p.y() + 1) == target) stack.push_back({x, p.y() + 1});
            }
        }
    }
    // Beginning again resets the painter, so pen and font have to be set anew here and by the
    // caller for the title.
    painter.begin(&image);
    // The texts last: one moved in from an edge may lie over a filled sector.
    painter.setPen(Qt::black);
    for (size_t i = 0; i < sectors.size(); ++i) {
        painter.setFont(int(i) == m_nSelected ? m_selectedFont : m_labelFont);
        painter.drawText(sectors[i].label, Qt::AlignCenter, ValueText(i, "%d%s,%.1f%%"));
    }
}

void CNSChartCtrl::Paint(QImage& image) {
    QPainter painter(&image);
    const QRect client = image.rect();
    // The image may be new with undefined content or still hold the previous picture.
    painter.fillRect(client, Qt::white);
    auto message = [&](const char* text) {
        painter.setFont(m_labelFont);
        painter.setPen(Qt::black);
        painter.drawText(client, Qt::AlignCenter, QString::fromLatin1(text));
    };
    // Leaving here keeps the drawing code from dividing by a total of zero. Neither message is
    // followed by the title.
    if (m_values.empty()) return message("Values count must be > 0");
    if (m_palette.size() < 2) return message("Color count mus be > 1");
    // Both bits may be set; the pie then lies over the bars and the title over both.
    if (m_nChartType & Bars) DrawBars(painter, client);
    if (m_nChartType & Pie) DrawPie(painter, image, client);
    painter.setFont(m_titleFont);
    painter.setPen(Qt::black);
    painter.drawText(client, Qt::AlignHCenter | Qt::AlignTop, windowTitle());
}

// Draws the chart at the widget's present size, selection included, without touching the bitmap
// kept for the screen.
QImage CNSChartCtrl::Render() {
    QImage image(size(), QImage::Format_RGB32);
    Paint(image);
    return image;
}

void CNSChartCtrl::paintEvent(QPaintEvent*) {
    // The bitmap is kept between paints and replaced only when the size changes.
    if (m_bitmap.size() != size()) m_bitmap = QImage(size(), QImage::Format_RGB32);
    Paint(m_bitmap);
    QPainter(this).drawImage(0, 0, m_bitmap);
}

int CNSChartCtrl::HitTest(const QPoint& point) const {
    // No total means no values, so neither the slot width nor the angles below divide by zero.
    if (m_dTotal <= 0) return -1;
    const Box b = ClientBox(size());
    const int x = point.x(), y = point.y();
    // Bars are tried before the pie, so where both are shown a bar wins.
    if (m_nChartType & Bars && !m_values.empty()) {
        const int left = b.left + 40, top = b.top + 30, right = b.right - 20, bottom = b.bottom - 20;
        const double scale = BarScale(m_dLargest);
        const int w = (right - left) / int(m_values.size());
        for (size_t i = 0; i < m_values.size(); ++i) {
            const int x0 = left + int(i) * w + 2, x1 = left + (int(i) + 1) * w - 2;
            const int y0 = (bottom + 1) - int((bottom + 1 - top) * m_values[i]->m_dValue / scale), y1 = bottom + 1;
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1) return int(i);
        }
    }
    if (m_nChartType & Pie) {
        const PieGeometry g = PieOf(b);
        const double d = std::hypot(double(x - g.cx), double(y - g.cy));
        // The exact centre belongs to no sector, and excluding it also avoids dividing by a
        // distance of zero.
        if (!(d > 0 && d < g.r)) return -1;
        const double pi = 3.1415926535;
        // The arcsine covers only the right half of the circle, so points on the left are mirrored
        // through pi, and negative angles get a full turn added. A point 30 right of and 30 below
        // the centre gives -0.785 and then 5.498, just short of a full turn.
        double angle = x < g.cx ? std::asin((y - g.cy) / d) + pi : -std::asin((y - g.cy) / d);
        if (angle < 0) angle += 2 * pi;
        double from = 0;
        for (size_t i = 0; i < m_values.size(); ++i) {
            const double sweep = m_values[i]->m_dValue * 2 * pi / m_dTotal;
            // Both ends are included, so a point exactly on a shared side goes to the earlier
            // sector.
            if (angle >= from && angle <= from + sweep) return int(i);
            from += sweep;
        }
    }
    return -1;
}

void CNSChartCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // A click beside the chart clears the selection, and the owner is told of that too, with index
    // -1.
    m_nSelected = HitTest(event->position().toPoint());
    update();
    NotifySelection();
}

void CNSChartCtrl::NotifySelection() {
    NSChartSelection record;
    record.id = m_nId;
    record.index = m_nSelected;
    // The index is checked against the present values because RemoveAllValues leaves the selection
    // as it was.
    if (m_nSelected >= 0 && size_t(m_nSelected) < m_values.size()) {
        const std::string& label = m_values[size_t(m_nSelected)]->m_sLabel;
        // At most 60 bytes, never half a double-byte character.
        size_t n = 0;
        while (n < label.size()) {
            const size_t step = (static_cast<unsigned char>(label[n]) >= 0x81 && n + 1 < label.size()) ? 2 : 1;
            // Stops before a character that would not fit whole: after 59 single bytes a
            // double-byte character would make 61, so 59 bytes are copied.
            if (n + step > 60) break;
            n += step;
        }
        std::memcpy(record.label, label.data(), n);
        record.value = m_values[size_t(m_nSelected)]->m_dValue;
    }
    // The callback is optional; without one the selection still changes on screen.
    if (onSelection) onSelection(record);
}
