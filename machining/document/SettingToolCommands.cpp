/*
 * Mounts and removes the reference stick or the edge finder on a menu command and works out what
 * the edge finder touches. Each handler toggles its tool: a mounted one is taken off, otherwise
 * the dialog hook chooses a size or kind, a geometric test hook runs, and the result decides
 * whether the tool stays. The two global flags hold what is mounted, and each handler refuses
 * while the other's flag is set or a cutter is in the spindle.
 */
#include "machining/document/SettingToolCommands.h"

#include <numbers>

std::atomic<int> g_RefStickMounted{0};
std::atomic<int> g_EdgeFinderMounted{0};

// Fields the chosen kind does not use keep their stored values: going from kind 1 to kind 2 leaves
// the plate sizes and the arrangement as they were.
void TakeClampResult(ClampSetup& stored, const ClampSetup& chosen) {
    stored.kind = chosen.kind;
    if (chosen.kind == 0) {
        stored.arrangement = chosen.arrangement;
    } else if (chosen.kind == 1) {
        stored.plateLength = chosen.plateLength, stored.plateWidth = chosen.plateWidth;
        stored.plateHeight = chosen.plateHeight, stored.arrangement = chosen.arrangement;
    } else if (chosen.kind == 2) {
        stored.offsetVertical = chosen.offsetVertical, stored.offsetHorizontal = chosen.offsetHorizontal;
    }
}

const char* EdgeConcentricityKey(double e, bool jumped) {
    // Once the finder has jumped there is no graded magnification: e = 0.01 gives EDGEDISCONCEN
    // here but EDGECONCENX1 below.
    if (jumped) return e >= 0.005 ? "EDGEDISCONCEN" : "EDGECONCEN";
    if (e < 0.005) return "EDGECONCEN";
    if (e < 0.02) return "EDGECONCENX1";
    if (e < 0.2) return "EDGECONCENX10";
    if (e < 1.0) return "EDGECONCENX100";
    return "EDGECONCENX1000";
}

const char* FeelerFitKey(int fit) {
    static const char* const keys[] = {"FEELER1", "FEELER2", "FEELER3"};
    return fit >= 0 && fit <= 2 ? keys[fit] : nullptr;
}

int EdgeFinderContact(CMillEdgeFinder& finder, int spindleDirection, double tableAngle,
                      const std::function<bool(int, double)>& clamp,
                      const std::function<CylinderHit(int, double)>& workpiece, double& outDeflection,
                      double& outAngle) {
    const int n = finder.m_sectionCount;
    const double e = finder.m_offset;
    // All sections are tried against the clamp first, so a clamp hit wins over any workpiece
    // contact. The radius is widened by the offset the finder runs out by.
    for (int i = 0; i < n; ++i)
        if (clamp(i, finder.m_radii[i] + e)) return 3;
    // An overlap at the cylinder's own radius deflects the finder towards the contact.
    auto deflect = [&](const CylinderHit& h, double r) {
        // With r = 5 and the surface 4.9 from the axis, d is 0.1. Beyond the limit the outputs and
        // the finder stay untouched.
        const double d = r - h.distance;
        if (d > finder.m_maxOffset) return 1;
        outDeflection = d;
        outAngle = h.angle * 180.0 / std::numbers::pi - tableAngle;
        finder.SetContact(d, outAngle, 1);
        return -1;
    };
    const bool jumped = finder.m_contact != 0;
    for (int i = 0; i < n; ++i) {
        const double r = finder.m_radii[i];
        const CylinderHit h = workpiece(i, r);
        if (i == 0) {
            // The lowest section never deflects, so its result goes back unchanged.
            if (h.result != 0) return h.result;
        } else if (spindleDirection == 0) {
            if (h.result != 0) return 4;
        } else if (jumped) {
            if (h.result == -1) return deflect(h, r);
            if (h.result != 0) return h.result;
        } else {
            if (h.result == -1) return deflect(h, r);
            if (h.result == 1) return 1;
            // Nothing overlaps at the plain radius, so the test is repeated with the run-out
            // added. For r = 5, e = 0.5 and a surface at 5.2, the offset shrinks to 0.2: the
            // contact pushes the finder towards centre.
            const CylinderHit g = workpiece(i, r + e);
            if (g.result == -1) {
                const double d = g.distance - r;
                outDeflection = d;
                outAngle = g.angle;
                if (d > finder.m_maxOffset) return 1;
                finder.SetOffset(d);
                return -1;
            }
            if (g.result != 0) return g.result;
        }
    }
    finder.SetContact(0.0, 0.0, 0);
    return 0;
}

