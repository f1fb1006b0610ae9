// The translation pass: the run buffer's program line by line into blocks with absolute view-frame
// end points, the canned single cycles expanded, then the corner passes.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"

#include "state/ProgramChecks.h"
#include "common/GlobalIni.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "controllers/hnc21t/translator/HncPositionRule.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "machining/document/MachiningDocument.h"
#include "nc/LumoCLFCommand.h"
#include "nc/NcTexts.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Block = FanucCodeClass_HNC21T;

using hnc21t::AppendMotionRecords;
using hnc21t::Position;
using hnc21t::TargetOf;
using hnc21t::XAmount;

// The end point of a single cycle from its X and Z copies.
Position CycleEnd(const Block& b, const Position& cur) {
    Position e;
    // Each axis chooses its own base: an incremental word, or G91 for both, counts from the tool,
    // and the rest from the work origin. So U can stand beside an absolute Z.
    e.x = ((b.m_nDistG == 91 || b.m_bHasU) ? cur.x : b.m_dOriginX) + XAmount(b, b.m_dXCopy);
    e.z = ((b.m_nDistG == 91 || b.m_bHasW) ? cur.z : b.m_dOriginZ) + b.m_dZCopy;
    return e;
}

constexpr int kLevels = 8;
// Variables 0 to 49 are saved at a call and put back on return. A sub-program starts with the
// caller's values in them, and higher variables are shared by all levels.
constexpr size_t kSavedLocals = 50;
constexpr int kMaxRuns = 100;

std::string TooManyBlocks() {
    return kt::FormatText(NcText("LUMOCLFCommandSiemens", "TOOMANYBLOCKS"), {int(CLumoCLFCommand_HNC21T::kMaxBlocks)});
}

// The message key of an arc from cur that could not be cut as written: an R too small for the
// chord, or an end off the circle that I and K draw through the start; nullptr for any other move.
const char* UndrawableArc(const Block& b, const Position& cur) {
    // These non-modal codes take the line over even while G2 or G3 is still modal, so there is no
    // arc to check.
    const int g = b.m_nNonModalG;
    if ((b.m_nMotionG != 2 && b.m_nMotionG != 3) || g == 28 || g == 29 || g == 30 || g == 92) return nullptr;
    const Position t = TargetOf(b, cur);
    const double dx = t.x - cur.x, dz = t.z - cur.z;
    // An end on the start draws nothing.
    if (std::fabs(dx) < 0.001 && std::fabs(dz) < 0.001) return nullptr;
    if (b.m_dR != 0.0)
        return std::hypot(dx, dz) / 2.0 - std::fabs(b.m_dR) <= CLumoCLFCommand::kArcRadiusTolerance ? nullptr
                                                                                                   : "ARCRADIUSERR";
    const double startRadius = std::hypot(b.m_dI, b.m_dK), endRadius = std::hypot(dx - b.m_dI, dz - b.m_dK);
    return std::fabs(endRadius - startRadius) <= CLumoCLFCommand::kArcEndTolerance ? nullptr : "ARCENDERR";
}

bool IsDrillingRun(int g) { return g == 83 || g == 84 || g == 85 || g == 87 || g == 88 || g == 89; }

}  // namespace

// The order is fixed: translation fills the blocks, and the two path stages run only after the one
// before has succeeded. Reset comes first because translation appends to m_arBlocks.
int CLumoCLFCommand_HNC21T::Run() {
    Reset();
    if (!TranslateProgram()) return 0;
    if (!BuildPath()) return 0;
    return DensifyPath() ? 1 : 0;
}

// Reports the error itself, so callers leave with an empty message or none. Without state
// parameters the highest tool is taken as 8.
bool CLumoCLFCommand_HNC21T::CheckToolNumber(uint8_t tool) {
    const int highest = g_pStateParamsHNC21T ? g_pStateParamsHNC21T->m_toolWord : 8;
    if (tool >= 1 && tool <= highest) return true;
    std::string format = g_LangMain.GetValue("TOOL", "NOTOOL");
    if (format.empty()) format = "NOTOOL T%d";
    ReportNcError(kt::FormatText(format, {int(tool)}));
    return false;
}

