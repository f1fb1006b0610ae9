#pragma once
// The program's OpenGL utility object: solids drawn in immediate mode into the current matrix
// (the fixed-function pipeline, glBegin/glEnd), materials, textures from BMP files, the model
// length of a pixel, matrix products, the facet-model display list, the bitmap helpers of the
// tool cursors and the text lists of its font. One instance lives for the whole run
// (GetLumoGL); every GL operation needs a current context, and the lists and textures it makes
// belong to that context and to the caller. Lengths are model units (mm in the machining view).
#include "common/GLMaterial.h"
#include "graphics/GLFont.h"
#include "graphics/geometry/LumoGLGeometry.h"
#include "graphics/readers/DrawingFile.h"
#include "graphics/readers/FacetModelFile.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;

// Program-wide circle resolution of the tube and slot primitives: 12 segments until the first
// tube is drawn, then the count of the quality level (24 for level 1).
extern int g_nCircleQuality;
extern int g_nCircleSegments;
extern double g_dCircleStep;  // radians per segment

// Sets the segment count and step from the quality level: 0 -> 12, 1 -> 24, 2 -> 36, 3 -> 48;
// other levels change nothing.
void UpdateCircleSegments();

// Ambient, diffuse, specular and emission RGBA, then shininess (the record the settings files
// store as well).
struct GLMaterial : CGLMaterial {
    // The 17 values in field order.
    void Set(float ar, float ag, float ab, float aa, float dr, float dg, float db, float da, float sr, float sg,
             float sb, float sa, float er, float eg, float eb, float ea, float shine);
    // The 72-byte record files keep per vertex of a turned profile: the 17 floats, the flag byte
    // and three bytes of padding.
    static GLMaterial FromRecord(const unsigned char record[72]);
    void ToRecord(unsigned char record[72]) const;
    unsigned char flag = 0;
};


// A 24-bit BMP file as a GL texture with its own RGB data, rows bottom-up (see AuxDibImageLoad).
// 1 and the texture name, or 0 when the file is not such a BMP.
int LoadTextureRGB(const std::string& path, unsigned& texture);

// The model length of n pixels at the depth of the model origin, from the current viewport and
// matrices; 1.0 for n <= 0 or a view that cannot be inverted.
double GetPixelSize(int n);

class CLUMOGL : public CLumoGLGeometry {
public:
    CLUMOGL();
    virtual ~CLUMOGL();
    CLUMOGL(const CLUMOGL&) = delete;
    CLUMOGL& operator=(const CLUMOGL&) = delete;

    // Where a damaged model or drawing file is reported (standard error when none is set).
    static void SetLogSink(std::function<void(const std::string&)> sink);

    // Solids with 12 sides around +Y from y = 0 to y = h; caps are flat, flagged separately.
    void DrawCylinder(double h, double r, bool topCap, bool bottomCap);
    void DrawCone(double h, double r, bool baseCap);  // apex at (0, h, 0)
    void DrawFrustum(double h, double topRadius, double bottomRadius, bool topCap, bool bottomCap);
    // Along +X from x = 0 to x = L, with the program's circle resolution (updated first).
    void DrawTubeX(double length, double r, bool startCap, bool endCap);
    // Twelve facets along +X at t = k x 3.1415926 / 6 (closed again at t = 0), caps at x = 0 and
    // x = length; CylinderXStrip gives the strip's vertex pairs (x, y, z, normal y, normal z).
    void DrawCylinderX(double length, double r, bool startCap, bool endCap);
    static std::vector<std::array<double, 5>> CylinderXStrip(double length, double r);
    // A 12-sided tube along +X seen from inside; caps at x = 0 and x = L.
    void DrawBoreX(double length, double r, bool capAtStart, bool capAtEnd);
    // An annular slab from y = 0 to y = h between the angles a0 < a1 (degrees), in steps of at most
    // 30 degrees.
    void DrawRingSector(double h, double innerRadius, double outerRadius, double a0, double a1);
    // A box on y = 0: x across the width, z across the depth, both centred.
    void DrawBox(double h, double depth, double width);
    // The stadium of radius r around the segment P1-P2 in the plane z, filled or as its outline.
    void DrawSlot(double r, double x1, double y1, double x2, double y2, double z);
    void DrawSlotOutline(double r, double x1, double y1, double x2, double y2, double z);
    // A tube with round ends from P1 to P2 in the plane z.
    void DrawCapsule(double r, double x1, double y1, double x2, double y2, double z);

    // Sets the front-face material.
    void ApplyMaterial(const CGLMaterial& material);
    // A 24-bit BMP file as a mipmapped RGBA texture (magenta and white transparent); the texture
    // name, or 0 when the file is not such a BMP.
    unsigned LoadTexture(const std::string& path);

    // Reads a facet model (colour (0, 0.3, 0.5, 0.5)) and compiles its triangles into one display
    // list, after deleting the list `list` named. 1 with the new list in `list`; 0 (list 0) when
    // the file cannot be read or no list can be had.
    int BuildFacetModelList(unsigned& list, const std::string& path);
    // A flat drawing as the machining side reads it: a "text" entry has angle 0, a file that
    // cannot be opened adds nothing and gives error 0; a damaged file adds nothing, is logged and
    // gives kReadDamaged.
    void LoadDrawingFile(const std::string& path, const float material[4], CDrawingRecords& records, int& error);

    // The tool-cursor bitmaps. SaveBitmapFile writes a 24-bit BMP (rows padded to 4 bytes,
    // bottom-up): 1, or 0 when the file cannot be written.
    static int SaveBitmapFile(const QImage& bitmap, const std::string& path);
    // The base bitmap file with the overlay file drawn on it at (x, y): the overlay's rectangle
    // (left, top) - (right, bottom), except where it has the transparent colour (the key colour
    // 0x00BBGGRR, or with `sample` the overlay's pixel (3, 3)). A file that does not load leaves
    // its part out (no base: a null image).
    static QImage CompositeBitmapFiles(const std::string& basePath, const std::string& overlayPath, unsigned keyColour,
                                       int x, int y, int left, int top, int right, int bottom, bool sample);
    // A blue cross and circle in the middle of the bitmap.
    static void DrawCrosshair(QImage& bitmap);

    // Text lists of the font; see CGLFont.
    int BuildTextList(unsigned& list, const std::string& text) { return m_font->BuildTextList(list, text); }
    void ClearTextLists() { m_font->ClearGlyphs(); }
    CGLFont& GetFont() { return *m_font; }

private:
    static void Log(const std::string& text);

    std::unique_ptr<CGLFont> m_font;
};

// The program's instance, null while there is none.
CLUMOGL* GetLumoGL();
// Makes the program's instance for its global slot; it is unset again when the last holder goes.
std::shared_ptr<void> MakeGlobalLumoGL();
