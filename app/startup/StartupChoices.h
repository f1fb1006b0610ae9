#pragma once
// Small decisions of the start-up, kept apart from the windows so that they can be tested.
#include <string>

class CKTCNCState;

// The run mode: 3 for a web exam (the language then becomes Chinese), 4 for an outside-platform
// launch, else the sign-in's mode choice: 1 (classroom) gives 1, 0 (stand-alone) gives 2.
int DecideRunMode(int webExam, int platformFlag, int modeChoice, int& languageIndex);

// The remembered login of "tmp/user.ini" (path): the current entry's name, password and server
// into the state's login texts; the last entry when the current number is out of range; nothing
// when the file is missing or empty. True when an entry was taken.
bool TakeRememberedLogin(const std::string& path, CKTCNCState& state);

// The window-switch cycle 0, 1, 2, 3, 0 ... of the SINUMERIK panel's placement.
short NextWindowSwitchMode(short mode);

// A window caption of the form "<prefix> <title>", without the prefix a second time when the
// title already begins with it as a word ("KTCNC" and "KTCNC Lab" give "KTCNC Lab").
std::string PrefixedCaption(const std::string& prefix, const std::string& title);
