/*
 * Pins how numbers and texts are written and read, so that files come out the same under any
 * locale. Parsing is checked for how many characters it consumes as well as for the value. The
 * text tests fill printf-like conversions from a typed argument list, first with enough arguments
 * and then with too few, where the conversion has to stay in the text.
 */
#include "platform/Numbers.h"
#include "platform/TextFormat.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Numbers, FormatsAsTheSystemFilesDo) {
    EXPECT_EQ(kt::FormatFixed(1.5), "1.500000");
    EXPECT_EQ(kt::FormatFixed(-0.25, 3), "-0.250");
    // The exponent has at least three digits, where the C standard's printf stops at two and would
    // write 1.500000e+00.
    EXPECT_EQ(kt::FormatExp(1.5), "1.500000e+000");
    EXPECT_EQ(kt::FormatExp(0.001), "1.000000e-003");
    EXPECT_EQ(kt::FormatExp(-2.5e123), "-2.500000e+123");
    EXPECT_EQ(kt::FormatInt(5, 3), "005");
    // The width counts digits without the sign; printf's %03d would give -07.
    EXPECT_EQ(kt::FormatInt(-7, 3), "-007");
    EXPECT_EQ(kt::FormatGeneral(0.0001), "0.0001");
}

TEST(Numbers, ParsesPrefixesLikeTheCLibrary) {
    struct Case { const char* text; size_t used; double value; };
    // The count includes leading blanks: two blanks and "12.5" make 6. Zero means no number was
    // found, as for a sign parted from its digits. A value too large still consumes its whole text
    // and gives infinity.
    const Case cases[] = {
        {"  12.5abc", 6, 12.5}, {"-3e2", 4, -300.0}, {"+.5", 3, 0.5}, {"7.", 2, 7.0},
        {"abc", 0, 0.0},        {"", 0, 0.0},        {"- 1", 0, 0.0}, {"1e999", 5, HUGE_VAL},
    };
    for (const Case& c : cases) {
        double v = 0.0;
        EXPECT_EQ(kt::ParseDoublePrefix(c.text, v), c.used) << c.text;
        if (c.used) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(kt::AtoI("  42xyz"), 42);
    EXPECT_EQ(kt::AtoI("-17"), -17);
    EXPECT_EQ(kt::AtoI("x1"), 0);
    // Values outside int's range stop at its nearest limit instead of wrapping.
    EXPECT_EQ(kt::AtoI("99999999999999"), 2147483647);
    EXPECT_EQ(kt::AtoI("-99999999999999999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(kt::AtoF("3.25mm"), 3.25);
}

// A German locale writes "60,00"; files must keep "60.00" whatever the locale says.
TEST(Numbers, IgnoresACommaDecimalLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A copy, because the next setlocale call may overwrite the string the pointer leads to.
    std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing; tools/install-deps.sh generates it";
    char probe[32];
    std::snprintf(probe, sizeof(probe), "%.2f", 60.0);
    EXPECT_STREQ(probe, "60,00");  // the locale is really in force

    EXPECT_EQ(kt::FormatFixed(60.0, 2), "60.00");
    EXPECT_EQ(kt::FormatExp(1.5), "1.500000e+000");
    EXPECT_DOUBLE_EQ(kt::AtoF("60.25"), 60.25);
    EXPECT_EQ(kt::FormatText("X%.3f Y%g", {1.5, 0.25}), "X1.500 Y0.25");
    // The locale belongs to the whole process and would otherwise reach the tests that run after
    // this one.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(TextFormat, FillsConversionsFromTypedArguments) {
    struct Case { std::string expected, actual; };
    // An argument's own "%s" is put in as plain text and not scanned again. -1 under %u wraps to
    // 4294967295, %*s takes its width 5 from the list before the text, and 12.9 under %d is cut to
    // 12.
    const Case cases[] = {
        {"%s\\lang\\x.ini", kt::FormatText("%s\\lang\\%s", {"%s", "x.ini"})},
        {"O0012.cnc", kt::FormatText("O%04d.cnc", {12})},
        {"[  7|7  |-0007]", kt::FormatText("[%3d|%-3d|%05d]", {7, 7, -7})},
        {"ff FF 0x1f", kt::FormatText("%x %X %#x", {255, 255, 31})},
        {"4294967295", kt::FormatText("%u", {-1})},
        {"1.234560e+002", kt::FormatText("%e", {123.456})},
        {"  3.14", kt::FormatText("%6.2f", {3.14159})},
        {"+5 100%", kt::FormatText("%+d %d%%", {5, 100})},
        {"abc", kt::FormatText("%.3s", {"abcdef"})},
        {"   ab", kt::FormatText("%*s", {5, "ab"})},
        {"A", kt::FormatText("%c", {'A'})},
        {"12 2.5", kt::FormatText("%d %s", {12.9, 2.5})},  // arguments convert to what is asked
        {"%I64", kt::FormatText("%I64", {})},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// A language text is editable: a stray conversion must never read what is not there.
TEST(TextFormat, LeavesConversionsWithoutArgumentsAsTheyStand) {
    EXPECT_EQ(kt::FormatText("Tool %d not found: %s", {5}), "Tool 5 not found: %s");
    EXPECT_EQ(kt::FormatText("%s%s%s%n%p", {}), "%s%s%s%n%p");
    // "% d" reads as a conversion with the blank flag, so an ordinary percent sign in a sentence
    // can ask for an argument too.
    EXPECT_EQ(kt::FormatText("100% done %", {}), "100% done %");
    // The star needs one argument and the number another; with just one given, the whole
    // conversion stays.
    EXPECT_EQ(kt::FormatText("%*d", {5}), "%*d");
    // Counts the arguments needed: one each for %s and %5.2f, none for %%, two for %*d.
    EXPECT_EQ(kt::CountConversions("%s at %5.2f %% and %*d"), 4);
}

}  // namespace
