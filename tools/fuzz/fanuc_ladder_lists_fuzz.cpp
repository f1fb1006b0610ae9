// LINK: fanuc0i_ladder
// The lists of the ladder screens on arbitrary bytes: the functional instructions of SelectEle.ini
// stay within their bounds.
#include "controllers/fanuc0i/ladder/FunctionElementList.h"
#include "tools/fuzz/FuzzFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ladder::CFunctionElementList list;
    list.Load(FuzzWriteFile("SelectEle.ini", data, size));
    if (list.Entries().size() > size_t(ladder::CFunctionElementList::kMaxEntries)) std::abort();
    for (const auto& e : list.Entries()) {
        if (e.name.size() > ladder::CFunctionElementList::kMaxName || e.name.find(' ') != std::string::npos) std::abort();
    }
    return 0;
}
