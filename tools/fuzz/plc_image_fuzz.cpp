// LINK: sinumerik802s_dialogs
// A PLC image file of arbitrary bytes read by the SINUMERIK PLC status page, then every named
// signal switched on and off and the rows filled with its addresses: no crash, and the three
// bytes the signals write always hold at least eight characters.
#include "FuzzFile.h"

#include "controllers/sinumerik802s/dialogs/C802SPLCStateDlg.h"

#include <string>

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    C802SPLCStateDlg plc;
    plc.SetPath(FuzzWriteFile("PLC.ini", data, size));
    plc.OnInitDialog();
    const char* const signals[] = {"XAXISP", "XAXISM", "XAXISZ", "ZAXISP", "ZAXISM", "ZAXISZ", "STOP", "YAXISP",
                                   "YAXISM", "YAXISZ", "K1",     "M03",    "M04",    "M05",    "M08",  "other"};
    for (int state : {1, 0})
        for (const char* signal : signals) plc.SetSignal(signal, state);
    for (const char* byte : {"IB0", "IB1", "QB0"}) {
        Check(plc.ReadValue(byte).size() >= 8);
        for (char c : std::string(byte)) plc.InputChar(c);
        plc.ShowRowValue();
        plc.MoveDown();
    }
    for (int i = 0; i < 8; ++i) plc.MoveUp();
    plc.ClearRow();
    plc.RefreshValues();
    return 0;
}
