// Texts of the GL font in an offscreen context, and a picture of the primitives and two text
// lists (written as PNG files when KT_GL_PICTURES names a folder).
#include "graphics/LUMOGL.h"
#include "graphics/tests/Feedback.h"
#include "graphics/tests/GLTestView.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>

namespace {

// The literal is split before the A because a hex escape takes all the hex digits that follow:
// "\xFAA" would be read as one number too big for a char.
const std::string kTwoChineseAndALetter = "\xB5\xE7\xBB\xFA" "A";  // CP936 for two characters, then A

// Of 40 x 40 points of the region (x0, y0) - (x1, y1), those that are not the view's background.
int Lit(const CGLTestView& view, const QImage& image, double x0, double y0, double x1, double y1) {
    // The result is a count of about 1600 sample points, not of pixels, so the thresholds in the
    // tests don't change with the size of the region. A point counts when its three channels
    // together differ from the background by more than 60, which passes over small rounding
    // differences.
    int lit = 0;
    for (double y = y0; y < y1; y += (y1 - y0) / 40)
        for (double x = x0; x < x1; x += (x1 - x0) / 40) {
            const QColor c = view.At(image, x, y);
            if (std::abs(c.red() - 153) + std::abs(c.green() - 178) + std::abs(c.blue() - 204) > 60) ++lit;
        }
    return lit;
}

void SavePicture(const QImage& image, const char* name) {
    if (const char* folder = std::getenv("KT_GL_PICTURES")) image.save(QDir(folder).filePath(name));
}

TEST(GLFont, GlyphsAreMadeOncePerCharacter) {
    // Declared before gl, the view is destroyed after it, so the context outlasts the object that
    // makes lists in it.
    CGLTestView view(240, 120);
    ASSERT_TRUE(view.Ready());
    CLUMOGL gl;
    EXPECT_EQ(gl.GetFont().GetGlyphCount(), 0);
    unsigned first = 0, second = 0, empty = 0;
    ASSERT_EQ(gl.BuildTextList(first, kTwoChineseAndALetter), 1);
    // Two double-byte characters and one letter: five bytes but three glyphs.
    EXPECT_EQ(gl.GetFont().GetGlyphCount(), 3);
    // This call goes to the font directly and the first one through gl. Both use the same cache,
    // so the four characters here need no new glyph.
    ASSERT_EQ(gl.GetFont().BuildTextList(second, "A" + kTwoChineseAndALetter), 1);
    EXPECT_EQ(gl.GetFont().GetGlyphCount(), 3);  // none made the second time
    EXPECT_NE(first, second);
    ASSERT_EQ(gl.BuildTextList(empty, ""), 1);
    // An empty text still gets a valid list, and calling it sends no primitive.
    EXPECT_TRUE(glIsList(empty));
    EXPECT_TRUE(kt_test::CFeedbackView(240, 100).Capture([&] { glCallList(empty); }).empty());

    // The text list writes the three glyphs one after another, one unit to the em.
    view.Begin(-1, -1, 5, 2);
    // With lighting on, the colour would come from the material and glColor would have no effect
    // by default.
    glDisable(GL_LIGHTING);
    glColor3f(1, 0, 0);
    glCallList(first);
    const QImage image = view.Grab();
    EXPECT_GT(Lit(view, image, 0, -0.1, 1, 1), 200);   // the first character
    EXPECT_GT(Lit(view, image, 1, -0.1, 2, 1), 200);   // the second
    EXPECT_GT(Lit(view, image, 2, -0.1, 2.8, 1), 100);  // A
    // The advance is one unit for each Chinese character and less for the letter, so the text ends
    // before x = 3.
    EXPECT_EQ(Lit(view, image, 3, -0.1, 5, 1), 0);      // nothing beyond

    gl.ClearTextLists();
    EXPECT_EQ(gl.GetFont().GetGlyphCount(), 0);
    ASSERT_EQ(gl.BuildTextList(second, "AA"), 1);
    // The cache starts empty again after the clearing, and the repeated letter is made once.
    EXPECT_EQ(gl.GetFont().GetGlyphCount(), 1);
    glDeleteLists(first, 1);
    glDeleteLists(second, 1);
    glDeleteLists(empty, 1);
}

TEST(GLFont, TextDrawnAtOnce) {
    CGLTestView view(240, 120);
    ASSERT_TRUE(view.Ready());
    CGLFont font;
    view.Begin(-1, -1, 5, 2);
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 0);
    font.Draw3DText(kTwoChineseAndALetter, 0.1);
    EXPECT_EQ(font.GetGlyphCount(), 0);  // nothing cached
    // Drawing at once must not leave a display list behind either; 1 is the lowest name a list can
    // have.
    EXPECT_FALSE(glIsList(1));
    QImage image = view.Grab();
    EXPECT_GT(Lit(view, image, 0, -0.1, 2.8, 1), 300);

