// LINK: state
// The controller's message log file.
#include "FuzzFile.h"
#include "state/OutputMessageList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteFile("messages.log", data, size);
    COutputMessageList list;
    list.Load(path);
    return 0;
}
