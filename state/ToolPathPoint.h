#pragma once
// The words of a translated tool-path point that the controller state copies while a program
// runs. The translator fills them; it may add further members of its own.
//
// A path holds points by the million: within each part the members are ordered by size, so that
// the record has no padding holes.
#include "state/ModalState.h"

#include <cstdint>

struct ToolPathPoint {
    // Mirror words of a point.
    enum Mirror : int32_t { MIRROR_OFF = 94, MIRROR_X = 95, MIRROR_Z = 97, MIRROR_XZ = 192 };
    // The S of a point whose block programs none (the FANUC-M executor's mark): the speed in force
    // stays.
    static constexpr float kSpeedNotProgrammed = 4294967296.0f;

    double workOffset[3] = {0.0, 0.0, 0.0};  // the global work offset X, Y, Z
    float feed = 0.0f;         // programmed F
    float speed = 0.0f;        // programmed S
    int32_t toolWord = 0;
    int32_t mCode = 0;         // M function of the point (2, 7, 8, 9 handled)
    int32_t programIndex = -1; // program-directory entry the point belongs to
    int32_t mirror = 0;        // one of Mirror, other values leave the mirror switches
    int32_t blockNumber = 0;
    ModalState modal;
    uint8_t tool = 0;
    char group = 0;            // '2' marks a spindle-limit block, whose S is no speed

    // The translator's own words of the point (the SINUMERIK translation fills the words above
    // from them as well, for the controller state).
    double m_dDwell = 0.0;  // seconds when positive, spindle revolutions when negative
    double m_dX = 0.0, m_dY = 0.0, m_dZ = 0.0;  // machine coordinates (mm)
    double m_dZeroOffset[3] = {0.0, 0.0, 0.0};
    double m_dProgOffset[3] = {0.0, 0.0, 0.0};
    double m_dSpare = 0.0;
    float m_fSpeed = 0.0f;
    int32_t m_nBlockNo = 0;
    float m_fFeed = 0.0f;  // F limited to 6 .. 9999; the override acts when the point is played
    int32_t m_nTool = 0;
    int32_t m_nToolState = -1;
    int32_t m_nFanucWord1 = 0;
    int32_t m_nFanucWord2 = 0;
    float m_fThreadLead = 0.0f;
    int32_t m_nTapping = -1;
    int32_t m_nNonModal = -1;
    int32_t m_nFrameCode = -1;
    int32_t m_nCoordSys = 500;
    int32_t m_nSuppressOffset = -1;
    int32_t m_nExactStopBlock = -1;
    int32_t m_nStopWindow = 601;
    int32_t m_nDistMode = 90;
    int32_t m_nG900 = -1;
    int32_t m_nCornerMode = 450;
    int32_t m_nMCode = -1;
    int32_t m_nSpindle = 0;
    int32_t m_nProgram = 0;
    int32_t m_nLine = 0;  // 0-based program line; 2147483647 for the points of an M2 block
    int8_t m_nArcDir = 0;         // 0 end of a straight move, -1 point of a G2 arc, +1 of a G3 arc
    uint8_t m_bInterpolated = 0;  // inserted to split a long segment
    uint8_t m_abFanucCodes[10] = {};  // FANUC words, filled only for points of FANUC blocks
    uint8_t m_abFanucFlags[2] = {};
    int8_t m_nMotion = 1;
    int8_t m_nPlane = 17;
    int8_t m_nCutComp = 40;
    int8_t m_nPathMode = 60;
    int8_t m_nUnits = 71;
    int8_t m_nFeedMode = 95;
    int8_t m_nEdge = 0;
    int8_t m_nCoolant = 9;
    uint8_t m_bFanucSpecial = 0;
};
