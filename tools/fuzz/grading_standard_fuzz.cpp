// LINK: server_grading
// A grading-standard file of any bytes, loaded as a turning and as a milling standard: saved and
// loaded again, the tree stays the same from the second round on.
#include "FuzzFile.h"
#include "common/AppGlobals.h"
#include "server/grading/DimFeature.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

bool Same(const std::vector<StandardRow>& a, const std::vector<StandardRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].columns != b[i].columns || !Same(a[i].children, b[i].children)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        const std::string folder = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_standards";
        for (const char* kind : {"Standard_turn", "Standard_mill"})
            for (const char* language : {"chs", "enu"}) fs::create_directories(folder + "/" + kind + "/" + language);
        FuzzRemoveAtExit(folder);
        SetAppDirectory(folder);
        return folder;
    }();
    for (int kind : {0, 1}) {
        CKtcncDimFeature feature;
        feature.SetMachineKind(kind);
        std::string path;
        CKtcncDimFeature::GetStandardPath(path, "in", kind);
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
        const std::vector<StandardRow> first = feature.LoadTree("in");
        for (const char* name : {"out", "again"}) {
            std::string out;
            CKtcncDimFeature::GetStandardPath(out, name, kind);
            fs::remove(out);
        }
        if (!feature.SaveTree(first, "out")) std::abort();
        const std::vector<StandardRow> second = feature.LoadTree("out");
        if (!feature.SaveTree(second, "again")) std::abort();
        if (!Same(second, feature.LoadTree("again"))) std::abort();
        std::string score;
        feature.ReadScore(score, "in");
        std::string x, y, z;
        feature.ReadReference("in", x, y, z);
        if (score.size() > 127 || x.size() > 127) std::abort();
    }
    return 0;
}
