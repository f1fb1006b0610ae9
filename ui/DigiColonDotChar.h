#pragma once
// A narrow character (design width 15) with three squares: 0 upper colon dot, 1 lower colon dot,
// 2 the decimal point.
#include "ui/DigiChar.h"

class CDigiColonDotChar : public CDigiChar {
public:
    CDigiColonDotChar();
    void BuildSegments(int mask, int style) override;
};
