/*
 * Checks the reader of component links: the fields of accepted records, what is kept after a
 * fault, and which faults raise a message box. ReadLinks runs the reader on a string while a
 * recording sink takes the boxes, and returns links, error, reason and boxes together. Points
 * makes the numbered point lines used to test the limit of 50 points a record.
 */
#include "graphics/readers/ComponentLinkFile.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const float kDefault[4] = {0.1f, 0.2f, 0.3f, 1.0f};

// The error starts at -1, a value the tests do not expect, so a reader that never sets it is
// noticed.
struct Read {
    std::vector<LAB_LINK> links;
    int error = -1;
    std::string why;
    std::vector<kt::MessageBoxRequest> boxes;
};

Read ReadLinks(const std::string& text) {
    kt::RecordingMessageBoxSink sink;
    // Installed before the read so that a box lands in the sink; the requests are copied into the
    // result while the sink still exists.
    kt::ScopedMessageBoxSink scoped(&sink);
    std::istringstream in(text);
    Read r;
    ReadComponentLinks(in, kDefault, r.links, r.error, &r.why);
    r.boxes = sink.Shown();
    return r;
}

std::string Points(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += std::to_string(i) + ",1,2\n";
    return text;
}

// A record is a line naming the two ends, a colour line, point lines and a closing empty line. The
// fourth record lacks its closing line and is dropped without an error, hence three links.
TEST(ComponentLinkFile, Records) {
    const Read r = ReadLinks(
        "; spindle to panel\n"
        "spindle 1 control 2 3 4\nmaterial 1 0 0 1\n0,0,0\n10,0,5\n\n"
        "\n"
        "axis 7 io 8 0 0\nnot a colour line\n1,1,1\n2\n\n"  // the colour stays; y and z carried over
        "system 0 machine 1 5 6\nmaterial 0 1 0 1\n" + Points(50) + "\n"
        "io 1 axis 2 0 0\nmaterial 0 0 1 1\n5,5,5\n");  // no empty line: dropped
    EXPECT_EQ(r.error, 0) << r.why;
    EXPECT_TRUE(r.boxes.empty());
    ASSERT_EQ(r.links.size(), 3u);
    const LAB_LINK& a = r.links[0];
    EXPECT_EQ(a.kind1, int(LinkKind::Spindle));
    EXPECT_EQ(a.number1, 1);
    EXPECT_EQ(a.kind2, int(LinkKind::Control));
    EXPECT_EQ(a.number2, 2);
    EXPECT_EQ(a.value1, 3);
    EXPECT_EQ(a.value2, 4);
    EXPECT_FLOAT_EQ(a.material[0], 1);
    ASSERT_EQ(a.points.size(), 2u);
    EXPECT_DOUBLE_EQ(a.points[1].x, 10);
    EXPECT_DOUBLE_EQ(a.points[1].z, 5);
    const LAB_LINK& b = r.links[1];
    EXPECT_EQ(b.kind1, int(LinkKind::Axis));
    EXPECT_EQ(b.kind2, int(LinkKind::Io));
    // The second record's colour line is unreadable, so it keeps the red 1 of the record before,
    // not the 0.1 of kDefault.
    EXPECT_FLOAT_EQ(b.material[0], 1);
    ASSERT_EQ(b.points.size(), 2u);
    EXPECT_DOUBLE_EQ(b.points[1].x, 2);
    // The point line "2" gives x alone; y stays 1 from the point "1,1,1".
    EXPECT_DOUBLE_EQ(b.points[1].y, 1);
    EXPECT_EQ(r.links[2].kind1, int(LinkKind::System));
    EXPECT_EQ(r.links[2].kind2, int(LinkKind::Machine));
    EXPECT_EQ(r.links[2].points.size(), 50u);
}

// Each text starts with a sound record followed by a faulty one. An unknown kind and a 51st point
// also raise a box; the other faults are reported through the error and the reason alone.
TEST(ComponentLinkFile, RefusedRecords) {
    const std::string good = "spindle 1 control 2 0 0\nmaterial 1 1 1 1\n0,0,0\n\n";
    const struct {
        const char* name;
        std::string text;
        bool box;
    } cases[] = {
        {"an unknown kind", good + "spindle 1 motor 2 0 0\nmaterial 1 1 1 1\n0,0,0\n\n", true},
        {"51 points", good + "io 1 axis 2 0 0\nmaterial 1 1 1 1\n" + Points(51) + "\n", true},
        {"the end after the first line", good + "io 1 axis 2 0 0\n", false},
        {"a line over 1023 characters", good + std::string(1024, '1') + "\n", false},
        {"a number beyond the range", good + "io 1 axis 2 0 0\nmaterial 1 1 1 1\n1e999,0,0\n\n", false},
    };
    for (const auto& c : cases) {
        const Read r = ReadLinks(c.text);
        EXPECT_EQ(r.error, 1) << c.name;
        // rfind with position 0 matches at the start only, so this tests for a prefix.
        EXPECT_EQ(r.why.rfind("line ", 0), 0u) << c.name << ": " << r.why;
        EXPECT_EQ(r.links.size(), 1u) << c.name;  // the record before the fault stays
        // Has to stop the test on a mismatch, because the box is indexed below.
        ASSERT_EQ(r.boxes.size(), c.box ? 1u : 0u) << c.name;
        if (c.box) {
            EXPECT_EQ(r.boxes[0].text.rfind("link.txt error\n\"", 0), 0u) << c.name;
            EXPECT_EQ(r.boxes[0].text.back(), '"') << c.name;
        }
    }
    const Read unknown = ReadLinks(cases[0].text);
    // The box quotes the whole offending line, not just the unknown word.
    EXPECT_EQ(unknown.boxes.at(0).text, "link.txt error\n\"spindle 1 motor 2 0 0\"");

    // Two links are there beforehand to show that a file that cannot be opened leaves the array's
    // size alone.
    std::vector<LAB_LINK> links(2);
    int error = -1;
    LoadComponentLinkFile("/nonexistent/link.txt", kDefault, links, error);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(links.size(), 2u);
}

}  // namespace
