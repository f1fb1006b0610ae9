#pragma once
// A device outline: a polyline drawn flat over the lab floor, dashed, for example to mark where a
// device belongs on a prepared board. Outlines come from the BDYLINE%d sections of prepared lab
// files; the program never writes them.
#include "lab/model/BoundaryPoint.h"

#include <memory>
#include <string>
#include <vector>

class CIniFile;
class CLabRenderer;

class CBoundaryLine {
public:
    // An outline with more points than this is refused as damaged.
    static constexpr int kMaxPoints = 100000;
    static constexpr double kMaxCoordinate = 1.0e7;

    CBoundaryLine() = default;
    virtual ~CBoundaryLine();
    CBoundaryLine(const CBoundaryLine&) = delete;
    CBoundaryLine& operator=(const CBoundaryLine&) = delete;

    // Reads POINTNUM, COLOR ("r g b", 0-255; missing keeps the default colour) and PT1 ..
    // PT<POINTNUM> ("x y"; a missing point repeats the one before it, the origin for the first).
    // False with `error` set, the outline unchanged, when a count or number is damaged.
    bool ReadData(const std::string& section, CIniFile& file, std::string* error = nullptr);
    // Appends a point and widens the bounds to hold it.
    void AddPoint(double x, double y);
    // Deletes the points and resets the bounds.
    void Clear();
    // A dashed loop (closed) or strip through the points at height 2, width 3.
    void Draw(CLabRenderer& renderer, bool closed) const;

    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const CBoundaryPoint& GetPoint(int index) const { return *m_points[static_cast<size_t>(index)]; }
    const float* GetColor() const { return m_color; }
    // max x, max y, min x, min y.
    void GetBounds(double& maxX, double& maxY, double& minX, double& minY) const {
        maxX = m_maxX, maxY = m_maxY, minX = m_minX, minY = m_minY;
    }

private:
    double m_maxX = -100000.0;
    double m_maxY = -100000.0;
    double m_minX = 100000.0;
    double m_minY = 100000.0;
    std::vector<std::unique_ptr<CBoundaryPoint>> m_points;
    float m_color[4] = {1.0f, 0.0f, 0.5f, 1.0f};
};
