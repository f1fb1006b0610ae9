/*
 * Browses the program list and a constant table of cycles, and creates, copies, renames, deletes,
 * loads and opens programs. m_view decides what a key means: the key methods route it to the list,
 * the cycles or the form on view. List operations use SelectedIndex() as the index into the
 * controller state, change the state there and then call FillRows(), because the rows are copies
 * that do not follow the state by themselves. The host is told which program to name, and outcomes
 * go to the output messages. SetState() has to come first, since the program operations do nothing
 * without a state.
 */
#include "controllers/sinumerik802d/pages/PrgManager802D.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/dialogs/C802SProgramLists.h"
#include "nc/ProgramSelect.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace sinumerik802d {

namespace {
std::string Text(const char* key) { return g_LangMain.GetValueNoMark("802DDLG", key); }
std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }
}  // namespace

// ---- program list --------------------------------------------------------------------------------

int PrgList802D::Count() const { return m_state ? std::clamp(m_state->m_programCount, 0, CStateParams::kPrograms) : 0; }

// Shows kRows entries starting at m_first; rows past the end are emptied so that nothing of a
// longer list remains. Count() is 0 without a state, so a null m_state is not dereferenced here.
void PrgList802D::FillRows() {
    for (int r = 0; r < kRows; ++r) {
        ListRow& row = m_rows[size_t(r)];
        const int i = m_first + r;
        if (i < 0 || i >= Count()) {
            row = {};
            continue;
        }
        C802SPrgListDlg::Split(m_state->m_programNames[size_t(i)], row.name, row.type);
        std::error_code ec;
        const std::string file = m_state->ProgramFilePath(i);
        // The overload with an error code does not throw on a missing file; it sets ec, and the
        // row then shows length 0, as it does for an empty path.
        const auto size = file.empty() ? 0 : std::filesystem::file_size(file, ec);
        row.length = std::to_string(ec ? 0 : size);
    }
}

void PrgList802D::LineDown() {
    // With no programs the limit is -1, so an empty list does not move either.
    if (SelectedIndex() >= Count() - 1) return;
    // On the bottom row the window moves instead of the cursor, and only that changes which
    // entries are on view.
    if (m_cursor == kRows - 1) {
        ++m_first;
        FillRows();
    } else {
        ++m_cursor;
    }
}

void PrgList802D::LineUp() {
    if (SelectedIndex() <= 0) return;
    if (m_cursor > 0) --m_cursor;
    else --m_first;
    FillRows();
}

void PrgList802D::PageDown() {
    // Paging also stops when no entry lies below the window, even if the cursor is not on the last
    // entry; LineDown() covers the rest.
    if (SelectedIndex() >= Count() - 1 || m_first + kRows >= Count()) return;
    m_cursor = 0;
    m_first += kRows;
    FillRows();
}

void PrgList802D::PageUp() {
    if (SelectedIndex() <= 0 || m_first == 0) return;
    m_cursor = 0;
    // Line steps can leave m_first below kRows, say at 1; the bound then gives 0 instead of a
    // negative start.
    m_first = std::max(0, m_first - kRows);
    FillRows();
}

// ---- cycles directory ----------------------------------------------------------------------------

const std::array<CycList802D::Entry, CycList802D::kEntries> CycList802D::kList = {{
    {"COV", "COM", "1391"},       {"CYCLE328", "SPF", "10119"}, {"CYCLE330", "SPF", "8016"},
    {"CYCLE370T", "SPF", "2161"}, {"CYCLE371T", "SPF", "4671"}, {"CYCLE372T", "SPF", "4470"},
    {"CYCLE373T", "SPF", "3389"}, {"CYCLE374T", "SPF", "4566"}, {"CYCLE375T", "SPF", "3237"},
    {"CYCLE376T", "SPF", "5825"}, {"CYCLE383T", "SPF", "6373"}, {"CYCLE384T", "SPF", "5842"},
    {"CYCLE385T", "SPF", "5661"}, {"CYCLE398", "SPF", "16273"}, {"CYCLE82", "SPF", "634"},
    {"CYCLE83", "SPF", "2817"},   {"CYCLE84", "SPF", "1718"},   {"CYCLE840", "SPF", "1899"},
    {"CYCLE85", "SPF", "699"},    {"CYCLE88", "SPF", "825"},    {"CYCLE93", "SPF", "6733"},
    {"CYCLE94", "SPF", "3842"},   {"CYCLE95", "SPF", "6062"},   {"CYCLE97", "SPF", "1673"},
    {"MELDUNG", "COM", "634"},    {"SC", "COM", "217"},         {"STEIGUNG", "COM", "118"},
}};

