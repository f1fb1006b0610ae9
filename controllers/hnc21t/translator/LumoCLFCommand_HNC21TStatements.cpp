// WHILE/ENDW and IF/ELSE/ENDIF: the label scan before a program is read and the decision, line by
// line, whether a line is a statement and where reading goes on.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "platform/TextFormat.h"
#include "state/ExprCalculator.h"
#include "state/ProgramNames.h"

namespace {

using Block = FanucCodeClass_HNC21T;

// The limit is on loops open at the same time, not on loops in the program, since it is the size
// of the scan's stack.
constexpr int kMaxLoopDepth = 10;
// Counted per label and not reset when a loop is left. An inner WHILE entered 10 times for 50
// passes each is tested 51 times per entry and stands at 510.
constexpr int kMaxPasses = 100000;

std::string Text(HncTextId id, const std::string& line) { return kt::FormatText(HncText(id), {line}); }

// The next line as the scan sees it: false at the end of the text; skip set for a line to pass.
bool NextLine(std::string_view text, size_t& cursor, std::string& line, bool& skip, bool& bad, std::string& error) {
    // The cursor moves on even for a line to pass, so callers can raise their line number on each
    // call. A bad line also returns true, with the message in error, so bad has to be tested
    // before the line is used.
    skip = bad = false;
    if (cursor >= text.size()) return false;
    CLumoCFLBuffer_HNC21::ReadLine(line, text, cursor);
    if (Block::IsSkippedLine(line)) {
        skip = true;
        return true;
    }
    int column = 0;
    if (!Block::CheckBrackets(line, error, column)) {
        bad = true;
        return true;
    }
    // Passing empty lines here is what allows the scan to look at line.front() without a test.
    skip = line.empty();
    return true;
}

// The condition after the keyword, trimmed; empty when the keyword is not there.
std::string ConditionAfter(const std::string& line, const char* keyword, bool& found) {
    // For WHILE [#1 LE 10] the five letters are cut off and [#1 LE 10] remains. found tells a
    // missing keyword from an empty condition.
    const size_t at = line.find(keyword);
    found = at != std::string::npos;
    if (!found) return {};
    return TrimText(line.substr(at + std::string_view(keyword).size()));
}

// WHILE, ENDW, IF, ELSE and ENDIF all hold an E or an I: a line with neither (most of a long
// program) needs none of the five keyword searches.
bool MayHoldStatement(const std::string& line) { return line.find_first_of("EI") != std::string::npos; }

// The offset comes from the shared run buffer, so cursor must belong to the text that buffer holds
// now. A failed lookup leaves cursor as it was.
bool MoveTo(int line, size_t& cursor) {
    int position = 0;
    if (line < 0 || !g_HncRunBuffer.GetLineStart(line, position)) return false;
    cursor = size_t(position);
    return true;
}

}  // namespace

// Two passes over the same lines: the first pairs WHILE with ENDW on a stack, the second fills the
// IF records. startLine is the number before the first line, so -1 numbers it 0. Results are
// appended, so the caller has to hand in empty lists.
bool CLumoCLFCommand_HNC21T::ScanControlLabels(std::vector<WhileLabelId_HNC21>& loops,
                                               std::vector<IfThenLabelId_HNC21T>& conditions, std::string& error,
                                               std::string_view text, size_t start, int startLine) {
    error.clear();
    std::string line, msg;
    bool skip = false, bad = false;

    WhileLabelId_HNC21 open[kMaxLoopDepth];
    int depth = 0;
    size_t cursor = start;
    bool firstRead = true;
    for (int n = startLine + 1; NextLine(text, cursor, line, skip, bad, error); ++n) {
        if (bad) return false;
        if (skip) continue;
        // The program's own first line may start with a percent sign; a later one, or M99, closes
        // the stretch in which loops are paired.
        if (!firstRead && (line.front() == '%' || line == "M99")) break;
        firstRead = false;
        if (!MayHoldStatement(line)) continue;
        if (Block::IsWhileLine(line, msg)) {
            if (depth >= kMaxLoopDepth) {
                error = Text(HncTextId::WhileTooDeep, line);
                return false;
            }
            open[depth] = WhileLabelId_HNC21{0, n, -1};
            ++depth;
        } else if (!msg.empty()) {
            error = msg;
            return false;
        }
        if (Block::IsEndwLine(line, msg)) {
            if (depth <= 0) {
                error = Text(HncTextId::EndwWrong, line);
                return false;
            }
            // ENDW closes the loop opened last, so inner loops are stored first. WHILE on 3 and 5
            // with ENDW on 8 and 10 gives 5/8 and then 3/10.
            --depth;
            open[depth].endwLine = n;
            loops.push_back(open[depth]);
        } else if (!msg.empty()) {
            error = msg;
            return false;
        }
    }
    if (depth > 0) {
        // What is left at the bottom of the stack is the outermost loop without its ENDW.
        error = kt::FormatText(HncText(HncTextId::WhileNoEndw), {open[0].whileLine});
        return false;
    }

    // The second pass starts from the same place and number, so both lists speak of the same
    // lines.
    cursor = start;
    for (int n = startLine + 1; NextLine(text, cursor, line, skip, bad, error); ++n) {
        if (bad) return false;
        if (skip || !MayHoldStatement(line)) continue;
        if (Block::IsIfLine(line, msg)) {
            // -1 stands for an ELSE or ENDIF not met yet; the evaluation treats values below 1 as
            // absent.
            conditions.push_back(IfThenLabelId_HNC21T{n, -1, -1, 0});
        } else if (!msg.empty()) {
            error = msg;
            return false;
        }
        // ELSE and ENDIF belong to the IF recorded last.
        if (Block::IsElseLine(line, msg)) {
            if (conditions.empty()) {
                error = Text(HncTextId::ElseWrong, line);
                return false;
            }
            conditions.back().elseLine = n;
        }
        if (Block::IsEndifLine(line, msg)) {
            if (conditions.empty()) {
                error = Text(HncTextId::EndifWrong, line);
                return false;
            }
            conditions.back().endifLine = n;
        }
    }
    return true;
}

