#pragma once
// The text of a cycle call as the program editor inserts it at the cursor.
//   802S: the LCYC cycles 60, 75, 83 and 84 as R-parameter assignments, two to a line, each value
//         with three decimals, followed by the LCYCnn line.
//   802D: one call with a parameter list, CYCLEnn (...), POCKETn (...), SLOTn (...), LONGHOLE (...);
//         a value above 1e9 is not given and stays blank.
// Numbers never depend on the process locale. An unknown cycle code gives an empty text.
#include <functional>
#include <span>
#include <string>

namespace sinumerik {

// R values indexed by R number (element 101 is R101); a number beyond the array reads 0.
std::string CycleCallText802S(int code, std::span<const double> rValues);

// The 802D codes besides 71, 72, 81-89 and 840.
enum Cycle802D : int {
    kPocket3 = 100013,
    kPocket4 = 100014,
    kSlot1 = 100023,
    kSlot2 = 100034,
    kLongHole = 100041,
};
// One value and one selection field per row of a form.
constexpr int kCycle802DRows = 25;

// values: the numeric parameters by row 0..24 (rows beyond the array are not given);
// fieldText: the current text of row k's own selection field, for the rows chosen from a list.
std::string CycleCallText802D(int code, std::span<const double> values,
                              const std::function<std::string(int field)>& fieldText);

}  // namespace sinumerik
