/*
 * Turns the text of a facet model into triangle records, plain or textured, through one template
 * shared by both record types. The Load functions open the file and hand the stream to the same
 * reader that the Read functions call directly. That reader gives ForEachDataLine a line handler,
 * which keeps the current colour, scale, offset and open triangle between lines and collects
 * finished triangles in a local array. The caller's array grows in one step, after the whole text
 * has been accepted.
 */
#include "graphics/readers/FacetModelFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <type_traits>

namespace {

constexpr float kTexturedStartColour[4] = {0.5f, 0.5f, 0.5f, 0.5f};

// One read over the model into a scratch array; the caller's array takes it only when it is sound.
template <typename Triangle>
void ReadModel(std::istream& in, const float material[4], std::vector<Triangle>& triangles, int& error,
               std::string* why) {
    constexpr bool kTextured = std::is_same_v<Triangle, _stl_triangle_ext>;
    std::vector<Triangle> read;
    float colour[4];
    std::copy(material, material + 4, colour);
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float offset[3] = {0.0f, 0.0f, 0.0f};
    // The fields as the last line of their kind left them.
    double normal[3] = {0.0, 0.0, 0.0};
    // Kept outside the handler because a short line overwrites just the fields it holds: "vertex
    // 4" after "vertex 1 2 3" gives the point 4, 2, 3 before scale and offset.
    double point[3] = {0.0, 0.0, 0.0};
    float uv[2] = {0.0f, 0.0f};
    int textureNumber = 0;
    Triangle open;
    bool isOpen = false;
    int corners = 0;

    std::string word, facetWord;
    auto onLine = [&](const std::string& line) -> const char* {
        const std::string_view key = FirstWord(line);
        // Tested before the key is compared, so an overlong word is refused even where a shorter
        // unknown word would be ignored.
        if (key.size() > kMaxModelKeyword) return "first word longer than 19 characters";
        if (key == "return" || key == "ret") return kEndOfData;

        CScanText scan(line);
        const bool texVertex = kTextured && key == "texvertex";
        if (key == "material") {
            scan.Word(word, kMaxModelKeyword) && scan.Float(colour[0]) && scan.Float(colour[1]) &&
                scan.Float(colour[2]) && scan.Float(colour[3]);
        } else if (key == "offset" || key == "scale") {
            float* v = key == "offset" ? offset : scale;
            scan.Word(word, kMaxModelKeyword) && scan.Float(v[0]) && scan.Float(v[1]) && scan.Float(v[2]);
        } else if (key == "facet") {
            // The second word is read but not compared with "normal"; it merely has to fit its
            // limit of 7 characters.
            scan.Word(word, kMaxModelKeyword) && scan.Word(facetWord, kMaxFacetWord) && scan.Double(normal[0]) &&
                scan.Double(normal[1]) && scan.Double(normal[2]);
            if (scan.Damaged()) return "damaged facet line";
            if (!isOpen) {
                open = Triangle{};
                isOpen = true;
                corners = 0;
            }
            // The colour is copied at the facet line, so a material line between here and the
            // corners does not change this triangle.
            std::copy(normal, normal + 3, open.normal);
            std::copy(colour, colour + 4, open.material);
        } else if (key == "vertex" || texVertex) {
            scan.Word(word, kMaxModelKeyword) && (!texVertex || (scan.Float(uv[0]) && scan.Float(uv[1]))) &&
                scan.Double(point[0]) && scan.Double(point[1]) && scan.Double(point[2]);
            if (scan.Damaged()) return "damaged corner line";
            if (!isOpen) return nullptr;  // no facet to add the corner to
            double* corner = open.vertices[corners];
            for (int k = 0; k < 3; ++k) {
                // Scale 1.5, coordinate 2.5 and offset 1 give 4.75. Finite factors can still
                // overflow, as 1e300 times 1e30 does, hence the test below.
                corner[k] = scale[k] * point[k] + offset[k];
                if (!std::isfinite(corner[k])) return "a corner beyond the range of numbers";
            }
            // The plain record lacks these members, so the block must be discarded at compile
            // time; a run-time test would not compile.
            if constexpr (kTextured) {
                open.textured = texVertex;
                if (texVertex) std::copy(uv, uv + 2, open.texCoords[corners]);
            }
            // The third corner closes the triangle, which keeps the index into vertices between 0
            // and 2.
            if (++corners == 3) {
                read.push_back(open);
                isOpen = false;
            }
        } else if (kTextured && key == "texid") {
            scan.Word(word, kMaxModelKeyword) && scan.Int(textureNumber);
            if constexpr (kTextured) {
                // Outside a triangle the number is just remembered as the fallback for a malformed
                // texid line; the next triangle still starts at 0.
                if (isOpen) open.textureNumber = textureNumber;
            }
        }
        return scan.Damaged() ? "a number is not finite" : nullptr;
    };
    if (!ForEachDataLine(in, kMaxModelLine, onLine, why)) {
        error = kReadDamaged;
        return;
    }
    error = kReadDone;
    triangles.insert(triangles.end(), read.begin(), read.end());
}

template <typename Triangle>
void LoadModel(const std::string& path, const float material[4], std::vector<Triangle>& triangles, int& error,
               std::string* why) {
    std::ifstream in;
    if (OpenTextFile(in, path, error, why)) ReadModel(in, material, triangles, error, why);
}

}  // namespace

void LoadFacetModel(const std::string& path, const float material[4], std::vector<_stl_triangle>& triangles,
                    int& error, std::string* why) {
    LoadModel(path, material, triangles, error, why);
}

void ReadFacetModel(std::istream& in, const float material[4], std::vector<_stl_triangle>& triangles, int& error,
                    std::string* why) {
    ReadModel(in, material, triangles, error, why);
}

void LoadTexturedFacetModel(const std::string& path, std::vector<_stl_triangle_ext>& triangles, int& error,
                            std::string* why) {
    LoadModel(path, kTexturedStartColour, triangles, error, why);
}

void ReadTexturedFacetModel(std::istream& in, std::vector<_stl_triangle_ext>& triangles, int& error,
                            std::string* why) {
    ReadModel(in, kTexturedStartColour, triangles, error, why);
}

void FreeTriangleArray(std::vector<_stl_triangle>& triangles) { triangles.clear(); }

void FreeTexturedTriangleArray(std::vector<_stl_triangle_ext>& triangles) { triangles.clear(); }
