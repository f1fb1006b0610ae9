// LINK: ui
// The preview pane of the file dialog on arbitrary bytes: the input is written as a project, a
// part program and a tool file, and each is selected in the dialog as a student clicking through
// File > Open would. Runs on the offscreen platform.
#include "FuzzQtApp.h"
#include "QuietMessageBoxSink.h"
#include "ui/OpenFileDialog.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& Root() {
    static const std::string root = "/tmp/kt_fuzz_preview_" + std::to_string(getpid());
    return root;
}

}  // namespace

// The font library keeps the fonts it looks up for later texts, out of the leak checker's sight:
// the previews lay out texts, and each new look-up would count as a leak of the input.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OffscreenApp();
    static QuietMessageBoxSink quiet;
    kt::SetMessageBoxSink(&quiet);
    static COpenFileDialog* dialog = new COpenFileDialog(
        true, "pj", "", 6, "Project|*.pj|Program|*.nc;*.cnc|Tool|*.ct|Workpiece|*.wp|Fixture|*.fx||");
    std::filesystem::create_directories(Root());
    for (const char* name : {"f.pj", "f.nc", "f.ct"}) {
        const std::string path = Root() + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
        dialog->OnFileNameChange(QString::fromStdString(path));
    }
    dialog->OnFileNameChange(QString());
    return 0;
}
