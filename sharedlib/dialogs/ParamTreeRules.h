#pragma once
// The rules of the parameter tree dialog that need no window: value conversions, range checks
// and the default tables of its pages.
#include "sharedlib/dialogs/ParamTreeValues.h"

#include <string>

namespace lumo {

class CIniFile;

// Turret as a number of positions and as the page's radio index: 4 -> 0, 12 -> 2, 16 -> 3, any
// other number -> 1 (eight positions); back 0 -> 4, 1 -> 8, 2 -> 12, 3 -> 16.
LUMO_API int TurretIndexFromPositions(int positions);
LUMO_API int TurretPositionsFromIndex(int index);

// The message-buffer sizes the output page offers.
constexpr std::array<int, 5> kBufferSizes{2000, 5000, 10000, 15000, 20000};
// The first entry not below the size (the last entry for larger sizes).
LUMO_API int BufferSizeIndex(int size);
// The size of an entry; 10000 when no entry is chosen (-1 or out of range).
LUMO_API int BufferSizeFromIndex(int index);

// The score values in their page order: the six deductions, then the total score.
constexpr int kScoreValues = 7;
struct ScoreRange {
    int low;
    int high;
};
LUMO_API ScoreRange ScoreRangeOf(int index);  // 0 to 20 for a deduction, 20 to 200 for the total
// The first score value outside its range, or -1 when all are in range.
LUMO_API int FirstScoreOutOfRange(const std::array<int, kScoreValues>& scores);
LUMO_API std::array<int, kScoreValues> ScoresOf(const CParamTreeValues::Output& output);
LUMO_API void SetScores(CParamTreeValues::Output& output, const std::array<int, kScoreValues>& scores);

// The key of the message that refuses the sector of a turned workpiece ("ANGLEDEGREE" when an
// angle lies outside 0 to 360 degrees, "DEGREELIM" when the end does not lie beyond the start),
// or "" when the sector is good.
LUMO_API std::string AngleErrorKey(double startAngle, double endAngle);

// The Default button of the tree dialog for the environment, speed and operation pages of the
// mode (lathe: the turning page and the sector, else the milling page).
LUMO_API void ApplyPageDefaults(CParamTreeValues& values, bool lathe);
// The output page's defaults: colours, deductions, total score and buffer size.
LUMO_API void ResetOutputDefaults(CParamTreeValues::Output& output);
// The view colours' defaults; the machine-view backgrounds of section "DEFAULT" ("MACBGCOLOR1",
// "MACBGCOLOR2", "r g b") of the settings file replace the built-in ones where present.
LUMO_API void ResetViewColors(CParamTreeValues::ViewColors& colors, CIniFile* settings);

// Default tool colours (tool 1 is index 0).
LUMO_API kt::COLORREF MillPathDefault(int index);
LUMO_API kt::COLORREF TurnPathDefault(int index);
constexpr kt::COLORREF kMillWorkpieceDefault = kt::RGB(128, 25, 128);
LUMO_API void ResetMillPathColors(CParamTreeValues::MillColors& colors);
LUMO_API void ResetMillWorkpieceColors(CParamTreeValues::MillColors& colors);
LUMO_API void ResetTurnPathColors(CParamTreeValues::TurnColors& colors);
// Every tool the default workpiece colour.
LUMO_API void ResetTurnWorkpieceColors(CParamTreeValues::TurnColors& colors);

}  // namespace lumo
