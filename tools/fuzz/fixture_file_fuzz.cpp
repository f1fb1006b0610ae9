// LINK: common
// The fixture-file reader and its preview text on arbitrary bytes: an accepted file holds only
// numbers, and no size below zero; a refused one changes nothing.
#include "models3d/worktable/Worktable.cpp"
#include "tools/fuzz/FuzzFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const FixtureFields before;
    FixtureFields fields;
    if (CWorktable::ReadFixtureBytes(bytes, fields)) {
        const double sizes[] = {fields.viceJawLength, fields.viceWidth,  fields.viceHeight,
                                fields.boardLength,   fields.boardWidth, fields.boardThickness};
        for (double v : sizes)
            if (!std::isfinite(v) || v < 0) std::abort();
        if (!std::isfinite(fields.viceAdjust1) || !std::isfinite(fields.viceAdjust2)) std::abort();
        // What was read is written back as it stood.
        if (size >= size_t(CWorktable::kFixtureFileSize) &&
            CWorktable::FixtureBytes(fields) != bytes.substr(0, size_t(CWorktable::kFixtureFileSize)))
            std::abort();
    } else if (std::memcmp(&fields, &before, sizeof fields) != 0) {
        std::abort();
    }
    const std::string& path = FuzzWriteFile("fixture.fx", data, size);
    CWorktable table;
    const char* key = nullptr;
    if (!table.LoadFixture(path, &key) && !key) std::abort();
    std::string text;
    DescribeFixtureFile(path, text);
    return 0;
}
