// Pictures compiled and drawn in an offscreen GL context.
#include "graphics/readers/tests/BmpTestFile.h"
#include "graphics/tests/GLTestView.h"
#include "lab/picture/EDevice.h"
#include "lab/picture/EDeviceOutlineFont.h"
#include "lab/picture/tests/PictureFolder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>

using kt_test::PictureFolder;

namespace {

const std::string kRoot = std::string(KT_DIST_DIR) + "/bin/Component/";

// Sum of the three channel differences, from 0 to 765, with alpha left out: (153, 178, 204)
// against (255, 0, 0) gives 102 + 178 + 204 = 484.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

std::string Text(const QColor& c) {
    return "(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " + std::to_string(c.blue()) + ")";
}

// Swallows the pictures' log lines while it lives. The destructor sets the sink to null, not back
// to an earlier one, so two sinks must not be nested.
class CQuietLog {
public:
    CQuietLog() { CEDevice::SetLogSink([](const std::string&) {}); }
    ~CQuietLog() { CEDevice::SetLogSink(nullptr); }
};

// The folder serves as the type name too. Set2D has to come before the load, because the flag
// decides whether infor2D.txt or infor.txt is read.
bool LoadPicture(CEDevice& picture, const std::string& folder) {
    picture.SetSource(folder, 0, 0, folder);
    picture.Set2D();
    return picture.LoadPicture() == 1;
}

// The view around a picture's box, square, with a margin.
void ViewAround(CGLTestView& view, const CEDevice& picture) {
    double b[4];
    picture.GetBoundingRect(b);
    const double cx = (b[0] + b[2]) / 2, cy = (b[1] + b[3]) / 2;
    // Half the longer side plus a margin of 4: a box of 20 by 40 gives 24, so the view is 48 units
    // square.
    const double half = std::max(b[2] - b[0], b[3] - b[1]) / 2 + 4;
    view.Begin(cx - half, cy - half, cx + half, cy + half);
}

// The picture drawn alone in the square of 60 units about its origin.
QImage DrawnInSquare(CGLTestView& view, CEDevice& picture) {
    view.Begin(-30, -30, 30, 30);
    picture.Draw(0, 0, 0);
    return view.Grab();
}

// Each row names a point, in the picture's own units, whose colour must clearly change between
// frame 1 and frame 2; the colours themselves are not fixed.
TEST(EDeviceDraw, GeneratedDevicesShowTheirMovingParts) {
    CGLTestView view(320, 320);
    ASSERT_TRUE(view.Ready());
    const struct {
        const char* folder;
        const char* part;
        double x, y;
    } cases[] = {
        {"Breaker/DZ47_63_C10", "toggle", 0, 7},
        {"Breaker/DZ47_63_C10", "contact window", 12.2, 0},
        {"Button/LAY_Green", "cap", -4, 4},
        {"Light/B22", "lens", 0, 4},
        {"Light/B22", "glow beside the ring", 0, 4 + 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.part);
        CEDevice picture;
        ASSERT_TRUE(LoadPicture(picture, kRoot + c.folder)) << picture.GetLoadError();
        ASSERT_EQ(picture.GetFrameCount(), 2);
        QColor seen[2];
        for (int frame = 1; frame <= 2; ++frame) {
            ViewAround(view, picture);
            ASSERT_EQ(picture.SetFrame(frame), 1);
            picture.Draw(0, 0, 0);
            const QImage image = view.Grab();
            seen[frame - 1] = view.At(image, c.x, c.y);
            // The housing is drawn in every frame.
            double b[4];
            picture.GetBoundingRect(b);
            // A point 1.5 units inside the left edge at mid-height. The colour compared with is
            // that of the empty view, so a distance of 30 or less means the housing is missing
            // there.
            EXPECT_GT(Distance(view.At(image, b[0] + 1.5, (b[1] + b[3]) / 2), QColor(153, 178, 204)), 30);
        }
        EXPECT_GT(Distance(seen[0], seen[1]), 80) << Text(seen[0]) << " against " << Text(seen[1]);
    }
}

// Every generated device in each of its frames, side by side, written for a look.
TEST(EDeviceDraw, PictureOfTheGeneratedDevices) {
    const char* folders[] = {"Contactor/CJX2_9_F4", "Breaker/DZ47_63_C10", "Button/LAY_Green", "Light/B22",
                             "Junction/UK_35N"};
    const double width = 360, height = 260, scale = 4;
    CGLTestView view(int(width * scale), int(height * scale));
    ASSERT_TRUE(view.Ready());
    view.Begin(0, 0, width, height);
    double x = 10;
    for (const char* folder : folders) {
        CEDevice picture;
        ASSERT_TRUE(LoadPicture(picture, kRoot + folder)) << picture.GetLoadError();
        double b[4];
        picture.GetBoundingRect(b);
        for (int frame = 1; frame <= picture.GetFrameCount(); ++frame) {
            glPushMatrix();
            // Puts the box's left edge at x and its top 10 units below the upper border, each
            // further frame 125 lower: two frames have their tops at 250 and 125. A picture higher
            // than 125 would run into its next frame.
            glTranslated(x - b[0], height - 10 - (frame - 1) * 125 - b[3], 0);
            picture.SetFrame(frame);
            picture.Draw(0, 0, 0);
            glPopMatrix();
        }
        x += b[2] - b[0] + 12;
    }
    const QImage image = view.Grab();
    const QString folder = QString::fromStdString(std::string(KT_BINARY_DIR) + "/pictures");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + "/components.png"));
}

