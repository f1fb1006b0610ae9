// The HNC-21T data files in the data sub-folder of the program folder: "offset.dat" (text),
// "register.lib" and "params.lib" (binary, little-endian), and the message log's reader and writer.
#include "controllers/hnc21t/core/StateParams_HNC21T.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "state/OutputMessageList.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

// Moves tool offsets, registers and parameters between the members and their files. A loader reads
// the whole file through DataFilePath and then fills the members, while a saver builds the whole
// content first and writes it to the place WritePath gives. None of the formats names its fields:
// the text goes by line number and the binary files by byte offset, so reader and writer must
// change together. These offsets are the layout of "register.lib": 21 doubles of coordinates from
// 8 to 176, the reserved words up to 304, three doubles up to 328, then the switches.
constexpr size_t kCoordAt = 8;
constexpr size_t kReservedAt = 176;
constexpr size_t kSecondReferenceAt = 304;
constexpr size_t kSwitchesAt = 328;

// The pieces are views into the text, which has to outlive them. Empty lines are kept because rows
// are found by their number, and a final line break adds no extra line: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// A row of numbers separated by commas, as "%lf, %d" reads it: true when all `count` parsed. A
// value that is not finite reads 0.
bool ParseRow(std::string_view line, double* out, size_t count) {
    // On a failure the values parsed so far are already in out, so the caller has to discard the
    // row itself. Text after the last number is ignored, which lets a carriage return at the line
    // end pass.
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            size_t at = 0;
            while (at < line.size() && kt::IsSpace(line[at])) ++at;
            if (at >= line.size() || line[at] != ',') return false;
            line.remove_prefix(at + 1);
        }
        double v = 0.0;
        size_t used = kt::ParseDoublePrefix(line, v);
        if (used == 0) return false;
        out[i] = std::isfinite(v) ? v : 0.0;
        line.remove_prefix(used);
    }
    return true;
}

// A whole number of a row read as "%d": in the int range, a fraction cut off.
int32_t RowInt(double v) {
    // The limits are applied before the cast, since converting a double outside the int range is
    // undefined. 3e9 gives 2147483647 and -2.9 gives -2. ParseRow has already turned NaN into 0.
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return int32_t(std::trunc(v < lo ? lo : v > hi ? hi : v));
}

// Six decimals are kept, so finer digits are lost on saving: 1.5 and -0.25 give "1.500000,
// -0.250000" and a line break.
std::string Row(std::initializer_list<double> values) {
    std::string line;
    for (double v : values) {
        if (!line.empty()) line += ", ";
        line += kt::FormatFixed(v, 6);
    }
    return line + "\n";
}

std::string IntRow(std::initializer_list<long long> values) {
    std::string line;
    for (long long v : values) {
        if (!line.empty()) line += ", ";
        line += kt::FormatInt(v);
    }
    return line + "\n";
}

template <typename T>
void Put(std::string& bytes, size_t at, const T& value) {
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

template <typename T>
T Take(std::string_view bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

}  // namespace

std::string CStateParams_HNC21T::DataFilePath(std::string_view name) const {
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), m_dataFolder, name));
}

namespace {
// Where a data file is written; its folder is made when it is missing.
std::string WritePath(const std::string& folder, std::string_view name) {
    const std::string resolved = kt::ResolvePath(folder);
    std::error_code error;
    // A failure to make the folder is not reported here. It shows when the write that follows
    // returns false.
    if (!kt::PathExists(resolved)) std::filesystem::create_directories(resolved, error);
    return kt::ResolveWritePath(kt::JoinPath(resolved, name));
}
}  // namespace

// ---- offset.dat --------------------------------------------------------------------------------

std::string CStateParams_HNC21T::OffsetFileText() const {
    std::string text;
    for (size_t i = 0; i < kSavedRows; ++i) text += IntRow({m_toolNumber[i], m_toolGroup[i]});
    for (size_t i = 0; i < kSavedRows; ++i)
        text += Row({m_xOffset[i], m_zOffset[i], m_xWear[i], m_zWear[i], m_trialDiameter[i], m_trialLength[i]});
    for (size_t i = 0; i < kSavedRows; ++i) {
        std::string line = Row({m_noseRadius[i]});
        // Row ends with a line break. It is taken off so that the tip direction can follow on the
        // same line as a whole number.
        line.pop_back();
        text += line + ", " + kt::FormatInt(m_tipDirection[i]) + "\n";
    }
    text += kt::FormatInt(m_standardTool) + "\n";
    return text;
}

void CStateParams_HNC21T::ReadOffsetText(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    auto row = [&](size_t index, double* out, size_t count) {
        // A missing or unreadable row becomes all zeros, including the values ParseRow had filled
        // before it failed. The result tells only whether the line exists, not whether it parsed.
        if (index >= lines.size() || !ParseRow(lines[index], out, count)) std::fill(out, out + count, 0.0);
        return index < lines.size();
    };
    for (size_t i = 0; i < kSavedRows; ++i) {
        double v[2];
        row(i, v, 2);
        m_toolNumber[i] = RowInt(v[0]);
        m_toolGroup[i] = RowInt(v[1]);
    }
    for (size_t i = 0; i < kSavedRows; ++i) {
        double v[6];
        row(kSavedRows + i, v, 6);
        m_xOffset[i] = v[0], m_zOffset[i] = v[1], m_xWear[i] = v[2], m_zWear[i] = v[3];
        m_trialDiameter[i] = v[4], m_trialLength[i] = v[5];
    }
    for (size_t i = 0; i < kSavedRows; ++i) {
        double v[2];
        const bool reached = row(2 * kSavedRows + i, v, 2);
        m_noseRadius[i] = v[0];
        const int32_t tip = RowInt(v[1]);
        // A line that exists but holds no direction from 1 to 9 gives 3. That includes an
        // unreadable line, whose zeros give tip 0. A line missing from a short file keeps 0.
        m_tipDirection[i] = reached && (tip < 1 || tip > 9) ? 3 : tip;
    }
    double standard = 0.0;
    row(3 * kSavedRows, &standard, 1);
    m_standardTool = RowInt(standard);
}

