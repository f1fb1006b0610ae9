// The cutter record of the tool library file and the geometry its lists are built from.
#include "models3d/machine/MillingCutter.h"
#include "models3d/machine/tests/TempFolder.h"

#include "common/IniStore.h"
#include "state/ControllerGlobals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Sets just what the geometry tests vary; the other fields keep the values given by the
// constructor.
CMillingCutter Tool(int type, double d, double l) {
    CMillingCutter c;
    c.m_type = type;
    c.m_diameter = d;
    c.m_length = l;
    return c;
}

}  // namespace

TEST(ToolLibraryFile, WholeRecordsAreReadAndATrailingPartIsIgnored) {
    TempFolder folder;
    CMillingCutter a, b;
    a.m_toolNumber = 7;
    a.SetName("face mill 63");
    a.m_type = CMillingCutter::FACE;
    b.m_toolNumber = 8;
    const std::string two = a.RecordBytes() + b.RecordBytes();
    // A record takes 240 bytes, so the 20 extra bytes in the second case are too few for a third
    // tool.
    ASSERT_EQ(two.size(), 480u);
    const struct {
        std::string bytes;
        size_t tools;
    } cases[] = {{two, 2}, {two + std::string(20, 'x'), 2}, {"", 0}};
    for (const auto& c : cases) {
        CMillingToolLibrary lib;
        EXPECT_EQ(lib.Load(folder.File("tool.lib", c.bytes)), int(c.tools));
        ASSERT_EQ(lib.m_tools.size(), c.tools);
    }
    CMillingToolLibrary missing;
    // An absent file gives 0, the same answer as an empty one, so the result cannot tell the two
    // apart.
    EXPECT_EQ(missing.Load(folder.Path() + "/none.lib"), 0);

    CMillingToolLibrary lib;
    lib.Load(folder.File("tool.lib", two));
    EXPECT_EQ(lib.m_tools[0]->Name(), "face mill 63");
    EXPECT_EQ(lib.m_tools[0]->m_type, CMillingCutter::FACE);
    // Find goes by tool number and hands out the library's own object, not a copy. The pointer is
    // good for as long as the library keeps that tool.
    EXPECT_EQ(lib.Find(8), lib.m_tools[1].get());
    // Saved back, the bytes are the same.
    ASSERT_EQ(lib.Save(folder.Path() + "/back.lib"), 1);
    CMillingToolLibrary back;
    EXPECT_EQ(back.Load(folder.Path() + "/back.lib"), 2);
    EXPECT_EQ(back.Bytes(), two);
    // Save does not create missing folders; it answers 0.
    EXPECT_EQ(lib.Save(folder.Path() + "/no/such/folder/tool.lib"), 0);
    // A library file made read-only stays as it was.
    const std::string locked = folder.File("locked.lib", "old");
    // This replaces the whole set of permissions, leaving the owner's read right as the single
    // one.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    EXPECT_EQ(lib.Save(locked), 0);
    // The content is read back because a 0 alone would not show whether the file had been emptied
    // before the save failed.
    std::string kept;
    ASSERT_TRUE(kt::ReadWholeFile(locked, kept));
    EXPECT_EQ(kept, "old");
}

