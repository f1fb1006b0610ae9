#pragma once
// One multimeter probe of the lab: the probe element (null while it lies in the meter's holder)
// and the terminal it touches.
class CLibElem;

struct MeterProbe {
    CLibElem* element = nullptr;
    int connected[2] = {0, 0};
    int socketId = -1;
    // The probe follows the mouse (the lab view's probe mode).
    int held = 0;

    // The terminal touched; an id of 0 or below detaches the probe.
    void Attach(int id) {
        socketId = id;
        connected[0] = connected[1] = id > 0 ? 1 : 0;
    }
};
