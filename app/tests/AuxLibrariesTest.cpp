#include "app/startup/AuxLibraries.h"

#include <gtest/gtest.h>

// The library is found beside the program and answers with the flag it keeps.
TEST(AuxLibrariesTest, AboutelTakesTheLanguageFlag) {
    EXPECT_EQ(SetAboutelLanguage(2), 2);
    EXPECT_EQ(SetAboutelLanguage(0), 0);
}

TEST(AuxLibrariesTest, MerixTakesTheLanguageFlag) {
    EXPECT_EQ(SetMerixLanguage(2), 2);
    EXPECT_EQ(SetMerixLanguage(0), 0);
}
