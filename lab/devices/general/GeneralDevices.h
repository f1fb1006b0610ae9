#pragma once
// Registers the classes of the general lab's supply chain with the device factory: main switches
// and key switch, breakers and the RS232 box, transformers, 24 V supplies, grounds and the hand
// wheel. Called once at start-up; true when every class was taken.
bool RegisterGeneralLabDevices();
