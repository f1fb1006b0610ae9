#pragma once
// The tool-setting aids of the milling simulation: a feeler block laid against the workpiece, a
// reference stick and a two-part eccentric edge finder carried in the spindle. Millimetres and
// degrees; drawing needs the view's GL context.
#include <string>

// A feeler block of selectable thickness against a side (1-4) or the top (5) of the workpiece.
class CMillingInsertBlock {
public:
    virtual ~CMillingInsertBlock() = default;
    // Index 0..5: 0.05, 0.1, 0.2, 1, 2, 3 mm; another index keeps the thickness.
    void SetThicknessIndex(int index);
    // Where the block goes for a workpiece of size a (x), b (z), c (height) and the tool at p
    // (workpiece frame: y up, origin at the centre): the box centre and edge lengths. False for a
    // side outside 1..5.
    bool Place(double a, double b, double c, const double p[3], int side, double centre[3], double box[3]) const;
    // Draws the block there and keeps the position.
    void Draw(double a, double b, double c, const double p[3], int side);

    int m_thicknessIndex = 3;
    double m_thickness = 1.0;
    double m_length = 70.0;
    double m_height = 50.0;
    float m_color[4] = {0.5f, 0.2f, 0.1f, 0.75f};
    double m_position[3] = {0, 0, 0};
};

// A cylindrical reference stick in the spindle in place of a tool.
class CMillingRefStick {
public:
    virtual ~CMillingRefStick() = default;
    // Index 0..3: L x D of 75 x 14, 100 x 20, 150 x 24, 250 x 30; another index changes nothing.
    void SetSizeIndex(int index);
    void Draw() const;

    int m_sizeIndex = 1;
    double m_length = 100.0;
    double m_diameter = 20.0;
    float m_lowerColor[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float m_upperColor[4] = {0.4f, 0.4f, 0.4f, 0.5f};
};

// An edge finder of type 1..3: a part on the spindle axis and a displaced part that runs off
// centre until it touches an edge.
class CMillEdgeFinder {
public:
    static constexpr int kMaxSections = 10;

    CMillEdgeFinder() = default;
    CMillEdgeFinder(const CMillEdgeFinder&) = delete;
    CMillEdgeFinder& operator=(const CMillEdgeFinder&) = delete;
    virtual ~CMillEdgeFinder();

    // Loads the section table of the type (another type: type 3's), offset = maximum - 0.1, offset
    // angle 0, no contact.
    void Init(int type);
    void SetOffset(double offset) { m_offset = offset; }
    void SetContact(double offset, double offsetAngle, int contact);
    // Axis part and displaced part at the spindle nose; the lists load on the first draw.
    void Draw();
    void DeleteLists();
    // "<program folder>/Model/tools/mill/edge_finder/<n>_up.txt" (or _down) for type n (1, 2, else 3).
    static std::string PartPath(int type, bool up);

    double m_spinAngle = 19.0;
    double m_offset = 0.0;
    double m_offsetAngle = 0.0;
    double m_radii[kMaxSections] = {};
    double m_lengths[kMaxSections] = {};
    double m_maxOffset = 0.0;
    int m_sectionCount = 0;
    int m_typeIndex = 0;
    int m_contact = 0;
    unsigned m_offsetList = 0, m_axisList = 0;
    // The model files were read since the last DeleteLists (a missing file is not read every frame).
    bool m_loaded = false;
};
