#pragma once
// Rules the lab's frequency converters share: the three-phase supply and pairing checks, the
// analogue speed input, the run source and permission read from the parameter tables, and the
// motor outputs.
#include "lab/devices/params/ConverterParamTable.h"

#include <string>

class CIniFile;
class CLibElem;
class CEDeviceLinkSocket;

namespace converter_rules {

bool SameName(const std::string& a, const char* b);
// The first socket of the element named so (case-insensitive), or null.
CEDeviceLinkSocket* FindNamed(const CLibElem& e, const char* name);
// Three bound supply terminals with values within `tolerance` of each other from three different
// sources, the first not negative.
bool ThreePhaseFed(const CEDeviceLinkSocket* a, const CEDeviceLinkSocket* b, const CEDeviceLinkSocket* c, double tolerance,
                   double* first = nullptr);
// A 220 V (210-230 V) or 380 V (360-400 V) supply level, both bounds open.
bool Is220Or380(double v);
// The first three power inputs that have a partner: fewer than three, or two sharing one partner,
// marks the element's second link fault.
void CheckThreePhasePairs(CLibElem& e);
// |VIN - the one analogue ground that carries a value|; 0 without VIN or with both grounds or none.
double AnalogInput(const CLibElem& e);
// 1 keypad (Sn-05 = Sn-06 = 0), -1 terminals (both 1), otherwise 0 (terminals, analogue speed).
int RunSource(const ConverterParamTable& sn);
// The run permission of a converter without keypad: the exercise's motor current and
// deceleration time, and the V/F points in order.
bool TablesPermitRun(const ConverterParamTable& bn, const ConverterParamTable& cn);
// Cn-10 raw 30 and Bn-12 in whole units at least 0.5.
bool MotorParamsFit(const ConverterParamTable& bn, const ConverterParamTable& cn);
// A motor output of a converter: non-outputs of signal kind 4 driven, everything reset when the
// device does not work, signal outputs driven, power outputs as `live` says.
int DriveOutput(const CLibElem& e, CEDeviceLinkSocket* s, bool live);
// An input terminal named R/L1, S/L2, T/L3, 24VG or VIN.
bool IsSupplyOrRunInput(const CEDeviceLinkSocket* s);

// The four groups' values in a lab-file section (prefixes AN BN CN SN); a damaged group keeps
// what it held.
void LoadGroups(ConverterParamTable (&tables)[4], const std::string& section, CIniFile& file);
void SaveGroups(const ConverterParamTable (&tables)[4], const std::string& section, CIniFile& file);

}  // namespace converter_rules
