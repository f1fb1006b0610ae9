/*
 * Checks the drawing reader on small texts and compares the records it returns. Keyword lines open
 * sections, data lines add records to the vector of their kind, and "offset" and "material" lines
 * change the state applied to later records. A field missing from a data line is taken from the
 * previous record of that kind, so the order of lines matters. Damage anywhere makes the read fail
 * as a whole and leaves the caller's records unchanged. Helpers for double-byte text and for
 * loading by path are covered at the end.
 */
#include "graphics/readers/DrawingFile.h"

#include "graphics/readers/tests/ColourExpect.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

const float kDefault[4] = {0.0f, 0.0f, 0.0f, 0.5f};

// Without errorOut the helper itself expects kReadDone, so a test that just looks at the records
// also proves that the text was accepted. With errorOut the code is handed over unchecked.
CDrawingRecords Read(const std::string& text, int* errorOut = nullptr) {
    std::istringstream in(text);
    CDrawingRecords records;
    int error = -1;
    ReadDrawing(in, kDefault, records, error);
    if (errorOut) *errorOut = error;
    else EXPECT_EQ(error, kReadDone);
    return records;
}

// One text runs through the sections of this form, with a comment, a blank line, words after a
// keyword and a "\r\n" line end mixed in, none of which may disturb the records.
TEST(DrawingFile, EveryDataLineKind) {
    const CDrawingRecords r = Read(
        "; a comment\n"
        "\n"
        "line\n1,2 3,4\n"
        "dline\n5,6 7,8\n"
        "line2 anything after the keyword\n0,0 1,1\n"
        "line3\n0,0 2,2\n"
        "circle\n5,6 -3\n9,9 2\n"
        "arc\n1,1 4 350 10\n"
        "solid\n0,0 1,0 1,1 0,1\n"
        "background\n-1,-2 3,4\r\n"
        "text\n1,2 A$B 7\n"
        "atext\n3,4,90 V 2.5\n");
    ASSERT_EQ(r.lines.size(), 4u);
    // In file order these are "line", "dline", "line2" and "line3". The last gives 4, not 3, so
    // the digit in the keyword is not the style.
    const int styles[4] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.lines[i].style, styles[i]) << i;
    EXPECT_DOUBLE_EQ(r.lines[0].x1, 1);
    EXPECT_DOUBLE_EQ(r.lines[0].y1, 2);
    EXPECT_DOUBLE_EQ(r.lines[0].x2, 3);
    EXPECT_DOUBLE_EQ(r.lines[0].y2, 4);
    ExpectColour(r.lines[0].material, 0, 0, 0, 0.5f);
    ASSERT_EQ(r.circles.size(), 2u);
    EXPECT_DOUBLE_EQ(r.circles[0].x, 5);
    // A negative radius is kept with its sign.
    EXPECT_DOUBLE_EQ(r.circles[0].radius, -3);
    EXPECT_DOUBLE_EQ(r.circles[1].radius, 2);
    ASSERT_EQ(r.arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(r.arcs[0].radius, 4);
    // The arc runs from 350 to 10, past zero. Both angles stay as written: they are neither
    // swapped nor brought into rising order.
    EXPECT_FLOAT_EQ(r.arcs[0].start, 350);
    EXPECT_FLOAT_EQ(r.arcs[0].end, 10);
    ASSERT_EQ(r.solids.size(), 1u);
    // Corners keep the order of the line: index 2 is "1,1" and index 3 is "0,1".
    EXPECT_DOUBLE_EQ(r.solids[0].corners[2][0], 1);
    EXPECT_DOUBLE_EQ(r.solids[0].corners[3][1], 1);
    ASSERT_EQ(r.backgrounds.size(), 1u);
    EXPECT_DOUBLE_EQ(r.backgrounds[0].x1, -1);
    // This is the last number before "\r\n", so the carriage return must not spoil it.
    EXPECT_DOUBLE_EQ(r.backgrounds[0].y2, 4);
    ASSERT_EQ(r.texts.size(), 2u);
    // A blank ends the text field, so the file writes "$" for a blank inside a text. The control
    // drawing form leaves the "$" as it is.
    EXPECT_EQ(r.texts[0].text, "A B");
    EXPECT_FLOAT_EQ(r.texts[0].height, 7);
    EXPECT_FLOAT_EQ(r.texts[0].angle, 0);
    EXPECT_EQ(r.texts[0].list, -1);
    EXPECT_EQ(r.texts[1].text, "V");
    EXPECT_FLOAT_EQ(r.texts[1].angle, 90);
    EXPECT_FLOAT_EQ(r.texts[1].height, 2.5f);
}

