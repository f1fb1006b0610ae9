#pragma once
// A growable list of points, from which window outlines are built.
#include <QPoint>
#include <QPolygon>

#include <vector>

class CPolygon {
public:
    virtual ~CPolygon() = default;
    void AddPoint(int x, int y) { m_points.emplace_back(x, y); }
    void Clear() { m_points.clear(); }
    int Count() const { return int(m_points.size()); }
    const QPoint& operator[](int i) const { return m_points[size_t(i)]; }
    QPolygon ToQPolygon() const { return QPolygon(QList<QPoint>(m_points.begin(), m_points.end())); }

private:
    std::vector<QPoint> m_points;
};
