/*
 * Passes the keys of the area to the model and then refills the rows, the forms or the soft keys
 * from what the model holds. Calls also run the other way: the model has this page as its host and
 * asks it to name a program, switch to the program area, show a message or mark the document as
 * modified. ShowRows and ShowForms write contents, while Refresh picks the visible windows from
 * the model's view.
 */
#include "controllers/sinumerik802d/pages/gui/802DPrgManager.h"

#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgManagerDlgs.h"
#include "machining/document/MachiningDocument.h"
#include "platform/MessageBox.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QPainter>

using sinumerik802d::PrgManager802D;

namespace {
// One sink for the whole program, not one per page. As a local static it is built on the first
// call, so it can be installed before a page exists.
std::function<void(const std::string&)>& NcFileClearSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void C802DPrgManager::SetNcFileClearSink(std::function<void(const std::string& file)> sink) { NcFileClearSink() = std::move(sink); }

C802DPrgManager::C802DPrgManager(CSIEMENS802DCRTDlg& screen) : m_screen(screen) {
    m_list = new C802DRowsDlg(false, this);
    m_cycles = new C802DRowsDlg(true, this);
    m_new = new C802DFileFormDlg(C802DFileFormDlg::kNew, this);
    m_delete = new C802DFileFormDlg(C802DFileFormDlg::kDelete, this);
    m_copy = new C802DFileFormDlg(C802DFileFormDlg::kCopyRename, this);
    m_delete->hide();
    m_copy->hide();
    // The model works on the input fields of the new and copy forms, so those forms must be made
    // first. As a member it is destroyed before the widget base deletes the child windows, so the
    // fields outlive it.
    m_model = std::make_unique<PrgManager802D>(*this, m_new->Field(), m_copy->Field());
    m_model->SetState(g_pStateParams);
}

C802DPrgManager::~C802DPrgManager() = default;

void C802DPrgManager::LayoutPage() {
    for (C802DRowsDlg* rows : {m_list, m_cycles}) {
        rows->Layout();
        rows->setGeometry(0, 0, 455, 289);
    }
    // In front of the list on whole rows: no row shows half of its text under the form's edge.
    for (C802DFileFormDlg* form : {m_new, m_delete, m_copy}) {
        form->Layout();
        // With kRowTop 21 and kRowHeight 15 the form starts at y = 51 and is 105 high, which
        // covers rows 2 to 8 exactly, counted from 0.
        form->setGeometry(50, C802DRowsDlg::kRowTop + 2 * C802DRowsDlg::kRowHeight, 400, 7 * C802DRowsDlg::kRowHeight);
        form->raise();
    }
    Refresh();
}

void C802DPrgManager::LoadTexts() {
    m_model->LoadTexts();
    m_list->SetHeaders(m_model->ListHeader(0), m_model->ListHeader(1), m_model->ListHeader(2), m_model->ListMemoryLine());
    m_cycles->SetHeaders(m_model->CycleHeader(0), m_model->CycleHeader(1), m_model->CycleHeader(2),
                         m_model->CycleMemoryLine());
    ShowForms();
}

void C802DPrgManager::ResetPage() {
    // The store may have changed on the 802S panel or by a project since.
    m_model->SetState(g_pStateParams);
    m_model->Reset();
    ShowRows();
}

// ---- keys: the children repaint themselves, only soft keys refresh the area ---------------------

void C802DPrgManager::KeyUp() { m_model->KeyUp(); ShowRows(); ShowForms(); }
void C802DPrgManager::KeyDown() { m_model->KeyDown(); ShowRows(); ShowForms(); }
// Left and right leave the rows alone and refill just the forms; the page keys below do the
// reverse.
void C802DPrgManager::KeyLeft() { m_model->KeyLeft(); ShowForms(); }
void C802DPrgManager::KeyRight() { m_model->KeyRight(); ShowForms(); }
void C802DPrgManager::KeyPageUp() { m_model->KeyPageUp(); ShowRows(); }
void C802DPrgManager::KeyPageDown() { m_model->KeyPageDown(); ShowRows(); }
void C802DPrgManager::KeyDelete() { m_model->KeyDelete(); ShowForms(); }
void C802DPrgManager::KeyBackspace() { m_model->KeyBackspace(); ShowForms(); }
void C802DPrgManager::KeyChar(int ch) { m_model->KeyChar(ch); ShowForms(); }

void C802DPrgManager::VerticalSoftKey(int n) {
    // The screen refreshes the area after a vertical key (also the PROGRAM area an open switched to).
    m_model->VerticalKey(n);
    ShowRows();
    ShowForms();
}

void C802DPrgManager::HorizontalSoftKey(int n) {
    m_model->HorizontalKey(n);
    ShowRows();
    Refresh();
}

// ---- drawing -------------------------------------------------------------------------------------

void C802DPrgManager::ShowRows() {
    const sinumerik802d::PrgList802D& list = m_model->List();
    for (int r = 0; r < sinumerik802d::PrgList802D::kRows; ++r) {
        const sinumerik802d::ListRow& row = list.Rows()[size_t(r)];
        m_list->SetRow(r, row.name, row.type, row.length);
    }
    // -1 takes the cursor colour off the list when the model shows no cursor.
    m_list->SetCursorRow(list.CursorShown() ? list.CursorRowIndex() : -1);
    const sinumerik802d::CycList802D& cycles = m_model->Cycles();
    for (int r = 0; r < sinumerik802d::CycList802D::kRows; ++r) {
        // Line may give null for a row. Blanks are then written, so that no earlier text stays in
        // it.
        const auto* entry = cycles.Line(r);
        m_cycles->SetRow(r, entry ? entry->name : "", entry ? entry->type : "", entry ? entry->length : "");
    }
    m_cycles->SetCursorRow(cycles.CursorRowIndex());
    // Positions count from 0, so the highest is kEntries - 1.
    m_cycles->SetScroll(sinumerik802d::CycList802D::kEntries - 1, cycles.Selected());
}

// Fills all three forms whichever is visible, so a change of view needs no more than showing the
// right window.
void C802DPrgManager::ShowForms() {
    m_new->ShowNew(m_model->NewTitle(), m_model->NewLabel());
    m_copy->ShowCopy(m_model->CopyForm());
    m_delete->ShowDelete(m_model->DeleteTitle(), m_model->DeleteItem1(), m_model->DeleteItem2(), m_model->DeleteChoice());
}

void C802DPrgManager::Refresh() {
    // Another area has the screen: hide the windows and stop before UpdateSoftKeys, which would
    // write this area's labels over the soft keys of that one.
    if (m_screen.ActiveArea() != kProgramManager) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_list, m_cycles, m_new, m_delete, m_copy})
            CSIEMENS802DCRTDlg::ShowChild(w, 0);
        return;
    }
    UpdateSoftKeys();
    const int view = m_model->ViewState();
    // The list stays visible behind the three forms; just the cycles directory takes its place.
    CSIEMENS802DCRTDlg::ShowChild(m_list, view != PrgManager802D::kCycles);
    CSIEMENS802DCRTDlg::ShowChild(m_cycles, view == PrgManager802D::kCycles);
    CSIEMENS802DCRTDlg::ShowChild(m_new, view == PrgManager802D::kNew);
    CSIEMENS802DCRTDlg::ShowChild(m_delete, view == PrgManager802D::kDelete);
    CSIEMENS802DCRTDlg::ShowChild(m_copy, view == PrgManager802D::kCopy || view == PrgManager802D::kRename);
}

