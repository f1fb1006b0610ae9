/*
 * Runs the page with one number, m_level, shared by three child widgets: the program editor, the
 * search strip and the cycle form. The key handlers test the level and forward the key to the
 * widget that has the input at that level; soft keys either act on a widget or change the level. A
 * changed level shows nothing by itself: Refresh turns it into labels, highlights and visible
 * children. Vertical keys leave that refresh to the screen, while HorizontalSoftKey calls it
 * itself. Cycles are picked from a table of menus, and closing a form goes back to the level given
 * by its family.
 */
#include "controllers/sinumerik802d/pages/gui/802DProgram.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DCycleEditor.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgEditorDlg.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgSchInPrgDlg.h"
#include "ui/ColorStaticST.h"

#include <array>

namespace {
// Looked up at each call, so labels follow a change of language at the next UpdateSoftKeys.
std::string Text(const char* key) { return g_LangMain.GetValueNoMark("802DDLG", key); }
// The horizontal label highlighted at levels 0..8.
constexpr std::array<int, 9> kLevelHighlight = {1, 3, 4, 3, 3, 3, 4, 4, 7};
}  // namespace

C802DProgram::C802DProgram(CSIEMENS802DCRTDlg& screen) : m_screen(screen) {
    m_editor = new C802DPrgEditorDlg(this, this);
    m_search = new C802DPrgSchInPrgDlg(this, this);
    // Hidden explicitly: Qt would otherwise show this child together with the page.
    m_search->hide();
    m_cycle = new C802DCycleEditor(this);
    m_cycle->hide();
}

// Places the children for their fixed sizes. Visibility set here is provisional for the editor and
// the search; Refresh settles it from the level.
void C802DProgram::LayoutPage() {
    m_editor->Layout();
    m_editor->setGeometry(0, 0, 455, 289);
    m_editor->show();
    m_search->Layout();
    m_search->setGeometry(50, 100, 400, 100);
    // The strip covers x 50..449 and y 100..199, inside the editor's area, so it must be in front
    // of the editor to be seen.
    m_search->raise();
    m_search->hide();
    // The form takes the editor's whole rectangle, so Refresh shows one or the other.
    m_cycle->setGeometry(0, 0, 455, 289);
    m_cycle->LayoutControls();
    m_cycle->setVisible(m_level == 10);
}

void C802DProgram::LoadTexts() {
    m_editor->LoadTexts();
    m_search->LoadTexts();
}

void C802DProgram::SetProgramName(const std::string& name) { m_editor->SetProgramTitle(name); }

void C802DProgram::ResetProgramCursor() { m_editor->ResetEditor(); }

void C802DProgram::KeyUp() {
    // Level 10 is outside EditorKeys (0..7), and so are 8 and 9. The order of these tests is
    // therefore free, and at level 8 the key does nothing.
    if (m_level == 10) m_cycle->FieldUp();
    else if (EditorKeys()) m_editor->LineUp();
    else if (m_level == 9) m_search->FocusText();
}
void C802DProgram::KeyDown() {
    // In the search the vertical arrows change the field, KeyUp to the text and KeyDown to the
    // choice, where the editor moves by a line.
    if (m_level == 10) m_cycle->FieldDown();
    else if (EditorKeys()) m_editor->LineDown();
    else if (m_level == 9) m_search->FocusChoice();
}
void C802DProgram::KeyLeft() {
    if (m_level == 10) m_cycle->CaretLeft();
    else if (EditorKeys()) m_editor->CursorLeft();
    else if (m_level == 9) m_search->CaretLeft();
}
void C802DProgram::KeyRight() {
    if (m_level == 10) m_cycle->CaretRight();
    else if (EditorKeys()) m_editor->CursorRight();
    else if (m_level == 9) m_search->CaretRight();
}
// Paging exists for the editor alone; the search and the form ignore it.
void C802DProgram::KeyPageUp() { if (EditorKeys()) m_editor->PageUp(); }
void C802DProgram::KeyPageDown() { if (EditorKeys()) m_editor->PageDown(); }
void C802DProgram::KeySelect() {
    // The editor has no choice fields, so this key does nothing at levels 0..7.
    if (m_level == 10) m_cycle->NextChoice();
    else if (m_level == 9) m_search->NextChoice();
}
void C802DProgram::KeyInput() { if (EditorKeys()) m_editor->NewLine(); }
void C802DProgram::KeyDelete() {
    if (m_level == 10) m_cycle->DeleteChar();
    else if (EditorKeys()) m_editor->DeleteChar();
    else if (m_level == 9) m_search->DeleteChar();
}
void C802DProgram::KeyBackspace() {
    if (m_level == 10) m_cycle->Backspace();
    else if (EditorKeys()) m_editor->Backspace();
    else if (m_level == 9) m_search->Backspace();
}
void C802DProgram::KeyChar(int ch) {
    // The form takes a char, so a code beyond one byte is cut here; the editor and the search get
    // the full int.
    if (m_level == 10) m_cycle->TypeChar(char(ch));
    else if (EditorKeys()) m_editor->InsertChar(ch);
    else if (m_level == 9) m_search->InsertChar(ch);
}

