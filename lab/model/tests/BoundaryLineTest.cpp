// Device outlines: reading a BDYLINE section, the bounds, and the dashed loop they are drawn as.
#include "common/IniFile.h"
#include "lab/model/BoundaryLine.h"
#include "lab/view/LabRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Turns each renderer call into text, in call order, so that a test can compare a whole drawing,
// state changes included, with one string. FillPolygon and the two-dimensional LineLoop leave only
// their names, without their points.
class CCallRecorder : public CLabRenderer {
public:
    void SetMaterial(const float rgba[4]) override { Note("material", {rgba[0], rgba[1], rgba[2], rgba[3]}); }
    void PushTranslate(double x, double y, double z) override { Note("push", {x, y, z}); }
    void PopFrame() override { Note("pop", {}); }
    void FillPolygon(const std::vector<Point2>&) override { Note("fill", {}); }
    void LineLoop(const std::vector<Point2>&, float) override { Note("loop2", {}); }
    void SetLineWidth(float width) override { Note("width", {width}); }
    void SetNormal(double x, double y, double z) override { Note("normal", {x, y, z}); }
    void EnableStipple(int factor, unsigned short pattern) override { Note("stipple", {double(factor), double(pattern)}); }
    void DisableStipple() override { Note("nostipple", {}); }
    void LineStrip(const std::vector<Point3>& points) override { Note("strip", Flat(points)); }
    void LineLoop3D(const std::vector<Point3>& points) override { Note("loop", Flat(points)); }

    std::string text;

private:
    void Note(const char* what, const std::vector<double>& numbers) {
        text += what;
        // to_string writes six decimals; the cut keeps one and does not round, so 0.5 goes from
        // "0.500000" to "0.5".
        for (double n : numbers) text += " " + std::to_string(n).substr(0, std::to_string(n).find('.') + 2);
        text += ";";
    }
    static std::vector<double> Flat(const std::vector<Point3>& points) {
        std::vector<double> out;
        for (const Point3& p : points) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};

// The returned object is shared: the next call resets it and overwrites the same file, so use the
// result before calling again.
CIniFile& Section(const std::string& text) {
    static CIniFile file;
    const std::string path = testing::TempDir() + "kt_outline.ini";
    // The temporary stream closes at the end of this statement, which puts the text on disk before
    // ReadFile opens it.
    std::ofstream(path, std::ios::binary) << text;
    file.Reset();
    file.SetPath(path);
    EXPECT_TRUE(file.ReadFile());
    return file;
}

TEST(BoundaryLine, BoundsAndColour) {
    CBoundaryLine line;
    line.AddPoint(1, 2);
    line.AddPoint(-3, 5);
    double maxX, maxY, minX, minY;
    line.GetBounds(maxX, maxY, minX, minY);
    EXPECT_EQ(maxX, 1);
    EXPECT_EQ(maxY, 5);
    EXPECT_EQ(minX, -3);
    EXPECT_EQ(minY, 2);
    line.Clear();
    line.GetBounds(maxX, maxY, minX, minY);
    // Without points the bounds come back inverted, maximum -100000 and minimum 100000, so they
    // cannot pass for a real box.
    EXPECT_EQ(maxX, -100000.0);
    EXPECT_EQ(minY, 100000.0);
    EXPECT_EQ(line.GetPointCount(), 0);

    // A missing colour keeps the default; a missing point repeats the one before it.
    ASSERT_TRUE(line.ReadData("B", Section("[B]\nPOINTNUM=3\nPT1=4 5\nPT3=-1 2\n")));
    EXPECT_EQ(line.GetColor()[0], 1.0f);
    EXPECT_EQ(line.GetColor()[2], 0.5f);
    // The section counts points from 1, GetPoint from 0: GetPoint(1) is the absent PT2 with the x
    // of PT1, and GetPoint(2) is PT3.
    ASSERT_EQ(line.GetPointCount(), 3);
    EXPECT_EQ(line.GetPoint(1).x, 4);
    EXPECT_EQ(line.GetPoint(2).y, 2);
    ASSERT_TRUE(line.ReadData("B", Section("[B]\nPOINTNUM=1\nCOLOR=255 0 0\nPT1=0 0\n")));
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    // Colour parts of 0 to 255 become 0 to 1, and the fourth value is 1 although the section gives
    // only three.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(line.GetColor()[i], red[i]);
    // A read replaces the outline: 1 point now, not the 3 from before plus 1.
    EXPECT_EQ(line.GetPointCount(), 1);

    std::string error;
    // The colour and PT1 are valid and only PT2 fails, so this also checks that a half-read
    // section leaves nothing behind.
    EXPECT_FALSE(line.ReadData("B", Section("[B]\nPOINTNUM=3\nCOLOR=0 255 0\nPT1=0 0\nPT2=1 inf\n"), &error));
    EXPECT_EQ(error, "B: damaged PT2");
    EXPECT_FALSE(line.ReadData("B", Section("[B]\nPOINTNUM=2000000000\n"), &error));
    EXPECT_EQ(line.GetPointCount(), 1);  // unchanged by a damaged section
    // The failed section asked for green 255; 0 shows that the red of the last good read still
    // stands.
    EXPECT_EQ(line.GetColor()[1], 0.0f);
}

TEST(BoundaryLine, DrawsADashedLoopAboveTheFloor) {
    CBoundaryLine line;
    line.AddPoint(1, 2);
    line.AddPoint(3, 4);
    CCallRecorder closed, open, empty;
    line.Draw(closed, true);
    // Each point gains the height 2.0, so (1, 2) is drawn as 1 2 2. The pattern 13107 is 0x3333,
    // two set bits and two clear ones in turn. Dashes and line width are put back at the end.
    EXPECT_EQ(closed.text,
              "material 1.0 0.0 0.5 1.0;width 3.0;normal 0.0 0.0 1.0;stipple 1.0 13107.0;"
              "loop 1.0 2.0 2.0 3.0 4.0 2.0;nostipple;width 1.0;");
    line.Draw(open, false);
    EXPECT_NE(open.text.find("strip 1.0 2.0 2.0 3.0 4.0 2.0;"), std::string::npos);
    // An outline without points switches the dashes off and draws nothing visible.
    CBoundaryLine none;
    none.Draw(empty, true);
    // The loop call is still made, but with no numbers after it, and the first nostipple stands
    // where the dashes would have been switched on.
    EXPECT_EQ(empty.text, "material 1.0 0.0 0.5 1.0;width 3.0;normal 0.0 0.0 1.0;nostipple;loop;nostipple;width 1.0;");
}

}  // namespace
