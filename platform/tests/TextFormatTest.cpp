// The bounded formatter: never past its 512 bytes, never half a double-byte character.
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(TextFormat, FormatString512StaysInItsBuffer) {
    const std::string zhong = "\xD6\xD0";  // one Chinese character
    // These 510 bytes and the two of zhong fill all 512, which leaves no room for the ending zero.
    const std::string long510(510, 'a');
    const struct {
        const char* name;
        std::string format;
        std::string argument;
        std::string text;
    } cases[] = {
        {"short", "T%d %s", "D10", "T7 D10"},
        {"511 bytes", "%s", std::string(511, 'b'), std::string(511, 'b')},
        {"cut at 511", "%s!", std::string(600, 'c'), std::string(511, 'c')},
        {"no half character", "%s%s", long510, long510},  // the character would end at byte 512
        {"a stray conversion stays", "%s %s", "x", "x %s"},
    };
    for (const auto& c : cases) {
        // The guard lies directly behind the buffer, so a write past byte 512 changes a '#' and
        // shows in the last check.
        struct {
            char buffer[512];
            char guard[16];
        } memory;
        std::memset(memory.guard, '#', sizeof memory.guard);
        // A case holds one string argument; its format decides what goes with it: the double-byte
        // character after it, the number 7 before it, or nothing.
        const int n = c.format == "%s%s" ? FormatString512(memory.buffer, c.format, {c.argument, zhong})
                      : c.format == "T%d %s" ? FormatString512(memory.buffer, c.format, {7, c.argument})
                                             : FormatString512(memory.buffer, c.format, {c.argument});
        EXPECT_EQ(n, int(c.text.size())) << c.name;
        // The string is built up to the first zero, so this also checks where the text ends.
        EXPECT_EQ(std::string(memory.buffer), c.text) << c.name;
        EXPECT_EQ(std::string(memory.guard, sizeof memory.guard), std::string(16, '#')) << c.name;
    }
}

}  // namespace