// Fields a line leaves out keep what the entry of that kind before had.
TEST(DrawingFile, CarryOverOfMissingFields) {
    // A text and the check of its records. The checks use at(), which throws if a record is
    // missing, so a short result fails the test and reads nothing out of range.
    struct Case {
        const char* text;
        std::function<void(const CDrawingRecords&)> check;
    };
    const Case cases[] = {
        {"text\n0,0 A\n", [](const CDrawingRecords& r) { EXPECT_FLOAT_EQ(r.texts.at(0).height, 5.0f); }},
        {"text\n0,0 A 7\n1,1 B\n",
         [](const CDrawingRecords& r) {
             // "1,1 B" has no height: it takes 7 from the text before it, not the starting 5.
             EXPECT_FLOAT_EQ(r.texts.at(1).height, 7.0f);
             EXPECT_EQ(r.texts.at(1).text, "B");
         }},
        {"text\n0,0 A 7\n1,1\n", [](const CDrawingRecords& r) { EXPECT_EQ(r.texts.at(1).text, "A"); }},
        {"text\n0,0 A\natext\n0,0,90 B 3\ntext\n1,1 C\n",
         [](const CDrawingRecords& r) {
             EXPECT_FLOAT_EQ(r.texts.at(0).angle, 0.0f);
             // "text" and "atext" share one vector and one previous record, so the plain text
             // after an "atext" takes over its angle of 90 as well as its height.
             EXPECT_FLOAT_EQ(r.texts.at(2).angle, 90.0f);
             EXPECT_FLOAT_EQ(r.texts.at(2).height, 3.0f);
         }},
        // An omitted coordinate keeps the previous entry's value, which gets the offset again.
        {"offset 0 5 0\nline\n1,1 2,2\n3,3 4\n",
         [](const CDrawingRecords& r) {
             EXPECT_DOUBLE_EQ(r.lines.at(0).y1, 6);
             EXPECT_DOUBLE_EQ(r.lines.at(1).x1, 3);
             EXPECT_DOUBLE_EQ(r.lines.at(1).y1, 8);
             EXPECT_DOUBLE_EQ(r.lines.at(1).x2, 4);
             // The offset adds up here: y2 was 2 + 5 = 7 in the first line, is missing in the
             // second, and becomes 7 + 5 = 12. The y1 above was written out, so it is just 3 + 5 =
             // 8.
             EXPECT_DOUBLE_EQ(r.lines.at(1).y2, 12);
         }},
        // A malformed field stops the line there.
        {"circle\n1,1 4\n2;2 9\n",
         [](const CDrawingRecords& r) {
             EXPECT_DOUBLE_EQ(r.circles.at(1).x, 2);
             // "2;2 9" gives x = 2 and then stops at the semicolon, so y and the radius come from
             // the circle before. Such a line is not damage: Read still expects kReadDone.
             EXPECT_DOUBLE_EQ(r.circles.at(1).y, 1);
             EXPECT_DOUBLE_EQ(r.circles.at(1).radius, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.check(Read(c.text));
    }
}

TEST(DrawingFile, OffsetsAndMaterials) {
    const CDrawingRecords r = Read(
        "material 1 0 0 1\n"           // before any section: the lines
        "offset 5 5 1\n"
        "line\n1,1 2,2\n"
        "circle\nmaterial 0 1 0 1\n0,0 1\n"
        "switch\nmaterial 0 0 1 1\n0,0 1,1\n"  // ignored, data and colour alike
        "line\n0,0 1,1\n"
        "atext\nmaterial 0.5 0.5 0.5 1\n0,0,45 X\n"
        "text\n0,0 Y\n"
        "background\n0,0 1,1\n");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(r.lines[0].x1, 6);
    // The offset is added to both ends: 1 + 5 = 6 above and 2 + 5 = 7 here. The depth is the
    // offset's third number alone, as data lines carry no z.
    EXPECT_DOUBLE_EQ(r.lines[0].y2, 7);
    EXPECT_DOUBLE_EQ(r.lines[0].z1, 1);
    EXPECT_DOUBLE_EQ(r.lines[0].z2, 1);
    ExpectColour(r.lines[0].material, 1, 0, 0, 1);
    // Still red: the colours set under "circle" and "switch" didn't touch the one for lines.
    ExpectColour(r.lines[1].material, 1, 0, 0, 1);
    ExpectColour(r.circles.at(0).material, 0, 1, 0, 1);
    EXPECT_DOUBLE_EQ(r.circles[0].z, 1);
    ExpectColour(r.texts.at(0).material, 0.5f, 0.5f, 0.5f, 1);
    // Texts of both sections share one colour, so the grey set under "atext" holds for "text" too.
    // In the control drawing form the same line would colour the lines instead.
    ExpectColour(r.texts.at(1).material, 0.5f, 0.5f, 0.5f, 1);
    ExpectColour(r.backgrounds.at(0).material, 0, 0, 0, 0.5f);
}

// Read also expects kReadDone here, so unknown or misplaced lines are skipped without being
// reported as damage.
TEST(DrawingFile, LinesThatAddNothing) {
    // Data before any section, keywords in another case, and the data of ignored sections.
    EXPECT_TRUE(Read("1,1 2,2\nLINE\n3,3 4,4\nled\n0,0 1\nterminal\n0,0 1 2 3\n;line\n").Empty());
}

TEST(DrawingFile, DamagedFilesAddNothing) {
    const std::string longText(640, 'x');
    const std::string cases[] = {
        "line\n0,0 1,1\n" + std::string(1024, ' ') + "\n",
        "text\n0,0 " + longText + " 3\n",
        "line\n1e999,0 1,1\n",
        "offset 1e999 0 0\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        std::istringstream in(text);
        CDrawingRecords records;
        // A record from before the read shows that a failed read neither clears the caller's set
        // nor adds to it, although the first text holds a good line ahead of the damage.
        records.lines.push_back(LAB_LINE());
        int error = -1;
        std::string why;
        ReadDrawing(in, kDefault, records, error, &why);
        EXPECT_EQ(error, kReadDamaged);
        EXPECT_NE(why.find("line "), std::string::npos) << why;
        EXPECT_EQ(records.lines.size(), 1u);
        EXPECT_TRUE(records.texts.empty());
    }
    // The longest line and text the format allows are read.
    const CDrawingRecords r = Read("text\n0,0 " + std::string(639, 'y') + " 3\n" + "line\n0,0 1," +
                                   std::string(1023 - 6, '0') + "\n");
    // The text has 639 characters, one fewer than the damaged case above. In the other section
    // "0,0 1," takes 6 characters and 1017 zeros fill the line up to 1023, again one below the
    // length that is refused.
    EXPECT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.lines.size(), 1u);
}

// The input is the one from the carry-over cases, read with DrawingTextAngle::Zero. The third text
// then gets the angle 0, where the default mode gave 90, but the height of 3 is still carried
// over.
TEST(DrawingFile, TextAngleOfTheMachiningSide) {
    std::istringstream in("text\n0,0 A\natext\n0,0,90 B 3\ntext\n1,1 C\n");
    CDrawingRecords records;
    int error = -1;
    ReadDrawing(in, kDefault, records, error, nullptr, DrawingTextAngle::Zero);
    ASSERT_EQ(records.texts.size(), 3u);
    EXPECT_FLOAT_EQ(records.texts[1].angle, 90.0f);
    EXPECT_FLOAT_EQ(records.texts[2].angle, 0.0f);
    EXPECT_FLOAT_EQ(records.texts[2].height, 3.0f);
}

TEST(DrawingFile, MissingFile) {
    CDrawingRecords records;
    int error = -1;
    LoadDrawingFile("/nonexistent/part.cir", kDefault, records, error);
    EXPECT_EQ(error, kReadNoFile);
    EXPECT_TRUE(records.Empty());
}

TEST(DrawingFile, DoubleByteTexts) {
    EXPECT_FALSE(HasDoubleByteChar("A1 13NO"));
    EXPECT_TRUE(HasDoubleByteChar("\xB5\xE7"));  // a Chinese character in CP936
    // The second byte of this pair is "@", plain ASCII, as CP936 allows. The byte 0x81 must be
    // enough, and it must be found behind a leading "K".
    EXPECT_TRUE(HasDoubleByteChar("K\x81@"));
}

}  // namespace
