// LINK: fanuc0i_core
// Arbitrary bytes as the FANUC diagnosis file "dgnoscommon.ini", then the DGNOS page's paging over
// every record.
#include "controllers/fanuc0i/core/Fanuc0iDiagnosis.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CDiagnosisList list;
    list.LoadOnce(FuzzWriteFile("dgnoscommon.ini", data, size), "");
    for (const DGNOSMENU& r : list.Records())
        if (r.name1.empty() || r.name1[0] != '0' || r.name2 != ":" || r.info1.size() > 4096) std::abort();
    fanuc0i::DiagnosisPaging paging(list);
    int shown = 0;
    for (int i = 0; i < list.Count() + 9; ++i) {
        if (paging.RowRecord(paging.CursorRow())) ++shown;
        paging.CursorDown();
    }
    if (shown < list.Count()) std::abort();  // every record reachable
    for (int i = 0; i < list.Count() + 9; ++i) paging.CursorUp();
    if (paging.Page() != 1 || paging.CursorRow() != 0) std::abort();
    return 0;
}
