/*
 * Checks where the temporary folder lands and how the program folder is cut from a path. The test
 * class points both the data folder and XDG_DATA_HOME below one throw-away root, so the first
 * choice and the user's fallback can each be examined on disk.
 */
#include "app/startup/AppFolders.h"
#include "app/startup/RememberedUsers.h"

#include "AppFixture.h"

#include <cstdlib>

namespace {

class AppFoldersTest : public AppFixture {
protected:
    void SetUp() override {
        // Must come first: it makes m_root, from which the path below is built.
        AppFixture::SetUp();
        const char* xdg = std::getenv("XDG_DATA_HOME");
        // An unset variable and one set to an empty text are different states; the flag lets
        // TearDown restore either.
        m_hadXdg = xdg != nullptr;
        if (xdg) m_xdg = xdg;
        setenv("XDG_DATA_HOME", (m_root + "/xdg").c_str(), 1);
    }
    void TearDown() override {
        if (m_hadXdg) {
            setenv("XDG_DATA_HOME", m_xdg.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        AppFixture::TearDown();
    }
    bool m_hadXdg = false;
    std::string m_xdg;
};

TEST_F(AppFoldersTest, TemporaryFolderInTheDataFolderWhenItCanBeWritten) {
    // A fresh installation has none: it is made when first asked for, so the users are remembered.
    ASSERT_FALSE(std::filesystem::exists(Common() + "/tmp"));
    CRememberedUsers users;
    EXPECT_TRUE(users.Save(0, "ann", "pw", "teacher", true, false));
    EXPECT_TRUE(std::filesystem::is_regular_file(Common() + "/tmp/user.ini"));
    EXPECT_EQ(GetTmpDirectory(), Common() + "/tmp");
    // Without this the lower-case folder would still be there and TMP would not be the only match.
    std::filesystem::remove_all(Common() + "/tmp");
    std::filesystem::create_directories(Common() + "/TMP");
    EXPECT_EQ(GetTmpDirectory(), Common() + "/TMP");  // the folder as it is spelt on disk
}

TEST_F(AppFoldersTest, TemporaryFolderOfTheUserWithoutADataFolder) {
    SetDataDirectory("");
    EXPECT_EQ(GetUserDataDirectory(), m_root + "/xdg/KTMAC");
    EXPECT_EQ(GetTmpDirectory(), m_root + "/xdg/KTMAC/tmp");
    EXPECT_TRUE(std::filesystem::is_directory(m_root + "/xdg/KTMAC/tmp"));
    // A file in the place of the data folder's tmp cannot hold files either.
    SetDataDirectory(Common());
    Write("common/tmp", "x");
    EXPECT_EQ(GetTmpDirectory(), m_root + "/xdg/KTMAC/tmp");
}

TEST_F(AppFoldersTest, ProgramFolderIsThePathBeforeItsLastSeparator) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // "/KTMAC" has its last separator at position 0, so nothing stands before it.
    const Case cases[] = {{"C:\\a\\b\\prog.exe", "C:\\a\\b"}, {"/opt/kt/bin/KTMAC", "/opt/kt/bin"}, {"KTMAC", ""}, {"/KTMAC", ""}};
    for (const Case& c : cases) EXPECT_EQ(ProgramFolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(GetAppDirectory(), Bin());
}

}  // namespace
