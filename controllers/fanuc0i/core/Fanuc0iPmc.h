#pragma once
// The PMC signals of the FANUC 0i T unit: the signal table (address ranges read from
// pmc_status_addr.ini, one byte of values per address), the operator-panel keys and lab signal
// codes that write X and G bits, and the I/O module terminals bound to X and Y addresses.
// Ladders are never run: bits change only when someone writes them.
#include "controllers/fanuc0i/pmc/PlcSignalTable.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fanuc0i {

// Read and write access to PMC bits by letter ("X", "Y", "F", "G", "R"), byte and bit 0-7.
class IPmcSignals {
public:
    virtual ~IPmcSignals() = default;
    virtual int GetPmcSignal(char letter, int byte, int bit) const = 0;
    virtual void SetPmcSignal(char letter, int byte, int bit, int value) = 0;
};

// ---- panel keys ----------------------------------------------------------------------------------

// Writes the X bit (when the code's signal has one) and the G bit of a panel key code; an
// unmapped code changes nothing. 1 when the code is mapped.
int SetPanelKey(IPmcSignals& pmc, int code, int on);
// 1 when the G signal of the code is on (code 20 reads X12.6; code 5 needs all four G46.3-G46.6).
int GetPanelKey(const IPmcSignals& pmc, int code);
// Axis 0 (X) and 1 (Z): 1 plus, -1 minus, 0 none.
int GetJogDirection(const IPmcSignals& pmc, int axis);

// ---- I/O module terminals ------------------------------------------------------------------------

class CTerminalMap {
public:
    static constexpr int kSlots = 25;
    struct Slot {
        std::string terminal, address;
    };
    CTerminalMap();
    // The first slot whose terminal equals the name ignoring case.
    void SetTerminalSignal(IPmcSignals& pmc, std::string_view name, int value) const;
    int GetTerminalSignal(const IPmcSignals& pmc, std::string_view name) const;
    // The terminal bound to the address (its name out) and the bit's value; 0 and the name left
    // alone when none is bound.
    int GetSignalTerminal(const IPmcSignals& pmc, char letter, int byte, int bit, std::string& name) const;

private:
    const Slot* FindTerminal(std::string_view name) const;
    std::array<Slot, kSlots> m_slots;
};

// "X3.0": letter, byte and bit; false when the text is not such an address.
bool ParsePmcAddress(std::string_view text, char& letter, int& byte, int& bit);

}  // namespace fanuc0i
