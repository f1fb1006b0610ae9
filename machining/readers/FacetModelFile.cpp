/*
 * Reads a line-based text model of triangles and appends them to the caller's array. The four
 * public functions, plain or textured and from a path or a stream, all end in the ReadModel
 * template. It carries the current colour, scale and offset from line to line and applies them to
 * the facets and corners that follow. A triangle enters the scratch array at its third corner, and
 * that array is appended once reading has ended without a failure, so a failed read leaves the
 * caller's triangles as they were.
 */
#include "machining/readers/FacetModelFile.h"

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
    // Code that touches the texture fields sits under if constexpr on this flag, so the plain
    // triangle type need not have them.
    constexpr bool kTextured = std::is_same_v<Triangle, _stl_triangle_ext>;
    std::vector<Triangle> read;
    float colour[4];
    std::copy(material, material + 4, colour);
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float offset[3] = {0.0f, 0.0f, 0.0f};
    // The fields as the last line of their kind left them.
    double normal[3] = {0.0, 0.0, 0.0};
    double point[3] = {0.0, 0.0, 0.0};
    float uv[2] = {0.0f, 0.0f};
    int textureNumber = 0;
    Triangle open;
    bool isOpen = false;
    // While a facet is open this is 0, 1 or 2, the index of the next corner to fill; the third
    // corner closes the facet before the index could run past the array.
    int corners = 0;

    std::string line, word, facetWord;
    int lineNo = 0;
    auto fail = [&](const char* what) {
        error = kReadDamaged;
        if (why) *why = "line " + std::to_string(lineNo) + ": " + what;
    };
    for (;;) {
        const int status = ReadLine(in, line, kMaxModelLine);
        if (status < 0) break;
        ++lineNo;
        if (status > 0) return fail("longer than 1023 characters");
        if (line.empty() || line[0] == ';') continue;
        const std::string_view key = FirstWord(line);
        if (key.size() > kMaxModelKeyword) return fail("first word longer than 19 characters");
        // Either word ends the model as a success, just as the end of the input does; nothing
        // after it is read.
        if (key == "return" || key == "ret") break;

        CScanText scan(line);
        const bool texVertex = kTextured && key == "texvertex";
        if (key == "material") {
            // The chain stops at the first field that does not scan, so the components after it
            // keep their earlier values.
            scan.Word(word, kMaxModelKeyword) && scan.Float(colour[0]) && scan.Float(colour[1]) &&
                scan.Float(colour[2]) && scan.Float(colour[3]);
        } else if (key == "offset" || key == "scale") {
            float* v = key == "offset" ? offset : scale;
            scan.Word(word, kMaxModelKeyword) && scan.Float(v[0]) && scan.Float(v[1]) && scan.Float(v[2]);
        } else if (key == "facet") {
            scan.Word(word, kMaxModelKeyword) && scan.Word(facetWord, kMaxFacetWord) && scan.Double(normal[0]) &&
                scan.Double(normal[1]) && scan.Double(normal[2]);
            if (scan.Damaged()) return fail("damaged facet line");
            // A facet line met while a facet is still open keeps the corners gathered so far and
            // replaces only the normal and the colour.
            if (!isOpen) {
                open = Triangle{};
                isOpen = true;
                corners = 0;
            }
            std::copy(normal, normal + 3, open.normal);
            // The colour is taken here, so a material line after this one counts from the next
            // facet line on.
            std::copy(colour, colour + 4, open.material);
        } else if (key == "vertex" || texVertex) {
            scan.Word(word, kMaxModelKeyword) && (!texVertex || (scan.Float(uv[0]) && scan.Float(uv[1]))) &&
                scan.Double(point[0]) && scan.Double(point[1]) && scan.Double(point[2]);
            if (scan.Damaged()) return fail("damaged corner line");
            if (!isOpen) continue;  // no facet to add the corner to
            double* corner = open.vertices[corners];
            for (int k = 0; k < 3; ++k) {
                // Scale comes before offset: with scale 2 and offset 10, a coordinate of 3 becomes
                // 16. Both are taken as they stand at this corner.
                corner[k] = scale[k] * point[k] + offset[k];
                // Finite fields can still overflow in the product or the sum, which the scanner's
                // own check cannot see.
                if (!std::isfinite(corner[k])) return fail("a corner beyond the range of numbers");
            }
            if constexpr (kTextured) {
                open.textured = texVertex;
                if (texVertex) std::copy(uv, uv + 2, open.texCoords[corners]);
            }
            if (++corners == 3) {
                read.push_back(open);
                isOpen = false;
            }
        } else if (kTextured && key == "texid") {
            scan.Word(word, kMaxModelKeyword) && scan.Int(textureNumber);
            if constexpr (kTextured) {
                // The number reaches only the facet open now; the next one starts again from
                // Triangle{}.
                if (isOpen) open.textureNumber = textureNumber;
            }
        }
        // Serves the kinds without a check of their own: material, offset, scale and texid. A line
        // with an unknown first word has had nothing scanned and is passed over.
        if (scan.Damaged()) return fail("a number is not finite");
    }
    error = kReadDone;
    // Triangles already in the array stay in front. A facet still short of its third corner is not
    // among those added.
    triangles.insert(triangles.end(), read.begin(), read.end());
}

template <typename Triangle>
void LoadModel(const std::string& path, const float material[4], std::vector<Triangle>& triangles, int& error,
               std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = kReadNoFile;
        if (why) *why = "cannot be opened";
        return;
    }
    ReadModel(in, material, triangles, error, why);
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
    // No material comes from the caller here, so the fixed colour holds until the first material
    // line.
    LoadModel(path, kTexturedStartColour, triangles, error, why);
}

void ReadTexturedFacetModel(std::istream& in, std::vector<_stl_triangle_ext>& triangles, int& error,
                            std::string* why) {
    ReadModel(in, kTexturedStartColour, triangles, error, why);
}

// clear() removes the elements but leaves the vector's capacity as it is.
void FreeTriangleArray(std::vector<_stl_triangle>& triangles) { triangles.clear(); }

void FreeTexturedTriangleArray(std::vector<_stl_triangle_ext>& triangles) { triangles.clear(); }
