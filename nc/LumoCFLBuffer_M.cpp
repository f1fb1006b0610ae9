/*
 * Edits, searches and loads the milling program text held in m_text. Edits by line and column turn
 * the position into an offset with LineStart, and insertions and single deletions then go through
 * InsertCharAt or RemoveCharAt, which restore the rule for a final "%" and set g_ProgramChanged;
 * DeleteLine erases directly. Reserve is asked before an insertion or a replacement, so a refusal
 * leaves m_text alone. After character edits IndexLines has to run before line numbers can be
 * relied on again.
 */
#include "nc/LumoCFLBuffer_M.h"

#include "common/GlobalIni.h"
#include "nc/FanucCodeClass.h"
#include "nc/FanucParserState.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "state/DataFolder.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "state/ProgramNames.h"

#include <algorithm>
#include <climits>

std::atomic<int> g_ProgramChanged{0};
CLumoCFLBuffer_M g_LumoCFLBuffer_M;

namespace {

constexpr const char* kSection = "CLumoCFLBuffer_M";

void ReportRefusal(const char* key, std::string_view path) {
    AddOutputError(kt::FormatText(g_LangMain.GetValueNoMark(kSection, key), {path}), 1, 1);
}

// The path picks the message: empty stands for an edit or SetText that found no room, anything
// else names the file that did not fit. The alarm is set in both cases.
void ReportNoSpace(std::string_view path) {
    g_FanucParserState.currentAlarm = CLumoCFLBuffer_M::kAlarmNoSpace;
    ReportRefusal(path.empty() ? "MEMORYFULL" : "PROGRAMTOOLARGE", path);
}

using FileRead = ProgramFileRead;

// The program text of a file: the CR of CR LF goes (text mode), every blank and ";" is removed,
// and empty lines at the end (and a line feed after a final "%") are dropped.
std::string ProgramText(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == ' ' || c == ';') continue;
        if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += c;
    }
    // Looks at the last two characters each time: "M30\n%\n\n" loses one line feed because another
    // precedes it, then the next because "%" does, and ends as "M30\n%". A single line feed after
    // an ordinary block stays, so "M30\n" is unchanged.
    while (text.size() > 3 && text.back() == '\n' && (text[text.size() - 2] == '\n' || text[text.size() - 2] == '%'))
        text.pop_back();
    return text;
}

// Reads digits directly after the letter and stops at the first other character: "N12X5" gives 12,
// "N" and "N 12" give 0. A number too large for an int is held at INT_MAX instead of wrapping. The
// letter must match in case, so callers that accept lower case convert the line first.
int NumberAfterLetter(std::string_view line, char first, char second) {
    std::string trimmed = TrimText(line);
    if (trimmed.empty() || (trimmed[0] != first && trimmed[0] != second)) return -1;
    long long value = 0;
    for (size_t i = 1; i < trimmed.size() && trimmed[i] >= '0' && trimmed[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (trimmed[i] - '0'), INT_MAX);
    return int(value);
}

int SequenceNumber(std::string_view line) { return NumberAfterLetter(line, 'N', 'N'); }
// A bare "%" line has no digits and so counts as program number 0.
int ProgramNumber(std::string_view line) { return NumberAfterLetter(line, 'O', '%'); }

}  // namespace

CLumoCFLBuffer_M::CLumoCFLBuffer_M() : CProgramTextCore(1) {}

// Text ending in "M30%" becomes "M30\n%": the last byte turns into the line feed and a new "%" is
// appended, so the text grows by one byte. A text that is only "%" is left alone.
void CLumoCFLBuffer_M::KeepPercentOnItsOwnLine() {
    size_t length = m_text.size();
    if (length >= 2 && m_text.back() == '%' && m_text[length - 2] != '\n') {
        m_text.back() = '\n';
        m_text += '%';
    }
}

int CLumoCFLBuffer_M::InsertCharAt(int offset, char c) {
    if (offset < 0 || size_t(offset) > m_text.size() || c == '\0') return 0;
    if (!Reserve(m_text.size() + 1)) {
        ReportNoSpace({});
        return 0;
    }
    m_text.insert(size_t(offset), 1, c);
    KeepPercentOnItsOwnLine();
    g_ProgramChanged = 1;
    return 1;
}

// Taking out the line feed before a final "%" has no lasting effect: "M30\n%" becomes "M30%" and
// is split again at once. The call still returns 1 and sets the changed flag.
int CLumoCFLBuffer_M::RemoveCharAt(int offset) {
    if (offset < 0 || size_t(offset) >= m_text.size()) return 0;
    m_text.erase(size_t(offset), 1);
    KeepPercentOnItsOwnLine();
    g_ProgramChanged = 1;
    return 1;
}

