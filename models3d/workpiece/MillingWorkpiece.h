#pragma once
// The blank that the milling simulation cuts: a rectangular block or a round blank standing on its
// end, whose top is a height field on a square grid of N x N cells (N = 200, 500 or 1000). Each
// node carries a height above the blank bottom, a roughness grade and a display colour. Tools
// lower the heights along their moves; the same geometry answers, without changing anything,
// whether a move would touch the material. The workpiece file (.wp), the grid dump of the upload
// and the report lines live here too.
//
// Millimetres, workpiece frame: origin at a bottom corner, x along the X size, z along the Y size,
// y up. Node (i, j) lies at (i * cell size X, j * cell size Y), array index i * (N + 1) + j. On a
// round blank every node position is first moved radially onto the disc (MapToRound).
//
// GUI thread, except that whoever drives the cuts keeps the views from reading the node arrays
// while a cut runs. Nothing here reports an error except the file operations.
#include "graphics/geometry/LumoGLGeometry.h"
#include "models3d/worktable/Worktable.h"
#include "models3d/workpiece/WpSections.h"
#include "models3d/workpiece/WpSketch.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// ---- program-wide values of the machining simulation ---------------------------------------------
// The grid quality chosen in the machine parameters (1 -> 200, 2 -> 500, 3 -> 1000 cells); 0 until
// set. Written by that dialog and by the workpiece file reader.
extern int g_WorkpieceQuality;
// The current workpiece file; the project commands set it, LoadWp reads it.
extern std::string g_WorkpieceFilePath;
// Set by the run when material is cut; cleared when a workpiece file is loaded.
extern std::atomic<int> g_WorkpieceChanged;
// Raised by every cut that removes material; the run loop reads and clears it after each step.
extern std::atomic<std::uint8_t> g_MaterialCutFlag;
// The display colours of the tools 1 to 25: the colour of the tool's path, then the colour of the
// surface it cuts (RGBA).
extern float g_ToolColourTable[25][2][4];

// What a cut reads of the machine when it starts: the tool in the spindle, the actual feed
// (mm/min) and the actual spindle speed (r/min, 0 while the spindle stands).
struct MillingCutConditions {
    bool toolMounted = false;
    int toolNumber = 0;
    double feed = 0.0;
    double spindleSpeed = 0.0;
};
// The machining document installs where these come from; without it no tool is mounted.
using MillingCutConditionsHook = MillingCutConditions (*)();
void SetMillingCutConditionsHook(MillingCutConditionsHook hook);
MillingCutConditions CurrentCutConditions();

// The cutting part of a milling cutter as the cuts need it: the tool type of the tool library
// (0 FLAT, 1 BALL, 2 BULL, 3 DRILL, 4 BORING, 5 TAPPING, 6 SHOULDER, 7 FACE), the cutting diameter
// and the corner radius (mm).
struct MillingCutterShape {
    enum Type { FLAT = 0, BALL, BULL, DRILL, BORING, TAPPING, SHOULDER, FACE };
    int type = FLAT;
    double diameter = 10.0;
    double cornerRadius = 3.0;
};

using WpColour = std::array<float, 4>;  // RGBA

// Inclusive node index ranges; empty when i0 > i1.
struct WpNodeRect {
    int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
    bool Empty() const { return i0 > i1 || j0 > j1; }
    void Add(int i, int j);
};

// The built-in material names (CP936) of the workpiece file's material index 0..29; empty for any
// other index.
std::string WpMaterialName(int index);

// The header of a .wp file: round flag, X size, Y size, height and the material name of its index
// (empty outside 0..29). 0, with the values untouched, when the file cannot be opened or is not a
// workpiece file that LoadWp would take.
int ReadWpMaterialName(const std::string& path, int& round, double& xSize, double& ySize, double& height,
                       std::string& materialName);

class CMillingWorkpiece : public IWorkpieceExtent {
public:
    static constexpr int kHeaderSize = 36;
    static constexpr int kMaterials = 30;
    // The grade rules of the cuts: the cone's by depth, the flat end's and the others' by feed,
    // speed and depth.
    enum class Roughness { Cone, Flat, Plain };

