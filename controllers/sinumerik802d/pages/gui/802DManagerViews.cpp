/*
 * Carries a mode manager's requests to the real windows: a call ends at a page window, at the
 * controller screen or at the current machining document. Windows, views and keys arrive as enum
 * values, and the switches here turn each value into the matching widget or method. The form pages
 * that share one set of editing keys go through a single template. Document values are looked up
 * through the current document on each call, so the calls have a defined outcome when no document
 * is open. Nothing is stored here between calls.
 */
#include "controllers/sinumerik802d/pages/gui/802DManagerViews.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/pages/gui/802DBlockPrgDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DMDADlg.h"
#include "controllers/sinumerik802d/pages/gui/802DMeasureDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DMPostion.h"
#include "controllers/sinumerik802d/pages/gui/802DOffsetParam.h"
#include "controllers/sinumerik802d/pages/gui/802DPostionDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgBlkSearchDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgSearchDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DWheelSelDlg.h"
#include "machining/document/MachiningDocument.h"
#include "platform/MessageBox.h"
#include "state/OutputMessages.h"
#include "state/ControllerGlobals.h"
#include "ui/ColorStaticST.h"

std::string C802DPositionWindows::Text(const char* section, const char* key) const {
    return g_LangMain.GetValueNoMark(section, key);
}

// A null label is skipped, so a text for a key position without a label is dropped.
void C802DPositionWindows::SetLabel(bool vertical, int n, const std::string& text) {
    if (CColorStaticST* label = vertical ? m_screen.VerticalLabel(n) : m_screen.HorizontalLabel(n)) label->SetText(text);
}

void C802DPositionWindows::HighlightHorizontal(int n) { m_screen.HighlightHorizontalSoftKey(n); }

void C802DPositionWindows::HighlightVertical(int n, int on, int clearOthers) {
    m_screen.HighlightVerticalSoftKey(n, on, clearOthers);
}

// The pointer stays null for an unlisted value and for a window the page has not created yet,
// since the page's pointers start as null. In both cases the call does nothing.
void C802DPositionWindows::Show(Window window, bool show) {
    QWidget* w = nullptr;
    switch (window) {
    case kPositionDisplay: w = m_page.PositionDisplay(); break;
    case kBlockDisplay: w = m_page.BlockDisplay(); break;
    case kBlockSearch: w = m_page.BlockSearch(); break;
    case kSearch: w = m_page.SearchDialog(); break;
    case kMda: w = m_page.MdaPage(); break;
    case kJogSettings: w = m_page.JogSettings(); break;
    case kHandWheel: w = m_page.WheelSelection(); break;
    case kMeasureTool: w = m_page.ToolMeasuring(); break;
    case kMeasureWorkpiece: w = m_page.WorkpieceMeasuring(); break;
    default: break;
    }
    if (w) CSIEMENS802DCRTDlg::ShowChild(w, show ? 1 : 0);
}

// The reference is taken before the switch, so the position display must exist whichever view is
// asked for. A value outside the four views reads as 0.
int C802DPositionWindows::ViewValue(View view) const {
    const C802DPostionDlg& d = *m_page.PositionDisplay();
    switch (view) {
    case kGFunctions: return d.m_gFunctions;
    case kAuxFunctions: return d.m_auxFunctions;
    case kAxisFeeds: return d.m_axisFeeds;
    case kCoordinates: return d.m_coordinateSystem;
    }
    return 0;
}

// The two function lists change through their Show methods. Axis feeds and the coordinate system
// are plain fields: storing them triggers no refresh here, which RefreshAxes does as a separate
// call.
void C802DPositionWindows::SetViewValue(View view, int value) {
    C802DPostionDlg& d = *m_page.PositionDisplay();
    switch (view) {
    case kGFunctions: d.ShowGFunctions(value); break;
    case kAuxFunctions: d.ShowAuxFunctions(value); break;
    case kAxisFeeds: d.m_axisFeeds = value; break;
    case kCoordinates: d.m_coordinateSystem = value; break;
    }
}

void C802DPositionWindows::RefreshAxes() {
    m_page.PositionDisplay()->RefreshAxes();
    m_page.PositionDisplay()->InvalidateValues();
}

