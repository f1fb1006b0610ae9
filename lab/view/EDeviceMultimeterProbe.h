#pragma once
// One multimeter probe tip placed in the lab: a lab element made from the component
// "MULTIMETER_PROBE" (display state 1 the red probe, 2 the black one) that the lab view attaches
// to the terminal it touches.
#include "lab/core/LibElem.h"

class CEDeviceMultimeterProbe : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceMultimeterProbe"; }
    // The own terminal that shares the name's part up to its first point ("P.1" pairs "P.2");
    // none for a name without a point.
    CEDeviceLinkSocket* GetPartnerSocket(CEDeviceLinkSocket* socket) override;
    // The toggle state goes back to 0; the terminals stay as they are.
    void ResetState() override { m_toggle = 0; }
    // The base entries and "PARAM" (read back and ignored).
    int WriteData(const std::string& section, CIniFile& file) override;

    int GetToggleState() const { return m_toggle; }
    void SetToggleState(int state) { m_toggle = state; }

private:
    int m_toggle = 0;
};