// A green square carries a quad textured from slot 1, a triangle naming slot 2 although TEXNUM is
// 1, and a triangle of plain vertices. The texture's magenta half must let the green through, and
// the slot 2 triangle must not show.
TEST(EDeviceDraw, TexturesKeyedOutAndTexturedTrianglesBySlot) {
    const std::string dir = PictureFolder(
        "texture",
        {{"infor2D.txt", "[GENERAL]\nACTION=1\nTEXNUM=1\nFILENUM=2\n[TEX]\nFILE1=t.bmp\n[FILE]\nFILE1=back.cir\nFILE2=quad.txt\n"},
         {"back.cir", "background\nmaterial 0 1 0 1\n-20,-20 20,20\n"},
         {"quad.txt",
          "facet normal 0 0 1\ntexid 1\ntexvertex 0 0 -10 -10 1\ntexvertex 1 0 10 -10 1\ntexvertex 1 1 10 10 1\n"
          "facet normal 0 0 1\ntexid 1\ntexvertex 0 0 -10 -10 1\ntexvertex 1 1 10 10 1\ntexvertex 0 1 -10 10 1\n"
          "facet normal 0 0 1\ntexid 2\ntexvertex 0 0 12 -19 1\ntexvertex 1 0 19 -19 1\ntexvertex 1 1 19 -12 1\n"
          "facet normal 0 0 1\nvertex -19 -19 1\nvertex -12 -19 1\nvertex -12 -12 1\n"},
         {"action2D1.txt", "1 1 1 1 1 0 0 0 1 0\n2 1 1 1 1 0 0 0 1 3\n"}});
    // Left column magenta, right column blue. Texture x runs from 0 at -10 to 1 at 10, so the
    // points at -5 and 5 read the middle of each column.
    kt_test::WriteBmp(dir + "/t.bmp", kt_test::MakeBmp(2, 2, [](int x, int) -> std::array<int, 3> {
                          return x == 0 ? std::array<int, 3>{255, 0, 255} : std::array<int, 3>{0, 0, 255};
                      }));
    CGLTestView view(240, 240);
    ASSERT_TRUE(view.Ready());
    CEDevice picture;
    ASSERT_TRUE(LoadPicture(picture, dir)) << picture.GetLoadError();
    view.Begin(-30, -30, 30, 30);
    picture.Draw(1, 1, 0);
    const QImage image = view.Grab();
    const QColor keyed = view.At(image, -5, 0), blue = view.At(image, 5, 0);
    // Both points lie inside their triangles: the slanted edge is at y = -14 for x = -14 and at y
    // = -16 for x = 15, and -17 is below both.
    const QColor plain = view.At(image, -14, -17), otherSlot = view.At(image, 15, -17);
    EXPECT_TRUE(keyed.green() > 150 && keyed.red() < 80 && keyed.blue() < 80) << Text(keyed);
    EXPECT_TRUE(blue.blue() > 150 && blue.red() < 80 && blue.green() < 80) << Text(blue);
    EXPECT_TRUE(plain.red() > 150 && plain.green() > 150 && plain.blue() > 150) << Text(plain);
    EXPECT_TRUE(otherSlot.green() > 150 && otherSlot.red() < 80) << Text(otherSlot);
    // The first box, solid, around the extent.
    const QColor box = view.At(image, 20.1, 0);
    // The square ends at x = 20 and a pixel is 0.25 units wide, so 20.1 reads the first pixel
    // beyond it, where the box line runs.
    EXPECT_TRUE(box.red() > 150 && box.green() > 150 && box.blue() < 80) << Text(box);
}

