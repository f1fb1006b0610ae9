/*
 * Checks what CEDevice makes of a picture folder without drawing it: description, parts, frames,
 * extents, errors and log lines. A test writes its files with PictureFolder, passes the folder to
 * Load and reads the picture back; several start from WholePicture and change or damage one file.
 * The log sink is shared by all pictures, so a CLogRecorder has to exist before the load whose
 * lines it should catch. Arc division and frame file parsing are tested directly through static
 * functions, with no folder.
 */
#include "lab/picture/EDevice.h"
#include "lab/picture/tests/PictureFolder.h"
#include "graphics/readers/tests/BmpTestFile.h"

#include <gtest/gtest.h>

#include <sstream>

using kt_test::Files;
using kt_test::PictureFolder;

namespace {

// Collects the log lines of the pictures while it lives.
class CLogRecorder {
public:
    // The sink holds `this`, so the recorder must stay where it was made, and the destructor has
    // to clear the sink before `lines` is gone.
    CLogRecorder() {
        CEDevice::SetLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~CLogRecorder() { CEDevice::SetLogSink(nullptr); }
    bool Has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Drops the load's result and returns the picture, so a test that writes Load(...)->LoadPicture()
// loads twice and checks the second result.
CEDevice* Load(CEDevice& picture, const std::string& folder, bool twoD = true) {
    picture.SetSource("TEST_DEVICE", 3, 4, folder);
    if (twoD) picture.Set2D();
    picture.LoadPicture();
    return &picture;
}

// knob.TXT and lamp.CIR are written to disk in lower case, so loading this picture also shows that
// file names match whatever their case.
const char kDescription[] =
    "[GENERAL]\nACTION=3\nTEXNUM=1\nFILENUM=3\nOFFSETX=1\nOFFSETY=2\nOFFSETZ=0.5\nPOWERNUM=2\nROTATE=90\nATTACH=4\n"
    "[TEX]\nFILE1=skin.bmp\n"
    "[FILE]\nFILE1=body.cir\nFILE2=knob.TXT\nFILE3=lamp.CIR\n";

Files WholePicture() {
    return {
        {"infor2D.txt", kDescription},
        {"body.cir", "background\n-10,-20 10,20\ncircle\n0,25 -3\n"},
        {"knob.txt", "facet normal 0 0 1\ntexid 1\ntexvertex 0 0 0 0 -1\ntexvertex 1 0 4 0 -1\n"
                     "texvertex 1 1 4 4 6\n"},
        {"lamp.cir", "arc\n30,0 2 350 10\n"},
        {"action2D1.txt", "; first frame\n1 1 1 1 1 0.1 0.2 0.3 1 0\n 2 0 0 0 1 0 0 0 1 0\n2 0.5 0.5 0.5 1 0 0 0 1 3\n"},
        {"action2D2.txt", "3 1 0 0 1 0 0 0 1 1\n0 1 1 1 1 0 0 0 1 0\n9\n"},
    };
}

TEST(EDevice, LoadsDescriptionPartsFramesAndExtents) {
    Files files = WholePicture();
    CLogRecorder log;
    const std::string dir = PictureFolder("whole", files);
    // Without this file the missing texture would add a second log line and break the count of one
    // below.
    kt_test::WriteBmp(dir + "/skin.bmp", kt_test::MakeBmp(2, 2, [](int, int) -> std::array<int, 3> { return {1, 2, 3}; }));
    CEDevice picture;
    Load(picture, dir);
    ASSERT_TRUE(picture.IsLoaded()) << picture.GetLoadError();
    EXPECT_EQ(picture.GetTypeName(), "TEST_DEVICE");
    EXPECT_EQ(picture.GetClassNumber(), 3);
    EXPECT_EQ(picture.GetFrameCount(), 3);
    EXPECT_EQ(picture.GetPartCount(), 3);
    EXPECT_EQ(picture.GetTextureCount(), 1);
    EXPECT_EQ(picture.GetPowerCount(), 2);
    EXPECT_DOUBLE_EQ(picture.GetRotate(), 90);
    EXPECT_EQ(picture.GetAttach(), 3);
    // Only the missing third frame file is worth a line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Has("action2D3.txt"));

    // Drawings widen x and y (the disc by its radius, the arc by its own), the facet model z too;
    // then the offsets move it all.
    const double* e = picture.GetExtent();
    // Left and top edges traced: the background starts at x = -10 and OFFSETX makes it -9; the
    // disc at y = 25 has radius 3 despite the minus sign, so the top is 28, and 30 with OFFSETY.
    const double expected[6] = {-10 + 1, -20 + 2, -1 + 0.5, 32 + 1, 28 + 2, 6 + 0.5};
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(e[k], expected[k]) << k;
    double box[4];
    picture.GetBoundingRect(box);
    EXPECT_DOUBLE_EQ(box[0], -9);
    EXPECT_DOUBLE_EQ(box[3], 30);

    // A frame's extent is that of the last part it shows (lines naming no part count for nothing).
    double min[3], max[3];
    ASSERT_TRUE(picture.GetFrameExtent(1, min, max));
    EXPECT_DOUBLE_EQ(min[0], 0 + 1);
    EXPECT_DOUBLE_EQ(max[1], 4 + 2);
    EXPECT_DOUBLE_EQ(max[2], 6 + 0.5);
    ASSERT_TRUE(picture.GetFrameExtent(2, min, max));
    EXPECT_DOUBLE_EQ(min[0], 28 + 1);
    // Frame 3 has no file but is within ACTION=3: the call succeeds with an extent of zeros, not
    // even moved by the offsets. Frame 4 is past the count and fails.
    ASSERT_TRUE(picture.GetFrameExtent(3, min, max));
    EXPECT_DOUBLE_EQ(min[0], 0);
    EXPECT_DOUBLE_EQ(max[0], 0);
    EXPECT_FALSE(picture.GetFrameExtent(4, min, max));

    // SetFrame and SelectFrame count from 1, GetCurrentFrame from 0. A number out of range returns
    // 0 and leaves the current frame alone.
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
    EXPECT_EQ(picture.SetFrame(3), 1);
    EXPECT_EQ(picture.GetCurrentFrame(), 2);
    EXPECT_EQ(picture.SetFrame(4), 0);
    EXPECT_EQ(picture.SetFrame(0), 0);
    EXPECT_EQ(picture.GetCurrentFrame(), 2);
    EXPECT_EQ(picture.SelectFrame(1), 1);
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
}

TEST(EDevice, TheOtherFileSetWithoutThe2DFlag) {
    const std::string dir = PictureFolder("solid", {{"infor.txt", "[GENERAL]\nACTION=1\nFILENUM=1\n[FILE]\nFILE1=a.cir\n"},
                                                    {"action1.txt", "1 1 1 1 1 0 0 0 1 0\n"},
                                                    {"a.cir", "line\n0,0 5,5\n"}});
    CEDevice picture;
    Load(picture, dir, false);
    EXPECT_TRUE(picture.IsLoaded()) << picture.GetLoadError();
    EXPECT_FALSE(picture.Is2D());
    EXPECT_EQ(picture.GetAttach(), -1000000);  // no ATTACH
    CEDevice flat;
    CLogRecorder log;
    // The same folder with the flag set: infor.txt is not used in place of the missing
    // infor2D.txt.
    Load(flat, dir, true);
    EXPECT_FALSE(flat.IsLoaded());
    EXPECT_NE(flat.GetLoadError().find("infor2D.txt"), std::string::npos);
}

// Damaged pictures: not loaded, the error names the file, one log line, drawn as a box.
TEST(EDevice, DamagedPicturesAreRefused) {
    struct Case {
        const char* what;
        std::string file, text, inError;
    };
    const std::string longLine(1024, '1');
    // The counts are each one past their limit (21 frames, 51 parts, 21 textures), and 1e999
    // overflows a double. An empty text stands for a description file that is absent.
    const Case cases[] = {
        {"no description", "infor2D.txt", "", "infor2D.txt: cannot be read"},
        {"no frames", "infor2D.txt", "[GENERAL]\nACTION=0\nFILENUM=3\n", "ACTION"},
        {"too many frames", "infor2D.txt", "[GENERAL]\nACTION=21\nFILENUM=3\n", "more than 20 frames"},
        {"no parts", "infor2D.txt", "[GENERAL]\nACTION=3\n", "FILENUM"},
        {"too many parts", "infor2D.txt", "[GENERAL]\nACTION=3\nFILENUM=51\n", "more than 50 parts"},
        {"too many textures", "infor2D.txt", "[GENERAL]\nACTION=3\nFILENUM=3\nTEXNUM=21\n", "more than 20 textures"},
        {"drawing line too long", "body.cir", "line\n" + longLine + "\n", "body.cir: line 2"},
        {"drawing text too long", "lamp.CIR", "text\n0,0 " + std::string(640, 'x') + "\n", "lamp.CIR: line 2"},
        {"facet keyword too long", "knob.TXT", "facetnormalfacetnormal 0 0 1\n", "knob.TXT: line 1"},
        {"frame line too long", "action2D2.txt", "1 " + std::string(260, '0') + "\n", "action2D2.txt: line 1"},
        {"frame number not finite", "action2D1.txt", "1 1e999\n", "action2D1.txt: line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files files = WholePicture();
        bool replaced = false;
        // The file is renamed to the spelling used in the description, which the error must
        // repeat. `replaced` catches a row that matches no file and would test an undamaged
        // picture.
        for (auto& [name, text] : files)
            if (name == c.file || (c.file == "lamp.CIR" && name == "lamp.cir") || (c.file == "knob.TXT" && name == "knob.txt")) {
                name = c.file;
                text = c.text;
                replaced = true;
            }
        ASSERT_TRUE(replaced);
        // Relies on WholePicture listing infor2D.txt first.
        if (c.text.empty()) files.erase(files.begin());
        CLogRecorder log;
        CEDevice picture;
        EXPECT_EQ(Load(picture, PictureFolder("damaged", files))->LoadPicture(), 0);
        EXPECT_FALSE(picture.IsLoaded());
        EXPECT_NE(picture.GetLoadError().find(c.inError), std::string::npos) << picture.GetLoadError();
        EXPECT_TRUE(log.Has("not loaded: "));
        EXPECT_GE(picture.GetFrameCount(), 1);
        double box[4];
        picture.GetBoundingRect(box);
        EXPECT_LT(box[0], box[2]);
        EXPECT_LT(box[1], box[3]);
    }
}

TEST(EDevice, MissingFilesLeaveEmptyPartsAndFrames) {
    const std::string dir = PictureFolder(
        "missing", {{"infor2D.txt", "[GENERAL]\nACTION=2\nTEXNUM=1\nFILENUM=3\n[TEX]\nFILE1=gone.bmp\n"
                                    "[FILE]\nFILE1=a.cir\nFILE2=gone.cir\nFILE3=a.dxf\n"},
                    {"a.cir", "line\n0,0 5,5\n"},
                    {"a.dxf", "line\n0,0 50,50\n"},
                    {"action2D1.txt", "1 1 1 1 1 0 0 0 1 0\n2 1 1 1 1 0 0 0 1 0\n3 1 1 1 1 0 0 0 1 0\n"}});
    CLogRecorder log;
    CEDevice picture;
    EXPECT_EQ(Load(picture, dir)->LoadPicture(), 1);
    EXPECT_TRUE(log.Has("gone.bmp"));
    EXPECT_TRUE(log.Has("gone.cir"));
    EXPECT_TRUE(log.Has("a.dxf"));
    EXPECT_TRUE(log.Has("action2D2.txt"));
    // Index 3 is the largest x; a.dxf would have made it 50.
    EXPECT_DOUBLE_EQ(picture.GetExtent()[3], 5);  // the part of unknown kind adds nothing
    EXPECT_EQ(picture.GetFrameCount(), 2);
}

TEST(EDevice, AFailedReloadKeepsThePicture) {
    CLogRecorder log;
    const std::string dir = PictureFolder("reload", WholePicture());
    CEDevice picture;
    ASSERT_EQ(Load(picture, dir)->LoadPicture(), 1);
    picture.SetFrame(2);
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // the reload. ACTION=99 is over the limit of 20.
    std::ofstream(dir + "/infor2D.txt") << "[GENERAL]\nACTION=99\n";
    EXPECT_EQ(picture.LoadPicture(), 0);
    // The old frames and the chosen frame survive, so IsLoaded can be true while GetLoadError is
    // not empty.
    EXPECT_TRUE(picture.IsLoaded());
    EXPECT_EQ(picture.GetFrameCount(), 3);
    EXPECT_EQ(picture.GetCurrentFrame(), 1);
    EXPECT_FALSE(picture.GetLoadError().empty());
}

TEST(EDevice, ArcSegments) {
    // The counts fit one segment per 15 degrees, rounded down, at least 1 and at most 24: 45 gives
    // 3, 10 gives 1, 720 gives 24. An end below the start gains one turn: 350 to 10 sweeps 20, but
    // 10 to -400 is still -50 and gives no segments.
    const struct {
        double start, end;
        int segments;
        double sweep;
    } cases[] = {
        {350, 10, 1, 20}, {0, 10, 1, 10}, {0, 45, 3, 45}, {0, 360, 24, 360}, {0, 720, 24, 720}, {90, 0, 18, 270},
        {10, -400, 0, -50},
    };
    for (const auto& c : cases) {
        double sweep = 0;
        EXPECT_EQ(CEDevice::ArcSegments(c.start, c.end, sweep), c.segments) << c.start << " to " << c.end;
        // The sweep is compared only where there is something to draw.
        if (c.segments > 0) {
            EXPECT_DOUBLE_EQ(sweep, c.sweep);
        }
    }
}

TEST(EDevice, FrameFileLines) {
    struct Case {
        const char* text;
        std::vector<int> parts;
        int lastMode;
        float lastRed;
    };
    const Case cases[] = {
        {"", {}, 0, 0},
        {"\n ; blank first\n;comment\n 3 1 1 1 1 0 0 0 1 2\n", {}, 0, 0},
        {"1 0.5 0 0 1 0 0 0 1 2\n2\n", {1, 2}, 2, 0.5f},  // omitted fields keep the line before's
        {"x 1 1 1 1 0 0 0 1 0\n4 0.25\r\n", {4}, 0, 0.25f},
        {"\t5 1 1 1 1 0 0 0 1 1\n", {5}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        std::vector<CEDeviceFrameLine> lines;
        ASSERT_TRUE(CEDevice::ReadFrameFile(in, lines, nullptr));
        ASSERT_EQ(lines.size(), c.parts.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].part, c.parts[i]);
        // back() on an empty vector is undefined, and the first two rows have no lines.
        if (!lines.empty()) {
            EXPECT_EQ(lines.back().mode, c.lastMode);
            EXPECT_FLOAT_EQ(lines.back().colour[0], c.lastRed);
        }
    }
}

}  // namespace
