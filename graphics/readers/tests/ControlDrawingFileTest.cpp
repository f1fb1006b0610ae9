/*
 * Checks the control drawing readers on small texts held in string streams. A keyword line such as
 * "switch" opens a section, and the data lines below it become records in the vector of that kind,
 * with the depth and colour the reader gives that kind. ReadControlDrawing fills a whole record
 * set, while ReadBackgrounds collects rectangles into a plain vector. Both report through an int
 * code, and on damaged input the caller's records stay as they were. The two Load functions are
 * tried on paths that don't exist.
 */
#include "graphics/readers/ControlDrawingFile.h"

#include "graphics/readers/tests/ColourExpect.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// No input below writes this colour out, so a record that shows it was coloured by the default the
// caller passed in.
const float kDefault[4] = {0.0f, 0.0f, 0.0f, 0.5f};

// The error starts at -1, so a reader that left it alone would fail the check. EXPECT is used
// because the ASSERT macros return without a value and don't compile in a function that returns
// records.
CControlDrawingRecords Read(const std::string& text) {
    std::istringstream in(text);
    CControlDrawingRecords records;
    int error = -1;
    ReadControlDrawing(in, kDefault, records, error);
    EXPECT_EQ(error, kReadDone);
    return records;
}

TEST(ControlDrawingFile, EveryKindAtItsDepth) {
    const CControlDrawingRecords r = Read(
        "offset 5 5 5\n"  // not a keyword of this form: data before any section, ignored
        "line\n1,2 3,4\n"
        "circle\n5,6 2\n"
        "switch\n1,1 3 7 1\n2,2 4\n"
        "led\n0,0 2 5 green\n1,1 2 6 red\n"
        "terminal\n9,9 1.5 4 2\n"
        "text\n1,2 A$B\n"
        "atext\n3,4,90 V\n"
        "background\n-1,-2 3,4\n");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(r.lines[0].x2, 3);
    // The input gives no depth: 10 comes from the reader. Had the "offset 5 5 5" line counted, x2
    // above would be 8 and not 3.
    EXPECT_DOUBLE_EQ(r.lines[0].z1, 10);
    EXPECT_DOUBLE_EQ(r.lines[0].z2, 10);
    ASSERT_EQ(r.circles.size(), 1u);
    EXPECT_DOUBLE_EQ(r.circles[0].radius, 2);
    EXPECT_DOUBLE_EQ(r.circles[0].z, 10);
    ASSERT_EQ(r.switches.size(), 2u);
    EXPECT_DOUBLE_EQ(r.switches[0].size, 3);
    EXPECT_EQ(r.switches[0].value1, 7);
    EXPECT_EQ(r.switches[0].value2, 1);
    // The line "2,2 4" ends after the size, so 7 comes from the switch before it.
    EXPECT_EQ(r.switches[1].value1, 7);  // carried over
    EXPECT_DOUBLE_EQ(r.switches[1].z, 10);
    ASSERT_EQ(r.leds.size(), 2u);
    EXPECT_TRUE(r.leds[0].green);
    EXPECT_EQ(r.leds[0].value, 5);
    EXPECT_FALSE(r.leds[1].green);
    ASSERT_EQ(r.terminals.size(), 1u);
    EXPECT_EQ(r.terminals[0].value1, 4);
    // Terminals start in a grey of their own, not in kDefault.
    ExpectColour(r.terminals[0].material, 0.4f, 0.4f, 0.4f, 0.5f);
    ASSERT_EQ(r.texts.size(), 2u);
    EXPECT_EQ(r.texts[0].text, "A$B");  // no "$" translation in this form
    EXPECT_FLOAT_EQ(r.texts[0].angle, 0);
    // The text line names no height, so this is the starting height of 5.
    EXPECT_FLOAT_EQ(r.texts[0].height, 5);
    EXPECT_DOUBLE_EQ(r.texts[0].z, 10);
    // In an "atext" line the third number before the text is the angle.
    EXPECT_FLOAT_EQ(r.texts[1].angle, 90);
    ASSERT_EQ(r.backgrounds.size(), 1u);
    EXPECT_DOUBLE_EQ(r.backgrounds[0].y2, 4);
    // Backgrounds lie at -50, behind the 10 of the other figures.
    EXPECT_DOUBLE_EQ(r.backgrounds[0].z1, -50);
    EXPECT_DOUBLE_EQ(r.backgrounds[0].z2, -50);
}

