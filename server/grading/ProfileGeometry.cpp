/*
 * Measures closed outlines in a plane as the bodies they sweep around the X axis, with y as the
 * radius, and subtracts one set of outlines from another. EdgeSweep gives the surface of a single
 * turned edge, and both the whole surface and the contact area add it up. PolygonDifference
 * converts to Clipper's integer coordinates through ToPaths and back again. The volume takes its
 * sign from the direction of the contours, so OrientContours belongs before PolygonVolume when
 * that direction is not known. ReadPolygon and WritePolygon share one binary layout and must
 * change together.
 */
#include "server/grading/ProfileGeometry.h"

#include "sharedlib/readers/RecordReader.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kScale = 1e6;  // 1e-6 mm
// Scaled by kScale this is 1e15, which leaves ample room in a 64-bit integer.
constexpr double kLargest = 1e9;

// The side of a truncated cone: pi times the sum of the radii times the slant length. An edge from
// (0,5) to (10,5) sweeps 314.16, and the end face from (0,0) to (0,5) sweeps 78.54.
double EdgeSweep(const ProfileVertex& a, const ProfileVertex& b) {
    if (a.y < 0.001 && b.y < 0.001) return 0;  // on the axis
    return kPi * (a.y + b.y) * std::hypot(b.x - a.x, b.y - a.y);
}

bool ToPaths(const ProfilePolygon& polygon, ClipperLib::Paths& paths) {
    for (const ProfileContour& contour : polygon.contours) {
        ClipperLib::Path path;
        for (const ProfileVertex& v : contour.vertices) {
            // Written as negations so that NaN is refused as well; llround has no defined result
            // for it.
            if (!(std::fabs(v.x) <= kLargest) || !(std::fabs(v.y) <= kLargest)) return false;
            path.emplace_back(ClipperLib::cInt(std::llround(v.x * kScale)), ClipperLib::cInt(std::llround(v.y * kScale)));
        }
        paths.push_back(std::move(path));
    }
    return true;
}

}  // namespace

int PointOnSegment(double x1, double y1, double x2, double y2, double px, double py) {
    constexpr double e = 2.220446e-16;
    // A product that is not positive puts the point between the ends on that axis. The last term
    // is twice the area of the triangle the three points form, so its limit is an area, not a
    // distance.
    return (x1 - px) * (x2 - px) <= e && (y1 - py) * (y2 - py) <= e &&
                   std::fabs((x2 - px) * (y1 - py) - (x1 - px) * (y2 - py)) < 1e-8
               ? 1
               : 0;
}

double NearestOnSegment3(const double p[3], const double a[3], const double b[3], double nearest[3], int& position) {
    double d[3], length = 0;
    for (int k = 0; k < 3; ++k) {
        d[k] = b[k] - a[k];
        length += d[k] * d[k];
    }
    length = std::sqrt(length);
    double t = 0;
    if (length <= 0.0001) {
        // A segment this short has no usable direction, and A stands for all of it. The other
        // codes are -1 before A, 0 between the ends and 1 beyond B.
        position = -10;
    } else {
        // t is a length along the segment, not a fraction, which is why it is compared with length
        // and divided by it once more below.
        for (int k = 0; k < 3; ++k) t += (p[k] - a[k]) * d[k] / length;
        position = t <= 0 ? -1 : t >= length ? 1 : 0;
    }
    for (int k = 0; k < 3; ++k)
        nearest[k] = position == 0 ? a[k] + t * d[k] / length : position == 1 ? b[k] : a[k];
    double distance = 0;
    for (int k = 0; k < 3; ++k) distance += (p[k] - nearest[k]) * (p[k] - nearest[k]);
    return std::sqrt(distance);
}

double NearestOnSegment2(double ax, double ay, double bx, double by, double px, double py, double& nx, double& ny,
                         int& position) {
    const double p[3] = {px, py, 0}, a[3] = {ax, ay, 0}, b[3] = {bx, by, 0};
    double n[3];
    const double distance = NearestOnSegment3(p, a, b, n, position);
    nx = n[0];
    ny = n[1];
    return distance;
}

// The shoelace sum: positive for a counter-clockwise contour, negative for a clockwise one, and 0
// when it is empty.
float ContourArea(const ProfileContour& contour) {
    float sum = 0;
    const auto& v = contour.vertices;
    for (size_t i = 0; i < v.size(); ++i) {
        const ProfileVertex& a = v[i];
        const ProfileVertex& b = v[(i + 1) % v.size()];
        sum += float(a.x * b.y - a.y * b.x);
    }
    return sum / 2;
}

// Afterwards outer contours run counter-clockwise and holes clockwise, so the holes subtract in
// PolygonVolume. A contour with area 0 keeps its order.
void OrientContours(ProfilePolygon& polygon) {
    for (ProfileContour& contour : polygon.contours) {
        const float area = ContourArea(contour);
        if ((!contour.hole && area < 0) || (contour.hole && area > 0))
            std::reverse(contour.vertices.begin(), contour.vertices.end());
    }
}

double PolygonSurfaceArea(const ProfilePolygon& polygon) {
    double area = 0;
    for (const ProfileContour& contour : polygon.contours) {
        const auto& v = contour.vertices;
        // Vertex 0 is paired with the last one, which closes the contour. Holes add their surface
        // like outer contours.
        for (size_t i = 0; i < v.size(); ++i) area += EdgeSweep(v[i == 0 ? v.size() - 1 : i - 1], v[i]);
    }
    return area;
}

