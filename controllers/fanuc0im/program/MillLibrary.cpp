/*
 * Keeps a numbered list of O programs in the controller state in step with their files on disk.
 * Opening, creating, deleting and reading in take their number from the host's key-in text, check
 * it, and report refusals through alarms and messages. New programs get their file first, then a
 * list entry through Append. Select then makes an entry current in the state, points
 * g_WorkFilePath at its file and tells the host. The state is fetched anew through StateOf, so the
 * accessors rest on Count being 0 when there is none.
 */
#include "controllers/fanuc0im/program/MillLibrary.h"

#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"
#include "nc/FanucMEnvironment.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/ProgramLink.h"
#include "state/ProgramNames.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace fanuc0im {

namespace {

// Also turns away the -1 that DigitsValue gives for unreadable input, so callers need no separate
// test for it.
bool ValidNumber(long long n) { return n >= 1 && n <= 9999; }

// The digits from `from` on as a number (-1 when there are none); with `all` every character
// must be a digit.
long long DigitsValue(const std::string& s, size_t from, bool all) {
    long long n = 0;
    size_t i = from;
    // Digits past the sixth significant one are skipped, not added, so a long entry cannot
    // overflow: 1234567 ends as 123456, still too large for ValidNumber. Leading zeros cost
    // nothing, so 0000012 is 12.
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        if (n < 100000) n = n * 10 + (s[i] - '0');
    // From position 1, "O12A" gives 12 without `all` and -1 with it.
    if (i == from || (all && i != s.size())) return -1;
    return n;
}

// Number 12 gives "O0012", "N010", "%" on three lines with `eob`; without it the middle line is
// empty.
std::string Skeleton(int number, bool eob) { return kt::FormatText("O%04d\n", {number}) + (eob ? "N010\n" : "\n") + "%"; }

bool WriteProgram(const std::string& path, const std::string& text) {
    std::error_code error;
    // The error code keeps a failed folder creation from throwing; the result is that of the write
    // alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return kt::WriteWholeFile(path, text);
}

}  // namespace

std::string CMillLibrary::ProgramFile(int number) { return FanucMillProgramFile(number); }

// The length is tested again after the ";" is gone: "O12;" passes, while "O;" shrinks to "O" and
// fails.
bool CMillLibrary::IsProgramNumberInput(const std::string& keyIn) {
    if (keyIn.size() < 2) return false;
    std::string text = keyIn;
    if (text.back() == ';') text.pop_back();
    return text.size() > 1 && text[0] == 'O' && text.find_first_not_of("0123456789", 1) == std::string::npos;
}

int CMillLibrary::Count() const {
    const CStateParams* state = StateOf();
    // The clamp keeps a stored count outside 0 to kSlots from reaching the index checks and loops
    // built on this method.
    return state ? std::clamp(state->m_fanucSlotCount, 0, kSlots) : 0;
}

int CMillLibrary::Number(int index) const {
    // StateOf is used without a null test because Count is 0 without a state, which fails the
    // index check first. The column accessors below rest on the same order.
    return index >= 0 && index < Count() ? StateOf()->m_fanucProgramNumbers[size_t(index)] : 0;
}

std::string CMillLibrary::Comment(int index) const {
    return index >= 0 && index < Count() ? StateOf()->m_fanucSlotColumns[size_t(index)].comment : std::string();
}

int CMillLibrary::Size(int index) const {
    return index >= 0 && index < Count() ? StateOf()->m_fanucSlotColumns[size_t(index)].word1 : 0;
}

std::string CMillLibrary::Date(int index) const {
    return index >= 0 && index < Count() ? StateOf()->m_fanucSlotColumns[size_t(index)].text2 : std::string();
}

int CMillLibrary::MemoryUsed() const {
    long long used = 0;
    // Negative sizes count as nothing, and the sum is kept in 64 bits until it is capped at
    // kMemory.
    for (int i = 0; i < Count(); ++i) used += std::max(0, Size(i));
    return int(std::min<long long>(used, kMemory));
}

