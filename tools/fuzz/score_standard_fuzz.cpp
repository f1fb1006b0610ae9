// LINK: server_grading
// The grading-standard editor's reading on arbitrary bytes, cut at "@@@\n" into a standard file and
// its folder's index "Stnd.ini", for both machine kinds (the web exam's standards come from
// outside too): the tree, the reference point and the total score stay within their bounds, a tree
// saved under another name loads back the same, the index lists what it is written with, and
// deleting the standards an index section lists never reaches outside the kind's folder.
#include "FuzzFile.h"
#include "common/AppGlobals.h"
#include "server/core/ServerGlobals.h"
#include "server/grading/DimFeature.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxMeasurements = 1000, kMaxBands = 100, kMaxValue = 127;
// Far above a classroom's standards, yet what the editor's list box holds at once.
constexpr size_t kMaxNames = 100000;

const std::string& Root() {
    static const std::string root = [] {
        const std::string path = FuzzScratchFolder("standards");
        SetAppDirectory(path + "/bin");
        // Captions of their own, so that the row kinds can be told apart.
        for (int p = 1; p <= 3; ++p) g_LangIni.SetValue("CKtcncDimFeature", "hTmp" + std::to_string(p), "M" + std::to_string(p));
        for (const char* section : {"CKtcncDimFeature", "CUserMsgDlg"}) {
            g_LangIni.SetValue(section, "Tolerance", "T");
            g_LangIni.SetValue(section, "Penalty", "P");
        }
        return path;
    }();
    return root;
}

bool SameTree(const std::vector<StandardRow>& a, const std::vector<StandardRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].columns != b[i].columns || !SameTree(a[i].children, b[i].children)) return false;
    return true;
}

// A tree whose texts the save splits as they were joined: points of three fields, deviations of
// two, and on the lathe an arc with its radius and direction (an arc without either is saved as
// a line, as the editor takes such a row).
bool SplitsAsJoined(const std::vector<StandardRow>& rows, bool milling) {
    for (const StandardRow& row : rows) {
        for (size_t c = 1; c <= 2; ++c)
            if (!row.columns[c].empty() && std::count(row.columns[c].begin(), row.columns[c].end(), ';') != 2) return false;
        if (!milling && row.columns[0] == "M3" && (row.columns[3].empty() || row.columns[4].empty())) return false;
        for (const StandardRow& band : row.children)
            for (const StandardRow& axis : band.children)
                if (std::count(axis.columns[0].begin(), axis.columns[0].end(), ';') != 1) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = Root();
    std::error_code error;
    fs::remove_all(root + "/bin", error);
    g_nLanguage = int(size % 2);
    const std::vector<std::string> part = FuzzParts(data, size, 2);
    // A file beside the folders that no deletion may take.
    fs::create_directories(root + "/bin", error);
    std::ofstream(root + "/bin/keep.ini") << "[STNDNAME]\n";
    for (int kind : {CKtcncDimFeature::Turning, CKtcncDimFeature::Milling}) {
        const bool milling = kind == CKtcncDimFeature::Milling;
        CKtcncDimFeature feature;
        feature.SetMachineKind(kind);
        const std::string folder = CKtcncDimFeature::GetFolder(kind);
        fs::create_directories(folder, error);
        std::ofstream(folder + "/S.ini", std::ios::binary) << part[0];
        std::ofstream(folder + "/Stnd.ini", std::ios::binary) << part[1];

        const std::vector<StandardRow> rows = feature.LoadTree("S");
        if (rows.size() > kMaxMeasurements) std::abort();
        for (const StandardRow& row : rows) {
            if (row.children.size() > kMaxBands) std::abort();
            for (const StandardRow& band : row.children)
                if (band.children.size() != (milling ? 3u : 2u)) std::abort();
        }
        std::string x, y, z, score;
        feature.ReadReference("S", x, y, z);
        feature.ReadScore(score, "S");
        for (const std::string* value : {&x, &y, &z, &score})
            if (value->size() > kMaxValue) std::abort();
        if (!feature.SaveTree(rows, "T")) std::abort();
        if (SplitsAsJoined(rows, milling) && !SameTree(feature.LoadTree("T"), rows)) std::abort();

        std::vector<std::string> names;
        feature.GetNames(names, kind);
        if (names.size() > kMaxNames) std::abort();
        if (!names.empty() && feature.IsNameFree(names.front()) != 0) std::abort();
        if (!feature.WriteIndex(names)) std::abort();
        std::vector<std::string> again;
        feature.GetNames(again, kind);
        if (again != names) std::abort();

        // The sections the index holds besides its list, as the server keeps an examinee's.
        feature.DeleteListedStandards("LIST", kind);
        if (!fs::exists(root + "/bin/keep.ini")) std::abort();
    }
    return 0;
}
