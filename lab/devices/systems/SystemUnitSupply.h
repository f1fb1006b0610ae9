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

// The single terminal at the far end of the terminal's only wire, an intact cable; else null.
CEDeviceLinkSocket* SingleCableEnd(const CEDeviceLinkSocket* socket);

// A connector taken in: the terminals at the far end of its first wire, an intact cable, take its
// value; a far connector only while it carries nothing, a plain terminal also spreads it. A far
// connector that changed records the connector's id in pin slot 0: `mark` 0 never, 1 that far
// connector, 2 the first far terminal. The count of changes and spreads.
int ServeCableEnds(CEDeviceLinkSocket* connector, int mark);
