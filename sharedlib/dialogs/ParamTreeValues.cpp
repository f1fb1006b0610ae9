#include "sharedlib/dialogs/ParamTreeValues.h"

#include "sharedlib/dialogs/ParamTreeRules.h"

namespace lumo {

// The machine colours have no values of their own before an export fills them; they show the
// defaults of their pages' buttons.
CParamTreeValues::CParamTreeValues() {
    ResetMillPathColors(millColors);
    ResetMillWorkpieceColors(millColors);
    ResetTurnPathColors(turnColors);
    ResetTurnWorkpieceColors(turnColors);
}

}  // namespace lumo
