// Calls and returns of the FANUC-M executor: M30, M98 and G65 calls with their repetitions and
// arguments, the modal macro call (G66 / G67), M99 and the end of a called program's text.
#include "nc/LumoCLFCommand_M.h"

#include "nc/FanucParserState.h"
#include "nc/FanucWordReader.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>

namespace {

// P of a call: repetitions x 10000 + program number; without repetitions in P, the L word's.
void SplitCallNumber(int p, int l, int& number, int& repetitions) {
    // P 31234 gives program 1234 and 3 repetitions. P 1234 with L 5 gives 5 repetitions, and with
    // no L of 1 or more it gives 1.
    number = p % 10000;
    repetitions = p / 10000;
    if (repetitions < 1) repetitions = l >= 1 ? l : 1;
    repetitions = std::clamp(repetitions, 1, CLumoCLFCommand_M::kMaxRepetitions);
}

// The local variable of a macro-call argument letter (I, J and K apart), 0 for none.
int ArgumentVariable(char letter) {
    switch (letter) {
    case 'A': return 1;
    case 'B': return 2;
    case 'C': return 3;
    case 'D': return 7;
    case 'E': return 8;
    case 'F': return 9;
    case 'H': return 11;
    case 'M': return 13;
    case 'Q': return 17;
    case 'R': return 18;
    case 'S': return 19;
    case 'T': return 20;
    case 'U': return 21;
    case 'V': return 22;
    case 'W': return 23;
    case 'X': return 24;
    case 'Y': return 25;
    case 'Z': return 26;
    // AssignCallArguments skips a letter that gives 0, so an unlisted letter sets nothing and
    // raises no error.
    default: return 0;
    }
}

}  // namespace

// Depth and current text change together here. The level's slot must already hold its text, and
// the cursor still points into the old text until the caller of this method sets it.
void CLumoCLFCommand_M::EnterLevel(RunContext& run, int depth) {
    run.depth = depth;
    m_pText = run.levels[size_t(depth)];
}

// Texts are kept by program index, so a repeated call reuses the loaded buffer. run.programs owns
// it; the levels hold plain pointers into it. A failed load stores nothing and returns null.
CLumoCFLBuffer_M* CLumoCLFCommand_M::ProgramText(RunContext& run, int index, const std::string& path) {
    auto found = run.programs.find(index);
    if (found != run.programs.end()) return found->second.get();
    auto text = std::make_unique<CLumoCFLBuffer_M>();
    if (!text->LoadFile(path)) return nullptr;
    return run.programs.emplace(index, std::move(text)).first->second.get();
}

// Needs at least one block in m_aBlocks. The order of the tests decides when words share a block:
// program end comes first, then return, then a direct call, and G66 / G67 last.
CLumoCLFCommand_M::Pass CLumoCLFCommand_M::AfterMotion(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    FanucCodeClass_M& last = *m_aBlocks.back();
    c.m_targetX = last.m_targetX;
    c.m_targetY = last.m_targetY;
    c.m_targetZ = last.m_targetZ;
    if (c.m_m == 30 || (c.m_m == 99 && run.depth == 0)) {
        // The negative line index marks the end: line index 7 becomes -7 - kEndMarkBase.
        last.m_lineIndex = -run.lineIndex - kEndMarkBase;
        return Pass::End;
    }
    if (c.m_m == 99) return EndOfCall(run);
    if (c.m_m == 98 || c.m_oneShotG == 65) {
        int number = 0, repetitions = 1;
        SplitCallNumber(c.m_callP, c.m_repeatK, number, repetitions);
        return CallProgram(run, 98, number, repetitions, c.m_callParams);
    }
    if (c.m_macroModalG == 67 && run.modalCallDepth >= 0) {
        // The arguments are stored under the level that programmed the G66, which need not be the
        // current one.
        run.modalCallArgs[size_t(run.modalCallDepth)].clear();
        run.modalCallDepth = -1;
    }
    if (c.m_macroModalG == 66) return ModalMacroCall(run);
    return Pass::Next;
}

CLumoCLFCommand_M::Pass CLumoCLFCommand_M::ModalMacroCall(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    if (c.m_callP != 0) {
        // The G66 line names the program and its arguments; the blocks that move after it call.
        SplitCallNumber(c.m_callP, c.m_repeatK, run.modalCallProgram, run.modalCallRepetitions);
        run.modalCallDepth = run.depth;
        CallParamList& stored = run.modalCallArgs[size_t(run.depth)];
        stored.assign(c.m_callParams.begin(), c.m_callParams.end());
        return Pass::Next;
    }
    // Only the level that programmed it calls: the called program's own moves do not.
    if (run.modalCallDepth != run.depth || m_aBlocks.back()->m_blockKind != 1) return Pass::Next;
    // Arguments on the moving block replace the stored list as a whole; the two are not merged.
    const CallParamList& args = c.m_callParams.empty() ? run.modalCallArgs[size_t(run.depth)] : c.m_callParams;
    return CallProgram(run, 66, run.modalCallProgram, run.modalCallRepetitions, args);
}

