/*
 * Shows the servo set-up from CServoSetup, either as a parameter screen with two lists that share
 * one rectangle, or as a guidance screen with a guide list and help lines below. Keys change
 * m_setup, after which RefillLists copies its state into all four lists, hidden ones included, and
 * ShowLists picks the visible ones. Show first reads the page definition and the parameter values
 * again, so the lists are filled from fresh data.
 */
#include "controllers/fanuc0i/Fanuc0iPageDGNOSServoSet.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/SetupParams.h"
#include "platform/Paths.h"
#include "ui/SkinListCtrl.h"

namespace {

std::string Text(const char* section, const std::string& key) { return g_LangFanucPages.GetValueNoMark(section, key); }

CSkinListCtrl* MakeList(QWidget* parent, std::initializer_list<std::pair<const char*, int>> columns) {
    auto* list = new CSkinListCtrl(parent);
    list->InitFlatScrollBars();
    list->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0));
    list->SetRowHeight(15);
    int column = 0;
    for (const auto& [title, width] : columns) list->InsertColumn(column++, title, LVCFMT_LEFT, width);
    list->SetColumnCount(int(columns.size()));
    // The columns have no heading on the screen: their names are the table's own.
    list->SetHeaderHeight(0);
    return list;
}

// Fills the first three columns; the fourth column of the parameter and guide lists gets no text.
void AddRow(CSkinListCtrl& list, int row, const std::string& a, const std::string& b, const std::string& c) {
    list.InsertItem(row, a);
    list.SetItemText(row, 1, b);
    list.SetItemText(row, 2, c);
}

}  // namespace

CFanuc0iPageDGNOSServoSet::CFanuc0iPageDGNOSServoSet(const Fanuc0iDgnosHost& host, fanuc0i::ISetupParams* params, QWidget* parent)
    : QWidget(parent), m_host(host) {
    fanuc0i::SetUpPageLook(*this);
    fanuc0i::ISetupParams& used = fanuc0i::SetupParamsOr(params, m_stateParams);
    m_setup = std::make_unique<fanuc0i::CServoSetup>(
        used, [](const std::string& key) { return Text("PMC", key); },
        [](const std::string& key) { return Text("CFanuc0iPageDGNOSServoSet", key); });
    // Loops over the addresses of the members, because the loop assigns the new lists to them.
    for (CSkinListCtrl** list : {&m_xy, &m_z, &m_guide}) *list = MakeList(this, {{"NAME2", 100}, {" ", 100}, {"INFO.2", 100}, {"NAME2", 100}});
    m_help = MakeList(this, {{"", 200}, {"", 10}});
    m_help->SetHeaderHeight(0);
    // Parameters change only while PARAMETER WRITE is 1, as on the other parameter pages.
    m_setup->SetParameterWrite([this] { return m_host.parameterWrite && m_host.parameterWrite() == 1; });
    m_setup->ResetGuidanceCursor();
    ReadPageDefinition();
}

CFanuc0iPageDGNOSServoSet::~CFanuc0iPageDGNOSServoSet() = default;

void CFanuc0iPageDGNOSServoSet::SetPageFont(const QFont& font) {
    for (CSkinListCtrl* list : {m_xy, m_z, m_guide, m_help}) list->setFont(font);
}

void CFanuc0iPageDGNOSServoSet::ReadPageDefinition() {
    CIniFile file(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "DGNOS_ini", "dgnos_servro_set2.ini")));
    // A missing or bad definition keeps the items there are.
    if (file.ReadFile()) m_setup->ReadPageDefinition(file);
}

void CFanuc0iPageDGNOSServoSet::resizeEvent(QResizeEvent*) {
    for (CSkinListCtrl* list : {m_xy, m_z, m_guide})
        for (int c = 0; c < 4; ++c) list->SetColumnWidth(c, width() / 4);
    Layout();
}

// The two parameter lists get the same place, since ShowLists shows at most one of them. Refilling
// and showing at the end makes Layout a full redraw.
void CFanuc0iPageDGNOSServoSet::Layout() {
    const int w = width(), h = height();
    m_xy->setGeometry(0, 0, w, h - 15);
    m_z->setGeometry(0, 0, w, h - 15);
    m_guide->setGeometry(0, 0, w, 110);
    m_help->setGeometry(0, h - 60, w, 60);
    RefillLists();
    ShowLists();
}

// The parameter screen shows m_xy for list 0 and m_z for list 1; the guidance screen shows guide
// and help together.
void CFanuc0iPageDGNOSServoSet::ShowLists() {
    const fanuc0i::CServoSetup& s = *m_setup;
    m_xy->setVisible(s.ParameterScreen() && s.ParameterList() == 0);
    m_z->setVisible(s.ParameterScreen() && s.ParameterList() == 1);
    m_guide->setVisible(!s.ParameterScreen());
    m_help->setVisible(!s.ParameterScreen());
}

void CFanuc0iPageDGNOSServoSet::UpdateTitle() { m_host.setTitle(Text("CFanuc0iPageDGNOSMenu", "SERVOTITLE")); }

