// A test's program folder made from the installation: what it holds of the installation's files.
#include "platform/tests/PrivateInstallation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The installation's files are there, a run-time file a run of the program left is not, and one
// the data folder lays out is (the shipped tool offsets); a file the test replaces leaves the
// installation's as it was.
TEST(PrivateInstallation, HoldsTheLaidOutFilesAndNoneARunLeft) {
    std::string folder = (fs::temp_directory_path() / "kt-private-test-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(folder.data()));
    const fs::path installation = fs::path(folder) / "installation", data = fs::path(folder) / "data";
    Write(installation / "bin/config.ini", "shipped");
    Write(installation / "bin/ktcncmsg.log", "a run's log");
    Write(installation / "bin/802sem/offsetdat.lib", "shipped offsets");
    Write(installation / "bin/fanuc0im/offsetdat.lib", "a run's offsets");
    Write(installation / "common/lang/lang_en_main.ini", "texts");
    Write(data / "bin/802sem/offsetdat.lib", "shipped offsets");
    fs::create_directories(installation / "bin/Component");

    kt_test::PrivateInstallation own(installation.string(), data.string());
    ASSERT_TRUE(own.Ready());
    const struct {
        const char* file;
        bool there;
    } cases[] = {{"bin/config.ini", true},           {"common/lang/lang_en_main.ini", true}, {"bin/802sem/offsetdat.lib", true},
                 {"bin/ktcncmsg.log", false},        {"bin/fanuc0im/offsetdat.lib", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(fs::exists(fs::path(own.Root()) / c.file), c.there);
        if (c.there) {
            EXPECT_EQ(Read(fs::path(own.Root()) / c.file), Read(installation / c.file));
        }
    }
    // Replaced as the program's writers replace a file: a new one renamed over the name.
    const fs::path config = fs::path(own.Bin()) / "config.ini";
    Write(fs::path(own.Bin()) / "config.ini.new", "changed");
    fs::rename(fs::path(own.Bin()) / "config.ini.new", config);
    EXPECT_EQ(Read(config), "changed");
    EXPECT_EQ(Read(installation / "bin/config.ini"), "shipped");
    fs::remove_all(folder);
}
