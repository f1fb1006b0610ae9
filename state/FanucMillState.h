#pragma once
// What the FANUC 0i Mate MC/MD milling controller keeps beside the shared controller state: its
// tool offsets (H lengths and D radii, geometry and wear, kept in the controller folder's
// "offset.dat"), the setting page's nine items, the Y mirror, the parts count, the FANUC modal
// state, the program alarm waiting for its page and whether the program was edited.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct FanucMillOffsets {
    static constexpr int kCount = 401;  // offset number 0 to 400; 0 unused
    std::array<double, kCount> hGeometry{}, hWear{}, dGeometry{}, dWear{};
    bool changed = false;
};

// offset.dat: line k holds "%lf , %lf , %lf , %lf" (geometry H, wear H, geometry D, wear D) of
// offset number k; numbers a shorter file lacks read 0, lines past 400 are ignored. False and the
// tables as they were when a line is damaged.
bool ParseFanucMillOffsets(std::string_view text, FanucMillOffsets& offsets);
std::string FormatFanucMillOffsets(const FanucMillOffsets& offsets);

struct FanucModalState {
    // One G number per modal group: motion, plane, distance, stroke check, unit, feed, cutter
    // compensation, tool length, canned cycle, return level, work coordinate system, scaling,
    // macro modal call, surface speed, cutting mode, polar coordinates; the codes the control
    // powers on with until a block changes them.
    std::array<uint8_t, 16> gCodes{0, 17, 90, 22, 21, 94, 40, 49, 80, 98, 54, 50, 67, 97, 64, 15};
    float feed = 0.0f, spindleSpeed = 0.0f;
    uint8_t t = 0, h = 0, d = 0;  // H and D 0 when none
    int32_t m = -1;               // negative when none
    int program = 0, sequence = 0;
};

struct FanucMillState {
    FanucMillOffsets offsets;
    // 0 parameter write, 1 TV check, 2 punch code, 3 input unit, 4 I/O channel, 5 automatic
    // sequence numbers, 6 tape format, 7 and 8 sequence stop.
    std::array<int, 9> settings{};
    int mirrorY = 0;
    double mirrorPositionY = 0.0;
    // The work offsets the other controllers lack: EXT and G54.1 P1-P48 (X, Y, Z each), kept in
    // the controller folder's register.lib.
    std::array<double, 3> extOffset{};
    std::array<std::array<double, 3>, 48> extraOffsets{};
    int partsCount = 0;
    // The run's M02 or M30 block is counted once, however many points it plays.
    bool partEndCounted = false;
    FanucModalState modal;
    int pendingAlarm = -1;  // the program alarm the alarm page posts when it opens; -1 none
    int programEdited = 0;
    // The program directory's entry and O number opened last; 0 and 0 when none.
    int currentIndex = 0, currentProgram = 0;
    // The operating mode and the previous one the unit was left in for another controller; -1 before.
    int leftMode = -1, leftPreviousMode = -1;
};
