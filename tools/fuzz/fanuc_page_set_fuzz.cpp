// LINK: fanuc0i_grid state common platform
// A parameter page set holding arbitrary bytes: the grid keeps within its bounds, every page lies
// inside its group's items, the cursor keys, search and INPUT never leave the page set, and the
// rows a page shows stay within their cells.
#include "common/IniFile.h"
#include "controllers/fanuc0i/grid/MemoryParamData.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdint>

namespace {

// Loads the input as a page set in both layouts and checks the grid's limits after the load and
// after each of 40 steps. The same bytes also choose the steps, so one input is both file and key
// script. The grid and the parameters are shared by the two passes, so values entered in the first
// can still be there in the second. Check traps instead of using assert, so it also works in
// builds with NDEBUG.
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

fanuc0i::CMemoryParamData MakeData() {
    fanuc0i::CMemoryParamData data;
    data.Add(3190, 2, 1, 8, PARAM_BIN);
    data.Add(1320, 3, 3, 1, PARAM_FLOAT);
    data.Add(4005, 1, 1, 1, PARAM_INT);
    data.Add(1815, 4, 3, 8, PARAM_BIN);
    data.Add(3111, 1, 1, 1, PARAM_HEX);
    data.Add(3202, 1, 1, 1, PARAM_STR);
    return data;
}

void CheckCursor(const fanuc0i::CParamGrid& grid) {
    if (!grid.Valid()) return;
    const fanuc0i::ParamPage page = grid.CurrentPage();
    // A negative item skips the range test. Otherwise the range is half open: first 8 and count 4
    // allow 8 to 11.
    if (grid.Item() >= 0) Check(grid.Item() >= page.first && grid.Item() < page.first + page.count);
    Check(grid.Slot() >= 1 && grid.Slot() <= 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CIniFile file(FuzzWriteFile("pageset.ini", data, size));
    file.ReadFile();
    fanuc0i::CMemoryParamData params = MakeData();
    fanuc0i::CParamGrid grid;
    for (int layout : {0, 1}) {
        grid.LoadPageSet(file, layout, params);
        Check(grid.Groups().size() <= size_t(fanuc0i::CParamGrid::kMaxGroups));
        for (const fanuc0i::ParamGroup& g : grid.Groups()) {
            Check(g.items.size() <= size_t(fanuc0i::CParamGrid::kMaxItems));
            Check(g.pages.size() <= size_t(fanuc0i::CParamGrid::kMaxPages));
            // Signs are tested before the cast, because a negative sum would turn into a huge
            // size_t. With 10 items, first 8 passes with count 2 and traps with count 3.
            for (const fanuc0i::ParamPage& p : g.pages) Check(p.first >= 0 && p.count > 0 && size_t(p.first + p.count) <= g.items.size());
        }
        for (int step = 0; step < 40; ++step) {
            // Bytes are reused in a circle: with 3 bytes, step 3 reads byte 0 again, and a value
            // of 9 gives case 2. Empty input avoids the modulo by zero and runs CursorDown each
            // time.
            switch ((size > 0 ? data[size_t(step) % size] : 0) % 7) {
            case 0: grid.CursorDown(); break;
            case 1: grid.CursorUp(); break;
            case 2: grid.NextPage(); break;
            case 3: grid.PrevPage(); break;
            case 4: grid.MoveLeft(); break;
            case 5: grid.SearchNumber(step % 2 ? 1320 : 4005); break;
            default: grid.InputValue(step % 2 ? "1" : "01010101", params); break;
            }
            CheckCursor(grid);
            const std::vector<fanuc0i::GridRow> rows = fanuc0i::PageRows(grid, params);
            for (const fanuc0i::GridRow& r : rows) Check(r.bits.size() <= 8 && r.bit.size() <= 1);
            fanuc0i::DescriptionLines(grid, rows);
        }
    }
    return 0;
}
