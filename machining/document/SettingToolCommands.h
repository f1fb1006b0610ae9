#pragma once
// Mounting the setting tools of the milling simulation (reference stick with feeler gauge, edge
// finder) and taking the clamping dialog's result. Headless: the dialogs, the geometric tests and
// the window side come in through the virtual hooks of CSettingToolCommands.
#include "models3d/machine/SettingTools.h"

#include <atomic>
#include <functional>
#include <string>

// 1 while the reference stick is in the spindle, else 0.
extern std::atomic<int> g_RefStickMounted;
// The mounted edge finder's kind index + 1, 0 none.
extern std::atomic<int> g_EdgeFinderMounted;

// How the workpiece is clamped: kind 0 directly, 1 on a process plate, 2 in the vice.
struct ClampSetup {
    int kind = 0;
    int arrangement = 0;
    double plateLength = 0, plateWidth = 0, plateHeight = 0;
    double offsetVertical = 0, offsetHorizontal = 0;
};
// The vice bed height the clamping dialog is given (mm).
constexpr double kViceBedHeight = 20.0;
// What the clamping dialog's OK keeps of its values: the kind, and what that kind uses.
void TakeClampResult(ClampSetup& stored, const ClampSetup& chosen);

// Key of section "TOOL" naming the concentricity of an edge finder deflected by e (mm).
const char* EdgeConcentricityKey(double e, bool jumped);
// Key of section "TOOL" for a feeler-gauge fit 0 loose, 1 fitting, 2 tight; null otherwise.
const char* FeelerFitKey(int fit);

// One cylinder's test against the workpiece: 0 none, 1 workpiece, 2 worktable, -1 overlap with
// `distance` from the axis and the contact `angle` (radians).
struct CylinderHit {
    int result = 0;
    double distance = 0.0;
    double angle = 0.0;
};

// The edge finder's contact, cylinder by cylinder from the lowest: 3 clamp, 4 touching with the
// spindle stopped, 1 deflected beyond its limit, -1 deflected (deflection and angle stored in the
// finder and given out), else the workpiece test's result; 0 touches nothing and clears the
// finder's contact. `clamp` tells whether cylinder i with radius r touches the clamp.
int EdgeFinderContact(CMillEdgeFinder& finder, int spindleDirection, double tableAngle,
                      const std::function<bool(int, double)>& clamp,
                      const std::function<CylinderHit(int, double)>& workpiece, double& outDeflection,
                      double& outAngle);

class CSettingToolCommands {
public:
    CSettingToolCommands(CMillingRefStick& stick, CMillingInsertBlock& feeler, CMillEdgeFinder& finder);
    virtual ~CSettingToolCommands() = default;

    void OnRefStickSelect();
    void OnEdgeFinderSelect();

protected:
    // Dialogs: greater than 0 on OK.
    virtual int ChooseStick(int& stick, int& feeler) = 0;
    virtual int ChooseEdgeFinder(int& index) = 0;
    virtual bool CutterInSpindle() const = 0;
    // The stick at the spindle nose: 0 free, 1 workpiece, 2 worktable, 3 clamp.
    virtual int TestStick() = 0;
    // The finder at the spindle nose, as EdgeFinderContact.
    virtual int TestFinder() = 0;
    // The side 1..4 the stick stands at (other values none) and the feeler's fit there.
    virtual int StickSide() = 0;
    virtual int FeelerFit(int side) = 0;
    // Window side. kind 0 message, 1 warning, 2 error (with its level).
    virtual void Output(int kind, int level, const std::string& text) = 0;
    virtual void Box(const std::string& text) = 0;
    virtual void Status(const std::string& text) = 0;
    virtual void Redraw() = 0;
    virtual std::string Text(const char* section, const char* key) const = 0;

    CMillingRefStick& m_stick;
    CMillingInsertBlock& m_feeler;
    CMillEdgeFinder& m_finder;

private:
    void Refuse(int level, const char* section, const char* key);
};
