#pragma once
// The tables of the model view's models: per model its folder, its parts and its assembly (the
// units a student mounts or removes, the connection types that fix them, the order of work). A
// part's recipe builds one solid in the part's own frame from primitives (millimetres, Z up),
// separated by ";":
//   box dx dy dz x y z                  a box with its lowest corner at (x, y, z)
//   cyl d h x y z [X|Y|Z]               a cylinder of diameter d and length h from (x, y, z)
//   tube do di h x y z [X|Y|Z]          a cylinder with a bore of diameter di
//   cone d1 d2 h x y z [X|Y|Z]          a truncated cone
//   holes n d pcd h x y z [X|Y|Z]       n cylinders of diameter d on a circle of diameter pcd
// The first primitive is the base; a "-" before a primitive cuts it away (bores, holes, slots),
// every other one is joined. The catalogue places the solid with its TRANSFORM entries.
//
// Connector parts (screws, bolts) are named as the assembly file resolves them: an element E
// fixed by a type whose connector base is C has the connectors C1 .. Cm, and the elements B1 ..
// Bn of one entry, fixed by a type whose base is B + S, have B1S1 .. B1Sm, B2S1 ...
#include <string>
#include <vector>

struct ModelPartRow {
    std::string id;         // ID and NAME of the catalogue
    std::string file;       // STEP file; parts of the same shape share one file
    std::string recipe;     // empty: the file of an earlier row is reused
    int r, g, b;            // COLOR
    int material;           // MAT, -1 for none
    std::string placement;  // TRANSFORM1, TRANSFORM2, ... separated by "|"
    std::string transref;   // TRANSREF, or empty
};

// CONNn of the assembly file: a connection type and the base name of its connector parts.
struct ConnectionRow {
    std::string id, elem;
};

// PARTn: an assembly part and its element entries ("base" or "base_n") with their connection
// entries ("type" or "type_m", empty for none).
struct AssemblyEntry {
    std::string elem, con;
};
struct AssemblyRow {
    std::string id;
    std::vector<AssemblyEntry> entries;
};

// ASSEn: the assembly parts mounted on a base part (which must be mounted and fixed first).
struct OrderRow {
    std::string base;
    std::vector<std::string> mounted;
};

struct ModelTable {
    std::string folder;  // below Model, e.g. "Milling/SCREW"
    std::vector<ModelPartRow> parts;
    std::vector<ConnectionRow> connections;
    std::vector<AssemblyRow> assembly;
    std::vector<OrderRow> order;
};

const std::vector<ModelTable>& ModelTables();
