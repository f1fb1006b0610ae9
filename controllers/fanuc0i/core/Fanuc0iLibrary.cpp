// The FANUC 0i T program library on the controller state's FANUC slots.
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/ProgramNames.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <utility>

namespace {

// Zero stays outside the range because Number() gives 0 for "no such entry" and ParseOpenKeyIn
// gives 0 for a key-in that is too short. The wide type takes what DigitsValue returns, -1
// included, before anything is narrowed to int.
bool ValidNumber(long long n) { return n >= 1 && n <= 9999; }

// The digits after "O" (all of them must be digits) as a number, -1 when not a number.
long long DigitsValue(const std::string& s, size_t from) {
    // "O" alone has no digits behind it and so is no number.
    if (from >= s.size()) return -1;
    long long n = 0;
    for (size_t i = from; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
        // Digits stop being added once the value has six of them, so a long run cannot overflow:
        // "12345678" ends as 123456, which ValidNumber refuses. Leading zeros cost nothing,
        // "00012" is 12.
        if (n < 100000) n = n * 10 + (s[i] - '0');
    }
    return n;
}

// For number 12 the text is "O0012", an empty line and "%"; with eob the empty line is "N010"
// instead. The last line has no line feed.
std::string Skeleton(int number, bool eob) {
    return kt::FormatText("O%04d\n", {number}) + (eob ? "N010\n" : "\n") + "%";
}

}  // namespace

// Number 7 gives "O0007.cnc". Slot paths are built here, and ListProgramFolder compares folder
// entries with the result as text.
std::string CFanuc0iLibrary::ProgramFile(int number) {
    // The folder is found whatever its case on disk, then the file in it.
    const std::string folder = kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "FANUC"));
    return kt::ResolvePath(kt::JoinPath(folder, kt::FormatText("O%04d.cnc", {number})));
}

bool CFanuc0iLibrary::Load(CStateParams& state) {
    std::string data;
    // The file is read before any slot is cleared; the other order would lose the old library when
    // the read fails.
    if (!kt::ReadWholeFile(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "prglib.lib")), data)) return false;
    for (size_t i = 0; i < size_t(kSlots); ++i) {
        state.m_fanucProgramNumbers[i] = 0;
        state.m_programPaths[i].clear();
        state.m_fanucSlotColumns[i] = FanucSlotColumns{};
    }
    state.m_fanucSlotCount = 0;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < data.size()) {
        // A last line without a line feed ends at the end of the data, and a closing line feed
        // adds no empty line.
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        // A carriage return left on a number line would make DigitsValue refuse it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    // Entries are pairs of lines. A skipped number takes its name line with it, so the pairing
    // holds; one extra line in between would shift all pairs after it.
    for (size_t k = 0; k < lines.size(); k += 2) {
        const long long number = DigitsValue(lines[k], 0);
        // FindIn sees the entries taken so far, since the count rises with each one. Of two lines
        // with the same number the first wins.
        if (!ValidNumber(number) || FindIn(state, int(number)) >= 0) continue;
        const int index = state.m_fanucSlotCount;
        if (index >= kSlots) break;
        std::string comment;
        if (k + 1 < lines.size()) {
            const size_t mark = lines[k + 1].find('#');
            // Only what follows the first "#" is kept: "O0012.cnc#(SHAFT)" gives "(SHAFT)". The
            // path in front of it is not used.
            if (mark != std::string::npos) comment = lines[k + 1].substr(mark + 1, 511);
        }
        state.m_fanucProgramNumbers[size_t(index)] = int(number);
        state.m_programPaths[size_t(index)] = ProgramFile(int(number));
        state.m_fanucSlotColumns[size_t(index)].comment = comment;
        state.m_fanucSlotCount = index + 1;
        // When the file is missing, the entry stays with the size 0 and empty time set by the
        // clearing above.
        StatEntry(state, index);
    }
    // Number, path and columns lie in three parallel arrays, so an index order is sorted and then
    // applied to all three alike.
    std::vector<int> order(size_t(state.m_fanucSlotCount));
    for (int i = 0; i < state.m_fanucSlotCount; ++i) order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return state.m_fanucProgramNumbers[size_t(a)] < state.m_fanucProgramNumbers[size_t(b)];
    });
    // The sorted entries are copied out first; writing them straight back would overwrite slots
    // that are still to be read.
    std::vector<std::pair<int, std::pair<std::string, FanucSlotColumns>>> sorted;
    for (int i : order)
        sorted.push_back({state.m_fanucProgramNumbers[size_t(i)], {state.m_programPaths[size_t(i)], state.m_fanucSlotColumns[size_t(i)]}});
    for (size_t i = 0; i < sorted.size(); ++i) {
        state.m_fanucProgramNumbers[i] = sorted[i].first;
        state.m_programPaths[i] = sorted[i].second.first;
        state.m_fanucSlotColumns[i] = sorted[i].second.second;
    }
    return true;
}

