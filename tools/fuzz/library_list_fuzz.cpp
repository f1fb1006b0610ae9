// LINK: assembly_gui
// The assembly lab's library lists on arbitrary bytes: the input is cut at NUL bytes into the
// model's library file, its model file, the common and standard indexes and the tool index (a
// piece that is missing leaves an empty file). Every list kind fills from them at a few widths,
// then the tiles are packed, scrolled, counted, taken, returned and disabled by the keys they
// carry and by names around them. Runs on the offscreen platform.
#include "FuzzQtApp.h"
#include "QuietMessageBoxSink.h"
#include "assembly/gui/LibEleDetailDlg.h"
#include "assembly/gui/LibEleListMainDlg.h"
#include "common/AppGlobals.h"
#include "common/GlobalInfor.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string& Root() {
    static const std::string root = "/tmp/kt_fuzz_list_" + std::to_string(getpid());
    return root;
}

const char* const kFiles[] = {"fz/library.ini", "fz/model.ini", "comm/comm.ini", "stdandard/stdandard.ini", "tools/tools.ini"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OffscreenApp();
    static QuietMessageBoxSink quiet;
    kt::SetMessageBoxSink(&quiet);
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (const char* name : kFiles) {
        const size_t end = std::min(input.find('\0', start), input.size());
        const fs::path path = fs::path(Root()) / "common" / "model" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << (start < input.size() ? input.substr(start, end - start) : std::string());
        start = end + 1;
    }
    fs::create_directories(Root() + "/bin");
    SetAppDirectory(Root() + "/bin");
    {
        CGlobalInfor infor(Root() + "/common");
        infor.LoadModelCatalogue("fz");
        infor.SetModelName("fz");
        auto list = std::make_unique<CLibEleListMainDlg>();
        for (int kind = 0; kind < 6; ++kind)
            for (int width : {40, 400}) {
                infor.SetDisassemblyMode(width == 40);
                list->resize(width, 300);
                list->FillList(2, "fz", kind, 1);
                list->ArrangeTiles(list->ClientWidth());
                list->PlaceTiles();
                for (int code = 0; code <= 8; ++code) list->OnVScroll(code, code * 7 - 20);
                std::vector<std::string> keys;
                for (const CLibEleDetailDlg* tile : list->Tiles()) keys.push_back(tile->GetKey());
                for (const std::string& key : keys) {
                    list->GetCount(key);
                    list->TakeUnit(key);
                    list->ReturnUnit(key);
                    list->AddUnit(key);
                    list->HasKey(key + "*2");
                    list->GetKindOf(key);
                    list->DisableTile(key, int(key.size() & 1));
                }
                for (const CLibEleDetailDlg* tile : list->Tiles()) {
                    list->HasDisplayName(tile->Info().m_name);
                    if (tile->TipText().size() > tile->Info().m_name.size() + 16) std::abort();
                }
                list->CountAvailable();
                list->PresentForDisassembly();
                list->PresentForAssembly();
            }
    }
    SetAppDirectory({});
    kt::SetMessageBoxSink(nullptr);
    return 0;
}
