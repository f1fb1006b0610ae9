// The translation run: the line loop at every program level, block dispatch and the frames (zero
// offsets, G158, rotation).
#include "nc/LumoCLFCommand.h"

#include "common/GlobalIni.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/NcTexts.h"
#include "nc/SiemensGeometry.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// TranslateProgram puts this many copies of the start state at the front of the list, so
// m_aBlocks.back() exists before the first line is read; the jump cases and the hand-over of the
// target in TranslateLine rely on that.
constexpr int kStartPoints = 5;

int ExpandCycleHook(CLumoCLFCommand& translator, SiemensCodeClass& block) { return translator.ExpandCycle(block); }

// Swapped by SetCycleHook and read once per cycle block in Dispatch. It may hold null, and then
// Dispatch goes on to the other words of the block.
std::atomic<CycleHook> g_cycleHook{&ExpandCycleHook};

bool IsCycle(int n) { return n == 60 || n == 61 || n == 75 || (n >= 82 && n <= 85); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "L12" or "N10 L12 P3" (1 to 100 times): the call of a numbered sub-program, whatever the
// directory holds. Every line is asked: it is read in place, blanks passed over.
bool IsNumberedCall(const std::string& line, std::string& name) {
    size_t i = 0;
    // Moves i past blanks but not past the character it returns, so the caller steps over that
    // character itself. '\0' stands for the end of the line.
    auto next = [&]() -> char {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        return i < line.size() ? line[i] : '\0';
    };
    // Digits, blanks between them passed over; the value up to 1000.
    auto number = [&](int& value) {
        int digits = 0;
        value = 0;
        while (IsDigit(next())) {
            // The cap keeps a long run of digits from overflowing: from 1000 on, each further
            // digit gives at least 10000, which is cut back to 1000. A repeat count that large
            // still fails the test against 100.
            value = std::min(value * 10 + (line[i++] - '0'), 1000);
            ++digits;
        }
        return digits;
    };
    int value = 0;
    if (next() == 'N') {
        ++i;
        if (!number(value)) return false;
    }
    if (next() != 'L') return false;
    // After number() the range from .. i holds only digits and blanks, because next() has already
    // moved i to the following word or to the end.
    const size_t from = ++i;
    if (!number(value)) return false;
    name = "L";
    // The name is built from the characters, not from the capped value, so leading zeros and long
    // numbers survive: "L 0 12" gives "L012".
    for (size_t k = from; k < i; ++k)
        if (IsDigit(line[k])) name += line[k];
    if (next() == '\0') return true;
    if (line[i] != 'P') return false;
    ++i;
    // The P word must be the last on the line; with anything after it the line is not taken as a
    // call.
    return number(value) && next() == '\0' && value >= 1 && value <= 100;
}

// A rotation at or below -1e10 counts as not written, so every real angle, 0 and negative ones
// included, passes as given.
bool RotationGiven(double rpl) { return rpl > -1e10; }

}  // namespace

CycleHook SetCycleHook(CycleHook hook) { return g_cycleHook.exchange(hook); }

CLumoCLFCommand::CLumoCLFCommand() : m_pBuffer(&g_ProgramBuffer) {}

CLumoCLFCommand::~CLumoCLFCommand() = default;

void CLumoCLFCommand::DeleteBlocks() {
    // Last first: the records come back in the order of the blocks for the next translation.
    while (!m_aBlocks.empty()) m_aBlocks.pop_back();
    m_bPathStarted = false;
    m_nFirstUnbuilt = 0;
    // These are plain pointers to blocks of the list, so they must not outlive it.
    m_pBuilding = m_pToolReported = m_pOffsetReported = nullptr;
}

void CLumoCLFCommand::DeletePoints() {
    m_aPoints.clear();
    m_nPointCount = 0;
}

// The axes follow in cyclic order, so that u, v, w stay right-handed: G18 gives Z, X, Y, not X, Z,
// Y. Any other plane number is treated as G17.
CLumoCLFCommand::PlaneAxes CLumoCLFCommand::AxesOf(int plane) {
    switch (plane) {
    case 18: return {2, 0, 1};
    case 19: return {1, 2, 0};
    default: return {0, 1, 2};
    }
}

// Each stage runs only if the one before it gave non-zero, and the result is that of DensifyPath.
// Points and blocks of an earlier run are gone before the reading starts, so a run that stops
// early does not show an old path.
int CLumoCLFCommand::Run() {
    DeletePoints();
    DeleteBlocks();
    ClearLabelList();
    ClearJumpHistory();
    if (CStateParams* state = g_pStateParams) state->ClearSubprogramList();
    m_bRunning = true;
    int result = TranslateProgram() && BuildToolPath() ? DensifyPath() : 0;
    m_bRunning = false;
    // The counts describe the points of this run only, so they are reset and cannot be applied to
    // a list changed later.
    m_scan = PathScan{};
    return result;
}

