/*
 * Keeps a grid of address fields, makes one block text of it and translates that text into
 * tool-path points. OnEnter fills the grid word by word, and TakeGCode sorts G codes into their
 * groups, where a later code replaces the earlier one. RunBlock composes the text and limits its
 * length; Run then has it checked and translated line by line from the given start. Running leaves
 * the grid as it is, so the caller has to call SpendWords once a block has finished. Fields are
 * found by their offset from the first id, and several loops count on neighbouring ids.
 */
#include "controllers/hnc21t/pages/HncMdiRunPage.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "controllers/hnc21t/translator/FanucCodeClass_HNC21T.h"
#include "controllers/hnc21t/translator/Hnc21tMachining.h"
#include "controllers/hnc21t/translator/HncPositionRule.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "machining/document/MachiningDocument.h"
#include "nc/NcTexts.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace hnc21t {

namespace {

using Block = FanucCodeClass_HNC21T;

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// The integer value of a G word's number: its sign and leading digits; false without a digit.
bool GCodeOf(const std::string& number, int& code) {
    size_t i = 0;
    bool negative = false;
    while (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
    if (i >= number.size() || !std::isdigit(static_cast<unsigned char>(number[i]))) return false;
    long value = 0;
    // Stopping at 100000 keeps a long digit string from overflowing: the largest result is 99999 *
    // 10 + 9 = 999999. A decimal point ends the number as well, so 01.5 gives 1.
    for (; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])) && value < 100000; ++i)
        value = value * 10 + (number[i] - '0');
    code = int(negative ? -value : value);
    return true;
}

std::string Trimmed(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

}  // namespace

CHNC21PageMDIRun::CHNC21PageMDIRun(CStateParams_HNC21T& state) : m_state(state) {
    ApplyLanguage();
    for (int i = 0; i < 7; ++i) At(kGroupLabels + i).text = "G";
    const char* const groups[7] = {"00", "18", "21", "90", "94", "36", "97"};
    // The texts go to consecutive ids, so their order must follow the enum: 18 lands in kPlane and
    // 97 in kSpeedMode.
    for (int i = 0; i < 7; ++i) At(kGroup1 + i).text = groups[i];
    const char* const letters[4] = {"M", "S", "T", "B"};
    for (int i = 0; i < 4; ++i) At(kMLabel + i).text = letters[i];
    At(kPlaneName) = {"ZX", false};
    At(kXDistance) = {"G90", false};
    At(kXUnit) = {"G21", false};
    At(kZDistance) = {"G90", false};
    At(kZUnit) = {"G21", false};
    At(kXLabel).text = "X";
    At(kZLabel).text = "Z";
    const char* const arcs[4] = {"I", "J", "K", "R"};
    for (int i = 0; i < 4; ++i) {
        At(kIUnit + i) = {"G21", false};
        At(kILabel + i).text = arcs[i];
    }
    At(kFLabel).text = "F";
    At(kF).text = "79.000";
}

void CHNC21PageMDIRun::ApplyLanguage() { At(kTitle).text = ScreenText("MDI 运行"); }

int CHNC21PageMDIRun::GetValueField(char letter) {
    switch (letter) {
    case 'B': return kB;
    case 'F': return kF;
    case 'G': return kGroup1;
    case 'I': return kI;
    case 'J': return kJ;
    case 'K': return kK;
    case 'M': return kM;
    case 'R': return kR;
    case 'S': return kS;
    case 'T': return kT;
    case 'X': return kX;
    case 'Z': return kZ;
    default: return -1;
    }
}

void CHNC21PageMDIRun::ShowLabels(char letter, bool show) {
    switch (letter) {
    // The B label is the fourth after M, S and T, the same field as kMLabel + 3.
    case 'B': At(kB - 11).visible = show; break;  // 20750
    case 'F': At(kF).visible = show; break;
    case 'I': At(kIUnit).visible = show; break;
    case 'J': At(kIUnit + 1).visible = show; break;
    case 'K': At(kIUnit + 2).visible = show; break;
    case 'R': At(kIUnit + 3).visible = show; break;
    case 'M': At(kMLabel).visible = show; break;
    case 'S': At(kMLabel + 1).visible = show; break;
    case 'T': At(kMLabel + 2).visible = show; break;
    case 'X':
        At(kXUnit).visible = show;
        At(kXDistance).visible = show;
        break;
    case 'Z':
        At(kZUnit).visible = show;
        At(kZDistance).visible = show;
        break;
    default: break;
    }
}

