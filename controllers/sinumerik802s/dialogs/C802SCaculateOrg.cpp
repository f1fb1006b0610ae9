/*
 * Computes a settable zero offset from an axis position, a tool value and a typed distance, and
 * keeps the display texts in step with each input. Open chooses tool, offset and axis and resets
 * the edge and distance; the Move methods then walk m_nField through edge (0), sign (1) and
 * distance (2), and the editing keys go to whichever input line belongs to that field. Calculate
 * reads the typed texts and shows the result, and Apply repeats it and stores the result in
 * g_pStateParams. Public actions end in Changed, which tells the host to update the window.
 * Without a position source the position counts as 0.
 */
#include "controllers/sinumerik802s/dialogs/C802SCaculateOrg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cstdio>

using sinumerik::LeadingDouble;
using sinumerik::TrimmedDouble;

namespace {
std::string Text(const char* key) { return g_LangCnc.GetValueNoMark("C802SCaculateOrg", key); }

// Null while there is no controller state, so callers need a fallback: ToolValue gives 0 and Open
// shows tool 1 of type 100.
const CSIMENS802SOffset* Table() { return g_pStateParams ? &g_pStateParams->m_siemensOffsets : nullptr; }
}  // namespace

// No host is set yet, so the Changed call at the end of LoadTexts does nothing here.
C802SCaculateOrg::C802SCaculateOrg() {
    m_edge.SetText("1");
    m_distance.SetText("0.000");
    m_distance.Deactivate();
    LoadTexts();
}

void C802SCaculateOrg::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

// The tool number, tool type and value label set here are starting texts; Open writes them again
// for the chosen tool and axis.
void C802SCaculateOrg::LoadTexts() {
    m_strTitle = Text("ZEROFFSET");
    m_strOffsetHeader = Text("OFFSET");
    m_strAxisHeader = "   " + Text("AXIS");
    m_strPosHeader = Text("POS");
    m_strToolNumber = " " + Text("TNO") + "  : 1";
    m_strEdgeLabel = Text("DNO") + " :";
    m_strToolType = "     " + Text("TTYPE") + " : 500";
    m_strValueLabel = " " + Text("LENGTH") + "  :";
    m_strDistanceLabel = Text("ZOFFSET") + "  :";
    m_strSigns = {" +", " -", " " + Text("NULL")};
    Changed();
}

double C802SCaculateOrg::ToolValue() const {
    const CSIMENS802SOffset* table = Table();
    // The edge is counted from 1 on the screen and from 0 in the table.
    const int t = m_nToolIndex, e = m_nEdge - 1;
    if (!table || t < 0 || t >= table->GetToolCount() || t >= CSIMENS802SOffset::kTools || e < 0 ||
        e >= CSIMENS802SOffset::kEdges)
        return 0.0;
    if (m_nAxis == 2) return table->m_dLength[size_t(t)][size_t(e)][CSIMENS802SOffset::L1_GEOMETRY];
    return table->m_dRadius[size_t(t)][size_t(e)][CSIMENS802SOffset::R_GEOMETRY];
}

// m_nAxis indexes kNames directly and must stay within 0 to 2, which Open and NextAxis ensure.
void C802SCaculateOrg::ShowAxis() {
    static const char* const kNames[3] = {"  X", "  Y", "  Z"};
    m_strAxisName = kNames[m_nAxis];
    m_strPosition = TrimmedDouble("%8.3lf mm   ", Position());
    m_strToolValue = TrimmedDouble("%9.3lf mm   ", ToolValue());
    m_strValueLabel = " " + Text(m_nAxis == 2 ? "LENGTH" : "RADIUS") + " :";
}

void C802SCaculateOrg::ShowOffset() {
    m_strOffsetName = " G" + std::to_string(m_nOffset);
    // The offsets lie in one row of three axis values each, starting at G54: G55 with axis Y is 3
    // * (55 - 54) + 1 = 4.
    const float v = g_pStateParams && m_nOffset >= 54 && m_nOffset <= 57
                        ? g_pStateParams->GetSettableOffset(3 * (m_nOffset - 54) + m_nAxis) : 0.0f;
    m_strOffsetValue = sinumerik::Formatted("%8.3lf mm   ", double(v));
}

// An offset outside 54 to 57 becomes 54 and an axis outside 0 to 2 becomes X. The members are set
// before ShowAxis and ShowOffset because both read them. m_nSign keeps its last choice.
void C802SCaculateOrg::Open(int toolIndex, int offset, int axis) {
    m_nToolIndex = toolIndex;
    m_nOffset = offset >= 54 && offset <= 57 ? offset : 54;
    m_nAxis = axis >= 0 && axis <= 2 ? axis : 0;
    m_nField = 0;
    m_nEdge = 1;
    const CSIMENS802SOffset* table = Table();
    const int number = table ? table->GetToolNumber(toolIndex) : 1;
    const int type = table ? table->GetToolType(toolIndex) : 100;
    m_strToolNumber = " " + Text("TNO") + " : " + std::to_string(number);
    m_strToolType = "     " + Text("TTYPE") + " : " + std::to_string(type);
    m_edge.SetText("1");
    m_edge.Activate();
    m_distance.SetText("0.000");
    m_distance.Deactivate();
    ShowAxis();
    ShowOffset();
    Changed();
}

