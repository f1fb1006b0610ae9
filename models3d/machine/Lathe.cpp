/*
 * Keeps the machine's dimensions and travel limits and computes poses, door steps and limit checks
 * from them, without drawing anything. SetMachineSize is the root of the state: it puts the
 * defaults back, lets spec.ini override them and then derives the hose and arm measures. The
 * pocket, gripper, bounds and table conversions read the fields it leaves, so they follow the last
 * call. Travel checks also write global over-travel flags, while the door steps work on two small
 * fields of their own.
 */
#include "models3d/machine/Lathe.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/DiagnosticLog.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "state/ControllerGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

struct SizeRow {
    double x, y, z;
};
constexpr SizeRow kSizes[5] = {{300, 200, 150}, {450, 300, 200}, {600, 350, 200}, {800, 400, 350}, {1000, 450, 400}};

void Set3(double d[3], double a, double b, double c) {
    d[0] = a;
    d[1] = b;
    d[2] = c;
}

// A whole decimal number (blanks around allowed).
bool ParseNumber(const std::string& text, double& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && kt::IsSpace(text[begin])) ++begin;
    while (end > begin && kt::IsSpace(text[end - 1])) --end;
    if (begin == end) return false;
    double v = 0.0;
    const std::string_view body(text.data() + begin, end - begin);
    if (kt::ParseDoublePrefix(body, v) != body.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace

// Reads the spec under the application directory, since no program folder is set yet; after
// SetProgramFolder, call SetMachineSize again to read the other file. No lists are built here, as
// no parts are loaded.
CLathe::CLathe() { SetMachineSize(3); }

CLathe::~CLathe() = default;

std::string CLathe::SpecPath() const {
    const std::string folder = m_programFolder.empty() ? GetAppDirectory() : m_programFolder;
    return kt::ResolvePath(kt::JoinPath(folder, "Model", "spec.ini"));
}

std::string CLathe::ModelFolder() const {
    const std::string folder = m_programFolder.empty() ? GetAppDirectory() : m_programFolder;
    return kt::ResolvePath(kt::JoinPath(folder, "mill", "model"));
}

// The resets must come before ReadSpecFile, which adds the origin to the limits in place: without
// them a second call would shift the limits twice. The table size chosen by index lasts only when
// spec.ini can't be read, because a successful read replaces m_size with the file size. Once the
// parts are loaded, the call needs the view's GL context.
void CLathe::SetMachineSize(int index) {
    if (index >= 0 && index < 5) {
        m_machineSizeIndex = index;
        Set3(m_size, kSizes[index].x, kSizes[index].y, kSizes[index].z);
    }
    m_worktable.SetTableType(index);
    Set3(m_fileSize, 800, 400, 350);
    Set3(m_reference, 0, 0, 0);
    Set3(m_origin, 0, 0, 0);
    Set3(m_travelMin, -780, -380, -330);
    Set3(m_travelMax, 20, 20, 20);
    Set3(m_outerMinus, -830, -430, -380);
    Set3(m_outerPlus, 70, 70, 70);
    Set3(m_magazine, -400, -200, 0);
    Set3(m_offset, 0, 0, 0);
    ReadSpecFile();
    m_hose1.m_segmentRadius = m_hose2.m_segmentRadius = float(m_size[1] / 40.0);
    m_postHeight = 7.0;
    m_armWidth = 30.0;
    m_gripperRadius = 45.0;
    m_carouselX = 360.0;
    m_armSpan = m_armReach + 365.0;
    m_armAngle = g_nMagazineKind == 0 ? 90.0 : 0.0;
    if (m_partsLoaded) BuildSizeLists();
}

void CLathe::ReadSpecFile() {
    CIniFile ini;
    ini.SetPath(SpecPath());
    if (!ini.ReadFile()) return;
    // A missing key keeps its value; a value that is no number is reported and kept out.
    auto take = [&](const char* key, double& field) {
        const std::string text = ini.GetValue("GENERAL", key);
        if (text.empty()) return;
        if (!ParseNumber(text, field))
            kt::WriteDiagnostic(SpecPath() + ": [GENERAL] " + key + "=" + text + " is not a number; kept " +
                                kt::FormatGeneral(field));
    };
    static const char* const axes = "XYZ";
    for (int i = 0; i < 3; ++i) {
        const std::string a(1, axes[i]);
        take((a + "SIZE").c_str(), m_fileSize[i]);
        take(("ORG" + a).c_str(), m_origin[i]);
        take(("REF" + a).c_str(), m_reference[i]);
        take(("ACT" + a).c_str(), m_magazine[i]);
        take(("OFS" + a).c_str(), m_offset[i]);
    }
    // The limits, reference and magazine are relative to the origin until here. With ORGX=10 the X
    // travel of -780..20 becomes -770..30.
    for (int i = 0; i < 3; ++i) {
        m_reference[i] += m_origin[i];
        m_travelMin[i] += m_origin[i];
        m_travelMax[i] += m_origin[i];
        m_magazine[i] += m_origin[i];
        m_size[i] = m_fileSize[i];
    }
}

double CLathe::PocketPlace(int pocketIndex, double magazinePosition, int changerKind) {
    const double count = changerKind == 0 ? 24.0 : 12.0;
    double l = (pocketIndex + 1) - magazinePosition;
    if (l < 0.0) l += count;
    // A place just short of a full turn becomes slightly negative, so that it still counts as the
    // change position. Pocket 0 at magazine position 1.005 gives -0.005, then 23.995, then -0.005
    // again. Only one turn is wrapped.
    if (l > count - 0.01) l -= count;
    return l;
}

CLathe::PocketPose CLathe::PocketPlacement(int pocketIndex, double magazinePosition, int lowering,
                                           int changerKind) const {
    const double l = PocketPlace(pocketIndex, magazinePosition, changerKind);
    // Only the pocket within 0.01 of the change position can be lowered; the others ignore the
    // lowering.
    return PlacementAt(l, std::fabs(l) < 0.01 ? lowering : 0, changerKind);
}

CLathe::PocketPose CLathe::PlacementAt(double l, int lowering, int changerKind) const {
    PocketPose pose{};
    // Steps 1 to 4 swing the tool down from 67.5 to 0 degrees, and l no longer matters. With a
    // carousel diameter of 800, r is 360 and the Y offset goes from -330 to -360.
    const bool lowered = lowering > 0 && lowering <= 4;
    if (changerKind == 0) {
        const double r = m_carouselDiameter / 2.0 - 40.0;
        Set3(pose.centre, m_carouselX + 5.0 + m_armReach + 25.0, m_carouselDiameter / 2.0 + m_size[2], 0.0);
        if (lowered) {
            Set3(pose.offset, 0.0, 10.0 * (4 - lowering) - r, 0.0);
            pose.turn = 22.5 * (4 - lowering);
        } else {
            // 24 pockets stand 15 degrees apart: l = 0 hangs at the bottom, l = 6 lies a quarter
            // turn on, at Z offset -r.
            Set3(pose.offset, 0.0, -r * std::cos(15.0 * l * kRad), -r * std::sin(15.0 * l * kRad));
            pose.turn = 90.0;
        }
    } else {
        Set3(pose.centre, 20.0 - m_fileSize[0], m_magazine[2] + m_fileSize[2], -750.0);
        if (lowered) {
            Set3(pose.offset, 0.0, 10.0 * (4 - lowering) - 223.0, 0.0);
            pose.turn = 22.5 * (4 - lowering);
        } else {
            // 12 pockets stand 30 degrees apart in a horizontal circle: l = 0 is at Z +223, l = 3
            // at X -223.
            Set3(pose.offset, -223.0 * std::sin(30.0 * l * kRad), 0.0, 223.0 * std::cos(30.0 * l * kRad));
            pose.turn = 90.0;
        }
    }
    return pose;
}

void CLathe::MagazineGripperPlace(bool far, double out[3]) const {
    // glRotated about Y by t turns (x, z) into (x cos t + z sin t, z cos t - x sin t).
    auto turn = [](double degrees, double& x, double& z) {
        // x0 keeps the old x, which the z line still needs after x is overwritten.
        const double c = std::cos(degrees * kRad), s = std::sin(degrees * kRad), x0 = x;
        x = x0 * c + z * s;
        z = z * c - x0 * s;
    };
    double x = far ? kGripper[0] : -kGripper[0], z = kGripper[2];
    // The order matters: the arm turns the gripper about its own pivot first, then the swing
    // carries arm and pivot together.
    turn(m_armAngle, x, z);
    x += kArmPivot[0], z += kArmPivot[2];
    turn(m_manipulatorSwing, x, z);
    out[0] = 20.0 - m_fileSize[0] + kSwingPivot[0] + x;
    out[1] = m_magazine[2] + m_fileSize[2] + kSwingPivot[1] + kArmPivot[1] + kGripper[1];
    out[2] = -750.0 + kSwingPivot[2] + z;
}

// From closed (m_doorOpening 0, m_doorClosed 1) the first call returns false and the second true.
// Further calls keep returning true, as the counter drops back to 0 before it is raised.
bool CLathe::OpenDoorStep() {
    if (m_doorOpening == 1) {
        m_doorOpening = 0;
        m_doorClosed = 0;
    }
    m_doorOpening += 1;
    return m_doorClosed == 0;
}

// The mirror of opening: the first call from open lowers the counter and returns false, the second
// marks the door closed.
bool CLathe::CloseDoorStep() {
    if (m_doorOpening == 0) {
        m_doorClosed = 1;
        return true;
    }
    const bool closed = m_doorClosed != 0;
    m_doorOpening -= 1;
    return closed;
}

bool CLathe::IsOverOuterLimit(double p, int code) const {
    switch (code) {
    case 1: return p < m_outerMinus[0] - kEpsilon;
    case 2: return p > m_outerPlus[0] + kEpsilon;
    case 4: return p < m_outerMinus[1] - kEpsilon;
    case 5: return p > m_outerPlus[1] + kEpsilon;
    case 7: return p < m_outerMinus[2] - kEpsilon;
    case 8: return p > m_outerPlus[2] + kEpsilon;
    default: return false;
    }
}

namespace {

// The flag is cleared as well as set, so it tells only of the latest axis checked against it; use
// the return value to tell axes apart.
int CheckAxis(double p, double low, double high, std::atomic<int>& flag) {
    const int result = p > high + CLathe::kEpsilon ? 1 : (p < low - CLathe::kEpsilon ? -1 : 0);
    flag = result != 0 ? 1 : 0;
    return result;
}

}  // namespace

int CLathe::CheckTravelX(double p) const {
    switch (GetCurrentMachineKind()) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7: return CheckAxis(p, m_travelMin[0], m_travelMax[0], g_OverTravel);
    case 8: return CheckAxis(p, m_travelMin[0], m_travelMax[0], g_HncOverTravel);
    default: return 0;
    }
}

