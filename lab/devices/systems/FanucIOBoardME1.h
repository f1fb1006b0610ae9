#pragma once
// The FANUC I/O-link unit ME1 of the 0i Mate labs: powered as the MES1A board by the base pin test
// on its 24 V connector POWER, it drives its output terminals while powered and is chained to the
// CNC along JD1B (towards the CNC) and JD1A (towards the next unit). Its CE56 and CE57 take the
// terminal boards' cables.
#include "lab/devices/systems/FanucIOUnits.h"

class CEDeviceIOBoardFanucME1 : public CEDeviceIOBoardFanucMES1A {
public:
    const char* GetRuntimeClass() const override { return "CEDeviceIOBoardFanucME1"; }
    void Simulate() override;
    int GetIOLinkClass() const override { return 1; }
    CEDeviceLinkSocket* GetIOLinkOnwardSocket() override { return m_terms[kJD1A]; }
    CEDeviceLinkSocket* GetIOLinkSystemSocket() override { return m_terms[kJD1B]; }
    int IsIOBoardME1() const override { return 1; }

    // The JD1A at the far end of the first intact cable on JD1B that ends on one terminal named
    // so; null when there is none or a cable ends on several terminals first.
    CEDeviceLinkSocket* GetUpstreamJD1A() const;

private:
    enum Term { kCE56, kCE57, kJD1B, kJD1A, kJA3, kPOWER, kTermCount };
    CEDeviceLinkSocket* m_terms[kTermCount] = {};
};

bool RegisterFanucIOBoardME1();
