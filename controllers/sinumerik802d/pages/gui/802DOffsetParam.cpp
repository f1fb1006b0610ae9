/*
 * Connects the models of the OFFSET/PARAM area with the windows that show them. A key or soft key
 * goes to m_model, which calls back through the host methods to work on the tool list, the tool
 * edge or the zero offsets; ShowValues then copies the result into the window of the current page
 * state. Refresh decides which windows are visible and is the place where the tool and zero offset
 * models get the current g_pStateParams again. Binding in the constructor has to come before any
 * key, because the models edit the windows' own fields.
 */
#include "controllers/sinumerik802d/pages/gui/802DOffsetParam.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "controllers/sinumerik802d/pages/gui/802DManagerViews.h"
#include "controllers/sinumerik802d/pages/gui/802DOffsetParamDlgs.h"
#include "machining/document/MachiningDocument.h"
#include "platform/MessageBox.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

using sinumerik802d::AreaKey;
using sinumerik802d::OffsetParam802D;

// Each model is created with this page as its host, then its window is created as a child and the
// window's fields are bound to the model. The windows start hidden; Refresh shows the one that
// fits the page state.
C802DOffsetParam::C802DOffsetParam(CSIEMENS802DCRTDlg& screen) : m_screen(screen) {
    m_model = std::make_unique<OffsetParam802D>(*this, g_pStateParams);
    m_toolList = std::make_unique<sinumerik802d::ToolList802D>(*this, g_pStateParams);
    m_tools = new C802DToolTableDlg(this);
    m_toolList->Bind(m_tools->Fields());
    m_tools->hide();
    m_toolEdge = std::make_unique<sinumerik802d::ToolEdge802D>(*this, g_pStateParams);
    m_edgeWindow = new C802DTTableExtDlg(this);
    m_toolEdge->Bind(m_edgeWindow->Fields());
    m_edgeWindow->hide();
    m_zero = std::make_unique<sinumerik802d::ZeroOffsets802D>(*this, g_pStateParams);
    m_orgOfs = new C802DOrgOfsDlg(this);
    m_zero->Bind(m_orgOfs->Cells());
    m_orgOfs->hide();
    m_rParams = new C802DRParamDlg(this);
    m_setData = new C802DSetDataDlg(this);
    // The callback uses m_timer, which is assigned only when the C802DTimerDlg constructor has
    // returned, so it must not run during that construction. Inside it, m_model->m_timer is the
    // time data and m_timer is the window.
    m_timer = new C802DTimerDlg([this] {
        m_model->m_timer.MinutePassed();
        m_timer->ShowTimes(m_model->m_timer.Times(g_pStateParams));
    }, this);
    m_workArea = new C802DWorkSectDlg(this);
    m_strip = new C802DNewToolDlg(this);
    m_deleteStrip = new C802DDeleteToolDlg(this);
    m_model->SetState(g_pStateParams);
    m_model->m_rParams.Bind(m_rParams->Fields());
    m_model->m_setData.Bind(m_setData->Fields().data());
    m_model->m_timer.Bind(m_timer->Fields().data());
    // Bind wants the lower and the upper limits as two separate arrays, so the four rows are split
    // here; entry r of both arrays belongs to the same row.
    std::array<sinumerik802d::Field802D*, 4> minimum{}, maximum{};
    for (int r = 0; r < 4; ++r) {
        minimum[size_t(r)] = m_workArea->Minimum(r);
        maximum[size_t(r)] = m_workArea->Maximum(r);
    }
    m_model->m_workArea.Bind(minimum, maximum);
    m_model->m_strip.Bind(m_strip->Field());
    // The list type is spelled out because the pointers have different classes and a plain braced
    // list would give the loop no common type.
    for (QWidget* w : std::initializer_list<QWidget*>{m_rParams, m_setData, m_timer, m_workArea, m_strip, m_deleteStrip})
        w->hide();
}