// Returns null for a line past the last entry, so a caller has to test the pointer before reading
// it.
const CycList802D::Entry* CycList802D::Line(int i) const {
    const int entry = m_first + i;
    return entry >= 0 && entry < kEntries ? &kList[size_t(entry)] : nullptr;
}

// No rows are refilled here, because Line() looks up the constant table from m_first at each call.
void CycList802D::LineDown() {
    if (Selected() >= kEntries - 1) return;
    if (m_cursor < kRows - 1) ++m_cursor;
    else ++m_first;
}

void CycList802D::LineUp() {
    if (Selected() <= 0) return;
    if (m_cursor > 0) --m_cursor;
    else --m_first;
}

void CycList802D::PageDown() {
    // From m_first 11 on, paging down does nothing, while LineDown() still goes on to the last
    // entry.
    if (Selected() >= kEntries - 1 || m_first >= 11) return;
    m_cursor = 0;
    m_first += kRows;
}

void CycList802D::PageUp() {
    if (Selected() <= 0 || m_first == 0) return;
    m_cursor = 0;
    m_first = std::max(0, m_first - kRows);
}

// ---- the area ------------------------------------------------------------------------------------

PrgManager802D::PrgManager802D(PrgManagerHost& host, sinumerik::InputField802D* newField,
                               sinumerik::InputField802D* nameField)
    : m_host(host), m_newField(newField ? newField : &m_ownNewField) {
    // A null field is replaced by the object's own one, so the key handlers use both pointers
    // without a test. A field passed in must stay alive as long as it is used here.
    m_copy.field = nameField ? nameField : &m_ownNameField;
}

void PrgManager802D::SetState(CStateParams* state) {
    m_state = state;
    // The list needs the new state before FillRows(), which reads names and lengths through it.
    m_list.SetState(state);
    m_list.FillRows();
}

void PrgManager802D::Reset() {
    m_view = kList;
    // The rows are read again because the state may have changed since they were last filled.
    m_list.FillRows();
}

// Loads the form texts from the language table. The copy title and its second line are only a
// start: SetupCopyForm() replaces them with texts for the program chosen.
void PrgManager802D::LoadTexts() {
    m_newTitle = Text("TITLENEWPROGRAM");
    m_newLabel = Text("TITLEPLSNEWPRGNAME");
    m_copy.title = Text(m_copy.mode == 1 ? "ITEMRENAME" : "TIPCOPY");
    m_copy.asLine = Text("TIPAS") + ":";
    m_copy.prompt = Text("TIPNEWPRGNAME") + ":";
    m_deleteItem2 = " " + Text("LABDELALLFILE") + "?";
    m_deleteTitle = "  " + Text("LABDELFILE");
}

std::string PrgManager802D::ListHeader(int column) const {
    if (column == 0) return Text("802CYCLELISTDLG", "NAME");
    if (column == 1) return Text("802CYCLELISTDLG", "TYPE");
    return Text("C802SPrgListDlg", "LENG");
}
std::string PrgManager802D::CycleHeader(int column) const {
    static const char* const kKeys[3] = {"NAME", "TYPE", "LENG"};
    // The clamp keeps the index inside the three keys, so column 5 reads as 2.
    return Text("C802SPrgListDlg", kKeys[std::clamp(column, 0, 2)]);
}
std::string PrgManager802D::ListMemoryLine() const { return Text("802CYCLELISTDLG", "MEMORY") + ":    102323"; }
std::string PrgManager802D::CycleMemoryLine() const { return Text("C802SPrgListDlg", "MEMORY") + ":    102323"; }

