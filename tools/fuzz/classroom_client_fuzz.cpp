// LINK: app
// What a teacher's server sends the classroom client: any bytes through the client document's
// handling of a server message, with no window and no connection (the window work runs at once).
// The types that start a download are left out: they would go to the network.
#include "app/classroom/KTDocument.h"
#include "state/OutputMessageList.h"
#include "tools/fuzz/FuzzFile.h"
#include "tools/fuzz/QuietMessageBoxSink.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

KTDocument& Document() {
    static KTDocument* doc = [] {
        static QuietMessageBoxSink boxes;
        kt::SetMessageBoxSink(&boxes);
        const std::string folder = "/tmp/kt_fuzz_classroom_" + std::to_string(getpid());
        std::system(("mkdir -p " + folder).c_str());
        FuzzRemoveAtExit(folder);
        return new KTDocument(nullptr, folder + "/trusted-servers");
    }();
    return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0) {
        switch (data[0]) {
        case 2: case 121: case 160: case 163: case 164:
            return 0;
        default:
            break;
        }
    }
    Document().OnServerMessage(std::string_view(reinterpret_cast<const char*>(data), size));
    g_OutputMessages.Clear();
    return 0;
}
