/*
 * Loads, saves and scores one workpiece: a block with three sizes (kind 0) or a turned profile
 * (kind 1). Load clears the object, takes the header through Read and then the body, whose form
 * depends on the kind and version: a height grid, a mesh or a half profile. CompareWithStandard
 * and CheckDimensions work on those members without changing them; the first expresses the
 * differences from a standard as shares, the second adds up marks for samples outside their
 * tolerance bands. WriteBody has to mirror ReadBody field for field.
 */
#include "server/grading/WPBaseInfor.h"

#include "server/grading/MeshSolids.h"

#include "platform/TextFormat.h"
#include "server/core/ReceivedFiles.h"
#include "server/core/ServerGlobals.h"
#include "sharedlib/readers/RecordReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kEqual = 0.001;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Checks the count against the bytes left before resizing, so a damaged count cannot ask for
// memory the file could not fill: with 100 bytes left, at most 12 elements of 8 bytes pass.
// Dividing avoids an overflow of count * sizeof(T), and the max keeps a negative Remaining from
// becoming a huge unsigned number.
template <class Vector>
bool ReadArray(lumo::CRecordReader& in, Vector& out, uint64_t count) {
    using T = typename Vector::value_type;
    if (count > uint64_t(std::max(0L, in.Remaining())) / sizeof(T)) return false;
    out.resize(size_t(count));
    return count == 0 || in.ReadBytes(out.data(), size_t(count) * sizeof(T));
}


bool GridInRange(int32_t nx, int32_t ny) {
    return nx > 0 && nx < CWPBaseInfor::kGridLimit && ny > 0 && ny < CWPBaseInfor::kGridLimit;
}

std::string Text(const char* key) { return ServerText("CWPBaseInfor", key); }

}  // namespace

CWPBaseInfor::CWPBaseInfor() { Clear(); }

void CWPBaseInfor::Clear() {
    Reset();
    // A workpiece cleared for a load keeps nothing of the one before.
    m_nKind = m_nCount1 = m_nCount2 = 0;
    m_dScore = m_dFullScore = 0;
    m_tUpload = lumo::SystemTime {};
    m_nShape = m_nExtra = m_nCellsX = m_nCellsY = 0;
    m_dLength = m_dTurnC = m_dTurnA = m_dTurnB = m_dTurnD = m_dWidth = m_dHeight = 0;
    m_pHeights.clear();
    m_pNodeMarks.clear();
    m_strRemark.clear();
    m_DisplayRecords.fill(DisplayRecord {0, 1.0f, 1.0f, 0.5f, 0.5f, 0.1f, 0.5f, 0.5f});
    m_pMesh.reset();
    m_pProfile.contours.clear();
    m_pProfileRecords.clear();
}

// Expects the file just behind the header, with m_nKind and m_nVersion set from it. On false the
// members may be partly filled, which is why Load clears them again. The reader, ReadMeshBlock and
// ReadPolygon take turns on the same file position.
bool CWPBaseInfor::ReadBody(std::FILE* file) {
    lumo::CRecordReader in(file);
    if (m_nKind == 0) {
        if (!in.ReadInt(m_nShape) || !in.ReadDouble(m_dLength) || !in.ReadDouble(m_dWidth) || !in.ReadDouble(m_dHeight) ||
            !in.ReadInt(m_nExtra))
            return false;
        if (m_nVersion <= 2) {
            if (!in.ReadInt(m_nCellsX) || !in.ReadInt(m_nCellsY)) return false;
            // Sizes out of range are kept, but no node data is read for them. In range, 10 by 20
            // cells have 11 * 21 = 231 nodes and need 231 * 24 = 5544 bytes.
            if (GridInRange(m_nCellsX, m_nCellsY)) {
                const uint64_t nodes = uint64_t(m_nCellsX + 1) * uint64_t(m_nCellsY + 1);
                // 24 bytes a node: refuse before allocating what the file cannot hold.
                if (nodes > uint64_t(std::max(0L, in.Remaining())) / 24) return false;
                if (!ReadArray(in, m_pHeights, nodes) || !ReadArray(in, m_pNodeMarks, nodes)) return false;
            }
        } else {
            auto mesh = std::make_shared<WorkpieceMesh>();
            if (!ReadMeshBlock(file, *mesh)) return false;
            m_pMesh = std::move(mesh);
        }
    } else {
        if (!in.ReadDouble(m_dLength) || !in.ReadDouble(m_dTurnA) || !in.ReadDouble(m_dTurnB) ||
            !in.ReadDouble(m_dTurnC) || !in.ReadInt(m_nExtra))
            return false;
        if (!ReadPolygon(file, m_pProfile)) return false;
        // The file holds no count for these records; there is one per vertex of the first contour,
        // so the polygon must be read first.
        const size_t records = m_pProfile.contours.empty() ? 0 : m_pProfile.contours.front().vertices.size();
        if (!ReadArray(in, m_pProfileRecords, records)) return false;
    }
    int32_t length = 0;
    // The remark is optional: a missing, oversized or cut off one leaves m_strRemark empty without
    // failing the load. The second Remaining is asked after the length is read, so it covers the
    // text alone.
    if (in.Remaining() >= 4 && in.ReadInt(length) && length >= 1 && length <= kMaxRemark && length <= in.Remaining()) {
        m_strRemark.resize(size_t(length));
        if (!in.ReadBytes(m_strRemark.data(), m_strRemark.size())) m_strRemark.clear();
    }
    return true;
}