CSettingToolCommands::CSettingToolCommands(CMillingRefStick& stick, CMillingInsertBlock& feeler, CMillEdgeFinder& finder)
    : m_stick(stick), m_feeler(feeler), m_finder(finder) {}

// Returns nothing, so a handler can report and leave in one return statement.
void CSettingToolCommands::Refuse(int level, const char* section, const char* key) {
    const std::string text = Text(section, key);
    Output(1, level, text);
    Box(text);
}

void CSettingToolCommands::OnRefStickSelect() {
    if (g_EdgeFinderMounted) return Refuse(2, "EDGEFINDER", "UNMOUNT");
    if (g_RefStickMounted) {
        g_RefStickMounted = 0;
        Status("");
    } else if (CutterInSpindle()) {
        return Refuse(0, "SPINDLE", "UNMOUNTTOOL");
    } else {
        // Kept so that a crash can put both sizes back.
        const int oldStick = m_stick.m_sizeIndex, oldFeeler = m_feeler.m_thicknessIndex;
        int stick = oldStick, feeler = oldFeeler;
        if (ChooseStick(stick, feeler) > 0) {
            if (stick != oldStick) m_stick.SetSizeIndex(stick);
            if (feeler != oldFeeler) m_feeler.SetThicknessIndex(feeler);
            static const char* const crashes[] = {"CRASHSTICK", "CRASHSTICKWORKTABLE", "CRASHSTICKCLAMP"};
            // The test takes no arguments, so the chosen sizes must be set before it runs.
            const int hit = TestStick();
            if (hit >= 1 && hit <= 3) {
                const std::string text = Text("TOOL", crashes[hit - 1]);
                Output(2, 2, text);
                Box(text);
                m_stick.SetSizeIndex(oldStick);
                m_feeler.SetThicknessIndex(oldFeeler);
                return;
            }
            g_RefStickMounted = 1;
            const int side = StickSide();
            if (side >= 1 && side <= 4) {
                const char* key = FeelerFitKey(FeelerFit(side));
                // A fit outside 0 to 2 has no key and clears the status text.
                Status(key ? Text("TOOL", key) : std::string());
            }
        }
    }
    Redraw();
}

void CSettingToolCommands::OnEdgeFinderSelect() {
    if (g_RefStickMounted) return Refuse(2, "PROBE", "UNMOUNT");
    if (g_EdgeFinderMounted) {
        Status("");
        g_EdgeFinderMounted = 0;
        m_finder.DeleteLists();
        return;
    }
    if (CutterInSpindle()) return Refuse(0, "SPINDLE", "UNMOUNTTOOL");
    int index = m_finder.m_typeIndex;
    if (ChooseEdgeFinder(index) == 0) return;
    // Stored as index + 1 so that kind 0 differs from nothing mounted.
    g_EdgeFinderMounted = index + 1;
    m_finder.m_typeIndex = index;
    m_finder.Init(index + 1);
    m_finder.DeleteLists();
    const int hit = TestFinder();
    static const char* const misuses[] = {"EDGEWORKTABLE", "EDGECLAMP", "EDGEUSAGE"};
    // Results 0, 1 and -1 leave the finder mounted; 2 to 4 pick the message at hit - 2 and unmount
    // it.
    if (hit >= 2 && hit <= 4) {
        const std::string text = Text("TOOL", misuses[hit - 2]);
        Output(0, 0, text);
        Box(text);
        g_EdgeFinderMounted = 0;
        return;
    }
    // Read after the test, which can change both the offset and the contact.
    Status(Text("TOOL", EdgeConcentricityKey(m_finder.m_offset, m_finder.m_contact != 0)));
    g_EdgeFinderMounted = index + 1;
    m_finder.DeleteLists();
}