int CLumoCLFCommand::CheckToolNumber(int tool) {
    // The whole number: its low byte alone would run T257 as T1 and name T300 as T44.
    const int t = tool;
    // T0 is refused like a number above the pocket count. The check is made for the tool active at
    // the start and again after each parsed block.
    if (t >= 1 && t <= m_env.pocketCount) return 1;
    std::string format = g_LangMain.GetValue("TOOL", "NOTOOL");
    if (format.empty()) format = "NOTOOL T%d";
    ReportNcError(kt::FormatText(format, {t}));
    return 0;
}

// The reference stays valid while the list grows, since the list holds pointers, and ends when the
// block is dropped. m_nBlocksMade goes up with each copy and is not lowered when built blocks
// leave the list, so the limit on blocks also counts those already gone.
SiemensCodeClass& CLumoCLFCommand::AppendCopy(const SiemensCodeClass& block) {
    ++m_nBlocksMade;
    m_aBlocks.push_back(std::make_unique<SiemensCodeClass>(&block));
    return *m_aBlocks.back();
}

SiemensCodeClass& CLumoCLFCommand::AppendCycleBlock(const SiemensCodeClass& block, int motion, const Point3& target) {
    SiemensCodeClass& copy = AppendCopy(block);
    copy.m_nMotion = uint8_t(motion);
    // The target is taken as it is, in absolute machine coordinates; the axis words of the copy
    // keep the values of the source block and need not agree with it.
    for (int a = 0; a < 3; ++a) copy.m_dTarget[a] = target[size_t(a)];
    return copy;
}

void CLumoCLFCommand::FailTranslation() {
    // Points made on the way go as well: a failed translation leaves no path.
    m_programFiles.clear();
    DeletePoints();
    m_aHeldReports.clear();
    m_bHoldReports = false;
    DeleteBlocks();
    ClearLabelList();
    ClearJumpHistory();
}

// Reads the whole program into blocks. One working block carries the modal state from line to
// line, and the list receives copies of it. Once the lines are being scanned or read, a failure
// goes through FailTranslation at the end, so no half-made path is left.
int CLumoCLFCommand::TranslateProgram() {
    CLumoCFLBuffer& buffer = *m_pBuffer;
    if (buffer.Text()[0] == '\0') return 0;
    m_env = ReadNcEnvironment();
    m_pToolReported = m_pOffsetReported = nullptr;
    m_nBlocksMade = 0;
    m_programFiles.clear();
    StartPath();

    auto working = std::make_unique<SiemensCodeClass>(m_env);
    SiemensCodeClass& c = *working;
    // The axis values are worked back from the machine position, so that axis + zero offset +
    // programmed offset gives the target again: a position of 20 with a zero offset of 5 starts as
    // the axis value 15.
    for (int a = 0; a < 3; ++a) {
        c.m_dZeroOffset[a] = c.m_dPrevZeroOffset[a] = m_env.workZero[size_t(a)];
        c.m_dProgOffset[a] = m_env.mdiProgOffset[size_t(a)];
        c.m_dTarget[a] = m_ptCurrent[size_t(a)];
        c.m_dAxis[a] = m_ptCurrent[size_t(a)] - c.m_dZeroOffset[a] - c.m_dProgOffset[a];
    }
    c.m_nProgram = m_env.selectedProgram;
    // A program whose first move has axis words but no motion word runs it as G1.
    c.m_nMotion = 1;
    if (!CheckToolNumber(c.m_nTool)) return 0;
    for (int i = 0; i < kStartPoints; ++i) AppendCopy(c).m_nLine = 0;

    // The program as it stands in the buffer, edits not yet saved included; the buffer itself is
    // never written, whatever the program calls.
    m_mainSource.text = buffer.Text();
    m_nSourceBytes = m_mainSource.text.size();
    std::string message;
    int result = ScanLabelsOf(m_mainSource.text.c_str(), m_lstLabels, m_aJumpHistory, message);
    if (!result) {
        ReportNcError(message);
    } else {
        m_nSourceBytes += m_lstLabels.size() * sizeof(std::string);
        c.StartBlock();
        Level main{m_mainSource, m_lstLabels, m_aJumpHistory, c.m_nProgram, 0, 0, m_mainSource.text.c_str()};
        // Arcs are resolved and blocks become points while they are still in the cache; the last
        // block waits, as the next line may copy it as it stands.
        m_nResolved = 1;
        m_nLinesRead = m_nTextRead = 0;
        m_bHoldReports = true;
        m_strLoopLabel.clear();
        m_bContourHeld = false;
        result = TranslateLines(c, main) != 0;
        // The order matters: chamfers and roundings insert blocks and shift corner points, so arcs
        // are resolved only afterwards, from the final neighbours, and compensation then works on
        // arcs that have their centres. The blocks before `first` are already resolved.
        if (result && m_bContourHeld) {
            const size_t first = m_nContourStart + 1;
            const int expanded = ExpandChamfers(m_aBlocks, first) ? ExpandRoundings(m_aBlocks, first) : 0;
            if (expanded != 1) {
                // A result of 0 means the blocks no longer fit, so a size one byte above the limit
                // is passed to make the memory message appear. With -1 the reason has already been
                // shown.
                if (expanded == 0) RefuseMemory(m_nMaxTranslationBytes + 1);
                result = 0;
            } else {
                ResolveBlocks(m_nResolved, m_aBlocks.size());
                result = CompensateBlocks(first);
            }
        } else if (result) {
            ResolveBlocks(m_nResolved, m_aBlocks.size());
        }
        m_bContourHeld = false;
    }
    // The cursor of the main level points into this text, so it is released only after the reading
    // has ended.
    m_mainSource = ProgramSource();
    m_subprograms.clear();
    m_nSourceBytes = 0;
    if (!result) FailTranslation();
    return result;
}