// The count comes from the shared state, so it is held to 0 to 144 here. The index checks below
// rely on this and not on the raw field.
int CFanuc0iLibrary::Count() const { return std::clamp(m_state.m_fanucSlotCount, 0, kSlots); }
// An index out of range gives 0. CurrentNumber relies on that when CurrentIndex is -1.
int CFanuc0iLibrary::Number(int index) const {
    return index >= 0 && index < Count() ? m_state.m_fanucProgramNumbers[size_t(index)] : 0;
}
int CFanuc0iLibrary::Size(int index) const {
    return index >= 0 && index < Count() ? m_state.m_fanucSlotColumns[size_t(index)].word1 : 0;
}
std::string CFanuc0iLibrary::UpdateTime(int index) const {
    return index >= 0 && index < Count() ? m_state.m_fanucSlotColumns[size_t(index)].text2 : std::string();
}
std::string CFanuc0iLibrary::Comment(int index) const {
    return index >= 0 && index < Count() ? m_state.m_fanucSlotColumns[size_t(index)].comment : std::string();
}
// Adds the sizes noted at the last StatEntry of each entry; the disk is not asked. A file that has
// grown since counts with its old size until its entry is refreshed.
int CFanuc0iLibrary::MemoryUsed() const {
    int used = 0;
    for (int i = 0; i < Count(); ++i) used += Size(i);
    return used;
}
std::string CFanuc0iLibrary::Path(int index) const {
    return index >= 0 && index < Count() ? m_state.m_programPaths[size_t(index)] : std::string();
}
// The number does not change, so the entry keeps its place and only size and time are taken again.
void CFanuc0iLibrary::RefreshEntry(int index) {
    if (index < 0 || index >= Count()) return;
    StatEntry(m_state, index);
    Save();
}
// A selection below 0 or past the last entry reads as none.
int CFanuc0iLibrary::CurrentIndex() const {
    const int sel = m_state.m_selectedProgram;
    return sel >= 0 && sel < Count() ? sel : -1;
}
int CFanuc0iLibrary::CurrentNumber() const { return Number(CurrentIndex()); }

// The search goes through all entries in turn and does not count on their order: Load calls it
// before sorting, and AddProgram appends at the end.
int CFanuc0iLibrary::FindIn(const CStateParams& state, int number) {
    for (int i = 0; i < std::clamp(state.m_fanucSlotCount, 0, kSlots); ++i)
        if (state.m_fanucProgramNumbers[size_t(i)] == number) return i;
    return -1;
}

std::string CFanuc0iLibrary::Text(const char* key) const { return g_LangMain.GetValueNoMark("FILE", key); }
// The language text itself is the format, with the number as its one argument.
std::string CFanuc0iLibrary::Text(const char* key, int number) const { return kt::FormatText(Text(key), {number}); }

