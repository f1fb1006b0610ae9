#include "platform/Paths.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(Paths, JoinsAndNormalisesWindowsPaths) {
    EXPECT_EQ(kt::ToNativePath("common\\lang\\\\lantool.ini"), "common/lang/lantool.ini");
    EXPECT_EQ(kt::JoinPath("/opt/kt/", "\\lang\\cn.ini"), "/opt/kt/lang/cn.ini");
    EXPECT_EQ(kt::JoinPath("a", "b", "c.txt"), "a/b/c.txt");
    EXPECT_EQ(kt::JoinPath("", "x"), "x");
    EXPECT_EQ(kt::ParentPath("/a/b/c.ini"), "/a/b");
    EXPECT_EQ(kt::ParentPath("c.ini"), "");
    EXPECT_EQ(kt::FileNamePart("a\\b\\C.INI"), "C.INI");
}

TEST(Paths, ResolvesComponentsWithoutRegardToCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string root = dir.path().toStdString();
    ::mkdir((root + "/Infor").c_str(), 0755);
    std::ofstream(root + "/Infor/Fanuc0iData.dat") << "x";

    EXPECT_EQ(kt::ResolvePath(root + "\\infor\\FANUC0IDATA.DAT"), root + "/Infor/Fanuc0iData.dat");
    EXPECT_EQ(kt::ResolvePath(root + "/Infor/Fanuc0iData.dat"), root + "/Infor/Fanuc0iData.dat");
    // A file that does not exist resolves to its native form, so that it can be created.
    EXPECT_EQ(kt::ResolvePath(root + "\\INFOR\\new.ini"), root + "/INFOR/new.ini");
    // A file at the root of the file system keeps its root.
    EXPECT_EQ(kt::ResolvePath("/kt-no-such-file.ini"), "/kt-no-such-file.ini");
    EXPECT_EQ(kt::ResolvePath("\\kt-no-such-file.ini"), "/kt-no-such-file.ini");
    EXPECT_TRUE(kt::IsDirectory(root + "/Infor"));
    EXPECT_FALSE(kt::PathExists(root + "/none"));
}

}  // namespace
