#pragma once
// One parameter or monitor item of a keypad converter, copied field by field. Values are raw
// integers; the shown value is the raw value divided by unitMulti. Texts are CP936 bytes.
#include <string>

struct ConverterParam {
    int minValue = 0;  // lower limit (raw)
    int maxValue = 0;  // upper limit (raw)
    int curValue = 0;  // current value (raw)
    int dftValue = 0;  // default value (raw)
    std::string title;     // seven-segment code, "An -01-"
    std::string unit;      // "Hz", "s", "%" ... or empty
    std::string parmName;  // keypad code, "An-01="
    std::string remark;    // long name
    std::string tip;       // short name, or the text of a selection's setting
    int unitMulti = 0;  // 10, 100, 1000 (or 50) between raw and shown value; negative or 0: none
    int bitNum = 0;     // digits of the shown raw value; -1 in monitor items
    int unitMin = 0;    // smallest step
    int needConnected = 0;
    int is220 = 0;

    bool operator==(const ConverterParam&) const = default;
};
