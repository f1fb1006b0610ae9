#pragma once
// The HNC-21T translator's tool-path point: position, the block's modal codes and the words the
// controller state takes over when the point is played. Codes are the plain G or M numbers.
#include <cstdint>

class CLumoCLFCommand_HNC21T {
public:
    struct point {
        // A point of the given line at (x, y, z), with the translator's starting codes.
        point(int line, double x, double y, double z) : m_nLine(line), m_x(x), m_y(y), m_z(z) {}
        point(const point&) = default;
        point& operator=(const point&) = default;
        // A copy of another point on the given line.
        point(int line, const point& other) : point(other) { m_nLine = line; }

        int8_t m_cArcDir = 0;
        uint8_t m_bInserted = 0;
        float m_fSpeed = 0.0f;
        int32_t m_nStateWord = 0;
        float m_fFeed = 0.0f;
        uint8_t m_cTool = 0;
        int32_t m_nProgram = -1;
        float m_fDwell = 0.0f;
        float m_fLead = 0.0f;
        uint8_t m_cNonModalG = 10;
        uint8_t m_cMotionG = 0;
        uint8_t m_cFeedModeG = 94;
        uint8_t m_cCycleG = 0;
        uint8_t m_cCompG = 40;
        uint8_t m_cUnitG = 25;
        uint8_t m_cDrillG = 80;
        uint8_t m_cDistG = 90;
        uint8_t m_cWorkG = 0;
        uint8_t m_cDiamG = 36;
        int32_t m_nM = -1;
        int32_t m_nM9x = 0;  // 0, 94, 95, 97, or 192 for M95 and M97 together
        int32_t m_nGear = 11;
        uint8_t m_cXOffsetNo = 255;
        uint8_t m_cZOffsetNo = 255;
        int32_t m_nSpindle = 0;
        uint8_t m_cCoolant = 9;
        int32_t m_nLine = 0;
        int32_t m_nReserved5 = 0;
        double m_x = 0.0, m_y = 0.0, m_z = 0.0;  // X as a radius
        double m_ox = 0.0, m_oy = 0.0, m_oz = 0.0;
    };
};
