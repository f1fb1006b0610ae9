/*
 * Passes single signals between the lab's boards and the controller window that fits the machine
 * kind: PMC bits for kinds 4 and 5, PLC points for kind 8. The window is looked up afresh on each
 * call, so no window pointer outlives a call. When no window fits, writes are dropped and reads
 * give 0 or false. The turret timer stands apart: it is one stored callback that the functions at
 * the end install and run.
 */
#include "lab/model/LabIOBoardSignals.h"

#include "common/AppGlobals.h"
#include "lab/core/LibElem.h"
#include "lab/model/LabControllerWindow.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>

namespace {

struct PinAddress {
    const char* pin;
    const char* address;
};

constexpr PinAddress kFanuc0iTPins[] = {
    {"A02", "X3.0"}, {"B02", "X3.1"}, {"A03", "X3.2"}, {"B03", "X3.3"}, {"A07", "X8.2"}, {"A08", "X8.4"},
    {"A09", "X8.6"}, {"A10", "X9.0"}, {"A20", "Y3.0"}, {"B20", "Y3.1"}, {"A21", "Y3.2"}, {"B21", "Y3.3"},
    {"A22", "Y3.4"}, {"B22", "Y3.5"}, {"A23", "Y3.6"}, {"B23", "Y3.7"}};

CLabControllerWindow* LatheCrt() {
    const int kind = GetCurrentMachineKind();
    return kind == 4 || kind == 5 ? CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT) : nullptr;
}

// A controller without a system element accepts any element; otherwise the ids must match, so the
// boards of another system device do not reach this window.
CLabControllerWindow* Hnc(int element) {
    if (GetCurrentMachineKind() != 8) return nullptr;
    CLabControllerWindow* hnc = CLabControllerWindow::Get(CLabControllerWindow::kHnc21T);
    if (!hnc) return nullptr;
    const CLibElem* system = hnc->GetSystemElement();
    return !system || system->GetEID() == element ? hnc : nullptr;
}

// "X3.0" -> 'X', 3, 0.
bool SplitAddress(const char* address, char& letter, int& byte, int& bit) {
    letter = address[0];
    char* end = nullptr;
    // strtol stops at the dot and leaves end there: "Y3.4" gives byte 3, then bit 4 from the text
    // after the dot.
    byte = int(std::strtol(address + 1, &end, 10));
    // Here bit is still unassigned, so callers must test the result before they use it.
    if (!end || *end != '.') return false;
    bit = int(std::strtol(end + 1, nullptr, 10));
    return true;
}

}  // namespace

const char* FanucPinAddress(const std::string& pin) {
    for (const PinAddress& p : kFanuc0iTPins)
        if (strcasecmp(p.pin, pin.c_str()) == 0) return p.address;
    // Matching ignores case, so "a02" also finds "X3.0".
    return nullptr;
}

void SetFanucInputFromLab(int, const std::string& pin, int bit) {
    CLabControllerWindow* crt = LatheCrt();
    const char* address = crt ? FanucPinAddress(pin) : nullptr;
    char letter;
    int byte, n;
    // A non-null address implies a non-null crt, and the && keeps the three unset locals from
    // being read before SplitAddress has filled them.
    if (address && SplitAddress(address, letter, byte, n)) crt->SetPmcBit(letter, byte, n, bit);
}

int GetFanucOutputForLab(int, const std::string& pin) {
    CLabControllerWindow* crt = LatheCrt();
    const char* address = crt ? FanucPinAddress(pin) : nullptr;
    char letter;
    int byte, n;
    return address && SplitAddress(address, letter, byte, n) ? crt->GetPmcBit(letter, byte, n) : 0;
}

// Looks at both FANUC windows whatever the machine kind is; one with its panel on is enough.
int IsFanucPowerOn() {
    for (auto family : {CLabControllerWindow::kFanuc0iT, CLabControllerWindow::kFanuc0iM})
        if (CLabControllerWindow* crt = CLabControllerWindow::Get(family))
            if (crt->IsOperatorPanelOn()) return 1;
    return 0;
}

void RefreshControllerFromLab() {
    if (CLabControllerWindow* crt = LatheCrt()) crt->RefreshFromLab();
    else if (GetCurrentMachineKind() == 8)
        if (CLabControllerWindow* hnc = CLabControllerWindow::Get(CLabControllerWindow::kHnc21T)) hnc->RefreshFromLab();
}

int IsTurretStationReached(int station) {
    const int kind = GetCurrentMachineKind();
    CLabControllerWindow* w = nullptr;
    if (kind == 4 || kind == 5) w = CLabControllerWindow::Get(CLabControllerWindow::kFanuc0iT);
    else if (kind == 8) w = CLabControllerWindow::Get(CLabControllerWindow::kHnc21T);
    return w ? w->IsTurretStationReached(station) : 0;
}

void SetHncInputFromLab(int element, const std::string& connector, const std::string& pin, double volts) {
    // The sign is dropped: -24 V gives 1, while 0.005 V gives 0.
    if (CLabControllerWindow* hnc = Hnc(element)) hnc->SetHncInput(connector, pin, std::fabs(volts) >= 0.01 ? 1 : 0);
}

bool GetHncOutputForLab(const std::string& connector, int element, const std::string& pin, int& bit) {
    // Cleared first, so the caller has a defined bit even when the answer is false.
    bit = 0;
    CLabControllerWindow* hnc = Hnc(element);
    return hnc && hnc->GetHncOutput(connector, pin, bit);
}

namespace {
std::function<void()> g_turretTimerStarter;
}  // namespace

void SetLabTurretTimerStarter(std::function<void()> start) { g_turretTimerStarter = std::move(start); }

void StartLabTurretTimer() {
    // Calling an empty std::function throws, so without an installed starter the request does
    // nothing.
    if (g_turretTimerStarter) g_turretTimerStarter();
}