void CFanuc0iLibrary::StatEntry(CStateParams& state, int index) {
    FanucSlotColumns& slot = state.m_fanucSlotColumns[size_t(index)];
    struct stat st;
    // On failure the size and time noted earlier stay as they are.
    if (::stat(state.m_programPaths[size_t(index)].c_str(), &st) != 0) return;
    // The size is kept as an int, so larger files are capped at 2147483647.
    slot.word1 = int(std::min<long long>(st.st_size, 0x7fffffff));
    std::tm local{};
    const std::time_t when = st.st_mtime;
    // tm_year counts from 1900 and tm_mon from 0. A time reads like "2024-03-07 09:05".
    if (localtime_r(&when, &local))
        slot.text2 = kt::FormatText("%d-%02d-%02d %02d:%02d", {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                               local.tm_hour, local.tm_min});
    else
        slot.text2.clear();
}

// Takes one entry out and puts it back in number order; the other entries must be sorted already.
// With 10, 20, 30, 15 and index 3, the search stops at 20 in slot 1, 20 and 30 move up one, and 15
// lands in slot 1.
void CFanuc0iLibrary::MoveToSortedPlace(int index) {
    const int count = Count();
    if (index < 0 || index >= count) return;
    auto take = [&](int i) {
        return std::make_pair(m_state.m_fanucProgramNumbers[size_t(i)],
                              std::make_pair(m_state.m_programPaths[size_t(i)], m_state.m_fanucSlotColumns[size_t(i)]));
    };
    auto put = [&](int i, const decltype(take(0))& e) {
        m_state.m_fanucProgramNumbers[size_t(i)] = e.first;
        m_state.m_programPaths[size_t(i)] = e.second.first;
        m_state.m_fanucSlotColumns[size_t(i)] = e.second.second;
    };
    // The entry is held as a copy, because the next loop overwrites its slot.
    const auto entry = take(index);
    for (int i = index; i < count - 1; ++i) put(i, take(i + 1));
    // With no larger number among the others the entry goes last. The search leaves out the last
    // slot, which holds only a leftover copy once the gap is closed.
    int at = count - 1;
    for (int i = 0; i < count - 1; ++i)
        if (m_state.m_fanucProgramNumbers[size_t(i)] > entry.first) {
            at = i;
            break;
        }
    // Runs from the top down, so each slot is copied on before it is overwritten.
    for (int i = count - 1; i > at; --i) put(i, take(i - 1));
    put(at, entry);
    // The selection follows only when it stood on the moved entry. OpenOrCreateProgram therefore
    // selects a new entry before it calls this.
    if (m_state.m_selectedProgram == index) m_state.m_selectedProgram = at;
}

void CFanuc0iLibrary::Save() const { m_state.SaveFanucLibrary(); }

// The index is not checked here; callers pass one that Count() covers.
void CFanuc0iLibrary::Select(int index) {
    // A reference, so a path set below lands in the slot itself.
    std::string& path = m_state.m_programPaths[size_t(index)];
    if (path.empty() || !kt::PathExists(path)) {
        path = ProgramFile(Number(index));
        kt::WriteWholeFile(path, Skeleton(Number(index), false));
    }
    // The selection is set before the host is told, because the host reloads the program that is
    // current at that moment.
    m_state.m_selectedProgram = index;
    m_host.ProgramChanged();
}

// "O12;" gives 12 with eob set, "O12" gives 12 without it. "O" and "O;" are too short and give 0,
// while "X12", "O0" and "O12345" give -1.
int CFanuc0iLibrary::ParseOpenKeyIn(const std::string& keyIn, bool& eob) {
    eob = false;
    std::string text = keyIn;
    if (text.size() < 2) return 0;
    if (text.back() == ';') {
        if (text.size() < 3) return 0;
        text.pop_back();
        eob = true;
    }
    if (text[0] != 'O') return -1;
    const long long n = DigitsValue(text, 1);
    return ValidNumber(n) ? int(n) : -1;
}

// True also for numbers out of range such as "O0" or "O12345", so that opening them can end in
// alarm 74. "OX" is false.
bool CFanuc0iLibrary::IsProgramNumberKeyIn() const {
    bool eob = false;
    std::string text = m_host.KeyInText();
    if (!text.empty() && text.back() == ';') text.pop_back();
    return text.size() >= 2 && text[0] == 'O' && DigitsValue(text, 1) >= 0 && ParseOpenKeyIn(m_host.KeyInText(), eob) != 0;
}