// Only the sign of the direction counts: -1 pages up, while 0 and 1 both page down.
void C802DPositionWindows::FunctionListPage(int direction) {
    if (direction < 0) m_page.PositionDisplay()->FunctionListPageUp();
    else m_page.PositionDisplay()->FunctionListPageDown();
}

void C802DPositionWindows::UpdateStatusIndicators() { m_screen.UpdateStatusIndicators(); }

void C802DPositionWindows::RefreshRunTime() {
    m_page.BlockDisplay()->RefreshRunTime();
    // A reset may have read the program again: its lines are drawn anew with the time.
    m_page.BlockDisplay()->Window()->update();
}

// These keys only move within the view. Starting the search and restoring the cursor are separate
// calls.
void C802DPositionWindows::BlockSearchKey(ViewKey key) {
    C802DPrgBlkSearchDlg& view = *m_page.BlockSearch();
    switch (key) {
    case kPageUp: view.PageUp(); break;
    case kPageDown: view.PageDown(); break;
    case kLineUp: view.LineUp(); break;
    case kLineDown: view.LineDown(); break;
    case kLeft: view.CursorLeft(); break;
    case kRight: view.CursorRight(); break;
    }
}

void C802DPositionWindows::StartBlockSearch() { m_page.BlockSearch()->StartBlockSearch(); }

void C802DPositionWindows::RestoreBlockSearchCursor() { m_page.BlockSearch()->RestoreCursor(); }

// The character is read for kChar only; the other keys ignore it.
void C802DPositionWindows::SearchDialogKey(SearchKey key, int ch) {
    C802DPrgSearchDlg& search = *m_page.SearchDialog();
    switch (key) {
    case kFocusText: search.FocusText(); break;
    case kFocusChoice: search.FocusChoice(); break;
    case kCaretLeft: search.CaretLeft(); break;
    case kCaretRight: search.CaretRight(); break;
    case kNextChoice: search.NextChoice(); break;
    case kBackspace: search.Backspace(); break;
    case kDelete: search.DeleteChar(); break;
    case kChar: search.InsertChar(ch); break;
    }
}

void C802DPositionWindows::CancelSearch() { m_page.SearchDialog()->Cancel(); }

// The dialog's own result goes back unchanged, so the manager can decide what follows.
bool C802DPositionWindows::ConfirmSearch() { return m_page.SearchDialog()->Execute(); }


namespace {
// The keys of a form page: Up and Down move between its places, Select steps a choice.
template <class Form>
void FormKeys(Form& form, I802DPositionWindows::FormKey key, int ch) {
    using W = I802DPositionWindows;
    // The calls are resolved at compile time, so a form needs these method names but no common
    // base class. The character is read for kFormChar only.
    switch (key) {
    case W::kFormUp: form.PreviousField(); break;
    case W::kFormDown: form.NextField(); break;
    case W::kFormLeft: form.CursorLeft(); break;
    case W::kFormRight: form.CursorRight(); break;
    case W::kFormSelect: form.SelectNextItem(); break;
    case W::kFormBackspace: form.Backspace(); break;
    case W::kFormDelete: form.DeleteChar(); break;
    case W::kFormChar: form.InsertChar(ch); break;
    }
    // The whole form is repainted after each key, also after one that changed nothing. Qt merges
    // repeated update requests, so this costs little.
    form.update();
}
}  // namespace

// Only these three windows have a form; for another one, such as kMda, the key is dropped. A page
// pointer is used only when its own window is named.
void C802DPositionWindows::LowerPageKey(Window page, FormKey key, int ch) {
    if (page == kJogSettings) FormKeys(*m_page.JogSettings(), key, ch);
    else if (page == kMeasureTool) FormKeys(*m_page.ToolMeasuring(), key, ch);
    else if (page == kMeasureWorkpiece) FormKeys(*m_page.WorkpieceMeasuring(), key, ch);
}

void C802DPositionWindows::OpenToolMeasure(int tool, int edge) { m_page.ToolMeasuring()->Open(tool, edge); }

void C802DPositionWindows::ToggleToolMeasureMode() { m_page.ToolMeasuring()->ToggleMode(); }

int C802DPositionWindows::ToolMeasureMode() const { return m_page.ToolMeasuring()->Mode(); }

