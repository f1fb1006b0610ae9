// Macro control flow of the FANUC-M executor: the scan of a program's loops and IF/GOTO lines,
// and the decision for each line as it runs (WHILE ... DO n / END n, GOTO n, IF [ ] GOTO n,
// IF [ ] THEN).
#include "nc/LumoCLFCommand_M.h"

#include "nc/FanucLexer.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/NcTexts.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"
#include "state/ExprCalculator.h"
#include "state/ProgramNames.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Decides which line of a macro program runs next. ScanLoopsAndConditions goes first: it pairs
// loop starts with their ends, lists the conditional and jump lines and refuses broken nesting.
// ExecuteControlFlow then looks the current line index up in those tables, evaluates the condition
// if there is one, and moves the line index and the text cursor together when control goes
// elsewhere. FlowLabels is the state between the two: besides the tables it holds the run counters
// and the sequence-number index built at the first jump. Failures come back as a message built
// around the source line.
std::string CncText(const char* key, const std::string& line) { return kt::FormatText(NcText("CNCCODE", key), {line}); }

// The condition inside square brackets, or false.
bool Unbracket(const std::string& text, std::string& inner) {
    // The length test comes first because front and back need a non-empty string. "[]" passes and
    // gives an empty condition.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
    inner = text.substr(1, text.size() - 2);
    return true;
}

// A keyword that was not found (npos), or one standing before the other, gives an empty string,
// which Unbracket then refuses.
std::string Between(const std::string& line, size_t from, size_t to) {
    if (from == std::string::npos || to == std::string::npos || to < from) return {};
    return TrimText(std::string_view(line).substr(from, to - from));
}

int FindByLine(const std::vector<std::pair<int, int>>& index, int line) {
    auto at = std::lower_bound(index.begin(), index.end(), std::make_pair(line, INT_MIN));
    return at != index.end() && at->first == line ? at->second : -1;
}

}  // namespace

void CLumoCLFCommand_M::FlowLabels::Clear() {
    whileLabels.clear();
    ifLabels.clear();
    whileAt.clear();
    endAt.clear();
    firstLineOf.clear();
    numbersIndexed = false;
}

// Returns 1 with the tables filled, or 0 with errText set. The line checks return false both for a
// line of another kind and for a malformed one; only a non-empty errText tells them apart, so it
// is tested after each of them.
int CLumoCLFCommand_M::ScanLoopsAndConditions(FlowLabels& labels, std::string& errText) {
    labels.Clear();
    errText.clear();
    struct Open {
        int doNumber, line;
        std::string text;
    };
    // The loops not yet closed, innermost last, so an END can only close the latest DO.
    std::vector<Open> open;
    std::string line;
    int errPos = 0;
    const char* cursor = RunText().GetText();
    for (int index = 0; *cursor; ++index) {
        CLumoCFLBuffer_M::ReadLine(line, cursor);
        // A skipped block still counts in the index, which has to stay equal to the line number
        // used at run time.
        if (FanucLexer::IsSkippedBlock(line)) continue;
        if (!FanucLexer::CheckBrackets(line, errText, errPos)) return 0;
        int id = 0;
        if (FanucLexer::CheckWhileDo(line, id, errText)) {
            if (open.size() == size_t(kMaxOpenLoops)) {
                errText = CncText("CYCLENESTERR1", line);
                return 0;
            }
            open.push_back({id, index, line});
            continue;
        }
        if (!errText.empty()) return 0;
        if (FanucLexer::CheckEnd(line, id, errText)) {
            if (open.empty()) {
                errText = CncText("WHILEERROR3", line);
                return 0;
            }
            if (id != open.back().doNumber) {
                errText = CncText("WHILEERROR5", line);
                return 0;
            }
            // Loops are stored as they close, inner before outer, so whileLabels is not in order
            // of WHILE lines; the sorted whileAt and endAt make up for that.
            labels.whileLabels.push_back({id, 0, open.back().line, index});
            open.pop_back();
            continue;
        }
        if (!errText.empty()) return 0;
    }
    if (!open.empty()) {
        errText = CncText("WHILEERROR6", open.front().text);
        return 0;
    }

    cursor = RunText().GetText();
    for (int index = 0; *cursor; ++index) {
        CLumoCFLBuffer_M::ReadLine(line, cursor);
        if (FanucLexer::IsSkippedBlock(line)) continue;
        if (!FanucLexer::CheckBrackets(line, errText, errPos)) return 0;
        // Entries arrive in rising line order, which the binary search in ExecuteControlFlow
        // relies on.
        if (FanucLexer::CheckIf(line, errText)) labels.ifLabels.push_back({index, 0});
        else if (!errText.empty()) return 0;
    }

    for (size_t k = 0; k < labels.whileLabels.size(); ++k) {
        labels.whileAt.emplace_back(labels.whileLabels[k].whileLine, int(k));
        labels.endAt.emplace_back(labels.whileLabels[k].endLine, int(k));
    }
    std::sort(labels.whileAt.begin(), labels.whileAt.end());
    std::sort(labels.endAt.begin(), labels.endAt.end());
    return 1;
}

