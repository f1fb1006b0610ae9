/*
 * Converts, checks and resets the plain values behind the parameter tree pages without keeping
 * state of its own. Callers hand in one part of CParamTreeValues to be changed in place, or get
 * back a converted number, an index or a message key. Table lookups answer an index out of range
 * with a fixed value instead of reading past the table. The score functions share one order,
 * deductions at 0 to 5 and the total at 6, so the index from FirstScoreOutOfRange also fits
 * ScoreRangeOf.
 */
#include "sharedlib/dialogs/ParamTreeRules.h"

#include "sharedlib/core/IniFile.h"

#include <algorithm>

namespace lumo {
namespace {

constexpr std::array<int, 4> kTurretPositions{4, 8, 12, 16};

constexpr std::array<kt::COLORREF, 13> kMillPath{
    kt::RGB(255, 0, 0),     kt::RGB(0, 255, 0),     kt::RGB(0, 0, 255),     kt::RGB(255, 255, 0),
    kt::RGB(0, 255, 255),   kt::RGB(255, 0, 255),   kt::RGB(128, 128, 255), kt::RGB(255, 128, 128),
    kt::RGB(128, 255, 128), kt::RGB(128, 128, 128), kt::RGB(128, 255, 255), kt::RGB(255, 128, 255),
    kt::RGB(255, 255, 128)};
constexpr kt::COLORREF kMillPathLater = kt::RGB(0, 255, 255);  // tools 14 to 25

constexpr std::array<kt::COLORREF, kTurnTools> kTurnPath{
    kt::RGB(255, 0, 0),     kt::RGB(0, 255, 0),     kt::RGB(0, 0, 255),     kt::RGB(255, 255, 0),
    kt::RGB(0, 255, 255),   kt::RGB(255, 0, 255),   kt::RGB(128, 128, 255), kt::RGB(255, 128, 128),
    kt::RGB(128, 255, 128), kt::RGB(0, 128, 128),   kt::RGB(128, 0, 128),   kt::RGB(128, 128, 0)};

void PutColor(std::uint8_t* bytes, kt::COLORREF colour) {
    bytes[0] = std::uint8_t(kt::GetRValue(colour));
    bytes[1] = std::uint8_t(kt::GetGValue(colour));
    bytes[2] = std::uint8_t(kt::GetBValue(colour));
}

}  // namespace

int TurretIndexFromPositions(int positions) {
    switch (positions) {
    case 4: return 0;
    case 12: return 2;
    case 16: return 3;
    default: return 1;
    }
}

// The fallback of 8 matches index 1 from TurretIndexFromPositions: an unknown count of 10 becomes
// index 1 and comes back as 8.
int TurretPositionsFromIndex(int index) {
    if (index < 0 || index >= int(kTurretPositions.size())) return 8;
    return kTurretPositions[size_t(index)];
}

// Relies on kBufferSizes being in ascending order. A size of 7000 gives index 2 (10000), and 50000
// gives 4 (20000), so a size that is not offered changes once it is converted back.
int BufferSizeIndex(int size) {
    for (size_t i = 0; i < kBufferSizes.size(); ++i)
        if (kBufferSizes[i] >= size) return int(i);
    return int(kBufferSizes.size()) - 1;
}

int BufferSizeFromIndex(int index) {
    if (index < 0 || index >= int(kBufferSizes.size())) return 10000;
    return kBufferSizes[size_t(index)];
}

ScoreRange ScoreRangeOf(int index) { return index == kScoreValues - 1 ? ScoreRange{20, 200} : ScoreRange{0, 20}; }

int FirstScoreOutOfRange(const std::array<int, kScoreValues>& scores) {
    for (int i = 0; i < kScoreValues; ++i) {
        ScoreRange range = ScoreRangeOf(i);
        // Both bounds are inclusive: a deduction of 20 passes and 21 is reported.
        if (scores[size_t(i)] < range.low || scores[size_t(i)] > range.high) return i;
    }
    return -1;
}

std::array<int, kScoreValues> ScoresOf(const CParamTreeValues::Output& output) {
    std::array<int, kScoreValues> scores{};
    std::copy(output.deductions.begin(), output.deductions.end(), scores.begin());
    scores[kScoreValues - 1] = output.totalScore;
    return scores;
}

void SetScores(CParamTreeValues::Output& output, const std::array<int, kScoreValues>& scores) {
    // The 6 must equal the length of deductions; the colours and the buffer size in output stay as
    // they are.
    std::copy(scores.begin(), scores.begin() + 6, output.deductions.begin());
    output.totalScore = scores[kScoreValues - 1];
}

std::string AngleErrorKey(double startAngle, double endAngle) {
    // A NaN angle fails both comparisons and therefore counts as out of range.
    auto inRange = [](double angle) { return angle >= 0 && angle <= 360; };
    if (!inRange(endAngle) || !inRange(startAngle)) return "ANGLEDEGREE";
    // Equal angles are refused too: 120 to 120 gives "DEGREELIM", while 120 to 360 passes.
    if (!(endAngle > startAngle)) return "DEGREELIM";
    return {};
}

// Writes just the operation record of the chosen mode; the other machine's record and the gcode
// values keep what they hold.
void ApplyPageDefaults(CParamTreeValues& values, bool lathe) {
    values.envir.background = kt::RGB(0, 64, 0);
    values.envir.panelTips = 0;
    values.envir.multipleInstances = 0;
    values.speed.machiningStep = 5;
    values.speed.displayAcceleration = 5;
    values.speed.displayPrecision = 1;
    if (lathe) {
        values.envir.startAngle = 120;
        values.envir.endAngle = 360;
        CParamTreeValues::LatheOper& oper = values.latheOper;
        oper.toolChangeSpeed = 10;
        oper.clampingSpeed = 10;
        oper.programProtect = 0;
        oper.closeDoor = 1;
        oper.toolPost = 0;
        oper.turretKind = 1;
    } else {
        CParamTreeValues::MillOper& oper = values.millOper;
        oper.toolChangeSpeed = 10;
        oper.closeDoor = 1;
        oper.programProtect = 0;
        oper.coolantPause = 1;
        oper.spindleStop = 0;
        oper.magazineType = 0;
    }
}

// A fresh Output carries the member initialisers of ParamTreeValues.h, so changing those changes
// this reset as well.
void ResetOutputDefaults(CParamTreeValues::Output& output) { output = CParamTreeValues::Output{}; }

void ResetViewColors(CParamTreeValues::ViewColors& colors, CIniFile* settings) {
    // The built-in colours go in first, so a missing settings file or key leaves them standing.
    // Bytes 0 to 2 and 3 to 5 can then be replaced; 6 to 8, the G-code view colour, have no key
    // here.
    colors = CParamTreeValues::ViewColors{};
    if (!settings) return;
    bool found = false;
    kt::COLORREF first = settings->GetValueRGB("DEFAULT", "MACBGCOLOR1", found);
    if (found) PutColor(&colors.bytes[0], first);
    kt::COLORREF second = settings->GetValueRGB("DEFAULT", "MACBGCOLOR2", found);
    if (found) PutColor(&colors.bytes[3], second);
}

kt::COLORREF MillPathDefault(int index) {
    if (index < 0 || index >= kMillTools) return 0;
    // Index 12 reads the last table entry, and 13 to 24 share kMillPathLater.
    return index < int(kMillPath.size()) ? kMillPath[size_t(index)] : kMillPathLater;
}

kt::COLORREF TurnPathDefault(int index) {
    if (index < 0 || index >= kTurnTools) return 0;
    return kTurnPath[size_t(index)];
}

void ResetMillPathColors(CParamTreeValues::MillColors& colors) {
    for (int i = 0; i < kMillTools; ++i) colors.path[size_t(i)] = MillPathDefault(i);
}

void ResetMillWorkpieceColors(CParamTreeValues::MillColors& colors) { colors.workpiece.fill(kMillWorkpieceDefault); }

void ResetTurnPathColors(CParamTreeValues::TurnColors& colors) {
    for (int i = 0; i < kTurnTools; ++i) colors.path[size_t(i)] = TurnPathDefault(i);
}

// Takes the colour from the same record, so defaultWorkpiece must be set before this call.
void ResetTurnWorkpieceColors(CParamTreeValues::TurnColors& colors) { colors.workpiece.fill(colors.defaultWorkpiece); }

}  // namespace lumo
