#pragma once
// The older flat drawings: control drawings (lines, circles, switches, leds, terminals, texts and
// backgrounds at fixed depths) and background files (filled rectangles only).
//
// Both read as the newer drawings do (DrawingFile.h): ";" comments and empty lines are skipped,
// the first word (case-sensitive) decides, a field that a line omits or that is malformed keeps
// the value of the entry of that kind before. There is no "offset", no "$" in texts, no arcs,
// solids or line styles.
//
// Control drawing sections and their data lines:
//   line        x1,y1 x2,y2             circle    x,y r
//   switch      x,y size n1 n2          led       x,y size n colour (green when "green")
//   terminal    x,y size n1 n2          background x1,y1 x2,y2
//   text        x,y word                atext     x,y,angle word
// Backgrounds lie at z = -50, everything else at z = 10. The integers of switches and terminals
// start as -1 and 0, that of leds as -1. "material r g b a" colours the later lines (before any
// section, in "line" and in "atext" sections), circles, texts (of both kinds), backgrounds or
// terminals of its section; switch and led sections ignore it. Every "terminal" keyword sets the
// terminal colour back to (0.4, 0.4, 0.4, 0.5); the other kinds start with the default colour.
// A "text" entry has angle 0, and every text the height 5.
//
// Background files: "material r g b a" sets the colour, "background" is a keyword without effect,
// and every other line is a rectangle "x1,y1 x2,y2" at z = 0.
#include "graphics/readers/DrawingFile.h"
#include "graphics/readers/TextScan.h"

#include <istream>
#include <string>
#include <vector>

struct LAB_SWITCH {
    double x = 0, y = 0, z = 0;
    double size = 0;
    int value1 = -1, value2 = 0;
};

struct LAB_LED {
    double x = 0, y = 0, z = 0;
    double size = 0;
    bool green = false;
    int value = -1;
};

struct LAB_TERMINAL {
    double x = 0, y = 0, z = 0;
    double size = 0;
    float material[4] = {};
    int value1 = -1, value2 = 0;
};

// All records of one control drawing, each kind in file order.
struct CControlDrawingRecords {
    std::vector<LAB_BKGD> backgrounds;
    std::vector<LAB_LINE> lines;
    std::vector<LAB_CIRCLE> circles;
    std::vector<LAB_SWITCH> switches;
    std::vector<LAB_LED> leds;
    std::vector<LAB_TERMINAL> terminals;
    std::vector<LAB_TXT> texts;

    bool Empty() const;
};

// Append the file's records. error: kReadDone, kReadNoFile, or kReadDamaged (a line over 1023
// characters, a text over 639, a number that is not finite); on an error nothing is added and
// `why` (when given) says what is wrong and on which line.
void LoadControlDrawingFile(const std::string& path, const float material[4], CControlDrawingRecords& records,
                            int& error, std::string* why = nullptr);
void ReadControlDrawing(std::istream& in, const float material[4], CControlDrawingRecords& records, int& error,
                        std::string* why = nullptr);

void LoadBackgroundFile(const std::string& path, const float material[4], std::vector<LAB_BKGD>& backgrounds,
                        int& error, std::string* why = nullptr);
void ReadBackgrounds(std::istream& in, const float material[4], std::vector<LAB_BKGD>& backgrounds, int& error,
                     std::string* why = nullptr);
