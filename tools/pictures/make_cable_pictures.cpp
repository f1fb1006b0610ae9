// Draws the picture the library bar shows for each offered cable (lib/<type>.bmp): its plugs and
// bare cores on both sides with their names, joined by the cable. Run by the build:
//   make_cable_pictures <lib folder>
#include "tools/pictures/components/CableTable.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

using components::CableEnd;
using components::CableTable;

constexpr int kWidth = 180, kHeight = 110;

QColor CoreColour(const std::string& name) {
    if (name == "24V" || name == "+5V") return QColor(215, 40, 30);
    if (name == "0V") return QColor(40, 75, 215);
    if (name == "ESP") return QColor(240, 140, 25);
    return QColor(140, 140, 136);
}

// The ends of one side, top to bottom; returns where the cable meets each.
std::vector<QPointF> DrawSide(QPainter& p, const std::vector<CableEnd>& ends, bool left) {
    std::vector<QPointF> joins;
    const double pitch = double(kHeight - 20) / double(ends.size());
    QFont font("DejaVu Sans");
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    for (size_t i = 0; i < ends.size(); ++i) {
        const CableEnd& e = ends[i];
        const double cy = 10 + pitch * (double(i) + 0.5);
        QRectF body;
        if (e.wire) {
            // The core runs to its ferrule at the edge, its name above it.
            body = left ? QRectF(6, cy - 3, 14, 6) : QRectF(kWidth - 20, cy - 3, 14, 6);
            joins.push_back(left ? QPointF(body.right() + 44, cy) : QPointF(body.left() - 44, cy));
            p.setPen(QPen(CoreColour(e.name), 3));
            p.drawLine(left ? QPointF(body.right(), cy) : QPointF(body.left(), cy), joins.back());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(190, 190, 186));
            p.drawRect(body);
            p.setPen(QColor(20, 20, 20));
            p.drawText(left ? QRectF(body.left(), cy - 14, 60, 11) : QRectF(kWidth - 66, cy - 14, 60, 11),
                       (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, QString::fromStdString(e.name));
        } else {
            const double h = std::min(26.0, pitch - 4);
            body = left ? QRectF(6, cy - h / 2, 52, h) : QRectF(kWidth - 58, cy - h / 2, 52, h);
            p.setPen(QPen(QColor(70, 70, 75), 1));
            p.setBrush(QColor(30, 30, 33));
            p.drawRoundedRect(body, 3, 3);
            p.setPen(QColor(245, 245, 245));
            p.drawText(body, Qt::AlignCenter, QString::fromStdString(e.name));
            joins.push_back(left ? QPointF(body.right() + 6, cy) : QPointF(body.left() - 6, cy));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 30, 33));
            p.drawRect(left ? QRectF(body.right(), cy - 4, 6, 8) : QRectF(body.left() - 6, cy - 4, 6, 8));
        }
    }
    return joins;
}

QImage Picture(const CableTable& c) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const std::vector<QPointF> from = DrawSide(p, c.left, true), to = DrawSide(p, c.right, false);
    // The cable body: one sheath from the middle of the left ends to the middle of the right ones.
    auto middle = [](const std::vector<QPointF>& points) {
        QPointF m;
        for (const QPointF& q : points) m += q;
        return m / double(points.size());
    };
    // Several ends fan out from the sheath's end a little inwards.
    const QPointF a = middle(from) + QPointF(from.size() > 1 ? 22 : 0, 0), b = middle(to) - QPointF(to.size() > 1 ? 22 : 0, 0);
    p.setPen(QPen(QColor(45, 45, 50), 7, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF& q : from) p.drawLine(q, a);
    for (const QPointF& q : to) p.drawLine(q, b);
    QPainterPath sheath(a);
    sheath.cubicTo(a + QPointF(30, 28), b - QPointF(30, 28), b);
    p.setBrush(Qt::NoBrush);
    p.drawPath(sheath);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cable_pictures <lib folder>\n");
        return 2;
    }
    int failures = 0;
    for (const CableTable& c : components::CableTables()) {
        if (c.family.empty()) continue;
        const QString path = QString::fromLocal8Bit(argv[1]) + "/" + QString::fromStdString(c.type) + ".bmp";
        if (!Picture(c).save(path, "BMP")) {
            std::fprintf(stderr, "make_cable_pictures: cannot write %s\n", path.toLocal8Bit().constData());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