void CHNC21PageMDIRun::TakeGCode(const std::string& number, bool lineHasX, bool lineHasZ) {
    int code = 0;
    if (!GCodeOf(number, code)) return;
    if ((code >= 0 && code <= 3) || code == 28 || code == 29 || (code >= 54 && code <= 59) || code == 92) {
        // This field is shared by the motion codes, G28, G29, G54 to G59 and G92, so a G54
        // replaces a G01 typed earlier. The number is rewritten with two digits, 1 becoming 01,
        // while the other groups keep the text as typed.
        At(kGroup1).text = kt::FormatText("%02d", {code});
    } else if (code >= 17 && code <= 19) {
        At(kPlane).text = number;
        At(kPlaneName).text = code == 17 ? "XY" : code == 18 ? "ZX" : "YZ";
    } else if (code >= 20 && code <= 22) {
        At(kUnit).text = number;
    } else if (code == 36 || code == 37) {
        At(kDiameter).text = number;
    } else if (code == 94 || code == 95) {
        At(kFeedMode).text = number;
    } else if (code == 96 || code == 97) {
        At(kSpeedMode).text = number;
    } else if (code == 98 || code == 99) {
        At(kReturn).text = number;
    } else if (code == 90 || code == 91) {
        const std::string mode = "G" + number;
        At(kXDistance).text = mode;
        // The mode is stored for both axes, but its label is shown only for an axis that has a
        // value or is named on this line. ComposeBlock leaves a hidden mode out, so visibility
        // here affects the block and not just the display.
        if (lineHasX || (!GetField(kX).text.empty() && GetField(kX).visible)) At(kXDistance).visible = true;
        At(kZDistance).text = mode;
        if (lineHasZ || (!GetField(kZ).text.empty() && GetField(kZ).visible)) At(kZDistance).visible = true;
    }
}

void CHNC21PageMDIRun::OnEnter(const std::string& line) {
    std::string text = Trimmed(line);
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    const bool hasX = text.find('X') != std::string::npos, hasZ = text.find('Z') != std::string::npos;
    for (size_t i = 0; i < text.size();) {
        const char letter = text[i++];
        // A letter without a field is passed over, and so are the digits behind it, one character
        // at a time: in N10X5 only X5 takes effect.
        if (GetValueField(letter) < 0) continue;
        const size_t start = i;
        while (i < text.size() && IsNumberChar(text[i])) ++i;
        const std::string number = text.substr(start, i - start);
        if (letter == 'G') {
            if (!number.empty()) TakeGCode(number, hasX, hasZ);
            continue;
        }
        // G codes alone leave the page marked empty; any other word with a field ends that state,
        // even a bare X.
        m_empty = 0;
        // A bare X or Z takes the axis out of the next block. A blank ends a number, so "X 5" is
        // read as a bare X too.
        if ((letter == 'X' || letter == 'Z') && number.empty()) {
            At(GetValueField(letter)).text.clear();
            ShowLabels(letter, false);
            continue;
        }
        At(GetValueField(letter)).text = number;
        ShowLabels(letter, true);
    }
}

std::string CHNC21PageMDIRun::ComposeBlock() const {
    auto text = [this](int id) -> const std::string& { return GetField(id).text; };
    auto modeOf = [this](int id) {
        // Only a visible three-character text such as G90 or G91 counts as a mode; otherwise the
        // axis word is written without one.
        const Field& f = GetField(id);
        return f.visible && f.text.size() == 3 ? f.text : std::string();
    };
    // On a fresh page, G01X10Z5 composes to G18G21G94G01G90X10G90Z5F79.000: the plane, unit, feed
    // mode and F come from the constructor's values.
    std::string b;
    if (!text(kT).empty()) b += "T" + text(kT) + "\n";
    // The block checker takes G17 .. G21 as the end of any motion code before them: the motion
    // code follows them, so that a G01 typed is played as G01.
    for (int id : {kPlane, kUnit, kFeedMode})
        if (!text(id).empty()) b += "G" + text(id);
    b += "G" + text(kGroup1);
    // The kReturn code is written only when no X distance mode goes into the block at this place.
    if (!text(kX).empty() && !modeOf(kXDistance).empty()) b += modeOf(kXDistance);
    else if (!text(kReturn).empty()) b += "G" + text(kReturn);
    if (!text(kX).empty()) b += "X" + text(kX);
    if (!text(kZ).empty() && !modeOf(kZDistance).empty()) b += modeOf(kZDistance);
    if (!text(kZ).empty()) b += "Z" + text(kZ);
    const std::pair<char, int> words[] = {{'I', kI}, {'K', kK}, {'R', kR}, {'M', kM}, {'F', kF}, {'S', kS}};
    for (const auto& [letter, id] : words)
        if (!text(id).empty()) b += letter + text(id);
    return b;
}