// Returns -1 for an error, 0 for a line that is no statement, 2 to read on with the next line, 3
// after a jump forward and 1 after a jump back to WHILE. Jumps set cursor and lineNumber together,
// counting on the caller to add one before its next read; after 1 it must first take one off.
int CLumoCLFCommand_HNC21T::EvaluateControlStatement(const std::string& line, std::vector<WhileLabelId_HNC21>& loops,
                                                     std::vector<IfThenLabelId_HNC21T>& conditions,
                                                     std::span<const double> variables, int& lineNumber,
                                                     size_t& cursor, std::string& error) {
    error.clear();
    const int n = lineNumber;
    auto evaluate = [&](const std::string& condition, HncTextId why, int& holds) {
        CExprCalculator calculator;
        std::string calc;
        holds = calculator.EvaluateConditionVars(condition, variables, calc);
        // An empty calc is the sign of success; otherwise it holds the calculator's reason, which
        // goes into the message beside the line.
        if (calc.empty()) return true;
        error = kt::FormatText(HncText(why), {line, calc});
        return false;
    };
    for (WhileLabelId_HNC21& loop : loops) {
        if (loop.whileLine == n) {
            if (++loop.count > kMaxPasses) {
                error = Text(HncTextId::EndlessLoop, line);
                return -1;
            }
            const size_t at = line.find("WHILE");
            // At least three characters must follow the keyword. The test for npos comes first
            // because the subtraction is unsigned.
            if (at == std::string::npos || line.size() - at - 5 < 3) {
                error = Text(HncTextId::WhileCondition, line);
                return -1;
            }
            bool found = false;
            const std::string condition = ConditionAfter(line, "WHILE", found);
            int holds = 0;
            if (!evaluate(condition, HncTextId::WhileConditionWhy, holds)) return -1;
            if (holds) return 2;
            if (!MoveTo(loop.endwLine + 1, cursor)) {
                error = Text(HncTextId::WhileEndwError, line);
                return -1;
            }
            lineNumber = loop.endwLine;
            return 3;
        }
        // ENDW decides nothing itself: it goes back to the WHILE line, where the condition and the
        // pass limit are tested again.
        if (loop.endwLine == n) {
            if (!MoveTo(loop.whileLine, cursor)) {
                error = Text(HncTextId::WhileEndwError, line);
                return -1;
            }
            lineNumber = loop.whileLine;
            return 1;
        }
    }
    for (IfThenLabelId_HNC21T& test : conditions) {
        if (test.ifLine == n) {
            if (++test.passCount > kMaxPasses) {
                error = Text(HncTextId::EndlessLoop, line);
                return -1;
            }
            bool found = false;
            const std::string condition = ConditionAfter(line, "IF", found);
            if (!found) return 0;
            if (condition.size() < 3) {
                error = Text(HncTextId::IfCondition, line);
                return -1;
            }
            int holds = 0;
            if (!evaluate(condition, HncTextId::IfConditionWhy, holds)) return -1;
            if (holds) return 2;
            const int target = test.elseLine >= 1 ? test.elseLine : test.endifLine;
            if (target < 1 || !MoveTo(target + 1, cursor)) {
                error = Text(HncTextId::IfElseEndifError, line);
                return -1;
            }
            lineNumber = target;
            return 3;
        }
        // ELSE is met by reading on from the true branch, since a false condition lands behind it.
        // So its own branch is jumped, up to the line after ENDIF.
        if (test.elseLine == n) {
            if (line.find("ELSE") == std::string::npos) return 0;
            if (test.endifLine < 1 || !MoveTo(test.endifLine + 1, cursor)) {
                error = Text(HncTextId::IfElseEndifError, line);
                return -1;
            }
            lineNumber = test.endifLine;
            return 3;
        }
        if (test.endifLine == n) return line.find("ENDIF") == std::string::npos ? 0 : 2;
    }
    return 0;
}
