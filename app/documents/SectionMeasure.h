#pragma once
// The section dialog's readings of the machined blank, headless: the Ra value of a cutting-mark
// level, the coordinate systems offered by machine kind, and the height, level and roughness at a
// point with the texts the dialog shows for them.
#include <string>
#include <vector>

class CMillingWorkpiece;

// Ra (um) of a cutting-mark level: 0 for none, 80 ... 0.63 from level 1 to 8 and above, in
// 32-bit steps.
float LevelToRoughness(double level);

// The entries of the coordinate-system list: the current work system and the blank's own, then
// G53 ... G57, and G58, G59 except on the SINUMERIK kinds 1 to 3.
std::vector<std::string> SectionCoordinateSystems(int machineKind, const std::string& current, const std::string& blank);
// The document's coordinate mode of a list entry (0 work, 1 blank, 2 machine, 3 ... 6 G54 ... G57;
// G58 and G59 have no offsets of their own and read as the machine's).
int SectionCoordinateMode(int entry);

struct SectionReading {
    double height = 0.0;
    int level = 0;          // integer part of the level value; 0 none
    float roughness = 0.0f; // Ra; 0 none
};
// The reading at a point of the blank (0 .. X size, 0 .. Y size, plan Y): 1, or 0 with the
// reading untouched when the point lies outside.
int ReadSectionPoint(const CMillingWorkpiece& wp, double x, double y, SectionReading& reading);

struct SectionTexts {
    std::string x, y, height, level, roughness;
};
SectionTexts FormatSectionTexts(double shownX, double shownY, const SectionReading& reading);
