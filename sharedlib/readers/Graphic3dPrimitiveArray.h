#pragma once
// A surface patch ready for drawing: vertices with one unit normal each, triangles as vertex
// numbers, and a colour.
#include "sharedlib/core/LumoExport.h"

#include <vector>

class LUMO_API Graphic3dPrimitiveArray {
public:
    Graphic3dPrimitiveArray();
    virtual ~Graphic3dPrimitiveArray();

    int m_indexCount = 0;            // 3 per triangle
    std::vector<int> m_indices;      // 0-based vertex numbers
    std::vector<float> m_vertices;   // x, y, z per vertex
    int m_vertexCount = 0;
    std::vector<float> m_normals;    // x, y, z per vertex
    float m_color[4] = {0.8f, 0.8f, 0.8f, 1.0f};  // red, green, blue, alpha
};

// A 3DM model: its patches (owned by whoever fills the array) and 16 values carried as they stand.
struct LUMO_API CG3DModel {
    std::vector<Graphic3dPrimitiveArray*> m_patches;
    float m_values[16] = {};
};
