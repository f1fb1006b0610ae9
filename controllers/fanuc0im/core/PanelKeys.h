#pragma once
// The operator-panel keys of the milling machine as PMC signals: the lab presses and releases a
// key by its key code, which writes the key's X inputs and the G signals the ladder would make of
// them; the key counts as pressed while its G signals are set.
#include <string>

namespace fanuc0im {

// The PMC signal store of the unit: one bit by address letter, byte and bit.
class IPmcSignals {
public:
    virtual ~IPmcSignals() = default;
    virtual int GetSignal(const std::string& letter, int byte, int bit) = 0;
    // False when the store has no such address (nothing written).
    virtual bool SetSignal(const std::string& letter, int byte, int bit, int value) = 0;
};

// A key code the table does not list writes nothing.
void SetPanelKey(IPmcSignals& pmc, int code, int value);
// 1 while every signal the key reads is set; 0 for a key code the table does not list.
int GetPanelKey(IPmcSignals& pmc, int code);
// The jog direction of axis 0 to 2: 1 for its + signal, else -1 for its - signal, else 0.
int GetJogDirection(IPmcSignals& pmc, int axis);

}  // namespace fanuc0im