int CHNC21PageMDIRun::RunBlock(const Start& start, ToolPathPointStore& points) {
    m_block = ComposeBlock();
    // Longer text is cut to 2047 characters, wherever in a word that falls.
    if (m_block.size() > kBlockSize - 1) m_block.resize(kBlockSize - 1);
    return Run(start, points);
}

int CHNC21PageMDIRun::Run(const Start& start, ToolPathPointStore& points) {
    points.clear();
    if (!TranslateBlock(start, points)) {
        points.clear();
        return 0;
    }
    return 1;
}

int CHNC21PageMDIRun::TranslateBlock(const Start& start, ToolPathPointStore& points) {
    CLumoCLFCommand_HNC21T tr;
    tr.Reset();
    std::vector<double> vars(Block::kVariables, 0.0);
    Block tpl;
    tpl.SetScale(m_state.m_config.pulseCode ? m_state.m_incrementFactor : 1.0);
    // The current work zero of the screen; a G54 .. G59 of the block takes the table's.
    tpl.m_dOriginX = start.origin[0];
    tpl.m_dOriginZ = start.origin[2];
    const Position here{start.x, start.z};
    tpl.m_dCurX = here.x;
    tpl.m_dCurZ = here.z;
    // The programmed X is counted from the work zero and is a diameter unless G37 holds: a tool at
    // radius 30 with the origin at 10 gives 2 * (30 - 10) = 40, or 20 under G37.
    tpl.m_dX = (tpl.m_nDiamG == 37 ? 1.0 : 2.0) * (here.x - tpl.m_dOriginX);
    tpl.m_dZ = here.z - tpl.m_dOriginZ;
    tpl.m_nProgIndex = -1;
    // Each record is its own heap copy of the template, with X and Z replaced by the position
    // reached. The returned reference therefore survives later growth of the list.
    auto append = [&tr](const Block& from, int line, const Position& at) -> Block& {
        auto b = std::make_unique<Block>(from);
        b->m_nLineId = line;
        b->m_dX = at.x;
        b->m_dZ = at.z;
        tr.m_arBlocks.push_back(std::move(b));
        return *tr.m_arBlocks.back();
    };
    // These opening records give the first move its start, and they ensure that the list has a
    // last record to read the position from.
    append(tpl, 0, here);
    append(tpl, 0, here);
    const auto lineText = [](HncTextId id, const std::string& l) { return kt::FormatText(HncText(id), {l}); };

    Position cur = here;
    size_t cursor = 0;
    bool ended = false;
    for (int line = 0; cursor < m_block.size() && !ended; ++line) {
        // One template serves all lines, so whatever this reset leaves alone carries over to the
        // next line.
        tpl.ResetLineFields();
        std::string l;
        if (!CLumoCFLBuffer_HNC21::ReadLine(l, m_block, cursor)) continue;
        if (Block::IsSkippedLine(l)) continue;
        std::string msg;
        int column = 0;
        if (!Block::CheckBrackets(l, msg, column)) {
            ReportNcError(msg);
            return 0;
        }
        // A line can pass the bracket check and still be marked, by column -2, as one to leave
        // out.
        if (column == -2) continue;
        if (!tpl.CheckBlock(l, vars)) return 0;
        if (!tr.CheckToolNumber(tpl.m_cToolNo)) return 0;
        // G92 sets the zero at the tool: an incremental X or Z (U, W or under G91) is refused.
        if (tpl.m_nNonModalG == 92 && (tpl.m_bHasU || tpl.m_bHasW || (tpl.m_nDistG == 91 && (tpl.m_bHasX || tpl.m_bHasZ)))) {
            ReportNcError(lineText(HncTextId::LineError, l));
            return 0;
        }
        // The work origin and the current position must be in the template before the target or
        // the motion records are worked out from it.
        tr.SetBlockWorkOrigin(tpl);
        tpl.m_dCurX = cur.x;
        tpl.m_dCurZ = cur.z;
        if (tpl.m_nKind == 0) {
            append(tpl, line, cur);
        } else if (tpl.m_nKind == 1) {
            AppendMotionRecords(tpl, cur, &m_state, [&](const Block& b, const Position& at) -> Block& { return append(b, line, at); },
                                [] {
                                    // Used when no document is current; otherwise the document is
                                    // handed these values to fill in. Y is dropped, as a position
                                    // here has only X and Z.
                                    double home[3] = {340.0, 0.0, 400.0};
                                    if (const CMachiningDocument* doc = CMachiningDocument::Current()) doc->GetReferencePosition(home);
                                    return Position{home[0], home[2]};
                                });
        } else {
            append(tpl, line, TargetOf(tpl, cur));
        }
        if (tpl.m_nM == 30) {
            tr.m_arBlocks.back()->m_nLineId = -100 - line;
            ended = true;
        }
        // The next line starts from the last record, not from this line's programmed values,
        // because one line may append several records.
        cur = {tr.m_arBlocks.back()->m_dX, tr.m_arBlocks.back()->m_dZ};
    }
    // Arcs given by a radius have to be converted while the records still exist, so this comes
    // before BuildPath.
    tr.ConvertRadiusArcs();
    // The records become points and are deleted; the path is densified as a program's is, once a
    // move beyond the travel has been refused.
    if (!tr.BuildPath()) return 0;
    // The travel check applies only with a current document whose lathe geometry is active; one
    // refused point rejects the whole block.
    if (CMachiningDocument* doc = CMachiningDocument::Current(); doc && doc->LatheGeometryActive())
        for (const std::unique_ptr<CLumoCLFCommand_HNC21T::point>& p : tr.m_arPoints) {
            const double at[3] = {p->m_x, p->m_y, p->m_z};
            if (doc->RefuseBeyondTravel(at)) return 0;
        }
    if (!tr.DensifyPath()) return 0;
    // Points are handed over only after the last step that can fail, so the store never receives
    // part of a path.
    for (const std::unique_ptr<CLumoCLFCommand_HNC21T::point>& p : tr.m_arPoints)
        points.push_back(ToToolPathPoint(*p, start.origin, start.edge));
    return 1;
}

