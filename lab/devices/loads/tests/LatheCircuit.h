#pragma once
// The reference circuit of the CA6140 lathe exercise, terminal to terminal ("KM.A1": the device
// labelled KM, its terminal A1): the spindle motor through KM and FR1, the coolant pump behind
// the spindle through KA1 and FR2, rapid traverse through KA2, the control between two phases and
// the lamps on the control transformer. Shared by the exercise test and the benchmark.
#include <string>
#include <utility>
#include <vector>

using Wiring = std::vector<std::pair<std::string, std::string>>;

inline const Wiring& LatheWiring() {
    static const Wiring wiring = {
        {"QS.U", "KM.1L1"}, {"QS.V", "KM.3L2"}, {"QS.W", "KM.5L3"},
        {"KM.2T1", "FR1.1L1"}, {"KM.4T2", "FR1.2L2"}, {"KM.6T3", "FR1.3L3"},
        {"FR1.1T1", "M1.U"}, {"FR1.2T2", "M1.V"}, {"FR1.3T3", "M1.W"},
        {"KM.2T1", "KA1.1L1"}, {"KM.4T2", "KA1.3L2"}, {"KM.6T3", "KA1.5L3"},
        {"KA1.2T1", "FR2.1L1"}, {"KA1.4T2", "FR2.2L2"}, {"KA1.6T3", "FR2.3L3"},
        {"FR2.1T1", "M2.U"}, {"FR2.2T2", "M2.V"}, {"FR2.3T3", "M2.W"},
        {"QS.U", "KA2.1L1"}, {"QS.V", "KA2.3L2"}, {"QS.W", "KA2.5L3"},
        {"KA2.2T1", "M3.U"}, {"KA2.4T2", "M3.V"}, {"KA2.6T3", "M3.W"},
        {"QS.U", "TC.380U"}, {"QS.V", "TC.380V"},
        // The control between two phases (the CJX2510 takes no 110 V winding): stop, start and its
        // hold, rapid traverse, coolant behind the spindle.
        {"QS.U", "FR1.NC51"}, {"FR1.NC61", "FR2.NC51"}, {"FR2.NC61", "SB1.1.1"}, {"SB1.1.2", "SB2.2.3"},
        {"SB2.2.4", "KM.A1"}, {"KM.A2", "QS.V"}, {"KM.13NO", "SB2.2.3"}, {"KM.14NO", "SB2.2.4"},
        {"SB1.1.2", "SB3.2.3"}, {"SB3.2.4", "KA2.A1"}, {"KA2.A2", "QS.V"},
        {"SB2.2.4", "SA1.1"}, {"SA1.2", "KA1.A1"}, {"KA1.A2", "QS.V"},
        // Work lamp on 24 V through its switch, signal lamp on 6 V.
        {"TC.24V2", "SA2.1"}, {"SA2.2", "EL.X1"}, {"EL.X2", "TC.24V1"}, {"TC.6V2", "HL.X1"}, {"HL.X2", "TC.6V1"},
    };
    return wiring;
}