// The cursor changes only on success, so a failed move leaves the caller's place intact.
int CLumoCLFCommand_M::MoveToLine(int line, const char*& cursor) const {
    const char* start = nullptr;
    if (!RunText().GetLinePointer(line, start)) return 0;
    cursor = start;
    return 1;
}

int CLumoCLFCommand_M::EvaluateFlowCondition(const std::string& condition, std::span<const double> macroVars,
                                             std::string& error) {
    CExprCalculator calculator;
    std::string left, right;
    // FANUC's comparison words (EQ, NE, GT, LT, GE, LE), or the signs ==, <>, >, <, >=, <=.
    if (!CExprCalculator::SplitMacroCondition(condition, left, right)) {
        static const char* const kWords[] = {"NE", "GE", "LE", "GT", "LT", "EQ"};
        // The operator code, counted from 1, picks the word, so kWords must keep the order of
        // SplitCondition's codes. "#1<5" is evaluated as "#1LT5".
        if (int op = CExprCalculator::SplitCondition(condition, left, right))
            return calculator.EvaluateMacroCondition(left + kWords[op - 1] + right, macroVars, error);
    }
    return calculator.EvaluateMacroCondition(condition, macroVars, error);
}

// Returns 1 with lineIndex and cursor both at the target line, or -1 with errText set.
int CLumoCLFCommand_M::JumpToNumber(const std::string& target, const std::string& line, FlowLabels& labels,
                                    std::span<const double> macroVars, int& lineIndex, const char*& cursor,
                                    std::string& errText) {
    long long number = 0;
    if (target[0] == '#' || target[0] == '[') {
        // A variable or an expression names the sequence number, rounded to the nearest whole one.
        CExprCalculator calculator;
        std::string error;
        const double value = std::round(calculator.EvaluateMacro(target, macroVars, error));
        // Written as a negated range test so that NaN fails too, and done before the conversion,
        // which is undefined for a double out of range. 10.5 has already become 11 here.
        if (!error.empty() || !(value >= 0 && value <= INT_MAX)) {
            errText = CncText("IFERROR1", line);
            return -1;
        }
        number = (long long)value;
    } else {
        number = kt::AtoI(target);
    }
    if (!labels.numbersIndexed) {
        // One pass over the text at the first jump, in place of a search per jump.
        const char* at = RunText().GetText();
        std::string text;
        for (int index = 0; *at; ++index) {
            CLumoCFLBuffer_M::ReadLine(text, at);
            const int n = CLumoCFLBuffer_M::GetSequenceNumber(text);
            if (n >= 0) labels.firstLineOf.emplace(n, index);
        }
        labels.numbersIndexed = true;
    }
    auto found = labels.firstLineOf.find(int(number));
    if (number < 0 || found == labels.firstLineOf.end() || !MoveToLine(found->second, cursor)) {
        errText = CncText("IFERROR1", line);
        return -1;
    }
    lineIndex = found->second;
    return 1;
}

