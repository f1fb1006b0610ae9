// The check of a classroom password that the students' programs get in its place.
#include "common/PasswordCheck.h"

#include <gtest/gtest.h>

TEST(PasswordCheck, TellsThePasswordWithoutHoldingItAndRefusesChecksOfOtherCosts) {
    const std::string check = MakePasswordCheck("del-42");
    ASSERT_EQ(check.rfind("$argon2", 0), 0u) << check;
    EXPECT_EQ(check.find("del-42"), std::string::npos);
    // Salted: the same password makes another check each time, and both tell it.
    const std::string again = MakePasswordCheck("del-42");
    EXPECT_NE(again, check);
    const struct {
        std::string check, typed;
        bool matches;
    } cases[] = {
        {check, "del-42", true},
        {again, "del-42", true},
        {check, "del-43", false},
        {check, "", false},
        {check, check, false},
        {"", "", true},  // no password set: nothing typed is it
        {"", "x", false},
        {"plain", "plain", true},  // a server of an earlier version sends the password itself
        {"plain", "Plain", false},
        {"$argon2id$v=19$m=65536,t=2,p=1$broken", "del-42", false},
        // Costs that would stall the program are not even tried.
        {"$argon2id$v=19$m=4194304,t=64,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g", "x",
         false},
        {check.substr(0, check.size() - 1) + (check.back() == 'A' ? "B" : "A"), "del-42", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PasswordMatchesCheck(c.check, c.typed), c.matches) << c.check << " / " << c.typed;
    EXPECT_EQ(MakePasswordCheck(""), "");
}
