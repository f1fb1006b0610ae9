#pragma once
// The half profile of a turned workpiece (axial position, radius) as a polygon of contours, its
// file block, the solid and surface it sweeps about the axis, and the profile differences.
#include <cstdint>
#include <cstdio>
#include <vector>

struct ProfileVertex {
    double x = 0, y = 0;  // x along the axis, y the radius
};

struct ProfileContour {
    int32_t hole = 0;
    std::vector<ProfileVertex> vertices;
};

struct ProfilePolygon {
    std::vector<ProfileContour> contours;
};

// 1 when the point lies on the segment.
int PointOnSegment(double x1, double y1, double x2, double y2, double px, double py);
// The distance from p to the segment a-b, the nearest point and where it lies: -10 a segment
// shorter than 0.0001, -1 at a, 1 at b, 0 between.
double NearestOnSegment3(const double p[3], const double a[3], const double b[3], double nearest[3], int& position);
double NearestOnSegment2(double ax, double ay, double bx, double by, double px, double py, double& nx, double& ny,
                         int& position);

// Signed area, positive counter-clockwise (single precision, as the stored results were made).
float ContourArea(const ProfileContour& contour);
// Reverses outer contours of negative and holes of positive area.
void OrientContours(ProfilePolygon& polygon);
// The surface the edges sweep about the axis; edges on the axis count nothing.
double PolygonSurfaceArea(const ProfilePolygon& polygon);
// The signed volume swept about the axis; a contour running the other way subtracts.
double PolygonVolume(const ProfilePolygon& polygon);
// The surface swept by those edges of other whose two ends both lie on the reference's first contour.
double RevolvedContactArea(const ProfilePolygon& reference, const ProfilePolygon& other);
int PolygonVertexCount(const ProfilePolygon& polygon);

// a minus b on a grid of 1e-6 mm, holes marked; empty when a has no contours, a itself when b has
// none. False (and result empty) when a coordinate is not a finite number within 1e9 mm.
bool PolygonDifference(const ProfilePolygon& a, const ProfilePolygon& b, ProfilePolygon& result);

// The polygon block: contour count, hole flags, then per contour its vertex count and vertices.
// Reading refuses counts the rest of the file cannot hold and leaves the polygon untouched then.
bool ReadPolygon(std::FILE* file, ProfilePolygon& polygon);
bool WritePolygon(std::FILE* file, const ProfilePolygon& polygon);
