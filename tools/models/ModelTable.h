#pragma once
// The tables of the model view's models: per model its folder and its parts. A part's recipe
// builds one solid in the part's own frame from primitives (millimetres, Z up), separated by ";":
//   box dx dy dz x y z                  a box with its lowest corner at (x, y, z)
//   cyl d h x y z [X|Y|Z]               a cylinder of diameter d and length h from (x, y, z)
//   tube do di h x y z [X|Y|Z]          a cylinder with a bore of diameter di
//   cone d1 d2 h x y z [X|Y|Z]          a truncated cone
//   holes n d pcd h x y z [X|Y|Z]       n cylinders of diameter d on a circle of diameter pcd
// The first primitive is the base; a "-" before a primitive cuts it away (bores, holes, slots),
// every other one is joined. The catalogue places the solid with its TRANSFORM entries.
#include <vector>

struct ModelPartRow {
    const char* id;         // ID and NAME of the catalogue
    const char* file;       // STEP file; parts of the same shape share one file
    const char* recipe;     // empty: the file of an earlier row is reused
    int r, g, b;            // COLOR
    int material;           // MAT, -1 for none
    const char* placement;  // TRANSFORM1, TRANSFORM2, ... separated by "|"
    const char* transref;   // TRANSREF, or empty
};

struct ModelTable {
    const char* folder;  // below Model, e.g. "Milling/SCREW"
    std::vector<ModelPartRow> parts;
};

const std::vector<ModelTable>& ModelTables();
