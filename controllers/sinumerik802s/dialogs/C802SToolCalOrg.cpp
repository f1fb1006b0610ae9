/*
 * Keeps the state behind the tool choice for measuring a zero offset. Setup turns a field of the
 * zero-offset page into a target offset and axis and reads two X values, the key methods edit the
 * tool number, and CheckTool looks that number up in the controller's offset table. Setup comes
 * first, since CheckTool hands back the target stored there. Edits and Setup end in a repaint
 * request, which is dropped while no host is set.
 */
#include "controllers/sinumerik802s/dialogs/C802SToolCalOrg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

namespace {
std::string Text(const char* key) { return g_LangCnc.GetValueNoMark("C802SToolCalOrg", key); }

void Report(const std::string& text) {
    AddOutputError(text, 1, 0);
    kt::MessageBox(text, {}, kt::MB_OK);
}
}  // namespace

C802SToolCalOrg::C802SToolCalOrg() { m_tool.SetText("1"); }

void C802SToolCalOrg::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

void C802SToolCalOrg::Setup(int page, int field) {
    m_tool.SetText("1");
    m_tool.Activate();
    page = page == 1 ? 1 : 0;
    m_nOffset = 54;
    if (field >= 0 && field <= 5) {
        // Fields 0 to 2 are the axes of the page's first offset, 3 to 5 those of its second. Page
        // 1, field 4 gives 54 + 2 + 1 = 57 and axis 4 % 3 = 1.
        m_nOffset = 54 + 2 * page + (field >= 3 ? 1 : 0);
        m_nAxis = field % 3;
    }
    for (int c = 0; c < 2; ++c) {
        const int g = 2 * page + c;
        m_strColumns[size_t(c)] = "G" + std::to_string(54 + g);
        // Each offset takes three values with X first, so G56 (g = 2) reads index 6.
        const float x = g_pStateParams ? g_pStateParams->GetSettableOffset(3 * g) : 0.0f;
        m_strValues[size_t(c)] = sinumerik::TrimmedDouble("%9.3lf", double(x));
    }
    Changed();
}

int C802SToolCalOrg::CheckTool(int& offset, int& axis) {
    offset = m_nOffset;
    axis = m_nAxis;
    int number = 0;
    // A number beyond int is no tool of the table (whose numbers stop at 32000).
    if (!sinumerik::LeadingInt(m_tool.m_strText, number)) number = sinumerik::LeadingIntOrZero(m_tool.m_strText);
    const CSIMENS802SOffset* table = g_pStateParams ? &g_pStateParams->m_siemensOffsets : nullptr;
    const int index = table ? table->FindTool(number) : -1;
    if (index < 0) {
        // The language text is an editable file: it fills a format only through the safe formatter.
        Report(kt::FormatText(Text("TOOLNOTFOUND"), {number}));
        return -1;
    }
    const int type = table->GetToolType(index);
    // Only types 100 to 199 go on to the calculation; the target has been handed out by then.
    if (type < 100 || type > 199) {
        Report(Text("XAXISCANNTWORK"));
        return -1;
    }
    return index;
}

void C802SToolCalOrg::InputChar(char c) {
    m_tool.InsertChar(c);
    Changed();
}

void C802SToolCalOrg::DeleteChar() {
    m_tool.DeleteChar();
    Changed();
}

void C802SToolCalOrg::CursorRight() {
    m_tool.CursorRight();
    Changed();
}

void C802SToolCalOrg::CursorLeft() {
    m_tool.CursorLeft();
    Changed();
}
