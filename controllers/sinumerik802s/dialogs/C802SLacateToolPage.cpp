#include "controllers/sinumerik802s/dialogs/C802SLacateToolPage.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"
#include "state/StateParams.h"

#include <algorithm>
#include <cstdio>

namespace {
std::string Text(const char* key) { return g_LangCnc.GetValueNoMark("TOOLPAGE", key); }

const char kAxisLetters[3] = {'X', 'Y', 'Z'};
}  // namespace

C802SLacateToolPage::C802SLacateToolPage() {
    m_reference.SetText("0.000");
    m_workOffset.SetText("500");
    m_workOffset.Deactivate();
    LoadTexts();
}

void C802SLacateToolPage::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

void C802SLacateToolPage::LoadTexts() {
    m_strTitle = Text("REFVALUE");
    m_strToolLabel = Text("TNUMBER");
    m_strOfsLabel = Text("OFS");
    m_strAxisLabel = "\n\n " + Text("AXIS") + " " + kAxisLetters[m_nMeasureAxis];
    Changed();
}

double C802SLacateToolPage::Offset(int g, int axis) {
    if (g < 54 || g > 57 || axis < 0 || axis > 2 || !g_pStateParams) return 0.0;
    return double(g_pStateParams->GetSettableOffset(3 * (g - 54) + axis));
}

int C802SLacateToolPage::TypedG() const {
    int g = 0;
    if (!sinumerik::LeadingInt(m_workOffset.m_strText, g) || !ValidG(g)) g = m_nLastG;
    return g;
}

void C802SLacateToolPage::Open(int toolRow, int edge, int typeCode) {
    m_strPosition = sinumerik::Formatted("%7.3lf ", Position(0));
    m_nToolRow = toolRow;
    m_nEdge = edge;
    m_nField = 0;
    const CSIMENS802SOffset* table = g_pStateParams ? &g_pStateParams->m_siemensOffsets : nullptr;
    m_strToolNumber = std::to_string(table ? table->GetToolNumber(toolRow) : 1);
    m_reference.SetText("0.000 ");
    m_strResult = "0.000 ";
    m_workOffset.SetText(std::to_string(m_nLastG));
    m_strOffsetValue = m_nLastG == 500 ? "0.000  " : sinumerik::Formatted("%7.3f ", Offset(m_nLastG, 0));
    // The step below lands on the axis the tool type measures first.
    if (typeCode == 0 || typeCode == 4) m_nMeasureAxis = 1;
    else if (typeCode == 1 || typeCode == 5) m_nMeasureAxis = 0;
    else m_nMeasureAxis = 2;
    NextAxis();
}

void C802SLacateToolPage::NextAxis() {
    m_nMeasureAxis = (m_nMeasureAxis + 1) % 3;
    const int a = m_nMeasureAxis;
    m_workOffset.SetText(std::to_string(m_nLastG));
    m_strOffsetValue = m_nLastG == 500 ? "0.000  " : sinumerik::Formatted("%7.3f ", Offset(m_nLastG, a));
    m_reference.Activate();
    m_workOffset.Deactivate();
    m_bOffsetGrey = 1;
    m_strResultLabel = a == 2 ? " L1" : " R";
    m_strAxisLabel = "\n\n " + Text("AXIS") + " " + kAxisLetters[a];
    m_strPosition = sinumerik::Formatted("\n\n%7.3lf ", Position(a));
    m_nField = 0;
    Changed();
}

double C802SLacateToolPage::Calculate() {
    const int a = m_nMeasureAxis;
    const double p = Position(a);
    m_strPosition = sinumerik::Formatted("\n\n%8.3lf ", p);
    const double r = sinumerik::LeadingDouble(m_reference.m_strText);
    m_reference.m_strText = sinumerik::TrimmedDouble("%9.3lf", r);
    m_reference.m_nCursor = std::min(m_reference.m_nCursor, int(m_reference.m_strText.size()));
    const double o = Offset(TypedG(), a);
    m_strOffsetValue = sinumerik::Formatted("%7.3lf ", o);
    const double l = p - r - o;
    m_strResult = sinumerik::Formatted("%9.3lf ", l);
    Changed();
    return l;
}

void C802SLacateToolPage::StoreResult() {
    const double l = Calculate();
    if (!g_pStateParams) return;
    CSIMENS802SOffset& table = g_pStateParams->m_siemensOffsets;
    const int row = m_nToolRow, edge = m_nEdge;
    if (row < 0 || row >= table.GetToolCount() || row >= CSIMENS802SOffset::kTools || edge < 0 ||
        edge >= table.m_nEdgeCount[size_t(row)] || edge >= CSIMENS802SOffset::kEdges)
        return;
    static const int kColumns[3] = {CSIMENS802SOffset::L3_GEOMETRY, CSIMENS802SOffset::L2_GEOMETRY,
                                    CSIMENS802SOffset::L1_GEOMETRY};
    table.m_dLength[size_t(row)][size_t(edge)][size_t(kColumns[m_nMeasureAxis])] = l;
    g_pStateParams->m_updateFlags[1] = 1;
    g_pStateParams->KeepSiemensOffsets();
}

void C802SLacateToolPage::NormaliseWorkOffset() {
    const int cursor = m_workOffset.m_nCursor;
    m_workOffset.m_strText = std::to_string(TypedG());
    m_workOffset.m_nCursor = std::min(cursor, int(m_workOffset.m_strText.size()));
}

void C802SLacateToolPage::RefreshPosition() {
    m_strPosition = sinumerik::Formatted("\n\n%7.3lf ", Position(m_nMeasureAxis));
    NormaliseWorkOffset();
    Changed();
}

void C802SLacateToolPage::MoveDown() {
    if (m_nField != 0) return;
    m_reference.m_strText = sinumerik::TrimmedDouble("%9.3lf", sinumerik::LeadingDouble(m_reference.m_strText));
    m_reference.Deactivate();
    m_workOffset.Activate();
    m_nField = 1;
    Changed();
}

void C802SLacateToolPage::MoveUp() {
    if (m_nField != 1) return;
    const int g = TypedG();
    m_workOffset.SetText(std::to_string(g));
    m_workOffset.Deactivate();
    m_nLastG = g;
    m_reference.Activate();
    m_nField = 0;
    Changed();
}

void C802SLacateToolPage::CursorLeft() {
    (m_nField ? m_workOffset : m_reference).CursorLeft();
    Changed();
}

void C802SLacateToolPage::CursorRight() {
    (m_nField ? m_workOffset : m_reference).CursorRight();
    Changed();
}

void C802SLacateToolPage::DeleteChar() {
    (m_nField ? m_workOffset : m_reference).DeleteChar();
    Changed();
}

void C802SLacateToolPage::InputChar(char c) {
    (m_nField ? m_workOffset : m_reference).InsertChar(c);
    Changed();
}
