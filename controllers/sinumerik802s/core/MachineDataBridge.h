#pragma once
// The lab-file bridge: the active controller's data travel in the section of its system device.
// The SINUMERIK 802C system device and the FANUC 0i Mate MC and HNC-21T system devices call
// these right after their own entries were written or read.
//
// Machine kind 1 (SINUMERIK): every value of the machine-data store whose name ends in 'D' goes
// into the section as "<section>::<name>" ("COMMDATA::14512[2]D"), text unchanged; loading
// updates data that exist in the store only, each value checked against its datum's type, and
// then rebuilds the store's lists. Kind 4: the FANUC 0i-T CRT keeps its state there, kinds 6 and
// 7 the FANUC 0i-M CRT.
#include <string>

class CIniFile;

// 0 without an active lab, and for kinds 1, 4, 6, 7 without their controller window (nothing
// written); 1 otherwise (other kinds write nothing).
int SaveControllerData(const std::string& section, CIniFile& labFile);
// The SINUMERIK panel's data whatever the machine kind: a SINUMERIK lab left for another
// controller's screen, which changes the kind, is still saved with its machine data. 0 without
// an active lab or the panel's store.
int SaveSinumerikControllerData(const std::string& section, CIniFile& labFile);
// The same answers. The section is found without regard to case. A value that does not suit
// its datum (INT a decimal integer, FLOAT a finite number, STR any text, other types a string of
// '0' and '1' with an optional trailing H) is skipped with a log line and the stored one kept, as
// is an entry that names no datum of the store.
int LoadControllerData(const std::string& section, CIniFile& labFile);
