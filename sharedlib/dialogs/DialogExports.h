#pragma once
// The small dialogs the library opens for its callers: each export presets its dialog from the
// arguments, runs it modally and copies the choice back only after OK.
#include "sharedlib/core/LumoExport.h"

#include <functional>
#include <string>

// The password: the buffer (at least 257 bytes) presets the entry and receives it, cut to 256
// bytes, after OK (1); Cancel: 0, buffer untouched.
LUMO_EXPORT int GetUserPassword(char* buffer);
// The trapezoidal-thread insert: designation and L, t, S, b, e in and out; 1 after OK, else 0.
LUMO_EXPORT int GetTrapezoidThreadInsertParam(std::string& name, double* L, double* t, double* S, double* b, double* e);
// Reference stick and feeler gauge as row positions; 1 after OK (both written), else -1.
LUMO_EXPORT int SetMillingStick(int* stick, int* feeler);
// The about box: the product title, the body the caller composed (version and build time), the
// support mail address, the company text and the web address (CP936).
LUMO_EXPORT void OnCncAbout(std::string title, std::string body, std::string mailAddress, std::string companyText,
                            std::string webAddress);
// The edge finder as its list position (0 "ME-1020", 1 "ME-420", 2 "ME-610", 3 optical), in and
// out; 1 after OK, else 0 with the index untouched.
LUMO_EXPORT int GetEdgeFinder(int* index);
// The tip of the day: shown when *force is non-zero or the user keeps tips at start-up; a call
// that shows nothing still moves on to the next tip.
LUMO_EXPORT void OnTipOfDay(int* force);
// Shows the workpiece-blank dialog with length 100, diameter 200 and inner diameter 50.
LUMO_EXPORT void TestDll();

namespace lumo {

// The workpiece-blank dialog belongs to the library's settings dialogs; until one is installed,
// TestDll shows nothing. The runner gets the preset values and runs the dialog modally.
using WorkpieceDialogRunner = std::function<void(double& length, double& diameter, double& inner)>;
LUMO_API WorkpieceDialogRunner SetWorkpieceDialogRunner(WorkpieceDialogRunner runner);

}  // namespace lumo
