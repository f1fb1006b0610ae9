#pragma once
// Registers the axis devices with the device factory: the proximity sensors, the XA-350 relay
// board and the AC servo motors. Called once at start-up; true when every class was taken.
bool RegisterAxisLabDevices();
