// The controller files of the state: register.lib, offsetdat.lib, prglib.lib, rparam.dat and
// offset.dat in the controller folder, and the FANUC library prglib.lib in the program folder.
#include "state/StateParams.h"

#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "common/IniValues.h"
#include "platform/DiagnosticLog.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "state/FanucPanelSwitches.h"

#include <cmath>
#include <string_view>
#include <tuple>

namespace {

constexpr size_t kMaxLine = 255;

// Splits text into lines without their line ends (LF, or CR LF). A line longer than 255 bytes keeps
// its first 255; the rest of it is dropped so that it never reads as a line of its own.
std::vector<std::string> SplitLines(std::string_view data) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < data.size()) {
        size_t end = data.find('\n', at);
        size_t next = end == std::string_view::npos ? data.size() : end + 1;
        std::string_view line = data.substr(at, (end == std::string_view::npos ? data.size() : end) - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line.substr(0, kMaxLine));
        at = next;
    }
    return lines;
}

bool WriteText(const std::string& path, const std::string& text) { return kt::WriteWholeFile(path, text); }

// The FANUC units keep in the register image, in bytes the work-coordinate groups leave free, what
// the shared groups lack: the mirror-image switches (int32 flags X, Y, Z, then the float64 mirror
// positions X, Y, Z), the external work offset EXT (float64 X, Y, Z) and the systems G54.1 P1-P48
// (float64 X, Y, Z each). P1-P47 fill the bytes from EXT up to the G58 group; P48 takes the last
// 24 bytes, after G59. Files written before the P systems were kept hold zeros there.
constexpr size_t kMirrorFlags = 116;
constexpr size_t kMirrorPositions = 128;
constexpr size_t kExtOffset = 152;
constexpr size_t kExtraSystems = 176;
constexpr size_t kLastExtraSystem = 1352;
constexpr size_t kExtraSystemBytes = 24;
using RegisterImage = ByteImage<CLumoWorkCoord::kImageSize>;
using ExtraSystems = decltype(FanucMillState::extraOffsets);
static_assert(kExtraSystems == kExtOffset + kExtraSystemBytes);
static_assert(kExtraSystems + (std::tuple_size_v<ExtraSystems> - 1) * kExtraSystemBytes == CLumoWorkCoord::DGROUP_FIRST);
static_assert(kLastExtraSystem == CLumoWorkCoord::DGROUP_SECOND + kExtraSystemBytes);
static_assert(kLastExtraSystem + kExtraSystemBytes == CLumoWorkCoord::kImageSize);

size_t ExtraSystemAt(size_t p) {
    return p + 1 < std::tuple_size_v<ExtraSystems> ? kExtraSystems + kExtraSystemBytes * p : kLastExtraSystem;
}

bool KeepsFanucExtras(const std::string& folder) { return folder.rfind("fanuc", 0) == 0; }

double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

void PutFanucExtras(RegisterImage& image, const FanucMillState& mill) {
    for (size_t a = 0; a < 3; ++a) {
        image.Set<int32_t>(kMirrorFlags + 4 * a, g_FanucPanelSwitches.mirror[a].load() ? 1 : 0);
        image.Set<double>(kMirrorPositions + 8 * a, g_FanucPanelSwitches.mirrorAt[a].load());
        image.Set<double>(kExtOffset + 8 * a, mill.extOffset[a]);
    }
    for (size_t p = 0; p < mill.extraOffsets.size(); ++p)
        for (size_t a = 0; a < 3; ++a) image.Set<double>(ExtraSystemAt(p) + 8 * a, mill.extraOffsets[p][a]);
}

void TakeFanucExtras(const RegisterImage& image, FanucMillState& mill) {
    for (size_t a = 0; a < 3; ++a) {
        g_FanucPanelSwitches.mirror[a] = image.Get<int32_t>(kMirrorFlags + 4 * a) != 0 ? 1 : 0;
        g_FanucPanelSwitches.mirrorAt[a] = FiniteOrZero(image.Get<double>(kMirrorPositions + 8 * a));
        mill.extOffset[a] = FiniteOrZero(image.Get<double>(kExtOffset + 8 * a));
    }
    for (size_t p = 0; p < mill.extraOffsets.size(); ++p)
        for (size_t a = 0; a < 3; ++a) mill.extraOffsets[p][a] = FiniteOrZero(image.Get<double>(ExtraSystemAt(p) + 8 * a));
    mill.mirrorY = g_FanucPanelSwitches.mirror[1].load();
    mill.mirrorPositionY = g_FanucPanelSwitches.mirrorAt[1].load();
}

