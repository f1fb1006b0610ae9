/*
 * Holds the size tables and placement arithmetic of the setting aids, without any GL calls.
 * Selecting an index or type copies table values into the members that the drawing code reads, and
 * Place works out a box from a workpiece and a tool position without changing the block.
 */
#include "models3d/machine/SettingTools.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"

#include <algorithm>

void CMillingInsertBlock::SetThicknessIndex(int index) {
    static const double thickness[] = {0.05, 0.1, 0.2, 1.0, 2.0, 3.0};
    if (index < 0 || index > 5) return;
    m_thicknessIndex = index;
    m_thickness = thickness[index];
}

bool CMillingInsertBlock::Place(double a, double b, double c, const double p[3], int side, double centre[3],
                                double box[3]) const {
    if (side < 1 || side > 5) return false;
    const double t = m_thickness, len = m_length, h = m_height;
    // A tool lower than 25 above the workpiece centre puts the block at mid-height; otherwise it
    // follows the tool up to the top face. For c = 80, a tool at 24 gives 0, at 30 gives 30 and at
    // 60 gives 40.
    const double y = p[1] < 25.0 ? 0.0 : std::min(c / 2.0, p[1]);
    // Keeps the block's centre within the workpiece's footprint; its ends may still stick out.
    const double x = std::clamp(p[0], -a / 2.0, a / 2.0), z = std::clamp(p[2], -b / 2.0, b / 2.0);
    auto set = [&](double cx, double cy, double cz, double bx, double by, double bz) {
        centre[0] = cx;
        centre[1] = cy;
        centre[2] = cz;
        box[0] = bx;
        box[1] = by;
        box[2] = bz;
    };
    switch (side) {
    // Half the thickness outwards makes the block touch the side: b = 100 and t = 2 put the centre
    // at -51, filling -52 to -50.
    case 1: set(x, y, -b / 2.0 - t / 2.0, len, h, t); break;
    case 2: set(a / 2.0 + t / 2.0, y, z, t, h, len); break;
    case 3: set(x, y, b / 2.0 + t / 2.0, len, h, t); break;
    case 4: set(-a / 2.0 - t / 2.0, y, z, t, h, len); break;
    default: set(x, c / 2.0 + t / 2.0, z, len, t, h); break;
    }
    return true;
}

void CMillingRefStick::SetSizeIndex(int index) {
    static const double sizes[4][2] = {{75, 14}, {100, 20}, {150, 24}, {250, 30}};
    if (index < 0 || index > 3) return;
    m_sizeIndex = index;
    m_length = sizes[index][0];
    m_diameter = sizes[index][1];
}

void CMillEdgeFinder::Init(int type) {
    struct Table {
        int count;
        double maxOffset;
        double sections[4][2];
    };
    static const Table tables[3] = {
        {3, 2.5, {{5, 47}, {5, 53.5}, {3, 65}}},
        {4, 1.8, {{10, 46}, {10, 52.5}, {5, 82}, {2, 90}}},
        {3, 4.5, {{10, 46}, {10, 52.5}, {5, 83}}},
    };
    const Table& t = tables[type == 1 ? 0 : type == 2 ? 1 : 2];
    // Clears entries left by a type with more sections.
    std::fill(m_radii, m_radii + kMaxSections, 0.0);
    std::fill(m_lengths, m_lengths + kMaxSections, 0.0);
    for (int i = 0; i < t.count; ++i) {
        m_radii[i] = t.sections[i][0];
        m_lengths[i] = t.sections[i][1];
    }
    m_sectionCount = t.count;
    m_maxOffset = t.maxOffset;
    m_offset = t.maxOffset - 0.1;
    m_offsetAngle = 0.0;
    m_contact = 0;
    // Kept unclamped: type 7 is stored as 6, and Draw's PartPath call still resolves it to the
    // files of type 3.
    m_typeIndex = type - 1;
}

void CMillEdgeFinder::SetContact(double offset, double offsetAngle, int contact) {
    m_offset = offset;
    m_offsetAngle = offsetAngle;
    m_contact = contact;
}

std::string CMillEdgeFinder::PartPath(int type, bool up) {
    const int n = type == 1 || type == 2 ? type : 3;
    const std::string name = std::to_string(n) + (up ? "_up.txt" : "_down.txt");
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "Model", "tools", "mill", "edge_finder", name));
}
