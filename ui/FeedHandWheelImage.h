#pragma once
// A picture control whose bitmap has RGB(192, 192, 192) see-through, and that can draw the
// graduation of a hand-wheel dial.
#include <QLabel>
#include <QLine>
#include <QPen>
#include <QPixmap>

#include <vector>

class CFeedHandWheelImage : public QLabel {
    Q_OBJECT
public:
    static constexpr QRgb kTransparent = 0xFFC0C0C0;

    explicit CFeedHandWheelImage(QWidget* parent = nullptr);

    void SetBitmap(const QPixmap& bitmap);
    const QPixmap& Bitmap() const { return m_bitmap; }
    void SetDialAngle(double radians) { m_dialAngle = radians; }
    double DialAngle() const { return m_dialAngle; }
    const QPen& Pen() const { return m_pen; }

    // Ten major ticks (radius 40 to 50) each followed by four minor ones (45 to 50), turned by
    // the dial angle, drawn with the painter's current pen.
    void DrawScale(QPainter& p) const;
    // The lines of the graduation around a centre.
    static std::vector<QLine> ScaleLines(QPoint centre, double dialAngle);
    // The picture with the key colour made see-through.
    static QPixmap Keyed(const QPixmap& bitmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPen m_pen{Qt::white, 1, Qt::SolidLine};
    double m_dialAngle = 0;
    QPixmap m_bitmap;
    QPixmap m_keyed;
};