// The unique_ptr members are destroyed before the QWidget base deletes its child windows, so the
// models go while the fields bound to them still exist.
C802DOffsetParam::~C802DOffsetParam() = default;

// The page windows share one rectangle and lie over each other, which works because Refresh picks
// them by page state. The two strips are smaller and lie on top; they are hidden here and stay so
// until the next Refresh.
void C802DOffsetParam::LayoutPage() {
    for (QWidget* w : std::initializer_list<QWidget*>{m_tools, m_orgOfs, m_rParams, m_setData, m_timer, m_workArea})
        w->setGeometry(0, 0, 455, 290);
    m_edgeWindow->setGeometry(0, 0, 455, 290);
    m_tools->Layout();
    m_edgeWindow->Layout();
    m_orgOfs->Layout();
    m_rParams->Layout();
    m_setData->Layout();
    m_timer->Layout();
    m_workArea->Layout();
    m_strip->setGeometry(20, 100, 425, 40);
    m_strip->hide();
    m_deleteStrip->Layout();
    m_deleteStrip->move(15, 100);
    m_deleteStrip->hide();
}

// The R parameters and the timers also get their values again at once, whatever the page state;
// the other windows get theirs from ShowValues.
void C802DOffsetParam::LoadTexts() {
    m_tools->LoadTexts();
    m_edgeWindow->LoadTexts();
    m_orgOfs->LoadTexts();
    m_rParams->LoadTexts();
    m_setData->LoadTexts();
    m_timer->LoadTexts();
    m_workArea->LoadTexts();
    m_strip->LoadTexts();
    m_deleteStrip->LoadTexts();
    m_rParams->Show(m_model->m_rParams);
    m_timer->ShowTimes(m_model->m_timer.Times(g_pStateParams));
}

// The model acts first, calling back into ToolPageDo where a page model has to do the work, and
// the window is filled from the result. On the zero offset page the soft key labels are also
// rebuilt after each key; elsewhere they wait for Refresh.
void C802DOffsetParam::Key(AreaKey key, int ch) {
    m_model->Key(key, ch);
    ShowValues();
    if (m_model->m_pageState == OffsetParam802D::kZeroOffsets) UpdateSoftKeys();
}

// A horizontal key can change the page, so the full Refresh runs to switch windows and labels as
// well as values.
void C802DOffsetParam::HorizontalSoftKey(int n) {
    m_model->HorizontalKey(n);
    Refresh();
}

void C802DOffsetParam::VerticalSoftKey(int n) {
    // The state before the key tells entering a strip page from staying on it. Setup runs only on
    // entry; a further vertical key that leaves the state as it was does not set the strip up
    // again.
    const int before = m_model->m_pageState;
    m_model->VerticalKey(n);
    if (m_model->ShowsStrip() && m_model->m_pageState != before) m_strip->Setup(m_model->m_strip.m_type, 375, 100);
    // The screen refreshes the area after a vertical key; a hand-over to POSITION refreshes that one.
    ShowValues();
}

// Fills windows but does not show or hide them. The tool list test stands apart from the else
// chain, so the list can be filled in the same pass as the strip that lies over it.
void C802DOffsetParam::ShowValues() {
    const int s = m_model->m_pageState;
    if (m_model->ShowsToolList()) m_tools->Show(*m_toolList);
    if (s == OffsetParam802D::kEdgeData) m_edgeWindow->Show(*m_toolEdge);
    if (s == OffsetParam802D::kZeroOffsets) m_orgOfs->Show(*m_zero);
    if (s == OffsetParam802D::kRParams) m_rParams->Show(m_model->m_rParams);
    else if (s == OffsetParam802D::kSetData) m_setData->Repaint();
    else if (s == OffsetParam802D::kTimers) m_timer->Repaint();
    else if (s == OffsetParam802D::kWorkArea) m_workArea->Show(m_model->m_workArea);
    else if (m_model->ShowsStrip()) m_strip->Field()->update();
}