TEST(ToolLibraryFile, RecordLayoutUnusedBytesAndLongNames) {
    CMillingCutter c;
    c.m_toolNumber = 0x01020304;
    c.m_diameter = 63.0;
    // List ids that are not zero, so that the test would notice if they reached the record.
    c.m_bodyList = 55;
    c.m_holderList = 66;
    std::string bytes = c.RecordBytes();
    int number;
    double diameter;
    // The values are copied out with memcpy because a position inside a string need not be aligned
    // for an int or a double.
    std::memcpy(&number, &bytes[56], 4);
    std::memcpy(&diameter, &bytes[168], 8);
    EXPECT_EQ(number, 0x01020304);
    EXPECT_EQ(diameter, 63.0);
    // Nothing is kept at these offsets. They must come out as zero and not as leftover memory, so
    // that the bytes depend on the tool alone.
    for (size_t at : {0u, 4u, 60u, 156u, 184u, 188u})
        EXPECT_EQ(bytes.substr(at, 4), std::string(4, '\0')) << at;
    // Garbage where nothing is kept, and a name that fills its 64 bytes.
    for (size_t at : {0u, 4u, 60u, 156u, 184u, 188u}) bytes.replace(at, 4, "\xde\xad\xbe\xef");
    // The name takes bytes 92 to 155. Filled completely, it has no terminating zero inside the
    // field, and reading must not run on into the next one: the name is cut to 63 characters.
    bytes.replace(92, 64, std::string(64, 'N'));
    CMillingCutter read;
    read.ReadRecord(reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(read.m_bodyList, 0u);
    EXPECT_EQ(read.m_holderList, 0u);
    EXPECT_EQ(read.Name(), std::string(63, 'N'));
    EXPECT_EQ(read.m_toolNumber, 0x01020304);
    EXPECT_EQ(read.m_diameter, 63.0);
    // The first 92 bytes end just before the name, so the altered name does not disturb the
    // comparison. The garbage at offsets 0, 4 and 60 must have turned back into zeros.
    EXPECT_EQ(read.RecordBytes().substr(0, 92), c.RecordBytes().substr(0, 92));
    // A copy never shares lists.
    CMillingCutter copy(c);
    EXPECT_EQ(copy.m_bodyList, 0u);
    EXPECT_EQ(copy.m_diameter, 63.0);
    // The two ids are made up, so they are cleared before the cutter is destroyed.
    c.m_bodyList = c.m_holderList = 0;
}

TEST(MillingCutter, SpindleAngleSteps) {
    const struct {
        int state;
        double angles[3];
    } cases[] = {{1, {19, 348, 317}}, {0, {19, 19, 19}}, {2, {19, -310, -279}}};
    // A step is 31 degrees, and the state gives its direction. State 1 counts down: 19 - 31 = -12,
    // kept as 348, then 317. State 2 counts up: 19 + 31 = 50, kept as 50 - 360 = -310, then -279.
    // State 0 leaves the angle at the 19 it is constructed with.
    for (const auto& c : cases) {
        const int saved = g_SpindleState.exchange(c.state);
        CMillingCutter cutter;
        for (double expected : c.angles) {
            EXPECT_DOUBLE_EQ(cutter.m_spindleAngle, expected) << c.state;
            cutter.AdvanceSpindleAngle();
        }
        g_SpindleState = saved;
    }
}

TEST(MillingCutter, FluteLayersAndShanks) {
    const std::vector<CMillingCutter::FluteLayer> ball = Tool(CMillingCutter::BALL, 10, 80).FluteLayers();
    // The top layer at 58.333 equals two thirds of the length (53.333) plus the radius 5. The
    // layers below it lie 1 apart, index 56 at z = 57, and the last one goes to the exact end
    // instead of 58. Its angle of 174 is 58 x 3 degrees.
    ASSERT_EQ(ball.size(), 58u);
    EXPECT_NEAR(ball.back().z, 58.333, 0.001);
    EXPECT_DOUBLE_EQ(ball[56].z, 57.0);
    EXPECT_NEAR(ball[0].scale, 0.6, 1e-12);  // sqrt(1 - 0.8^2) at z = 1
    EXPECT_DOUBLE_EQ(ball.back().angle, 174.0);
    EXPECT_EQ(Tool(CMillingCutter::FLAT, 10, 90).FluteLayers().size(), 61u);
    // No size and an absurd size both give an empty list; stepping through 1e300 in units of 1
    // would never end. A face mill has no flute layers at any size, so callers must cope with an
    // empty list.
    EXPECT_TRUE(Tool(CMillingCutter::BALL, 0, 0).FluteLayers().empty());
    EXPECT_TRUE(Tool(CMillingCutter::BALL, 1e300, 1e300).FluteLayers().empty());
    EXPECT_TRUE(Tool(CMillingCutter::FACE, 63, 80).FluteLayers().empty());

    // The shank runs down from 0, and the body takes the rest of the length: 70 + 50 = 120 for the
    // tap, 30 + 30 = 60 for the face mill. The flat tool's shank is a third of its length, 90 / 3
    // = 30.
    const CMillingCutter tap = Tool(CMillingCutter::TAPPING, 10, 120);
    EXPECT_EQ(tap.ShankSpan().top, 0.0);
    EXPECT_EQ(tap.ShankSpan().bottom, -70.0);
    EXPECT_EQ(tap.BodyHeight(), 50.0);
    const CMillingCutter face = Tool(CMillingCutter::FACE, 63, 60);
    EXPECT_EQ(face.ShankSpan().radius, 25.0);
    EXPECT_EQ(face.ShankSpan().bottom, -30.0);
    EXPECT_EQ(face.BodyHeight(), 30.0);
    EXPECT_DOUBLE_EQ(Tool(CMillingCutter::FLAT, 16, 90).ShankSpan().bottom, -30.0);
    // The gullet is deepest at step 40; step 50 is the insert seat.
    const CMillingCutter shoulder = Tool(CMillingCutter::SHOULDER, 63, 80);
    // The outline starts at 30. The gullet cuts in by 90 / 7 = 12.857, the insert seat by the
    // slightly smaller 80 / 7 = 11.429.
    EXPECT_DOUBLE_EQ(shoulder.ToothOutlineRadius(0), 30.0);
    EXPECT_NEAR(shoulder.ToothOutlineRadius(40), 30.0 - 12.857, 0.001);
    EXPECT_NEAR(shoulder.ToothOutlineRadius(50), 30.0 - 80.0 / 7.0, 1e-12);
    EXPECT_STREQ(CMillingCutter::TypeKey(7), "FACE");
    // A type without a key gives null, which a caller must test for before using the result as
    // text.
    EXPECT_EQ(CMillingCutter::TypeKey(8), nullptr);
}
