// LINK: models3d_machine
// The tool library reader on arbitrary bytes: one cutter per whole record, names that end
// within their field, no display lists, records that write back as they read, and the flute,
// shank and tooth geometry of whatever sizes a record holds.
#include "models3d/machine/MillingCutter.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::unique_ptr<CMillingCutter>> tools;
    const int n = CMillingToolLibrary::ReadBytes(bytes, tools);
    if (n != int(size / CMillingCutter::kRecordSize) || tools.size() != size_t(n)) std::abort();
    for (const auto& tool : tools) {
        if (tool->m_bodyList != 0 || tool->m_holderList != 0) std::abort();
        if (!std::memchr(tool->m_name, 0, sizeof tool->m_name) || tool->Name().size() > 63) std::abort();
        const std::string record = tool->RecordBytes();
        if (record.size() != size_t(CMillingCutter::kRecordSize)) std::abort();
        CMillingCutter again;
        again.ReadRecord(reinterpret_cast<const unsigned char*>(record.data()));
        if (again.RecordBytes() != record) std::abort();
        if (tool->FluteLayers().size() > 100000) std::abort();
        tool->ShankSpan();
        for (int i = 0; i < 60; ++i)
            if (!(tool->ToothOutlineRadius(i) >= 0.0) && tool->m_diameter == tool->m_diameter) std::abort();
    }
    CMillingToolLibrary library;
    if (library.Load(FuzzWriteFile("tool.lib", data, size)) != n) std::abort();
    if (library.Bytes().size() != size_t(n) * CMillingCutter::kRecordSize) std::abort();
    return 0;
}
