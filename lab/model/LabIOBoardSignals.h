#pragma once
// What the lab's I/O terminal boards and the electric tool post ask of the controller windows:
// the FANUC 0i T pin table (board pin to PMC address), the HNC-21T PLC points, the operator
// panel's power and the turret. Neutral answers without the window of the machine kind.
#include <functional>
#include <string>

// FANUC 0i Mate TC/TD (kinds 4, 5): the PMC address paired with a board pin ("A02" -> "X3.0");
// null for a pin without one.
const char* FanucPinAddress(const std::string& pin);
// Sets the PMC bit behind the pin (the element number is not used).
void SetFanucInputFromLab(int element, const std::string& pin, int bit);
// The PMC bit behind the pin; 0 without one.
int GetFanucOutputForLab(int element, const std::string& pin);
// The FANUC operator panel is switched on.
int IsFanucPowerOn();
// The controller of the machine kind takes in what the boards handed over.
void RefreshControllerFromLab();
int IsTurretStationReached(int station);
// HNC-21T (kind 8), only for the controller's own system element (or when it has none): the PLC
// input behind the pin is set when |volts| >= 0.01.
void SetHncInputFromLab(int element, const std::string& connector, const std::string& pin, double volts);
// False when the pin maps to no output (or the controller is missing or another element's).
bool GetHncOutputForLab(const std::string& connector, int element, const std::string& pin, int& bit);
// The lab view's turret timer of the HNC-21T tool change (it ends the change after 10 s); the
// open lab view installs its starter.
void SetLabTurretTimerStarter(std::function<void()> start);
void StartLabTurretTimer();
