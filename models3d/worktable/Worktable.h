#pragma once
// What holds the workpiece on the milling machine: the T-slot table on the machine base and one
// fixture (strap clamps on the workpiece, a clamping board with strap clamps, or a machine vice).
// It draws them, tests tool moves against the fixture and reads and writes the fixture file.
//
// Millimetres. The fixture frame has its origin on the table top under the centre of the
// workpiece's footprint: x along the workpiece's width, y along its length, z up. The drawing
// uses the scene axes of the machining view (x across, y up, z in depth); every fixture shape is
// symmetric in y, so the two agree.
//
// The crash test runs on the run thread while the view draws; both only read. The fields change
// on the GUI thread (fixture dialog, fixture file, resize calls).
#include <string>
#include <vector>

// The sizes of the workpiece the fixture holds: W along x, L along y, H its height.
class IWorkpieceExtent {
public:
    virtual ~IWorkpieceExtent() = default;
    virtual void GetWorkpieceExtent(double& width, double& length, double& height) const = 0;
};

// The fields of the fixture file, in file order.
struct FixtureFields {
    int kind = 0;    // 0 strap clamps, 1 clamping board, 2 vice; other values: the stops
    int layout = 0;  // 0-4 where the clamps sit; other values: no clamps
    double viceJawLength = 150.0;  // both jaws along x: the fixed jaw 3/4, the moving jaw 1/4
    double viceWidth = 130.0;      // along y
    double viceHeight = 70.0;      // top of the jaws above the table
    double viceAdjust1 = 0.0;      // the fixture dialog's two clamping adjustments (kept only)
    double viceAdjust2 = 0.0;
    double boardLength = 150.0, boardWidth = 150.0, boardThickness = 15.0;
};

class CWorktable {
public:
    enum FixtureKind { BLOCK = 0, BOARD = 1, VISE = 2 };
    static constexpr int kFixtureVersion = 2;
    static constexpr int kFixtureFileSize = 76;

    // One clamp of a layout: its anchor on the clamped part's edge and the side it stands on,
    // which turns it to face the part's centre.
    enum class Side { MinusX, PlusX, MinusY, PlusY };
    struct ClampAnchor {
        double x, y;
        Side side;
    };

    CWorktable();
    virtual ~CWorktable();

    // Where the workpiece sizes come from (not owned); without one the workpiece is the default
    // blank of 100 x 100 x 40.
    void SetWorkpieceSource(const IWorkpieceExtent* source) { m_workpiece = source; }
    void GetWorkpieceSize(double& width, double& length, double& height) const;

    // Table types 0-4 (300 x 200 up to 1000 x 450, thickness 20). Any other type keeps the sizes;
    // the slots are worked out again from the width in every case.
    void SetTableType(int type);
    // The board around the workpiece: 50 longer each way, 15 thick (the height is not used).
    void FitBoardToWorkpiece(double width, double length, double height);

    // The clamps of a layout for a clamped part of width X (along x) and length Y (along y), with
    // the clamp unit s.
    static std::vector<ClampAnchor> ClampAnchors(int layout, double partX, double partY, double s);

    // Draws base, fixture and table into the current GL matrix: (shiftAcross, height, shiftDepth)
    // moves the table, (placeX, placeY, placeAngle in degrees about +y) the fixture. Stops are
    // drawn for an unknown fixture kind only when `stops` is set.
    void Draw(double shiftAcross, double height, double shiftDepth, double placeX, double placeY, double placeAngle,
              int stops) const;

    // 1 when the cutter moving from `from` to `to` hits the fixture, else 0. Both positions in the
    // fixture frame and as the cutter's reference points (tip, ball centre, torus centre height).
    // Tool types: 1 ball, 2 bull-nose (corner radius b), every other type flat; types above 7
    // are only hit through the quick box tests.
    int CheckToolCrash(const double from[3], const double to[3], int toolType, double a, double b) const;

    // The fixture file (76 bytes, little-endian). Load: 0 for an empty path or a file that cannot
    // be opened ("FIXFILENOFD"), another version than 2 ("CLAMPFILEVERSIONERR"), or a value that
    // is not a number or a negative size ("CLAMPFILEER"), with the key of section "FILE" in
    // `errorKey` and the worktable unchanged; a shorter file leaves the fields past its end as
    // they were. Save: 0 when the file cannot be created or written.
    int LoadFixture(const std::string& path, const char** errorKey = nullptr);
    int SaveFixture(const std::string& path) const;
    // The same check on the bytes of a file, into `fields` (unchanged on 0).
    static int ReadFixtureBytes(const std::string& bytes, FixtureFields& fields);
    static std::string FixtureBytes(const FixtureFields& fields);

    // ---- fields -------------------------------------------------------------------------------
    float m_tableColor[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    float m_boardColor[4] = {0.3f, 0.3f, 0.3f, 0.5f};  // also the outer blocks of the stops
    float m_baseColor[4] = {0.4f, 0.4f, 0.42f, 0.5f};
    float m_viceColor[4] = {0.4f, 0.6f, 0.4f, 0.5f};   // also the uprights of the stops
    float m_clampColor[4] = {0.5f, 0.25f, 0.0f, 0.5f};
    FixtureFields m_fixture;
    int m_slotCount = 0;          // odd, so that a slot lies on the centre line
    double m_clampUnit = 10.0;    // T-slot width and the size unit of the strap clamps
    double m_stripWidth = 0.0;    // one table strip between slots
    double m_tableWidth = 0.0, m_tableLength = 0.0, m_tableThickness = 0.0;

private:
    struct Move;

    void DrawTable() const;
    void DrawClamp(double boltLength) const;
    void DrawClamps(const std::vector<ClampAnchor>& clamps, double top, double boltLength) const;
    void DrawWorkpieceClamps() const;
    void DrawBoard() const;
    void DrawVice() const;
    void DrawStops() const;

    int ClampHit(const Move& m) const;
    int ClampsHit(const Move& m) const;
    int BoardHit(const Move& m) const;
    int ViceHit(const Move& m) const;
    // The edge test of the move's cutter; 0 for tool types above 7.
    static int EdgeHit(const Move& m, double x1, double y1, double x2, double y2, double z);

    const IWorkpieceExtent* m_workpiece = nullptr;
};

// The preview text of a fixture file: "<clamp type>:\n<kind>" for kinds 0-2, the damaged-file
// text for another kind (1), the version text for another version (0); 0 with the text untouched
// when the file cannot be opened.
int DescribeFixtureFile(const std::string& path, std::string& text);