void C802SCaculateOrg::NextOffset() {
    m_nOffset = m_nOffset >= 57 || m_nOffset < 54 ? 54 : m_nOffset + 1;
    ShowOffset();
    Changed();
}

// The offset value belongs to one axis, so it has to be shown again along with the position and
// tool value.
void C802SCaculateOrg::NextAxis() {
    m_nAxis = (m_nAxis + 1) % 3;
    ShowAxis();
    ShowOffset();
    Changed();
}

// Turns the typed edge into m_nEdge. A number outside 1 to 9 keeps the former edge: with edge 1, a
// typed "12" goes back to "1", and a cursor at 2 is pulled to 1 so that it does not stand beyond
// the shorter text.
void C802SCaculateOrg::ReadEdge() {
    int e = sinumerik::LeadingIntOrZero(m_edge.m_strText);
    if (e < 1 || e > 9) e = m_nEdge;
    m_nEdge = e;
    const int cursor = m_edge.m_nCursor;
    m_edge.m_strText = std::to_string(e);
    m_edge.m_nCursor = std::min(cursor, int(m_edge.m_strText.size()));
}

// Shows and returns the result but stores nothing. With position 100, tool value 5 and distance 20
// the result is 85 for plus, 75 for minus and 80 when the tool is left out.
double C802SCaculateOrg::Calculate() {
    const double p = Position();
    m_strPosition = sinumerik::Formatted("%8.3lf mm   ", p);
    const double m = LeadingDouble(m_distance.m_strText);
    m_distance.m_strText = TrimmedDouble("%8.3lf", m);
    m_distance.m_nCursor = 0;
    // Must come before ToolValue, which looks up m_nEdge and not the typed text.
    ReadEdge();
    const double v = ToolValue();
    m_strValueLabel = " " + Text(m_nAxis == 2 ? "LENGTH" : "RADIUS") + " :";
    m_strToolValue = TrimmedDouble("%9.3lf mm   ", v);
    const double s = m_nSign == 0 ? v : m_nSign == 1 ? -v : 0.0;
    const double r = s + p - m;
    m_strOffsetValue = sinumerik::Formatted("%8.3lf mm   ", r);
    Changed();
    return r;
}

void C802SCaculateOrg::Apply() {
    // The check comes before the cast below, since converting a double outside the range of float
    // is undefined in C++.
    const double r = Calculate();
    // A result beyond single precision is no offset: the stored one stays.
    if (m_nOffset < 54 || m_nOffset > 57 || !g_pStateParams || !sinumerik::FitsFloat(r)) return;
    g_pStateParams->SetSettableOffset(3 * (m_nOffset - 54) + m_nAxis, float(r));
    g_pStateParams->m_updateFlags[0] = 1;
    g_pStateParams->KeepRegisters();
}

void C802SCaculateOrg::NextSign() {
    if (m_nField != 1) return;
    m_nSign = (m_nSign + 1) % 3;
    Changed();
}

// Leaving the edge field takes over the typed edge first, so the tool value shown beside the sign
// belongs to it. The sign field has no input line, so nothing is activated there; in the distance
// field the key moves nothing.
void C802SCaculateOrg::MoveDown() {
    if (m_nField == 0) {
        ReadEdge();
        m_edge.Deactivate();
        m_nField = 1;
        m_strToolValue = TrimmedDouble("%9.3lf", ToolValue());
    } else if (m_nField == 1) {
        m_distance.Activate();
        m_nField = 2;
    }
    Changed();
}

void C802SCaculateOrg::MoveUp() {
    if (m_nField == 1) {
        m_edge.Activate();
        m_nField = 0;
    } else if (m_nField == 2) {
        // Rewrites the distance as a plain number, so any text after its leading number disappears
        // when the field is left.
        m_distance.m_strText = TrimmedDouble("%9.3lf", LeadingDouble(m_distance.m_strText));
        m_distance.Deactivate();
        m_nField = 1;
    }
    Changed();
}

void C802SCaculateOrg::CursorLeft() {
    if (m_nField == 0) m_edge.CursorLeft();
    else if (m_nField == 2) m_distance.CursorLeft();
    Changed();
}

void C802SCaculateOrg::CursorRight() {
    if (m_nField == 0) m_edge.CursorRight();
    else if (m_nField == 2) m_distance.CursorRight();
    Changed();
}

void C802SCaculateOrg::DeleteChar() {
    if (m_nField == 0) m_edge.DeleteChar();
    else if (m_nField == 2) m_distance.DeleteChar();
    Changed();
}

// Typing changes the text only; m_nEdge follows when ReadEdge runs, on moving down or calculating.
void C802SCaculateOrg::InputChar(char c) {
    if (m_nField == 0) m_edge.InsertChar(c);
    else if (m_nField == 2) m_distance.InsertChar(c);
    Changed();
}

// Updates the position alone; an offset value already calculated stays as it was until the next
// calculation.
void C802SCaculateOrg::RefreshPosition() {
    m_strPosition = TrimmedDouble("%8.3lf mm   ", Position());
    Changed();
}
