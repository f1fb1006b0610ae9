#pragma once
// The questions that the lab, the lab devices and the SINUMERIK panel's keys ask of the
// controller's machine data, one function each. They read the panel's machine-data store and keep
// nothing between calls.
//
// The controller is ready when the machine-enable flag is set, the emergency stop is released,
// the controller is powered and the SINUMERIK panel exists. A reader that tests the machine kind
// does so first and answers as its comment says for kinds other than 1 and 2 (802C, 802S); a
// reader that needs the controller ready answers 0 without it; a failed read of a datum answers
// 0. Several reads stop at the first read or test that fails. Bit n of a datum is bit n of its
// integer value (for a bit datum the '0'/'1' text, last character bit 0).

// AXISSPDATA 30130[0] = 1.
int IsSpindleOutputConfigured();
// 30130[0] = 1, 30200 = 1, 30240[0] = 2 and 31020 = 2500 of the axis.
int IsXAxisConfigured();
int IsYAxisConfigured();
int IsZAxisConfigured();
// The jog keys' PLC user data: COMMDATA 14510[26] = 25, [27] = 27, [28] = 28, [29] = 24,
// [30] = 23, [31] = 29.
int IsXPlusKeyAssigned();
int IsXMinusKeyAssigned();
int IsYPlusKeyAssigned();
int IsYMinusKeyAssigned();
int IsZPlusKeyAssigned();
int IsZMinusKeyAssigned();
// Other kinds 0. COMMDATA 14510[17] = 1.
int IsJogEnabled();
// Other kinds 0. 30130[0] = 1 of axis 0 X, 1 Y, 2 Z; any other axis 0.
int IsAxisOutputConfigured(int axis);
// Other kinds 1. 34010 = 0 of the axis.
int IsXRefApproachPlus();
int IsYRefApproachPlus();
int IsZRefApproachPlus();
// Other kinds 1. 34000 = 1, 34200[0] = 1, the axis's COMMDATA bit clear (X 14512[2] bit 2,
// Y 14512[3] bit 3, Z 14512[2] bit 3), 34010 is 0 or 1.
int IsXReferencingEnabled();
int IsYReferencingEnabled();
int IsZReferencingEnabled();
// Other kinds 1. The COMMDATA bit clear: X+ 14512[2] bit 0, X- 14512[2] bit 4, Y+ 14512[3] bit 2,
// Y- 14512[3] bit 4, Z+ 14512[2] bit 1, Z- 14512[2] bit 5.
int IsXPlusHwLimitActive();
int IsXMinusHwLimitActive();
int IsYPlusHwLimitActive();
int IsYMinusHwLimitActive();
int IsZPlusHwLimitActive();
int IsZMinusHwLimitActive();
// COMMDATA 14512[1] bit 7 set; a failed read or a clear bit also clears the machine-enable flag.
int IsMachineEnableAllowed();
// COMMDATA 14512[4] has any of bits 0..7 set.
int IsMD14512Item4Set();
// COMMDATA 14512[6] = 0.
int IsMD14512Item6Clear();
// 14512[4] bit 2, 14512[6] = 0, 14512[11] bit 0.
int IsCoolantKeyEnabled();
// 14512[4] bit 0, 14512[6] = 0, 14512[11] bit 3.
int IsSpindleCwKeyEnabled();
// 14512[4] bit 1, 14512[1] bit 1, 14512[6] = 0, 14512[11] bit 3, 14512[16] bit 2.
int IsSpindleCcwKeyEnabled();
// Needs only the panel (not the controller ready): COMMDATA 14512[2] bit 7 set.
int IsEmergencyStopKeyEnabled();

// The nine PLC input enables by axis switch index, all 0 first; filled from 14512[0] and
// 14512[1] in index order; 0 at the first failed read (entries so far kept), else 1.
int GetPlcInputEnables(int enables[9]);
// COMMDATA 14512[16] bit 2: mode 1 set, 2 clear; 0 with mode untouched when not ready or unread.
int GetSpindleOutputPolarity(int& mode);
// maximum = AXISSPDATA 32260[0] (FLOAT), actual = the controller state's current spindle speed;
// in Jog actual is the JOG spindle speed of the setting data (also stored as the programmed
// speed S; an empty field gives 0). 1 in Jog, Auto and MDA; 0 in other modes, when not ready
// (both untouched) or when the datum cannot be read.
int GetSpindleOutputSpeeds(double& actual, double& maximum);
// dirs = 32100 of X, Y, Z where it is -1 or 1, else 0; 0 when not ready or at a failed read.
int GetAxisMotionDirections(int dirs[3]);
