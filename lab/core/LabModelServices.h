#pragma once
// What the lab elements, terminals and wires ask of the lab model of the active lab view. The lab
// model implements it and registers itself; with no active model every query gives its neutral
// answer (0).
#include <string>

class CLabModelServices {
public:
    virtual ~CLabModelServices() = default;

    // 1 when the connector pin pair (two ids, both >= 0) is linked in the lab, else 0.
    virtual int IsLabCableLinked(int pinA, int pinB) { return 0; }
    // An I/O unit found in the I/O-link chain, for the FANUC controller of the lab.
    virtual void RegisterIOLinkUnit(class CLibElem* unit) {}
    // A device's message box; while a lab file is read, each text is shown once after the read.
    virtual void ShowDeviceMessage(const std::string& text) {}

    // The model of the active lab view, or null.
    static CLabModelServices* Active();
    // Not owned; nullptr when the active lab view goes.
    static void SetActive(CLabModelServices* model);
};

// The pin-pair query on the active lab model: 0 without one, or when either id is negative.
int IsLabCableLinked(const int pins[2]);