    // The region now equals the view's size, so one unit is one pixel and the text position can be
    // checked in pixels.
    view.Begin(0, 0, 240, 120);
    glDisable(GL_LIGHTING);
    glColor3f(0, 0, 0);
    font.DrawBitmapText(20, 40, kTwoChineseAndALetter);
    image = view.Grab();
    int dark = 0, outside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x) {
            // The background has a grey value of about 173, far above 40, so the points that pass
            // belong to the black text.
            if (qGray(image.pixel(x, y)) > 40) continue;
            // Image rows count from the top and GL from the bottom. The text at (20, 40) must stay
            // in a box 64 pixels wide and 24 high that starts at (20, 38), 2 below its base line.
            const int fromBottom = 119 - y;
            (x >= 20 && x < 20 + 64 && fromBottom >= 38 && fromBottom < 38 + 24) ? ++dark : ++outside;
        }
    EXPECT_GT(dark, 40);
    EXPECT_EQ(outside, 0);
    SavePicture(image, "bitmap-text.png");
}

TEST(GLFont, PictureOfPrimitivesAndTexts) {
    CGLTestView view(640, 480);
    ASSERT_TRUE(view.Ready());
    CLUMOGL gl;
    unsigned chinese = 0, english = 0;
    ASSERT_EQ(gl.BuildTextList(chinese, "\xCA\xFD\xBF\xD8\xBB\xFA\xB4\xB2"), 1);  // CP936 "numerical control machine"
    ASSERT_EQ(gl.BuildTextList(english, "Spindle 24"), 1);
    // 320 x 240 units on 640 x 480 pixels: two pixels to a unit both ways, so shapes aren't
    // distorted.
    view.Begin(-160, -120, 160, 120);
    const GLfloat grey[4] = {0.8f, 0.8f, 0.8f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, grey);
    glShadeModel(GL_SMOOTH);
    // Draws one solid at (x, y), tilted so that its depth shows. GL applies the last call first:
    // the solid turns about y, then about x, and is moved last, so the tilt doesn't shift its
    // place. The pushed matrix keeps one solid from affecting the next.
    auto at = [&](double x, double y, const std::function<void()>& draw) {
        glPushMatrix();
        glTranslated(x, y, 0);
        glRotated(25, 1, 0, 0);
        glRotated(-30, 0, 1, 0);
        draw();
        glPopMatrix();
    };
    at(-120, 40, [&] { gl.DrawCylinder(40, 15, true, true); });
    at(-60, 40, [&] { gl.DrawCone(40, 18, true); });
    at(0, 40, [&] { gl.DrawFrustum(40, 8, 18, true, true); });
    at(60, 50, [&] { gl.DrawTubeX(40, 10, true, true); });
    at(120, 40, [&] { gl.DrawBox(30, 20, 30); });
    at(-120, -40, [&] { gl.DrawRingSector(10, 10, 25, 0, 270); });
    at(-50, -30, [&] { gl.DrawBoreX(40, 12, true, false); });
    // The slots are moved but not tilted, so they are seen straight on.
    glPushMatrix();
    glTranslated(20, -40, 0);
    gl.DrawSlot(8, 0, 0, 30, 10, 0);
    gl.DrawSlotOutline(12, 0, 0, 30, 10, 1);
    glPopMatrix();
    at(90, -40, [&] { gl.DrawCapsule(8, 0, 0, 40, 15, 0); });
    glDisable(GL_LIGHTING);
    // Glyphs are one unit to the em, so the scale of 22 sets the size: four Chinese characters
    // span 88 units, from -150 to -62. The z of 50 puts the text in front of the plane of the
    // solids' origins. Lighting must be off by now for the colour to count.
    const auto text = [&](unsigned list, double x, double y, float r, float g, float b) {
        glColor3f(r, g, b);
        glPushMatrix();
        glTranslated(x, y, 50);
        glScaled(22, 22, 1);
        glCallList(list);
        glPopMatrix();
    };
    text(chinese, -150, -105, 0.7f, 0, 0);
    text(english, 10, -105, 0, 0, 0.6f);
    const QImage image = view.Grab();
    SavePicture(image, "primitives-and-texts.png");
    // The checks probe the middle of the cylinder at (-120, 40) and the two texts; the other
    // solids are there for the picture.
    EXPECT_GT(Lit(view, image, -132, 45, -108, 75), 900);  // the cylinder
    EXPECT_GT(Lit(view, image, -150, -105, -70, -85), 300);  // the Chinese text
    EXPECT_GT(Lit(view, image, 10, -105, 120, -85), 300);    // the English text
    glDeleteLists(chinese, 1);
    glDeleteLists(english, 1);
}

}  // namespace