    // A 100 x 100 x 40 block at the current quality setting.
    CMillingWorkpiece();
    ~CMillingWorkpiece() override;
    CMillingWorkpiece(const CMillingWorkpiece&) = delete;
    CMillingWorkpiece& operator=(const CMillingWorkpiece&) = delete;

    // ---- the blank and its grid --------------------------------------------------------------
    // A fresh grid for the quality (1 or below: 200 cells, 2: 500, 3: 1000, above 3: as it was):
    // every node at the blank height, grade 5 and the blank colour.
    void SetQuality(int quality);
    // The quality whose grid the blank is on: 1 (200 cells), 2 (500) or 3 (1000).
    int GridQuality() const { return m_cellsX == 200 ? 1 : m_cellsX == 500 ? 2 : 3; }
    // Round blanks take the X size as their diameter and Y size. Heights and colours are reset
    // (grades kept), the section position goes to the centre and the display lists are dropped.
    void SetBlank(int round, double xSize, double ySize, double height);
    // Every height back to the blank height and every colour to the blank colour; grades stay.
    void ResetSurface();
    // 1, 2 or 4; any other step is ignored.
    void SetDisplayStep(int step);
    int GetDisplayStep() const { return m_displayStep; }
    // Round blank only: the grid square onto the disc of diameter X size, and back.
    void MapToRound(double& x, double& z) const;
    void MapFromRound(double& x, double& z) const;
    // The inclusive node ranges that cover the rectangle (widened on a round blank for the nodes
    // MapToRound moves into it): 1, or 0 when the rectangle lies outside the blank.
    int GetNodeRange(int& i0, int& i1, int& j0, int& j1, double xMin, double xMax, double zMin, double zMax) const;
    // The face a vertical probe of radius r with its tip at (x, y, z) comes to: 1 the face z = 0,
    // 2 x = X size, 3 z = Y size, 4 x = 0, 5 the top.
    int ClassifyProbeSide(double x, double y, double z, double r) const;
    // The colour of a roughness grade 1 (blue) ... 8 (red), alpha 0.5.
    static WpColour RoughnessColour(double grade);
    // Drops the plan and roughness lists (in the view's current GL context).
    void DeleteDisplayLists();
    // Counts the changes of the heights: cuts, a new grid or blank, a loaded file. What was
    // measured at one count still shows the blank while the count stays.
    unsigned Revision() const { return m_revision.load(std::memory_order_relaxed); }
    void MarkHeightsChanged() { m_revision.fetch_add(1, std::memory_order_relaxed); }

    // IWorkpieceExtent: the clamping fixture follows the blank (width along X, length along Y).
    void GetWorkpieceExtent(double& width, double& length, double& height) const override;
    // The worktable whose clamping board a loaded workpiece resizes (not owned; may be null).
    void SetClampBoard(CWorktable* table) { m_clampBoard = table; }