int CWPBaseInfor::Load(const std::string& path) {
    Clear();
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return 0;
    if (!Read(file.get()) || !ReadBody(file.get())) {
        Clear();
        return 0;
    }
    return 1;
}

// Takes the header only and does not call Clear, so the body members keep what they held before.
int CWPBaseInfor::LoadInfo(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    return file && Read(file.get()) ? 1 : 0;
}

bool CWPBaseInfor::WriteBody(std::FILE* file) const {
    lumo::CRecordWriter out(file);
    if (m_nKind == 0) {
        out.Int(m_nShape);
        for (double v : {m_dLength, m_dWidth, m_dHeight}) out.Double(v);
        out.Int(m_nExtra);
        if (m_nVersion <= 2) {
            // A grid that does not match its sizes is written as none, so the file reads back.
            const bool whole = GridInRange(m_nCellsX, m_nCellsY) &&
                               m_pHeights.size() == size_t(m_nCellsX + 1) * size_t(m_nCellsY + 1) &&
                               m_pNodeMarks.size() == m_pHeights.size();
            // Sizes outside the limits are written as they are, because the reader takes no nodes
            // for them. Sizes within the limits whose arrays do not fit become 0: 10 by 20 cells
            // with 230 heights instead of 231 would otherwise make the reader look for nodes that
            // were not written.
            out.Int(whole || !GridInRange(m_nCellsX, m_nCellsY) ? m_nCellsX : 0);
            out.Int(whole || !GridInRange(m_nCellsX, m_nCellsY) ? m_nCellsY : 0);
            if (whole) {
                out.Bytes(m_pHeights.data(), m_pHeights.size() * sizeof(double));
                out.Bytes(m_pNodeMarks.data(), m_pNodeMarks.size() * sizeof(NodeMark));
            }
        } else if (!out.Ok() || !WriteMeshBlock(file, m_pMesh ? *m_pMesh : WorkpieceMesh {})) {
            return false;
        }
    } else if (m_nKind == 1) {
        for (double v : {m_dLength, m_dTurnA, m_dTurnB, m_dTurnC}) out.Double(v);
        out.Int(m_nExtra);
        if (!out.Ok() || !WritePolygon(file, m_pProfile)) return false;
        // One record per vertex of the first contour, as the reader takes them.
        const size_t records = m_pProfile.contours.empty() ? 0 : m_pProfile.contours.front().vertices.size();
        // Missing records are filled up with value-initialised ones and surplus ones are dropped,
        // since the reader derives their number from the contour alone.
        for (size_t i = 0; i < records; ++i)
            out.Bytes(i < m_pProfileRecords.size() ? m_pProfileRecords[i].data() : ProfileRecord {}.data(), 72);
    }
    if (!m_strRemark.empty()) out.Text(m_strRemark);
    return out.Ok();
}

int CWPBaseInfor::SaveScore(const std::string& path) {
    // Written beside the upload and renamed over it: a failed write must not destroy the upload.
    const std::string temporary = path + ".saving";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return 0;
    bool ok = Write(file) == 1 && WriteBody(file);
    // fclose stands first so that the file is closed even after a failed write. Its own result
    // counts too, because buffered data may reach the disk only then.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    if (m_nKind == 1) {
        if (m_dTurnC > 0 && m_dTurnC < m_dLength) {
            m_dTurnD = m_dTurnB;
            m_dTurnB = 0;
        } else {
            m_dTurnD = 0;
        }
    }
    return 1;
}