void C802DProgram::VerticalSoftKey(int n) {
    // The screen refreshes the area after a vertical key.
    if (m_level == 0) {
        // The case numbers must agree with the positions in kKeys of UpdateSoftKeys: "ITEMSEARCH"
        // is its sixth entry and key 6 opens the search.
        switch (n) {
        case 2: m_editor->ToggleMark(); break;
        case 3: m_editor->CopyBlock(); break;
        case 4: m_editor->PasteBlock(); break;
        case 5: m_editor->DeleteBlock(); break;
        case 6: m_editor->OpenSearch(); break;
        case 7: m_editor->Renumber(); break;
        default: break;
        }
    } else if (m_level == 9) {
        switch (n) {
        // Keys 4 and 5 set the mode that UpdateSoftKeys then reads back with GetMode to highlight
        // the same key.
        case 4: m_search->SelectTextMode(); break;
        case 5: m_search->SelectLineMode(); break;
        case 7: m_search->Cancel(); break;
        case 8: m_search->Execute(); break;
        default: break;
        }
    } else if (m_level >= 1 && m_level <= 7) {
        CycleMenuKey(n);
    } else if (m_level == 10) {
        // Key 8 confirms the form and key 7 abandons it; both close it.
        if (n == 7 || n == 8) CloseCycle(n == 8);
    }
}

namespace {
// What a vertical key does at the cycle menu levels 1..7: a level (1..7) or a cycle to open.
struct CycleMenuAction {
    // At most one of the two fields is nonzero. CycleMenuKey tests the cycle first, and a pair of
    // zeros means the key has no effect, so level 0 cannot be a target here.
    int level;
    int cycle;
};
constexpr CycleMenuAction kNone = {0, 0};
constexpr CycleMenuAction Level(int level) { return {level, 0}; }
constexpr CycleMenuAction Open(int cycle) { return {0, cycle}; }
// Rows are levels 1..7 and columns keys 1..8, both counted from 0 in the array. Example: key 5 at
// level 2 reads [1][4], Level(6); key 4 there reads [5][3], which opens kPocket3. Key 8 at levels
// 3..7 leads back to menu 1 or 2. A change here needs the same change in CycleMenuLabels.
const CycleMenuAction kCycleMenus[7][8] = {
    {Open(81), Open(82), Open(83), Level(3), Level(4), kNone, Level(5), kNone},
    {kNone, Open(71), Open(72), kNone, Level(6), Level(7), Open(90), kNone},
    {Open(85), Open(86), Open(87), Open(88), Open(89), kNone, kNone, Level(1)},
    {kNone, kNone, Open(84), Open(840), kNone, kNone, kNone, Level(1)},
    {kNone, Open(sinumerik::kHoles1), Open(sinumerik::kHoles2), kNone, kNone, kNone, kNone, Level(1)},
    {kNone, kNone, kNone, Open(sinumerik::kPocket3), Open(sinumerik::kPocket4), kNone, kNone, Level(2)},
    {kNone, Open(sinumerik::kLongHole), Open(sinumerik::kSlot1), Open(sinumerik::kSlot2), kNone, kNone, kNone, Level(2)},
};
}  // namespace