// Returns 1 if the condition holds, 0 if not, -1 on an error: formKey when the brackets are
// missing, valueKey when the evaluation fails. For "IF[#1EQ2]GOTO10" the range 2 to 9 is
// "[#1EQ2]", and "#1EQ2" is evaluated.
int CLumoCLFCommand_M::DecideCondition(const std::string& line, size_t from, size_t to,
                                       std::span<const double> macroVars, const char* formKey, const char* valueKey,
                                       std::string& errText) {
    std::string condition, error;
    if (from == std::string::npos || !Unbracket(Between(line, from, to), condition)) {
        errText = CncText(formKey, line);
        return -1;
    }
    const int holds = EvaluateFlowCondition(condition, macroVars, error);
    if (!error.empty()) {
        errText = CncText(valueKey, line);
        return -1;
    }
    return holds ? 1 : 0;
}

// Returns -1 on an error, 0 when the line is to be executed as it now stands, 1 after a jump, 2
// when control just passes to the next line and 3 when a loop is left. After 1 the cursor is at
// the start of line lineIndex; after 3 it is one line further, behind the END.
int CLumoCLFCommand_M::ExecuteControlFlow(const FanucCodeClass_M&, std::string& line, FlowLabels& labels,
                                          std::span<const double> macroVars, int& lineIndex, const char*& cursor,
                                          std::string& errText) {
    errText.clear();
    auto fail = [&](const char* key) {
        errText = CncText(key, line);
        return -1;
    };
    const int here = lineIndex;
    if (int k = FindByLine(labels.whileAt, here); k >= 0) {
        WhileLabelId& loop = labels.whileLabels[size_t(k)];
        // Counts every test, the failing last one included, and is not reset when the loop is
        // left: ten passes count 11, and five runs of such an inner loop 55. This stops endless
        // loops.
        if (++loop.counter > kMaxLineRuns) return fail("WHILEERROR7");
        const size_t w = line.find("WHILE");
        const size_t from = w == std::string::npos ? w : w + 5;
        const size_t d = w == std::string::npos ? w : line.find("DO", from);
        const int holds = DecideCondition(line, from, d, macroVars, "WHILEERROR8", "WHILEERROR8", errText);
        if (holds != 0) return holds < 0 ? -1 : 2;
        if (!MoveToLine(loop.endLine + 1, cursor)) return fail("WHILEERROR1");
        lineIndex = loop.endLine;
        return 3;
    }
    if (int k = FindByLine(labels.endAt, here); k >= 0) {
        const WhileLabelId& loop = labels.whileLabels[size_t(k)];
        // END goes back to its WHILE line, where the condition is tested again and the run
        // counted.
        if (!MoveToLine(loop.whileLine, cursor)) return fail("WHILEERROR1");
        lineIndex = loop.whileLine;
        return 1;
    }

    auto entry = std::lower_bound(labels.ifLabels.begin(), labels.ifLabels.end(), here,
                                  [](const IfThenLabelId& e, int l) { return e.line < l; });
    if (entry == labels.ifLabels.end() || entry->line != here) return 0;
    if (++entry->counter > kMaxLineRuns) return fail("WHILEERROR7");
    const size_t ifAt = line.find("IF"), gotoAt = line.find("GOTO"), thenAt = line.find("THEN");
    const size_t afterIf = ifAt == std::string::npos ? ifAt : ifAt + 2;
    if (gotoAt != std::string::npos) {
        const std::string target = TrimText(std::string_view(line).substr(gotoAt + 4));
        if (ifAt != std::string::npos) {
            const int holds = DecideCondition(line, afterIf, gotoAt, macroVars, "IFERROR3", "IFERROR3", errText);
            if (holds < 0) return -1;
            // A missing number is an error even when the condition does not hold.
            if (target.empty()) return fail("IFERROR1");
            if (!holds) return 2;
        } else if (target.empty()) {
            return fail("IFERROR1");
        }
        return JumpToNumber(target, line, labels, macroVars, lineIndex, cursor, errText);
    }
    if (ifAt != std::string::npos && thenAt != std::string::npos) {
        const int holds = DecideCondition(line, afterIf, thenAt, macroVars, "IFERROR3", "IFERROR1", errText);
        if (holds <= 0) return holds < 0 ? -1 : 2;
        // The statement after THEN replaces the line, and 0 hands it back for execution:
        // "IF[#1EQ2]THEN#3=4" leaves "#3=4".
        line = TrimText(std::string_view(line).substr(thenAt + 4));
        return 0;
    }
    return 0;
}