void C802DPrgManager::UpdateSoftKeys() {
    const PrgManager802D::Labels labels = m_model->SoftKeyLabels();
    m_screen.HighlightHorizontalSoftKey(labels.highlight);
    m_screen.HighlightVerticalSoftKey(0, 0, 1);
    for (int n = 1; n <= 8; ++n) {
        // Keys are numbered 1 to 8, the label arrays 0 to 7. A key without a label window is
        // passed over.
        if (CColorStaticST* label = m_screen.VerticalLabel(n)) label->SetText(labels.vertical[size_t(n - 1)]);
        // The model can ask for the horizontal labels to stay as they are; the vertical ones are
        // written all the same.
        if (labels.horizontalUnchanged) continue;
        if (CColorStaticST* label = m_screen.HorizontalLabel(n)) label->SetText(labels.horizontal[size_t(n - 1)]);
    }
}

// ---- what the model asks of the screen -----------------------------------------------------------

void C802DPrgManager::ProgramNamed(const std::string& name) { m_screen.SetProgramName(name); }

void C802DPrgManager::OpenInProgramArea() {
    m_screen.SetActiveArea(kProgram);
    if (C802DAreaPage* program = m_screen.Page(kProgram)) program->ResetProgramCursor();
}

// The kt:: prefix is needed: the bare name would find this method, which would then call itself
// without end.
void C802DPrgManager::MessageBox(const std::string& text) { kt::MessageBox(text); }

void C802DPrgManager::ClearNcFileFlags(const std::string& file) {
    // Calling an empty std::function throws, so without an installed sink the request is dropped.
    if (NcFileClearSink()) NcFileClearSink()(file);
}

void C802DPrgManager::SetProgramModified() {
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetProgramModified(1);
}
