/*
 * Keeps six input lines in step with six consecutive entries of the zero-offset table, entries 0
 * to 5 on page 0 and 6 to 11 on page 1. An edit key changes the active line, then Store parses its
 * text and writes the table entry. Moves go through Go, which reloads all six lines from the
 * table, so text that Store refused is dropped there. Without a controller state the lines show
 * zero and edits are stored nowhere.
 */
#include "controllers/sinumerik802s/dialogs/C802SOriginSetDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/dialogs/SinumerikDialogHost.h"
#include "state/StateParams.h"

using sinumerik::LeadingDouble;
using sinumerik::TrimmedDouble;

C802SOriginSetDlg::C802SOriginSetDlg() {
    for (auto& line : m_lines) {
        line.SetText("0.000");
        line.Deactivate();
    }
    m_lines[0].Activate();
    RefreshValues();
}

void C802SOriginSetDlg::Changed() {
    if (m_host) m_host->Changed(kTemplateId);
}

void C802SOriginSetDlg::SetSoftKeys() {
    if (!m_host) return;
    auto text = [](const char* key) { return g_LangCnc.GetValueNoMark("802OriginSetDlg", key); };
    m_host->SetSoftKeyText(1, "");
    m_host->SetSoftKeyText(2, text("MEASURE"));
    m_host->SetSoftKeyText(3, "");
    m_host->SetSoftKeyText(4, text("PROGRAM"));
    m_host->SetSoftKeyText(5, text("SUM"));
}

// Two numbers per page: column 1 of page 1 gives 54 + 2 + 1, "G57".
std::string C802SOriginSetDlg::ColumnName(int column) const { return "G" + std::to_string(54 + 2 * m_nPage + column); }

void C802SOriginSetDlg::RefreshValues() {
    for (int i = 0; i < 6; ++i) {
        const float value = g_pStateParams ? g_pStateParams->GetSettableOffset(6 * m_nPage + i) : 0.0f;
        m_lines[size_t(i)].Clear();
        m_lines[size_t(i)].m_strText = TrimmedDouble("%9.3f", double(value));
    }
    Changed();
}

void C802SOriginSetDlg::Store() {
    if (!g_pStateParams) return;
    const double typed = LeadingDouble(m_lines[size_t(m_nActive)].m_strText);
    // A number beyond single precision is no offset: the stored one stays.
    if (!sinumerik::FitsFloat(typed)) return;
    const float v = float(typed);
    // Compared after the cast to float, the precision the table holds. An edit that leaves the
    // number equal, such as "5" to "5.0", sets no update flag and writes no registers.
    if (g_pStateParams->GetSettableOffset(ActiveEntry()) == v) return;
    g_pStateParams->SetSettableOffset(ActiveEntry(), v);
    // The next NC START translates again; the file holds the offset at once, so a killed
    // program keeps it.
    g_pStateParams->m_updateFlags[0] = 1;
    g_pStateParams->KeepRegisters();
}

void C802SOriginSetDlg::InputChar(char c) {
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) return;
    m_lines[size_t(m_nActive)].InsertChar(c);
    Store();
    Changed();
}

void C802SOriginSetDlg::DeleteChar() {
    m_lines[size_t(m_nActive)].DeleteChar();
    Store();
    Changed();
}

void C802SOriginSetDlg::CursorRight() {
    m_lines[size_t(m_nActive)].CursorRight();
    Changed();
}

void C802SOriginSetDlg::CursorLeft() {
    m_lines[size_t(m_nActive)].CursorLeft();
    Changed();
}

void C802SOriginSetDlg::Go(int field, int page) {
    auto& left = m_lines[size_t(m_nActive)];
    left.m_strText = TrimmedDouble("%9.3lf", LeadingDouble(left.m_strText));
    left.Deactivate();
    m_nActive = field;
    m_nPage = page;
    m_lines[size_t(field)].m_nCursor = 0;
    m_lines[size_t(field)].Activate();
    // Comes last because the refresh picks its entries by the page set above.
    RefreshValues();
}

void C802SOriginSetDlg::MoveUp() {
    if (Shifted()) {
        if (m_nPage == 1) Go(0, 0);
    } else if (m_nActive > 0) {
        Go(m_nActive - 1, m_nPage);
    } else if (m_nPage == 1) {
        Go(3, 0);
    }
}

void C802SOriginSetDlg::MoveDown() {
    if (Shifted()) {
        if (m_nPage == 0) Go(0, 1);
    } else if (m_nActive < 5) {
        Go(m_nActive + 1, m_nPage);
    } else if (m_nPage == 0) {
        Go(0, 1);
    }
}