// Follows one colour per kind of figure through a file. A "material" line changes the colour of
// the section it stands in, for the records after it, and the colour outlives the section except
// for terminals.
TEST(ControlDrawingFile, MaterialsBySection) {
    const CControlDrawingRecords r = Read(
        "material 1 0 0 1\n"
        "line\n0,0 1,1\n"
        "terminal\nmaterial 0 1 0 1\n0,0 1 1 1\n"
        "terminal\n0,0 1 1 1\n"  // the keyword sets the terminal colour back
        "switch\nmaterial 0 0 1 1\n0,0 1 1 1\n"
        "atext\nmaterial 1 1 0 1\n0,0,0 T\n"  // colours the lines, not the texts
        "line\n2,2 3,3\n"
        "text\nmaterial 0 1 1 1\n0,0 U\n"
        "circle\nmaterial 0.5 0.5 0.5 1\n0,0 1\n"
        "background\n0,0 1,1\n");
    ASSERT_EQ(r.lines.size(), 2u);
    ExpectColour(r.lines[0].material, 1, 0, 0, 1);
    // Yellow was set under "atext". It replaced the red from the top of the file, which the first
    // line had already taken.
    ExpectColour(r.lines[1].material, 1, 1, 0, 1);
    ASSERT_EQ(r.terminals.size(), 2u);
    ExpectColour(r.terminals[0].material, 0, 1, 0, 1);
    ExpectColour(r.terminals[1].material, 0.4f, 0.4f, 0.4f, 0.5f);
    ASSERT_EQ(r.texts.size(), 2u);
    ExpectColour(r.texts[0].material, 0, 0, 0, 0.5f);
    ExpectColour(r.texts[1].material, 0, 1, 1, 1);
    // The size isn't asserted for this kind, so at() is used: it throws on an empty vector, where
    // [] would read outside it.
    ExpectColour(r.circles.at(0).material, 0.5f, 0.5f, 0.5f, 1);
    ExpectColour(r.backgrounds.at(0).material, 0, 0, 0, 0.5f);
}

TEST(ControlDrawingFile, Backgrounds) {
    std::istringstream in(
        "; a comment\nbackground\n0,0 10,5\nmaterial 1 1 1 1\n2,2 3\nanything 7,7 8,8\n");
    // One entry is there beforehand, so the rectangles read start at index 1.
    std::vector<LAB_BKGD> backgrounds(1);
    int error = -1;
    ReadBackgrounds(in, kDefault, backgrounds, error);
    EXPECT_EQ(error, kReadDone);
    // After the one there was; a line without numbers repeats the rectangle before.
    ASSERT_EQ(backgrounds.size(), 4u);
    EXPECT_DOUBLE_EQ(backgrounds[1].x2, 10);
    // This reader leaves the depth at 0, where ReadControlDrawing puts backgrounds at -50.
    EXPECT_DOUBLE_EQ(backgrounds[1].z1, 0);
    // The white material comes after this rectangle in the text and colours the later ones only.
    ExpectColour(backgrounds[1].material, 0, 0, 0, 0.5f);
    EXPECT_DOUBLE_EQ(backgrounds[2].x1, 2);
    EXPECT_DOUBLE_EQ(backgrounds[2].x2, 3);
    EXPECT_DOUBLE_EQ(backgrounds[2].y2, 5);  // carried over
    ExpectColour(backgrounds[2].material, 1, 1, 1, 1);
    EXPECT_DOUBLE_EQ(backgrounds[3].x2, 3);
}

// Each text breaks one rule: a line of 1024 characters, a text of 640, or a number too large for a
// double. The background reader accepts the long text and the switch number, since they lie
// outside its sections.
TEST(ControlDrawingFile, DamagedAndMissingFilesAddNothing) {
    const struct {
        std::string text;
        bool damagedBackgrounds;  // damaged for the background reader too
    } cases[] = {
        {"line\n0,0 1,1\n" + std::string(1024, ' ') + "\n", true},
        {"text\n0,0 " + std::string(640, 'x') + "\n", false},
        {"switch\n1e999,0 1 1 1\n", false},
        {"material 1e999 0 0 1\n", true},
        {"background\n0,0 1,1e400\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        // A read uses up its stream, so the second reader gets one of its own.
        std::istringstream in(c.text), again(c.text);
        CControlDrawingRecords records;
        int error = -1;
        std::string why;
        ReadControlDrawing(in, kDefault, records, error, &why);
        EXPECT_EQ(error, kReadDamaged);
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with "line ".
        EXPECT_EQ(why.rfind("line ", 0), 0u) << why;
        // In the first text a good line record comes before the damage, and it must not reach the
        // caller either.
        EXPECT_TRUE(records.Empty());
        if (!c.damagedBackgrounds) continue;
        std::vector<LAB_BKGD> backgrounds;
        ReadBackgrounds(again, kDefault, backgrounds, error);
        EXPECT_EQ(error, kReadDamaged);
        EXPECT_TRUE(backgrounds.empty());
    }
    CControlDrawingRecords records;
    int error = -1;
    LoadControlDrawingFile("/nonexistent/panel.txt", kDefault, records, error);
    EXPECT_EQ(error, kReadNoFile);
    std::vector<LAB_BKGD> backgrounds;
    LoadBackgroundFile("/nonexistent/back.txt", kDefault, backgrounds, error);
    EXPECT_EQ(error, kReadNoFile);
}

}  // namespace
