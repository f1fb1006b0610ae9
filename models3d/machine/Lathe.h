#pragma once
// The vertical machining centre of the milling simulation (the class keeps the system's name):
// its sizes and travel limits, the part meshes in display lists, the enclosure with its sliding
// doors, column, spindle head and Z bellows, the tool magazine and changer of both kinds, the
// cutters in pockets and changer, and the two coolant hoses.
//
// Scene frame of the machining view: millimetres, Y up, the machine's Z along the scene's Y and
// the machine's Y along the scene's -Z; the workpiece centre is the origin. Sizes and limits need
// no GL context; the lists belong to the view's context (LoadParts).
#include "models3d/worktable/Worktable.h"
#include "models3d/machine/OilPipe.h"

#include <string>

class CMillingCutter;

class CLathe {
public:
    static constexpr double kEpsilon = 0.0001;
    static constexpr int kPartLists = 14;
    enum PartList { TITLE, BASE, SHELL, SHELL_GLASS, DOOR, DOOR_MIRROR, DOOR_GLASS, DOOR_GLASS_MIRROR, HEAD, COLUMN,
                    COLUMN2, BELLOWS, MANIPULATOR_ARM, LAMP };

    // What the view and the document tell the drawing each frame.
    struct Scene {
        int bedDisplayMode = 0;      // 0 the enclosure, else the travel envelope
        bool transparent = false;    // no glass
        double machineZ = 0.0;       // current machine Z
        double workpieceHeight = 40.0;
    };

    CLathe();
    CLathe(const CLathe&) = delete;
    CLathe& operator=(const CLathe&) = delete;
    virtual ~CLathe();

    // Sizes of index 0..4 (another index keeps them), then spec.ini; rebuilds the
    // size-dependent lists when the parts are loaded.
    void SetMachineSize(int index);
    // "<program folder>/Model/spec.ini" (another folder for tests: SetProgramFolder).
    std::string SpecPath() const;
    void SetProgramFolder(std::string folder) { m_programFolder = std::move(folder); }
    std::string ModelFolder() const;
    // All part lists, the hoses, the arm and the magazine; needs the view's GL context.
    void LoadParts();
    void DeleteLists();
    bool PartsLoaded() const { return m_partsLoaded; }

    // ---- drawing ------------------------------------------------------------------------------
    void DrawMachine();
    void DrawMagazine(double magazinePosition);
    void DrawChangerArm();
    void DrawPocketNumbers(double magazinePosition);
    void DrawToolInPocket(CMillingCutter* cutter, int pocketIndex, double magazinePosition, int lowering);
    void DrawToolAtMagazinePosition(CMillingCutter* cutter, double position);
    // armAngle in radians (the magazine with manipulator: below 1.9 the near gripper, else the far one).
    void DrawToolInChanger(CMillingCutter* cutter, double armAngle, double height);
    // From the head level (the bottom of the spindle nose).
    void DrawCoolantPipe(int hose, int coolantCode, bool label);

    // ---- headless geometry ------------------------------------------------------------------------
    // A pocket's place relative to the change position, wrapped into [0, 24) or [0, 12).
    static double PocketPlace(int pocketIndex, double magazinePosition, int changerKind);
    // Where a pocket's tool goes: the magazine centre, the offset from it and the turn (degrees,
    // about Z for the carousel, about Y for the magazine with manipulator).
    struct PocketPose {
        double centre[3], offset[3], turn;
    };
    PocketPose PocketPlacement(int pocketIndex, double magazinePosition, int lowering, int changerKind) const;
    // The same for a place l itself (fractional while the magazine turns), lowered or not.
    PocketPose PlacementAt(double l, int lowering, int changerKind) const;
    // Where a gripper of the magazine's swinging changer holds a tool, in scene millimetres, at the
    // changer's present arm angle and swing: the near gripper (false) or the far one.
    void MagazineGripperPlace(bool far, double out[3]) const;

    // ---- doors -------------------------------------------------------------------------------------
    // One step each; true when the door has arrived.
    bool OpenDoorStep();
    bool CloseDoorStep();