PrgManager802D::Labels PrgManager802D::SoftKeyLabels() const {
    Labels l;
    // Array index n belongs to soft key n + 1: vertical[6] and vertical[7] are the keys 7 and 8,
    // which VerticalKey() takes as cancel and confirm in the forms.
    switch (m_view) {
    case kList: {
        static const char* const kKeys[8] = {"ITEMEXECUTE", "ITEMNEWPRG", "ITEMCOPY", "ITEMOPEN",
                                             "ITEMDELETE",  "ITEMRENAME", "ITEMREAD", "ITEMWRITE"};
        for (int n = 0; n < 8; ++n) l.vertical[size_t(n)] = Text(kKeys[n]);
        l.horizontal[0] = Text("ITEMPROGAM");
        l.horizontal[1] = Text("ITEMCYCLE");
        break;
    }
    case kCycles:
        l.highlight = 2;
        l.vertical[4] = Text("ITEMDELETE1");
        l.vertical[6] = Text("ITEMREAD");
        l.vertical[7] = Text("ITEMWRITE");
        l.horizontal[0] = Text("ITEMPROGAM");
        l.horizontal[1] = Text("ITEMCYCLE");
        break;
    case kNew:
        // The form's own labels: every horizontal one empty.
        l.highlight = 1;
        l.vertical[6] = Text("ITEMBREAK") + "\n  \xA1\xC1";
        l.vertical[7] = Text("ITEMCONFIRM") + "\n  \xA1\xCC";
        break;
    default:
        // The delete, copy and rename forms come here; the horizontal strip keeps what it showed
        // before the form opened.
        l.horizontalUnchanged = true;
        l.vertical[6] = "  \xA1\xC1\n" + Text("ITEMBREAK");
        l.vertical[7] = "  \xA1\xCC\n" + Text("ITEMCONFIRM");
        break;
    }
    return l;
}

void PrgManager802D::Report(const std::string& error) {
    AddOutputError(error, 1, 1);
    m_host.MessageBox(error);
}

// ---- keys ----------------------------------------------------------------------------------------

void PrgManager802D::VerticalKey(int n) {
    if (m_view == kList) {
        switch (n) {
        case 1: ExecuteSelected(); break;
        case 2:
            // The form asks for the name each time; its last clearing emptied the prompt too.
            m_view = kNew;
            m_newLabel = Text("TITLEPLSNEWPRGNAME");
            break;
        case 3: BeginCopy(); break;
        case 4: OpenSelected(); break;
        case 5: BeginDelete(); break;
        case 6: BeginRename(); break;
        default: break;  // read in and out: no transfer here
        }
    } else if (m_view == kNew) {
        if (n == 7) BreakNew();
        else if (n == 8) ConfirmNew();
    } else if (m_view >= kDelete && m_view <= kRename) {
        // The range test above relies on the enum order: copy has to lie between delete and
        // rename. Cancelling has nothing to undo, as these forms change no program before
        // Confirm().
        if (n == 7) m_view = kList;
        else if (n == 8) Confirm();
    }
}

void PrgManager802D::HorizontalKey(int n) {
    // Switches between the two lists only; with a form on view the horizontal keys do nothing, so
    // the form has to be confirmed or cancelled first.
    if (n == 1 && m_view == kCycles) m_view = kList;
    else if (n == 2 && m_view == kList) m_view = kCycles;
}

void PrgManager802D::KeyPageDown() {
    if (m_view == kList) m_list.PageDown();
    else if (m_view == kCycles) m_cycles.PageDown();
}
void PrgManager802D::KeyPageUp() {
    if (m_view == kList) m_list.PageUp();
    else if (m_view == kCycles) m_cycles.PageUp();
}
// In the delete form the up and down keys choose the scope: down marks all programs, up the
// selected one, and Confirm() acts on that mark.
void PrgManager802D::KeyDown() {
    if (m_view == kList) m_list.LineDown();
    else if (m_view == kCycles) m_cycles.LineDown();
    else if (m_view == kDelete) SelectSecond();
}
void PrgManager802D::KeyUp() {
    if (m_view == kList) m_list.LineUp();
    else if (m_view == kCycles) m_cycles.LineUp();
    else if (m_view == kDelete) SelectFirst();
}
void PrgManager802D::KeyLeft() {
    if (m_view == kNew) m_newField->CursorLeft();
    else if (m_view == kCopy || m_view == kRename) m_copy.field->CursorLeft();
}
void PrgManager802D::KeyRight() {
    if (m_view == kNew) m_newField->CursorRight();
    else if (m_view == kCopy || m_view == kRename) m_copy.field->CursorRight();
}
void PrgManager802D::KeyDelete() {
    if (m_view == kNew) m_newField->DeleteChar();
    else if (m_view == kCopy || m_view == kRename) {
        m_copy.field->DeleteChar();
        // The line repeats the typed name, so it has to be rebuilt after an edit; caret moves
        // leave it as it is.
        UpdateAsLine();
    }
}
void PrgManager802D::KeyBackspace() {
    if (m_view == kNew) m_newField->Backspace();
    else if (m_view == kCopy || m_view == kRename) {
        m_copy.field->Backspace();
        UpdateAsLine();
    }
}
void PrgManager802D::KeyChar(int ch) {
    if (m_view == kNew) m_newField->TypeChar(char(ch));
    else if (m_view == kCopy || m_view == kRename) {
        m_copy.field->TypeChar(char(ch));
        UpdateAsLine();
    }
}

