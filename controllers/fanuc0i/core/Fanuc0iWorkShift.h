#pragma once
// The work shift screen of the FANUC 0i T (OFS/SET, third menu level): the shift X and Z and the
// measured X and Z of the controller state, a cursor over the four fields, INPUT into the field
// under it, and the texts of its values and of the relative position U/W.
#include "controllers/fanuc0i/core/Fanuc0iOftMenu.h"

#include <string>

namespace fanuc0i {

class CFanuc0iWorkShift {
public:
    enum Field { kShiftX, kShiftZ, kMeasuredX, kMeasuredZ, kFields };

    int Cursor() const { return m_cursor; }
    // False when the cursor stays.
    bool Move(IOftSubPages::Dir d);
    // The value under the cursor; marks the tool offsets changed. False without a controller state.
    bool Input(double value);
    // A field's value from the controller state, 0 without one.
    static double Value(int field);
    // "%9.3f".
    static std::string ValueText(double v);
    // "%9.3f" with a magnitude below 0.001 as 0; a value above 1e13 or of magnitude below 1e-14
    // the bare "0.000".
    static std::string PositionText(double v);

private:
    int m_cursor = kShiftX;
};

}  // namespace fanuc0i
