/*
 * Turns the blank's stored height and cutting-mark level at a plan point into numbers and then
 * into display texts. ReadSectionPoint finds the grid node and takes Ra from LevelToRoughness;
 * FormatSectionTexts leaves a text empty where its value is zero. The order of the coordinate list
 * must match the modes SectionCoordinateMode returns.
 */
#include "app/documents/SectionMeasure.h"

#include "models3d/workpiece/MillingWorkpiece.h"

#include <cmath>
#include <cstdio>

float LevelToRoughness(double level) {
    const float v = float(level);
    if (v <= 0.0f) return 0.0f;
    if (v < 1.0f) return 80.0f;
    // Linear between whole levels, Ra halving at each: level 2.5 gives 40 - 0.5 * 20 = 30.
    if (v < 2.0f) return 80.0f - (v - 1.0f) * 40.0f;
    if (v < 3.0f) return 40.0f - (v - 2.0f) * 20.0f;
    if (v < 4.0f) return 20.0f - (v - 3.0f) * 10.0f;
    if (v < 5.0f) return 10.0f - (v - 4.0f) * 5.0f;
    if (v < 6.0f) return 5.0f - (v - 5.0f) * 2.5f;
    if (v < 7.0f) return 2.5f - (v - 6.0f) * 1.25f;
    if (v < 8.0f) return 1.25f - (v - 7.0f) * 0.62f;
    return 0.63f;
}

std::vector<std::string> SectionCoordinateSystems(int machineKind, const std::string& current, const std::string& blank) {
    std::vector<std::string> names{current, blank, "G53", "G54", "G55", "G56", "G57"};
    if (machineKind < 1 || machineKind > 3) {
        names.push_back("G58");
        names.push_back("G59");
    }
    return names;
}

int SectionCoordinateMode(int entry) {
    // The entries are the conversion's modes, G58 and G59 (7, 8) of the FANUC kinds included.
    if (entry >= 0 && entry <= 8) return entry;
    // No valid selection, such as -1, reads as G53.
    return 2;
}

int ReadSectionPoint(const CMillingWorkpiece& wp, double x, double y, SectionReading& reading) {
    // Written as a negated range so that a NaN coordinate is refused too.
    if (!(x >= 0 && x <= wp.m_xSize && y >= 0 && y <= wp.m_ySize)) return 0;
    // Row 0 lies at the largest Y. The minimum keeps a point on the far edge within the last node
    // line.
    const int row = std::min(wp.m_cellsY, int((wp.m_ySize - y) / wp.m_cellSizeY));
    const int column = std::min(wp.m_cellsX, int(x / wp.m_cellSizeX));
    const size_t node = size_t(wp.NodeIndex(column, row));
    if (node >= wp.m_heights.size()) return 0;
    reading.height = wp.m_heights[node];
    // Where no material is left, the mark level counts as none.
    const double value = reading.height > 0 && node < wp.m_roughness.size() ? wp.m_roughness[node] : 0.0;
    reading.roughness = LevelToRoughness(value);
    reading.level = int(value);
    return 1;
}

SectionTexts FormatSectionTexts(double shownX, double shownY, const SectionReading& r) {
    auto format = [](const char* f, auto v) {
        char text[400];
        std::snprintf(text, sizeof text, f, v);
        return std::string(text);
    };
    SectionTexts t;
    t.x = format("%.3f", shownX);
    t.y = format("%.3f", shownY);
    t.height = format("%.3f", r.height);
    // Level 0.5 leaves this text empty yet still shows Ra80.00.
    if (r.level != 0) t.level = format("%d", r.level);
    if (r.roughness != 0.0f) t.roughness = format("Ra%5.2f", double(r.roughness));
    return t;
}