// Runs one program level from its cursor. The line and text counters are members, not locals, so a
// loop cannot get round the limits by being split into calls.
int CLumoCLFCommand::TranslateLines(SiemensCodeClass& c, Level& level) {
    std::string line;
    while (*level.cursor) {
        if (++m_nLinesRead > kMaxLinesRead || m_nTextRead > kMaxTextRead) {
            const bool lines = m_nLinesRead > kMaxLinesRead;
            // The text limit is shown in units of 2^20 bytes: 16 << 20 becomes 16. The loop label
            // and its line tell the user where the reading went round.
            ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", lines ? "TOOMANYLINES" : "TOOMUCHTEXT"),
                                         {int(lines ? kMaxLinesRead : kMaxTextRead >> 20), m_strLoopLabel, m_nLoopLine}));
            return 0;
        }
        CLumoCFLBuffer::ReadNextLine(line, level.cursor);
        // The extra 1 stands for the line end, so an empty line counts as text too.
        m_nTextRead += line.size() + 1;
        const int step = TranslateLine(c, line, level);
        // A failure or a program end leaves before FinishLine; the blocks still waiting are
        // resolved in TranslateProgram after the last line.
        if (step != 1) return step;
        FinishLine();
        c.StartBlock();
        ++level.lineIndex;
    }
    return 1;
}

// Moves the window on: resolves the arcs of the blocks that are settled, builds their points and
// drops them. The newest block is left out. With five blocks and m_nResolved at 1, `last` is 4:
// blocks 1 to 3 are resolved and blocks 0 to 3 handed on for building; if three of those are
// dropped, m_nResolved is 1 again.
void CLumoCLFCommand::FinishLine() {
    if (m_aBlocks.size() <= m_nResolved + 1) return;
    // The contour passes look at later blocks, compensation at any number of them.
    for (size_t i = m_nResolved; !m_bContourHeld && i < m_aBlocks.size(); ++i) {
        const SiemensCodeClass& b = *m_aBlocks[i];
        if (b.m_dChamfer >= 1e-6 || b.m_dRounding >= 1e-6 || b.m_nCutComp == 41 || b.m_nCutComp == 42) {
            m_bContourHeld = true;
            // i is at least 1, because the last built block stays in the list in front of
            // m_nResolved. That preceding block supplies the point where the contour begins.
            m_nContourStart = i - 1;
        }
    }
    // Once a contour is held, the limit stays at its first block however many lines follow, so the
    // contour blocks keep their programmed form until the end of the reading.
    const size_t last = m_bContourHeld ? std::min(m_aBlocks.size() - 1, m_nContourStart + 1) : m_aBlocks.size() - 1;
    if (last > m_nResolved) {
        ResolveBlocks(m_nResolved, last);
        m_nResolved = last;
    }
    BuildBlocks(FinalBlocks(m_nResolved));
    const size_t dropped = DropBuiltBlocks();
    // Both indices count from the front of the list and must shift by the number of blocks taken
    // away there.
    m_nResolved -= dropped;
    if (m_bContourHeld) m_nContourStart -= dropped;
}