double PolygonVolume(const ProfilePolygon& polygon) {
    double volume = 0;
    for (const ProfileContour& contour : polygon.contours) {
        const auto& v = contour.vertices;
        for (size_t i = 0; i < v.size(); ++i) {
            const ProfileVertex& p = v[i == 0 ? v.size() - 1 : i - 1];
            const ProfileVertex& q = v[i];
            // A truncated cone per edge, signed by its direction along X. For (0,0), (10,0),
            // (10,5), (0,5) only the edge back from x = 10 to 0 at radius 5 counts: 10 * pi / 3 *
            // 75 = 785.4, the cylinder's volume.
            volume += (p.x - q.x) * kPi / 3 * (q.y * q.y + q.y * p.y + p.y * p.y);
        }
    }
    return volume;
}

// Only the reference's first contour is compared. An edge of the other polygon counts when both
// its ends lie on that outline; the edge's middle is not tested.
double RevolvedContactArea(const ProfilePolygon& reference, const ProfilePolygon& other) {
    if (reference.contours.empty()) return 0;
    const auto& ref = reference.contours.front().vertices;
    auto place = [&](const ProfileVertex& v) {
        for (size_t j = 0; j < ref.size(); ++j) {
            const ProfileVertex& a = ref[j];
            const ProfileVertex& b = ref[(j + 1) % ref.size()];
            // Equal corners are matched exactly before the segment test with its tolerance; only
            // the sign of the returned index is used below.
            if (a.x == v.x && a.y == v.y) return long(j);
            if (b.x == v.x && b.y == v.y) return long((j + 1) % ref.size());
            if ((a.x - v.x) * (b.x - v.x) <= 0 && PointOnSegment(a.x, a.y, b.x, b.y, v.x, v.y)) return long(j);
        }
        return -1L;
    };
    double area = 0;
    for (const ProfileContour& contour : other.contours) {
        const auto& v = contour.vertices;
        std::vector<long> places;
        places.reserve(v.size());
        for (const ProfileVertex& vertex : v) places.push_back(place(vertex));
        for (size_t i = 0; i < v.size(); ++i) {
            const size_t previous = i == 0 ? v.size() - 1 : i - 1;
            if (places[previous] < 0 || places[i] < 0) continue;
            area += EdgeSweep(v[previous], v[i]);
        }
    }
    return area;
}

int PolygonVertexCount(const ProfilePolygon& polygon) {
    size_t count = 0;
    for (const ProfileContour& contour : polygon.contours) count += contour.vertices.size();
    return int(count);
}

bool PolygonDifference(const ProfilePolygon& a, const ProfilePolygon& b, ProfilePolygon& result) {
    // Cleared before the inputs are read, so result must not be the same object as a or b.
    result.contours.clear();
    ClipperLib::Paths subject, clip;
    if (!ToPaths(a, subject) || !ToPaths(b, clip)) return false;
    if (a.contours.empty()) return true;
    // Nothing to take away: a part turned down to nothing lacks the whole standard.
    if (b.contours.empty()) {
        result = a;
        return true;
    }
    ClipperLib::Clipper clipper;
    ClipperLib::PolyTree tree;
    try {
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clip, ClipperLib::ptClip, true);
        // With the even-odd rule neither the direction of the input contours nor their hole flags
        // matter; nesting alone decides what is solid.
        if (!clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd)) return false;
    } catch (const ClipperLib::clipperException&) {
        return false;
    }
    // GetNext walks the whole tree, so nested contours end up in one flat list and only the hole
    // flag tells them apart.
    for (ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        ProfileContour contour;
        contour.hole = node->IsHole() ? 1 : 0;
        for (const ClipperLib::IntPoint& p : node->Contour) contour.vertices.push_back({double(p.X) / kScale, double(p.Y) / kScale});
        result.contours.push_back(std::move(contour));
    }
    return true;
}

bool ReadPolygon(std::FILE* file, ProfilePolygon& polygon) {
    lumo::CRecordReader in(file);
    int32_t count = 0;
    // Each contour needs its flag and its vertex count.
    if (!in.ReadInt(count) || count < 0 || count > in.Remaining() / 8) return false;
    // Filled apart and moved over at the end, so a file that breaks off leaves the caller's
    // polygon unchanged.
    ProfilePolygon read;
    read.contours.resize(size_t(count));
    for (ProfileContour& contour : read.contours)
        if (!in.ReadInt(contour.hole)) return false;
    // The hole flags of all contours come before the first vertex count, hence two loops here and
    // in WritePolygon.
    for (ProfileContour& contour : read.contours) {
        int32_t n = 0;
        // A vertex takes two doubles, 16 bytes, so a damaged count is refused before resize would
        // allocate for it.
        if (!in.ReadInt(n) || n < 0 || n > in.Remaining() / 16) return false;
        contour.vertices.resize(size_t(n));
        for (ProfileVertex& v : contour.vertices)
            if (!in.ReadDouble(v.x) || !in.ReadDouble(v.y)) return false;
    }
    polygon = std::move(read);
    return true;
}

bool WritePolygon(std::FILE* file, const ProfilePolygon& polygon) {
    lumo::CRecordWriter out(file);
    out.Int(int32_t(polygon.contours.size()));
    for (const ProfileContour& contour : polygon.contours) out.Int(contour.hole);
    for (const ProfileContour& contour : polygon.contours) {
        out.Int(int32_t(contour.vertices.size()));
        for (const ProfileVertex& v : contour.vertices) {
            out.Double(v.x);
            out.Double(v.y);
        }
    }
    return out.Ok();
}