    // ---- material removal and contact tests ----------------------------------------------------
    // P (start) and Q (end) are the tool's reference points in the workpiece frame: the ball
    // centre, the cone's rim (tip + r), the bottom of the flat and chamfered tools, the centre
    // height of the corner torus (tip + c). r is the radius, c the chamfer length or corner radius.
    // Cuts return 1 and, when `changed` is given, the nodes whose height changed. Tests return 0
    // (no material), 1 (material would be removed) or 2 (the tool reaches below the blank bottom).
    int CutBall(const GLPoint3D& p, const GLPoint3D& q, double r, WpNodeRect* changed = nullptr);
    int CutCone(const GLPoint3D& p, const GLPoint3D& q, double r, WpNodeRect* changed = nullptr);
    int CutFlat(const GLPoint3D& p, const GLPoint3D& q, double r, WpNodeRect* changed = nullptr);
    int CutChamfered(const GLPoint3D& p, const GLPoint3D& q, double r, double c, WpNodeRect* changed = nullptr);
    int CutBullNose(const GLPoint3D& p, const GLPoint3D& q, double r, double c, WpNodeRect* changed = nullptr);
    int TouchBall(const GLPoint3D& p, const GLPoint3D& q, double r) const;
    int TouchCone(const GLPoint3D& p, const GLPoint3D& q, double r) const;
    int TouchFlat(const GLPoint3D& p, const GLPoint3D& q, double r) const;
    int TouchChamfered(const GLPoint3D& p, const GLPoint3D& q, double r, double c) const;
    int TouchBullNose(const GLPoint3D& p, const GLPoint3D& q, double r, double c) const;
    // One move of a cutter whose tip goes from p to q: the cut of its type with its reference
    // heights (FLAT, BORING, TAPPING, SHOULDER flat; BALL ball; BULL corner radius; DRILL the
    // 90-degree point; FACE chamfered by its 6 mm inserts). Returns 1.
    int CutMove(const MillingCutterShape& cutter, const GLPoint3D& p, const GLPoint3D& q,
                WpNodeRect* changed = nullptr);
    // The edge finder's cylinder of radius r at q: -1 on contact with the distance to the nearest
    // material node and the direction (radians) across the edge towards the probe, 0 without
    // contact, 2 when the probe reaches below the blank bottom.
    int EdgeContact(const GLPoint3D& p, const GLPoint3D& q, double r, double& distance, double& angle) const;
    // The grade a cut of the depth leaves at the node (nothing without a mounted tool, below
    // 0.0001 mm, or for the feed rules while the feed or the spindle stands).
    void RoughnessFromCut(Roughness rule, int node, double depth, const MillingCutConditions& conditions);
    // The node's colour becomes the cut colour of the mounted tool, else the workpiece's.
    void MarkCutColour(int node, const MillingCutConditions& conditions);

    // ---- files ---------------------------------------------------------------------------------
    // Writes the .wp file (quality setting, blank, material, heights, grades): 1, or 0 when it
    // cannot be written (an existing file is then left as it was).
    int SaveWp(const std::string& path) const;
    // Reads the file named by g_WorkpieceFilePath: 1, or 0 with the workpiece and the quality
    // setting unchanged when the path is empty, the file cannot be read or is not whole.
    int LoadWp();
    // The same on the bytes of a file.
    int LoadWpBytes(const std::string& bytes);
    // The whole .wp file.
    std::string WpBytes() const;
    // The grid dump of the upload (40 + 24 n bytes) at the stream's position: 1, or 0 when a
    // write failed. The stream stays open.
    int DumpGrid(std::FILE* out) const;
    // The report's lines on the blank: its sizes and, for an index 0..29, its material.
    void AppendReportText(std::string& report) const;

    // ---- section profiles of the measuring views ----------------------------------------------
    // Plan coordinates: x = workpiece x, plan Y = Y size - z. The Y profile is drawn left of the
    // plan at (-h - 20, plan Y), the X profile below it at (x, -h - 20); clicks come in the
    // measuring views' centred frame, which is the plan shifted by (X size / 2 - height / 2 - 10,
    // Y size / 2 - height / 2 - 10).
    // Break points, segments and run kinds of both profiles from the heights at the section
    // position; selections, picks and curvatures start at 0.
    void ComputeSections();
    // The section column and row of the section position at the display step.
    void UpdateSectionIndices();
    // A click moves the section position there: 1, or 0 outside the blank or on a round blank.
    int SetSectionAt(double a, double b);
    // The picked point at plan (x, Y); inside the blank also the section position: 1, else 0
    // (a round blank changes nothing).
    int SetPickPoint(double x, double y);
    // The feature-lines click: selects the segment under it and fits a circle there.
    void PickSegmentAt(double a, double b);
    void NextSegmentY();
    void PrevSegmentY();
    void NextSegmentX();
    void PrevSegmentX();
    // Selects the segment end near plan (x, Y); the second form takes a centred-frame click and
    // also stores it as the picked point.
    void PickBreakPointAt(double x, double y);
    void PickBreakPointAtClick(double a, double b);
    // The height of display node (I, J), and of the profiles' break points.
    double DisplayHeight(int i, int j) const;
    double YProfileHeight(int j) const { return DisplayHeight(m_sections.column, j); }
    double XProfileHeight(int i) const { return DisplayHeight(i, m_sections.row); }
    // Centred-frame click to plan coordinates.
    void ClickToPlan(double a, double b, double& x, double& y) const;