void C802DOffsetParam::Refresh() {
    // With another area active, this page hides all its windows and returns before UpdateSoftKeys;
    // otherwise it would write its labels over those of the active area.
    if (m_screen.ActiveArea() != kOffsetParam) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_tools, m_edgeWindow, m_orgOfs, m_rParams, m_setData, m_timer,
                                                          m_workArea, m_strip, m_deleteStrip})
            CSIEMENS802DCRTDlg::ShowChild(w, 0);
        return;
    }
    UpdateSoftKeys();
    const int s = m_model->m_pageState;
    // The table may have changed elsewhere (the 802S tool window, measuring, a project).
    m_toolList->SetState(g_pStateParams);
    if (m_model->ShowsToolList()) m_toolList->Refresh();
    CSIEMENS802DCRTDlg::ShowChild(m_tools, m_model->ShowsToolList());
    m_toolEdge->SetState(g_pStateParams);
    if (s == OffsetParam802D::kEdgeData) m_toolEdge->Refresh();
    CSIEMENS802DCRTDlg::ShowChild(m_edgeWindow, s == OffsetParam802D::kEdgeData);
    m_zero->SetState(g_pStateParams);
    if (s == OffsetParam802D::kZeroOffsets) {
        m_zero->RefreshPositions();
        // Typed cells stay through the page's own soft keys; showing the page again fills the table.
        if (!m_orgOfs->isVisibleTo(this)) m_zero->RefreshTable();
    }
    CSIEMENS802DCRTDlg::ShowChild(m_orgOfs, s == OffsetParam802D::kZeroOffsets);
    CSIEMENS802DCRTDlg::ShowChild(m_rParams, s == OffsetParam802D::kRParams);
    CSIEMENS802DCRTDlg::ShowChild(m_setData, s == OffsetParam802D::kSetData);
    CSIEMENS802DCRTDlg::ShowChild(m_workArea, s == OffsetParam802D::kWorkArea);
    if (s == OffsetParam802D::kTimers) m_timer->ShowTimes(m_model->m_timer.Times(g_pStateParams));
    CSIEMENS802DCRTDlg::ShowChild(m_timer, s == OffsetParam802D::kTimers);
    // The strip overlaps the page windows, which are its siblings, so it must be raised to be
    // seen. The move also replaces the x position of 20 from LayoutPage with 10.
    if (m_model->ShowsStrip()) {
        m_strip->move(10, 100);
        m_strip->raise();
    }
    CSIEMENS802DCRTDlg::ShowChild(m_strip, m_model->ShowsStrip());
    // The question is fetched from the model on each refresh while it is being asked, so the text
    // follows the model's current state.
    if (m_model->AsksDelete()) {
        m_deleteStrip->ShowQuestion(m_model->DeleteQuestion());
        m_deleteStrip->raise();
    }
    CSIEMENS802DCRTDlg::ShowChild(m_deleteStrip, m_model->AsksDelete());
    ShowValues();
}

// Soft keys count from 1 and the label arrays from 0, so key 3 takes entry 2. A highlight of 0
// leaves the horizontal highlight as it is, and a key without a label widget is skipped.
void C802DOffsetParam::UpdateSoftKeys() {
    const OffsetParam802D::Labels labels = m_model->SoftKeyLabels();
    if (labels.highlight > 0) m_screen.HighlightHorizontalSoftKey(labels.highlight);
    if (labels.clearVertical) m_screen.HighlightVerticalSoftKey(0, 0, 1);
    for (int n = 1; n <= 8; ++n) {
        if (CColorStaticST* label = m_screen.VerticalLabel(n)) label->SetText(labels.vertical[size_t(n - 1)]);
        if (CColorStaticST* label = m_screen.HorizontalLabel(n)) label->SetText(labels.horizontal[size_t(n - 1)]);
    }
}