// The order of the tests is part of the behaviour: skip mark, comment, label, jump, sub-program
// call, and only then the words of a block. A line taken by one of them does not reach the parser.
int CLumoCLFCommand::TranslateLine(SiemensCodeClass& c, std::string& line, Level& level) {
    // Tested once per line, before the line is translated, so a single line that makes many blocks
    // can pass the limit and is stopped at the next one.
    if (m_nBlocksMade > kMaxBlocks) {
        ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYBLOCKS"), {int(kMaxBlocks)}));
        return 0;
    }
    if (RefuseMemory(m_aPoints.Bytes())) return 0;
    // A skipped line ends here, so neither its label nor a jump on it is handled.
    if (c.CheckSkipBlock(line)) return 1;
    int status = 0;
    c.StripComment(line, status);
    std::string message;
    if (!c.HandleLabel(line, level.labels, level.jumpHistory, level.lineIndex, message)) {
        // The jump bound names the loop that does not end.
        if (c.GetErrorKey() == "INCORRECT")
            message = kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYJUMPS"),
                                     {int(SiemensCodeClass::kMaxJumps), m_strLoopLabel, m_nLoopLine});
        ReportNcError(message);
        return 0;
    }
    c.m_nLine = level.lineIndex;
    // Kept because a jump that is taken moves level.lineIndex to its target, while the block made
    // for it belongs to the line that jumps.
    const int jumpingLine = level.lineIndex;
    switch (HandleJump(c, line, level, message)) {
    case -1:
        if (!message.empty()) ReportNcError(message);
        return 0;
    case 1: {
        // The copy is made from the last block, not from the working block, so it has the same
        // target and the jump adds no movement.
        SiemensCodeClass& copy = AppendCopy(*m_aBlocks.back());
        copy.m_nLine = jumpingLine;
        copy.m_nProgram = level.program;
        // For a target at index 7 the value becomes 6 here, and TranslateLines brings it back to 7
        // for the next line read.
        --level.lineIndex;  // the end of the line adds it again
        return 1;
    }
    case 2: {
        SiemensCodeClass& copy = AppendCopy(*m_aBlocks.back());
        copy.m_nLine = level.lineIndex;
        copy.m_nProgram = level.program;
        return 1;
    }
    default: break;
    }
    int program = 0, repeat = 1;
    std::string name;
    if (m_env.findSubprogramCall && m_env.findSubprogramCall(line, program, name, repeat))
        return CallSubprogram(c, level, program, name, repeat);
    // Reached only when the lookup found no program, so a missing L12 is reported by name instead
    // of being parsed as words of a block.
    if (IsNumberedCall(line, name)) {
        ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "SPFNOTFOUND"), {name}));
        return 0;
    }
    // Nothing left after the comment and the label: no block.
    if (status == -2 || std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\t'; }))
        return 1;

    if (!c.ParseBlock(line)) return 0;
    // RET ends a sub-program; in the main program it is a block like any other.
    if (c.m_bReturn && level.depth > 0) return 2;
    if (!CheckToolNumber(c.m_nTool)) return 0;
    // ApplyFrames must run first: it stores the old zero offset and sets the new one, and
    // KeepPositionOnOffsetChange works with the difference of the two.
    ApplyFrames(c);
    KeepPositionOnOffsetChange(c);
    // Counted, not measured by the list: a long cycle drops blocks it has built on the way.
    const size_t before = m_nBlocksMade;
    if (!Dispatch(c)) return 0;
    // The next line starts from where the last block ended, which for a cycle may be many blocks
    // further on. If nothing was appended, this is still the target of the earlier last block.
    for (int a = 0; a < 3; ++a) c.m_dTarget[a] = m_aBlocks.back()->m_dTarget[a];
    if (c.m_nMCode == 2 || c.m_nMCode == 30) {
        // The end of the main program; a sub-program's M2 returns to its caller.
        if (level.depth == 0 && m_nBlocksMade > before) m_aBlocks.back()->m_nLine = INT_MAX;
        return 2;
    }
    return 1;
}

