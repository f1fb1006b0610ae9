#pragma once
// The PLC side of the SINUMERIK panel as the lab's relay boards and servo drives see it: the
// panel's PLC outputs, the nine axis switch inputs it takes from the lab, the machine data that let
// the relays follow their coils and the axes over travel. The panel window implements it next to CLabControllerWindow; without a
// panel every answer is 0.
#include "lab/model/LabControllerWindow.h"

class ILabSinumerikPlc {
public:
    virtual ~ILabSinumerikPlc() = default;
    // PLC output bit n (0 to 11).
    virtual int GetPlcOutput(int n) const = 0;
    // X reference, X minus, X plus, Y reference, ... Z plus; the panel masks them by its data.
    virtual void SetPlcInputs(const int inputs[9]) = 0;
    // COMMDATA 14512[4] set and 14512[6] clear, both 0 while the controller is not ready.
    virtual int IsMD14512Item4Set() const = 0;
    virtual int IsMD14512Item6Clear() const = 0;
    // Per axis X, Y, Z: -1, or the axis's own number while it is over travel.
    virtual void GetOverTravelAxes(int out[3]) const {
        for (int i = 0; i < 3; ++i) out[i] = -1;
    }

    // The panel of the lab while it exists.
    static ILabSinumerikPlc* Active() {
        return dynamic_cast<ILabSinumerikPlc*>(CLabControllerWindow::Get(CLabControllerWindow::kSiemens802S));
    }
};