void CFanuc0iPageDGNOSServoSet::SetSoftKeys() {
    const std::array<std::string, 5> keys = m_setup->SoftKeys();
    for (int n = 1; n <= 5; ++n) {
        const std::string& key = keys[size_t(n - 1)];
        // A leading '@' marks a text key of the spindle page's section: "@ABC" is looked up there
        // as "ABC". Other strings, empty ones included, are used as the caption unchanged.
        m_host.setCaption(n, !key.empty() && key[0] == '@' ? Text("CFanuc0iPageDGNOSMainAxiSet", key.substr(1)) : key);
    }
    m_host.highlight(1);
}

// Copies the state of m_setup into the lists without changing which are visible. Values are not
// read from the parameters here, so call the Refresh... methods first when these may have changed.
void CFanuc0iPageDGNOSServoSet::RefillLists() {
    const fanuc0i::CServoSetup& s = *m_setup;
    for (CSkinListCtrl* list : {m_xy, m_z, m_guide, m_help}) list->DeleteAllItems();
    int row = 0;
    for (const PMC& record : s.ParameterRecords()) {
        AddRow(*m_xy, row, record.name1, record.info1, record.name2);
        // Both lists have the same records on the same rows; this one takes info2 where m_xy takes
        // info1 and name2.
        AddRow(*m_z, row, record.name1, record.info2, " ");
        ++row;
    }
    static const char* const kAxes[3] = {"X ", "Y ", "Z "};
    // Axis() indexes kAxes and must be 0 to 2. This heading takes row 0, so the guidance items
    // start at row 1.
    AddRow(*m_guide, 0, kAxes[s.Axis()] + Text("CFanuc0iPageDGNOSMenu", "AXIS"), " ", s.GuidancePage() == 1 ? "PAGE 2/2" : "PAGE 1/2");
    const auto& items = s.GuidanceItems();
    for (int r = 1; r <= 5; ++r) {
        // Five items a page: page 0 shows items 0 to 4, and row 3 on page 1 gives 3 + 5 - 1 = 7.
        // Rows past the last item are left out.
        const size_t k = size_t(r + 5 * s.GuidancePage() - 1);
        if (k < items.size()) AddRow(*m_guide, r, items[k].name, " ", items[k].valueText[size_t(s.Axis())]);
    }
    // The same item counted from the cursor: page 1 with GuidanceRow 2 gives 7, marked below on
    // list row 3. Past the end no help is shown.
    const size_t current = size_t(s.GuidancePage() * 5 + s.GuidanceRow());
    if (current < items.size()) {
        row = 0;
        // A tip line reading "temp" stands for a blank line.
        for (const std::string& line : items[current].tip) AddRow(*m_help, row++, line == "temp" ? " " : line, "", "");
    }
    const int bit = s.BitEdit() ? s.BitIndex() : 1;
    m_xy->SetCursorCell(s.ParameterRow() + 1, s.ParameterColumn() + 1);
    m_z->SetCursorCell(s.ParameterRow() + 1, 1);
    // A screen lower than the table's eleven rows (the lathe's) keeps the headings in view and
    // scrolls only as far as the cursor row needs.
    for (CSkinListCtrl* list : {m_xy, m_z}) {
        list->EnsureVisible(0);
        list->EnsureVisible(s.ParameterRow() + 1);
    }
    // The list that is not in use gets 1, as do both lists outside bit editing, so no old bit
    // position stays behind.
    m_xy->SetBitIndex(s.ParameterList() == 0 ? bit : 1);
    m_z->SetBitIndex(s.ParameterList() == 1 ? bit : 1);
    m_guide->SetCursorCell(s.GuidanceRow() + 1, 2);
    for (CSkinListCtrl* list : {m_xy, m_z, m_guide, m_help}) list->update();
}

void CFanuc0iPageDGNOSServoSet::Show() {
    ReadPageDefinition();
    SetSoftKeys();
    // Both refreshes must come before RefillLists, which only copies what m_setup holds.
    m_setup->RefreshParameterValues();
    m_setup->RefreshGuidanceValues();
    RefillLists();
    ShowLists();
}

// Runs one CServoSetup move given as a member pointer. ShowLists follows the refill so that a move
// that switches the list or the screen is seen at once.
void CFanuc0iPageDGNOSServoSet::Key(void (fanuc0i::CServoSetup::*move)()) {
    (m_setup.get()->*move)();
    RefillLists();
    ShowLists();
}

void CFanuc0iPageDGNOSServoSet::OnInput() {
    // The key-in text is cleared only when Input returns true, so refused text stays in the line.
    // The menu also sends soft key 5 here.
    if (m_setup->Input(m_host.keyIn->Text())) m_host.keyIn->Clear();
    RefillLists();
}

// Handles keys 2 to 4; the menu sends key 1 to OnSoftKey1 and key 5 to OnInput. Another number
// only redraws.
void CFanuc0iPageDGNOSServoSet::OnSoftKey(int n) {
    if (n == 2) m_setup->SoftKey2();
    else if (n == 3) m_setup->SoftKey3();
    else if (n == 4) m_setup->SoftKey4();
    RefillLists();
}
