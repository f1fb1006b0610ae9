// LINK: common
// The tool-file reader of the slot table on arbitrary bytes: an accepted file gives 25 places
// with T numbers 1 ... 25 and names that end in their field; a refused one changes nothing.
#include "models3d/SelTool.cpp"
#include "tools/fuzz/FuzzFile.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SelTool table;
    table.m_places[4].toolNumber = 17;
    const SelTool before = table;
    if (SelTool::ReadToolFileBytes(bytes, table.m_places)) {
        if (table.m_places.size() != size_t(SelTool::kPlaces)) std::abort();
        for (const tagSELTOOL& p : table.m_places)
            if (p.tNumber < 1 || p.tNumber > 25 || !std::memchr(p.name, 0, sizeof p.name)) std::abort();
        // Written back, it reads as the same places (bytes after a name's end may differ).
        std::vector<tagSELTOOL> again;
        if (!SelTool::ReadToolFileBytes(table.ToolFileBytes(), again)) std::abort();
        for (size_t i = 0; i < again.size(); ++i)
            if (again[i].tNumber != table.m_places[i].tNumber || again[i].toolNumber != table.m_places[i].toolNumber ||
                std::strcmp(again[i].name, table.m_places[i].name) != 0)
                std::abort();
        for (int t = -1; t <= 26; ++t) {
            const int place = table.FindSlot(t);
            if (place != -1 && (place < 1 || place > 25)) std::abort();
            table.IsToolLoaded(t);
        }
        table.SwapSlots(int(size % 27), int(size % 13));
    } else if (std::memcmp(table.m_places.data(), before.m_places.data(), sizeof(tagSELTOOL) * 25) != 0) {
        std::abort();
    }
    SelTool loaded;
    loaded.Load(FuzzWriteFile("tools.ct", data, size));
    return 0;
}
