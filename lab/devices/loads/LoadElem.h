#pragma once
// What the load devices share: name comparison, the two-input voltage reading, the "PARAM" marker
// of the lab file and the terminal-pair checks of the fault exercise (over the element's pairing
// list: each wired terminal with the terminal at the far end of its wire).
#include "lab/core/LibElem.h"

#include <initializer_list>
#include <string>
#include <vector>

class CEDeviceLinkSocket;

namespace load_devices {

using Sock = CEDeviceLinkSocket;

// Two voltages closer than this are one potential.
constexpr double kSameLevel = 0.0001;

// Terminal and source names: ASCII case ignored.
bool SameName(const std::string& a, const std::string& b);

// The values and sources of the first two input terminals (link state 0), read as the terminals
// accept them. False when there are fewer than two or a read fails.
struct InputPair {
    double a = -1.0, b = -1.0;
    std::string sourceA, sourceB;
};
bool ReadTwoInputs(const CLibElem& e, InputPair& pair);

// The two inputs fed at 220 V from two sources, or one of them at 0 V and the other between 350 and
// 410 V (neither near 220 V): the supply of the pumps and of the alarm lamps (the pumps take
// 350 and 410 V themselves, the alarm lamps not).
bool IsMainsSupplied(const InputPair& p, bool boundsIncluded);

// |x - centre| < tolerance.
inline bool Within(double x, double centre, double tolerance) {
    const double d = x - centre;
    return (d < 0 ? -d : d) < tolerance;
}

// The first terminal named `name` (case ignored) with link state 0, or none.
Sock* InputNamed(const CLibElem& e, const char* name);
// An input terminal with one of the names (case ignored).
bool IsInputNamed(const Sock* s, std::initializer_list<const char*> names);
// Drives an output terminal while `on`; while not, withdraws the value it drove itself (or, when
// the element is broken, any value). 1 when the terminal started to carry its level.
int DriveOutput(CLibElem& e, Sock* s, bool on);
// Whether the lab is preparing or uploading a fault file (the pictures then stand still).
bool IsFaultFileUploading();

// The base entries, then "PARAM" = `param` (nothing more for a null text).
int WriteWithParam(CLibElem& e, const std::string& section, CIniFile& file, const char* param);

// The pairing entries whose terminal is an input terminal of power kind (AC or DC), in list order.
std::vector<tag_SourcePair> PowerInputPairs(const CLibElem& e);
// The element's link fault stays open: its second fault value becomes 0.
void MarkLinkFault(CLibElem& e);
// Two wired supply inputs whose partners are different terminals (lamps and pumps); else a fault.
void CheckTwoSupplyPartners(CLibElem& e);

}  // namespace load_devices

// The base of the load classes: the class name and "PARAM" text given at construction (null: no
// "PARAM" entry), neither terminals nor picture reset by ResetState.
class CLoadElem : public CLibElem {
public:
    const char* GetRuntimeClass() const override { return m_className; }
    void ResetState() override {}
    int WriteData(const std::string& section, CIniFile& file) override;

protected:
    CLoadElem(const char* className, const char* param) : m_className(className), m_param(param) {}

private:
    const char* m_className;
    const char* m_param;
};