// The checks run from the key-in over the existing entry to the right to create, and nothing is
// written before all of them have passed. 1 means that the program is now current, 0 that nothing
// was opened or created.
int CFanuc0iLibrary::OpenOrCreateProgram(bool openAllowed, bool createAllowed) {
    bool eob = false;
    const int number = ParseOpenKeyIn(m_host.KeyInText(), eob);
    if (number == 0) return 0;
    if (number < 0) {
        m_host.RaiseAlarm(74);
        return 0;
    }
    const int found = FindIn(m_state, number);
    if (found >= 0) {
        // With opening not allowed, a number already in the library is a clash and raises alarm
        // 73.
        if (!openAllowed) {
            m_host.RaiseAlarm(73);
            return 0;
        }
        m_host.Report(0, Text("OPENOFILE", number), false);
        Select(found);
        return 1;
    }
    if (!createAllowed) {
        m_host.Report(2, Text("NOOFILE", number), true);
        return 0;
    }
    // Protection stops only the creation of a program; an existing one has been opened above by
    // now.
    if (m_state.m_programProtect) {
        m_host.Report(1, Text("FILEPROTECT"), true);
        return 0;
    }
    // A full library has no room: nothing is appended.
    if (Count() >= kSlots) {
        m_host.Report(1, Text("PRGLIBFULL"), true);
        return 0;
    }
    const std::string path = ProgramFile(number);
    std::error_code error;
    // The error code keeps a failure from throwing. It then shows as the failed write below.
    std::filesystem::create_directories(kt::ParentPath(path), error);
    // The file comes before the entry, so a failed write leaves the library unchanged.
    if (!kt::WriteWholeFile(path, Skeleton(number, eob))) {
        m_host.Report(2, Text("SAVEPRGFAIL"), true);
        return 0;
    }
    const int index = Count();
    m_state.m_fanucProgramNumbers[size_t(index)] = number;
    m_state.m_programPaths[size_t(index)] = path;
    m_state.m_fanucSlotColumns[size_t(index)] = FanucSlotColumns{};
    m_state.m_fanucSlotCount = index + 1;
    StatEntry(m_state, index);
    m_host.Report(0, Text("NEWOFILE", number), false);
    // Selected first, so that MoveToSortedPlace carries the selection to the new place; the local
    // index may be out of date after that call.
    m_state.m_selectedProgram = index;
    MoveToSortedPlace(index);
    Save();
    // The file exists by now, so this call only confirms the selection and tells the host.
    Select(m_state.m_selectedProgram);
    return 1;
}

// Searches the keyed-in number, or steps to the next program when the key-in holds no valid one.
int CFanuc0iLibrary::SearchProgram() {
    const std::string keyIn = m_host.KeyInText();
    long long number = -1;
    if (keyIn.size() >= 2 && keyIn[0] == 'O') {
        number = 0;
        // Reading stops at the first character that is no digit, so "O12;" and "O12X" both search
        // 12. "O0" leaves 0, which is not valid and so steps on.
        for (size_t i = 1; i < keyIn.size() && std::isdigit(static_cast<unsigned char>(keyIn[i])); ++i)
            if (number < 100000) number = number * 10 + (keyIn[i] - '0');
    }
    if (ValidNumber(number)) {
        const int found = FindIn(m_state, int(number));
        if (found >= 0) {
            m_state.m_selectedProgram = found;
            m_host.ProgramChanged();
            return 1;
        }
        m_host.RaiseAlarm(71);
        m_host.Report(1, Text("NOOFILE", int(number)), true);
        return 0;
    }
    const int current = CurrentIndex();
    // Without a current program the step starts at the first entry; from the last one it wraps
    // round to it.
    int k = current < 0 ? 0 : current + 1;
    if (k >= Count()) k = 0;
    // Still true after the wrap only when the library is empty.
    if (k >= Count()) return 0;
    const std::string& path = m_state.m_programPaths[size_t(k)];
    // Stepping does not create a missing file as Select does; the selection then stays where it
    // was.
    if (path.empty() || !kt::PathExists(path)) return 0;
    m_state.m_selectedProgram = k;
    m_host.ProgramChanged();
    return 1;
}

