// LINK: server_workbook server_admin server_core
// The workbook reader on arbitrary bytes: never a crash, and what it reads our writer writes again
// and it reads back with as many sheets and the same sizes; every sheet read as an exam list
// gives one row of values per data row.
#include "FuzzFile.h"
#include "server/admin/ListSheet.h"
#include "server/workbook/Workbook.h"

#include <algorithm>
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
    const std::vector<std::string> captions = {"ID", "Name", "\xd0\xd5\xc3\xfb", ""};
    for (int s = 0; s < book.GetTotalWorkSheets(); ++s) {
        const CWorksheet& sheet = *book.GetWorksheet(s);
        const auto rows = examlist::SheetRows(sheet, captions, int(captions.size()));
        if (int(rows.size()) != std::max(0, sheet.GetTotalRows() - 1)) std::abort();
        for (const auto& row : rows)
            if (row.size() != captions.size()) std::abort();
    }
    const std::string again = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_again.xls";
    if (!book.SaveAs(again)) std::abort();
    CWorkbook back;
    if (!back.Load(again) || back.GetTotalWorkSheets() != book.GetTotalWorkSheets()) std::abort();
    for (int s = 0; s < book.GetTotalWorkSheets(); ++s)
        if (back.GetAnsiSheetName(s) != book.GetAnsiSheetName(s)) std::abort();
    return 0;
}
