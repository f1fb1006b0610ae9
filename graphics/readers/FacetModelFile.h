#pragma once
// Facet models: triangle meshes in the ASCII STL form with a few added keywords, read into triangle
// records. Used for the machine models and, textured, for the parts of the lab's device pictures.
//
// Lines: ";" comments and empty lines are skipped; the first word (case-sensitive) decides:
//   material r g b a    colour of the triangles opened afterwards
//   offset x y z        added to every later vertex (after the scale)
//   scale x y z         multiplies every later vertex
//   facet normal x y z  opens a triangle with this normal (a triangle still open with fewer than
//                       three corners gets the new normal and colour and keeps its corners)
//   vertex x y z        the next corner of the open triangle (untextured)
//   texvertex u v x y z the next corner with its texture coordinates (textured)
//   texid n             the open triangle's texture number (1-based; 0 none)
//   return, ret         the model ends here
// Any other word is ignored, so the loop and end lines of an ASCII STL file pass unread. A
// triangle is added when its third corner is read; one still open at the end is dropped. A number
// that is missing or malformed keeps the value the field had on the line of that kind before.
// Corner lines while no triangle is open are skipped.
#include "graphics/readers/TextScan.h"

#include <istream>
#include <string>
#include <vector>

struct _stl_triangle {
    double normal[3] = {0.0, 0.0, 0.0};  // as written, neither scaled nor offset
    float material[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    double vertices[3][3] = {};  // after scale and offset
};

struct _stl_triangle_ext : _stl_triangle {
    float texCoords[3][2] = {};
    bool textured = false;  // the last corner line was a "texvertex"
    int textureNumber = 0;
};

// Limits of the text forms.
constexpr size_t kMaxModelLine = 1023;
constexpr size_t kMaxModelKeyword = 19;
constexpr size_t kMaxFacetWord = 7;

// Appends the model's triangles in file order. error: kReadDone, kReadNoFile or kReadDamaged; on
// an error the array is left as it was, and `why` (when given) tells what is wrong and on which
// line.
void LoadFacetModel(const std::string& path, const float material[4], std::vector<_stl_triangle>& triangles,
                    int& error, std::string* why = nullptr);
void ReadFacetModel(std::istream& in, const float material[4], std::vector<_stl_triangle>& triangles, int& error,
                    std::string* why = nullptr);

// The textured form: the starting colour is (0.5, 0.5, 0.5, 0.5).
void LoadTexturedFacetModel(const std::string& path, std::vector<_stl_triangle_ext>& triangles, int& error,
                            std::string* why = nullptr);
void ReadTexturedFacetModel(std::istream& in, std::vector<_stl_triangle_ext>& triangles, int& error,
                            std::string* why = nullptr);

void FreeTriangleArray(std::vector<_stl_triangle>& triangles);
void FreeTexturedTriangleArray(std::vector<_stl_triangle_ext>& triangles);
