/*
 * Runs the program area as a state machine over m_nScreen: key handlers change the screen or pass
 * the key to the editor, the name field or a list or form model. UpdateSoftKeys works out the five
 * captions from that state and ShowPage the windows that are up. The models are members of the
 * page; CreateControls binds the panel's dialog windows to them. Program text sits in a global
 * buffer, and SaveProgram writes it only while m_strEditedPath equals g_WorkFilePath.
 * CreateControls has to run before keys arrive, since the handlers use the editor and name field
 * without a null test.
 */
#include "controllers/sinumerik802s/pages/SIEMENS802SPRGPage.h"

#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikProgramWindows.h"
#include "controllers/sinumerik802s/pages/ProgramPageParts.h"
#include "nc/LumoCFLBuffer.h"
#include "nc/ProgramSelect.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/gui/Colors.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

namespace {

constexpr kt::COLORREF kText = kt::RGB(48, 100, 150);
constexpr kt::COLORREF kGrey = kt::RGB(192, 192, 192);
constexpr kt::COLORREF kGreen = kt::RGB(0, 128, 0);
constexpr kt::COLORREF kWhite = kt::RGB(255, 255, 255);

// Each field starts hidden and appears only through ShowPage. Mouse events pass through it to
// whatever lies beneath, so a label does not swallow a click.
CColorStaticST* MakeField(QWidget* parent, kt::COLORREF bk, kt::COLORREF text, const QFont& font) {
    auto* field = new CColorStaticST(parent);
    field->SetColorsAndFont(bk, text, &font);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    field->hide();
    return field;
}

// The early return keeps repeated ShowPage calls from raising widgets again. A widget is raised at
// the moment it appears, so the order of the Show calls is the stacking order: backgrounds first,
// then the text and input that lie on them.
void Show(QWidget* widget, bool show) {
    if (!widget || widget->isVisible() == show) return;
    widget->setVisible(show);
    if (show) widget->raise();
}

}  // namespace

using program_page::kProgramsChanged;
using program_page::State;
using program_page::Text;

// The models are filled here without needing a widget; controls follow in CreateControls and their
// positions in LayoutControls. The list gets g_pStateParams once, at this moment, while the other
// methods ask State() at each call.
CSIEMENS802SPRGPage::CSIEMENS802SPRGPage(CSIEMENS802SCRTDlg& window) : m_window(window) {
    m_list.SetState(g_pStateParams);
    m_list.LoadTexts();
    m_cycleList.LoadTexts();
    m_cycleEditor.SetupCycle(83);
    m_insert.BackToFunctions();
    m_search.LoadTexts();
}

// Deleting a QWidget takes it off its parent's child list, so the panel window does not delete it
// a second time. If CreateControls never ran, the pointers are null and delete does nothing.
CSIEMENS802SPRGPage::~CSIEMENS802SPRGPage() {
    // The fields are children of the panel window; the page goes first when the window closes.
    for (QWidget* w : {static_cast<QWidget*>(m_editor), static_cast<QWidget*>(m_nameTitle),
                       static_cast<QWidget*>(m_namePrompt), static_cast<QWidget*>(m_nameInput),
                       static_cast<QWidget*>(m_memoryBackground), static_cast<QWidget*>(m_memoryTitle)})
        delete w;
    for (auto* w : m_memoryLabels) delete w;
    for (auto* w : m_memoryValues) delete w;
}