int CMillLibrary::CurrentIndex() const {
    const CStateParams* state = StateOf();
    const int index = state ? state->m_fanucMill.currentIndex : 0;
    // 0 stands both for the first entry and for no usable index, so a caller that must tell them
    // apart needs another sign, as SearchProgram does with the work file path.
    return index >= 0 && index < Count() ? index : 0;
}

int CMillLibrary::CurrentNumber() const {
    const CStateParams* state = StateOf();
    return state ? state->m_fanucMill.currentProgram : 0;
}

int CMillLibrary::Find(int number) const {
    for (int i = 0; i < Count(); ++i)
        if (StateOf()->m_fanucProgramNumbers[size_t(i)] == number) return i;
    return -1;
}

std::string CMillLibrary::Text(const char* key) const { return g_LangFanucPages.GetValueNoMark("FILE", key); }

std::string CMillLibrary::Text(const char* key, int number) const { return kt::FormatText(Text(key), {number}); }

// The index must be a listed one: Number gives 0 for any other, and that 0 would go on into the
// file name and the state.
void CMillLibrary::Select(int index) {
    const int number = Number(index);
    const std::string file = ProgramFile(number);
    // A listed program whose file went is made anew, as a created one.
    if (!kt::PathExists(file)) WriteProgram(file, Skeleton(number, false));
    CStateParams* state = StateOf();
    if (!state) return;
    state->m_fanucMill.currentIndex = index;
    state->m_fanucMill.currentProgram = number;
    g_WorkFilePath = file;
    // The host is told last, when the state and the work file path already name the new program
    // its handlers may read.
    m_host.ListChanged();
    m_host.ProgramSelected();
}

bool CMillLibrary::SelectCurrent() {
    // By its number: the lathe loads its own directory into the list the two units share, so the
    // place the program had in it may now hold another.
    if (const int number = CurrentNumber(); number != 0) {
        const int index = Find(number);
        // A known number that is no longer listed ends here; falling back to the index could
        // select a different program.
        if (index < 0) return false;
        Select(index);
        return true;
    }
    const int current = CurrentIndex();
    // CurrentIndex gives 0 for an empty list too, so the count is what refuses that case.
    if (current < 0 || current >= Count()) return false;
    Select(current);
    return true;
}

int CMillLibrary::ListProgramFolder() {
    CStateParams* state = StateOf();
    // A list that already has entries is left alone and gives 0, so a second call adds no
    // duplicates.
    if (!state || Count() > 0) return 0;
    const std::string folder = kt::ParentPath(ProgramFile(1));
    std::vector<int> numbers;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Nine characters are "O", four digits and a four-character extension, as in O0001.cnc.
        if (name.size() != 9 || name[0] != 'O') continue;
        const long long number = DigitsValue(name.substr(0, 5), 1, true);
        // Rebuilding the path from the number checks folder and extension as well: O0001.txt has
        // the right length and a valid number but does not match.
        if (ValidNumber(number) && ProgramFile(int(number)) == entry.path().string()) numbers.push_back(int(number));
    }
    // Directory iteration has no set order, so sorting gives a stable list and decides which
    // numbers stay when there are more than kSlots.
    std::sort(numbers.begin(), numbers.end());
    for (const int number : numbers)
        if (Count() < kSlots) Append(*state, number);
    return Count();
}

int CMillLibrary::Append(CStateParams& state, int number) {
    // The new index is Count(), which reads the state through StateOf, so `state` must be that
    // same object. Without a free slot the writes would go past the last one.
    const int index = Count();
    state.m_fanucProgramNumbers[size_t(index)] = number;
    state.m_fanucSlotColumns[size_t(index)] = FanucSlotColumns{};
    state.m_fanucSlotCount = index + 1;
    return index;
}

bool CMillLibrary::NoRoom() {
    // Protection is tested first, so a protected directory that is also full reports FILEPROTECT
    // and raises no alarm.
    if (m_host.ProgramProtected()) {
        m_host.Report(1, Text("FILEPROTECT"), true);
        return true;
    }
    if (Count() < kSlots) return false;
    m_host.RaiseAlarm(70);
    m_host.Report(2, Text("NOPRGSPACE"), true);
    return true;
}

