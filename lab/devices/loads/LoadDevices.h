#pragma once
// Registers the lab's loads with the device factory: indicator and alarm lamps, the arc
// eliminator, fan, compressor, cylinder and valve, the lubrication pumps, tank and plunger, the
// position switches and the three-phase motors. Called once at start-up; true when every class
// was taken.
bool RegisterLoadLabDevices();