// Non-finite zero offsets (a damaged file) become 0: with one of them every program run of the
// controller would fail on positions that are not numbers. Returns how many there were.
int ZeroNonFiniteOffsets(CLumoWorkCoord& coord) {
    using W = CLumoWorkCoord;
    int count = 0;
    for (W::FloatGroup g : {W::GROUP_PROGRAMMED, W::GROUP_CLEARED, W::GROUP_G54, W::GROUP_G55, W::GROUP_G56, W::GROUP_G57,
                            W::GROUP_BASE, W::GROUP_EXTRA})
        for (int a = 0; a < 3; ++a)
            if (!std::isfinite(coord.GetF(g, a))) {
                coord.SetF(g, a, 0.0f);
                ++count;
            }
    for (W::DoubleGroup g : {W::DGROUP_FIRST, W::DGROUP_SECOND})
        for (int a = 0; a < 3; ++a)
            if (!std::isfinite(coord.GetD(g, a))) {
                coord.SetD(g, a, 0.0);
                ++count;
            }
    return count;
}

}  // namespace

std::string CStateParams::ControllerFilePath(const std::string& name) const {
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), m_controllerFolder, name));
}

bool CStateParams::ReadControllerFile(const std::string& name, std::string& data) {
    std::string path = ControllerFilePath(name);
    if (kt::ReadWholeFile(path, data)) {
        m_unreadableFiles.erase(name);
        return true;
    }
    if (kt::PathExists(path)) m_unreadableFiles.insert(name);
    else m_unreadableFiles.erase(name);
    return false;
}

// A memory image from its file: a shorter file fills the image from its start.
template <typename Image>
bool CStateParams::LoadImageFile(const std::string& name, Image& image) {
    std::string data;
    if (!ReadControllerFile(name, data)) return false;
    std::lock_guard<std::mutex> lock(m_shareLock);
    image.FillFrom(data);
    return true;
}

template <typename Image>
bool CStateParams::SaveImageFile(const std::string& name, const Image& image) const {
    if (IsUnreadable(name)) return false;
    std::string bytes;
    {
        std::lock_guard<std::mutex> lock(m_shareLock);
        bytes = image.ToFileBytes();
    }
    return kt::WriteWholeFile(ControllerFilePath(name), bytes);
}

bool CStateParams::LoadRegisters() {
    if (!LoadImageFile("register.lib", m_workCoord.Image())) return false;
    int damaged = 0;
    {
        std::lock_guard<std::mutex> lock(m_shareLock);
        damaged = ZeroNonFiniteOffsets(m_workCoord);
    }
    if (damaged)
        kt::WriteDiagnostic("register.lib: " + std::to_string(damaged) + " offsets that are not numbers were taken as 0");
    if (KeepsFanucExtras(m_controllerFolder)) TakeFanucExtras(m_workCoord.Image(), m_fanucMill);
    return true;
}

bool CStateParams::SaveRegisters() const {
    if (!KeepsFanucExtras(m_controllerFolder)) return SaveImageFile("register.lib", m_workCoord.Image());
    RegisterImage image;
    {
        std::lock_guard<std::mutex> lock(m_shareLock);
        image = m_workCoord.Image();
    }
    PutFanucExtras(image, m_fanucMill);
    return SaveImageFile("register.lib", image);
}

void CStateParams::KeepRegisters() const {
    if (!m_controllerFolder.empty()) SaveRegisters();
}

void CStateParams::KeepSiemensOffsets() const {
    if (!m_controllerFolder.empty()) SaveSiemensOffsets();
}

void CStateParams::KeepRParameters() const {
    if (!m_controllerFolder.empty()) SaveRParameters();
}

bool CStateParams::LoadSiemensOffsets() {
    std::string data;
    if (!ReadControllerFile("offsetdat.lib", data)) return false;
    std::lock_guard<std::mutex> lock(m_shareLock);
    return m_siemensOffsets.ReadFileBytes(data);
}

bool CStateParams::SaveSiemensOffsets() const {
    if (IsUnreadable("offsetdat.lib")) return false;
    std::string bytes;
    {
        std::lock_guard<std::mutex> lock(m_shareLock);
        bytes = m_siemensOffsets.ToFileBytes();
    }
    return kt::WriteWholeFile(ControllerFilePath("offsetdat.lib"), bytes);
}

bool CStateParams::LoadProgramDirectory() {
    std::string path = ControllerFilePath("prglib.lib");
    if (!kt::PathExists(path)) {
        m_unreadableFiles.erase("prglib.lib");
        WriteText(path, "");
        return false;
    }
    std::string data;
    if (!ReadControllerFile("prglib.lib", data)) return false;
    std::vector<std::string> lines = SplitLines(data);
    int count = 0;
    for (size_t i = 0; i < lines.size() && count < kPrograms; i += 2) {
        if (lines[i].empty()) break;
        m_programNames[size_t(count)] = lines[i].substr(0, kProgramNameMax);
        m_programPaths[size_t(count)] = i + 1 < lines.size() ? lines[i + 1] : std::string();
        ++count;
    }
    // Entries of a directory loaded before must not outlive it: they would be saved again.
    for (int i = count; i < kPrograms; ++i) {
        m_programNames[size_t(i)].clear();
        m_programPaths[size_t(i)].clear();
    }
    m_programCount = count;
    return true;
}