int CLumoCFLBuffer_M::InsertBytes(int line, int column, const char* bytes, int count) {
    int start = LineStart(line);
    if (start < 0 || column < 0 || count < 0 || (count > 0 && !bytes)) return 0;
    std::string_view text(bytes ? bytes : "", size_t(count));
    if (text.find('\0') != std::string_view::npos) return 0;
    // Added as long long because a large column could overflow an int before the range check.
    long long offset = (long long)start + column;
    if (offset > (long long)m_text.size()) return 0;
    // The whole insertion fits or nothing is inserted.
    if (!Reserve(m_text.size() + text.size() + 1)) {
        ReportNoSpace({});
        return 0;
    }
    for (size_t i = 0; i < text.size(); ++i)
        if (!InsertCharAt(int(offset + (long long)i), text[i])) return 0;
    return 1;
}

int CLumoCFLBuffer_M::InsertText(int line, int column, std::string_view text) {
    // Cutting at the first NUL here keeps the text before it; InsertBytes would refuse the whole
    // run.
    text = text.substr(0, text.find('\0'));
    int result = InsertBytes(line, column, text.data(), int(std::min<size_t>(text.size(), INT_MAX)));
    if (result) IndexLines();
    return result;
}

int CLumoCFLBuffer_M::InsertNewline(int line, int column) {
    int start = LineStart(line);
    if (start < 0 || column < 0 || !InsertCharAt(start + column, '\n')) return 0;
    // Only the count is corrected; the starts of the following lines stay as they were until
    // IndexLines runs.
    m_lineCount += 1;
    return 1;
}

int CLumoCFLBuffer_M::DeleteChar(int line, int column) {
    int start = LineStart(line);
    if (start < 0 || column < 0 || !RemoveCharAt(start + column)) return 0;
    IndexLines();
    return 1;
}

int CLumoCFLBuffer_M::DeleteLine(int n) {
    int start = LineStart(n);
    if (start < 0) return 0;
    size_t end = m_text.find('\n', size_t(start));
    m_text.erase(size_t(start), end == std::string::npos ? std::string::npos : end - size_t(start) + 1);
    g_ProgramChanged = 1;
    IndexLines();
    return 1;
}

int CLumoCFLBuffer_M::SetText(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    if (!Reserve(text.size())) {
        ReportNoSpace({});
        return 0;
    }
    m_text.assign(text);
    m_unwrittenFile.clear();
    IndexLines();
    return 1;
}

int CLumoCFLBuffer_M::FindBackward(int line, int column, std::string_view pattern) const {
    int start = LineStart(line);
    if (start < 0 || column < 0 || pattern.empty()) return -1;
    size_t cursor = size_t(start) + size_t(column);
    size_t at = m_text.find(pattern);
    if (at == std::string::npos || at > cursor) return -1;
    for (size_t next = m_text.find(pattern, at + 1); next != std::string::npos && next <= cursor;
         next = m_text.find(pattern, next + 1))
        at = next;
    return LineOfOffset(at);
}

int CLumoCFLBuffer_M::FindForward(int line, int column, std::string_view pattern) const {
    int start = LineStart(line);
    if (start < 0 || column < 0 || pattern.empty()) return -1;
    size_t cursor = size_t(start) + size_t(column);
    if (cursor > m_text.size()) return -1;
    size_t at = m_text.find(pattern, cursor);
    return at == std::string::npos ? -1 : LineOfOffset(at);
}

int CLumoCFLBuffer_M::LoadFile(const std::string& path) {
    if (TrimText(path).empty()) return 0;
    // The edit its file could not take, not the file's older text.
    if (std::string kept; UnwrittenProgramText(path, kept)) {
        if (!SetText(kept)) return 0;
        // Must follow SetText, which clears this name.
        m_unwrittenFile = TrimText(path);
        return 1;
    }
    std::string raw;
    switch (ReadProgramFile(path, size_t(kMaxCapacity), raw)) {
    // Returns without a message, unlike the refusals below.
    case FileRead::NotOpened: return 0;
    case FileRead::TooLarge:
        ReportNoSpace(path);
        return 0;
    case FileRead::Damaged:
        ReportRefusal("PROGRAMNOTTEXT", path);
        return 0;
    case FileRead::Ok: break;
    }
    if (!IsProgramText(raw)) {
        ReportRefusal("PROGRAMNOTTEXT", path);
        return 0;
    }
    // Room is asked for the stripped text, not the raw bytes, and m_text is replaced only once
    // Reserve has agreed.
    std::string text = ProgramText(raw);
    if (!Reserve(text.size())) {
        ReportNoSpace(path);
        return 0;
    }
    m_text = std::move(text);
    m_unwrittenFile.clear();
    IndexLines();
    return 1;
}

