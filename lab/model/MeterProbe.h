#pragma once
// One multimeter probe of the lab: the probe element (null while it lies in the meter's holder)
// and the terminal it touches.
class CLibElem;

struct MeterProbe {
    CLibElem* element = nullptr;
    int connected[2] = {0, 0};
    int socketId = -1;
};