// ---- what the model asks of the screen -----------------------------------------------------------------

std::string C802DOffsetParam::Text(const char* key) const { return g_LangMain.GetValueNoMark("802DDLG", key); }

// Here the caller names the language section; the form with one argument is fixed to 802DDLG.
std::string C802DOffsetParam::Text(const char* section, const char* key) const {
    return g_LangMain.GetValueNoMark(section, key);
}

// Sends one operation of the model to the page model it is meant for. Zero offsets and tool edge
// are split off first, so any other page value ends at the tool list. Operations and keys that the
// list does not handle, such as kSelect, are ignored.
void C802DOffsetParam::ToolPageDo(sinumerik802d::ToolPage page, sinumerik802d::ToolPageOp op, AreaKey key, int ch) {
    using Op = sinumerik802d::ToolPageOp;
    if (page == sinumerik802d::ToolPage::kZero) {
        ZeroOffsetsDo(op, key, ch);
        return;
    }
    if (page == sinumerik802d::ToolPage::kEdge) {
        ToolEdgeDo(op, key, ch);
        return;
    }
    sinumerik802d::ToolList802D& l = *m_toolList;
    switch (op) {
    case Op::kKey:
        switch (key) {
        case AreaKey::kUp: l.LineUp(); break;
        case AreaKey::kDown: l.LineDown(); break;
        case AreaKey::kLeft: l.ColumnLeft(); break;
        case AreaKey::kRight: l.ColumnRight(); break;
        case AreaKey::kPageUp: l.PageUp(); break;
        case AreaKey::kPageDown: l.PageDown(); break;
        case AreaKey::kBackspace: l.Backspace(); break;
        case AreaKey::kDelete: l.DeleteChar(); break;
        case AreaKey::kChar: l.InsertChar(ch); break;
        default: break;
        }
        break;
    case Op::kRefresh: l.Refresh(); break;
    case Op::kNextEdge: l.NextEdge(); break;
    case Op::kPreviousEdge: l.PreviousEdge(); break;
    case Op::kNewEdge: l.NewEdge(); break;
    case Op::kResetEdgeRadii: l.ResetEdgeRadii(); break;
    default: break;
    }
}

// Page up and page down have no case here and do nothing, unlike in the tool list.
void C802DOffsetParam::ToolEdgeDo(sinumerik802d::ToolPageOp op, AreaKey key, int ch) {
    using Op = sinumerik802d::ToolPageOp;
    sinumerik802d::ToolEdge802D& e = *m_toolEdge;
    switch (op) {
    case Op::kKey:
        switch (key) {
        case AreaKey::kUp: e.FieldUp(); break;
        case AreaKey::kDown: e.FieldDown(); break;
        case AreaKey::kLeft: e.FieldLeft(); break;
        case AreaKey::kRight: e.FieldRight(); break;
        case AreaKey::kBackspace: e.Backspace(); break;
        case AreaKey::kDelete: e.DeleteChar(); break;
        case AreaKey::kChar: e.InsertChar(ch); break;
        default: break;
        }
        break;
    case Op::kShowTool:
        // The edge page follows the tool under the list's cursor. The state is set first so that
        // the index is looked up in the current tool table.
        e.SetState(g_pStateParams);
        e.ShowTool(m_toolList->ToolIndex());
        break;
    case Op::kRefresh: e.Refresh(); break;
    case Op::kNextEdge: e.NextEdge(); break;
    case Op::kPreviousEdge: e.PreviousEdge(); break;
    case Op::kNewEdge: e.NewEdge(); break;
    case Op::kResetEdge: e.ResetEdge(); break;
    default: break;
    }
}

// Refreshes both tool models whatever page is shown, where Refresh limits itself to the visible
// one; ShowValues then redraws only what the page state shows.
void C802DOffsetParam::RefreshToolPages() {
    m_toolList->SetState(g_pStateParams);
    m_toolList->Refresh();
    m_toolEdge->SetState(g_pStateParams);
    m_toolEdge->Refresh();
    ShowValues();
}