void C802DProgram::CycleMenuKey(int n) {
    // Keeps the column inside the table; the row is in range because VerticalSoftKey calls this
    // for levels 1..7 only.
    if (n < 1 || n > 8) return;
    const CycleMenuAction action = kCycleMenus[m_level - 1][n - 1];
    if (action.cycle) OpenCycle(action.cycle);
    else if (action.level) m_level = action.level;
}

void C802DProgram::OpenCycle(int id) {
    // The menu left behind is not stored: CloseCycle finds the way back from the form itself.
    m_level = 10;
    m_cycle->SetupCycle(id);
}

void C802DProgram::CloseCycle(bool confirm) {
    const sinumerik::CycleForm802D* form = m_cycle->Form();
    // Without a form the page falls back to plain editing and nothing is inserted. The level is
    // set before the insertion, so the editor already has the keys again when InsertCycleCall
    // runs.
    m_level = form ? form->family : 0;
    if (confirm && form) m_editor->InsertCycleCall(*m_cycle);
}

void C802DProgram::HorizontalSoftKey(int n) {
    // The search is modal for these keys: their labels are blank at level 9 and the level stays.
    if (m_level == 9) return;
    // From level 10 a listed key leaves the form without inserting its call, since CloseCycle is
    // not involved.
    switch (n) {
    case 1: m_level = 0; break;
    case 3: m_level = 1; break;
    case 4: m_level = 2; break;
    case 7: m_level = 8; break;
    default: break;
    }
    // Runs for unlisted keys too, which redraws the unchanged level.
    Refresh();
}

void C802DProgram::Refresh() {
    UpdateSoftKeys();
    // At level 9 the editor stays visible beneath the search strip, though it gets no keys then.
    // At levels 8 and 10 it is hidden.
    CSIEMENS802DCRTDlg::ShowChild(m_editor, (m_level >= 0 && m_level <= 7) || m_level == 9 ? 1 : 0);
    CSIEMENS802DCRTDlg::ShowChild(m_search, m_level == 9 ? 1 : 0);
    CSIEMENS802DCRTDlg::ShowChild(m_cycle, m_level == 10 ? 1 : 0);
}

void C802DProgram::UpdateSoftKeys() {
    // The labels belong to the screen and are shared by its areas, so an inactive page must not
    // write them.
    if (m_screen.ActiveArea() != kProgram) return;
    // The program may have been opened elsewhere since: its file is the one the editor writes.
    m_editor->AdoptProgramFile();
    // A label may be null, in which case its text is skipped.
    auto horizontal = [this](int n, const std::string& text) {
        if (CColorStaticST* label = m_screen.HorizontalLabel(n)) label->SetText(text);
    };
    auto vertical = [this](int n, const std::string& text) {
        if (CColorStaticST* label = m_screen.VerticalLabel(n)) label->SetText(text);
    };
    static const char* const kHorizontal[8] = {"ITEMEDIT", nullptr, "ITEMDRILL", "ITEMMILL", nullptr, "ITEMRECOMP", "ITEMSIMU", nullptr};
    // Unused keys get an empty text instead of being skipped, which clears what another area or
    // level had written.
    for (int n = 1; n <= 8; ++n)
        horizontal(n, m_level == 9 || !kHorizontal[n - 1] ? std::string() : Text(kHorizontal[n - 1]));
    // Submenus keep the key of their main menu lit: level 4 gives 3 (drilling), level 6 gives 4
    // (milling). Level 10 has no entry, so a form leaves the highlight as it was.
    if (m_level >= 0 && m_level <= 8) m_screen.HighlightHorizontalSoftKey(kLevelHighlight[size_t(m_level)]);
    if (m_level == 0) {
        m_screen.HighlightVerticalSoftKey(0, 0, 1);
        static const char* const kKeys[8] = {"ITEMEXECUTE", "ITEMMARKBLOCK", "ITEMCOPYBLOCK", "ITEMPASTEBLOCK",
                                             "ITEMDELETBLOCK", "ITEMSEARCH", "ITEMRENUMBER", nullptr};
        for (int n = 1; n <= 8; ++n) vertical(n, kKeys[n - 1] ? Text(kKeys[n - 1]) : std::string());
    } else if (m_level == 8) {
        const std::string labels[8] = {Text("ITEMSIMU"), Text("ITEMZOOMAUTO"), Text("ITEMTOORIGIN"),
                                       Text("ITEMSHOW") + "\n\xA1\xAD", Text("ITEMZOOM") + "\n+", Text("ITEMZOOM") + "\n-",
                                       Text("ITEMDEL"), Text("ITEMCURSOR")};
        for (int n = 1; n <= 8; ++n) vertical(n, labels[n - 1]);
    } else if (m_level == 9) {
        m_screen.HighlightHorizontalSoftKey(0);
        m_screen.HighlightVerticalSoftKey(m_search->GetMode() == C802DPrgSchInPrgDlg::kLineMode ? 5 : 4, 1, 1);
        const std::string labels[8] = {"", "", "", Text("ITEMTEXT"), Text("ITEMLINE"), "",
                                       "  \xA1\xC1\n" + Text("ITEMBREAK"), "  \xA1\xCC\n" + Text("ITEMCONFIRM")};
        for (int n = 1; n <= 8; ++n) vertical(n, labels[n - 1]);
    } else if ((m_level >= 1 && m_level <= 7) || m_level == 10) {
        CycleMenuLabels();
    }
}

