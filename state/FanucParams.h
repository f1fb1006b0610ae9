#pragma once
// The FANUC parameter table of the device data file "Infor/fanuc0idata.dat": one information
// record per parameter that has a data type, in file order.
#include <array>
#include <cstdint>

// Data type codes of "%04dDTYPE"; an unknown type text gives PARAM_INT.
enum ParamDataType : int32_t { PARAM_INT = 0, PARAM_FLOAT = 1, PARAM_BIN = 2, PARAM_HEX = 3, PARAM_STR = 4 };

struct tag_paramInfo {
    int32_t number = 0;
    // "%04dL": display kind (1 single value, 2 bit byte, 3 per-axis value, 4 bits per axis), value
    // count (1, or 3 for X, Y, Z) and bit count (8 for bit kinds, else 1).
    std::array<int32_t, 3> layout{1, 1, 1};
    int32_t dataType = PARAM_INT;
};

// Parameter numbers are four decimal digits, as the keys write them.
constexpr int kMaxParamNumber = 9999;
// Marker value once loading the device data has been attempted.
constexpr int kDeviceDataReady = 100;
