// The block loop of the FANUC-M executor: the start of a run, one pass per program line (control
// flow, parse, checks, coordinate systems, transformations, motion, calls) and the end of the
// program with its finishing passes.
#include "nc/LumoCLFCommand_M.h"

#include "nc/FanucLexer.h"
#include "nc/FanucParserState.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <cmath>
#include <limits>

namespace {

bool IsCycleCode(int g) { return g == 73 || g == 74 || g == 76 || (g >= 81 && g <= 89); }

}  // namespace

void CLumoCLFCommand_M::ReportError(const std::string& text) { ReportNcError(text); }

// The key selects a message from the CNCCODE texts, and the argument fills that message's
// placeholder.
void CLumoCLFCommand_M::ReportCnc(const char* key, const std::string& argument) {
    ReportError(kt::FormatText(NcText("CNCCODE", key), {argument}));
}

// Blocks are held by unique_ptr, so the returned reference stays good while later appends grow the
// vector. The copy is built before the vector grows, which lets AppendStill pass in a block of the
// same list.
FanucCodeClass_M& CLumoCLFCommand_M::AppendCopy(const FanucCodeClass_M& block, int line) {
    FanucCodeClass_M& copy = *m_aBlocks.emplace_back(std::make_unique<FanucCodeClass_M>(block));
    copy.m_lineIndex = line;
    return copy;
}

// Needs a block in the list already; StartRun puts two there before the first pass.
FanucCodeClass_M& CLumoCLFCommand_M::AppendStill(int line) {
    // A line that only steers the run: it stands where the last block ended and repeats none of
    // that block's one-time words (a stop, a dwell, data setting).
    FanucCodeClass_M& copy = AppendCopy(*m_aBlocks.back(), line);
    copy.m_blockKind = 0;
    copy.m_m = -1;
    copy.m_dwell = 0.0;
    copy.m_oneShotG = 0;
    return copy;
}

// The result is empty when the block's program is not among those loaded for the run.
std::string CLumoCLFCommand_M::LineText(const RunContext& run, const FanucCodeClass_M& block) const {
    std::string text;
    auto found = run.programs.find(block.m_programIndex);
    if (found != run.programs.end()) found->second->GetLine(text, SourceLine(block.m_lineIndex));
    return text;
}

int CLumoCLFCommand_M::Execute() {
    RefreshEnvironment();
    // Copied before the first block is read, because ApplyToolOffsetData writes into m_env.tools
    // and would change the starting values.
    m_runStartTools = m_env.tools;
    if (m_pBuffer->GetText()[0] == '\0') return 1;
    // However the run ends, it leaves no pointer into its texts behind.
    struct RunScope {
        CLumoCLFCommand_M& cmd;
        ~RunScope() {
            cmd.m_pText = nullptr;
            cmd.m_pFailedBlock = nullptr;
            cmd.m_bExecuting = false;
        }
    } scope{*this};
    auto run = std::make_unique<RunContext>();
    // Must be set before StartRun: GetWorkOrigin refreshes the environment when no run is on, and
    // a refresh in mid-run could replace the work offsets that G10 has written to m_env.work.
    m_bExecuting = true;
    int result = StartRun(*run);
    if (result) {
        Pass pass = Pass::Next;
        while (pass == Pass::Next) {
            pass = ExecutePass(*run);
            if (pass == Pass::Next) MakePointsEarly(*run);
        }
        // The finishing passes can still turn an end into a failure, which then goes through
        // ClearAll like a failure in the loop.
        if (pass == Pass::End) pass = EndOfProgram(*run);
        result = pass == Pass::End ? 1 : 0;
    }
    if (!result) ClearAll();
    return result;
}