int CMillLibrary::SearchProgram() {
    const std::string keyIn = m_host.KeyInText();
    if (keyIn.size() > 1 && keyIn[0] == 'O') {
        // Characters after the digits are ignored here, so "O12;" searches for 12. A number
        // outside 1 to 9999 goes on to the step to the next entry.
        const long long number = DigitsValue(keyIn, 1, false);
        if (ValidNumber(number)) {
            const int index = Find(int(number));
            if (index >= 0) {
                Select(index);
                return 1;
            }
            m_host.RaiseAlarm(71);
            m_host.Report(1, Text("NOOFILE", int(number)), true);
            return 0;
        }
    }
    // No number: the entry after the current one, the first after the last.
    const int current = CurrentIndex();
    // Index 0 may mean the first program or none at all. An empty work file path means none, so
    // the step starts at entry 0, otherwise at 1.
    int next = current != 0 ? current + 1 : (TrimText(g_WorkFilePath).empty() ? 0 : 1);
    // With three entries and index 2 current, next becomes 3 and wraps to 0.
    if (next >= Count() || next < 0) next = 0;
    // After the wrap, 0 is still out of range when the list is empty. A missing file ends the step
    // here, before Select would write a new one.
    if (next >= Count() || !kt::PathExists(ProgramFile(Number(next)))) return 0;
    Select(next);
    return 1;
}

int CMillLibrary::OpenOrCreateProgram(int openExisting, int createMissing) {
    CStateParams* state = StateOf();
    if (!state) return 0;
    std::string text = m_host.KeyInText();
    if (text.size() < 2) return 0;
    bool eob = false;
    if (text.back() == ';') {
        // With the ";" at least three characters are needed, as in "O1;".
        if (text.size() < 3) return 0;
        text.pop_back();
        eob = true;
    }
    const long long value = text[0] == 'O' ? DigitsValue(text, 1, true) : -1;
    if (!ValidNumber(value)) {
        m_host.RaiseAlarm(74);
        return 0;
    }
    const int number = int(value);
    int index = Find(number);
    const std::string file = ProgramFile(number);
    if (index >= 0) {
        if (!openExisting) {
            m_host.RaiseAlarm(73);
            return 0;
        }
        m_host.Report(0, Text("OPENOFILE", number), false);
    } else {
        if (!createMissing) {
            m_host.Report(2, Text("NOOFILE", number), true);
            return 0;
        }
        // Asked before anything is written, so a refused program leaves no file behind. Opening a
        // listed program does not come this way.
        if (NoRoom()) return 0;
        // A file of an earlier run is that program: taken, never written over.
        const bool onDisk = kt::PathExists(file);
        // The write comes before Append, so a failure leaves the list as it was.
        if (!onDisk && !WriteProgram(file, Skeleton(number, eob))) {
            m_host.Report(2, Text("SAVEOFILEERR"), true);
            return 0;
        }
        index = Append(*state, number);
        m_host.Report(0, Text(onDisk ? "OPENOFILE" : "NEWOFILE", number), false);
    }
    // Done ahead of Select so that a listed program whose file is gone is remade with the keyed-in
    // ";" respected; Select's own replacement has no N010 line.
    if (!kt::PathExists(file)) WriteProgram(file, Skeleton(number, eob));
    Select(index);
    return 1;
}

