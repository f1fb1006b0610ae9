// The HNC-21T program list: programs as files in the folder "HNC21" of the program folder, made,
// renamed, copied, deleted, opened for editing and selected for running, and the list file
// "prglib.lib". Names never lead out of the folder.
#include "controllers/hnc21t/core/StateParams_HNC21T.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

// Keeps a list of programs in step with their files and with the two programs chosen for running
// and editing. An entry is spread over parallel arrays under one index; the first m_programCount
// slots are in use. ProgramFile turns an entry's stored path into a usable one. The run and edit
// choices each consist of a name, an index and a global path, and an empty name means nothing is
// chosen, since index 0 is a valid entry. Creating, renaming and removing entries calls
// SaveProgramLibrary at once, and LoadProgramLibrary rebuilds the list from that file.
std::string g_HncEditProgramPath;

namespace {

constexpr size_t kMaxName = 64;
constexpr size_t kLibraryLine = 255;

std::string Text(const char* utf8) { return hnc21t::ScreenText(utf8); }
// The text is converted for the screen first and the arguments are filled in afterwards, so
// program names are inserted as they are.
std::string Format(const char* utf8, std::initializer_list<kt::FormatArg> args) { return kt::FormatText(Text(utf8), args); }

std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

bool SameNoCase(std::string_view a, std::string_view b) {
    // The lengths are compared first because strncasecmp gets only one length, and views need not
    // end in a zero byte.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string FileNameOf(std::string_view path) {
    // Both kinds of slash count, since stored paths may use either: "HNC21\O1.cnc" gives "O1.cnc".
    const size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ProgramFolder() { return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "HNC21")); }

// The file name of a typed name: ".cnc" added without a point; base is the text before the point.
std::string FileNameFor(const std::string& name, std::string& base) {
    // The first point decides: "O1" gives the file "O1.cnc" and base "O1", while "A.B.nc" stays as
    // it is with base "A". A name such as ".nc" has an empty base, which the callers refuse as an
    // empty name.
    const size_t dot = name.find('.');
    base = dot == std::string::npos ? name : name.substr(0, dot);
    return dot == std::string::npos ? name + ".cnc" : name;
}

bool IsFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether a path, once resolved, lies inside the folder.
bool Inside(const std::string& path, const std::string& folder) {
    const std::string p = std::filesystem::path(path).lexically_normal().string();
    const std::string f = std::filesystem::path(folder).lexically_normal().string();
    // The character after the folder has to be a slash, or a neighbour with the same beginning
    // would pass: for "/app", the path "/app2/x" matches in its first four characters but goes on
    // with "2". The folder itself does not count as inside.
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0 && (f.back() == '/' || p[f.size()] == '/');
}

}  // namespace

