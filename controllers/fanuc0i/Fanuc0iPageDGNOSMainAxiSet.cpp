/*
 * Draws the spindle set-up screen from CSpindleSetup, which holds the selection, the table page
 * and the view. A key handler passes the key to m_setup and then mostly calls FillMotorTable,
 * which rebuilds the lists from the new state. The lists overlap in one widget, and their
 * visibility decides whether the main list with tips, the main list with the motor table, or the
 * head/body pair is seen. The menu page calls Show when the screen is refreshed and acts on the
 * bool that some key handlers return.
 */
#include "controllers/fanuc0i/Fanuc0iPageDGNOSMainAxiSet.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/SetupParams.h"
#include "platform/Paths.h"
#include "ui/ColorStaticST.h"
#include "ui/SkinListCtrl.h"

namespace {

std::string Text(const std::string& key) { return g_LangFanucPages.GetValueNoMark(CFanuc0iPageDGNOSMainAxiSet::kSection, key); }

CSkinListCtrl* MakeList(QWidget* parent, std::initializer_list<int> widths) {
    auto* list = new CSkinListCtrl(parent);
    list->InitFlatScrollBars();
    list->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0));
    list->SetRowHeight(15);
    list->SetHeaderHeight(0);
    int column = 0;
    for (int width : widths) list->InsertColumn(column++, "", LVCFMT_LEFT, width);
    list->SetColumnCount(int(widths.size()));
    return list;
}

// Appends one row: the first text makes the item, the rest go to columns 1, 2 and so on. The texts
// must not be empty, since the first is read unchecked, and rows must be added in order from 0.
void Fill(CSkinListCtrl& list, int row, std::initializer_list<std::string> texts) {
    list.InsertItem(row, *texts.begin());
    int column = 1;
    for (auto it = texts.begin() + 1; it != texts.end(); ++it) list.SetItemText(row, column++, *it);
    list.SetItemData(row, std::uintptr_t(row));
}

}  // namespace

CFanuc0iPageDGNOSMainAxiSet::CFanuc0iPageDGNOSMainAxiSet(const Fanuc0iDgnosHost& host, fanuc0i::ISetupParams* params, QWidget* parent)
    : QWidget(parent), m_host(host) {
    fanuc0i::SetUpPageLook(*this);
    // Picks the caller's parameters or the fallback that goes with m_stateParams. That member is
    // declared before m_setup and so is destroyed after it, which keeps the parameters alive as
    // long as m_setup may use them.
    fanuc0i::ISetupParams& used = fanuc0i::SetupParamsOr(params, m_stateParams);
    m_setup = std::make_unique<fanuc0i::CSpindleSetup>(used, Text);
    m_main = MakeList(this, {100, 95, 105, 100});
    m_tips = MakeList(this, {200, 10, 10});
    m_table = MakeList(this, {50, 130, 160, 5});
    m_headList = MakeList(this, {100, 10, 100});
    m_bodyList = MakeList(this, {100, 20, 160, 5});
    m_bottom = new CColorStaticST(this);
    m_bottom->SetColors(kt::RGB(192, 195, 203), kt::RGB(0, 0, 0));
    m_headList->hide();
    m_bodyList->hide();
    LoadItems();
    used.CacheSpindle();
}

// Defaulted here and not in the header, so the unique_ptr members are destroyed where
// SetupParams.h is included.
CFanuc0iPageDGNOSMainAxiSet::~CFanuc0iPageDGNOSMainAxiSet() = default;

void CFanuc0iPageDGNOSMainAxiSet::SetPageFont(const QFont& font) {
    for (CSkinListCtrl* list : {m_main, m_tips, m_table, m_headList, m_bodyList}) list->setFont(font);
    m_bottom->setFont(font);
}

void CFanuc0iPageDGNOSMainAxiSet::LoadItems() {
    CIniFile file(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "DGNOS_ini", "dgnos_mainaxisset2.txt")));
    // An unreadable file keeps what was loaded.
    if (!file.ReadFile()) return;
    m_setup->LoadItems(file);
}

void CFanuc0iPageDGNOSMainAxiSet::resizeEvent(QResizeEvent*) {
    const int w = width() / 4;
    // Column 1 gives five pixels to column 2, so the sum stays four quarters: a width of 400 gives
    // 100, 95, 105 and 100, the widths set at construction.
    for (int c = 0; c < 4; ++c) m_main->SetColumnWidth(c, c == 1 ? w - 5 : c == 2 ? w + 5 : w);
    Layout();
}

// Places the lists for the current size and ends in FillMotorTable, which then gives the main list
// its final height for the view. Calling Layout therefore also refreshes all rows and visibility.
void CFanuc0iPageDGNOSMainAxiSet::Layout() {
    const int w = width(), h = height();
    m_main->setGeometry(0, 0, w, h - 60);
    m_tips->setGeometry(0, h - 47, w, 47);
    m_table->setGeometry(0, h - 135, w, 120);
    m_bottom->setGeometry(0, h - 14, w, 14);
    m_headList->setGeometry(0, 0, w, 50);
    m_bodyList->setGeometry(0, 55, w, 100);
    FillMotorTable();
}

void CFanuc0iPageDGNOSMainAxiSet::UpdateTitle() { m_host.setTitle(Text("TITLEAXISSET")); }

void CFanuc0iPageDGNOSMainAxiSet::SetSoftKeys() {
    const std::array<std::string, 5> keys = m_setup->SoftKeys();
    // An unused key has an empty name; its caption is cleared without a text lookup.
    for (int n = 1; n <= 5; ++n) m_host.setCaption(n, keys[size_t(n - 1)].empty() ? std::string() : Text(keys[size_t(n - 1)]));
}

