#include "app/startup/AuxLibraries.h"

#include <gtest/gtest.h>

// The library is found beside the program and answers with the flag it keeps.
TEST(AuxLibrariesTest, AboutelTakesTheLanguageFlag) {
    EXPECT_EQ(SetAboutelLanguage(2), 2);
    EXPECT_EQ(SetAboutelLanguage(0), 0);
}

// The pictures come from the libraries beside the program; a library that is not there leaves every
// slot null rather than failing.
TEST(AuxLibrariesTest, BitmapLibrariesFillSlotsOrLeaveThemNull) {
    for (const AuxPicture& tool : LoadToolPictures()) ASSERT_TRUE(tool && tool->size() == QSize(109, 231));
    const HandUnitPictures hand = LoadHandUnitPictures();
    ASSERT_TRUE(hand.wheel && hand.plate);
    EXPECT_EQ(hand.wheel->size(), QSize(137, 155));
    for (const AuxPicture& axis : hand.axis) EXPECT_TRUE(axis && axis->size() == QSize(56, 46));

    for (const AuxPicture& tool : LoadToolPictures("libNoSuchLibrary.so")) EXPECT_FALSE(tool);
    const HandUnitPictures none = LoadHandUnitPictures("libNoSuchLibrary.so");
    EXPECT_FALSE(none.wheel || none.plate || none.axis[0] || none.step[0]);
}

TEST(AuxLibrariesTest, MerixTakesTheLanguageFlag) {
    EXPECT_EQ(SetMerixLanguage(2), 2);
    EXPECT_EQ(SetMerixLanguage(0), 0);
}
