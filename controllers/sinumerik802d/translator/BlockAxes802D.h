#pragma once
// The axis words of an 802D block by axis index (0 X, 1 Y, 2 Z), and the axes of its plane.
#include "controllers/sinumerik802d/translator/SiemensCodeClass_802DM.h"

namespace block802d {

using Block = SiemensCodeClass_802DM;

inline double& End(Block& b, int axis) { return axis == 0 ? b.m_endX : axis == 1 ? b.m_endY : b.m_endZ; }
inline double& Word(Block& b, int axis) { return axis == 0 ? b.m_x : axis == 1 ? b.m_y : b.m_z; }
inline double& Centre(Block& b, int axis) { return axis == 0 ? b.m_i : axis == 1 ? b.m_j : b.m_k; }
inline double& Cip(Block& b, int axis) { return axis == 0 ? b.m_cipX : axis == 1 ? b.m_cipY : b.m_cipZ; }
inline int& Programmed(Block& b, int axis) {
    return axis == 0 ? b.m_xProgrammed : axis == 1 ? b.m_yProgrammed : b.m_zProgrammed;
}
inline double& Origin(Block& b, int axis) { return axis == 0 ? b.m_originX : axis == 1 ? b.m_originY : b.m_originZ; }
inline double& PrevOrigin(Block& b, int axis) {
    return axis == 0 ? b.m_prevOriginX : axis == 1 ? b.m_prevOriginY : b.m_prevOriginZ;
}

// First, second and third axis of the plane (G17 for any other code).
inline void Axes(int plane, int& u, int& v, int& w) {
    switch (plane) {
    case 18: u = 2, v = 0, w = 1; break;
    case 19: u = 1, v = 2, w = 0; break;
    default: u = 0, v = 1, w = 2; break;
    }
}

}  // namespace block802d