    // ---- travel limits (machine coordinates) -----------------------------------------------------
    bool IsOverXPlus(double p) const { return p > m_travelMax[0] + kEpsilon; }
    bool IsOverYPlus(double p) const { return p > m_travelMax[1] + kEpsilon; }
    bool IsOverZPlus(double p) const { return p > m_travelMax[2] + kEpsilon; }
    bool IsOverXMinus(double p) const { return p < m_travelMin[0] - kEpsilon; }
    bool IsOverYMinus(double p) const { return p < m_travelMin[1] - kEpsilon; }
    bool IsOverZMinus(double p) const { return p < m_travelMin[2] - kEpsilon; }
    // Code 1 X minus, 2 X plus, 4 Y minus, 5 Y plus, 7 Z minus, 8 Z plus against the outer limits.
    bool IsOverOuterLimit(double p, int code) const;
    // +1 above, -1 below the travel, else 0, with the over-travel flag set or cleared: X for the
    // milling machine kinds (1, 2, 3, 6, 7; 8 with the HNC flag), 0 unchanged for the lathes.
    int CheckTravelX(double p) const;
    int CheckTravelY(double p) const;
    int CheckTravelZ(double p) const;
    bool IsBelowTableBottom(double p) const { return p < -m_size[2] - kEpsilon; }
    void GetSceneBounds(double& x0, double& x1, double& y0, double& y1, double& z0, double& z1) const;
    void MachineToTable(double p[3]) const;
    void TableToMachine(double p[3]) const;

    // ---- fields ------------------------------------------------------------------------------------
    int m_doorClosed = 0;
    int m_doorOpening = 1;
    CWorktable m_worktable;
    int m_machineSizeIndex = 3;
    float m_envelopeColor[4] = {0.75f, 0.75f, 0.75f, 0.25f};
    float m_noseColor[4] = {0.4f, 0.4f, 0.4f, 0.25f};
    float m_magazineColor[4] = {0.4f, 0.5f, 0.2f, 0.25f};
    float m_doorColor[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    float m_shellColor[4] = {0.65f, 0.65f, 0.65f, 0.25f};
    float m_armColor[4] = {0.0f, 0.3f, 0.5f, 0.5f};
    float m_postColor[4] = {0.6f, 0.6f, 0.5f, 0.5f};
    double m_size[3] = {800, 400, 350};
    double m_outerMinus[3] = {-830, -430, -380};
    double m_fileSize[3] = {800, 400, 350};
    double m_reference[3] = {0, 0, 0};
    double m_travelMin[3] = {-780, -380, -330};
    double m_travelMax[3] = {20, 20, 20};
    double m_outerPlus[3] = {70, 70, 70};
    double m_origin[3] = {0, 0, 0};
    double m_magazine[3] = {-400, -200, 0};
    double m_offset[3] = {0, 0, 0};
    double m_armReach = 20.0;
    double m_carouselDiameter = 800.0;
    unsigned m_actList = 0, m_actBaseList = 0;
    COilPipe m_hose1{1}, m_hose2{2};
    unsigned m_armList = 0;
    double m_postHeight = 7.0, m_armWidth = 30.0, m_gripperRadius = 45.0;
    double m_armSpan = 385.0;
    double m_armAngle = 90.0;
    double m_armLift = 0.0;
    double m_manipulatorSwing = 0.0;
    double m_carouselX = 250.0;
    unsigned m_parts[kPartLists] = {};
    Scene m_scene;

private:
    // The magazine changer's pivots and grippers (mm): from the magazine to the swing's pivot,
    // from there to the arm's, from the arm's to either gripper (x mirrored for the near one).
    static constexpr double kSwingPivot[3] = {460.064, 0, 150.235};
    static constexpr double kArmPivot[3] = {-435.203, 0, 298.117};
    static constexpr double kGripper[3] = {69.911, 0, 152.979};
    void ReadSpecFile();
    void BuildSizeLists();
    void BuildArmList();
    // A facet file into a list: mirrored in X, two-sided, with the checker stipple as asked.
    void LoadMesh(unsigned& list, const std::string& path, const float colour[4], bool withMirror, bool mirrorOnly,
                  bool stipple, bool twoSided, double (*bounds)[3] = nullptr);
    void DrawPosed(CMillingCutter* cutter, const PocketPose& pose);

    std::string m_programFolder;
    bool m_partsLoaded = false;
    // The loaded base's and shell glass's extents in their own coordinates (lo, hi), both sides
    // of the mirrored glass; empty (lo > hi) until loaded.
    double m_baseBounds[2][3] = {{1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}};
    double m_glassBounds[2][3] = {{1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}};
};
