#pragma once
// Registers the converter family (the Mitsubishi D700 and S500, the TECO 7200MA and 7200CX, the LG
// iS5, the VEICH, the Omron 3G3JZ, the SINAMICS V10, the Y80M1-2 motor and the spindle motors that
// take a drive or controller command) with the device factory; true when every class was taken.
bool RegisterConverterLabDevices();
