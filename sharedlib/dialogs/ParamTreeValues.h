#pragma once
// Every value the parameter tree dialog's pages hold, as plain data: the exports fill it, the
// pages show and edit their part of it, and the exports copy it back after OK. The initial values
// are those of freshly built pages; values that a page has no initial value for start at their
// defaults.
#include "platform/gui/Colors.h"
#include "sharedlib/core/LumoExport.h"

#include <array>
#include <cstdint>

namespace lumo {

constexpr int kMillTools = 25;
constexpr int kTurnTools = 12;

struct LUMO_API CParamTreeValues {
    // Operation options of a milling machine.
    struct MillOper {
        int toolChangeSpeed = 0;  // slider 1 (slow) to 10 (fast)
        int closeDoor = 1;        // close the door for machining that is not single-step
        int programProtect = 1;   // program-protect switch normally open
        int coolantPause = 0;     // pause the coolant during a tool change
        int spindleStop = 0;      // stop the spindle after a tool change
        int magazineType = -1;    // 0 vertical, 1 horizontal magazine, -1 none chosen
    };
    // Operation options of a turning machine.
    struct LatheOper {
        int toolChangeSpeed = 0;
        int closeDoor = 1;
        int programProtect = 1;
        int toolPost = 0;       // 0 front, 1 rear tool post
        int turretKind = 1;     // radio index: 0 four, 1 eight, 2 twelve, 3 sixteen positions
        int clampingSpeed = 0;  // slider 1 (slow) to 10 (fast)
    };
    struct GCode {
        int pulseProgramming = 0;  // numbers without a decimal point are pulses (X100 is X0.1)
        int autoEndOfBlock = -1;   // 1 automatic, 0 manual end of block
    };
    struct Envir {
        kt::COLORREF background = kt::RGB(0, 64, 0);
        int panelTips = 0;          // show the operator panels' tips (after a restart)
        int multipleInstances = 0;  // allow several copies of the program
        // Degrees: the cut-open sector of a turned workpiece. Exports that pass no sector still
        // have it checked on OK, so it starts as a sector that passes (the defaults).
        double endAngle = 360;
        double startAngle = 120;
    };
    struct Speed {
        int machiningStep = 1;        // slider 1 to 20
        int displayAcceleration = 0;  // slider 1 (none) to 5 (strongest)
        int displayPrecision = 1;     // slider 1 (low) to 3 (high)
    };
    // Output-message list: text colours, score deductions and buffer size.
    struct Output {
        kt::COLORREF generalColour = kt::RGB(0, 128, 128);
        kt::COLORREF warningColour = kt::RGB(128, 128, 0);
        kt::COLORREF errorColour = kt::RGB(192, 0, 0);
        kt::COLORREF monitorColour = kt::RGB(0, 0, 0);
        // General, programming and machine-operation warning, then the same three errors: 0 to 20.
        std::array<int, 6> deductions{2, 2, 2, 3, 3, 3};
        int totalScore = 100;  // 20 to 200
        int bufferSize = 10000;
    };
    struct MillColors {
        std::array<kt::COLORREF, kMillTools> path{};
        std::array<kt::COLORREF, kMillTools> workpiece{};
        int g00Dashed = 0;  // draw rapid moves of the tool path dashed
    };
    struct TurnColors {
        std::array<kt::COLORREF, kTurnTools> path{};
        std::array<kt::COLORREF, kTurnTools> workpiece{};
        kt::COLORREF defaultWorkpiece = kt::RGB(128, 25, 128);  // what the workpiece default button sets
        int useMetalColour = 0;
        int g00Dashed = 0;
    };
    // Machine-view background (two colours of a gradient) and the G-code view colour, as red,
    // green, blue bytes.
    struct ViewColors {
        std::array<std::uint8_t, 9> bytes{205, 225, 247, 125, 190, 254, 255, 255, 255};
    };

    CParamTreeValues();

    MillOper millOper;
    LatheOper latheOper;
    GCode gcode;
    Envir envir;
    Speed speed;
    Output output;
    MillColors millColors;
    TurnColors turnColors;
    ViewColors viewColors;
};

}  // namespace lumo