// Puts the cursors where m_setup has them. Main list and motor table are offset by one, so item 0
// is marked on row 1, below the first row; the body list has no such offset.
void CFanuc0iPageDGNOSMainAxiSet::MarkRows() {
    m_main->SetCursorCell(m_setup->SelectedItem() + 1, 2);
    m_table->SetCursorCell(m_setup->TableRow() + 1, 1);
    m_bodyList->SetCursorCell(m_setup->BodyRow(), 2);
}

// Rebuilds the whole screen, not just the motor table: all five lists are emptied, those of the
// current view are filled, visibility is set and the cursors are marked last, once the rows exist.
void CFanuc0iPageDGNOSMainAxiSet::FillMotorTable() {
    const fanuc0i::CSpindleSetup& s = *m_setup;
    const bool headBody = s.HeadBodyView();
    for (CSkinListCtrl* list : {m_main, m_tips, m_table, m_headList, m_bodyList}) list->DeleteAllItems();
    if (headBody) {
        int row = 0;
        for (const DGNOSMENU& head : s.HeadRows()) Fill(*m_headList, row++, {head.name1, ":", head.info1});
        row = 0;
        for (const DGNOSMENU& body : s.BodyRows()) Fill(*m_bodyList, row++, {body.name1, "", body.info1});
    } else {
        int row = 0;
        for (const auto& texts : s.MainRows()) Fill(*m_main, row++, {texts[0], texts[1], texts[2]});
        row = 0;
        for (const std::string& line : s.TipLines()) Fill(*m_tips, row++, {line, "", ""});
        if (s.SelectingMotor()) {
            row = 0;
            for (const auto& texts : s.TableRows()) Fill(*m_table, row++, {texts[0], texts[1], texts[2]});
        }
    }
    for (CSkinListCtrl* list : {m_main, m_tips, m_table}) list->setVisible(!headBody);
    m_headList->setVisible(headBody);
    m_bodyList->setVisible(headBody);
    if (!headBody) {
        // The loop above showed both the table and the tips; they share the bottom of the screen,
        // so only one of them may stay visible.
        m_table->setVisible(s.SelectingMotor());
        // Its text follows the screen language.
        m_bottom->SetText(Text("TIPTITLE"));
        m_bottom->setVisible(s.SelectingMotor());
        m_tips->setVisible(!s.SelectingMotor());
        // The main list ends three pixels above its neighbour. At a height of 300 it is 162 high
        // over the table, which starts at 165, or 250 high over the tips, which start at 253.
        m_main->setGeometry(0, 0, width(), height() - (s.SelectingMotor() ? 138 : 50));
    } else {
        m_bottom->hide();
    }
    MarkRows();
}

// Leaves the title alone, because the menu's Show calls UpdateTitle before it comes here.
void CFanuc0iPageDGNOSMainAxiSet::Show() {
    LoadItems();
    SetSoftKeys();
    FillMotorTable();
}

// Empties the key-in line whether or not the caller can use the text, unlike the servo page, which
// keeps rejected input.
std::string CFanuc0iPageDGNOSMainAxiSet::TakeKeyIn() {
    const std::string text = m_host.keyIn->Text();
    m_host.keyIn->Clear();
    return text;
}

void CFanuc0iPageDGNOSMainAxiSet::OnCursorUp() {
    m_setup->CursorUp();
    // The captions come from m_setup, so they are fetched again after a cursor move.
    SetSoftKeys();
    FillMotorTable();
}

void CFanuc0iPageDGNOSMainAxiSet::OnCursorDown() {
    m_setup->CursorDown();
    SetSoftKeys();
    FillMotorTable();
}

void CFanuc0iPageDGNOSMainAxiSet::OnPageUp() {
    const int page = m_setup->TablePage();
    m_setup->PageUp();
    // At the first or last page the number stays the same and the rebuild is skipped.
    if (page != m_setup->TablePage()) FillMotorTable();
}

void CFanuc0iPageDGNOSMainAxiSet::OnPageDown() {
    const int page = m_setup->TablePage();
    m_setup->PageDown();
    if (page != m_setup->TablePage()) FillMotorTable();
}

void CFanuc0iPageDGNOSMainAxiSet::OnInput() {
    m_setup->Input(TakeKeyIn());
    FillMotorTable();
}

// The result is taken before the redraw and handed to the menu, which goes to its kReset state on
// true.
bool CFanuc0iPageDGNOSMainAxiSet::OnSoftKey1() {
    const bool back = m_setup->SoftKey1();
    FillMotorTable();
    return back;
}

void CFanuc0iPageDGNOSMainAxiSet::OnSoftKey2() {
    m_setup->SoftKey2();
    FillMotorTable();
}

void CFanuc0iPageDGNOSMainAxiSet::OnSoftKey4() {
    m_setup->SoftKey4();
    FillMotorTable();
}

void CFanuc0iPageDGNOSMainAxiSet::OnSoftKey5() { m_setup->SoftKey5(TakeKeyIn()); }

void CFanuc0iPageDGNOSMainAxiSet::OnSoftKeyNext() {
    m_setup->SoftKeyNext();
    SetSoftKeys();
}

bool CFanuc0iPageDGNOSMainAxiSet::OnSoftKeyReturn() {
    const bool leave = m_setup->SoftKeyReturn();
    // Layout redraws through FillMotorTable, so the lists are right even when the result is false
    // and the page stays open.
    Layout();
    return leave;
}
