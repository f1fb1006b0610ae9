// The program directory: SINUMERIK program names and files, selection, the work file, and the
// recognition of sub-program calls.
#include "state/StateParams.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/ControllerGlobals.h"
#include "state/ProgramLink.h"
#include "state/ProgramNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr const char* kLang = "Siemens802C";

std::string Text(const char* key) { return g_LangMain.GetValueNoMark(kLang, key); }

bool IsEntry(int index, int count) { return index >= 0 && index < count && index < CStateParams::kPrograms; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the path lies inside the folder, after "." and ".." are taken out of both.
bool IsInside(const std::string& path, const std::string& folder) {
    std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    std::filesystem::path f = std::filesystem::path(folder).lexically_normal();
    auto rel = p.lexically_relative(f);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// A copied or selected program is text of at most the program store's size.
enum class ProgramFileCheck { Ok, Unreadable, NotText, TooLarge };
ProgramFileCheck ReadProgramFile(const std::string& path, std::string& data) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return ProgramFileCheck::Unreadable;
    if (size > uintmax_t(CStateParams::kProgramStoreSize)) return ProgramFileCheck::TooLarge;
    if (!kt::ReadWholeFile(path, data)) return ProgramFileCheck::Unreadable;
    if (data.size() > size_t(CStateParams::kProgramStoreSize)) return ProgramFileCheck::TooLarge;
    if (data.find('\0') != std::string::npos) return ProgramFileCheck::NotText;
    return ProgramFileCheck::Ok;
}

// The text line by line, each line ended by a line feed (CR LF ends become LF).
std::string AsLines(const std::string& data) {
    std::string out;
    size_t at = 0;
    while (at < data.size()) {
        size_t end = data.find('\n', at);
        size_t stop = end == std::string::npos ? data.size() : end;
        size_t len = stop - at;
        if (len > 0 && data[stop - 1] == '\r') --len;
        out.append(data, at, len);
        out += '\n';
        at = end == std::string::npos ? data.size() : end + 1;
    }
    return out;
}

// Records a called sub-program in the first free slot unless it is there already.
void RecordCall(std::array<int, CStateParams::kSubprograms>& table, int index) {
    for (int slot : table)
        if (slot == index) return;
    for (int& slot : table)
        if (slot == -1) {
            slot = index;
            return;
        }
}

bool CreateEmptyFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return kt::WriteWholeFile(path, "");
}

}  // namespace

std::string CStateParams::ProgramPathFor(const std::string& stored) const {
    std::string folder = GetAppDirectory();
    std::string native = kt::ToNativePath(TrimText(stored));
    if (native.empty()) return {};
    std::string full = native.front() == '/' ? native : kt::JoinPath(folder, native);
    if (!IsInside(full, folder)) return {};
    return kt::ResolvePath(full);
}

std::string CStateParams::ProgramFilePath(int index) const {
    if (!IsEntry(index, m_programCount)) return {};
    return ProgramPathFor(m_programPaths[size_t(index)]);
}

