#pragma once
// An uploaded workpiece as the teacher's server holds it: the info record, then the geometry (a
// height grid or a closed mesh for a milled block, a revolved profile for a turned part) and a
// remark; its comparison with a standard workpiece and its check against a grading standard.
#include "server/grading/MarkPoints.h"
#include "server/grading/ProfileGeometry.h"
#include "server/grading/WorkpieceMesh.h"
#include "sharedlib/readers/UploadWPBaseInfor.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Leaves new elements uninitialised: the grids are read over at once, and zeroing 24 MB of a
// 1000 x 1000 block first would cost as much as reading it.
template <class T>
struct ReadOverAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = ReadOverAllocator<U>;
    };
    ReadOverAllocator() = default;
    template <class U>
    ReadOverAllocator(const ReadOverAllocator<U>&) {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
template <class T>
using GridVector = std::vector<T, ReadOverAllocator<T>>;

class CWPBaseInfor : public lumo::CUploadWPBaseInfor {
public:
    // The per-vertex material of a turned part, carried whole.
    using ProfileRecord = std::array<unsigned char, 72>;
    using NodeMark = std::array<uint32_t, 4>;  // the node's colour: red, green, blue, alpha floats
    using DisplayRecord = std::array<float, 8>;

    static constexpr int32_t kMaxRemark = 99999;
    static constexpr int32_t kGridLimit = 10000000;

    CWPBaseInfor();

    void Clear();
    // 1 when the file was read whole. A file that does not hold what it announces loads nothing.
    int Load(const std::string& path);
    // Reads only the info record; 1 when read.
    int LoadInfo(const std::string& path);
    // Writes the whole workpiece again (beside the file, then renamed over it, so a failed write
    // keeps the upload); 1 when written. A turned part then moves m_dTurnB to m_dTurnD when
    // 0 < m_dTurnC < m_dLength.
    int SaveScore(const std::string& path);
    void SetRemark(const std::string& text) { m_strRemark = text; }
    // Stores a received upload in the workpiece library under a free stamped name; 0, with the
    // message, when it cannot be written.
    static int SaveReceived(std::FILE* received, std::string* message = nullptr, std::string* path = nullptr);

    // The four ratios against a standard of the same kind and size (over-cut area and volume,
    // material left: area and volume): grids node by node, meshes and turned profiles by the two
    // differences of their solids; 0 with the message's text when they cannot be compared.
    int CompareWithStandard(const CWPBaseInfor& standard, std::string& message, double& o1, double& o2, double& o3,
                            double& o4) const;
    // Every measurement that fails gives a report line with the marks it deducts (the largest mark
    // of the tolerance bands its surface leaves); sum is the total deducted.
    int CheckDimensions(const std::vector<CMarkPtInfo>& measurements, std::string& textA, double& sum,
                        std::string& report) const;
    // Node index ranges of an X and a Y range of the grid; 0 when they lie outside the block.
    int GetGridRange(int& i0, int& i1, int& j0, int& j1, double x1, double x2, double y1, double y2) const;
    int HasMaterialNear(double x, double y, double z, const CMarkPtItem& probe) const;
    int HasProfileNear(double radius, double axial, const CMarkPtItem& probe) const;

    bool HasGrid() const { return !m_pHeights.empty(); }
    bool HasMesh() const { return m_pMesh != nullptr; }
    // The stored height of grid node (i, j).
    double NodeHeight(int i, int j) const { return m_pHeights[size_t(i) * size_t(m_nCellsY + 1) + size_t(m_nCellsY - j)]; }

    int32_t m_nShape = 0;
    double m_dLength = 0, m_dTurnC = 0, m_dTurnA = 0, m_dTurnB = 0, m_dTurnD = 0;
    double m_dWidth = 0, m_dHeight = 0;
    GridVector<double> m_pHeights;
    int32_t m_nExtra = 0;
    int32_t m_nCellsX = 0, m_nCellsY = 0;
    GridVector<NodeMark> m_pNodeMarks;
    std::string m_strRemark;
    std::array<DisplayRecord, 25> m_DisplayRecords {};
    std::shared_ptr<WorkpieceMesh> m_pMesh;
    ProfilePolygon m_pProfile;
    std::vector<ProfileRecord> m_pProfileRecords;

private:
    bool ReadBody(std::FILE* file);
    bool WriteBody(std::FILE* file) const;
};