// tpl carries the modal values from line to line and each block is a changed copy of it, while cur
// holds the absolute tool position. text, cursor, line and program describe one reading place and
// have to change together at calls and returns. Failures leave no blocks behind.
int CLumoCLFCommand_HNC21T::TranslateProgram() {
    CStateParams_HNC21T* state = g_pStateParamsHNC21T;
    CLumoCFLBuffer_HNC21& buffer = g_HncRunBuffer;
    std::vector<double> vars(FanucCodeClass_HNC21T::kVariables, 0.0);

    Block tpl;
    tpl.SetScale(state && state->m_config.pulseCode ? state->m_incrementFactor : 1.0);
    Position ref = state ? Position{state->m_referencePoint[0], state->m_referencePoint[2]} : Position{};
    tpl.m_dOriginX = state ? state->m_g92[0] : 0.0;
    tpl.m_dOriginZ = state ? state->m_g92[2] : 0.0;
    // A start handed in from outside replaces both the reference point and the origin from the
    // state parameters.
    if (m_start) {
        ref = {m_start->x, m_start->z};
        tpl.m_dOriginX = m_start->originX;
        tpl.m_dOriginZ = m_start->originZ;
    }
    tpl.m_dCurX = ref.x;
    tpl.m_dCurZ = ref.z;
    // The template holds X as a word is written, a diameter from the work origin: ref.x 50 with
    // origin 10 gives 80. Blocks in the list hold absolute positions instead.
    tpl.m_dX = 2.0 * (ref.x - tpl.m_dOriginX);
    tpl.m_dZ = ref.z - tpl.m_dOriginZ;
    tpl.m_nProgIndex = state ? state->m_runProgramIndex : 0;
    Position cur = ref;

    // An empty text is a success without blocks, not an error.
    if (buffer.GetTextLength() == 0) return 1;
    if (!CheckToolNumber(tpl.m_cToolNo)) return 0;

    const size_t blockLimit = kMaxBlocks;
    bool tooMany = false;
    // Whether any block has an R, C, RL= or RC= word: without one the radius and corner passes
    // have nothing to do.
    bool shaped = false;
    // Going over the limit only raises tooMany; the block is still stored, so the returned
    // reference is valid and the caller has to test the flag. The reference survives later appends
    // because the list owns pointers, not the blocks themselves.
    auto append = [&](const Block& from, int line, const Position& at) -> Block& {
        if (m_arBlocks.size() >= blockLimit) tooMany = true;
        shaped = shaped || from.m_dR != 0.0 || from.m_dC != 0.0 || from.m_dRL != 0.0 || from.m_dRC != 0.0;
        auto b = std::make_unique<Block>(from);
        b->m_nLineId = line;
        b->m_dX = at.x;
        b->m_dZ = at.z;
        m_arBlocks.push_back(std::move(b));
        return *m_arBlocks.back();
    };
    // The start position goes in before any line is read, so m_arBlocks.back() exists even if the
    // program opens with a statement.
    append(tpl, 0, ref);
    append(tpl, 0, ref);

    std::string first;
    if (buffer.GetFirstNonBlankLine(first)) {
        std::string message;
        if (!CheckProgramNumber(first, message)) {
            Reset();
            ReportNcError(message);
            return 0;
        }
    }
    buffer.IndexLines();
    // Level 0 is the main program, 1 .. 7 the sub-programs it calls in turn.
    struct Level {
        std::vector<WhileLabelId_HNC21> loops;
        std::vector<IfThenLabelId_HNC21T> conditions;
        size_t returnOffset = 0;  // when this level calls
        int callerProgram = 0, returnLine = 0;
        std::array<double, kSavedLocals> locals{};
        size_t start = 0;  // where this level's program starts, and its line
        int firstLine = 0;
        int runs = 1;
        std::string callerText;  // kept when a call loaded this level's program file
        bool loaded = false;
    };
    std::array<Level, kLevels> levels;
    int depth = 0;
    int program = tpl.m_nProgIndex;
    if (std::string error; !ScanControlLabels(levels[0].loops, levels[0].conditions, error, buffer.Text(), 0, -1)) {
        ReportNcError(error);
        Reset();
        return 0;
    }

    // Sub-program calls load other programs into the buffer; every exit puts the text back.
    const std::string backup = buffer.Text();
    // A view into the buffer's own string: it has to be taken again after each SetText or
    // LoadFile.
    std::string_view text = buffer.Text();
    size_t cursor = 0;
    int line = -1;
    // An empty message means the callee has already reported. The constant 0 also serves the call
    // lambda, which turns it into false.
    auto fail = [&](const std::string& message) {
        if (!message.empty()) ReportNcError(message);
        Reset();
        buffer.SetText(backup);
        return 0;
    };
    const auto lineText = [](HncTextId id, const std::string& l) { return kt::FormatText(HncText(id), {l}); };

    // Back to the caller, or the sub-program's next run.
    auto leave = [&] {
        // Needs depth of at least 1, which both places that leave test first.
        Level& callee = levels[size_t(depth)];
        // With runs at 3 the program is started over twice and left at its third end. The scanned
        // labels still fit and are kept.
        if (callee.runs > 1) {
            --callee.runs;
            cursor = callee.start;
            line = callee.firstLine - 1;
            return;
        }
        callee.loops.clear();
        callee.conditions.clear();
        // The caller's text goes back before its offset is used, as returnOffset counts in that
        // text.
        if (callee.loaded) {
            buffer.SetText(callee.callerText);
            text = buffer.Text();
            callee.callerText.clear();
        }
        Level& caller = levels[size_t(--depth)];
        cursor = caller.returnOffset;
        program = tpl.m_nProgIndex = caller.callerProgram;
        // The saved line is the call's own and the loop head adds one, so reading goes on with the
        // line after it.
        line = caller.returnLine;
        std::copy(caller.locals.begin(), caller.locals.end(), vars.begin());
    };
    // The program of the block's call P from the text or the program list; false after its message.
    auto call = [&](const std::string& l) {
        // Levels 0 to 7 exist, so a call made from level 7 is refused before the next entry is
        // touched.
        if (depth + 1 >= kLevels) return fail(lineText(HncTextId::SubTooDeep, l)) != 0;
        Level& caller = levels[size_t(depth)];
        Level& callee = levels[size_t(depth) + 1];
        int position = 0, first = 0, index = -1;
        // The text in the buffer is searched first; the program list is asked only if the number
        // is not found there.
        const bool inText = buffer.FindProgramStart(tpl.m_nCallP, position, first);
        if (!inText && (!state || !state->FindProgramByNumber(tpl.m_nCallP, index) || index < 0))
            return fail(lineText(HncTextId::SubMissing, l)) != 0;
        // The caller's state is saved once the program is found and before a load can replace the
        // text. cursor already stands behind the call line.
        std::copy(vars.begin(), vars.begin() + kSavedLocals, caller.locals.begin());
        caller.returnOffset = cursor;
        caller.callerProgram = program;
        caller.returnLine = line;
        // A missing or zero L still means one run, and L250 is held to 100.
        callee.runs = std::clamp(tpl.m_nCallL, 1, kMaxRuns);
        callee.loaded = !inText;
        if (!inText) {
            callee.callerText = buffer.Text();
            if (!buffer.LoadFile(state->ProgramFile(index))) return fail(lineText(HncTextId::SubMissing, l)) != 0;
            text = buffer.Text();
            program = tpl.m_nProgIndex = index;
            position = 0;
            first = 0;
        }
        ++depth;
        callee.start = size_t(position);
        callee.firstLine = first;
        cursor = callee.start;
        // One less than the first line, because the loop head adds one before reading.
        line = first - 1;
        callee.loops.clear();
        callee.conditions.clear();
        std::string error;
        // The labels are scanned for this level alone, from its own start, with numbers that match
        // the line counter just set.
        if (!ScanControlLabels(callee.loops, callee.conditions, error, text, callee.start, first - 1))
            return fail(error) != 0;
        return true;
    };

    while (true) {
        tpl.ResetLineFields();
        ++line;
        // A sub-program that ends without M99 returns as if it had one; at level 0 the end of the
        // text ends the program.
        if (cursor >= text.size()) {
            if (depth == 0) break;
            leave();
            continue;
        }
        std::string l;
        if (!CLumoCFLBuffer_HNC21::ReadLine(l, text, cursor)) continue;
        if (FanucCodeClass_HNC21T::IsSkippedLine(l)) continue;
        std::string msg;
        int column = 0;
        if (!FanucCodeClass_HNC21T::CheckBrackets(l, msg, column)) return fail(msg);
        if (column == -2) continue;

        // A statement repeats the last block, so every line keeps a block of its own.
        const int before = line;
        const int statement = EvaluateControlStatement(l, levels[size_t(depth)].loops,
                                                       levels[size_t(depth)].conditions, vars, line, cursor, msg);
        if (statement < 0) return fail(msg);
        if (statement > 0) {
            const Block& last = *m_arBlocks.back();
            append(last, before, {last.m_dX, last.m_dZ});
            // A jump back leaves line on the WHILE line, which must be read again under that
            // number after the loop head has added one.
            if (statement == 1) --line;
            if (tooMany) return fail(TooManyBlocks());
            continue;
        }
        if (!tpl.CheckBlock(l, vars)) return fail({});
        if (!CheckToolNumber(tpl.m_cToolNo)) return fail({});
        // Nose radius compensation may be switched only on a line of kind 1, which supplies the
        // move for the change.
        if (tpl.m_nCompChanged && tpl.m_nKind != 1) return fail(lineText(HncTextId::CompNoLeadIn, l));
        if (tpl.m_nNonModalG == 92 && (tpl.m_bHasU || tpl.m_bHasW)) return fail(lineText(HncTextId::LineError, l));
        // The origin has to be in place before targets are worked out, since absolute words are
        // measured from it.
        SetBlockWorkOrigin(tpl);
        tpl.m_dCurX = cur.x;
        tpl.m_dCurZ = cur.z;

        bool drillingBlock = false;
        Position drillTarget;
        switch (tpl.m_nKind) {
        case 0:
            append(tpl, line, TargetOf(tpl, cur));
            break;
        case 1:
            // Checked before a record is appended, so the message can quote the program line.
            if (const char* key = UndrawableArc(tpl, cur)) return fail(kt::FormatText(NcText("CNCCODE", key), {l}));
            AppendMotionRecords(tpl, cur, state, [&](const Block& b, const Position& at) -> Block& { return append(b, line, at); },
                                [&] {
                                    // The reference position falls back to the start when no
                                    // document is open. It is asked for through a callback, only
                                    // when a move needs it.
                                    double home[3] = {ref.x, 0.0, ref.z};
                                    if (const CMachiningDocument* doc = CMachiningDocument::Current()) doc->GetReferencePosition(home);
                                    return Position{home[0], home[2]};
                                });
            break;
        case 2:
            if (tpl.m_nCycleG == 74 || tpl.m_nCycleG == 75) {
                const bool face = tpl.m_nCycleG == 74;
                std::vector<bHNC21TPoint> positions;
                if (!(face ? ExpandG74(line, tpl, cur.x, cur.z, positions)
                           : ExpandG75(line, tpl, cur.x, cur.z, positions)))
                    return fail(lineText(face ? HncTextId::G74Error : HncTextId::G75Error, l));
                // The block's kind is changed, not that of tpl, so the following stages see plain
                // moves. The limit is tested inside the loop to stop a long expansion early, and
                // the last block returns to the start of the cycle.
                for (const bHNC21TPoint& at : positions) {
                    append(tpl, line, {at.x, at.z}).m_nKind = 1;
                    if (tooMany) return fail(TooManyBlocks());
                }
                append(tpl, line, cur).m_nKind = 1;
                break;
            }
            if (tpl.m_nCycleG >= 70 && tpl.m_nCycleG <= 73) {
                // Roughing: the generator's path; finishing: the contour, then back to the start.
                auto put = [&](const bHNC21TPoint& at, int feed) {
                    // A move that stays put would end a compensated stretch with an error.
                    const Block& last = *m_arBlocks.back();
                    if (tpl.m_nCompG != 40 && std::fabs(last.m_dX - at.x) < 1e-6 && std::fabs(last.m_dZ - at.z) < 1e-6)
                        return;
                    Block& b = append(tpl, line, {at.x, at.z});
                    b.m_nKind = 1;
                    // Direction and R are cleared along with the motion, so that arc words left in
                    // the template cannot bend a straight cycle move. The cycle's own F counts
                    // only when it is above zero.
                    b.m_nMotionG = feed;
                    b.m_nArcDir = 0;
                    b.m_dR = 0.0;
                    if (tpl.m_dCycleF > 0.0) b.m_dF = tpl.m_dCycleF;
                };
                if (tpl.m_nCycleG == 70) {
                    Outline contour;
                    if (!FinishingContour(line, text, tpl, cur.x, cur.z, vars, contour)) return fail({});
                    // contour[0] is the start, so feeding begins at the second point and the start
                    // is put last, as the rapid way back. An empty contour adds nothing.
                    for (size_t k = 1; k < contour.size() && !tooMany; ++k) put(contour[k], 1);
                    if (!contour.empty()) put(contour[0], 0);
                } else {
                    CyclePath path;
                    if (!RoughingCycle(line, text, cursor, tpl, cur.x, cur.z, vars, path)) return fail({});
                    // points and kinds run in parallel, one motion code for each point.
                    for (size_t k = 0; k < path.points.size() && !tooMany; ++k) put(path.points[k], path.kinds[k]);
                }
                break;
            }
            if (tpl.m_nDrillG == 80 && tpl.m_nPrevDrillG != 80) {
                // The end of a drilling mode stays where the tool is.
                append(tpl, line, cur);
                tpl.CancelDrillingMode();
                continue;
            }
            drillTarget = TargetOf(tpl, cur);
            append(tpl, line, drillTarget);
            // The listed drilling codes stay modal and repeat at the next position; any other code
            // is dropped after this one block.
            if (IsDrillingRun(tpl.m_nDrillG))
                drillingBlock = true;
            else
                tpl.CancelDrillingMode();
            break;
        case 3: {
            std::vector<bHNC21TPoint> positions;
            // The generator gives only the positions; each becomes a block of its own and the tool
            // is then brought back to where the cycle began.
            if (!ExpandG76(line, tpl, cur.x, cur.z, positions)) return fail(lineText(HncTextId::G76Error, l));
            // Every move of the cycle is a threading feed at its lead, whatever motion was modal.
            auto thread = [&](const Position& at) {
                Block& b = append(tpl, line, at);
                b.m_nKind = 1;
                b.m_nMotionG = 32;
            };
            for (const bHNC21TPoint& at : positions) thread({at.x, at.z});
            thread(cur);
            break;
        }
        case 4: {
            // The approach and the return are rapid moves, and so is G82's way out of the thread;
            // the cut and the face run at feed.
            const Position e = CycleEnd(tpl, cur);
            // From X30 Z2 to an end at X20 Z-40 without taper or K, G81 goes to 30,-40, then
            // 20,-40, 20,2 and 30,2. The other codes go to 20,2, then 20,-40, 30,-40 and 30,2.
            if (tpl.m_nMotionG == 81) {
                append(tpl, line, {cur.x, e.z + tpl.m_dThreadK}).m_nMotionG = 0;
                append(tpl, line, e);
                append(tpl, line, {e.x, cur.z});
            } else {
                append(tpl, line, {e.x + tpl.m_dTaperI, cur.z}).m_nMotionG = 0;
                append(tpl, line, e);
                Block& out = append(tpl, line, {cur.x, e.z});
                if (tpl.m_nMotionG == 82) out.m_nMotionG = 0;
            }
            append(tpl, line, cur).m_nMotionG = 0;
            // The cycle is ended after its one pass, while the motion code in tpl stays modal
            // because only the blocks were set to rapid.
            tpl.CancelDrillingMode();
            break;
        }
        default:
            break;
        }
        if (tooMany) return fail(TooManyBlocks());

        if (tpl.m_nM == 30 || tpl.m_nM == 2) {
            m_arBlocks.back()->m_nLineId = -100 - line;
            break;
        }
        if (tpl.m_nM == 98 || tpl.m_nNonModalG == 65) {
            // On failure call has already reported, dropped the blocks and restored the text, so
            // only the return is left.
            if (!call(l)) return 0;
            continue;
        }
        if (tpl.m_nM == 99) {
            // M99 needs a caller to go back to, which level 0 does not have.
            if (depth == 0) return fail(lineText(HncTextId::M99InMain, l));
            leave();
            continue;
        }
        if (drillingBlock)
            cur = drillTarget;
        else
            cur = {m_arBlocks.back()->m_dX, m_arBlocks.back()->m_dZ};
    }

    // The text is restored before the corner passes, which work on the blocks alone, so their
    // failure needs no further restoring.
    buffer.SetText(backup);
    if (shaped) {
        // Arcs given by R are converted first, then chamfers and roundings are cut in, and each of
        // these may add blocks up to the limit.
        ConvertRadiusArcs();
        if (!ApplyChamfers(m_arBlocks) || !ApplyRoundings(m_arBlocks)) {
            ReportNcError(TooManyBlocks());
            Reset();
            return 0;
        }
    }
    // Compensation comes last so that it follows the finished contour, corners included, and its
    // result decides the whole translation.
    return CompensateNoseRadius();
}