int CWPBaseInfor::SaveReceived(std::FILE* received, std::string* message, std::string* path) {
    std::string bytes;
    // A null file, or one that cannot be rewound, leaves bytes empty, and SaveReceivedWorkpiece
    // then decides the result.
    if (received && std::fseek(received, 0, SEEK_SET) == 0) {
        char buffer[65536];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, received)) > 0) bytes.append(buffer, n);
    }
    if (SaveReceivedWorkpiece(bytes, path)) return 1;
    if (message) *message = Text("MSG_FAILSAVEWPINFO");
    return 0;
}

// The results are shares: o1 and o2 the surface and volume of material the workpiece lacks, o3 and
// o4 those of material it has too much. A grid is measured against the block's footprint and
// volume, a mesh or profile against the standard's surface and volume. A refusal returns 0 with a
// message and all four at 0.
int CWPBaseInfor::CompareWithStandard(const CWPBaseInfor& standard, std::string& message, double& o1, double& o2,
                                      double& o3, double& o4) const {
    o1 = o2 = o3 = o4 = 0;
    auto refuse = [&](const char* key) {
        message = Text(key);
        o1 = o2 = o3 = o4 = 0;
        return 0;
    };
    if (m_nKind != standard.m_nKind || (m_nKind != 0 && m_nKind != 1)) return refuse("MSG_MISMATCHTYPE");
    double area = 0, volume = 0;
    if (m_nKind == 0) {
        if (std::fabs(m_dLength - standard.m_dLength) > kEqual || std::fabs(m_dWidth - standard.m_dWidth) > kEqual ||
            std::fabs(m_dHeight - standard.m_dHeight) > kEqual)
            return refuse("MSG_MISMATCHSIZE_M");
        if (standard.HasGrid()) {
            const int nx = standard.m_nCellsX, ny = standard.m_nCellsY;
            if (!HasGrid() || m_nCellsX != nx || m_nCellsY != ny) return refuse("MSG_MISMATCHPRSN_M");
            area = m_dLength * m_dWidth;
            volume = area * m_dHeight;
            // The negated comparisons refuse NaN as well, which would otherwise reach the
            // divisions at the end.
            if (!(area > 0) || !(volume > 0)) return refuse("MSG_MISMATCHSIZE_M");
            const double cell = area / (double(nx) * double(ny));
            // Nodes with X index nx (i = nx) and Y index 0 (k = ny) are left out. One pass: an
            // untouched block replaces the sums at the end.
            bool touched = false;
            for (size_t i = 0; i < size_t(nx); ++i) {
                const double* h = m_pHeights.data() + i * size_t(ny + 1);
                const double* s = standard.m_pHeights.data() + i * size_t(ny + 1);
                for (size_t k = 0; k < size_t(ny); ++k) {
                    touched = touched || std::fabs(h[k] - m_dHeight) >= kEqual;
                    if (std::fabs(h[k] - s[k]) < kEqual) continue;
                    // Each node stands for one cell. On a 100 by 50 by 20 block with 100 by 50
                    // cells a cell is 1, so a node 2 below the standard adds 1 to o1 and 2 to o2,
                    // which end as 1/5000 and 2/100000.
                    if (h[k] < s[k]) {
                        o1 += cell;
                        o2 += (s[k] - h[k]) * cell;
                    } else {
                        o3 += cell;
                        o4 += (h[k] - s[k]) * cell;
                    }
                }
            }
            // No compared node differs from the block's height, so the sums become the full
            // amounts and each result ends as 1, however little the standard itself removes.
            if (!touched) {
                o1 = o3 = area;
                o2 = o4 = volume;
            }
        } else if (standard.HasMesh()) {
            if (!HasMesh()) return refuse("MSG_MISMATCHPRSN_M");
            area = MeshSurfaceArea(*standard.m_pMesh);
            volume = std::fabs(MeshVolume(*standard.m_pMesh));
            if (!(area > 0) || !(volume > 0)) return refuse("MSG_MISMATCHSIZE_M");
            // Where the material is, not how much: the solids' two differences, as on the grid
            // (material the standard has and the workpiece lacks is over-cut).
            MeshDifferences d;
            switch (CompareMeshSolids(*standard.m_pMesh, *m_pMesh, d)) {
            case MeshComparison::Done: break;
            case MeshComparison::StandardNotSolid: return refuse("MSG_STDNOTSOLID");
            case MeshComparison::WorkpieceNotSolid: return refuse("MSG_WPNOTSOLID");
            case MeshComparison::TooSlow: return refuse("MSG_COMPARESLOW");
            case MeshComparison::Failed:
            case MeshComparison::Stopped: return refuse("MSG_COMPAREFAIL");
            }
            o1 = d.overArea;
            o2 = d.overVolume;
            o3 = d.underArea;
            o4 = d.underVolume;
        } else {
            return refuse("MSG_MISMATCHPRSN_M");
        }
    } else {
        area = PolygonSurfaceArea(standard.m_pProfile);
        volume = PolygonVolume(standard.m_pProfile);
        if (!(area > 0) || volume == 0 || !std::isfinite(volume)) return refuse("MSG_MISMATCHSIZE_M");
        ProfilePolygon above, below;  // workpiece minus standard, standard minus workpiece
        if (!PolygonDifference(m_pProfile, standard.m_pProfile, above) ||
            !PolygonDifference(standard.m_pProfile, m_pProfile, below))
            return refuse("MSG_MISMATCHPRSN_M");
        // PolygonVolume subtracts a contour that runs the other way, so outer contours and holes
        // must have their proper directions before the volumes are taken.
        OrientContours(above);
        OrientContours(below);
        o1 = RevolvedContactArea(standard.m_pProfile, below);
        o2 = PolygonVolume(below);
        o3 = RevolvedContactArea(standard.m_pProfile, above);
        o4 = PolygonVolume(above);
    }
    // Area shares are capped at 1, volume shares are not: excess material of 1.2 times the
    // reference volume gives o4 = 1.2.
    o1 = std::min(o1 / area, 1.0);
    o3 = std::min(o3 / area, 1.0);
    o2 /= volume;
    o4 /= volume;
    return 1;
}