namespace {
// A program path as the directory compares it: the shipped directory names its files relative to
// the program folder with backslashes ("802sem\NC\DEMO1.MPF"), a project names them in full, so
// both are taken from the program folder with forward slashes, without regard to case.
std::string ComparablePath(const std::string& path) {
    std::string p = TrimText(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (!p.empty() && p.front() != '/') p = kt::JoinPath(GetAppDirectory(), p);
    return UpperText(p);
}

// The directory names a file inside the program folder from that folder, with backslashes, as
// the shipped directory and a copy do: its entries still lead to their files when the folder moves.
std::string StoredProgramPath(const std::string& path) {
    std::filesystem::path base = std::filesystem::path(GetAppDirectory()).lexically_normal();
    if (base.filename().empty()) base = base.parent_path();
    std::string relative = std::filesystem::path(path).lexically_normal().lexically_relative(base).generic_string();
    if (relative.empty() || relative.rfind("..", 0) == 0) return path;
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return relative;
}
}  // namespace

// Stored paths keep their case: the file system here is case-sensitive, so they are compared
// without regard to case instead of being upper-cased in place.
int CStateParams::FindProgram(const std::string& path) {
    const std::string wanted = ComparablePath(path);
    for (int i = 0; i < m_programCount && i < kPrograms; ++i) {
        if (ComparablePath(m_programPaths[size_t(i)]) != wanted) continue;
        m_selectedProgram = i;
        m_settings.lastProgramIndex = i;
        if (EndsWithNoCase(TrimText(m_programPaths[size_t(i)]), "MPF")) m_mainProgram = i;
        return 1;
    }
    return 0;
}

int CStateParams::SetSelectedProgramPath(const std::string& path) {
    std::string trimmed = TrimText(path);
    if (m_selectedProgram >= 0 && m_selectedProgram < kPrograms) {
        // Opening and saving name the file in full; an entry that names it already keeps its
        // form, and a new one is named from the program folder, so that the entry still leads to
        // its file when the folder moves.
        std::string& entry = m_programPaths[size_t(m_selectedProgram)];
        if (ComparablePath(entry) != ComparablePath(trimmed)) {
            // The entry could never be selected or opened under a path outside the folder.
            const std::string file = ServesProgramFile(trimmed) ? trimmed : CopyIntoProgramFolder(trimmed);
            if (file.empty()) return 0;
            entry = StoredProgramPath(file);
            KeepProgramDirectory();
        }
        return 1;
    }
    const std::string wanted = ComparablePath(trimmed);
    for (int i = 0; i < m_programCount && i < kPrograms; ++i)
        if (ComparablePath(m_programPaths[size_t(i)]) == wanted) {
            m_selectedProgram = i;
            m_settings.lastProgramIndex = i;
            return 1;
        }
    return 0;
}

int CStateParams::AddProgramFile(const std::string& path) {
    const std::string trimmed = TrimText(path);
    if (trimmed.empty()) return 0;
    if (FindProgram(trimmed)) return 1;
    // While a FANUC unit is shown the first entries are its program slots.
    if (m_fanucTurn == FanucUnit::Lathe || m_fanucTurn == FanucUnit::Mill) return 0;
    if (m_programCount >= kPrograms) return 0;
    // The directory serves no file outside the program folder: it lists a copy taken in, named
    // as its entry is.
    const std::string file = ServesProgramFile(trimmed) ? trimmed : CopyIntoProgramFolder(trimmed);
    if (file.empty()) return 0;
    // Another entry of the same name would hide that program from a choice by name.
    AppendProgram(FreeProgramName(ProgramNameOfFile(file)), StoredProgramPath(file));
    return FindProgram(file);
}

bool CStateParams::ServesProgramFile(const std::string& path) const { return !ProgramPathFor(path).empty(); }

std::string CStateParams::ListedProgramFile(const std::string& path) const {
    if (ServesProgramFile(path) || m_selectedProgram < 0) return path;
    const std::string file = ProgramFilePath(m_selectedProgram);
    return file.empty() ? path : file;
}

std::string CStateParams::CopyIntoProgramFolder(const std::string& path) const {
    std::string data;
    if (ReadProgramFile(path, data) != ProgramFileCheck::Ok) return {};
    const std::string folder = kt::JoinPath(GetAppDirectory(), m_controllerFolder, "NC");
    auto held = [&](const std::string& name) {
        return ProgramNameHeld(name) || kt::PathExists(kt::ResolvePath(kt::JoinPath(folder, name)));
    };
    const std::string name = FreeProgramName(ProgramNameOfFile(path), held);
    if (held(name)) return {};
    const std::string target = kt::JoinPath(folder, name);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // No file is written over, should one have come meanwhile.
    if (!std::filesystem::copy_file(path, target, std::filesystem::copy_options::none, ec)) return {};
    return target;
}

int CStateParams::SelectProgramByIndex(int index) {
    m_mainProgram = -1;
    if (!IsEntry(index, m_programCount)) return 0;
    std::string file = ProgramFilePath(index);
    if (file.empty()) return 0;  // a path from the directory file that leads elsewhere
    m_selectedProgram = index;
    m_settings.lastProgramIndex = index;
    if (!kt::PathExists(file)) CreateEmptyFile(file);
    g_WorkFilePath = file;
    if (EndsWithNoCase(m_programNames[size_t(index)], "MPF")) {
        m_mainProgram = index;
        m_prevRunProgram = m_currentRunProgram.load();
        m_currentRunProgram = index;
    }
    CheckNcFileFound();
    return 1;
}

std::string CStateParams::GetCurrentProgramName() const {
    if (m_selectedProgram < 0 || m_selectedProgram >= kPrograms) return {};
    return m_programNames[size_t(m_selectedProgram)];
}

bool CStateParams::SaveWorkFile() {
    if (!SaveProgramBuffer(g_WorkFilePath)) return false;
    SetSelectedProgramPath(g_WorkFilePath);
    return true;
}

int CStateParams::CheckNewName(const std::string& name, bool checkExisting, std::string& message) {
    ProgramNameError error = CheckProgramName(name);
    if (error != ProgramNameError::None) {
        message = Text(ProgramNameErrorKey(error));
        return 0;
    }
    if (!checkExisting) return 1;
    if (ProgramNameHeld(FullProgramName(name))) {
        message = Text("ERRPRGEXIST");
        return 0;
    }
    if (m_programCount >= kPrograms) {
        message = Text("ERRPRGLISTFULL");
        return 0;
    }
    return 1;
}

bool CStateParams::ProgramNameHeld(const std::string& full) const {
    const std::string wanted = UpperText(TrimText(full));
    for (int i = 0; i < m_programCount && i < kPrograms; ++i)
        if (UpperText(TrimText(m_programNames[size_t(i)])) == wanted) return true;
    return false;
}

std::string CStateParams::FreeProgramName(const std::string& name) const {
    return FreeProgramName(name, [this](const std::string& candidate) { return ProgramNameHeld(candidate); });
}

std::string CStateParams::FreeProgramName(const std::string& name,
                                          const std::function<bool(const std::string&)>& held) const {
    if (!held(name)) return name;
    const size_t dot = name.rfind('.');
    const std::string base = name.substr(0, dot), type = dot == std::string::npos ? std::string() : name.substr(dot);
    // Fewer entries than numbers: one of the first kPrograms + 1 is free.
    for (int n = 1; n <= kPrograms + 1; ++n) {
        const std::string number = std::to_string(n);
        const std::string candidate = base.substr(0, 8 - number.size()) + number + type;
        if (!held(candidate)) return candidate;
    }
    return name;
}

void CStateParams::AppendProgram(const std::string& name, const std::string& path) {
    m_programNames[size_t(m_programCount)] = name.substr(0, kProgramNameMax);
    m_programPaths[size_t(m_programCount)] = path;
    ++m_programCount;
    KeepProgramDirectory();
}

// Without a controller nothing was loaded, and the empty folder would put the directory over the
// FANUC library of the program folder.
void CStateParams::KeepProgramDirectory() const {
    if (!m_controllerFolder.empty()) SaveProgramDirectory();
}

int CStateParams::NewProgram(const std::string& name, std::string& message) {
    if (!CheckNewName(name, true, message)) return 0;
    std::string full = FullProgramName(name);
    std::string path = kt::JoinPath(GetAppDirectory(), m_controllerFolder, "NC", full);
    std::string existing = kt::ResolvePath(path);
    if (kt::PathExists(existing))
        path = existing;
    else if (!CreateEmptyFile(path)) {
        message = Text("ERRNEWPRG");
        return 0;
    }
    AppendProgram(full, StoredProgramPath(path));
    return 1;
}

int CStateParams::DeleteProgram(int index, std::string& message) {
    if (!IsEntry(index, m_programCount)) {
        message = Text("ERRSELECTPRG");
        return 0;
    }
    // An entry whose path leads outside the program folder goes from the list; its file stays.
    std::string file = ProgramFilePath(index);
    if (!file.empty() && kt::PathExists(file)) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    for (int i = index; i + 1 < m_programCount; ++i) {
        m_programNames[size_t(i)] = m_programNames[size_t(i + 1)];
        m_programPaths[size_t(i)] = m_programPaths[size_t(i + 1)];
    }
    m_programNames[size_t(m_programCount - 1)].clear();
    m_programPaths[size_t(m_programCount - 1)].clear();
    --m_programCount;
    // The entries behind moved up one place: the selections follow their programs, so AUTO and
    // the editor keep the file they had; the deleted one is no longer selected.
    auto follow = [index](int selected) { return selected == index ? -1 : selected > index ? selected - 1 : selected; };
    m_selectedProgram = follow(m_selectedProgram);
    m_mainProgram = follow(m_mainProgram);
    m_currentRunProgram = follow(m_currentRunProgram.load());
    m_prevRunProgram = follow(m_prevRunProgram.load());
    m_settings.lastProgramIndex = follow(m_settings.lastProgramIndex);
    for (int& slot : m_calledSubprograms) slot = slot == -1 ? -1 : follow(slot);
    KeepProgramDirectory();
    return 1;
}

void CStateParams::DeleteAllPrograms() {
    for (int i = 0; i < m_programCount && i < kPrograms; ++i) {
        std::string file = ProgramFilePath(i);
        if (!file.empty() && kt::PathExists(file)) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        }
        m_programNames[size_t(i)].clear();
        m_programPaths[size_t(i)].clear();
    }
    m_programCount = 0;
    m_selectedProgram = m_mainProgram = -1;
    m_currentRunProgram = m_prevRunProgram = -1;
    m_settings.lastProgramIndex = -1;
    ClearSubprogramList();
    KeepProgramDirectory();
}