// Returns 0 for a key-in that is not of the form for deleting, else 1, even when the library does
// not hold the number.
int CFanuc0iLibrary::DeleteProgram() {
    const std::string keyIn = m_host.KeyInText();
    if (keyIn.size() < 2 || keyIn[0] != 'O') return 0;
    for (size_t i = 1; i < keyIn.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(keyIn[i])) && keyIn[i] != '-') return 0;
    const int number = kt::AtoI(std::string_view(keyIn).substr(1));
    const int found = FindIn(m_state, number);
    // Decided before the slots move, because afterwards CurrentNumber would answer for another
    // entry or for none.
    const bool current = number == CurrentNumber() || number == -9999;
    if (found >= 0) {
        // The program goes from the library and from the disk, so its number is free again: a
        // file left behind kept the entry (and alarm 073 for the number) alive.
        std::error_code error;
        if (!m_state.m_programPaths[size_t(found)].empty()) std::filesystem::remove(m_state.m_programPaths[size_t(found)], error);
        const int count = Count();
        for (int i = found; i + 1 < count; ++i) {
            m_state.m_fanucProgramNumbers[size_t(i)] = m_state.m_fanucProgramNumbers[size_t(i + 1)];
            m_state.m_programPaths[size_t(i)] = m_state.m_programPaths[size_t(i + 1)];
            m_state.m_fanucSlotColumns[size_t(i)] = m_state.m_fanucSlotColumns[size_t(i + 1)];
        }
        // After the move the last slot still holds a copy of its old entry, so it is emptied.
        m_state.m_fanucProgramNumbers[size_t(count - 1)] = 0;
        m_state.m_programPaths[size_t(count - 1)].clear();
        m_state.m_fanucSlotColumns[size_t(count - 1)] = FanucSlotColumns{};
        m_state.m_fanucSlotCount = count - 1;
        // The current program keeps its entry as the later ones move up; a deleted current one
        // leaves no program chosen.
        int& selected = m_state.m_selectedProgram;
        if (selected == found) selected = -1;
        else if (selected > found) --selected;
        Save();
    }
    // Told last, when the slots and the selection are final.
    if (current) m_host.ProgramChanged();
    return 1;
}

// Size and time come from the disk and the comment from the text passed in, so the file has to be
// written before this call for the two to agree.
void CFanuc0iLibrary::UpdateCurrentEntry(const std::string& programText) {
    const int c = CurrentIndex();
    if (c < 0) return;
    TakeEntryText(c, programText);
    MoveToSortedPlace(c);
    Save();
}

void CFanuc0iLibrary::TakeEntryText(int c, const std::string& programText) {
    StatEntry(m_state, c);
    size_t begin = 0;
    while (begin < programText.size() && std::isspace(static_cast<unsigned char>(programText[begin]))) ++begin;
    size_t end = begin;
    while (end < programText.size() && !std::isspace(static_cast<unsigned char>(programText[end]))) ++end;
    // The first word is read whole; the comment is cut at 511 characters.
    const std::string word = programText.substr(begin, end - begin);
    std::string& comment = m_state.m_fanucSlotColumns[size_t(c)].comment;
    // The bracket must follow the five characters of "O0012" directly. "O0012(SHAFT)" has its
    // brackets at 5 and 11 and gives the 7 characters "(SHAFT)". If the word has no closing
    // bracket, the earlier comment stays.
    if (word.size() > 5 && (word[5] == '[' || word[5] == '(')) {
        const size_t close = word.find(word[5] == '[' ? ']' : ')', 6);
        if (close != std::string::npos) comment = word.substr(5, std::min<size_t>(close - 5 + 1, 511));
    } else {
        comment.clear();
    }
}