// The first matching case wins, in the order cycle, G74, G75, G158, motion. A block that matches
// none gives 1 without adding to the list.
int CLumoCLFCommand::Dispatch(SiemensCodeClass& c) {
    if (IsCycle(c.m_cCycle)) {
        if (CycleHook hook = g_cycleHook.load()) {
            // Set before the hook runs, so that blocks copied from c count as moves with all three
            // axis words.
            for (int& set : c.m_bAxisSet) set = 1;
            return hook(*this, c);
        }
    }
    // The axis words only choose the axes; their values are not used. Each chosen axis goes to
    // machine position 0. Its programmed offset is cleared in the working block too and so stays
    // cleared, while the zero offset is cleared in the copy alone.
    if (c.m_nNonModal == 74) {
        SiemensCodeClass& copy = AppendCopy(c);
        for (int a = 0; a < 3; ++a) {
            if (!c.m_bAxisSet[a]) continue;
            c.m_dProgOffset[a] = 0;
            copy.m_dPrevZeroOffset[a] = copy.m_dZeroOffset[a];
            copy.m_dProgOffset[a] = 0;
            copy.m_dTarget[a] = 0;
            copy.m_dZeroOffset[a] = 0;
        }
        return 1;
    }
    if (c.m_nNonModal == 75) {
        SiemensCodeClass& copy = AppendCopy(c);
        for (int a = 0; a < 3; ++a) {
            if (!c.m_bAxisSet[a]) continue;
            double fixed = m_env.fixedPoint[size_t(a)];
            // Stored before the zero offset is overwritten two lines below. The working block
            // keeps its own offset, so the fixed point does not become the zero of later blocks.
            copy.m_dPrevZeroOffset[a] = copy.m_dZeroOffset[a];
            copy.m_dTarget[a] = fixed + copy.m_dProgOffset[a];
            copy.m_dZeroOffset[a] = fixed;
        }
        return 1;
    }
    // The axis words of a G158 were taken as offsets by ApplyFrames. Returning here keeps a modal
    // G0 or G1 from reading them again as a position; the block keeps the old target.
    if (c.m_nFrameCode == 158) {
        AppendCopy(c);
        return 1;
    }
    switch (c.m_nMotion) {
    case 0:
    case 1:
    case 33:
    case 2:
    case 3:
    case 5: return DispatchMotion(c);
    default: break;
    }
    return 1;
}

int CLumoCLFCommand::CheckArc(const SiemensCodeClass& copy, const Point3& start) {
    // A circle needs its centre, radius or opening angle, and a radius at least half the chord;
    // the control alarms on either rather than guess a path. A block of a modal G2 or G3 without
    // axis words does not move.
    if ((copy.m_nMotion != 2 && copy.m_nMotion != 3) || copy.m_bOpenAngleSet) return 1;
    if (!copy.m_bAxisSet[0] && !copy.m_bAxisSet[1] && !copy.m_bAxisSet[2]) return 1;
    const PlaneAxes p = AxesOf(copy.m_nPlane);
    const int line = copy.m_nLine + 1;
    // The radius is judged by its size, so a negative CR passes the same test. With a chord of 20
    // and CR=9.9 the circle is 0.1 short of reaching both points and is refused.
    if (copy.m_dRadius > -1e10) {
        const double chord = std::hypot(copy.m_dTarget[p.u] - start[size_t(p.u)], copy.m_dTarget[p.v] - start[size_t(p.v)]);
        if (chord / 2 - std::fabs(copy.m_dRadius) <= kArcRadiusTolerance) return 1;
        ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARCRADIUSERR"), {line, copy.m_dRadius}));
        return 0;
    }
    // The centre is given as offsets from the start, so their length is the radius at the start.
    // From 0 to 10 with an offset of 4.9 the radii are 4.9 and 5.1; the difference of 0.2 is above
    // the tolerance and the arc is refused.
    const double iu = copy.m_dCentre[p.u], iv = copy.m_dCentre[p.v];
    if (std::fabs(iu) <= 1e-9 && std::fabs(iv) <= 1e-9) {
        ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARCNOCENTRE"), {line}));
        return 0;
    }
    // The chords follow the end's circle: an end off the start's circle would be drawn as a jump
    // onto another circle, not as the arc programmed.
    const double startRadius = std::hypot(iu, iv);
    const double endRadius = std::hypot(copy.m_dTarget[p.u] - start[size_t(p.u)] - iu,
                                        copy.m_dTarget[p.v] - start[size_t(p.v)] - iv);
    if (std::fabs(endRadius - startRadius) <= kArcEndTolerance) return 1;
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARCENDERR"), {line, endRadius, startRadius}));
    return 0;
}

int CLumoCLFCommand::CheckFeed(const SiemensCodeClass& copy) {
    // A feed move at a programmed F of 0 (or below) never reaches its end: the control alarms
    // rather than run it. A program that writes no F keeps the feed the control had.
    const int motion = copy.m_nMotion;
    if (motion != 1 && motion != 2 && motion != 3 && motion != 5) return 1;
    if (!copy.m_bFeedProgrammed || copy.m_dFeed > 0) return 1;
    const PlaneAxes p = AxesOf(copy.m_nPlane);
    // A full circle needs no axis words, so centre offsets or an opening angle also count as
    // movement. A block that only carries a modal G1 passes whatever its F is.
    const bool circle = motion != 1 && (copy.m_bOpenAngleSet || std::fabs(copy.m_dCentre[p.u]) > 1e-9 ||
                                        std::fabs(copy.m_dCentre[p.v]) > 1e-9);
    if (!copy.m_bAxisSet[0] && !copy.m_bAxisSet[1] && !copy.m_bAxisSet[2] && !circle) return 1;
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "FEEDNOTPOSITIVE"), {copy.m_nLine + 1, copy.m_dFeed}));
    return 0;
}