int CMillLibrary::DeleteProgram() {
    CStateParams* state = StateOf();
    if (!state || m_host.Running()) return 0;
    const std::string keyIn = m_host.KeyInText();
    if (keyIn.size() < 2 || keyIn[0] != 'O' || keyIn.find_first_not_of("0123456789-", 1) != std::string::npos) return 0;
    const long long value = DigitsValue(keyIn, 1, false);
    const int index = ValidNumber(value) ? Find(int(value)) : -1;
    if (index < 0) {
        m_host.RaiseAlarm(71);
        // An entry without leading digits has the value -1, which is shown as 0.
        m_host.Report(1, Text("NOOFILE", int(std::max(0LL, value))), true);
        return 0;
    }
    const int number = int(value);
    std::error_code error;
    // A file that is already gone is no obstacle; the entry is removed all the same.
    std::filesystem::remove(ProgramFile(number), error);
    const int count = Count();
    // Numbers and columns move together so each program keeps its own data. Deleting index 1 of 4
    // copies 2 to 1 and 3 to 2, then slot 3 is cleared and the count becomes 3.
    for (int i = index; i + 1 < count; ++i) {
        state->m_fanucProgramNumbers[size_t(i)] = state->m_fanucProgramNumbers[size_t(i + 1)];
        state->m_fanucSlotColumns[size_t(i)] = state->m_fanucSlotColumns[size_t(i + 1)];
    }
    state->m_fanucProgramNumbers[size_t(count - 1)] = 0;
    state->m_fanucSlotColumns[size_t(count - 1)] = FanucSlotColumns{};
    state->m_fanucSlotCount = count - 1;
    FanucMillState& mill = state->m_fanucMill;
    // Deleting the current program leaves none current: number, index and path are cleared before
    // the host is told, so it finds an empty path.
    if (mill.currentProgram == number) {
        mill.currentProgram = 0;
        mill.currentIndex = 0;
        g_WorkFilePath.clear();
        m_host.ListChanged();
        m_host.ProgramSelected();
        return 1;
    }
    // The current program keeps its entry as the later ones move up.
    if (mill.currentIndex > index) --mill.currentIndex;
    m_host.ListChanged();
    return 1;
}

// After the read-in, a text already ending in "%", trailing blanks aside, is kept; one ending in
// "M30" gets a line break and "%", and an empty one becomes "%" alone.
std::string CMillLibrary::ImportText(const std::string& source, int number) {
    std::string text = CFanuc0iLibrary::ReadInText(source, number);
    // An end mark on a line of its own is dropped with the line: the stored program ends anyway.
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (last == std::string::npos || text[last] != '%') {
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += '%';
    }
    return text;
}

int CMillLibrary::ImportProgram(const std::string& sourcePath, int programNumber) {
    CStateParams* state = StateOf();
    if (!state) return 0;
    const std::string keyIn = m_host.KeyInText();
    long long target = programNumber;
    // A key-in longer than one character decides alone: without a leading "O" it becomes -1 and is
    // refused, even when `programNumber` is valid.
    if (keyIn.size() > 1) target = keyIn[0] == 'O' ? DigitsValue(keyIn, 1, true) : -1;
    else if (programNumber < 1)
        // The lowest number neither listed nor on disk.
        for (target = 1; target < 9999 && (Find(int(target)) >= 0 || kt::PathExists(ProgramFile(int(target)))); ++target) {
        }
    if (!ValidNumber(target)) {
        m_host.RaiseAlarm(74);
        m_host.Report(2, Text("ONUMERROR"), true);
        return 0;
    }
    const int number = int(target);
    const std::string file = ProgramFile(number);
    // Unlike OpenOrCreateProgram, an unlisted file on disk is refused here, not adopted. The test
    // also covers the free-number search, which stops at 9999 without checking whether that one is
    // free.
    if (Find(number) >= 0 || kt::PathExists(file)) {
        m_host.RaiseAlarm(73);
        m_host.Report(2, Text("OFILEEXIST", number), true);
        return 0;
    }
    if (NoRoom()) return 0;
    std::string source;
    if (!kt::ReadWholeFile(sourcePath, source)) {
        m_host.Report(2, Text("NCFILENOFD"), true);
        return 0;
    }
    if (!WriteProgram(file, ImportText(source, number))) {
        m_host.Report(2, Text("SAVEOFILEERR"), true);
        return 0;
    }
    const int index = Append(*state, number);
    m_host.Report(0, Text("INPUTOFILE", number), false);
    Select(index);
    return 1;
}

}  // namespace fanuc0im
