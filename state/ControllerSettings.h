#pragma once
// The values of the controller configuration "fanuc0im/config.ini" that are not kept elsewhere in
// the state, with the defaults of a missing key.
#include <algorithm>
#include <array>
#include <cstddef>

struct ControllerSettings {
    static constexpr int kTools = 25;
    // Deduction classes, in the order of the deduction keys.
    enum Deduction { WARN_COMM, WARN_PRGM, WARN_OPER, ERROR_COMM, ERROR_PRGM, ERROR_OPER, kDeductions };
    // Output colours (0x00BBGGRR), in the order of the colour keys.
    enum Colour { COLOUR_MESSAGE, COLOUR_WARNING, COLOUR_ERROR, COLOUR_MONITOR, kColours };

    static constexpr unsigned kMessageColour = 0x808000;  // red 0, green 128, blue 128
    static constexpr unsigned kWarningColour = 0x008080;  // red 128, green 128, blue 0
    static constexpr unsigned kErrorColour = 0x0000C0;    // red 192
    static constexpr std::array<float, 4> kTraceColour = {0.0f, 1.0f, 1.0f, 0.5f};
    static constexpr std::array<float, 4> kMachiningColour = {0.5f, 0.5f, 0.0f, 0.5f};

    ControllerSettings() {
        traceColours.fill(kTraceColour);
        machiningColours.fill(kMachiningColour);
    }

    // The file's rules for the scoring values: what a stored value reads back as.
    static int DeductionRule(int v, int fallback) { return std::min(v < 0 ? fallback : v, 20); }
    static int FullMarkRule(int v) { return v < 0 ? 100 : std::clamp(v, 20, 200); }
    static int BufferSizeRule(int v) { return std::max(v, 2000); }
    // In the file a message, warning or error colour of three zero parts means "not set" and reads
    // as the default. A chosen black is kept as the darkest blue: it reads back as itself, looks
    // the same, and a file written before still reads as it did.
    static constexpr unsigned kKeptBlack = 0x010000;
    static unsigned StoredColour(unsigned c) { return c == 0 ? kKeptBlack : c; }

    // The deduction of a message kind: levels 0, 1, 2 of warnings (10..12) and errors (20..22);
    // every other kind costs nothing.
    int DeductionForKind(int kind) const {
        if (kind >= 10 && kind <= 12) return deductions[size_t(kind - 10)];
        if (kind >= 20 && kind <= 22) return deductions[size_t(ERROR_COMM + kind - 20)];
        return 0;
    }

    int welcomeBranding = 0;   // 1 for the "Kestrova" edition
    int lastProgramIndex = 0;
    int toleranceStep = 1;
    int precisionDisplay = 1;
    int machineStep = 5;
    int toolChangeSpeed = 0;
    int wheelEnable = 1;
    int coolantOffInToolChange = 1;
    int spindleOffInToolChange = 1;
    int programBracket = 0;
    int axisKeyReversal = 0;

    std::array<unsigned, kColours> colours = {kMessageColour, kWarningColour, kErrorColour, 0};
    int bufferSize = 2000;
    std::array<int, kDeductions> deductions = {2, 2, 2, 3, 3, 3};
    int fullMark = 100;
    int outputSwitch = 0;  // toggled by a panel key, not kept in the file

    int camWidth = 320;
    int camHeight = 200;
    int camPlayFile = 1;
    int camFlashRect = 1;

    std::array<std::array<float, 4>, kTools> traceColours;
    std::array<std::array<float, 4>, kTools> machiningColours;
    // 1 when the tool colours were stored from the display's colour table, so that each is a
    // choice (one that equals a default included); 0 for a file never written so.
    int toolColoursChosen = 0;
};