int CStateParams::RenameProgram(int index, const std::string& name, std::string& message) {
    if (!IsEntry(index, m_programCount)) {
        message = Text("ERRSELECTPRG");
        return 0;
    }
    if (!CheckNewName(name, false, message)) return 0;
    m_programNames[size_t(index)] = FullProgramName(name).substr(0, kProgramNameMax);
    KeepProgramDirectory();
    return 1;
}

int CStateParams::CopyProgram(int index, const std::string& name, std::string& message) {
    if (!IsEntry(index, m_programCount)) {
        message = Text("ERRSELECTPRG");
        return 0;
    }
    if (!CheckNewName(name, true, message)) return 0;
    std::string source = ProgramFilePath(index);
    if (source.empty()) {
        message = Text("ERRPRGBLKCHAR");
        return 0;
    }
    std::string data;
    switch (ReadProgramFile(source, data)) {
    case ProgramFileCheck::Ok: break;
    case ProgramFileCheck::NotText: message = Text("ERRPRGNOTTEXT"); return 0;
    case ProgramFileCheck::TooLarge: message = Text("ERRPRGTOOLARGE"); return 0;
    case ProgramFileCheck::Unreadable: message = Text("ERRNEWPRG"); return 0;
    }
    std::string full = FullProgramName(name);
    std::string target = kt::JoinPath(GetAppDirectory(), "802sem", "NC", full);
    std::error_code ec;
    std::filesystem::create_directories(kt::ParentPath(target), ec);
    if (!kt::WriteWholeFile(target, AsLines(data))) {
        message = Text("ERRNEWPRG");
        return 0;
    }
    const std::string sourceName = m_programNames[size_t(index)];
    AppendProgram(full, "802sem\\NC\\" + full);
    message = kt::FormatText("%s %s %s %s", {Text("LABELCOPYFILE"), sourceName, Text("LABELAS"), full});
    return 1;
}

