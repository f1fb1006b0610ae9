// The program flow of a translation: the label scan, GOTOF / GOTOB jumps under IF conditions, and
// the calls of sub-programs with their repetitions and nesting.
#include "nc/LumoCLFCommand.h"

#include "nc/LumoCFLBuffer.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"
#include "state/ExprCalculator.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unordered_set>

// Decides which program line a translation reads next. The label scan makes one list entry per
// source line, so a label's position in the list is the line a jump goes to. A jump moves the
// cursor and the line index of the current Level together, while a sub-program runs in a Level of
// its own and leaves the caller's position alone. Sub-program sources are loaded and scanned at
// their first call and kept for later ones.
int CLumoCLFCommand::ScanLabels(std::vector<std::string>& labels, std::vector<int>& jumpHistory, std::string& message) {
    return ScanLabelsOf(m_pBuffer->Text(), labels, jumpHistory, message);
}

int CLumoCLFCommand::ScanLabelsOf(const char* cursor, std::vector<std::string>& labels, std::vector<int>& jumpHistory,
                                  std::string& message) {
    labels.clear();
    SiemensCodeClass scanner(m_env);
    std::string line;
    int index = 0;
    std::unordered_set<std::string> defined;
    while (*cursor) {
        // A line without a colon defines no label, whatever else it holds.
        const size_t length = std::strcspn(cursor, "\n");
        // The search ends at the line's own length, so a colon further down the text does not
        // count for this line.
        if (std::memchr(cursor, ':', length) == nullptr) {
            labels.emplace_back();
            cursor += length;
            if (*cursor == '\n') ++cursor;
            ++index;
            continue;
        }
        CLumoCFLBuffer::ReadNextLine(line, cursor);
        if (scanner.CheckSkipBlock(line)) {
            // A skipped line keeps its place, so that list positions stay line numbers.
            labels.emplace_back();
        } else {
            int status = 0;
            scanner.StripComment(line, status);
            if (!scanner.HandleLabel(line, labels, jumpHistory, index, message, &defined)) {
                // A failed scan hands back an empty list, not the labels found so far.
                labels.clear();
                return 0;
            }
        }
        ++index;
    }
    return 1;
}

int CLumoCLFCommand::FindLabelLine(const std::vector<std::string>& labels, const std::string& label, int first, int last) {
    const int found = FindLabelIndex(labels, label, first, last);
    return found >= 0 ? found : -1;
}

// The table of line starts is built at the first request and holds offsets into text, so text must
// not change afterwards.
int CLumoCLFCommand::ProgramSource::LineStart(int line, const char*& start) {
    if (text.empty() || line < 0) return 0;
    if (lineStarts.empty()) {
        lineStarts.push_back(0);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') lineStarts.push_back(uint32_t(i + 1));
    }
    if (size_t(line) > lineStarts.size()) return 0;
    start = size_t(line) == lineStarts.size() ? text.c_str() + text.size() : text.c_str() + lineStarts[size_t(line)];
    return 1;
}

// Returns 1 for a jump taken, 2 when the condition does not hold, -1 with message set on an error,
// and 0 when there is no jump. A condition that cannot be evaluated is reported here and also
// gives 0.
int CLumoCLFCommand::HandleJump(SiemensCodeClass& c, const std::string& lineIn, Level& level, std::string& message) {
    // GOTOF and GOTOB have an O: most lines end here, without a copy.
    if (std::none_of(lineIn.begin(), lineIn.end(), [](char ch) { return ch == 'O' || ch == 'o'; })) return 0;
    std::string line;
    for (char ch : lineIn)
        if (ch != ' ' && ch != '\t') line += (ch >= 'a' && ch <= 'z') ? char(ch - 32) : ch;
    if (line.size() <= 6) return 0;
    size_t forward = line.find("GOTOF"), backward = line.find("GOTOB");
    if (forward == std::string::npos && backward == std::string::npos) return 0;
    const bool isForward = backward == std::string::npos || (forward != std::string::npos && forward < backward);
    const size_t at = isForward ? forward : backward;
    if (line.size() < at + 7) {
        message = kt::FormatText(NcText("LUMOCLFCommandSiemens", "ABSJUMPERR"), {line});
        return -1;
    }
    const std::string label = line.substr(at + 5);
    const int lineIndex = level.lineIndex;
    // Both searches leave out the jump's own line. The label is looked up before the condition is
    // evaluated, so an undefined label is an error even where the jump would not be taken.
    const int target = isForward ? FindLabelLine(level.labels, label, lineIndex + 1, INT_MAX)
                                 : FindLabelLine(level.labels, label, 0, lineIndex - 1);
    if (target < 0) {
        message = kt::FormatText(NcText("LUMOCLFCommandSiemens", "BGOTOBLABELUNDEF"), {label});
        return -1;
    }
    // IF counts only ahead of the jump word: GOTOFSHIFT has those letters in its label and stays
    // unconditional.
    const size_t condition = line.find("IF");
    const bool conditional = condition != std::string::npos && condition < at;
    if (conditional) {
        // "if R1 > 2 gotof end" has become IFR1>2GOTOFEND: the jump word is at 6, the condition
        // R1>2 and the label END.
        std::string text = line.substr(condition + 2, at - condition - 2);
        std::string definitions = c.ListRParameters(text);
        std::string error;
        CExprCalculator calculator;
        int holds = calculator.EvaluateCondition(text, definitions.c_str(), error);
        if (!error.empty()) {
            ReportNcError(kt::FormatText(NcText("CNCCODE", "LINEERROR2"), {text}));
            return 0;
        }
        if (!holds) return 2;
    }
    const char* start = nullptr;
    const size_t starts = level.source.lineStarts.size();
    if (!level.source.LineStart(target, start)) {
        message = kt::FormatText(NcText("LUMOCLFCommandSiemens", conditional ? "RELJUMPERR" : "ABSJUMPERR"), {line});
        return -1;
    }
    // Only the growth of the table is counted: the first jump in a source of 1000 lines adds 4000
    // bytes, later ones nothing.
    m_nSourceBytes += (level.source.lineStarts.size() - starts) * sizeof(uint32_t);
    level.cursor = start;
    if (!isForward) {
        m_strLoopLabel = label;
        m_nLoopLine = lineIndex + 1;
    }
    // The history takes the line of the jump itself, so this comes before lineIndex is
    // overwritten.
    level.jumpHistory.push_back(lineIndex);
    level.lineIndex = target;
    return 1;
}

