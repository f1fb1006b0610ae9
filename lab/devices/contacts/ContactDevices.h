#pragma once
// Registers the lab's contact devices with the device factory: contactors, push buttons and the
// emergency stop, control, time and thermal relays, terminal blocks, the reactor and the
// resistors. Called once at start-up; true when every class was taken.
bool RegisterContactLabDevices();
