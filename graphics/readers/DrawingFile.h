#pragma once
// Flat drawings of the lab's device pictures (".cir"): backgrounds, lines, texts, circles, arcs and
// filled quadrilaterals, read into records.
//
// Lines: ";" comments and empty lines are skipped; the first word (case-sensitive) decides.
// Section keywords choose the kind of the data lines that follow (anything after the keyword is
// ignored): "line" (style 0), "dline" (1, dashed), "line2" (2, two pixels wide), "line3" (4, four
// pixels wide), "circle", "text", "atext", "background", "arc", "solid", and "switch", "led",
// "terminal", whose data lines are ignored. Data lines before the first section are ignored.
//   line kinds  x1,y1 x2,y2             circle  x,y r (r <= 0: a filled disc of radius |r|)
//   text        x,y word height         atext   x,y,angle word height
//   background  x1,y1 x2,y2             arc     x,y r start end (degrees, counter-clockwise)
//   solid       x1,y1 x2,y2 x3,y3 x4,y4
// Anywhere: "offset x y z" moves every later entry by x, y and puts it at z; "material r g b a"
// colours the later entries of the current kind (the line kinds before any section; ignored in
// "switch", "led" and "terminal"). Every kind starts with the default colour.
// A field that a line omits or that is malformed keeps the value of the entry of that kind before
// (which then gets the offset once more); a text's height starts at 5, and a "text" entry takes
// the angle of the latest "atext" before it (or 0, as the caller asks). In a text every "$"
// stands for a blank.
#include "graphics/readers/TextScan.h"

#include <istream>
#include <string>
#include <vector>

struct LAB_LINE {
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    float material[4] = {};
    int style = 0;  // 0 plain, 1 dashed, 2 two pixels wide, 4 four pixels wide
};

struct LAB_CIRCLE {
    double x = 0, y = 0, z = 0;
    double radius = 0;
    float material[4] = {};
};

struct LAB_ARC {
    double x = 0, y = 0, z = 0;
    double radius = 0;
    float start = 0, end = 0;  // degrees
    float material[4] = {};
};

struct LAB_SOLID {
    double corners[4][3] = {};
    float material[4] = {};
};

struct LAB_BKGD {
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    float material[4] = {};
};

struct LAB_TXT {
    int list = -1;  // display list of a text with double-byte characters, set by the picture
    double x = 0, y = 0, z = 0;
    std::string text;  // at most kMaxDrawingText bytes
    float material[4] = {};
    float height = 5.0f;  // scale of the glyphs
    float angle = 0.0f;   // degrees about z
};

// All records of one drawing, each kind in file order.
struct CDrawingRecords {
    std::vector<LAB_BKGD> backgrounds;
    std::vector<LAB_LINE> lines;
    std::vector<LAB_ARC> arcs;
    std::vector<LAB_SOLID> solids;
    std::vector<LAB_CIRCLE> circles;
    std::vector<LAB_TXT> texts;

    bool Empty() const;
    void Clear();
};

constexpr size_t kMaxDrawingLine = 1023;
constexpr size_t kMaxDrawingText = 639;

// The angle of a "text" entry: that of the latest "atext" entry before it, or always 0.
enum class DrawingTextAngle { LatestAngledText, Zero };

// Appends the drawing's records. error: kReadDone, kReadNoFile, or kReadDamaged (a line
// over 1023 characters, a text over 639, a number that is not finite); on an error nothing is
// added and `why` (when given) says what is wrong and on which line.
void LoadDrawingFile(const std::string& path, const float material[4], CDrawingRecords& records, int& error,
                     std::string* why = nullptr, DrawingTextAngle textAngle = DrawingTextAngle::LatestAngledText);
void ReadDrawing(std::istream& in, const float material[4], CDrawingRecords& records, int& error,
                 std::string* why = nullptr, DrawingTextAngle textAngle = DrawingTextAngle::LatestAngledText);

// True when a byte of the text is a lead byte of a double-byte character of the system's code page.
bool HasDoubleByteChar(const std::string& text);
