#pragma once
// The words of a translated tool-path point that the controller state copies while a program
// runs. The translator fills them; it may add further members of its own.
#include "state/ModalState.h"

#include <cstdint>

struct ToolPathPoint {
    // Mirror words of a point.
    enum Mirror : int32_t { MIRROR_OFF = 94, MIRROR_X = 95, MIRROR_Z = 97, MIRROR_XZ = 192 };

    float feed = 0.0f;         // programmed F
    float speed = 0.0f;        // programmed S
    uint8_t tool = 0;
    int32_t toolWord = 0;
    ModalState modal;
    int32_t mCode = 0;         // M function of the point (2, 7, 8, 9 handled)
    int32_t programIndex = -1; // program-directory entry the point belongs to
    int32_t mirror = 0;        // one of Mirror, other values leave the mirror switches
    char group = 0;            // '2' marks a spindle-limit block, whose S is no speed
    double workOffset[3] = {0.0, 0.0, 0.0};  // the global work offset X, Y, Z
    int32_t blockNumber = 0;
};