void CHNC21PageMDIRun::SpendWords() {
    // The letters M, T and B stay in their column, as after F7.
    for (char letter : {'X', 'Z', 'I', 'J', 'K', 'R', 'T', 'M', 'B'}) {
        At(GetValueField(letter)).text.clear();
        // Hiding the X and Z labels also keeps their distance mode out of the next block. Had the
        // words stayed, a G91 X5 would move by 5 again at the next cycle start.
        if (letter != 'T' && letter != 'M' && letter != 'B') ShowLabels(letter, false);
    }
}

void CHNC21PageMDIRun::ClearFields() {
    for (int i = 0; i < 4; ++i)
        if (i != 1) At(kIUnit + i).visible = false;
    for (int id : {kXDistance, kXUnit, kZDistance, kZUnit}) At(id).visible = false;
    for (int id : {kF, kM, kS, kT, kB, kX, kZ}) At(id).text.clear();
    m_empty = 1;
}

void CHNC21PageMDIRun::ClearPage() {
    ClearFields();
    At(kPlaneName).visible = true;
    for (int id = kXDistance; id <= kZUnit; ++id) At(id).visible = false;
    for (int i = 0; i < 4; ++i) At(kIUnit + i).visible = false;
}

void CHNC21PageMDIRun::ShowZeroPosition() {
    ClearPage();
    // ClearPage has marked the page empty and these zeros do not change that, so IsEmpty still
    // returns 1. The distance labels come back with the mode they last held, G91 included.
    for (int id : {kX, kZ}) At(id) = {"0.000", true};
    for (int id : {kXDistance, kXUnit, kZDistance, kZUnit}) At(id).visible = true;
}

}  // namespace hnc21t
