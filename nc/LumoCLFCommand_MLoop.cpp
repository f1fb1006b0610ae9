// The block loop of the FANUC-M executor: the start of a run, one pass per program line (control
// flow, parse, checks, coordinate systems, motion, program end) and the end of the program.
#include "nc/LumoCLFCommand_M.h"

#include "nc/FanucLexer.h"
#include "nc/LumoCFLBuffer_M.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

namespace {

// The program text as the run found it goes back into the buffer however the run ends.
class RestoreText {
public:
    explicit RestoreText(CLumoCFLBuffer_M& buffer) : m_buffer(buffer), m_text(buffer.GetText()) {}
    ~RestoreText() {
        if (m_text != m_buffer.GetText()) m_buffer.SetText(m_text);
    }
    RestoreText(const RestoreText&) = delete;
    RestoreText& operator=(const RestoreText&) = delete;

private:
    CLumoCFLBuffer_M& m_buffer;
    std::string m_text;
};

}  // namespace

void CLumoCLFCommand_M::ReportError(const std::string& text) { ReportNcError(text); }

void CLumoCLFCommand_M::ReportCnc(const char* key, const std::string& argument) {
    ReportError(kt::FormatText(NcText("CNCCODE", key), {argument}));
}

FanucCodeClass_M& CLumoCLFCommand_M::AppendCopy(const FanucCodeClass_M& block, int line) {
    FanucCodeClass_M& copy = *m_aBlocks.emplace_back(std::make_unique<FanucCodeClass_M>(block));
    copy.m_lineIndex = line;
    return copy;
}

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

int CLumoCLFCommand_M::Execute() {
    RefreshEnvironment();
    m_runStartTools = m_env.tools;
    CLumoCFLBuffer_M& buffer = *m_pBuffer;
    if (buffer.GetText()[0] == '\0') return 1;
    auto run = std::make_unique<RunContext>();
    m_bExecuting = true;
    int result = StartRun(*run);
    if (result) {
        RestoreText restore(buffer);
        Pass pass = Pass::Next;
        while (pass == Pass::Next) pass = ExecutePass(*run);
        result = pass == Pass::End ? 1 : 0;
    }
    m_bExecuting = false;
    if (!result) ClearAll();
    return result;
}

int CLumoCLFCommand_M::StartRun(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    const Point3& machine = m_env.machinePosition;
    c.m_originX = c.m_savedOriginX = machine[0];
    c.m_originY = c.m_savedOriginY = machine[1];
    c.m_originZ = c.m_savedOriginZ = machine[2];
    c.m_targetX = m_ptStart[0];
    c.m_targetY = m_ptStart[1];
    c.m_targetZ = m_ptStart[2];
    c.m_x = m_ptStart[0] - machine[0];
    c.m_y = m_ptStart[1] - machine[1];
    c.m_z = m_ptStart[2] - machine[2];
    c.m_programIndex = m_env.currentProgram;
    c.SetScale(m_env.incrementInput ? m_env.incrementStep : 1.0);
    if (!CheckToolNumber(c.m_toolNo)) return 0;
    AppendCopy(c, 0);
    AppendCopy(c, 0);
    m_pBuffer->IndexLines();
    std::string errText;
    if (!ScanLoopsAndConditions(run.flow[0], errText)) {
        ReportError(errText);
        return 0;
    }
    run.cursor = m_pBuffer->GetText();
    return 1;
}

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
    if (RefuseEndlessRun(run)) return Pass::Failed;
    if (*run.cursor == '\0') return AtEndOfText(run);
    CLumoCFLBuffer_M::ReadLine(run.line, run.cursor);
    ++run.linesRead;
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

    if (!c.CheckBlock(run.line, run.macroVars)) return Pass::Failed;
    if (!CheckToolNumber(c.m_toolNo) || !CheckBlockRules(run)) return Pass::Failed;
    if (c.m_oneShotG == 10) ApplyWorkOffsetData(c);
    ApplyCoordinateSystemCommand(c);
    KeepPositionOnOffsetChange(c, *m_aBlocks.back());
    bool handled = false;
    ExecuteNonModal(run, handled);
    if (!handled) ExecuteMotion(run);
    return AfterMotion(run);
}

CLumoCLFCommand_M::Pass CLumoCLFCommand_M::AtEndOfText(RunContext&) {
    // The end of the main program's text ends the run.
    return Pass::End;
}

CLumoCLFCommand_M::Pass CLumoCLFCommand_M::StepControlFlow(RunContext& run, bool& executeLine) {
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

int CLumoCLFCommand_M::CheckBlockRules(const RunContext& run) {
    const FanucCodeClass_M& c = run.modal;
    const int maxOffset = FanucMEnvironment::kMaxOffsetNumber;
    if ((c.m_compG == 41 || c.m_compG == 42) && (c.m_offsetD < 0 || c.m_offsetD > maxOffset)) {
        ReportCnc("RCOMPERR1", run.line);
        return 0;
    }
    if (c.m_offsetH < 0 || c.m_offsetH > maxOffset) {
        ReportCnc("LENGTHOFSERR", run.line);
        return 0;
    }
    return 1;
}

void CLumoCLFCommand_M::ExecuteNonModal(RunContext& run, bool& handled) {
    const int code = run.modal.m_oneShotG;
    handled = code == 10 || code == 52;
    if (handled) AppendCopy(run.modal, run.lineIndex).m_blockKind = 0;
}

void CLumoCLFCommand_M::ExecuteMotion(RunContext& run) {
    FanucCodeClass_M& b = AppendCopy(run.modal, run.lineIndex);
    if (b.m_blockKind != 1) return;
    const bool incremental = b.m_distanceG == 91;
    double* target[3] = {&b.m_targetX, &b.m_targetY, &b.m_targetZ};
    const double origin[3] = {b.m_originX, b.m_originY, b.m_originZ};
    const double word[3] = {b.m_x, b.m_y, b.m_z};
    const bool given[3] = {b.m_hasX, b.m_hasY, b.m_hasZ};
    for (int a = 0; a < 3; ++a)
        if (given[a]) *target[a] = incremental ? *target[a] + word[a] : origin[a] + word[a];
}

CLumoCLFCommand_M::Pass CLumoCLFCommand_M::AfterMotion(RunContext& run) {
    FanucCodeClass_M& c = run.modal;
    FanucCodeClass_M& last = *m_aBlocks.back();
    c.m_targetX = last.m_targetX;
    c.m_targetY = last.m_targetY;
    c.m_targetZ = last.m_targetZ;
    if (c.m_m == 30 || (c.m_m == 99 && run.depth == 0)) {
        last.m_lineIndex = -run.lineIndex - kEndMarkBase;
        return Pass::End;
    }
    return Pass::Next;
}