void CSIEMENS802SPRGPage::CreateControls() {
    const QFont& font = m_window.m_fontA;
    m_editor = new CSIEMENS802SPrgRichEdit(&m_window);
    m_editor->SetColorsAndFont(kWhite, kText, &font);
    m_editor->hide();
    m_nameTitle = MakeField(&m_window, kGrey, kText, font);
    m_namePrompt = MakeField(&m_window, kWhite, kText, font);
    m_namePrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_namePrompt->setWordWrap(true);
    m_nameInput = new CSIEMENS802SEdit(&m_window);
    m_nameInput->SetColorsAndFont(kGrey, kGreen, &font);
    m_nameInput->SetText("");
    m_nameInput->hide();
    m_memoryBackground = MakeField(&m_window, kWhite, kText, font);
    m_memoryTitle = MakeField(&m_window, kGrey, kGreen, font);
    for (auto*& label : m_memoryLabels) label = MakeField(&m_window, kWhite, kText, font);
    for (auto*& value : m_memoryValues) {
        value = MakeField(&m_window, kWhite, kText, font);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Each window is looked up by template id and given the address of a model inside this page.
    // The windows must therefore exist before this method runs, and the page must outlive their
    // use of the models. A missing window, or one of another class, makes the cast null and stays
    // unbound.
    if (auto* w = dynamic_cast<C802SPrgListWindow*>(m_window.ScreenDialog(C802SPrgListDlg::kTemplateId))) w->Bind(&m_list);
    if (auto* w = dynamic_cast<C802SCycleListWindow*>(m_window.ScreenDialog(C802SCycleListDlg::kTemplateId)))
        w->Bind(&m_cycleList);
    if (auto* w = dynamic_cast<C802SCycleEditorWindow*>(m_window.ScreenDialog(C802SCycleEditor::kTemplateId)))
        w->Bind(&m_cycleEditor);
    if (auto* w = dynamic_cast<C802SPrgInsertWindow*>(m_window.ScreenDialog(C802SPrgInsertDlg::kTemplateId)))
        w->Bind(&m_insert);
    if (auto* w = dynamic_cast<C802SPrgSearchWindow*>(m_window.ScreenDialog(C802SPrgSearchDlg::kTemplateId)))
        w->Bind(&m_search);
}

void CSIEMENS802SPRGPage::LayoutControls() {
    // No editor means CreateControls has not run, so the other controls do not exist either.
    // ShowPage makes the same test.
    if (!m_editor) return;
    m_editor->SetWindowPosSize(110, 133, 300, 144);
    m_nameTitle->setGeometry(110, 229, 300, 16);
    // The prompt covers y 245 to 277 and the input starts at 261, inside the prompt's lower half.
    // The input can be seen because ShowPage shows, and so raises, it after the prompt; the prompt
    // text is aligned to the top to stay clear of it.
    m_namePrompt->setGeometry(110, 245, 300, 32);
    m_nameInput->SetWindowPosSize(125, 261, 100, 14);
    m_memoryBackground->setGeometry(110, 133, 300, 144);
    m_memoryTitle->setGeometry(110, 133, 300, 16);
    m_memoryTitle->SetText(Text("NCSTORE"));
    const char* const labels[3] = {"TOTAL", "USED", "FREE"};
    // Fixed texts, not measured from the stored programs. They have to agree with each other:
    // 36916 used and 249804 free make 286720. The rows below land at y 153, 177 and 201.
    const char* const values[3] = {"286720", " 36916", "249804"};
    for (int i = 0; i < 3; ++i) {
        m_memoryLabels[size_t(i)]->setGeometry(150, 153 + 24 * i, 100, 16);
        m_memoryLabels[size_t(i)]->SetText(Text(labels[i]));
        m_memoryValues[size_t(i)]->setGeometry(250, 153 + 24 * i, 100, 16);
        m_memoryValues[size_t(i)]->SetText(values[i]);
    }
}

void CSIEMENS802SPRGPage::SetActive(int active) {
    m_nActive = active;
    ShowPage();
}

void CSIEMENS802SPRGPage::Reset() {
    m_nScreen = kList;
    m_bSecondRow = 0;
}

// All conditions must hold at once for ShowPage to put anything up. Without a controller state the
// answer is false, so the page stays hidden.
bool CSIEMENS802SPRGPage::Visible() const {
    const CStateParams* state = State();
    return state && state->IsPowerOn() && m_nActive && m_window.m_nArea == kProgram && m_window.m_bScreenShown;
}

bool CSIEMENS802SPRGPage::Running() const { return g_RunFlag.load() != 0; }

void CSIEMENS802SPRGPage::Indicators(int recall, int cont) {
    m_window.ShowRecallIndicator(recall);
    m_window.ShowContinueIndicator(cont);
}

// Code that changes a model calls this with the template id of the model's window, which then
// reads the model again. An id without a window is ignored.
void CSIEMENS802SPRGPage::Changed(int templateId) {
    if (CSinumerikScreenDialog* dialog = m_window.ScreenDialog(templateId)) dialog->RefreshFromModel();
}

void CSIEMENS802SPRGPage::RedrawEditor() {
    if (m_editor) m_editor->update();
}

// The editor is left out on purpose: ShowPage hides it separately, because it must first know
// whether the editor was up.
void CSIEMENS802SPRGPage::HideAll() {
    for (int id : {C802SPrgListDlg::kTemplateId, C802SCycleListDlg::kTemplateId, C802SCycleEditor::kTemplateId,
                   C802SPrgInsertDlg::kTemplateId, C802SPrgSearchDlg::kTemplateId})
        m_window.ShowOrHideWindow(id, 0);
    Show(m_nameTitle, false);
    Show(m_namePrompt, false);
    Show(m_nameInput, false);
    Show(m_memoryBackground, false);
    Show(m_memoryTitle, false);
    for (auto* w : m_memoryLabels) Show(w, false);
    for (auto* w : m_memoryValues) Show(w, false);
}

// May be called as often as needed: it derives everything from Visible() and m_nScreen and changes
// neither the screen nor the soft-key row.
void CSIEMENS802SPRGPage::ShowPage() {
    if (!m_editor) return;
    if (!Visible()) {
        // Visibility is read before hiding, so the program is saved on the step from shown to
        // hidden and not again at each refresh of a hidden page.
        const bool editorShown = m_editor->isVisible();
        Show(m_editor, false);
        if (editorShown) SaveProgram();
        HideAll();
        return;
    }
    // kNoScreen and numbers outside 0 to 12 leave the windows as they are.
    if (m_nScreen == kNoScreen || m_nScreen < kList || m_nScreen > kInsertList) return;
    const int s = m_nScreen;
    // The name screens lie over the directory, so the list stays up with them. At kRenameName both
    // list and names are true and the input shows; at kDeleteConfirm the title and prompt appear
    // without an input, as nothing is typed there.
    const bool list = s == kList || s == kNewName || s == kCopyName || s == kDeleteConfirm || s == kRenameName;
    const bool editor = s == kEditor || s == kMarking || s == kSearch || s == kInsertList;
    const bool names = list && s != kList;
    const bool memory = s == kMemory;
    if (list || s == kCycleList) Changed(C802SPrgListDlg::kTemplateId);
    m_window.ShowOrHideWindow(C802SPrgListDlg::kTemplateId, list);
    m_window.ShowOrHideWindow(C802SCycleListDlg::kTemplateId, s == kCycleList);
    if (s == kCycleList) Changed(C802SCycleListDlg::kTemplateId);
    m_window.ShowOrHideWindow(C802SCycleEditor::kTemplateId, s == kCycleForm);
    if (s == kCycleForm) Changed(C802SCycleEditor::kTemplateId);
    Show(m_editor, editor);
    if (editor) RedrawEditor();
    Show(m_nameTitle, names);
    Show(m_namePrompt, names);
    Show(m_nameInput, names && s != kDeleteConfirm);
    Show(m_memoryBackground, memory);
    Show(m_memoryTitle, memory);
    for (auto* w : m_memoryLabels) Show(w, memory);
    for (auto* w : m_memoryValues) Show(w, memory);
    m_window.ShowOrHideWindow(C802SPrgSearchDlg::kTemplateId, s == kSearch);
    if (s == kSearch) Changed(C802SPrgSearchDlg::kTemplateId);
    m_window.ShowOrHideWindow(C802SPrgInsertDlg::kTemplateId, s == kInsertList);
    if (s == kInsertList) Changed(C802SPrgInsertDlg::kTemplateId);
}

// Array entries 0 to 4 belong to keys 1 to 5, the numbers OnSoftKey receives.
void CSIEMENS802SPRGPage::SetCaptions(const std::array<std::string, 5>& captions) {
    for (int i = 0; i < 5; ++i) m_window.SetSoftKeyText(i + 1, captions[size_t(i)]);
}

// The caption positions must match the key numbers tested in the handlers: SELECT is fourth in the
// directory's first row, and ListSoftKey handles it as key 4. Only the directory and the editor
// have two rows here, so m_bSecondRow does not affect the other captions.
void CSIEMENS802SPRGPage::UpdateSoftKeys() {
    switch (m_nScreen) {
    case kList:
        if (m_bSecondRow)
            SetCaptions({Text("ITEMNPRG"), Text("ITEMCOPY"), Text("ITEMDEL"), Text("ITEMRENAME"), Text("ITEMMEMORY")});
        else
            SetCaptions({Text("PRG"), Text("CYCLE"), "", Text("SELECT"), Text("OPEN")});
        break;
    case kCycleList: SetCaptions({Text("PRG"), Text("CYCLE"), "", "", ""}); break;
    case kCycleForm:
    case kNewName:
    case kCopyName:
    case kDeleteConfirm:
    case kRenameName: SetCaptions({"", "", "", "", Text("OK")}); break;
    case kEditor:
        if (m_bSecondRow)
            SetCaptions({Text("ITEMEDIT"), Text("ITEMSEARCH"), Text("ITEMSEARCHCON"), Text("ITEMSELECT"), Text("ITEMCLOSE")});
        else
            SetCaptions({"LCYC83", "LCYC84", "LCYC60", "LCYC75", Text("CONTOUR")});
        break;
    case kMarking:
        SetCaptions({Text("ITEMMARK"), Text("ITEMDEL"), Text("ITEMCOPY"), Text("ITEMPASTE"), Text("RECOMP")});
        break;
    case kSearch: SetCaptions({Text("TEXT"), Text("LINE"), "", "", Text("OK")}); break;
    case kMemory:
    case kInsertList: SetCaptions({"", "", "", "", ""}); break;
    default: break;
    }
}

// An empty name leaves the old one standing. Blanking the field takes a direct write, as in
// ForgetDeletedProgram.
void CSIEMENS802SPRGPage::SetProgramName(const std::string& name) {
    if (name.empty()) return;
    if (CColorStaticST* field = m_window.Field(sinumerik::kProgramNameId)) field->SetText(name);
}

// ---- program file --------------------------------------------------------------------------------

bool CSIEMENS802SPRGPage::SelectAndLoad(int index) {
    // There are three outcomes. Success takes g_WorkFilePath as the edited file. A failure with a
    // text clears m_strEditedPath, so SaveProgram writes nothing until a load succeeds, and is
    // reported. A failure without a text returns quietly and keeps the former path.
    CStateParams* state = State();
    if (!state) return false;
    std::string error;
    if (!SelectAndLoadProgram(*state, index, error)) {
        if (error.empty()) return false;
        m_strEditedPath.clear();
        ReportFailure(error);
        return false;
    }
    m_strEditedPath = g_WorkFilePath;
    // The new file starts afresh, so its first failed write is reported even if one for the
    // previous file already was.
    m_bSaveFailed = false;
    state->m_updateFlags[kProgramsChanged] = 1;
    return true;
}

void CSIEMENS802SPRGPage::SaveProgram() {
    CStateParams* state = State();
    if (!state) return;
    // Set ahead of the path test, so the flag goes up even when no file is written.
    state->m_updateFlags[kProgramsChanged] = 1;
    // The buffer holds another file's text until a program is opened here: never written over it.
    if (m_strEditedPath.empty() || m_strEditedPath != g_WorkFilePath) return;
    // The application keeps a program that could not be written and offers it for saving.
    if (SaveProgramBufferReported(m_strEditedPath)) {
        m_bSaveFailed = false;
        return;
    }
    // If three characters are typed while the file cannot be written, the first brings the message
    // and the other two only try again. A successful write or load re-arms the message.
    if (m_bSaveFailed) return;
    m_bSaveFailed = true;
    AddOutputError(kt::FormatText(Text("SAVEFAILED"), {m_strEditedPath}), 1, 1);
}

void CSIEMENS802SPRGPage::ResetProgramCursor() {
    if (!m_editor) return;
    m_editor->ResetCursor();
    RedrawEditor();
}

void CSIEMENS802SPRGPage::SaveAndResetEditor() {
    if (m_editor) m_editor->ResetCursor();
    SaveProgram();
}

// The cell texts are fetched by cursor row, m_nCurRow, while calls to the program store take
// SelectedIndex(). The two must not be exchanged.
void CSIEMENS802SPRGPage::SelectedNameType(std::string& name, std::string& type) const {
    m_list.RowText(m_list.m_nCurRow, name, type);
}

void CSIEMENS802SPRGPage::ReportFailure(const std::string& message) {
    AddOutputError(message, 1, 1);
    kt::MessageBox(message);
}

// ---- soft keys -----------------------------------------------------------------------------------

void CSIEMENS802SPRGPage::OnSoftKey(int key) {
    // A key that the current screen does not use has no effect. Going back from the cycle
    // directory only sets state here; captions and windows follow with the next UpdateSoftKeys and
    // ShowPage.
    switch (m_nScreen) {
    case kList: ListSoftKey(key); break;
    case kCycleList:
        if (key == 1) {
            m_window.ShowContinueIndicator(1);
            m_bSecondRow = 0;
            m_nScreen = kList;
        }
        break;
    case kCycleForm:
        if (key == 5) CloseCycleForm(true);
        break;
    case kEditor: EditorSoftKey(key); break;
    case kNewName:
    case kCopyName:
    case kDeleteConfirm:
    case kRenameName:
        if (key == 5) NameScreenOk();
        break;
    case kMarking: MarkingSoftKey(key); break;
    case kSearch: SearchSoftKey(key); break;
    default: break;
    }
}

// ---- keys ----------------------------------------------------------------------------------------

void CSIEMENS802SPRGPage::Recall() {
    bool handled = true;
    switch (m_nScreen) {
    case kNewName:
    case kCopyName:
    case kDeleteConfirm:
    case kRenameName:
        if (m_nScreen == kRenameName) Indicators(1, 0);
        else Indicators(0, 1);
        if (m_nScreen == kNewName || m_nScreen == kRenameName) m_nameInput->SetText("");
        // The keys that open these screens are in the directory's second row, so that row comes
        // back even if Extend was pressed meanwhile.
        m_bSecondRow = 1;
        m_nScreen = kList;
        break;
    case kMemory:
        Indicators(0, 1);
        m_bSecondRow = 1;
        m_nScreen = kList;
        break;
    case kEditor:
        Indicators(0, 1);
        m_nScreen = kList;
        break;
    case kMarking:
        // The plain editor has no marking keys, so the selection ends together with the marking
        // screen.
        m_editor->ClearSelection();
        Indicators(1, 1);
        m_nScreen = kEditor;
        break;
    case kSearch:
        Indicators(1, 1);
        m_nScreen = kEditor;
        m_bSecondRow = 1;
        break;
    case kInsertList:
        m_nScreen = kEditor;
        Indicators(1, 1);
        break;
    // Recall closes the form with false, soft key 5 with true, which is the insert argument.
    case kCycleForm: CloseCycleForm(false); break;
    default: handled = false; break;
    }
    if (!handled) return;
    UpdateSoftKeys();
    ShowPage();
}

void CSIEMENS802SPRGPage::Extend() {
    m_bSecondRow = m_bSecondRow ? 0 : 1;
    UpdateSoftKeys();
}

void CSIEMENS802SPRGPage::VerticalMenu() {
    if (m_nScreen != kEditor) return;
    Indicators(1, 0);
    // The insert list begins at its functions each time it is opened, wherever it was left before.
    m_insert.BackToFunctions();
    m_nScreen = kInsertList;
    UpdateSoftKeys();
    ShowPage();
}

void CSIEMENS802SPRGPage::Input() {
    bool handled = true;
    switch (m_nScreen) {
    case kEditor:
    case kMarking:
        m_editor->InsertNewLine();
        SaveProgram();
        RedrawEditor();
        break;
    case kInsertList: InsertFromList(); break;
    default: handled = false; break;
    }
    if (!handled) return;
    UpdateSoftKeys();
    ShowPage();
}

void CSIEMENS802SPRGPage::TypeChar(char c) {
    switch (m_nScreen) {
    case kNewName:
    case kCopyName:
    case kRenameName: m_nameInput->InsertChar(c); break;
    case kEditor:
    case kMarking:
        m_editor->InsertChar(c);
        SaveProgram();
        RedrawEditor();
        break;
    case kSearch:
        m_search.InputChar(c);
        Changed(C802SPrgSearchDlg::kTemplateId);
        break;
    case kCycleForm:
        // Where char is signed, a character above 127 is negative; the cast turns -28 into 228,
        // for example.
        m_cycleEditor.InputChar(static_cast<unsigned char>(c));
        Changed(C802SCycleEditor::kTemplateId);
        break;
    default: break;
    }
}

void CSIEMENS802SPRGPage::Delete() {
    switch (m_nScreen) {
    case kNewName:
    case kCopyName:
    case kRenameName: m_nameInput->DeleteChar(); break;
    case kEditor:
    case kMarking:
        m_editor->Backspace();
        SaveProgram();
        RedrawEditor();
        break;
    case kSearch:
        m_search.DeleteChar();
        Changed(C802SPrgSearchDlg::kTemplateId);
        break;
    case kCycleForm:
        m_cycleEditor.DeleteChar();
        Changed(C802SCycleEditor::kTemplateId);
        break;
    default: break;
    }
}

void CSIEMENS802SPRGPage::CursorUp() { MoveVertically(true); }
void CSIEMENS802SPRGPage::CursorDown() { MoveVertically(false); }

void CSIEMENS802SPRGPage::MoveVertically(bool up) {
    // The shift key turns a step into the paged variant for the lists and the editor. The insert
    // list and the cycle form move without it.
    const int page = m_window.m_bShiftKey;
    switch (m_nScreen) {
    case kList:
    case kNewName:
    case kCopyName:
    case kDeleteConfirm:
    case kRenameName:
        if (up) m_list.MoveUp(page);
        else m_list.MoveDown(page);
        Changed(C802SPrgListDlg::kTemplateId);
        break;
    case kCycleList:
        if (up) m_cycleList.MoveUp(page);
        else m_cycleList.MoveDown(page);
        Changed(C802SCycleListDlg::kTemplateId);
        break;
    case kEditor:
    case kMarking:
        if (up) m_editor->LineUp(page);
        else m_editor->LineDown(page);
        RedrawEditor();
        break;
    case kInsertList:
        if (up) m_insert.MoveUp();
        else m_insert.MoveDown();
        Changed(C802SPrgInsertDlg::kTemplateId);
        break;
    case kCycleForm:
        if (up) m_cycleEditor.MoveUp();
        else m_cycleEditor.MoveDown();
        Changed(C802SCycleEditor::kTemplateId);
        break;
    default: break;
    }
}

void CSIEMENS802SPRGPage::CursorLeft() { MoveSideways(true); }
void CSIEMENS802SPRGPage::CursorRight() { MoveSideways(false); }

// Only screens with something to edit react; in the directories, the delete confirmation and the
// insert list the key is dropped.
void CSIEMENS802SPRGPage::MoveSideways(bool left) {
    switch (m_nScreen) {
    case kNewName:
    case kCopyName:
    case kRenameName:
        if (left) m_nameInput->CursorLeft();
        else m_nameInput->CursorRight();
        break;
    case kEditor:
    case kMarking:
        if (left) m_editor->CursorLeft();
        else m_editor->CursorRight();
        RedrawEditor();
        break;
    case kSearch:
        if (left) m_search.CursorLeft();
        else m_search.CursorRight();
        Changed(C802SPrgSearchDlg::kTemplateId);
        break;
    case kCycleForm:
        if (left) m_cycleEditor.CursorLeft();
        else m_cycleEditor.CursorRight();
        Changed(C802SCycleEditor::kTemplateId);
        break;
    default: break;
    }
}