// ---- list operations -----------------------------------------------------------------------------

bool PrgManager802D::LoadSelected(ListRow& row) {
    if (!m_state) return false;
    // The row is copied out so that the caller can build the program's name from it; callers use
    // it only when the result is true.
    row = m_list.CursorRow();
    std::string error;
    if (SelectAndLoadProgram(*m_state, m_list.SelectedIndex(), error)) return true;
    // Nothing acts on a program whose text did not arrive: the editor keeps the file it had.
    if (!error.empty()) Report(error);
    return false;
}

// Loads the program under the cursor and has the host name it; unlike OpenSelected() it does not
// ask for the program area.
void PrgManager802D::ExecuteSelected() {
    ListRow row;
    if (!LoadSelected(row)) return;
    m_host.ProgramNamed(row.name + "." + row.type);
    AddOutputMessage(kt::FormatText("%s %s.%s", {Text("TITLEEXECFILE"), row.name, row.type}), 1);
}

void PrgManager802D::OpenSelected() {
    ListRow row;
    if (!LoadSelected(row)) return;
    m_host.OpenInProgramArea();
    m_host.ProgramNamed(row.name + "." + row.type);
    AddOutputMessage(kt::FormatText("%s %s.%s", {Text("TITLEOPENFILE"), row.name, row.type}), 1);
}

// Mode 1 is rename, any other value copy. UpdateAsLine() reads the mode again at later edits, so
// it is stored with the form.
void PrgManager802D::SetupCopyForm(int mode, const std::string& name) {
    m_copy.mode = mode;
    m_copy.title = kt::FormatText(" %s?    %s", {Text(mode == 1 ? "TIPRENAME" : "TIPCOPY"), name});
    m_copy.asLine = mode == 1 ? ":" : Text("TIPAS") + ":";
    m_copy.field->m_strText.clear();
    // The caret goes back together with the text, since an old position would lie beyond the
    // emptied string.
    m_copy.field->m_nCursor = 0;
    m_copy.field->m_nState = sinumerik::InputField802D::kTyping;
}

void PrgManager802D::UpdateAsLine() {
    // Typing "A1" gives ":A1" for a rename; for a copy the TIPAS word stands in front of the
    // colon.
    m_copy.asLine = m_copy.mode == 1 ? ":" + m_copy.field->m_strText : Text("TIPAS") + ":" + m_copy.field->m_strText;
}

void PrgManager802D::BeginCopy() {
    m_view = kCopy;
    if (m_list.CursorOnProgram()) SetupCopyForm(0, m_list.SelectedFullName());
}

void PrgManager802D::BeginRename() {
    m_view = kRename;
    if (m_list.CursorOnProgram()) SetupCopyForm(1, m_list.SelectedFullName());
}

void PrgManager802D::BeginDelete() {
    // An empty row opens no form, so there is no question without a program name in it.
    if (!m_list.CursorOnProgram()) return;
    m_view = kDelete;
    m_deleteItem1 = "  " + m_list.SelectedFullName();
}

void PrgManager802D::SelectFirst() { m_deleteChoice = 0; }
void PrgManager802D::SelectSecond() { m_deleteChoice = 1; }