bool CStateParams_HNC21T::IsSafeProgramName(std::string_view name) {
    // The limit counts bytes, so a name in a multi-byte encoding reaches 64 with fewer characters.
    // Two points in a row are refused anywhere, even in "A..B".
    if (name.empty() || name.size() > kMaxName || name == "." || name.find("..") != std::string_view::npos) return false;
    // The bytes are taken as unsigned so that those from 0x80 up, as in Chinese names, are not
    // mistaken for control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

std::string CStateParams_HNC21T::ProgramFile(int index) const {
    // An index out of range and an entry without a path both give an empty string, which IsFile
    // rejects, so callers can pass the result on without a check of their own.
    if (index < 0 || index >= m_programCount) return {};
    const std::string& stored = m_programPaths[size_t(index)];
    if (stored.empty()) return {};
    std::string path = stored;
    for (char& c : path)
        if (c == '\\') c = '/';
    // A stored path without a leading slash is relative to the program folder: "HNC21\O1.cnc"
    // becomes "HNC21/O1.cnc" below it.
    if (path.front() != '/') path = kt::JoinPath(GetAppDirectory(), path);
    return kt::ResolvePath(path);
}

void CStateParams_HNC21T::StatFile(int index) {
    struct stat st;
    // If the file cannot be examined, size and date stay as they were, so callers that want blanks
    // set them beforehand.
    if (::stat(ProgramFile(index).c_str(), &st) != 0) return;
    // The size is held in an int, so a file of 2 GB or more is listed as 2147483647.
    m_programSizes[size_t(index)] = int(std::min<long long>(st.st_size, 0x7fffffff));
    std::tm local{};
    const std::time_t when = st.st_mtime;
    if (localtime_r(&when, &local))
        m_programDates[size_t(index)] = kt::FormatText("%d-%d-%d", {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    else
        m_programDates[size_t(index)].clear();
}

int CStateParams_HNC21T::CreateProgram(const std::string& name, int& index, std::string& msg) {
    std::string base;
    const std::string file = FileNameFor(name, base);
    if (base.empty()) {
        msg = Text("空程序名！");
        return 0;
    }
    if (!IsSafeProgramName(file) || m_programCount >= kProgramSlots) {
        msg = Text("生成程序出错！");
        return 0;
    }
    for (int i = 0; i < m_programCount; ++i) {
        // Name and path are both compared because the listed name may lack the extension:
        // RenameProgram stores only the base, while the path still ends in the full file name.
        if (SameNoCase(Trimmed(m_programNames[size_t(i)]), file) || SameNoCase(FileNameOf(m_programPaths[size_t(i)]), file)) {
            msg = Text("程序已存在！");
            return 0;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(ProgramFolder(), error);
    const std::string path = kt::ResolveWritePath(kt::JoinPath(ProgramFolder(), file));
    // A file that already lies in the folder without being listed is taken into the list with its
    // content intact. Only a missing one is created empty.
    if (!kt::PathExists(path) && !kt::WriteWholeFile(path, "")) {
        msg = Text("生成程序出错！");
        return 0;
    }
    const size_t at = size_t(m_programCount);
    m_programNames[at] = file;
    m_programPaths[at] = path;
    m_programSizes[at] = 0;
    m_programDates[at].clear();
    // The count goes up before StatFile, because ProgramFile returns nothing for an index that is
    // not yet below m_programCount.
    index = m_programCount++;
    StatFile(index);
    // A KTMAC that is killed still lists the program next time.
    SaveProgramLibrary();
    return 1;
}

int CStateParams_HNC21T::RenameProgram(int index, const std::string& name, std::string& msg) {
    std::string base;
    const std::string file = FileNameFor(name, base);
    if (base.empty()) {
        msg = Text("空程序名！");
        return 0;
    }
    if (index < 0 || index >= m_programCount) {
        msg = Text("程序超界!");
        return 0;
    }
    const std::string from = ProgramFile(index);
    if (!IsFile(from)) {
        msg = Text("原程序没丢失!");
        return 0;
    }
    // The old name is copied because the message needs it, while the entry is overwritten further
    // down.
    const std::string old = m_programNames[size_t(index)];
    const std::string to = kt::ResolveWritePath(kt::JoinPath(ProgramFolder(), file));
    // A file of the new name stays what it is: the move would replace it.
    std::error_code error;
    // The order matters: the move runs only after the name has passed and the target was found
    // free. The comma expression then makes the move and yields its error code, so a failed move
    // ends in the same message.
    if (!IsSafeProgramName(file) || kt::PathExists(to) ||
        (std::filesystem::rename(from, to, error), error)) {
        msg = Format("程序%s更名失败!", {old});
        return 0;
    }
    msg = Format("程序%s更名为%s", {old, file});
    m_programNames[size_t(index)] = base;
    m_programPaths[size_t(index)] = to;
    // The open program is addressed through its global path, which must follow the file or later
    // saves would go to the old name. The index alone is not enough, since it is also 0 when
    // nothing is chosen.
    if (index == m_runProgramIndex && !m_runProgramName.empty()) g_WorkFilePath = to;
    if (index == m_editProgramIndex && !m_editProgramName.empty()) g_HncEditProgramPath = to;
    SaveProgramLibrary();
    return 1;
}

int CStateParams_HNC21T::CopyProgram(int source, const std::string& name, int& index, std::string& msg) {
    const std::string from = ProgramFile(source);
    // CreateProgram does the checks on the new name and gives the index, so a copy under a name
    // already listed stops here with its message.
    if (!CreateProgram(name, index, msg)) return 0;
    std::string text, copy;
    // An edit the source file could not take is the program's text, not the file's older one.
    if (UnwrittenProgramText(from, text) || (IsFile(from) && kt::ReadWholeFile(from, text))) {
        size_t at = 0;
        while (at < text.size()) {
            size_t lf = text.find('\n', at);
            if (lf == std::string::npos) lf = text.size();
            // Line ends are made uniform: a carriage return before the line feed is dropped and
            // the last line gets a break too, so "a\r\nb" becomes "a\nb\n".
            size_t end = lf;
            if (end > at && text[end - 1] == '\r') --end;
            copy.append(text, at, end - at).push_back('\n');
            at = lf + 1;
        }
    }
    if (!kt::WriteWholeFile(ProgramFile(index), copy)) {
        msg = Text("生成程序出错！");
        return 0;
    }
    return 1;
}

int CStateParams_HNC21T::SaveProgramAs(const std::string& name, int& index, std::string& msg) {
    if (!CreateProgram(name, index, msg)) return 0;
    const std::string path = ProgramFile(index);
    if (!kt::WriteWholeFile(path, g_HncEditBuffer.Text())) {
        msg = Format("无法打开文件%s", {path});
        return 0;
    }
    // The size comes from the edit buffer because CreateProgram recorded it before the text was
    // written.
    m_programSizes[size_t(index)] = g_HncEditBuffer.GetTextLength();
    return 1;
}

// Needs a valid index and at least one entry: with a count of 0 the last position would wrap
// around. Later entries move down one place, so an index a caller still holds for them is one too
// high afterwards.
void CStateParams_HNC21T::RemoveEntry(int index) {
    for (int i = index; i + 1 < m_programCount; ++i) {
        const size_t to = size_t(i), from = size_t(i) + 1;
        m_programNames[to] = m_programNames[from];
        m_programPaths[to] = m_programPaths[from];
        m_programSizes[to] = m_programSizes[from];
        m_programDates[to] = m_programDates[from];
    }
    const size_t last = size_t(m_programCount) - 1;
    m_programNames[last].clear();
    m_programPaths[last].clear();
    m_programDates[last].clear();
    m_programSizes[last] = 0;
    // The freed slot was blanked first, which keeps the unused slots empty. SaveProgramLibrary
    // writes them all, so an old name left there would return in the list file.
    --m_programCount;
    // The run and edit programs follow their entries; a removed one is no longer selected.
    if (!m_runProgramName.empty()) {
        if (m_runProgramIndex == index) {
            m_runProgramName.clear();
            m_runProgramIndex = 0;
            g_WorkFilePath.clear();
        } else if (m_runProgramIndex > index) {
            // With run index 5, removing entry 2 makes it 4, the new place of the same program.
            // Removing entry 7 leaves it alone.
            --m_runProgramIndex;
        }
    }
    if (!m_editProgramName.empty()) {
        if (m_editProgramIndex == index) {
            m_editProgramName.clear();
            m_editProgramIndex = 0;
            g_HncEditProgramPath.clear();
        } else if (m_editProgramIndex > index) {
            --m_editProgramIndex;
        }
    }
    SaveProgramLibrary();
}

int CStateParams_HNC21T::DeleteProgram(int index, std::string& msg) {
    if (index < 0 || index >= m_programCount) {
        msg = Text("请选择程序！");
        return 0;
    }
    const std::string path = ProgramFile(index);
    std::error_code error;
    if (IsFile(path)) std::filesystem::remove(path, error);
    // The message is made before RemoveEntry, after which the same index holds the next program or
    // nothing.
    msg = Format("删除文件 %s", {m_programNames[size_t(index)]});
    RemoveEntry(index);
    return 1;
}

int CStateParams_HNC21T::DeleteProgramFile(const std::string& name, std::string& msg) {
    // Only a program of the folder is deleted, whatever the name holds.
    if (IsSafeProgramName(name)) {
        const std::string path = kt::ResolvePath(kt::JoinPath(ProgramFolder(), name));
        std::error_code error;
        if (IsFile(path)) std::filesystem::remove(path, error);
    }
    msg = Format("删除文件 %s", {name});
    for (int i = 0; i < m_programCount; ++i)
        if (SameNoCase(m_programNames[size_t(i)], name)) {
            RemoveEntry(i);
            break;
        }
    return 1;
}

int CStateParams_HNC21T::DeleteRegisteredPrograms(int number) {
    // This must be noted before any removal, because RemoveEntry clears the run name and moves the
    // indexes.
    const bool wasRun = !m_runProgramName.empty() && number == m_runProgramIndex;
    // -9999 stands for all programs and is asked back before anything changes. Both ways here
    // empty the files and drop their entries, while DeleteProgram removes the file itself.
    if (number == -9999) {
        if (kt::MessageBox(Text("此操作将删除所有登记程式.你确定吗?"), {}, kt::MB_YESNO) != kt::IDYES) return 0;
        AddOutputMessage(Text("删除所有登记程式!"), 1);
        // The files are emptied while the list is still complete, because ProgramFile needs the
        // entries. The list is then taken down from its end, so no entry has to move.
        for (int i = 0; i < m_programCount; ++i) {
            const std::string path = ProgramFile(i);
            if (IsFile(path)) kt::WriteWholeFile(path, "");
        }
        while (m_programCount > 0) RemoveEntry(m_programCount - 1);
    } else if (number < 0 || number >= m_programCount) {
        const std::string text = kt::FormatText(g_LangMain.GetValueNoMark("FILE", "DELFILEERR"), {number});
        AddOutputError(text, 1, 1);
        kt::MessageBox(text, {}, kt::MB_OK);
        return 0;
    } else {
        const std::string path = ProgramFile(number);
        if (IsFile(path)) kt::WriteWholeFile(path, "");
        RemoveEntry(number);
        AddOutputMessage(Format("删除程式O%04d!", {number}), 1);
    }
    if (number == -9999 || wasRun) {
        // RemoveEntry resets the selection but not the loaded text, so the run buffer is cleared
        // here and a recompile is marked.
        g_HncRunBuffer.Clear();
        m_recompile[2] = 1;
        m_runProgramIndex = 0;
        m_runProgramName.clear();
        g_WorkFilePath.clear();
    }
    return 1;
}

int CStateParams_HNC21T::OpenProgramForEdit(int index) {
    if (index < 0 || index >= m_programCount) return 0;
    m_editProgramName = m_programNames[size_t(index)];
    m_editProgramIndex = index;
    // The path is set before loading because SaveEditProgram later writes to this global and not
    // to the path of the entry.
    g_HncEditProgramPath = ProgramFile(index);
    g_HncEditBuffer.LoadProgram(g_HncEditProgramPath);
    AddOutputMessage(Format("打开程式%s进行编辑!", {m_editProgramName}), 1);
    return 1;
}

int CStateParams_HNC21T::SaveEditProgram(std::string& name) {
    const std::string path = Trimmed(g_HncEditProgramPath);
    if (path.empty()) return 0;
    // Line breaks as the text files of the controller have them; the old file stays whole until
    // the new one is written.
    std::string text;
    // Each line feed gets a carriage return in front, so "a\nb" is written as "a\r\nb". The line
    // count allows for the added characters.
    text.reserve(g_HncEditBuffer.Text().size() + size_t(g_HncEditBuffer.GetLineCount()));
    for (char c : g_HncEditBuffer.Text()) {
        if (c == '\n') text += '\r';
        text += c;
    }
    // A file that exists but may not be written counts as not written, without an attempt. A
    // missing file passes the test and is created.
    const bool written = !(::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) &&
                         kt::WriteWholeFile(path, text);
    // The application keeps an edit the file could not take, and lets it go once one is written.
    ReportProgramWrite(path, written, [] { return g_HncEditBuffer.Text(); });
    if (!written) return 0;
    g_HncEditBuffer.MarkSaved();
    name = m_editProgramName;
    const int index = m_editProgramIndex;
    // The path is compared as well as the index, because the edited file need not be the one that
    // the entry at this index names. Only a match refreshes size and date.
    if (index >= 0 && index < m_programCount && SameNoCase(ProgramFile(index), path)) StatFile(index);
    return 1;
}

// Makes the program chosen for running the edited one by copying name, index and path. It starts
// from g_WorkFilePath, so it also works when the running file has no entry in the list.
int CStateParams_HNC21T::EditRunningProgram() {
    const std::string path = Trimmed(g_WorkFilePath);
    if (path.empty()) return 0;
    m_editProgramName = m_runProgramName;
    m_editProgramIndex = m_runProgramIndex;
    g_HncEditProgramPath = path;
    g_HncEditBuffer.LoadProgram(path);
    AddOutputMessage(Format("打开程式%s进行编辑!", {m_editProgramName}), 1);
    return 1;
}

int CStateParams_HNC21T::SelectProgram(int index) {
    if (index < 0 || index >= m_programCount) return 0;
    m_runProgramName = m_programNames[size_t(index)];
    m_runProgramIndex = index;
    g_WorkFilePath = ProgramFile(index);
    // The file is loaded into the run buffer before the check, whose result is passed on as the
    // result of the selection.
    g_HncRunBuffer.LoadFile(g_WorkFilePath);
    return CheckNcFileFound();
}

int CStateParams_HNC21T::SelectEditedProgram() {
    const std::string path = Trimmed(g_HncEditProgramPath);
    if (path.empty()) return 0;
    m_runProgramName = m_editProgramName;
    m_runProgramIndex = m_editProgramIndex;
    g_WorkFilePath = path;
    // Both buffers are loaded again from the same path, the edit buffer included, so this is more
    // than a change of the run selection.
    g_HncEditBuffer.LoadProgram(path);
    g_HncRunBuffer.LoadFile(path);
    return CheckNcFileFound();
}

std::string CStateParams_HNC21T::GetProgramName(int index) const {
    return index >= 0 && index < m_programCount ? m_programNames[size_t(index)] : std::string();
}

bool CStateParams_HNC21T::SaveProgramLibrary() const {
    const std::string path = DataFilePath("prglib.lib");
    if (!kt::PathExists(path)) return kt::WriteWholeFile(kt::ResolveWritePath(path), "");
    std::string text;
    // Every slot takes two lines, name and path, whether used or not. The blank pairs of unused
    // slots are passed over by LoadProgramLibrary.
    for (size_t i = 0; i < kProgramSlots; ++i) text += m_programNames[i] + "\n" + m_programPaths[i] + "\n";
    return kt::WriteWholeFile(path, text);
}

bool CStateParams_HNC21T::LoadProgramLibrary() {
    const std::string path = DataFilePath("prglib.lib");
    if (!kt::PathExists(path)) {
        kt::WriteWholeFile(kt::ResolveWritePath(path), "");
        return false;
    }
    std::string text;
    // The present list is dropped only after the file has been read, so a failed read leaves it as
    // it was.
    if (!kt::ReadWholeFile(path, text)) return false;
    m_programCount = 0;
    size_t at = 0;
    auto line = [&] {
        size_t lf = text.find('\n', at);
        if (lf == std::string::npos) lf = text.size();
        size_t end = lf;
        if (end > at && text[end - 1] == '\r') --end;
        // A line longer than 255 bytes is cut, but the position moves past its real end. The rest
        // is therefore not taken for the next line, and names and paths stay paired.
        std::string l = text.substr(at, std::min(end - at, kLibraryLine));
        at = std::min(lf + 1, text.size());
        return l;
    };
    const std::string folder = kt::ResolvePath(GetAppDirectory());
    for (int pair = 0; pair < kProgramSlots && at < text.size(); ++pair) {
        // Two declarations in one statement are evaluated from left to right, so the name takes
        // the first line and the path the second.
        const std::string name = line(), stored = line();
        if (name.empty() || stored.empty()) continue;
        const size_t i = size_t(m_programCount);
        m_programNames[i] = name;
        m_programPaths[i] = stored;
        // The entry is counted before it is checked because ProgramFile accepts only indexes below
        // the count. A rejected entry is taken back, and the next pair uses the same slot, so the
        // list has no gaps.
        ++m_programCount;
        // Entries name files of the program folder that exist.
        const std::string file = ProgramFile(m_programCount - 1);
        if (!IsFile(file) || !Inside(file, folder)) {
            --m_programCount;
            m_programNames[i].clear();
            m_programPaths[i].clear();
            continue;
        }
        m_programSizes[i] = 0;
        m_programDates[i].clear();
        StatFile(int(i));
        m_programTotalSize += m_programSizes[i];
    }
    // Slots that held entries before this load are blanked, as SaveProgramLibrary writes them too.
    for (size_t i = size_t(m_programCount); i < kProgramSlots; ++i) {
        m_programNames[i].clear();
        m_programPaths[i].clear();
        m_programDates[i].clear();
        m_programSizes[i] = 0;
    }
    return true;
}

int CStateParams_HNC21T::FindProgramByNumber(int number, int& index) const {
    if (number <= 0) return 0;
    for (int i = 0; i < m_programCount; ++i) {
        // The number is taken from the name without its extension and one leading character that
        // is not a digit: "O0012.cnc" becomes "0012" and matches 12, and so does "12.cnc". The
        // first match wins, and index is left alone when nothing fits.
        std::string name = m_programNames[size_t(i)];
        const size_t dot = name.find('.');
        if (dot != std::string::npos && dot > 0) name.resize(dot);
        if (!name.empty() && (name[0] < '0' || name[0] > '9')) name.erase(0, 1);
        if (kt::AtoI(name) == number) {
            index = i;
            return 1;
        }
    }
    return 0;
}

std::string CStateParams_HNC21T::RunProgramFile() const {
    // The name decides whether a program is chosen, because an index of 0 could mean the first
    // entry as well as none.
    return m_runProgramName.empty() ? std::string() : ProgramFile(m_runProgramIndex);
}

int CStateParams_HNC21T::SelectRunProgramByPath(const std::string& path) {
    const std::string wanted = Trimmed(path);
    const std::string file = FileNameOf(wanted);
    for (int i = 0; i < m_programCount; ++i) {
        const std::string entry = Trimmed(m_programPaths[size_t(i)]), resolved = ProgramFile(i);
        // The path may match in three forms: as stored, as a bare file name in the entry, or as
        // the resolved full path. Only name and index of the run program are set here;
        // g_WorkFilePath and the run buffer stay as they are.
        if (SameNoCase(entry, wanted) || SameNoCase(entry, file) || SameNoCase(resolved, wanted)) {
            m_runProgramName = m_programNames[size_t(i)];
            m_runProgramIndex = i;
            return 1;
        }
    }
    return 0;
}

int CStateParams_HNC21T::SetRunProgramPath(const std::string& path) {
    for (int i = 0; i < m_programCount; ++i)
        if (SameNoCase(m_programNames[size_t(i)], m_runProgramName)) {
            m_programPaths[size_t(i)] = path;
            return 1;
        }
    return 0;
}

int CStateParams_HNC21T::SetEditProgramPath(const std::string& path) {
    for (int i = 0; i < m_programCount; ++i)
        if (SameNoCase(m_programNames[size_t(i)], m_editProgramName)) {
            m_programPaths[size_t(i)] = path;
            // Unlike SetRunProgramPath, the index is set to the entry found, so it agrees with the
            // name again.
            m_editProgramIndex = i;
            return 1;
        }
    return 0;
}

void SaveRunBuffer(const std::string& path) {
    const std::string trimmed = Trimmed(path);
    // A path of blanks writes nothing. The result of the write is not passed on, so the caller
    // learns nothing of a failure.
    if (!trimmed.empty()) kt::WriteWholeFile(kt::ResolveWritePath(trimmed), g_HncRunBuffer.Text());
}