void C802DProgram::CycleMenuLabels() {
    // Used by levels 3..7 on key 8; levels 1 and 2 are the top menus and have no way back.
    const std::string back = "  <<\n" + Text("ITEMBACK");
    // Starts as eight empty texts, so keys without a text are blanked by the loop at the end.
    std::array<std::string, 8> labels;
    switch (m_level) {
    case 1:
        labels = {Text("ITEMCENTERDRILL"), Text("ITEMCOUNTERBORE"), Text("ITEMDEEPHOLE"), Text("ITEMBORING"),
                  Text("ITEMTAPPING"), Text("ITEMCANMODAL"), Text("ITEMHOLEMODE"), ""};
        break;
    case 2:
        labels = {"", Text("ITEMFACEMILLING"), Text("ITEMCOUNTERMILLING"), "", Text("ITEMSTDPOCKET"), Text("ITEMSLOT"),
                  Text("ITEMTHREADMILLING"), ""};
        break;
    case 3:
        labels = {Text("ITEMREAMING") + "1", Text("ITEMBORING"), Text("ITEMREAMING") + "2", Text("ITEMDRILLCUT") + "1",
                  Text("ITEMDRILLCUT") + "2", Text("ITEMCANMODAL"), "", back};
        break;
    case 4: labels = {"", "", Text("ITEMRAPIDTAPPING"), Text("ITEMWITHCOMPCHUCK"), "", Text("ITEMCANMODAL"), "", back}; break;
    case 5: labels = {"", Text("ITEMLINEHOLE"), Text("ITEMCIRCLEHOLE"), "", "", Text("ITEMCANMODAL"), "", back}; break;
    case 6: labels = {"", "", "", Text("ITEMRECTPOCKET"), Text("ITEMCIRCLEPOCKET"), "", "", back}; break;
    case 7:
        labels = {"", Text("ITEMMILLLONGHOLE"), Text("ITEMMILLARCSLOT"), Text("ITEMMILLCIRCUMFER"), "", "", "", back};
        break;
    case 10:
        labels = {"", "", "", "", "", Text("ITEMMCALL"), "  \xA1\xC1\n" + Text("ITEMBREAK"), "  \xA1\xCC\n" + Text("ITEMCONFIRM")};
        break;
    default: break;
    }
    m_screen.HighlightVerticalSoftKey(0, 0, 1);
    for (int n = 1; n <= 8; ++n)
        if (CColorStaticST* label = m_screen.VerticalLabel(n)) label->SetText(labels[size_t(n - 1)]);
}
