// The program directory of the program page: its soft keys and the new, copy, rename and delete
// screens.
#include "controllers/sinumerik802s/pages/SIEMENS802SPRGPage.h"

#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/pages/ProgramPageParts.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/TextFormat.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "ui/ColorStaticST.h"

using program_page::kProgramsChanged;
using program_page::State;
using program_page::Text;

// ---- program directory ---------------------------------------------------------------------------

void CSIEMENS802SPRGPage::ListSoftKey(int key) {
    // While a program runs, the keys of both rows do nothing, so neither the selection nor the
    // program buffer changes under it from here.
    if (Running()) return;
    std::string name, type;
    SelectedNameType(name, type);
    // A row with the cells PART1 and MPF gives PART1.MPF, used for the titles and the panel's
    // program name.
    const std::string full = name + "." + type;
    if (m_bSecondRow) {
        switch (key) {
        case 1:
            Indicators(1, 0);
            m_nScreen = kNewName;
            m_nameTitle->SetText(Text("NEWPRG"));
            m_namePrompt->SetText(Text("NEWPRGNAME"));
            break;
        case 2:
            Indicators(1, 0);
            m_nameTitle->SetText(Text("COPY") + "   " + full);
            m_namePrompt->SetText(Text("NEWPRGNAME"));
            m_nScreen = kCopyName;
            break;
        case 3:
            Indicators(1, 0);
            m_nameTitle->SetText(Text("DELFILE"));
            m_namePrompt->SetText(Text("NAMETYPE") + full);
            m_nScreen = kDeleteConfirm;
            break;
        case 4:
            if (m_list.m_nCurRow >= m_list.Count()) break;
            Indicators(1, 0);
            m_nameTitle->SetText(Text("CHANGENAME") + "    " + full);
            m_namePrompt->SetText(Text("NEWPRGNAME"));
            m_nScreen = kRenameName;
            break;
        case 5:
            m_nScreen = kMemory;
            Indicators(1, 0);
            break;
        default: break;
        }
        return;
    }
    switch (key) {
    case 2:
        m_window.ShowContinueIndicator(0);
        m_nScreen = kCycleList;
        break;
    case 4:
        // The save has to come before the load, which replaces the text in the shared buffer.
        SaveAndResetEditor();
        if (SelectAndLoad(m_list.SelectedIndex())) SetProgramName(full);
        break;
    case 5:
        // The screen changes only after a successful load; otherwise the directory stays up and
        // SelectAndLoad has already reported any error text.
        if (SelectAndLoad(m_list.SelectedIndex())) {
            Indicators(1, 1);
            m_nScreen = kEditor;
            SaveAndResetEditor();
            SetProgramName(full);
            AddOutputMessage(kt::FormatText("%s %s.%s", {Text("OPENFILE"), name, type}), 1);
        }
        break;
    default: break;
    }
}

void CSIEMENS802SPRGPage::NameScreenOk() {
    switch (m_nScreen) {
    case kNewName: NewProgramOk(); break;
    case kCopyName: CopyOk(); break;
    case kRenameName: RenameOk(); break;
    case kDeleteConfirm: DeleteOk(); break;
    default: break;
    }
}

void CSIEMENS802SPRGPage::NewProgramOk() {
    CStateParams* state = State();
    if (Running() || !state) return;
    std::string message;
    // On failure the screen and the typed name stay, so the name can be corrected and confirmed
    // again. Copy and rename behave the same way.
    if (!state->NewProgram(m_nameInput->m_strText, message)) {
        ReportFailure(message);
        return;
    }
    m_nameInput->SetText("");
    // The new program is taken to be the last entry. With 8 programs last is 7, so a selection at
    // 5 moves down twice; a selection already there does not move. The loop counts its own steps
    // and therefore ends even if the list stops moving.
    const int last = state->m_programCount - 1;
    // The list's selection goes to the new program, so that SELECT there runs it.
    for (int step = m_list.SelectedIndex(); step < last; ++step) m_list.MoveDown(0);
    if (SelectAndLoad(last)) {
        m_bSecondRow = 0;
        Indicators(1, 1);
        m_nScreen = kEditor;
        SaveAndResetEditor();
        // Read back from the state, so the panel and the message show the program's name as
        // stored, not the raw input.
        const std::string current = state->GetCurrentProgramName();
        SetProgramName(current);
        AddOutputMessage(kt::FormatText("%s %s", {Text("CREATFILE"), current}), 1);
    }
}

