#pragma once
// Sends a block (a part program) out of a serial port, as a controller's RS-232 interface takes
// it. The user is told when the port is ready; 1 when the port opened and the whole block was
// written, 0 otherwise (a box says why).
#include "sharedlib/core/LumoExport.h"

LUMO_EXPORT int TransferDataToPort(const char* data, int length, const char* portName, int baudRate, int parity,
                                   int stopBits, int byteSize);