int CStateParams::FindSubprogramCall(const std::string& block, int& index, std::string& name, int& repeat) {
    repeat = 1;
    std::string candidate;
    for (char c : block)
        if (c != ' ') candidate += c;
    candidate = UpperText(TrimText(candidate));
    if (candidate.empty()) return 0;

    if (candidate[0] == 'N') {
        if (candidate.size() <= 2) return 0;
        if (!IsDigit(candidate[1])) return 0;
        size_t at = 1;
        while (at < candidate.size() && IsDigit(candidate[at])) ++at;
        candidate.erase(0, at);
    }
    if (candidate.size() > 1 && IsDigit(candidate.back())) {
        size_t at = candidate.size();
        while (at > 0 && IsDigit(candidate[at - 1])) --at;
        if (at > 0 && candidate[at - 1] == 'P') {
            repeat = kt::AtoI(std::string_view(candidate).substr(at));
            candidate.erase(at - 1);
            if (repeat < 1 || repeat > 100) return 0;
        }
    }
    if (candidate.size() <= 1) return 0;
    name = candidate;

    for (int i = 0; i < m_programCount && i < kPrograms; ++i) {
        const std::string& entry = m_programNames[size_t(i)];
        if (entry.size() <= 4 || entry.compare(entry.size() - 3, 3, "SPF") != 0) continue;
        if (entry.compare(0, entry.size() - 4, candidate) != 0) continue;
        RecordCall(m_calledSubprograms, i);
        index = i;
        return 1;
    }
    return 0;
}

