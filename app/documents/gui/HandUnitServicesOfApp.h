#pragma once
// The hand unit's neighbours as the program has them: its wheel is the machining view's hand
// wheel, whose steps jog the machining view's machine.

// Installs the program's services for the whole run (once).
void InstallHandUnitServicesOfApp();