// Frame 1 shows a part lying behind with the depth test off and a see-through part blended;
// frame 2 shows the same parts plainly.
TEST(EDeviceDraw, FrameModes) {
    // The last number of a frame line is the mode: frame 1 gives part 2 mode 2 and part 3 mode 1,
    // frame 2 gives all parts mode 0. The green square is at depth 0, the red part 5 behind it,
    // the half-transparent blue one 1 in front.
    const std::string dir = PictureFolder(
        "modes", {{"infor2D.txt", "[GENERAL]\nACTION=2\nFILENUM=3\n[FILE]\nFILE1=back.cir\nFILE2=under.cir\nFILE3=glass.cir\n"},
                  {"back.cir", "background\nmaterial 0 1 0 1\n-20,-20 20,20\n"},
                  {"under.cir", "offset 0 0 -5\nbackground\nmaterial 1 0 0 1\n-15,-15 -5,15\n"},
                  {"glass.cir", "offset 0 0 1\nbackground\nmaterial 0 0 1 0.5\n5,-15 15,15\n"},
                  {"action2D1.txt", "1 1 1 1 1 0 0 0 1 0\n2 1 1 1 1 0 0 0 1 2\n3 1 1 1 1 0 0 0 1 1\n"},
                  {"action2D2.txt", "1 1 1 1 1 0 0 0 1 0\n2 1 1 1 1 0 0 0 1 0\n3 1 1 1 1 0 0 0 1 0\n"}});
    CGLTestView view(240, 240);
    ASSERT_TRUE(view.Ready());
    CEDevice picture;
    ASSERT_TRUE(LoadPicture(picture, dir)) << picture.GetLoadError();
    QColor behind[2], glass[2];
    for (int frame = 1; frame <= 2; ++frame) {
        view.Begin(-30, -30, 30, 30);
        picture.SetFrame(frame);
        picture.Draw(0, 0, 0);
        const QImage image = view.Grab();
        behind[frame - 1] = view.At(image, -10, 0);
        glass[frame - 1] = view.At(image, 10, 0);
        // Whatever modes the parts used, Draw must leave the depth test on and blending off, or
        // they would carry over into the next drawing.
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
    EXPECT_TRUE(behind[0].red() > 150 && behind[0].green() < 80) << Text(behind[0]);
    EXPECT_TRUE(behind[1].green() > 150 && behind[1].red() < 80) << Text(behind[1]);
    // Blue at alpha 0.5 over green gives about 128 in both channels, the middle of the accepted
    // range.
    EXPECT_TRUE(glass[0].green() > 80 && glass[0].green() < 160 && glass[0].blue() > 80 && glass[0].blue() < 160)
        << Text(glass[0]);
    EXPECT_TRUE(glass[1].blue() > 200 && glass[1].green() < 40) << Text(glass[1]);
}

// Wide lines are drawn together, but never past something at their own depth: a background of
// the next part on the line's plane still hides it, one below it does not.
TEST(EDeviceDraw, WideLinesKeepTheirPlaceAtTheirDepth) {
    // The red wide line at y = 0 is crossed by a later part's green square at its own depth and by
    // a blue one 1 unit lower.
    const std::string dir = PictureFolder(
        "widelines", {{"infor2D.txt", "[GENERAL]\nACTION=1\nFILENUM=3\n[FILE]\nFILE1=l.cir\nFILE2=on.cir\nFILE3=under.cir\n"},
                      {"l.cir", "material 1 0 0 1\nline\n-25,25 -20,25\nline2\n-20,0 20,0\n"},
                      {"on.cir", "background\nmaterial 0 1 0 1\n-5,-5 5,5\n"},
                      {"under.cir", "offset 0 0 -1\nbackground\nmaterial 0 0 1 1\n10,-5 18,5\n"},
                      {"action2D1.txt", "1 1 1 1 1 0 0 0 1 0\n2 1 1 1 1 0 0 0 1 0\n3 1 1 1 1 0 0 0 1 0\n"}});
    CGLTestView view(240, 240);
    ASSERT_TRUE(view.Ready());
    CEDevice picture;
    ASSERT_TRUE(LoadPicture(picture, dir)) << picture.GetLoadError();
    const QImage image = DrawnInSquare(view, picture);
    const QColor on = view.At(image, 0, 0), over = view.At(image, 14, 0), bare = view.At(image, -15, 0);
    EXPECT_TRUE(on.green() > 150 && on.red() < 80) << Text(on);
    EXPECT_TRUE(over.red() > 150 && over.blue() < 80) << Text(over);
    EXPECT_TRUE(bare.red() > 150 && bare.green() < 80) << Text(bare);
    GLfloat width = 0.0f;
    // Line width is context state, so a width left over would thicken lines drawn afterwards.
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
}

// Once wide lines are drawn the plain ones wait, and they too never pass something at their own
// depth: the background that comes after the plain line still hides it, and the frame's list,
// begun by a wide line, leaves plain lines.
TEST(EDeviceDraw, PlainLinesWaitingAfterWideOnesKeepTheirPlace) {
    // The order of the parts makes the case: a wide line, a background at the same depth, the
    // plain line, then the background that has to cover its middle. far.cir sits in a corner, away
    // from the points read.
    const std::string dir = PictureFolder(
        "plainafterwide",
        {{"infor2D.txt",
          "[GENERAL]\nACTION=1\nFILENUM=4\n[FILE]\nFILE1=w.cir\nFILE2=far.cir\nFILE3=l.cir\nFILE4=on.cir\n"},
         {"w.cir", "material 0 0 1 1\nline2\n-25,25 -20,25\n"},
         {"far.cir", "background\nmaterial 0 0 1 1\n-29,-29 -27,-27\n"},
         {"l.cir", "material 1 0 0 1\nline\n-20,0 20,0\n"},
         {"on.cir", "background\nmaterial 0 1 0 1\n-5,-5 5,5\n"},
         {"action2D1.txt", "1 1 1 1 1 0 0 0 1 0\n2 1 1 1 1 0 0 0 1 0\n3 1 1 1 1 0 0 0 1 0\n4 1 1 1 1 0 0 0 1 0\n"}});
    CGLTestView view(240, 240);
    ASSERT_TRUE(view.Ready());
    CEDevice picture;
    ASSERT_TRUE(LoadPicture(picture, dir)) << picture.GetLoadError();
    const QImage image = DrawnInSquare(view, picture);
    // A plain line may be one pixel thick and a single point could miss it, so rows from -1 to 1
    // are searched in steps of 0.125, half a pixel.
    int redOn = 0, redBare = 0;
    for (double y = -1; y <= 1; y += 0.125) {
        for (double x = -4; x <= 4; x += 0.5) redOn += view.At(image, x, y).red() > 150;
        redBare += view.At(image, -15, y).red() > 150;
    }
    // Red must be absent on the square but present at x = -15; without the second check a line
    // never drawn would pass.
    EXPECT_EQ(redOn, 0);
    EXPECT_GT(redBare, 0);
    // A frame of wide lines only, all waiting to the end, leaves plain lines too.
    const std::string wideOnly = PictureFolder(
        "wideonly", {{"infor2D.txt", "[GENERAL]\nACTION=1\nFILENUM=1\n[FILE]\nFILE1=w.cir\n"},
                     {"w.cir", "material 0 0 1 1\nline2\n-25,25 -20,25\nline2\n-25,20 -20,20\n"},
                     {"action2D1.txt", "1 1 1 1 1 0 0 0 1 0\n"}});
    CEDevice wide;
    ASSERT_TRUE(LoadPicture(wide, wideOnly)) << wide.GetLoadError();
    for (CEDevice* shown : {&picture, &wide}) {
        shown->Draw(0, 0, 0);
        // Known state first, then the list alone: this shows what the list itself leaves behind,
        // which a check after Draw could not tell from a reset made outside the list.
        glLineWidth(1.0f);
        glDisable(GL_LINE_STIPPLE);
        glCallList(shown->GetFrameList(1));
        GLfloat width = 0.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 1.0f);
        EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    }
}

