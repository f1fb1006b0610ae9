/*
 * Looks owners up in a list file written by hand, then in the same file after AddOwner, covering
 * escapes, paths spelled differently and a list that does not exist.
 */
#include "server/core/FileOwners.h"

#include "common/tests/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(FileOwners, TheLastLineOfAFileCountsInEitherFormAndTheLoginWritten) {
    TestFolder folder;
    // As ktFtp writes them (a time after the path), an older line without one, escapes.
    folder.Write("owners", "ann\t/srv/Exam/HandIn/a.ans\t1798765219977\n"
                           "t\\te\t/srv/Exam/HandIn/b\\\\c.ans\n"
                           "bob\t/srv/Exam/HandIn/a.ans\t1798765220000\n"
                           "damaged line\n"
                           "x\t/srv/Exam/HandIn/d.ans\t1\textra\n");
    const std::string list = folder.File("owners");
    // a.ans has ann's line and then bob's, so bob is expected; the line of d.ans has a fourth
    // field and gives no owner.
    const struct {
        const char* path;
        const char* owner;
    } cases[] = {{"/srv/Exam/HandIn/a.ans", "bob"}, {"/srv/Exam/HandIn/b\\c.ans", "t\te"},
                 {"/srv/Exam//HandIn/./b\\c.ans", "t\te"}, {"/srv/Exam/HandIn/d.ans", ""}, {"/srv/none", ""}};
    for (const auto& c : cases) EXPECT_EQ(OwnerOf(list, c.path), c.owner) << c.path;
    // The login holds a line break, which must come back whole instead of ending its line early.
    ASSERT_TRUE(AddOwner(list, "/srv/Exam/FaultFile/F[t]/1[a][b].fclz", "ann\nx"));
    EXPECT_EQ(OwnerOf(list, "/srv/Exam/FaultFile/F[t]/1[a][b].fclz"), "ann\nx");
    EXPECT_EQ(OwnerOf(folder.File("missing"), "/srv/Exam/HandIn/a.ans"), "");
}

}  // namespace