// Turns a rectangle into node indexes with both ends included, as HasMaterialNear loops over them.
// On 0 the outputs may be partly set and must not be used.
int CWPBaseInfor::GetGridRange(int& i0, int& i1, int& j0, int& j1, double x1, double x2, double y1, double y2) const {
    const int nx = m_nCellsX, ny = m_nCellsY;
    if (nx <= 0 || ny <= 0 || !(m_dLength > 0) || !(m_dWidth > 0)) return 0;
    if (m_nShape == 1) {
        const double half = m_dLength / 2;
        x1 += half;
        x2 += half;
        y1 += half;
        y2 += half;
    }
    // The low end rounds down and the high end goes one node further: with size 100 and n 50 a
    // cell is 2, so 5.5 to 9 gives nodes 2 to 5, which span 4 to 10. Ranges wholly outside are
    // refused. The cap at n is applied to the double, before the cast to int.
    auto range = [](double v1, double v2, double size, int n, int& lo, int& hi) {
        const double cell = size / n;
        if (!(v1 <= size) || !(v2 >= 0)) return false;
        lo = v1 < 0 ? 0 : int(std::min(std::trunc(v1 / cell), double(n)));
        hi = v2 > size - 0.01 ? n : int(std::min(std::trunc(v2 / cell) + 1, double(n)));
        return true;
    };
    if (!range(x1, x2, m_dLength, nx, i0, i1) || !range(y1, y2, m_dWidth, ny, j0, j1)) return 0;
    if (m_nShape == 1) {
        // A round blank: the square grid's corners lie outside the disc.
        const int wx = int(1 + 0.2928932188134525 * nx), wy = int(1 + 0.2928932188134525 * ny);
        // With nx 100, wx is int(1 + 29.29) = 30, so 40 to 45 widens to 10 to 75. This can push
        // indexes past the grid, so the clamps below must come after it.
        i0 -= wx;
        i1 += wx;
        j0 -= wy;
        j1 += wy;
    }
    i0 = std::max(i0, 0);
    j0 = std::max(j0, 0);
    i1 = std::min(i1, nx);
    j1 = std::min(j1, ny);
    return 1;
}

// The probe's bounds are offsets from the point. On a grid, a single node inside the window whose
// height lies within zLow to zHigh of z is enough, bounds included.
int CWPBaseInfor::HasMaterialNear(double x, double y, double z, const CMarkPtItem& probe) const {
    if (HasGrid()) {
        if (m_nKind != 0) return 0;
        int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
        if (!GetGridRange(i0, i1, j0, j1, x + probe.xLow, x + probe.xHigh, y + probe.yLow, y + probe.yHigh)) return 0;
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j) {
                const double d = NodeHeight(i, j) - z;
                if (probe.zLow <= d && d <= probe.zHigh) return 1;
            }
        return 0;
    }
    if (HasMesh()) {
        const double dx = probe.xHigh - probe.xLow, dy = probe.yHigh - probe.yLow, dz = probe.zHigh - probe.zLow;
        // The mesh test uses one distance, the diagonal of the probe's box: bounds of -1 to 1 on
        // each axis give sqrt(12), about 3.46.
        return MeshIsNear(*m_pMesh, {x, y, z}, std::sqrt(dx * dx + dy * dy + dz * dz)) ? 1 : 0;
    }
    return 0;
}