int CLumoCLFCommand::CheckOpeningAngle(const SiemensCodeClass& copy, bool endGiven) {
    // Past these bounds no arc can be worked out: refused, not left without a centre.
    const double ar = copy.m_dOpenAngle;
    // With the end given, the radius is the chord / (2 sin(AR/2)) and grows without bound as AR
    // nears 0, hence the higher lower bound. With the centre given, an angle of 0 can still be
    // worked out.
    if (ar >= (endGiven ? siemens::kMinChordAngle : 0.0) && ar <= siemens::kMaxOpeningAngle) return 1;
    ReportNcError(kt::FormatText(NcText("LUMOCLFCommandSiemens", "ARANGLEERR"), {copy.m_nLine + 1, ar}));
    return 0;
}

// Appends the move and turns its words into an absolute machine target, working on the copy only:
// offsets, then target, then arc data, then rotation. The checks come last, on the finished block.
int CLumoCLFCommand::DispatchMotion(SiemensCodeClass& c) {
    const Point3 start = {c.m_dTarget[0], c.m_dTarget[1], c.m_dTarget[2]};
    SiemensCodeClass& copy = AppendCopy(c);
    // G53 takes the offsets out of this copy alone; the working block still has them for the next
    // line.
    if (copy.m_nSuppressOffset == 53) {
        for (int a = 0; a < 3; ++a) {
            copy.m_dPrevZeroOffset[a] = copy.m_dZeroOffset[a];
            copy.m_dZeroOffset[a] = 0;
            copy.m_dProgOffset[a] = 0;
        }
    }
    const bool incremental = copy.m_nDistMode == 91;
    for (int a = 0; a < 3; ++a) {
        if (!copy.m_bAxisSet[a]) continue;
        // An axis without a word keeps the target copied from the working block. Absolute values
        // add up: programmed offset 5, zero offset 100 and X10 give 115; under G91 the 10 is added
        // to the old target.
        if (incremental) copy.m_dTarget[a] += copy.m_dAxis[a];
        else copy.m_dTarget[a] = copy.m_dProgOffset[a] + copy.m_dZeroOffset[a] + copy.m_dAxis[a];
    }
    const int motion = copy.m_nMotion;
    if (motion == 2 || motion == 3 || motion == 5) {
        const PlaneAxes p = AxesOf(copy.m_nPlane);
        // With its end given a G5 goes through its intermediate point and leaves AR aside.
        const bool endGiven = copy.m_bAxisSet[p.u] || copy.m_bAxisSet[p.v];
        if (copy.m_bOpenAngleSet && !(endGiven && motion == 5) && !CheckOpeningAngle(copy, endGiven)) return 0;
        if (copy.m_bOpenAngleSet && !endGiven) {
            // The arc starts where the tool stands; under G91 the programmed values are increments.
            double su = copy.m_dAxis[p.u], sv = copy.m_dAxis[p.v];
            if (incremental) {
                su = start[size_t(p.u)] - copy.m_dProgOffset[p.u] - copy.m_dZeroOffset[p.u];
                sv = start[size_t(p.v)] - copy.m_dProgOffset[p.v] - copy.m_dZeroOffset[p.v];
            }
            double eu = 0, ev = 0, radius = 0;
            if (ArcEndFromAngle(su, sv, su + copy.m_dCentre[p.u], sv + copy.m_dCentre[p.v], copy.m_dOpenAngle, motion, eu,
                                ev, radius)) {
                // The axis words are written back as well as the target, because RotateIntoFrame
                // computes from the words. Under G91 they must be increments again: from 10 to 25
                // gives 15.
                copy.m_dAxis[p.u] = incremental ? eu - su : eu;
                copy.m_dAxis[p.v] = incremental ? ev - sv : ev;
                copy.m_bAxisSet[p.u] = copy.m_bAxisSet[p.v] = 1;
                copy.m_dTarget[p.u] = eu + copy.m_dProgOffset[p.u] + copy.m_dZeroOffset[p.u];
                copy.m_dTarget[p.v] = ev + copy.m_dProgOffset[p.v] + copy.m_dZeroOffset[p.v];
                copy.m_dRadius = radius;
            } else {
                copy.m_dCentre[p.u] = copy.m_dCentre[p.v] = 0;
                copy.m_dRadius = 0;
            }
        }
        if (motion == 5) {
            for (int a = 0; a < 3; ++a) {
                double& ip = copy.m_dCipPoint[a];
                // A coordinate of the intermediate point below -1e8 was not written and takes the
                // value of the start. All three end up as machine positions, which ResolveBlocks
                // compares directly with the targets.
                if (ip < -1e8) ip = start[size_t(a)];
                else if (incremental) ip += start[size_t(a)];
                else ip += copy.m_dProgOffset[a] + copy.m_dZeroOffset[a];
            }
        }
    }
    // A G53 move is in machine coordinates and must not be turned.
    if (std::fabs(copy.m_dRotationTotal) > 1e-12 && copy.m_nSuppressOffset != 53) RotateIntoFrame(copy, start, c);
    return CheckFeed(copy) && CheckArc(copy, start);
}

