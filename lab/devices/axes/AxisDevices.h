#pragma once
// Registers the axis devices with the device factory: the proximity sensors, the XA-350 relay
// board, the AC servo motors and the HSV-16 servo drive. Called once at start-up; true when every
// class was taken.
bool RegisterAxisLabDevices();
