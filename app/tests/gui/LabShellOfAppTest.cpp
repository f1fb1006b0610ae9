// A packed lab or fault file unpacks to a fresh name in the temporary folder: never the name of a
// file that is there, whatever the packed file is called.
#include "app/startup/gui/LabShellOfApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

TEST(LabShellOfApp, PackedFilesUnpackToFreshNamesInTheTemporaryFolder) {
    char pattern[] = "/tmp/kt-unpack-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = fs::path(pattern) / "tmp";
    const struct {
        const char* packed;
        const char* extension;
    } cases[] = {{"/home/u/plan.LTL", ".ltl"}, {"/home/u/answer.fclz", ".fcl"}, {"/home/u/x", ".ltl"}};
    std::set<std::string> made;
    for (const auto& c : cases) {
        for (int i = 0; i < 2; ++i) {
            const std::string path = MakeUnpackedLabPath(c.packed, folder.string());
            ASSERT_FALSE(path.empty()) << c.packed;
            EXPECT_EQ(fs::path(path).parent_path(), folder);
            EXPECT_EQ(fs::path(path).extension(), c.extension) << path;
            EXPECT_TRUE(fs::exists(path));
            EXPECT_TRUE(made.insert(path).second) << "a name given twice: " << path;
        }
    }
    // A folder that cannot be made gives no name.
    std::ofstream(fs::path(pattern) / "file") << "x";
    EXPECT_TRUE(MakeUnpackedLabPath("a.ltl", (fs::path(pattern) / "file" / "sub").string()).empty());
    fs::remove_all(pattern);
}

}  // namespace