int CFanuc0iLibrary::ListProgramFolder() {
    // A library that already holds programs is never mixed with the folder.
    if (Count() > 0) return 0;
    std::vector<int> numbers;
    std::error_code error;
    // With the error code a missing folder gives an empty loop and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(kt::ParentPath(ProgramFile(1)), error)) {
        const std::string name = entry.path().filename().string();
        // "O", four digits and ".cnc" make nine characters.
        if (name.size() != 9 || name[0] != 'O') continue;
        const long long number = DigitsValue(name.substr(0, 5), 1);
        // Comparing the whole path turns away other extensions, and also a name that ProgramFile
        // would resolve to a different file.
        if (ValidNumber(number) && ProgramFile(int(number)) == entry.path().string()) numbers.push_back(int(number));
    }
    // A directory is listed in no particular order, while the slots must end up sorted.
    std::sort(numbers.begin(), numbers.end());
    for (const int number : numbers) {
        if (Count() >= kSlots) break;
        std::string text;
        kt::ReadWholeFile(ProgramFile(number), text);
        // The program memory holds what it holds, as for a program typed or read in: the rest of
        // the folder stays unlisted.
        if (text.size() > size_t(kMemory - MemoryUsed())) break;
        const int index = Count();
        m_state.m_fanucProgramNumbers[size_t(index)] = number;
        m_state.m_programPaths[size_t(index)] = ProgramFile(number);
        m_state.m_fanucSlotColumns[size_t(index)] = FanucSlotColumns{};
        // Raised inside the loop, so the next round finds the next free slot and MemoryUsed
        // includes this program.
        m_state.m_fanucSlotCount = index + 1;
        // In number order already: one save for the whole list.
        TakeEntryText(index, text);
    }
    if (Count() > 0) Save();
    return Count();
}

int CFanuc0iLibrary::AddProgram(int number, const std::string& text) {
    // Refused without a report, so a caller that wants one has to check the number first, as
    // ReadInProgram does.
    if (!ValidNumber(number) || FindIn(m_state, number) >= 0) return -1;
    if (Count() >= kSlots) {
        m_host.Report(1, Text("PRGLIBFULL"), true);
        return -1;
    }
    // A text that fills the free memory exactly still fits: with 524000 used, 320 characters pass
    // and 321 do not.
    if (int(text.size()) > kMemory - MemoryUsed()) {
        m_host.Report(1, Text("PRGMEMFULL"), true);
        return -1;
    }
    const std::string path = ProgramFile(number);
    std::error_code error;
    std::filesystem::create_directories(kt::ParentPath(path), error);
    if (!kt::WriteWholeFile(path, text)) {
        m_host.Report(2, Text("SAVEPRGFAIL"), true);
        return -1;
    }
    const int index = Count();
    m_state.m_fanucProgramNumbers[size_t(index)] = number;
    m_state.m_programPaths[size_t(index)] = path;
    m_state.m_fanucSlotColumns[size_t(index)] = FanucSlotColumns{};
    m_state.m_fanucSlotCount = index + 1;
    StatEntry(m_state, index);
    Save();
    // The entry is not moved to its sorted place, so the index returned still points to it.
    return index;
}

std::string CFanuc0iLibrary::ReadInText(const std::string& source, int number) {
    // One less than the buffer, which leaves room for the terminating zero.
    constexpr size_t kPiece = 2559;
    const std::string own = kt::FormatText("O%04d", {number});
    std::string out;
    size_t at = 0;
    while (at < source.size()) {
        // One read as a line reader with a buffer of 2560 bytes makes it.
        size_t end = at;
        while (end < source.size() && end - at < kPiece && source[end] != '\n') ++end;
        const bool feed = end < source.size() && source[end] == '\n';
        // True when the source ended inside this piece. No line feed is then added, so a last line
        // without one stays without it.
        const bool hitEnd = !feed && end - at < kPiece;
        std::string line = TrimText(UpperText(source.substr(at, end - at)));
        // A line of 3000 characters is read as pieces of 2559 and 441, and each becomes a line of
        // its own.
        at = feed ? end + 1 : end;
        // "%O0012" goes on as "O0012", so a number behind the percent sign is renumbered too.
        if (!line.empty() && line[0] == '%') {
            line.erase(0, 1);
            if (line.empty()) continue;
        }
        if (line.size() >= 2 && line[0] == 'O' && std::isdigit(static_cast<unsigned char>(line[1]))) {
            size_t digits = 1;
            while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
            const std::string name = line.substr(0, digits);
            // A number that is already right keeps its spelling, so "O12" stays for 12. Otherwise
            // its repeats in the same line change as well. The search goes on behind the inserted
            // text: "O0" replaced by "O0012" would otherwise be found in its own replacement
            // without end.
            if (DigitsValue(name, 1) != number)
                for (size_t p = line.find(name); p != std::string::npos; p = line.find(name, p + own.size()))
                    line.replace(p, name.size(), own);
        }
        out += line;
        if (!hitEnd) out += '\n';
    }
    return out;
}