void CLumoCLFCommand::RotateIntoFrame(SiemensCodeClass& copy, const Point3& start, const SiemensCodeClass& current) {
    // Moves programmed under a rotation are turned at once, about the frame's origin.
    const PlaneAxes p = AxesOf(copy.m_nPlane);
    const double w = copy.m_dRotationTotal * kPi / 180.0;
    const double cw = std::cos(w), sw = std::sin(w);
    auto turn = [cw, sw](double& u, double& v) {
        // Both results are computed before either is stored, since u and v are references and the
        // second formula needs the old u. At 90 degrees (10, 0) becomes (0, 10).
        double ru = u * cw - v * sw, rv = u * sw + v * cw;
        u = ru;
        v = rv;
    };
    const double ou = copy.m_dZeroOffset[p.u] + copy.m_dProgOffset[p.u];
    const double ov = copy.m_dZeroOffset[p.v] + copy.m_dProgOffset[p.v];
    if (copy.m_nDistMode == 91) {
        // Increments are directions, so they are turned without the frame's origin and added to
        // the start; an axis without a word adds 0.
        double du = copy.m_bAxisSet[p.u] ? copy.m_dAxis[p.u] : 0, dv = copy.m_bAxisSet[p.v] ? copy.m_dAxis[p.v] : 0;
        turn(du, dv);
        copy.m_dTarget[p.u] = start[size_t(p.u)] + du;
        copy.m_dTarget[p.v] = start[size_t(p.v)] + dv;
    } else if (copy.m_bAxisSet[p.u] || copy.m_bAxisSet[p.v]) {
        // The turned position depends on both coordinates, so an axis without a word supplies its
        // modal value. At 90 degrees X10 with a modal Y5 becomes (-5, 10) from the origin.
        double u = current.m_dAxis[p.u], v = current.m_dAxis[p.v];
        if (copy.m_bAxisSet[p.u]) u = copy.m_dAxis[p.u];
        if (copy.m_bAxisSet[p.v]) v = copy.m_dAxis[p.v];
        turn(u, v);
        copy.m_dTarget[p.u] = ou + u;
        copy.m_dTarget[p.v] = ov + v;
    }
    // A turned move runs in both plane axes.
    if (copy.m_bAxisSet[p.u] || copy.m_bAxisSet[p.v]) copy.m_bAxisSet[p.u] = copy.m_bAxisSet[p.v] = 1;
    // The centre offsets run from the start of the arc, so they turn as a direction, without the
    // origin.
    turn(copy.m_dCentre[p.u], copy.m_dCentre[p.v]);
    if (copy.m_nMotion == 5) {
        // DispatchMotion has already made the intermediate point absolute by adding the start or
        // the offsets; the same amount is taken off before the turn and added again after it.
        const double au = copy.m_nDistMode == 91 ? start[size_t(p.u)] : ou;
        const double av = copy.m_nDistMode == 91 ? start[size_t(p.v)] : ov;
        double u = copy.m_dCipPoint[p.u] - au, v = copy.m_dCipPoint[p.v] - av;
        turn(u, v);
        copy.m_dCipPoint[p.u] = au + u;
        copy.m_dCipPoint[p.v] = av + v;
    }
}

void CLumoCLFCommand::ApplyFrames(SiemensCodeClass& b) {
    if (b.m_bCoordSysSet) {
        // The new zero is the base offset plus the entry of G54 .. G57, the latter at index 0 ..
        // 3: a base of 10 and a G55 entry of 100 give 110. Any other code leaves the base alone.
        for (int a = 0; a < 3; ++a) {
            b.m_dPrevZeroOffset[a] = b.m_dZeroOffset[a];
            double entry = 0;
            if (b.m_nCoordSys >= 54 && b.m_nCoordSys <= 57) entry = m_env.settableOffsets[size_t(b.m_nCoordSys - 54)][size_t(a)];
            b.m_dZeroOffset[a] = m_env.offsetBase[size_t(a)] + entry;
        }
    }
    switch (b.m_nFrameCode) {
    case 158: {
        for (int a = 0; a < 3; ++a) b.m_dPrevZeroOffset[a] = b.m_dZeroOffset[a];
        bool any = false;
        // G158 replaces the offset of the named axes and leaves the others as they were. Without
        // axis words it clears all three and the rotation with them.
        for (int a = 0; a < 3; ++a)
            if (b.m_bAxisSet[a]) {
                b.m_dProgOffset[a] = b.m_dAxis[a];
                any = true;
            }
        if (!any) {
            for (double& v : b.m_dProgOffset) v = 0;
            b.m_dRotationTotal = 0;
        }
        break;
    }
    // G258 sets the rotation anew and drops the programmed offsets, while G259 adds to what is
    // there: 30 followed by 15 gives 45.
    case 258:
        for (double& v : b.m_dProgOffset) v = 0;
        b.m_dRotationTotal = RotationGiven(b.m_dRotation) ? b.m_dRotation : 0;
        break;
    case 259:
        if (RotationGiven(b.m_dRotation)) b.m_dRotationTotal += b.m_dRotation;
        break;
    default: break;
    }
}

