#pragma once
// Registers the converter family (the Mitsubishi D700 and the Y80M1-2 motor it drives) with the
// device factory; true when every class was taken.
bool RegisterConverterLabDevices();