void CSIEMENS802SPRGPage::CopyOk() {
    CStateParams* state = State();
    if (Running() || !state) return;
    std::string message;
    // Copying neither selects nor loads the copy: the buffer and m_strEditedPath stay with the
    // program already open. The message argument serves both ways, as the error on failure and as
    // the output line on success.
    if (!state->CopyProgram(m_list.SelectedIndex(), m_nameInput->m_strText, message)) {
        ReportFailure(message);
        return;
    }
    AddOutputMessage(message, 1);
    m_nameInput->SetText("");
    Indicators(0, 1);
    m_bSecondRow = 1;
    m_nScreen = kList;
}

void CSIEMENS802SPRGPage::RenameOk() {
    CStateParams* state = State();
    if (Running() || !state) return;
    std::string name, type;
    SelectedNameType(name, type);
    // Read before the rename, while the index still leads to the old file; the comparison with
    // m_strEditedPath below needs that path.
    const std::string oldFile = state->ProgramFilePath(m_list.SelectedIndex());
    std::string message;
    if (!state->RenameProgramAndFile(m_list.SelectedIndex(), m_nameInput->m_strText, message)) {
        ReportFailure(message);
        return;
    }
    // When the edited program is the one renamed, its path has to follow. Otherwise SaveProgram
    // would find it different from g_WorkFilePath and write no further edits.
    if (!oldFile.empty() && m_strEditedPath == oldFile) m_strEditedPath = g_WorkFilePath;
    // Built before the input is cleared, because it still takes the new name from there. The type
    // is unchanged by the rename.
    AddOutputMessage(kt::FormatText("%s.%s %s %s.%s", {name, type, Text("CHANGENAMEAS"), m_nameInput->m_strText, type}), 1);
    m_nameInput->SetText("");
    SetProgramName(state->GetCurrentProgramName());
    Indicators(1, 0);
    m_bSecondRow = 1;
    m_nScreen = kList;
}

namespace {
// One sink serves all page objects. As a function-local static it is constructed at first use, so
// it can be set before any page exists.
std::function<void(const std::string&)>& SelectedProgramDeletedSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

// Replaces the sink set before; an empty function switches the notice off, since
// ForgetDeletedProgram tests it before the call.
void CSIEMENS802SPRGPage::SetSelectedProgramDeletedSink(std::function<void(const std::string& file)> sink) {
    SelectedProgramDeletedSink() = std::move(sink);
}

// The screens and the next NC START no longer see a selected program that is gone: its name, its
// text in the buffer and the work file that would write it back. Nor does the application, whose
// save would otherwise write the emptied buffer as if it were that program.
void CSIEMENS802SPRGPage::ForgetDeletedProgram(const std::string& file) {
    g_WorkFilePath.clear();
    g_ProgramBuffer.SetText("");
    // Written directly, because SetProgramName ignores an empty name.
    if (CColorStaticST* field = m_window.Field(sinumerik::kProgramNameId)) field->SetText("");
    ResetProgramCursor();
    if (SelectedProgramDeletedSink()) SelectedProgramDeletedSink()(file);
}

void CSIEMENS802SPRGPage::DeleteOk() {
    CStateParams* state = State();
    if (Running() || !state) return;
    std::string name, type;
    SelectedNameType(name, type);
    const int index = m_list.SelectedIndex();
    // The path, the call-list test and the selection test must all come before DeleteProgram;
    // afterwards the same index may stand for the following entry or for none.
    const std::string file = state->ProgramFilePath(index);
    const bool called = type == "SPF" && state->IsInList200(index);
    const bool wasSelected = index == state->m_selectedProgram;
    std::string message;
    if (!state->DeleteProgram(index, message)) {
        ReportFailure(message);
        return;
    }
    // With the path empty, SaveProgram cannot create the deleted file again from the buffer.
    if (!file.empty() && m_strEditedPath == file) m_strEditedPath.clear();
    if (wasSelected) ForgetDeletedProgram(file);
    AddOutputMessage(kt::FormatText("%s %s.%s", {Text("DELFILE1"), name, type}), 1);
    // The main program index followed its entry in the store (none when it was this one).
    if (type != "MPF" && called) state->m_updateFlags[kProgramsChanged] = 1;
    // Deleting the last of 5 programs leaves index 4 with a count of 4, so the cursor moves up to
    // 3. The second branch covers a scrolled list with the cursor on its top row. In an emptied
    // list row and top are both 0 and nothing moves.
    if (m_list.m_nCurRow > 0 && m_list.SelectedIndex() >= state->m_programCount) m_list.MoveUp(0);
    else if (m_list.m_nCurRow == 0 && m_list.m_nTopRow > 0 && m_list.SelectedIndex() >= state->m_programCount)
        m_list.MoveUp(0);
    Indicators(0, 1);
    m_bSecondRow = 1;
    m_nScreen = kList;
}