TEST(EDeviceDraw, TextsOfBothKinds) {
    const std::string dir = PictureFolder(
        "texts", {{"infor2D.txt", "[GENERAL]\nACTION=1\nFILENUM=1\n[FILE]\nFILE1=t.cir\n"},
                  {"t.cir", "background\nmaterial 1 1 1 1\n-30,-30 30,30\ntext\nmaterial 1 0 0 1\n"
                            "-20,5 HH 12\n-20,-15 \xB5\xE7\xB5\xE7 12\n"},
                  {"action2D1.txt", "1 1 1 1 1 0 0 0 1 0\n"}});
    CGLTestView view(240, 240);
    ASSERT_TRUE(view.Ready());
    // Asked for once the view is ready, because the font belongs to the current context.
    CEDeviceOutlineFont& font = CEDeviceOutlineFont::ForCurrentContext();
    // The second round loads a fresh picture in the same context and must reuse the glyph, so the
    // count stays at 1.
    for (int round = 0; round < 2; ++round) {
        CEDevice picture;
        ASSERT_TRUE(LoadPicture(picture, dir)) << picture.GetLoadError();
        view.Begin(-30, -30, 30, 30);
        picture.Draw(0, 0, 0);
        const QImage image = view.Grab();
        int singleByte = 0, doubleByte = 0;
        for (double y = -16; y < 20; y += 0.5)
            for (double x = -20; x < 5; x += 0.5) {
                const QColor c = view.At(image, x, y);
                // The white background passes the red test as well, so low green is what marks a
                // text pixel. The lower text starts at -15 and is 12 high, so the sign of y
                // separates the two.
                if (c.red() > 150 && c.green() < 80) ++(y > 0 ? singleByte : doubleByte);
            }
        EXPECT_GT(singleByte, 20);
        EXPECT_GT(doubleByte, 20);
        // One glyph for the Chinese character, made once.
        EXPECT_EQ(font.GetGlyphCount(), 1);
    }
}