// Refreshing the table and refreshing the positions are separate operations because refilling the
// table replaces typed cells, while new positions leave them alone.
void C802DOffsetParam::ZeroOffsetsDo(sinumerik802d::ToolPageOp op, AreaKey key, int ch) {
    using Op = sinumerik802d::ToolPageOp;
    sinumerik802d::ZeroOffsets802D& z = *m_zero;
    switch (op) {
    case Op::kKey:
        switch (key) {
        case AreaKey::kUp: z.CellUp(); break;
        case AreaKey::kDown: z.CellDown(); break;
        case AreaKey::kLeft: z.CellLeft(); break;
        case AreaKey::kRight: z.CellRight(); break;
        case AreaKey::kBackspace: z.Backspace(); break;
        case AreaKey::kDelete: z.DeleteChar(); break;
        case AreaKey::kChar: z.InsertChar(ch); break;
        default: break;
        }
        break;
    case Op::kNextAxis: z.NextAxis(); break;
    case Op::kActivate: z.ActivateOffsets(); break;
    case Op::kRefreshTable: z.RefreshTable(); break;
    case Op::kRefreshPositions: z.RefreshPositions(); break;
    default: break;
    }
}

std::array<double, 3> C802DOffsetParam::CurrentPosition() const { return m_screen.CurrentPosition(); }

std::array<double, 3> C802DOffsetParam::MachinePosition() const { return m_screen.MachinePosition(); }

void C802DOffsetParam::SetCurrentPosition(const std::array<double, 3>& xyz) { m_screen.SetCurrentPosition(xyz); }

void C802DOffsetParam::Message(const std::string& text) {
    AddOutputMessage(text, 1);
    kt::MessageBox(text, {}, kt::MB_OK);
}

void C802DOffsetParam::Warning(const std::string& text) {
    AddOutputWarning(text, 1, 0);
    kt::MessageBox(text, {}, kt::MB_OK);
}

// Without a current document there is nothing to mark, and the call does nothing.
void C802DOffsetParam::ProgramModified() {
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetProgramModified(1);
}

// The area is switched before the page is looked up, so the switch stands even if the page or its
// JOG menu has another type; then only the menu state stays unset.
void C802DOffsetParam::ToPositionJog(int menuState) {
    m_screen.SetActiveArea(kPosition);
    auto* position = dynamic_cast<C802DMPostion*>(m_screen.Page(kPosition));
    if (!position) return;
    if (auto* jog = dynamic_cast<C802DJogMenu*>(position->ManagerOfMode(0))) jog->Get().m_menuState = menuState;
}

// The page is looked up again because ToPositionJog returns nothing. The menu state is set before
// the window opens, and C802DPositionWindows is a temporary that lives just for this call.
void C802DOffsetParam::OpenToolMeasuring(int tool, int edge) {
    ToPositionJog(C802DManagerJOG::kMeasureTool);
    if (auto* position = dynamic_cast<C802DMPostion*>(m_screen.Page(kPosition)))
        C802DPositionWindows(*position, m_screen).OpenToolMeasure(tool, edge);
}

void C802DOffsetParam::OpenWorkpieceMeasuring() { ToPositionJog(C802DManagerJOG::kMeasureWorkpiece); }

void C802DOffsetParam::ReportError(const std::string& text) {
    AddOutputError(text, 1, 0);
    kt::MessageBox(text, {}, kt::MB_OK);
}

// Differs from Warning only in the last argument of AddOutputWarning, 2 instead of 0, so the two
// are not interchangeable.
void C802DOffsetParam::ReportWarning(const std::string& text) {
    AddOutputWarning(text, 1, 2);
    kt::MessageBox(text, {}, kt::MB_OK);
}
