#pragma once
// Grading uploaded workpieces: against the standard workpiece of their kind (over- and under-cut
// area and volume, points per percent) or against a dimension standard (the marks of the widest
// tolerance bands the surface leaves), and the web exam's grading of one examinee's upload.
#include "server/grading/MarkPoints.h"
#include "server/grading/WPBaseInfor.h"

#include <array>
#include <string>
#include <vector>

namespace grading {

struct GradingSettings {
    int fullMark = 100;
    double wpFactor = 1, dimFactor = 1;
    // Percent that costs one point: over-cut area, under-cut area, over-cut volume, under-cut
    // volume; 0 or below switches a deduction off.
    std::array<double, 4> scales {2, 2, 2, 2};
};

// The measurements of the two dimension standards. Workpiece kind 0 (milling) is checked
// against milling, kind 1 against turning.
struct GradingStandards {
    std::vector<CMarkPtInfo> turning, milling;
    bool loadedTurning = false, loadedMilling = false;  // a standard of the kind was read
};

// A score cut (never rounded) to two decimals; 0 below 0.
double CutScore(double s);
// The score of a comparison's four fractions; 0 for a workpiece never cut (all four 1).
double StandardWorkpieceScore(const GradingSettings& settings, double overArea, double overVolume, double underArea,
                              double underVolume);
double DimensionScore(const GradingSettings& settings, double deduction);

// Turning first, then milling. An empty name keeps that kind's list; the names are standard
// names, or file paths when namesArePaths. False as soon as a named file cannot be read (or a
// name is no safe standard name).
bool LoadGradingStandards(GradingStandards& standards, const std::string& milling, const std::string& turning,
                          bool namesArePaths);

// Grades a loaded workpiece against its standard workpiece and stores the results in it, marked
// graded; false, with the comparison's message, when they cannot be compared.
bool GradeByStandardWorkpiece(CWPBaseInfor& workpiece, const CWPBaseInfor& standard, const GradingSettings& settings,
                              std::string& message);
enum class DimensionGrade { Graded, NoStandard, Failed };
// Grades a loaded workpiece by the dimension standard of its kind and stores score and report,
// marked graded;
// NoStandard (nothing stored) when none of its kind was loaded.
DimensionGrade GradeByDimensions(CWPBaseInfor& workpiece, const GradingStandards& standards,
                                 const GradingSettings& settings, std::string& message);

// Why a workpiece cannot be graded, for the teacher: examinee, upload minute and the reason.
std::string CannotGradeText(const CWPBaseInfor& workpiece, const std::string& why);

// The web exam: of the files matching the pattern ("<folder>/*.wpi") whose examinee name is the
// given one (letter case aside), the one uploaded last is graded against the standard file of its
// kind and written again; result gets the points lost ("%f"). False, result untouched, when the
// standard cannot be read, no file matches or the workpiece cannot be graded; message then says
// why (empty when nothing matched). A graded workpiece whose file cannot be written still gives
// its result, but the call is false and message names the file.
bool GradeExamWorkpiece(const std::string& pattern, const std::string& name, const std::string& millingStandard,
                        const std::string& turningStandard, const GradingSettings& settings, std::string& result,
                        std::string& message);

}  // namespace grading