bool CStateParams::SaveProgramDirectory() const {
    if (IsUnreadable("prglib.lib")) return false;
    std::string text;
    for (int i = 0; i < kPrograms; ++i) {
        text += m_programNames[size_t(i)].substr(0, kProgramNameMax);
        text += '\n';
        text += m_programPaths[size_t(i)];
        text += '\n';
    }
    return WriteText(ControllerFilePath("prglib.lib"), text);
}

bool CStateParams::LoadRParameters() {
    std::string data;
    if (!ReadControllerFile("rparam.dat", data)) return false;
    // As repeated "%lf\n" reads: numbers separated by white space, up to the first that is none.
    std::string_view rest(data);
    for (size_t i = 0; i < kRParams; ++i) {
        double value = 0.0;
        size_t used = kt::ParseDoublePrefix(rest, value);
        if (used == 0) break;
        m_rParams[i] = value;
        rest.remove_prefix(used);
    }
    return true;
}

bool CStateParams::SaveRParameters() const {
    if (IsUnreadable("rparam.dat")) return false;
    std::string text;
    for (double r : m_rParams) text += kt::FormatFixed(r, 6) + "\n";
    return WriteText(ControllerFilePath("rparam.dat"), text);
}

bool CStateParams::LoadFanucOffsets() {
    std::string data;
    if (!ReadControllerFile("offset.dat", data)) return false;
    FanucOffsetTables& t = m_fanucOffsets;
    t.xWear.fill(0.0);
    t.xGeometry.fill(0.0);
    t.zWear.fill(0.0);
    t.zGeometry.fill(0.0);
    std::vector<std::string> lines = SplitLines(data);
    for (size_t k = 0; k < lines.size() && k < size_t(FanucOffsetTables::kCount); ++k) {
        double v[4] = {0.0, 0.0, 0.0, 0.0};
        // A damaged line ends the table; what was read before it stays.
        if (kt::ScanFields(lines[k], "%lf , %lf , %lf , %lf", {&v[0], &v[1], &v[2], &v[3]}) != 4) break;
        t.xWear[k] = v[0];
        t.xGeometry[k] = v[1];
        t.zWear[k] = v[2];
        t.zGeometry[k] = v[3];
    }
    return true;
}

bool CStateParams::SaveFanucOffsets() const {
    if (IsUnreadable("offset.dat")) return false;
    const FanucOffsetTables& t = m_fanucOffsets;
    std::string text;
    for (size_t k = 0; k < size_t(FanucOffsetTables::kCount); ++k)
        text += kt::FormatFixed(t.xWear[k]) + " , " + kt::FormatFixed(t.xGeometry[k]) + " , " +
                kt::FormatFixed(t.zWear[k]) + " , " + kt::FormatFixed(t.zGeometry[k]) + "\n";
    return WriteText(ControllerFilePath("offset.dat"), text);
}

bool CStateParams::SaveFanucLibrary() const {
    std::string path = kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "prglib.lib"));
    if (!kt::PathExists(path)) return WriteText(path, "");
    std::string text;
    for (size_t i = 0; i < size_t(kFanucSlots); ++i) {
        text += kt::FormatInt(m_fanucProgramNumbers[i]) + "\n" + m_programPaths[i];
        const std::string& comment = m_fanucSlotColumns[i].comment;
        if (!comment.empty()) text += "#" + comment;
        text += "\n";
    }
    return WriteText(path, text);
}

void CStateParams::ReloadControllerData(const std::string& folder) {
    // The controller left keeps its work offsets, tool table and R parameters: they were written
    // only at the program's end, so a switch to another controller and back lost them.
    const bool another = !m_controllerFolder.empty() && m_controllerFolder != folder;
    if (another) {
        SaveRegisters();
        SaveSiemensOffsets();
        SaveRParameters();
    }
    // A controller that is no FANUC unit reads its directory over the program slots of the
    // FANUC unit shown last, whichever window placed it (a lab's system device too): that
    // unit's slots wait aside first.
    if (folder != "fanuc0im" && folder != "fanuc0it") TakeFanucTurn(FanucUnit::Other);
    SetControllerFolder(folder);
    if (another) {
        // The work offsets of the controller left are none of this one's: what its own register
        // file lacks (all of them before it first writes one) reads 0. Kept, the mill's G54 set
        // from a workpiece became the lathe's G54 at the switch and was written as its own.
        {
            std::lock_guard<std::mutex> lock(m_shareLock);
            m_workCoord.Image() = RegisterImage{};
        }
        if (KeepsFanucExtras(folder)) TakeFanucExtras(RegisterImage{}, m_fanucMill);
    }
    LoadRegisters();
    LoadSiemensOffsets();
    LoadProgramDirectory();
    LoadRParameters();
    // The controller the student has just chosen stays chosen: the configuration file holds the
    // choice of the last session.
    const int variant = g_ControlVariant;
    const int panel = m_panelSelection;
    ReadControllerConfig();
    g_ControlVariant = variant;
    m_panelSelection = panel;
    RestoreSelectedProgram();
}
