#pragma once
// One indexable cutting insert of a turning tool: a flat plate of one of nine outlines and a
// thickness, in its own frame (outline in the X-Z plane, top face at y = 0, bottom at
// y = -thickness). Drawn in immediate mode while the owner compiles its display list.
#include "graphics/LUMOGL.h"

#include <array>
#include <vector>

class CToolInsert {
public:
    static constexpr unsigned kShapeCount = 9;

    // The sizes of the table below; the material from "<program folder>/Model/Model.ini"
    // (section "TOOLINSERT", key "MAT_BODY"), else a translucent yellow.
    CToolInsert();
    CToolInsert(const CToolInsert& other) = default;
    CToolInsert& operator=(const CToolInsert& other) = default;
    virtual ~CToolInsert() = default;

    // Shapes 0, 2, 5 and 8 fix one angle before they are drawn (the value stays stored).
    void ApplyShapeAngles();
    // The corners (x, z) of the outline of the current shape after ApplyShapeAngles: shapes 0,
    // 1, 2, 3, 6 and 8; the turned-over and blade shapes (4, 5, 7) and unknown ones give none.
    std::vector<std::array<double, 2>> Outline() const;
    // The material, then the outline of the shape (another shape number draws nothing).
    void Draw();

    double m_dSize = 4.0;          // edge length or radius r
    double m_dCornerAngle = 70.0;  // corner angle s of the rhombus, degrees
    double m_dOrientation = 150.0; // direction a of the first edge, degrees
    double m_dThickness = 5.0;
    double m_dNoseRadius = 0.0;    // corner radius of shape 8
    unsigned m_nShape = 6;
    GLMaterial m_material;

private:
    void DrawPlate(const std::vector<std::array<double, 2>>& outline, bool bottom) const;
    void DrawThreading() const;
    void DrawBlade() const;
};

// The material of key `key` in section `section` of "<program folder>/Model/Model.ini" into
// `material`: false, with `material` as it was, when the file or the key cannot be read.
bool ReadModelMaterial(const char* section, const char* key, CGLMaterial& material);