TEST(EDeviceDraw, ListsAreDeletedAndRebuiltInANewContext) {
    CGLTestView first(64, 64);
    ASSERT_TRUE(first.Ready());
    CEDevice picture;
    ASSERT_TRUE(LoadPicture(picture, kRoot + "Light/B22")) << picture.GetLoadError();
    ViewAround(first, picture);
    picture.Draw(0, 0, 0);
    // Kept here because the picture reports 0 after DeleteLists, and GL can be asked about old
    // lists only by number.
    const unsigned part = picture.GetPartList(1), frame = picture.GetFrameList(1);
    ASSERT_NE(part, 0u);
    ASSERT_TRUE(glIsList(frame));
    picture.DeleteLists();
    EXPECT_EQ(picture.GetPartList(1), 0u);
    EXPECT_FALSE(glIsList(part));
    EXPECT_FALSE(glIsList(frame));

    picture.Draw(0, 0, 0);  // built again at the next draw
    EXPECT_NE(picture.GetFrameList(1), 0u);

    CGLTestView second(64, 64);
    ASSERT_TRUE(second.Ready());
    ViewAround(second, picture);
    picture.Draw(0, 0, 0);
    const QImage image = second.Grab();
    // GL silently skips a list number it does not know, so only the image shows whether the lists
    // were rebuilt: the lens must differ from the empty view.
    EXPECT_GT(Distance(second.At(image, 0, 4), QColor(153, 178, 204)), 30);
}

TEST(EDeviceDraw, ADamagedPictureIsItsOutlineBox) {
    CQuietLog quiet;
    // ACTION is given but FILENUM is not: the load is refused, yet the frame count of 2 stands.
    const std::string dir = PictureFolder("broken", {{"infor2D.txt", "[GENERAL]\nACTION=2\n"}});
    CGLTestView view(240, 240);
    ASSERT_TRUE(view.Ready());
    CEDevice picture;
    EXPECT_FALSE(LoadPicture(picture, dir));
    view.Begin(-30, -30, 30, 30);
    picture.Draw(0, 0, 0);
    const QImage image = view.Grab();
    const QColor edge = view.At(image, 20.1, 0), inside = view.At(image, 0, 0);
    EXPECT_TRUE(edge.red() > 150 && edge.green() < 80) << Text(edge);
    EXPECT_LT(Distance(inside, QColor(153, 178, 204)), 10) << Text(inside);
    EXPECT_EQ(picture.GetFrameCount(), 2);
    // A refused picture has no frame list, so users of GetFrameList must be ready for 0.
    EXPECT_EQ(picture.GetFrameList(1), 0u);
}

}  // namespace
