/*
 * Forwards paging and cursor keys to a program text window and turns its cursor line into the
 * start of the next run. StartBlockSearch stores that line in the shared state, and RestoreCursor
 * reads it back from there.
 */
#include "controllers/sinumerik802d/pages/gui/802DPrgBlkSearchDlg.h"

#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "state/StateParams.h"

C802DPrgBlkSearchDlg::C802DPrgBlkSearchDlg(C802DMPostion* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
    m_view = new CSIEMENS802SPrgRichEdit(this);
}

void C802DPrgBlkSearchDlg::Layout() { m_view->SetWindowPosSize(0, 0, 520, 288); }

void C802DPrgBlkSearchDlg::PageUp() { m_view->LineUp(1); }
void C802DPrgBlkSearchDlg::PageDown() { m_view->LineDown(1); }
void C802DPrgBlkSearchDlg::LineUp() { m_view->LineUp(0); }
void C802DPrgBlkSearchDlg::LineDown() { m_view->LineDown(0); }
void C802DPrgBlkSearchDlg::CursorLeft() { m_view->CursorLeft(); }
void C802DPrgBlkSearchDlg::CursorRight() { m_view->CursorRight(); }

void C802DPrgBlkSearchDlg::ResetCursor() { m_view->ResetCursor(); }

void C802DPrgBlkSearchDlg::StartBlockSearch() {
    const int line = m_view->m_nCursorLine;
    // Without the shared state no search is requested, but the owner still marks the line.
    if (CStateParams* state = g_pStateParams) {
        state->m_blockSearch = 1;
        state->m_blockNumber = line;
        state->LocateSearchBlock(line);
    }
    if (m_owner) m_owner->MarkProgramLine(line);
}

void C802DPrgBlkSearchDlg::RestoreCursor() {
    m_view->SetCursorLine(g_pStateParams ? g_pStateParams->m_blockNumber.load() : 0);
    m_view->Redraw();
}