int CWPBaseInfor::HasProfileNear(double radius, double axial, const CMarkPtItem& probe) const {
    if (m_pProfile.contours.empty()) return 0;
    const auto& v = m_pProfile.contours.front().vertices;
    double best = 1e8, a = 0, b = 0;
    bool found = false;
    for (size_t j = 0; j < v.size(); ++j) {
        const ProfileVertex& p = v[j];
        // The modulo joins the last vertex to the first, which closes the contour.
        const ProfileVertex& q = v[(j + 1) % v.size()];
        double nx = 0, ny = 0;
        int position = 0;
        const double d = NearestOnSegment2(p.x, p.y, q.x, q.y, axial, radius, nx, ny, position);
        if (d < best) {
            best = d;
            a = nx;
            b = ny;
            found = true;
        }
    }
    if (!found) return 0;
    const double along = a - axial;
    // The radial deviation has both bounds: a part left oversize fails as one cut too deep does.
    const double across = b - radius;
    return probe.zLow < along && along < probe.zHigh && probe.xLow < across && across < probe.xHigh ? 1 : 0;
}

int CWPBaseInfor::CheckDimensions(const std::vector<CMarkPtInfo>& measurements, std::string& textA, double& sum,
                                  std::string& report) const {
    textA.clear();
    report.clear();
    sum = 0;
    const std::string kinds[3] = {Text("sM1"), Text("sM2"), Text("sM3")};
    const std::string deviation = Text("sM4");
    // The checks of one standard share a budget of sample points times bands: a damaged standard
    // (a thousand measurements a kilometre long with a hundred bands each) is checked in a
    // fraction of a second with its samples spread wider, a real one (tens of measurements of
    // a few bands) at the full step.
    constexpr double kCheckBudget = 10000000;
    for (const CMarkPtInfo& measurement : measurements) {
        const std::vector<CMarkPtItem>& probes = measurement.GetBands();
        if (probes.empty()) continue;
        // The last band's mark ends the search, so it is expected to be the largest. With marks 1,
        // 2 and 5, a sample outside the first two bands but inside the third sets worst to 2 and
        // sampling goes on; once worst is 5 it stops.
        const double limit = probes.back().mark;
        const bool space = measurement.ThreeAxes() != 0;
        const double share = kCheckBudget / (double(measurements.size()) * double(probes.size()));
        // 1000 measurements with 100 bands each leave 100 samples apiece. The clamp works on the
        // double, before the cast to size_t, and allows no fewer than two.
        const size_t capacity = size_t(std::clamp(share, 2.0, double(CMarkPtInfo::kDefaultCapacity)));
        const std::vector<MarkPoint> samples = measurement.SamplePoints(0.01, capacity);
        if (samples.empty()) continue;
        double worst = 0;
        for (const MarkPoint& s : samples) {
            bool done = false;
            for (const CMarkPtItem& probe : probes) {
                if (limit <= worst) {
                    done = true;
                    break;
                }
                // Samples of a turned part carry the radius in x and the axial position in z.
                const int ok = space ? HasMaterialNear(s.x, s.y, s.z, probe) : HasProfileNear(s.x, s.z, probe);
                if (!ok) worst = std::max(worst, probe.mark);
            }
            if (done) break;
        }
        if (!(worst > 0)) continue;
        // Clamped because it indexes the three names. Kind 0 reports one point, the others the
        // first and last sample.
        const int kind = std::clamp(measurement.GetKind(), 0, 2);
        const MarkPoint& first = samples.front();
        const MarkPoint& last = samples.back();
        std::string line = kinds[kind];
        if (kind == 0) {
            line += space ? kt::FormatText(":(%.1f,%.1f,%.1f)", {first.x, first.y, first.z})
                          : kt::FormatText(":(%.1f,%.1f)", {first.x, first.z});
        } else {
            line += space ? kt::FormatText(":(%.1f,%.1f,%.1f),(%.1f,%.1f,%.1f)",
                                           {first.x, first.y, first.z, last.x, last.y, last.z})
                          : kt::FormatText(":(%.1f,%.1f),(%.1f,%.1f)", {first.x, first.z, last.x, last.z});
        }
        line += deviation + kt::FormatText(":%.1f\r\n", {worst});
        report += line;
        // A measurement costs its worst mark once, however many of its samples failed.
        sum += worst;
    }
    return 1;
}