int CStateParams::FindSubprogramByCounterName(const std::string& name, int& index, std::string& message) {
    std::string base = UpperText(name);
    size_t cut = base.find(".SPF");
    if (cut != std::string::npos) base.erase(cut);
    for (int i = 0; i < m_programCount && i < kPrograms; ++i) {
        const std::string& entry = m_programNames[size_t(i)];
        if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".SPF") == 0 &&
            entry.compare(0, entry.size() - 4, base) == 0) {
            RecordCall(m_calledSubprograms, i);
            index = i;
            return 1;
        }
    }
    message = kt::FormatText(Text("ERRCOUNTERDONTEXIST"), {name});
    return 0;
}

void CStateParams::RestoreSelectedProgram() {
    const int last = m_settings.lastProgramIndex;
    m_selectedProgram = IsEntry(last, m_programCount) ? last : -1;
}

void CStateParams::ReselectProgram() {
    if (m_selectedProgram > m_programCount - 1) m_selectedProgram = m_programCount - 1;
    SelectProgramByIndex(m_selectedProgram);
}

void CStateParams::TakeFanucTurn(FanucUnit unit) {
    if (unit == FanucUnit::None || unit == m_fanucTurn) return;
    const FanucUnit left = m_fanucTurn;
    m_fanucTurn = unit;
    if (left == FanucUnit::None) return;
    // What the unit left had waits aside; what the unit shown had comes back. A unit shown for
    // the first time has no programs yet, and keeps the paths and the selection it finds: those
    // of the controller folder's program list, which its reload has just read.
    FanucSlots& out = m_fanucWaiting[size_t(left)];
    FanucSlots& in = m_fanucWaiting[size_t(unit)];
    out.count = m_fanucSlotCount;
    out.numbers = m_fanucProgramNumbers;
    out.columns = m_fanucSlotColumns;
    std::copy(m_programPaths.begin(), m_programPaths.begin() + kFanucSlots, out.paths.begin());
    out.selected = m_selectedProgram;
    out.held = true;
    if (in.held) {
        m_fanucSlotCount = in.count;
        m_fanucProgramNumbers = in.numbers;
        m_fanucSlotColumns = in.columns;
        std::copy(in.paths.begin(), in.paths.end(), m_programPaths.begin());
        m_selectedProgram = in.selected;
    } else {
        m_fanucSlotCount = 0;
        m_fanucProgramNumbers = {};
        m_fanucSlotColumns = {};
    }
    if (left == FanucUnit::Mill) NoteFanucMillLeft();
    else if (unit == FanucUnit::Mill) TakeBackFanucMillMode();
}

void CStateParams::NoteFanucMillLeft() {
    m_fanucMill.leftMode = g_OperatingMode.load();
    m_fanucMill.leftPreviousMode = g_PreviousOperatingMode.load();
}

void CStateParams::TakeBackFanucMillMode() {
    if (m_fanucMill.leftMode < 0) return;
    g_OperatingMode = m_fanucMill.leftMode;
    g_PreviousOperatingMode = m_fanucMill.leftPreviousMode;
}

int CStateParams::FindFanucProgram(int number, int& slot) const {
    for (int i = 0; i < m_fanucSlotCount && i < kFanucSlots; ++i)
        if (m_fanucProgramNumbers[size_t(i)] == number) {
            slot = i;
            return 1;
        }
    return 0;
}