void CLumoCLFCommand::KeepPositionOnOffsetChange(SiemensCodeClass& b) {
    if (b.m_nCoordSys != b.m_nPrevCoordSys) {
        for (int a = 0; a < 3; ++a)
            if (!b.m_bAxisSet[a])
                b.m_dAxis[a] = b.m_dPrevZeroOffset[a] - b.m_dZeroOffset[a] + b.m_dAxis[a];
    }
    if (b.m_nNonModal == 74 || b.m_nNonModal == 75) b.m_nCoordSys = 500;
}

void CLumoCLFCommand::ResolveArcs() { ResolveBlocks(1, m_aBlocks.size()); }

// Reduces each way of giving an arc to centre offsets from its start. The start is the target of
// the block before, so that target must be final when the block is resolved.
void CLumoCLFCommand::ResolveBlocks(size_t first, size_t last) {
    for (size_t i = std::max<size_t>(first, 1); i < last; ++i) {
        SiemensCodeClass& b = *m_aBlocks[i];
        const double* s = m_aBlocks[i - 1]->m_dTarget;
        const double* e = b.m_dTarget;
        const int motion = b.m_nMotion;
        const bool known = b.m_nPlane == 17 || b.m_nPlane == 18 || b.m_nPlane == 19;
        const PlaneAxes p = AxesOf(b.m_nPlane);
        if ((motion == 2 || motion == 3) && b.m_bOpenAngleSet) {
            // An AR arc written without its end has been given one by DispatchMotion, so it takes
            // this path too.
            if (known && (b.m_bAxisSet[p.u] || b.m_bAxisSet[p.v])) {
                b.m_bAxisSet[p.u] = b.m_bAxisSet[p.v] = 1;
                double cu = 0, cv = 0;
                if (ArcCentreFromAngle(s[p.u], s[p.v], e[p.u], e[p.v], b.m_dOpenAngle, motion, cu, cv)) {
                    b.m_dCentre[p.u] = cu - s[p.u];
                    b.m_dCentre[p.v] = cv - s[p.v];
                } else {
                    b.m_dCentre[p.u] = b.m_dCentre[p.v] = 0;
                }
                // From here on the centre offsets describe the arc. For a CR arc this also keeps a
                // second pass from computing the centre again.
                b.m_dRadius = SiemensCodeClass::kNoRadius;
            }
        } else if ((motion == 2 || motion == 3) && b.m_dRadius > -1e10) {
            if (known) {
                const Point3 start = {s[0], s[1], s[2]};
                double cu = 0, cv = 0;
                if (b.m_nPlane == 17) CentreFromRadiusXY(b, start, cu, cv);
                else if (b.m_nPlane == 18) CentreFromRadiusZX(b, start, cu, cv);
                else CentreFromRadiusYZ(b, start, cu, cv);
                b.m_dCentre[p.u] = cu - s[p.u];
                b.m_dCentre[p.v] = cv - s[p.v];
            }
            b.m_dRadius = SiemensCodeClass::kNoRadius;
        } else if (motion == 5) {
            double cu = 0, cv = 0, radius = 0;
            int direction = CircleThroughThreePoints(s[p.u], s[p.v], e[p.u], e[p.v], b.m_dCipPoint[p.u],
                                                     b.m_dCipPoint[p.v], cu, cv, radius);
            // Three points on one line: the move runs along it at feed, as the block asks.
            b.m_nMotion = uint8_t(direction ? direction : 1);
            b.m_nArcDir = direction == 2 ? -1 : direction == 3 ? 1 : 0;
            b.m_bAxisSet[p.u] = b.m_bAxisSet[p.v] = 1;
            // For points on one line CircleThroughThreePoints writes no centre, so the zeros in cu
            // and cv must not be used.
            if (direction) {
                b.m_dCentre[p.u] = cu - s[p.u];
                b.m_dCentre[p.v] = cv - s[p.v];
            }
            b.m_dRadius = SiemensCodeClass::kNoRadius;
        }
    }
}
