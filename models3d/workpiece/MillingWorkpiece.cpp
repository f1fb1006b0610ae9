/*
 * Sets up the blank's node grid and does the plan geometry for index ranges, round blanks and
 * probe contact. SetQuality, SetBlank and SetDisplayStep change the basic values and then call
 * UpdateDerived, which keeps the cell sizes in step. Refilled heights are announced through
 * MarkHeightsChanged. A round blank keeps the square node indexing; MapToRound and MapFromRound
 * translate positions between that square and the disc.
 */
#include "models3d/workpiece/MillingWorkpiece.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

int g_WorkpieceQuality = 0;
std::string g_WorkpieceFilePath;
std::atomic<int> g_WorkpieceChanged{0};
std::atomic<std::uint8_t> g_MaterialCutFlag{0};

namespace {

// The uploaded workpieces' default entry: a cyan path, the workpiece's own cut colour.
struct ToolColourDefaults {
    ToolColourDefaults(float (&table)[25][2][4]) {
        for (auto& entry : table) {
            const float path[4] = {0.0f, 1.0f, 1.0f, 0.5f}, cut[4] = {0.5f, 0.1f, 0.5f, 0.5f};
            std::copy(path, path + 4, entry[0]);
            std::copy(cut, cut + 4, entry[1]);
        }
    }
};

MillingCutConditionsHook g_cutConditions = nullptr;

// 1 - 1/sqrt(2): how far MapToRound moves a square-ring node inwards, as a share of the side.
constexpr double kRoundWidening = 0.2928932188134525;

// A node index from a real: toward zero, and never outside what an int holds.
int TruncIndex(double v) {
    // NaN has to be caught first: clamp would pass it on, and converting it to int is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

// One axis of GetNodeRange: 0 when [lo, hi] misses [0, size].
int AxisRange(int& first, int& last, double lo, double hi, double size, double cell, int cells, bool round) {
    // With 0.5 mm cells, 10.2 to 20.3 gives nodes 21 to 40, which lie at 10.5 to 20.0. A span
    // between two nodes, such as 10.1 to 10.3, returns 1 with first 21 above last 20, which means
    // no node. After a 0 the outputs may be partly written.
    if (std::isnan(lo) || std::isnan(hi)) return 0;
    if (lo < 0)
        first = 0;
    else if (lo > size)
        return 0;
    else
        first = TruncIndex(lo / cell) + 1;
    // On 200 cells the widening is 59.58, so a first node of 100 becomes 40.
    if (round) first = std::max(0, TruncIndex(first - (kRoundWidening * cells + 1)));
    if (hi < 0) return 0;
    last = hi > size ? cells : TruncIndex(hi / cell);
    if (round) last = std::min(cells, TruncIndex(kRoundWidening * cells + 1 + last));
    return 1;
}

}  // namespace

float g_ToolColourTable[25][2][4];
// Fills the table during static initialisation; until then it holds zeros.
static const ToolColourDefaults g_toolColourDefaults(g_ToolColourTable);

void SetMillingCutConditionsHook(MillingCutConditionsHook hook) { g_cutConditions = hook; }

MillingCutConditions CurrentCutConditions() { return g_cutConditions ? g_cutConditions() : MillingCutConditions{}; }

void WpNodeRect::Add(int i, int j) {
    // Joining the first node with the default bounds would wrongly pull index 0 into the
    // rectangle.
    if (Empty()) {
        i0 = i1 = i;
        j0 = j1 = j;
        return;
    }
    i0 = std::min(i0, i);
    i1 = std::max(i1, i);
    j0 = std::min(j0, j);
    j1 = std::max(j1, j);
}

CMillingWorkpiece::CMillingWorkpiece() { SetQuality(g_WorkpieceQuality); }

CMillingWorkpiece::~CMillingWorkpiece() { DeleteDisplayLists(); }

void CMillingWorkpiece::UpdateDerived() {
    m_cellSizeX = m_xSize / m_cellsX;
    m_cellSizeY = m_ySize / m_cellsY;
    m_displayCellsX = m_cellsX / m_displayStep;
    m_displayCellsY = m_cellsY / m_displayStep;
    m_displayCellSizeX = m_displayStep * m_cellSizeX;
    m_displayCellSizeY = m_displayStep * m_cellSizeY;
}

void CMillingWorkpiece::SetQuality(int quality) {
    int cells = m_cellsX;
    if (quality <= 1)
        cells = 200;
    else if (quality == 2)
        cells = 500;
    else if (quality == 3)
        cells = 1000;
    m_cellsX = m_cellsY = cells;
    UpdateDerived();
    const size_t n = size_t(NodeCount());
    // Fresh arrays: a smaller grid gives its memory back.
    std::vector<double>(n, m_height).swap(m_heights);
    std::vector<double>(n, 5.0).swap(m_roughness);
    std::vector<WpColour>(n, m_blankColour).swap(m_colours);
    MarkHeightsChanged();
}

void CMillingWorkpiece::SetBlank(int round, double xSize, double ySize, double height) {
    m_xSize = xSize;
    m_round = round;
    m_ySize = round ? xSize : ySize;
    m_height = height;
    UpdateDerived();
    m_sectionX = m_xSize / 2;
    m_sectionY = m_ySize / 2;
    // Fills with m_height, so the new height has to be stored first.
    ResetSurface();
    DeleteDisplayLists();
}

void CMillingWorkpiece::ResetSurface() {
    std::fill(m_heights.begin(), m_heights.end(), m_height);
    std::fill(m_colours.begin(), m_colours.end(), m_blankColour);
    MarkHeightsChanged();
}

void CMillingWorkpiece::SetDisplayStep(int step) {
    // These steps divide 200, 500 and 1000 cells without remainder, so the display grid ends on
    // the blank's edge.
    if (step != 1 && step != 2 && step != 4) return;
    m_displayStep = step;
    UpdateDerived();
}

void CMillingWorkpiece::MapToRound(double& x, double& z) const {
    if (!m_round) return;
    const double c = m_xSize / 2, u = x - c, v = z - c;
    const double d = std::sqrt(u * u + v * v);
    // Avoids dividing by zero at the centre; the negated comparison also catches NaN.
    if (!(d >= 0.001)) return;
    // Turns a square ring into the circle that touches its sides. On a 100 mm blank (87.5, 100)
    // has offsets 37.5 and 50, d is 62.5 and s is 0.8, which gives (80, 90).
    const double s = std::max(std::fabs(u), std::fabs(v)) / d;
    x = c + u * s;
    z = c + v * s;
}

void CMillingWorkpiece::MapFromRound(double& x, double& z) const {
    if (!m_round) return;
    const double c = m_xSize / 2, u = x - c, v = z - c;
    const double d = std::sqrt(u * u + v * v);
    if (!(d >= 0.001)) return;
    // Undoes MapToRound: the distance becomes the larger offset and the other keeps its ratio, so
    // (80, 90) returns to (87.5, 100). Dividing by the larger offset rules out a zero divisor.
    if (std::fabs(u) >= std::fabs(v)) {
        x = c + std::copysign(d, u);
        z = c + std::copysign(d * std::fabs(v / u), v);
    } else {
        z = c + std::copysign(d, v);
        x = c + std::copysign(d * std::fabs(u / v), u);
    }
}

int CMillingWorkpiece::GetNodeRange(int& i0, int& i1, int& j0, int& j1, double xMin, double xMax, double zMin,
                                    double zMax) const {
    const bool round = m_round != 0;
    if (!AxisRange(i0, i1, xMin, xMax, m_xSize, m_cellSizeX, m_cellsX, round)) return 0;
    return AxisRange(j0, j1, zMin, zMax, m_ySize, m_cellSizeY, m_cellsY, round);
}

int CMillingWorkpiece::ClassifyProbeSide(double x, double y, double z, double r) const {
    const double dx = x - m_xSize, dz = z - m_ySize, dy = y - m_height;
    const bool above = dy > 0;
    const bool inX = x >= 0 && x <= m_xSize;
    if (inX && z >= 0 && z <= m_ySize) return 5;
    // Beside the blank, the height above the top competes with the gap to the face. With r = 5 and
    // z = -8 the gap is 3, so 4 mm above gives the top and 2 mm gives face 1.
    if (inX && z < 0) return above && dy > -z - r ? 5 : 1;
    if (inX && dz > 0) return above && dy > dz ? 5 : 3;
    if (x < 0 && z >= 0 && dz <= 0) return above && dy > -x - r ? 5 : 4;
    if (dx > 0) {
        if (z >= -r && dz <= r) return above && dy > dx - r ? 5 : 2;
        if (dz > r) {
            if (above && dy > dx - r && dy > dz - r) return 5;
            return dx > dz ? 2 : 3;
        }
        if (above && dy > dx - r && dy > -z - r) return 5;
        return -z >= dx ? 1 : 2;
    }
    if (x < 0 && dz > 0) {
        if (above) {
            if (dy > -x - r && dy > dz) return 5;
            return dz >= -x - r ? 3 : 4;
        }
        return -x - r <= dz ? 3 : 4;
    }
    if (x < 0 && z < 0) {
        if (above && dy > -x - r && dy > -z - r) return 5;
        return -z >= -x ? 1 : 4;
    }
    return 5;  // a position that is not a number
}

WpColour CMillingWorkpiece::RoughnessColour(double grade) {
    const double a = std::clamp(grade, 1.0, 8.0) - 1.0, k = 4.0 / 7.0;
    double r = 0, g = 0, b = 0;
    if (a < 1) {
        g = k * a;
        b = 1;
    } else if (a < 3) {
        g = 1;
        b = k * (3 - a);
    } else if (a < 5) {
        r = k * (a - 3);
        g = 1;
    } else {
        r = 1;
        g = k * (7 - a);
    }
    return {float(r), float(g), float(b), 0.5f};
}

void CMillingWorkpiece::DeleteDisplayLists() {
    for (unsigned* list : {&m_planList, &m_roughnessList}) {
        // The number is cleared even if the current context does not know the list, so a later
        // draw compiles a new one.
        if (*list && glIsList(*list)) glDeleteLists(*list, 1);
        *list = 0;
    }
}

void CMillingWorkpiece::GetWorkpieceExtent(double& width, double& length, double& height) const {
    width = m_xSize;
    length = m_ySize;
    height = m_height;
}
