// The installation tree that building the program lays out holds the data files made from the
// sources (binary INI files, CP936 texts): a controller whose file is missing stops with a
// configuration error when the student opens it.
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(ProgramFolderFiles, EveryMadeDataFileIsThereAndTheBinaryOnesLoad) {
    std::ifstream list(fs::path(KT_SOURCE_DIR) / "data/binary-ini.list");
    ASSERT_TRUE(list.good());
    int binaries = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string source, destination;
        if (!(fields >> source >> destination)) continue;
        CIniFile ini((fs::path(KT_DIST_DIR) / destination).string());
        EXPECT_TRUE(ini.LoadBinaryFile()) << destination;
        ++binaries;
    }
    EXPECT_GE(binaries, 1);
    int texts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KT_SOURCE_DIR) / "data")) {
        if (entry.path().extension() != ".utf8") continue;
        fs::path made = fs::path(KT_DIST_DIR) / fs::relative(entry.path(), fs::path(KT_SOURCE_DIR) / "data");
        made.replace_extension();
        EXPECT_TRUE(fs::is_regular_file(made)) << made;
        ++texts;
    }
    EXPECT_GE(texts, 1);
}

}  // namespace
