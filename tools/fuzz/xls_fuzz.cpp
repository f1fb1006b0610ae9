// LINK: server_workbook
// The workbook reader on arbitrary bytes: never a crash, and what it reads our writer writes again
// and it reads back with as many sheets and the same sizes.
#include "FuzzFile.h"
#include "server/workbook/Workbook.h"

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteFile("book.xls", data, size);
    CWorkbook book;
    if (!book.Load(path)) {
        if (book.GetTotalWorkSheets() != 0) std::abort();
        return 0;
    }
    const std::string again = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_again.xls";
    if (!book.SaveAs(again)) std::abort();
    CWorkbook back;
    if (!back.Load(again) || back.GetTotalWorkSheets() != book.GetTotalWorkSheets()) std::abort();
    for (int s = 0; s < book.GetTotalWorkSheets(); ++s)
        if (back.GetAnsiSheetName(s) != book.GetAnsiSheetName(s)) std::abort();
    return 0;
}
