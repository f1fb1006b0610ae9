#pragma once
// The rapid traverse rate of a SINUMERIK axis (0 X, 1 Y, 2 Z): machine data 32000, the axis's
// greatest velocity (MAX_AX_VELO of AXISXDATA, AXISYDATA, AXISZDATA), in mm/min; 0 without it.
class ISinumerikMachineData;

double SinumerikRapidRate(ISinumerikMachineData* data, int axis);