int CLumoCLFCommand_M::StartRun(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    Point3 origin = m_env.machinePosition;
    if (m_bStartInWorkSystem) GetWorkOrigin(c.m_modalWorkG, origin);
    c.m_originX = c.m_savedOriginX = origin[0];
    c.m_originY = c.m_savedOriginY = origin[1];
    c.m_originZ = c.m_savedOriginZ = origin[2];
    // Targets are machine coordinates, while m_x to m_z count from the origin: a start at X100
    // with the origin at X30 gives target 100 and word 70.
    c.m_targetX = m_ptStart[0];
    c.m_targetY = m_ptStart[1];
    c.m_targetZ = m_ptStart[2];
    c.m_x = m_ptStart[0] - origin[0];
    c.m_y = m_ptStart[1] - origin[1];
    c.m_z = m_ptStart[2] - origin[2];
    c.m_programIndex = m_env.currentProgram;
    c.SetScale(m_env.incrementInput ? m_env.incrementStep : 1.0);
    if (!CheckToolNumber(c.m_toolNo)) return 0;
    // Two start blocks give later code something to look back on. ResolveAngleWord reads up to two
    // blocks behind the newest one, and with these it finds them even for the first program line.
    AppendCopy(c, 0);
    AppendCopy(c, 0);
    // The run reads its own copy of the program: the buffer stays the user's.
    auto text = std::make_unique<CLumoCFLBuffer_M>();
    if (!text->SetText(m_pBuffer->CopyText())) return 0;
    run.mainLines = text->GetLineCount();
    run.levels[0] = text.get();
    // The map takes ownership and run.levels[0] keeps a plain pointer, which stays good because
    // moving a unique_ptr does not move the buffer.
    run.programs[m_env.currentProgram] = std::move(text);
    EnterLevel(run, 0);
    std::string errText;
    if (!ScanLoopsAndConditions(run.flow[0], errText)) {
        ReportError(errText);
        return 0;
    }
    // The scan for loops has gone through the text once, so its lines count towards the limit as
    // well: a main program of 1000 lines adds 1000 before the first pass.
    run.linesRead += size_t(run.mainLines);
    run.cursor = m_pText->GetText();
    return 1;
}

// Two limits, since a run can grow in two ways: by blocks, as when cycles expand into many steps,
// and by lines read in loops. Both are tested once per pass, so one pass may overshoot the block
// limit and the next pass refuses it.
bool CLumoCLFCommand_M::RefuseEndlessRun(const RunContext& run) {
    if (m_aBlocks.size() > kMaxBlocks) {
        ReportError(kt::FormatText(NcText("CNCCODE", "TOOMANYBLOCKS"), {int(kMaxBlocks)}));
        return true;
    }
    if (run.linesRead > kMaxLinesRead) {
        ReportError(kt::FormatText(NcText("CNCCODE", "TOOMANYLINES"), {int(kMaxLinesRead)}));
        return true;
    }
    return false;
}

CLumoCLFCommand_M::Pass CLumoCLFCommand_M::ExecutePass(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    c.ResetBlock();
    ++run.lineIndex;
    ++run.linesRead;
    if (RefuseEndlessRun(run)) return Pass::Failed;
    if (*run.cursor == '\0') return AtEndOfText(run);
    CLumoCFLBuffer_M::ReadLine(run.line, run.cursor);
    // A skipped line counts as read but adds nothing to m_aBlocks.
    if (FanucLexer::IsSkippedBlock(run.line)) return Pass::Next;
    std::string errText;
    int errPos = 0;
    if (!FanucLexer::CheckBrackets(run.line, errText, errPos)) {
        ReportError(errText);
        return Pass::Failed;
    }
    bool executeLine = false;
    const Pass flow = StepControlFlow(run, executeLine);
    if (!executeLine) return flow;

    // A scaling centre word leaves no trace of its own in the record: the centre is marked
    // unset for the parse, so that what the line gave shows.
    double* centre[3] = {&c.m_scaleCentreX, &c.m_scaleCentreY, &c.m_scaleCentreZ};
    const double before[3] = {*centre[0], *centre[1], *centre[2]};
    for (double* v : centre) *v = std::numeric_limits<double>::quiet_NaN();
    const int parsed = c.CheckBlock(run.line, run.macroVars);
    for (int a = 0; a < 3; ++a) {
        // NaN marks a centre word as missing even where the line repeats the old value: with 50
        // before and 50 on the line, a comparison with the old value would miss the word.
        run.scaleCentreGiven[a] = !std::isnan(*centre[a]);
        if (!run.scaleCentreGiven[a]) *centre[a] = before[a];
    }
    if (!parsed) return Pass::Failed;
    // Both checks come before the offset and origin changes, so a refused block leaves the work
    // offset tables untouched.
    if (!CheckToolNumber(c.m_toolNo) || !CheckBlockRules(run)) return Pass::Failed;
    // Data setting goes first, so that a work system selected in the same block takes its origin
    // from the updated table.
    if (c.m_oneShotG == 10) ApplyWorkOffsetData(c);
    ApplyCoordinateSystemCommand(c);
    // This block is not in the list yet, so back() is still the block before it. The call also
    // needs the saved and new origins that the line above has just set.
    KeepPositionOnOffsetChange(c, *m_aBlocks.back());
    // Each stage hands on with Step::Continue; another result skips the stages after it. Done, as
    // after a figure copy call or G80 data, also skips AfterMotion.
    Step step = ExecuteTransforms(run);
    if (step == Step::Continue) step = ExecuteNonModal(run);
    if (step == Step::Continue) step = ExecuteMotion(run);
    switch (step) {
    case Step::Failed: return Pass::Failed;
    case Step::Done: return Pass::Next;
    default: return AfterMotion(run);
    }
}

