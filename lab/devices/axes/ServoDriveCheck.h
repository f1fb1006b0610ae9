#pragma once
// The fault-exercise check that every servo drive shares: from the element's wired-partner list it
// tells whether the supply inputs and the connectors are wired (the second fault value) and names
// the terminals not wired as a drive needs them. A drive whose component lacks a terminal of a
// group counts that terminal as not wired.
#include <string>
#include <vector>

class CLibElem;

namespace servo_drives {

// Second fault value: 2 connectors and inputs faulty, 1 connectors only, 0 inputs only; left
// alone when both are sound.
void CheckDriveTerminalPairs(CLibElem& drive);
// Appends the names of the terminals wired wrongly or not at all; true when it appended none.
bool ListUnwiredDriveTerminals(const CLibElem& drive, std::vector<std::string>& names);

}  // namespace servo_drives
