#pragma once
// Values of the simulated FANUC controller that the block parsers read or set and that the shared
// controller state does not keep: the FANUC screens and panels write them, the parsers read them
// when a block record is built, and the milling checks leave their alarm number here for the
// milling screen to show.
#include <atomic>
#include <cstdint>

struct FanucParserState {
    std::atomic<int> currentAlarm{0};   // alarm number of the last refused milling word (0 none)
    std::atomic<int> pendingAlarm{0};   // alarm number of the block a program run refused (0 none)
    std::atomic<int> spindleState{0};   // 0 stopped, 1 clockwise, 2 counter-clockwise
    std::atomic<int> gear{41};          // M41 / M42
    std::atomic<int> offsetH{0};        // current H (length) offset number of the mill
    std::atomic<int> workOffset{54};    // current work-offset code G54 ... G59
};

extern FanucParserState g_FanucParserState;

// What a newly built FANUC block record starts from: the controller state where one exists,
// otherwise the state's own defaults.
struct FanucRecordSeeds {
    uint8_t tool = 25;
    double feed = 0.0;          // programmed F
    double spindleSpeed = 0.0;  // programmed S
    uint8_t coolant = 9;
    int gear = 41;
    int spindleState = 0;
    int offsetH = 0;
    int distance = 90;
    int workOffset = 54;
    int m06StopsSpindle = 0;
};

FanucRecordSeeds ReadFanucRecordSeeds();