int CLumoCFLBuffer_M::LoadCurrentProgram() {
    if (!TrimText(g_WorkFilePath).empty()) return LoadFile(g_WorkFilePath);
    std::string folder = GetDataDirectory();
    if (folder.empty()) return 0;
    return LoadFile(kt::JoinPath(folder, "temp.tmp"));
}

int CLumoCFLBuffer_M::DeleteBlockByNumber(int n) {
    if (n < 1) return -1;
    // Earlier character edits may have left the line table stale, and both the loop limit and
    // DeleteLine depend on it.
    IndexLines();
    std::vector<double> macroVars(FanucCodeClass::kMacroVariables, 0.0);
    FanucCodeClass block;
    const char* cursor = m_text.c_str();
    std::string line, errText;
    for (int index = 0; index < m_lineCount && *cursor; ++index) {
        ReadLine(line, cursor);
        block.ResetBlock();
        int errPos = 0;
        // A line with bad brackets is skipped, so it cannot be deleted by its number. ReadLine has
        // already moved the cursor, which keeps it in step with index.
        if (!FanucCodeClass::CheckBrackets(line, errText, errPos)) continue;
        if (block.CheckBlock(line, macroVars) && block.m_seqNo == n) {
            // The erase shifts the text under cursor, so the loop must end here.
            DeleteLine(index);
            return index;
        }
    }
    return -1;
}

// Negative numbers are refused because the number functions return -1 for a line without one,
// which would otherwise match. The walk follows the text itself, not the line table, so it also
// works while the table is stale. On success start points into m_text and holds only until the
// text changes; on failure index and start are untouched.
int CLumoCFLBuffer_M::FindByNumber(int n, int (*number)(std::string_view), int& index, const char*& start) const {
    if (n < 0) return 0;
    const char* cursor = m_text.c_str();
    std::string line;
    for (int i = 0; *cursor; ++i) {
        const char* lineStart = cursor;
        ReadLine(line, cursor);
        if (number(line) == n) {
            index = i;
            start = lineStart;
            return 1;
        }
    }
    return 0;
}

int CLumoCFLBuffer_M::FindBlockByNumber(int n, int& index, const char*& start) const {
    return FindByNumber(n, &SequenceNumber, index, start);
}

int CLumoCFLBuffer_M::FindProgramByNumber(int n, int& index, const char*& start) const {
    return FindByNumber(n, &ProgramNumber, index, start);
}

int CLumoCFLBuffer_M::GetSequenceNumberAbove(int n) const {
    n = std::clamp(n, 0, std::max(m_lineCount - 1, 0));
    std::string line;
    for (int i = n; i >= 0; --i) {
        if (!GetLine(line, i)) continue;
        line = TrimText(line);
        if (line.size() < 2 || (line[0] != 'N' && line[0] != 'n')) continue;
        if (line[1] < '0' || line[1] > '9') continue;
        int number = NumberAfterLetter(UpperText(line), 'N', 'N');
        if (number >= 1) return number;
        // A block numbered N0 ends the search, so numbers above it are not considered and the
        // fallback applies.
        break;
    }
    return n * 10 + 10;
}

int CLumoCFLBuffer_M::ReadLine(std::string& out, const char*& cursor) {
    out.clear();
    if (!cursor) return 1;
    const char* end = cursor;
    while (*end && *end != '\n') ++end;
    out = UpperText(std::string_view(cursor, size_t(end - cursor)));
    // At the terminating NUL the cursor stays put, so a loop over lines must test *cursor itself;
    // the result is 1 even then.
    cursor = *end ? end + 1 : end;
    return 1;
}

// Takes the line as it stands, without upper-casing: "n10" gives -1 here, while FindBlockByNumber
// finds it through ReadLine.
int CLumoCFLBuffer_M::GetSequenceNumber(std::string_view line) { return SequenceNumber(line); }

int CLumoCFLBuffer_M::GetProgramNumber(std::string_view line) { return ProgramNumber(line); }

// Replacing byte for byte keeps the length, so the positions stay valid in the new text: "G0;X1;"
// becomes "G0\nX1\n" with positions 2 and 5 and count 2.
void CLumoCFLBuffer_M::SplitAtSemicolons(std::string& text, std::vector<int>& positions, int& count) {
    positions.clear();
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ';') {
            text[i] = '\n';
            positions.push_back(int(std::min<size_t>(i, INT_MAX)));
        }
    count = int(positions.size());
}

// A text that ends in a line feed gives an empty result.
void CLumoCFLBuffer_M::GetLastLine(std::string_view text, std::string& out) {
    size_t at = text.rfind('\n');
    out.assign(at == std::string_view::npos ? text : text.substr(at + 1));
}
