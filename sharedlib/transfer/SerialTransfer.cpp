/*
 * Opens a serial port with the caller's settings, writes one block to it and reports each outcome
 * in a message box.
 */
#include "sharedlib/transfer/SerialTransfer.h"

#include "platform/MessageBox.h"
#include "sharedlib/transfer/CommInfo.h"
#include "sharedlib/core/LumoSetup.h"

int TransferDataToPort(const char* data, int length, const char* portName, int baudRate, int parity, int stopBits,
                       int byteSize)
{
    CCommInfo port;
    port.SetPortName(portName ? portName : "");
    port.SetBaudRate(baudRate);
    port.SetByteSize(byteSize);
    port.SetParity(parity);
    port.SetStopBits(stopBits);
    // A negative length must stop here, as the cast to size_t below would make it huge; null data
    // is accepted only with length 0.
    if (!port.Open() || length < 0 || (length > 0 && !data)) {
        kt::MessageBox(lumo::LangText("TRANSFERDATATOPORT", "SELPAR"), lumo::LangText("TRANSFERDATATOPORT", "PORTPARERR"));
        return 0;
    }
    kt::MessageBox(lumo::LangText("TRANSFERDATATOPORT", "TRUE"), "ok");
    const bool whole = port.Write(data, static_cast<std::size_t>(length));
    // Released before the result is looked at, so both outcomes give the port back.
    port.Release();
    if (!whole) {
        kt::MessageBox("Time out is ");
        return 0;
    }
    return 1;
}