int CLathe::CheckTravelY(double p) const { return CheckAxis(p, m_travelMin[1], m_travelMax[1], g_OverTravel); }
int CLathe::CheckTravelZ(double p) const { return CheckAxis(p, m_travelMin[2], m_travelMax[2], g_OverTravel); }

void CLathe::GetSceneBounds(double& x0, double& x1, double& y0, double& y1, double& z0, double& z1) const {
    x0 = -m_size[0];
    x1 = m_size[0];
    y0 = -200.0;
    y1 = m_size[2];
    z0 = -m_size[1];
    z1 = m_size[1];
    // The loaded body reaches further: the base and the enclosure where they are drawn.
    const double h = 6.0 * (m_worktable.m_tableThickness + 10.0);
    const struct {
        const double (*box)[3];
        double dz;
    } parts[] = {{m_baseBounds, 0.0}, {m_glassBounds, 600.0}};
    for (const auto& p : parts) {
        // An unloaded box has lo above hi; its 1e300 extents must not reach the bounds.
        if (p.box[0][0] > p.box[1][0]) continue;
        x0 = std::min(x0, p.box[0][0]), x1 = std::max(x1, p.box[1][0]);
        y0 = std::min(y0, p.box[0][1] - h), y1 = std::max(y1, p.box[1][1] - h);
        z0 = std::min(z0, p.box[0][2] + p.dz), z1 = std::max(z1, p.box[1][2] + p.dz);
    }
}

// Moves the zero to the table's low corner: for 800 x 400 x 350, (-400, -200, -350) becomes (0, 0,
// 0). TableToMachine undoes it with the same m_size.
void CLathe::MachineToTable(double p[3]) const {
    p[0] += m_size[0] / 2.0;
    p[1] += m_size[1] / 2.0;
    p[2] += m_size[2];
}

void CLathe::TableToMachine(double p[3]) const {
    p[0] -= m_size[0] / 2.0;
    p[1] -= m_size[1] / 2.0;
    p[2] -= m_size[2];
}
