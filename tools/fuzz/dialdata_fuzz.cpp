// LINK: sinumerik802s_dialogs
// A machine-data definition file of arbitrary bytes loaded by the SINUMERIK machine-data list and
// driven through its keys: the PLC user-data check, every list with moves, page moves, typing and
// deletion, searches and the axis steps, without a crash; the list never selects an item outside
// its section and the six rows always stand inside it.
#include "FuzzFile.h"

#include "controllers/sinumerik802s/dialogs/C802SLatheData.h"

#include <string>

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckRows(C802SLatheData& data) {
    const int n = data.ItemCount(data.CurrentSection());
    Check(n >= 0 && n <= C802SLatheData::kMaxItems);
    Check(data.m_nTopItem >= 0 && data.m_nCurItem >= data.m_nTopItem);
    Check(data.m_nCurItem - data.m_nTopItem < C802SLatheData::kRows);
    Check(n == 0 || data.m_nCurItem < n);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    C802SLatheData list;
    list.SetDefinitionsPath(FuzzWriteFile("dialdata.ini", data, size));
    if (!list.OnInitDialog()) return 0;
    const unsigned seed = size ? data[0] : 0;
    for (int mode = 0; mode < 4; ++mode) {
        list.m_bExtBar = 0;
        if (mode == 0) list.OnSoftKey1();
        if (mode == 1) list.OnSoftKey2();
        if (mode == 2) list.OnSoftKey3();
        if (mode == 3) list.OnSoftKey5();
        for (int step = 0; step < 40; ++step) {
            switch ((seed + unsigned(step) * 7u) % 9u) {
            case 0: list.MoveDown(0); break;
            case 1: list.MoveDown(1); break;
            case 2: list.MoveUp(step & 1); break;
            case 3: list.CursorRight(); break;
            case 4: list.InputChar(char('0' + step % 3)); break;
            case 5: list.DeleteChar(); break;
            case 6: list.CursorLeft(); break;
            case 7: list.ToggleSoftKeyBar(); list.OnSoftKey3(); list.ToggleSoftKeyBar(); break;
            default: list.FindItem(list.ItemNumber(list.CurrentSection(), step), 1); break;
            }
            CheckRows(list);
        }
    }
    list.CheckPlcUserData();
    return 0;
}
