#pragma once
// The G function in force for each modal group of the running block (-1: none of that group).
// After construction G1, G17, G40, G500, G60, G601, G71, G90, G94 and G450 are in force: the
// simulated SINUMERIK machines are mills, which start in feed per minute.
//
// Every tool-path point holds one: the wide groups come first, then the narrow ones, each in the
// order of the groups, so that the record has no padding holes.
#include <cstdint>

struct ModalState {
    int32_t group2 = -1;
    int32_t group3 = -1;
    int32_t group4 = -1;
    int32_t zeroOffset = 500;  // G500 G54 ... G57
    int32_t group9 = -1;
    int32_t group11 = -1;
    int32_t stopCriterion = 601;
    int32_t distance = 90;     // G90 G91
    int32_t group16 = -1;
    int32_t cornerMode = 450;  // G450 G451
    int32_t group18 = -1;
    uint8_t motion = 1;        // G0 G1 G2 G3 ...
    uint8_t plane = 17;        // G17 G18 G19
    uint8_t radiusComp = 40;   // G40 G41 G42
    uint8_t exactStop = 60;    // G60 G64
    uint8_t unit = 71;         // G70 G71
    uint8_t feedMode = 94;     // G94 feed per minute, G95 feed per revolution
    uint8_t group19 = 0;

    static constexpr uint8_t kFeedPerMinute = 94;
    static constexpr uint8_t kFeedPerRevolution = 95;
};
