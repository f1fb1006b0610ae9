/*
 * Reads one axis's rate from the machine data and answers 0.0 unless it finds a whole number above
 * zero.
 */
#include "controllers/sinumerik802s/core/SinumerikRapidRate.h"

#include "controllers/sinumerik802s/core/SinumerikMachineData.h"

#include <string>

double SinumerikRapidRate(ISinumerikMachineData* data, int axis) {
    // The range check must come before axis indexes the three entries of kSections.
    if (!data || axis < 0 || axis > 2) return 0.0;
    static const char* const kSections[3] = {"AXISXDATA", "AXISYDATA", "AXISZDATA"};
    int value = 0, isInteger = 0;
    if (!data->GetIntValue(kSections[axis], "32000", value, isInteger) || !isInteger || value <= 0) return 0.0;
    return double(value);
}