// A negative result means that the form shows no new value. The error text may then still be
// untouched, as it is when there is no controller state.
int C802DPositionWindows::MeasureTool(std::string& error) { return m_page.ToolMeasuring()->Measure(error); }

int C802DPositionWindows::WorkpieceAxis() const { return m_page.WorkpieceMeasuring()->Axis(); }

void C802DPositionWindows::SelectWorkpieceAxis(int axis) { m_page.WorkpieceMeasuring()->SelectAxis(axis); }

int C802DPositionWindows::MeasureWorkpiece(std::string& error) { return m_page.WorkpieceMeasuring()->Measure(error); }

void C802DPositionWindows::SelectHandWheelAxis(int axis) { m_page.WheelSelection()->SelectAxis(axis); }

void C802DPositionWindows::ToggleHandWheelCoordinates() { m_page.WheelSelection()->ToggleCoordinates(); }

int C802DPositionWindows::HandWheelCoordinates() const { return m_page.WheelSelection()->CoordinateFlag(); }

// The page state is set before the area becomes active, so that the area comes up on the requested
// page. If the cast gives null the state is skipped, but the area is switched all the same.
void C802DPositionWindows::OpenOffsetArea(int pageState) {
    if (auto* area = dynamic_cast<C802DOffsetParam*>(m_screen.Page(C802DAreaPage::kOffsetParam)))
        area->SetPageState(pageState);
    m_screen.SetActiveArea(C802DAreaPage::kOffsetParam);
    m_screen.RefreshArea();
}

// The tool lists belong to another area's page, reached through the screen. Nothing happens if
// that page is absent or of another type.
void C802DPositionWindows::RefreshToolLists() {
    if (auto* area = dynamic_cast<C802DOffsetParam*>(m_screen.Page(C802DAreaPage::kOffsetParam))) area->RefreshToolPages();
}

void C802DPositionWindows::RefreshArea() { m_screen.RefreshArea(); }

// The output entry is written first, so the message is already recorded when the box appears.
void C802DPositionWindows::ReportError(const std::string& text) {
    AddOutputError(text, 1, 0);
    kt::MessageBox(text, {}, kt::MB_OK);
}

// Without a document, or for an axis outside 0 to 2, the position reads as 0.0.
double C802DPositionWindows::ToolPosition(int axis) const {
    const CMachiningDocument* doc = CMachiningDocument::Current();
    return doc && axis >= 0 && axis < 3 ? doc->m_translator.m_ptCurrent[axis] : 0.0;
}

// The setter takes the whole origin, so one component is replaced and the other two go back as
// they were. From (10, 20, 5), axis 2 with value 7 gives (10, 20, 7). The axis must be 0 to 2, and
// without a document the call does nothing.
void C802DPositionWindows::SetBaseOffset(int axis, double value) {
    if (CMachiningDocument* doc = CMachiningDocument::Current()) {
        auto origin = doc->m_vWorkOrigin;
        origin[size_t(axis)] = value;
        doc->SetWorkOrigin(origin[0], origin[1], origin[2]);
    }
}

// Works like SetBaseOffset, with the same range for the axis, but on the relative origin.
void C802DPositionWindows::SetRelativeZero(int axis, double value) {
    if (CMachiningDocument* doc = CMachiningDocument::Current()) {
        auto origin = doc->m_vRelOrigin;
        origin[size_t(axis)] = value;
        doc->SetRelativeOrigin(origin[0], origin[1], origin[2]);
    }
}

// An axis outside 0 to 2 is ignored. The position is read from and returned to the screen as a
// whole, so the other two axes keep their values.
void C802DPositionWindows::SetScreenPosition(int axis, double value) {
    if (axis < 0 || axis > 2) return;
    std::array<double, 3> position = m_screen.CurrentPosition();
    position[size_t(axis)] = value;
    m_screen.SetCurrentPosition(position);
}

// Gives null while the page has no MDA page, so the caller must test the result.
sinumerik::MdaText* C802DPositionWindows::MdaEditor() { return m_page.MdaPage() ? m_page.MdaPage()->Editor() : nullptr; }

void C802DPositionWindows::RepaintMda() {
    if (m_page.MdaPage()) m_page.MdaPage()->Editor()->update();
}
