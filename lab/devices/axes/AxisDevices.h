#pragma once
// Registers the axis devices with the device factory: the proximity sensors, the XA-350 relay
// board, the AC servo motors and the HSV-16 and TECO TSDA servo drives. Called once at start-up;
// true when every class was taken.
bool RegisterAxisLabDevices();