void PrgManager802D::DeleteSelected() {
    if (!m_state) return;
    // What is needed about the entry is read before DeleteProgram(), because afterwards the index
    // may stand for another program or for none.
    const int index = m_list.SelectedIndex();
    const bool mpf = m_list.CursorRow().type == "MPF";
    // The index alone does not decide: an entry of a type other than MPF is not treated as the
    // main program here.
    const bool wasMain = mpf && index == m_state->m_mainProgram;
    const bool called = m_state->IsInList200(index) != 0;
    const bool wasSelected = index == m_state->m_selectedProgram;
    const std::string file = m_state->ProgramFilePath(index);
    std::string message;
    if (!m_state->DeleteProgram(index, message)) {
        Report(message);
    } else {
        // The editor never writes the deleted file back.
        if (!file.empty() && file == g_WorkFilePath) g_WorkFilePath.clear();
        // The screens name no program that is gone.
        if (wasSelected) m_host.ProgramNamed({});
    }
    AddOutputMessage(message, 1);
    if (wasMain) {
        m_host.ClearNcFileFlags(file);
        m_state->m_mainProgram = -1;
    } else if (called) {
        m_host.SetProgramModified();
    }
    // Deleting the last entry leaves the cursor one past the end. With 5 programs and index 4 the
    // count falls to 4 and the cursor steps up to 3; in a list that became empty index 0 stays.
    if (m_list.SelectedIndex() == m_list.Count() && m_list.SelectedIndex() > 0) m_list.LineUp();
    m_list.FillRows();
}

void PrgManager802D::DeleteAll() {
    if (!m_state) return;
    // The path has to be fetched while the entry still exists; a negative m_mainProgram means that
    // there is no main program.
    const std::string mainFile = m_state->m_mainProgram >= 0 ? m_state->ProgramFilePath(m_state->m_mainProgram) : "";
    m_state->DeleteAllPrograms();
    g_WorkFilePath.clear();
    m_host.ProgramNamed({});
    // New programs appear in view again.
    m_list.Home();
    m_list.FillRows();
    m_host.ClearNcFileFlags(mainFile);
    m_state->m_mainProgram = -1;
    AddOutputMessage(Text("LABDELALLFILE") + "!", 1);
}

// ---- forms ---------------------------------------------------------------------------------------

void PrgManager802D::ClearNew() {
    m_newLabel.clear();
    m_newField->m_strText.clear();
    m_newField->m_nCursor = 0;
}

void PrgManager802D::BreakNew() {
    m_view = kList;
    ClearNew();
}

void PrgManager802D::ConfirmNew() {
    if (!m_state) return;
    std::string message;
    // On a refusal the form stays open with the typed name, which can then be corrected and
    // confirmed again.
    if (!m_state->NewProgram(m_newField->m_strText, message)) {
        Report(message);
        return;
    }
    m_view = kList;
    // Clearing has to wait until NewProgram() has taken the text from the field.
    ClearNew();
    m_list.FillRows();
    std::string error;
    // Relies on NewProgram() putting the new entry last: with 6 programs before, the count is 7
    // and index 6 is loaded. If loading fails, the list stays on view and the program area is not
    // opened.
    if (!SelectAndLoadProgram(*m_state, m_state->m_programCount - 1, error)) {
        if (!error.empty()) Report(error);
        return;
    }
    m_host.OpenInProgramArea();
    // The name is read back from the state, since the typed text is already cleared.
    const std::string name = m_state->GetCurrentProgramName();
    m_host.ProgramNamed(name);
    AddOutputMessage(kt::FormatText("%s %s", {Text("CSIEMENS802SPRGPage", "CREATFILE"), name}), 1);
}

void PrgManager802D::Confirm() {
    if (!m_state) return;
    if (m_view == kDelete) {
        // The form closes before the deletion runs, so the list is back on view whatever the
        // outcome.
        m_view = kList;
        if (m_deleteChoice == 1) DeleteAll();
        else DeleteSelected();
        return;
    }
    if (m_view != kCopy && m_view != kRename) return;
    std::string message;
    const int index = m_list.SelectedIndex();
    // A rename takes the file with its entry, so the list and the folder stay in step.
    const int ok = m_view == kCopy ? m_state->CopyProgram(index, m_copy.field->m_strText, message)
                                   : m_state->RenameProgramAndFile(index, m_copy.field->m_strText, message);
    // After a failure the copy or rename form stays open with the name as typed; the view and the
    // rows change only on success.
    if (!ok) {
        Report(message);
        return;
    }
    // The screens name the selected program by its new name.
    if (m_view == kRename && index == m_state->m_selectedProgram) m_host.ProgramNamed(m_state->GetCurrentProgramName());
    m_view = kList;
    m_list.FillRows();
    AddOutputMessage(message, 1);
}

}  // namespace sinumerik802d