int CFanuc0iLibrary::ReadInProgram(const std::string& sourcePath, int number) {
    const std::string keyIn = m_host.KeyInText();
    // Two or more characters keyed in must be a valid O number. Anything else, "O12;" included,
    // raises alarm 74 and does not fall back to `number`.
    if (keyIn.size() >= 2) {
        const long long keyed = keyIn[0] == 'O' ? DigitsValue(keyIn, 1) : -1;
        if (!ValidNumber(keyed)) {
            m_host.RaiseAlarm(74);
            m_host.Report(2, Text("ONUMERROR"), true);
            return 0;
        }
        number = int(keyed);
    } else if (number < 1) {
        number = 1;
        while (number <= 9999 && FindIn(m_state, number) >= 0) ++number;
    }
    if (!ValidNumber(number)) {
        m_host.RaiseAlarm(74);
        m_host.Report(2, Text("ONUMERROR"), true);
        return 0;
    }
    if (FindIn(m_state, number) >= 0) {
        m_host.RaiseAlarm(73);
        m_host.Report(2, Text("OFILEEXIST", number), true);
        return 0;
    }
    if (m_state.m_programProtect) {
        m_host.Report(1, Text("FILEPROTECT"), true);
        return 0;
    }
    if (Count() >= kSlots) {
        m_host.Report(1, Text("PRGLIBFULL"), true);
        return 0;
    }
    // A file larger than the free memory is not read at all.
    std::error_code error;
    // Checked on the size on disk before reading. AddProgram checks again on the converted text,
    // which can be longer: "O1" becomes "O0001".
    const auto size = std::filesystem::file_size(sourcePath, error);
    if (!error && size > std::uintmax_t(kMemory - MemoryUsed())) {
        m_host.Report(1, Text("PRGMEMFULL"), true);
        return 0;
    }
    std::string source;
    if (error || !kt::ReadWholeFile(sourcePath, source)) {
        m_host.Report(2, Text("NCFILENOFD"), true);
        return 0;
    }
    const int index = AddProgram(number, ReadInText(source, number));
    // The number has been checked above, so AddProgram has already reported why it failed.
    if (index < 0) return 0;
    m_host.Report(0, Text("INPUTOFILE", number), false);
    Select(index);
    return 1;
}

int CFanuc0iLibrary::GridPageCount() const {
    const int perPage = kGridRows * kGridColumns;
    // Rounds up to whole pages of 42: 43 programs give (43 + 41) / 42 = 2. An empty library still
    // has one page.
    return std::max(1, (Count() + perPage - 1) / perPage);
}

int CFanuc0iLibrary::ListPageCount() const { return std::max(1, (Count() + kListRows - 1) / kListRows); }

std::string CFanuc0iLibrary::GridCell(int page, int row, int column) const {
    // Cells fill row by row: page 1, row 2, column 3 is entry 3 + 6 * (7 + 2) = 57. Past the last
    // entry Number gives 0 and the cell is blank.
    const int index = column + kGridColumns * (page * kGridRows + row);
    const int number = Number(index);
    return ValidNumber(number) ? kt::FormatText("O%04d", {number}) : std::string(6, ' ');
}
