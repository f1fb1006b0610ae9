#pragma once
// The links between machine components ("link.txt"), as polylines. A record is a
// first line "kind number kind number n n" (kinds: spindle, control, axis, io, system, machine),
// a colour line ("material r g b a"; any other line there is passed over), then up to 50 points
// "x,y,z", and an empty line that ends it. ";" lines are comments; numbers that a line omits or
// that are malformed keep their value of the line of that kind before.
#include "graphics/readers/TextScan.h"

#include <istream>
#include <string>
#include <vector>

enum class LinkKind : int { Spindle = 0, Control = 1, Axis = 2, Io = 3, System = 4, Machine = 5 };

constexpr size_t kMaxLinkPoints = 50;
constexpr size_t kMaxLinkLine = 1023;

struct LAB_LINK_POINT {
    double x = 0, y = 0, z = 0;
};

struct LAB_LINK {
    float material[4] = {};
    std::vector<LAB_LINK_POINT> points;  // at most kMaxLinkPoints
    int kind1 = 0, number1 = 0, kind2 = 0, number2 = 0;
    int value1 = 0, value2 = 0;
};

// Appends the file's records in order. error 0 when read; 1 when the file cannot be opened, a
// record names an unknown kind or has more than 50 points (both shown in a message box "link.txt
// error" with the line), the file ends right after a record's first line, or a line is longer
// than 1023 characters or holds a number that is not finite. The read stops at the error; the
// records before it are kept, and `why` (when given) says what is wrong and on which line. A last
// record that the file ends without its empty line is dropped.
void LoadComponentLinkFile(const std::string& path, const float material[4], std::vector<LAB_LINK>& links, int& error,
                           std::string* why = nullptr);
void ReadComponentLinks(std::istream& in, const float material[4], std::vector<LAB_LINK>& links, int& error,
                        std::string* why = nullptr);
