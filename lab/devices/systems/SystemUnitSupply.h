#pragma once
// What the FANUC and HNC-21T units share about their supply connector (POWER, XS1) and their
// driven terminals.
class CEDeviceLinkSocket;
class CEDevicePLine;
class CLibElem;

// The supply connector's pin for the supply terminal `from` across `cable`: pin 0 for the core
// named "0V", pin 1 for the other one, filled with the net of `from` (or freed with `clear`).
// 0 unless the cable links exactly two terminals.
int TraceSupplyPins(CEDeviceLinkSocket* from, CEDeviceLinkSocket* supply, CEDevicePLine* cable, int clear);

// A driving terminal of a unit: driven while the unit works and is powered; reset when the unit is
// broken, or unpowered while the terminal holds its own value.
int UpdateUnitOutput(const CLibElem& unit, CEDeviceLinkSocket* socket);