bool CStateParams_HNC21T::LoadOffsets() {
    // The tables are cleared before the file is tried, so a missing file leaves them at zero and
    // not at the values of an earlier load. Elements beyond the saved rows are cleared as well.
    m_toolNumber.fill(0), m_toolGroup.fill(0);
    for (auto* table : {&m_xOffset, &m_xWear, &m_zOffset, &m_zWear, &m_trialDiameter, &m_trialLength, &m_noseRadius})
        table->fill(0.0);
    m_tipDirection.fill(0);
    std::string text;
    if (!kt::ReadWholeFile(DataFilePath("offset.dat"), text)) return false;
    ReadOffsetText(text);
    return true;
}

bool CStateParams_HNC21T::SaveOffsets() const {
    return kt::WriteWholeFile(WritePath(kt::JoinPath(GetAppDirectory(), m_dataFolder), "offset.dat"), OffsetFileText());
}

// ---- register.lib ------------------------------------------------------------------------------

std::string CStateParams_HNC21T::RegisterFileBytes() const {
    // The file starts out as zeros, so the bytes before the coordinates and any after the switches
    // are written as zero.
    std::string bytes(kRegisterFileSize, '\0');
    size_t at = kCoordAt;
    // The position just runs on from field to field, while ReadRegisterBytes jumps to fixed
    // offsets. The two agree only as long as the systems hold 21 doubles in all and the second
    // reference three.
    for (const auto& system : m_workCoord.m_systems)
        for (double v : system) Put(bytes, at, v), at += sizeof(double);
    for (int32_t v : m_workCoord.m_reserved) Put(bytes, at, v), at += sizeof(int32_t);
    for (double v : m_workCoord.m_secondReference) Put(bytes, at, v), at += sizeof(double);
    for (int32_t v : m_m9xSwitches) Put(bytes, at, v), at += sizeof(int32_t);
    return bytes;
}

bool CStateParams_HNC21T::ReadRegisterBytes(std::string_view bytes) {
    // The size is tested before anything is stored, so a short file changes no register. A longer
    // one is accepted and its surplus ignored.
    if (bytes.size() < kRegisterFileSize) return false;
    size_t at = kCoordAt;
    for (auto& system : m_workCoord.m_systems)
        for (double& v : system) v = Take<double>(bytes, at), at += sizeof(double);
    // The jump passes over the reserved words: they are not taken from the file, and m_reserved
    // keeps what it had.
    at = kSecondReferenceAt;
    for (double& v : m_workCoord.m_secondReference) v = Take<double>(bytes, at), at += sizeof(double);
    at = kSwitchesAt;
    for (int32_t& v : m_m9xSwitches) v = Take<int32_t>(bytes, at), at += sizeof(int32_t);
    static_assert(kReservedAt + CLumoWorkCoord_HNC21T::kReserved * sizeof(int32_t) == kSecondReferenceAt);
    return true;
}

bool CStateParams_HNC21T::LoadRegisters() {
    std::string bytes;
    return kt::ReadWholeFile(DataFilePath("register.lib"), bytes) && ReadRegisterBytes(bytes);
}

bool CStateParams_HNC21T::SaveRegisters() const {
    return kt::WriteWholeFile(WritePath(kt::JoinPath(GetAppDirectory(), m_dataFolder), "register.lib"), RegisterFileBytes());
}

// ---- params.lib --------------------------------------------------------------------------------

bool CStateParams_HNC21T::LoadParameters() {
    std::string bytes;
    // Both blocks must be there before either is copied, so the parameters never end up half old
    // and half new. SaveParameters writes them in the same order, the block first and the
    // extension right behind it.
    if (!kt::ReadWholeFile(DataFilePath("params.lib"), bytes) || bytes.size() < kParamBlock + kParamExtension) return false;
    std::memcpy(m_paramBlock.data(), bytes.data(), kParamBlock);
    std::memcpy(m_paramExtension.data(), bytes.data() + kParamBlock, kParamExtension);
    return true;
}

bool CStateParams_HNC21T::SaveParameters() const {
    std::string bytes(reinterpret_cast<const char*>(m_paramBlock.data()), kParamBlock);
    bytes.append(reinterpret_cast<const char*>(m_paramExtension.data()), kParamExtension);
    return kt::WriteWholeFile(WritePath(kt::JoinPath(GetAppDirectory(), m_dataFolder), "params.lib"), bytes);
}

// The results are dropped on purpose of the sequence: a file that is missing or too short does not
// keep the next ones from loading.
void CStateParams_HNC21T::LoadAll() {
    LoadRegisters();
    LoadOffsets();
    LoadProgramLibrary();
    LoadParameters();
}

// ---- message log -------------------------------------------------------------------------------

int CStateParams_HNC21T::LoadMessageLog(COutputMessageList& list, const std::string& path, std::string& text) {
    // The error text is set before loading and whatever the outcome, so the caller has to go by
    // the result: 0 for a damaged log, 1 for every other outcome.
    text = g_LangMain.GetValueNoMark("FILE", "LOGFILEERR");
    return list.Load(path) == COutputMessageList::LoadResult::Damaged ? 0 : 1;
}

bool CStateParams_HNC21T::SaveMessageLog(const COutputMessageList& list, const std::string& path) { return list.Save(path); }