// At depth 0 the end of the text ends the program; deeper down it ends a call and the caller goes
// on.
CLumoCLFCommand_M::Pass CLumoCLFCommand_M::AtEndOfText(RunContext& run) {
    if (run.depth == 0) return Pass::End;
    return EndOfCall(run);
}

CLumoCLFCommand_M::Pass CLumoCLFCommand_M::StepControlFlow(RunContext& run, bool& executeLine) {
    // Kept before the call because a jump changes run.lineIndex, while the still block belongs to
    // the line that jumped.
    const int line = run.lineIndex;
    std::string errText;
    executeLine = false;
    switch (ExecuteControlFlow(run.modal, run.line, run.flow[size_t(run.depth)], run.macroVars, run.lineIndex,
                               run.cursor, errText)) {
    case -1:
        ReportError(errText);
        return Pass::Failed;
    case 1:
        AppendStill(line);
        --run.lineIndex;  // the next pass reads the target line
        return Pass::Next;
    case 2:
    case 3: AppendStill(line); return Pass::Next;
    default: executeLine = true; return Pass::Next;
    }
}

// Returns 1 when the block may run and 0 after reporting the line. It runs before the block is
// appended, so the last list entry is the previous block.
int CLumoCLFCommand_M::CheckBlockRules(const RunContext& run) {
    const FanucCodeClass_M& c = run.modal;
    const FanucCodeClass_M& previous = *m_aBlocks.back();
    const int maxOffset = FanucMEnvironment::kMaxOffsetNumber;
    const bool compensated = c.m_compG == 41 || c.m_compG == 42;
    auto refuse = [&](const char* key, int alarm = 0) {
        if (alarm) g_FanucParserState.pendingAlarm = alarm;
        ReportCnc(key, run.line);
        return 0;
    };
    // D is checked just while G41 or G42 is active; H is checked on each block, whatever its
    // length code.
    if (compensated && (c.m_offsetD < 0 || c.m_offsetD > maxOffset)) return refuse("RCOMPERR1");
    if (c.m_offsetH < 0 || c.m_offsetH > maxOffset) return refuse("LENGTHOFSERR");
    if (compensated && IsCycleCode(c.m_cycleG)) return refuse("RCOMPERR2");
    const bool feedMove = c.m_motionG >= 1 && c.m_motionG <= 3 && c.m_blockKind != 0;
    if (feedMove && !c.m_hasF) return refuse("FERROR");
    // After an M29 block the next block has to be a G84, unless its kind is 0.
    if (previous.m_m == 29 && c.m_cycleG != 84 && c.m_blockKind != 0) return refuse("LINEERROR2", kAlarmTapMove);
    if (c.m_cycleG == 84 && (c.m_m == 29 || c.m_s != FanucCodeClass_M::kNoS)) return refuse("LINEERROR2", kAlarmTapSpeed);
    return 1;
}

CLumoCLFCommand_M::Pass CLumoCLFCommand_M::EndOfProgram(RunContext& run) {
    const FanucCodeClass_M& last = *m_aBlocks.back();
    auto refuse = [&](const char* key) {
        ReportError(kt::FormatText(NcText("CNCCODE", key), {}));
        return Pass::Failed;
    };
    // A program of more than one line has to close scaling, mirroring and rotation before it ends.
    // 511 is G51.1 written without its point, as 721 is G72.1.
    if (run.mainLines > 1) {
        if (last.m_scalingG == 51) return refuse("G50ERROR");
        if (last.m_mirrorG == 511) return refuse("G501ERROR");
        if (last.m_rotationG == 68) return refuse("G69ERROR");
    }
    // A pass that refuses a block names it; one that refuses the whole list has said why.
    auto failed = [&](const char* key) {
        if (m_pFailedBlock) ReportCnc(key, LineText(run, *m_pFailedBlock));
        return Pass::Failed;
    };
    // Cleared first, so that a block left from earlier is not named in a new message.
    m_pFailedBlock = nullptr;
    // These passes return a negative number on success. Cutter compensation comes last and so
    // works on a list that already holds the arc centres, rounds and chamfers.
    if (FillArcCentres() >= 0) return failed("ARCRADIUSERR");
    if (InsertCornerRounds() >= 0 || InsertChamfers() >= 0) return failed("LINEERROR2");
    if (!ApplyCutterCompensation()) return Pass::Failed;
    return Pass::End;
}
