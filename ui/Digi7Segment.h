#pragma once
// Seven segments: 0 top, 1 upper left, 2 upper right, 3 middle, 4 lower left, 5 lower right,
// 6 bottom.
#include "ui/DigiChar.h"

class CDigi7Segment : public CDigiChar {
public:
    CDigi7Segment();
    void BuildSegments(int mask, int style) override;
};
