#pragma once
// A drive and the motor it feeds, with the axis it moves (-1 none, 0 X, 1 Y, 2 Z).
class CLibElem;

struct CMotorServoPeer {
    CLibElem* drive = nullptr;
    CLibElem* motor = nullptr;
    int axis = -1;
};
