#pragma once
// Fourteen segments: 0 upper centre vertical, 1 upper left diagonal, 2 upper right diagonal,
// 3 lower left diagonal, 4 lower right diagonal, 5 lower centre vertical, 6 middle left half,
// 7 middle right half, 8 upper left vertical, 9 lower left vertical, 10 bottom, 11 lower right
// vertical, 12 upper right vertical, 13 top.
#include "ui/DigiChar.h"

class CDigi14Segment : public CDigiChar {
public:
    CDigi14Segment();
    void BuildSegments(int mask, int style) override;
};
