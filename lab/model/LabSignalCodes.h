#pragma once
// The lab signal codes 0-35: the FANUC 0i Mate panel inputs that the operator-panel devices, the
// panel windows and the lab's controller coupling share, and the PMC bits behind each. Both CRT
// units translate a code the same way; they read and write their PMC image through ILabPmcBits.
#include <cstdint>

class ILabPmcBits {
public:
    virtual ~ILabPmcBits() = default;
    // letter 'G' or 'X', byte number, bit 0-7.
    virtual int GetPmcBit(char letter, int byte, int bit) const = 0;
    virtual void SetPmcBit(char letter, int byte, int bit, int value) = 0;
};

struct tag_PmcBit {
    char letter = 0;
    int byte = 0;
    int bit = 0;
};

struct tag_LabSignalCode {
    int code = -1;
    // The bits written with the value (code 5 writes four); read from the first.
    tag_PmcBit bits[4];
    int bitCount = 0;
    // A bit cleared when the value is set (spindle one way clears the other way, cycle start
    // clears feed hold); letter 0 when none.
    tag_PmcBit cleared;
};

constexpr int kLabSignalCodeCount = 36;

// The entry of a code in use, or null (1-4, 7, 11-13, 21, 22, 29 and anything outside 0-35).
const tag_LabSignalCode* FindLabSignalCode(int code);
// The code's value in the image: 0 for unused codes; code 5 gives 1 only when all four keys are set.
int ReadLabSignal(const ILabPmcBits& pmc, int code);
// Writes the value (0 or 1, anything nonzero counts as 1); unused codes write nothing.
void WriteLabSignal(ILabPmcBits& pmc, int code, int value);
