#pragma once
// One servo-drive parameter or monitor item, copied by value. Values are raw integers; the shown
// value is the raw value divided by decMulti. Texts are CP936 bytes.
#include <span>
#include <string>

class CIniFile;

struct tag_DRVPARAM {
    int needConn = 0;  // stored and loaded, never evaluated
    int dftValue = 0;
    int curValue = 0;
    int minValue = 0;  // limits are stored and loaded, never enforced
    int maxValue = 0;
    double decMulti = 0.0;  // negative or 0: none
    std::string unit;
    std::string remark;

    // The value in display units, not truncated.
    double GetShownValue() const;
    // The shown value truncated toward zero, held to the int range.
    int GetShownInt() const;
    // curValue := x times decMulti (x alone without one), truncated toward zero.
    void SetValueScaled(double x);

    bool operator==(const tag_DRVPARAM&) const = default;
};

// The descriptor section of a drive table: <section>_NUM = the item count, and per item i the
// keys PARAM_NEEDCONN<i>, PARAM_DFTVALUE<i>, PARAM_MINVALUE<i>, PARAM_MAXVALUE<i>,
// PARAM_CURVALUE<i>, PARAM_DECMULTI<i>, PARAM_UNIT<i>, PARAM_REMARK<i>.
void SaveDrvDescriptors(std::span<const tag_DRVPARAM> items, const std::string& section, CIniFile& ini);
// Reads nothing (false) unless the stored count equals the number of items; then every key of
// every item as it stands (a missing integer gives -999999, a missing multiplier 0).
bool LoadDrvDescriptors(std::span<tag_DRVPARAM> items, const std::string& section, CIniFile& ini);