    // ---- measuring views (drawn into the current GL context) -----------------------------------
    // The plan list: the surface in node colours, both profiles and the size dimensions; it also
    // fixes the section column and row. The roughness list: the legend and the surface in grade
    // colours. Each deletes its old list first.
    void BuildPlanList();
    void BuildRoughnessList();
    // The three views: feature points, feature lines (all dimensions or the selected segments'),
    // roughness. Each drops the other view's list and compiles its own when missing.
    void DrawFeaturePoints();
    void DrawFeatureLines(bool allDimensions);
    void DrawRoughness();
    void DrawRoughnessLegend(double barHeight, double z) const;
    void DrawDimensions(bool allDimensions);
    void DrawSectionMarks() const;
    void SetDisplayNormal(int i, int j) const;
    GLPoint3D DisplayNormal(int i, int j) const;
    // The work-origin symbol; blended fill unless opaque.
    void DrawOriginGizmo(int opaque) const;
    // The texts of a view (0 feature points, 1 feature lines, 2 roughness): the picked point in
    // the chosen coordinates, its height when it lies on the blank, and the selected break point.
    WpSketch MeasureLabels(int view);
    // The dimensions of the feature-lines view; with the box clear an out-of-range selection
    // goes back to segment 0 first.
    WpSketch DimensionSketch(bool allDimensions);
    // The leaders and "R" labels of the picked arcs.
    WpSketch RadiusSketch() const;
    void DrawSketch(const WpSketch& sketch) const;
    // Lists of the character codes 0..255 that draw a character at the raster position; 0 none.
    unsigned m_fontBase = 0;
    // Plan point to the coordinates chosen in the section dialog; unset keeps the plan values.
    std::function<void(double& x, double& y)> m_toDisplayCoordinates;

    int NodeCount() const { return (m_cellsX + 1) * (m_cellsY + 1); }
    int NodeIndex(int i, int j) const { return i * (m_cellsY + 1) + j; }

    // ---- fields --------------------------------------------------------------------------------
    double m_pickDisplayX = -1.0, m_pickX = 0.0;  // picked point: in the chosen coordinates, on the blank
    double m_pickDisplayY = -1.0, m_pickY = 0.0;  // its plan Y (Y size - z)
    int m_round = 0;
    double m_ySize = 100.0, m_cellSizeY = 0.0;
    double m_xSize = 100.0, m_cellSizeX = 0.0;
    double m_height = 40.0;
    int m_material = 0;
    unsigned m_planList = 0;       // GL display lists of the measuring views; 0 none
    unsigned m_roughnessList = 0;
    int m_displayStep = 4;
    int m_cellsY = 200, m_displayCellsY = 0;
    int m_cellsX = 200, m_displayCellsX = 0;
    double m_displayCellSizeY = 0.0, m_displayCellSizeX = 0.0;
    std::vector<double> m_heights;
    std::vector<double> m_roughness;
    std::vector<WpColour> m_colours;
    WpColour m_markColour = {1.0f, 0.0f, 0.0f, 0.2f};
    WpColour m_sectionColour = {1.0f, 1.0f, 0.0f, 0.5f};
    WpColour m_textColour = {0.0f, 0.0f, 0.0f, 0.5f};
    WpColour m_segmentMarkColour = {0.0f, 0.4f, 0.0f, 0.5f};
    WpColour m_selectionColour = {1.0f, 1.0f, 1.0f, 0.5f};
    WpColour m_radiusColour = {1.0f, 1.0f, 0.0f, 0.5f};
    float m_shininess = 128.0f;
    WpColour m_specular = {0.9f, 0.9f, 0.9f, 0.5f};
    WpColour m_cutColour = {0.5f, 0.1f, 0.5f, 0.5f};
    WpColour m_blankColour = {0.5f, 0.5f, 0.0f, 0.5f};
    WpColour m_profileColour = {0.0f, 0.5f, 1.0f, 0.5f};
    double m_sectionX = 50.0, m_sectionY = 50.0;
    WpSections m_sections;

private:
    void UpdateDerived();
    void FillNodes();

    CWorktable* m_clampBoard = nullptr;
    std::atomic<unsigned> m_revision{0};
};
