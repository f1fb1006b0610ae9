#pragma once
// What the translator and its block records read from outside: values of the controller state,
// of the machining document and of the tool magazine. ReadNcEnvironment takes what the controller
// state holds (when one exists); the owners of the other values (the document, the magazine, the
// program-control page) complete it through the hook. Without either the defaults below hold.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct NcEnvironment {
    static constexpr int kRParams = 250;

    // Controller state.
    std::array<double, kRParams> rParams{};
    uint8_t currentTool = 1;
    uint8_t activeEdge = 0;      // the edge D the run loop last set
    double programmedSpeed = 0;  // S
    double programmedFeed = 0;   // F
    uint8_t spindle = 0;         // 0 stopped, 1 clockwise, 2 counter-clockwise
    uint8_t coolant = 9;         // 7, 8 on, 9 off
    uint8_t motion = 1;
    uint8_t plane = 17;
    uint8_t cutComp = 40;
    int32_t coordSys = 500;
    uint8_t pathMode = 60;
    int32_t stopWindow = 601;
    uint8_t units = 71;
    uint8_t distMode = 90;
    uint8_t feedMode = 94;  // a mill starts in feed per minute
    int32_t cornerMode = 450;
    int skipBlocks = 0;       // blocks starting with "/" are skipped
    int m6StopsSpindle = 0;   // M6 stops the spindle
    int pocketCount = 24;     // magazine pockets; tools 1 .. pocketCount are valid
    int selectedProgram = 0;  // index of the main program in the program directory
    std::array<std::array<float, 3>, 4> settableOffsets{};  // G54 .. G57, X Y Z
    std::array<float, 3> fixedPoint{};                      // approached by G75
    std::array<double, 3> mdiProgOffset{};                  // G158 offset left active by MDI

    // Machining document.
    std::array<double, 3> workZero{};    // initial work zero point
    std::array<double, 3> offsetBase{};  // base of the settable zero offsets
    double toolChangeHeight = 0;
    int pathDensity = 1;  // 1 .. 5

    // Tool magazine: the 1-based slot holding the tool, -1 when none. Unset: slot k holds tool k.
    std::function<int(int tool)> findSlot;
    // Tool offsets: length 1, 2 or 3 of the tool's edge (1 .. 9); 0 for a tool not in the table.
    std::function<double(int tool, int edge, int length)> toolLength;
    // ... and the radius (geometry plus wear) of the edge D; 0 for a tool or edge not in the table.
    std::function<double(int tool, int edge)> toolRadius;

    // Program directory: whether the block calls a stored sub-program ("L12", "L12 P3" or a name),
    // with its directory index, the name called and the repeat count (the controller state then
    // lists it among the called sub-programs); and the file of an entry, "" when it has none
    // inside the program folder. Unset: no block calls a sub-program.
    std::function<int(const std::string& block, int& index, std::string& name, int& repeat)> findSubprogramCall;
    std::function<std::string(int index)> programPath;

    int FindSlot(int tool) const;
    double ToolLength(int tool, int edge, int length) const;
    double ToolRadius(int tool, int edge) const;
};

using NcEnvironmentHook = void (*)(NcEnvironment& environment);
// The hook runs after the controller state's values are taken; null removes it.
void SetNcEnvironmentHook(NcEnvironmentHook hook);
NcEnvironment ReadNcEnvironment();