// Brackets the call with two copies of the newest block, both marked with the caller's line and
// program. The second is taken after the runs, so it continues from the last block they made.
// There must already be a block to copy.
int CLumoCLFCommand::CallSubprogram(SiemensCodeClass& c, Level& caller, int program, const std::string& name,
                                    int repeat) {
    SiemensCodeClass& before = AppendCopy(*m_aBlocks.back());
    before.m_nLine = caller.lineIndex;
    before.m_nProgram = caller.program;
    // Nested calls stop at the level limit; a program that calls itself stops there too.
    if (caller.depth >= kMaxCallDepth) {
        ReportNcError(NcText("LUMOCLFCommandSiemens", "THREELEVEL"));
        return 0;
    }
    ProgramSource* source = SubprogramSource(program, name);
    if (!source) return 0;
    c.m_nProgram = program;
    // The runs share c, so a repeat starts from what the one before left in it, apart from what
    // StartBlock resets.
    for (int i = 0; i < repeat; ++i)
        if (!TranslateSubprogram(c, *source, program, caller.depth + 1)) return 0;
    // The caller's blocks go on with its own program index.
    c.m_nProgram = caller.program;
    SiemensCodeClass& after = AppendCopy(*m_aBlocks.back());
    after.m_nLine = caller.lineIndex;
    after.m_nProgram = caller.program;
    return 1;
}

int CLumoCLFCommand::TranslateSubprogram(SiemensCodeClass& c, ProgramSource& source, int program, int depth) {
    // Each call has a jump history of its own: its loops are bounded call by call.
    std::vector<int> jumpHistory;
    Level level{source, source.labels, jumpHistory, program, depth, 0, source.text.c_str()};
    c.StartBlock();
    return TranslateLines(c, level) != 0;
}

// The cache goes by program number; name serves the messages only. A source that fails to load or
// scan is not kept, so the next call tries again. The map owns the source through a pointer, so it
// stays in place when nested calls add others.
CLumoCLFCommand::ProgramSource* CLumoCLFCommand::SubprogramSource(int program, const std::string& name) {
    auto found = m_subprograms.find(program);
    if (found != m_subprograms.end()) return found->second.get();
    // Names come from the program text: only files inside the program folder are read.
    const std::string path = m_env.programPath ? m_env.programPath(program) : std::string();
    if (path.empty()) {
        ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "SPFOUTSIDE"), {name}));
        return nullptr;
    }
    auto source = std::make_unique<ProgramSource>();
    std::string error;
    if (!CLumoCFLBuffer::ReadTextFile(path, source->text, error)) {
        ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "SPFUNREADABLE"), {name, error}));
        return nullptr;
    }
    std::vector<int> noJumps;
    std::string message;
    if (!ScanLabelsOf(source->text.c_str(), source->labels, noJumps, message)) {
        ReportNcError(message);
        return nullptr;
    }
    m_nSourceBytes += source->text.size() + source->labels.size() * sizeof(std::string);
    m_programFiles[program] = path;
    return m_subprograms.emplace(program, std::move(source)).first->second.get();
}
