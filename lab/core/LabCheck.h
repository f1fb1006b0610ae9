#pragma once
// The model checks of the lab's evaluation (chosen by the machine kind) and the device groups of
// the SINUMERIK legality test; the element hooks receive and return these numbers.
enum CLabCheck : int {
    kLabCheckSiemens802C = 0,
    kLabCheckFanucMC = 1,
    kLabCheckFanucTC = 2,
    kLabCheckHNC21T = 3,
};

// At most one element of each group may stand in a SINUMERIK lab.
enum CLabLegalGroup : int {
    kLegalNone = 0,
    kLegalSiemensSystem = 1,
    kLegalConverter = 2,
    kLegalSpindleMotor = 3,
    kLegalPlunger = 4,
    kLegalEncoder = 5,
    kLegalHandwheel = 6,
    kLegalAlarmLamp = 7,
    kLegalRelayXA350 = 8,
    kLegalGroupCount = 9,
};