// Writes straight into the current variables, so CallProgram must have saved the caller's values
// before. Where two arguments reach the same variable, the later one wins. Returns 0 once I, J or
// K is given too often.
int CLumoCLFCommand_M::AssignCallArguments(RunContext& run, const std::vector<CallParam>& args) {
    int sets[3] = {0, 0, 0};  // I, J, K given so far
    static const char* const kTooMany[3] = {"PARAMIERR", "PARAMJERR", "PARAMKERR"};
    for (const CallParam& a : args) {
        const char letter = char(a.letter);
        int variable = ArgumentVariable(letter);
        if (letter == 'I' || letter == 'J' || letter == 'K') {
            const int k = letter - 'I';
            if (sets[k] >= kMaxCallArgumentSets) {
                ReportError(kt::FormatText(NcText("CNCCODE", kTooMany[k]), {}));
                return 0;
            }
            variable = 4 + 3 * sets[k]++ + k;
        }
        if (variable) run.macroVars[size_t(variable)] = a.value;
    }
    return 1;
}

CLumoCLFCommand_M::Pass CLumoCLFCommand_M::CallProgram(RunContext& run, int kind, int number, int repetitions,
                                                      const std::vector<CallParam>& args) {
    // The record and the text of the new level are stored at depth + 1, so this test also keeps
    // those indexes in range.
    if (run.depth + 1 >= kCallLevels) {
        g_FanucParserState.pendingAlarm = kAlarmCallNesting;
        ReportCnc("SPFNESTERR", run.line);
        return Pass::Failed;
    }
    int index = 0;
    CLumoCFLBuffer_M* text = nullptr;
    std::string path;
    if (m_env.FindProgram(number, index)) {
        path = m_env.ProgramPath(index);
        text = ProgramText(run, index, path);
    }
    if (!text) {
        ReportCnc("SPFERR1", run.line);
        return Pass::Failed;
    }
    FanucCodeClass_M& c = run.modal;
    // The record sits at the called program's level, where EndOfCall finds it by its own depth.
    CallRecord& call = run.calls[size_t(run.depth + 1)];
    call.kind = kind;
    call.blockCount = m_aBlocks.size();
    call.repetitions = std::clamp(repetitions, 1, kMaxRepetitions);
    call.programIndex = c.m_programIndex;
    call.lineIndex = run.lineIndex;
    // The offset is measured in the caller's text, so it must be taken before EnterLevel switches
    // m_pText.
    call.textOffset = size_t(run.cursor - m_pText->GetText());
    std::copy_n(run.macroVars.begin(), call.savedVariables.size(), call.savedVariables.begin());
    if (!AssignCallArguments(run, args)) return Pass::Failed;
    g_FanucCalledPrograms.Add(number, path);
    // EnterLevel reads this slot, so it is filled first.
    run.levels[size_t(run.depth + 1)] = text;
    EnterLevel(run, run.depth + 1);
    c.m_programIndex = index;
    run.cursor = text->GetText();
    run.lineIndex = -1;
    std::string errText;
    // The flow data goes to the called level, so the scan follows the change of depth. EndOfCall
    // clears it after the last repetition, and the repetitions in between reuse it.
    if (!ScanLoopsAndConditions(run.flow[size_t(run.depth)], errText)) {
        ReportError(errText);
        return Pass::Failed;
    }
    run.linesRead += size_t(text->GetLineCount());
    return Pass::Next;
}

// Needs a depth of at least 1; AfterMotion treats M99 at depth 0 as the program end instead.
CLumoCLFCommand_M::Pass CLumoCLFCommand_M::EndOfCall(RunContext& run) {
    CallRecord& call = run.calls[size_t(run.depth)];
    if ((call.kind == 721 || call.kind == 722) && !FigureCopy(call)) return Pass::Failed;
    FanucCodeClass_M& c = run.modal;
    // A count of 3 goes to 2, then to 1, and the third pass returns to the caller. Variables are
    // not restored between passes, so what one pass changes is seen by the next.
    if (call.repetitions >= 2) {
        --call.repetitions;
        run.cursor = m_pText->GetText();
        run.lineIndex = -1;
        return Pass::Next;
    }
    run.flow[size_t(run.depth)].Clear();
    // A modal call programmed inside the called program ends with it.
    if (run.modalCallDepth == run.depth) {
        run.modalCallArgs[size_t(run.depth)].clear();
        run.modalCallDepth = -1;
    }
    EnterLevel(run, run.depth - 1);
    // m_pText is the caller's text again after EnterLevel, which makes the saved offset valid.
    run.cursor = m_pText->GetText() + call.textOffset;
    run.lineIndex = call.lineIndex;
    c.m_programIndex = call.programIndex;
    std::copy(call.savedVariables.begin(), call.savedVariables.end(), run.macroVars.begin());
    // Unlike the variables, the position is not restored: the caller goes on from where the called
    // program stopped.
    const FanucCodeClass_M& last = *m_aBlocks.back();
    c.m_targetX = last.m_targetX;
    c.m_targetY = last.m_targetY;
    c.m_targetZ = last.m_targetZ;
    // When nothing follows the call in the main program, no later block can carry the end mark, so
    // a block without axis words is added for it.
    if (run.depth == 0 && *run.cursor == '\0') {
        FanucCodeClass_M& end = AppendStill(-run.lineIndex - kEndMarkBase);
        end.m_hasX = end.m_hasY = end.m_hasZ = false;
        end.m_programIndex = c.m_programIndex;
    }
    return Pass::Next;
}
