#pragma once
// The lab's axis mover as the program makes it: its beeps, its over-travel report in the output
// list and the status bar, its looped motion sound and the SINUMERIK panel's limit switches.

// Makes the lab views create the program's one mover (the first lab view made does).
void InstallLabAxisMoverFactory();
