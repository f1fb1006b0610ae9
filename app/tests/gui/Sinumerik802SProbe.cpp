// The 802S panel's program name and program editor as the program's tests see them, kept apart
// so that those tests need none of the panel's headers.
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "controllers/sinumerik802s/pages/SIEMENS802SPRGPage.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <array>
#include <string>

namespace {

CSIEMENS802SPRGPage* ProgramPage() {
    CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
    return panel ? dynamic_cast<CSIEMENS802SPRGPage*>(panel->Page(CSinumerikAreaPage::kProgram)) : nullptr;
}

CSIEMENS802SPrgRichEdit* ProgramEditor() {
    CSIEMENS802SPRGPage* page = ProgramPage();
    return page ? page->Editor() : nullptr;
}

}  // namespace

// A click on the panel's RESET key.
void PressSinumerik802SReset() {
    if (CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance()) panel->OnResetKey();
}

// The program name on the panel's status line; "?" without a panel.
std::string Sinumerik802SProgramName() {
    CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
    CColorStaticST* field = panel ? panel->Field(sinumerik::kProgramNameId) : nullptr;
    return field ? field->GetText() : "?";
}

void SetSinumerik802SProgramName(const std::string& name) {
    CSIEMENS802SCRTDlg* panel = CSIEMENS802SCRTDlg::Instance();
    if (CColorStaticST* field = panel ? panel->Field(sinumerik::kProgramNameId) : nullptr) field->SetText(name);
}

// The program editor's cursor line, column and top line; -1s without a panel.
std::array<int, 3> Sinumerik802SProgramCursor() {
    CSIEMENS802SPrgRichEdit* editor = ProgramEditor();
    if (!editor) return {-1, -1, -1};
    return {editor->m_nCursorLine, editor->m_nCursorColumn, editor->m_nTopLine};
}

void SetSinumerik802SProgramCursor(int line, int column, int top) {
    if (CSIEMENS802SPrgRichEdit* editor = ProgramEditor()) {
        editor->m_nCursorLine = line;
        editor->m_nCursorColumn = column;
        editor->m_nTopLine = top;
    }
}

// The program selected for the run deleted with the directory's Delete and OK; false when there
// is none to delete or it stays selected.
bool DeleteSinumerik802SSelectedProgram() {
    CSIEMENS802SPRGPage* page = ProgramPage();
    CStateParams* state = g_pStateParams;
    if (!page || !state || state->m_selectedProgram < 0) return false;
    C802SPrgListDlg& list = page->ProgramList();
    while (list.SelectedIndex() > state->m_selectedProgram && list.m_nCurRow + list.m_nTopRow > 0) list.MoveUp(0);
    for (int i = 0; i < state->m_programCount && list.SelectedIndex() < state->m_selectedProgram; ++i) list.MoveDown(0);
    if (list.SelectedIndex() != state->m_selectedProgram) return false;
    page->m_nScreen = CSIEMENS802SPRGPage::kList;
    page->m_bSecondRow = 1;
    page->OnSoftKey(3);
    page->OnSoftKey(5);
    return state->m_selectedProgram < 0;
}
