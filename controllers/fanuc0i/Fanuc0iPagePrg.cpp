/*
 * Runs the program page of the lathe unit: one widget stacks the program text, MDI, check, block
 * and directory views and shows the ones that fit the operating mode. The mode is mapped to a
 * group (MEM, MDI, EDIT, OTHER), and each group keeps its own menu state, EDIT's being held by
 * m_edit. Soft keys change these states; Refresh, UpdateTitle and UpdateSoftKeys then derive
 * visibility, title and captions from them. Editing keys go first to the MDI view if it is shown,
 * then to m_edit in EDIT, and otherwise to the text editor working on g_ProgramBuffer. After an
 * edit in EDIT the buffer text is handed to the library so that its entry follows.
 */
#include "controllers/fanuc0i/Fanuc0iPagePrg.h"

#include "controllers/fanuc0i/Fanuc0iMdiPage.h"
#include "controllers/fanuc0i/Fanuc0iBlockPage.h"
#include "controllers/fanuc0i/Fanuc0iCheckPage.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLibPage.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPrgPage.h"
#include "controllers/fanuc0i/FanucTipCtrl.h"
#include "nc/FanucLatheConversion.h"
#include "nc/FanucProgramWord.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include "ui/OpenFileDialog.h"

#include <QMessageBox>

#include <algorithm>

namespace {

// Captions come from two language tables, and one soft key row can mix them: the MDI row takes its
// first label from EditText and its last three from Text.
std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark("Fanuc0iPagePrgAuto", key); }
std::string EditText(const char* key) { return g_LangCnc.GetValueNoMark("Fanuc0iPagePrgEdit", key); }
// Codes for ShowPromptText. kNoPrompt is sent once a key-in passes the word check, to take back an
// earlier format prompt.
constexpr int kWrongMode = 4, kFormatError = 0, kEditRejected = 5, kNoPrompt = 6;
// Shared by all instances of the page. While it holds a function, ChooseFile calls that instead of
// opening a dialog.
CFanuc0iPagePrg::FileChooser g_fileChooser;

}  // namespace

// Several initialisers read other members, and C++ runs them in the order of declaration in the
// class, not the order written here. So m_prgPage must be declared before m_text, m_tip and
// m_edit, and m_library before m_noState, m_noLibrary, m_lib and m_edit. Without g_pStateParams,
// m_library stays null and m_lib is bound to a private library on a private CStateParams, because
// it needs a reference. Other code must therefore test m_library before using it.
CFanuc0iPagePrg::CFanuc0iPagePrg(IFanuc0iScreen& screen, QWidget* parent)
    : CFanuc0iScreenPage(screen, kTemplateId, parent),
      m_prgPage(new CFanuc0iPrgPage(g_ProgramBuffer, static_cast<IFanuc0iPrgEditorHost&>(*this), this)),
      m_text(&m_prgPage->Text()),
      m_tip(&m_prgPage->Tip()),
      m_library(g_pStateParams ? std::make_unique<CFanuc0iLibrary>(*g_pStateParams, static_cast<IFanuc0iLibraryHost&>(*this)) : nullptr),
      m_noState(m_library ? nullptr : std::make_unique<CStateParams>()),
      m_noLibrary(m_library ? nullptr : std::make_unique<CFanuc0iLibrary>(*m_noState, static_cast<IFanuc0iLibraryHost&>(*this))),
      m_lib(new CFanuc0iLibPage(m_library ? *m_library : *m_noLibrary, this)),
      m_mdiProgram([this] { return KeyInText(); }, [this] { return SequenceNumbersOn(); }),
      m_mdiPage(new CFanuc0iMdiPage(m_mdiProgram, this)),
      m_edit(static_cast<IFanuc0iPrgEditHost&>(*this), m_text->Editor(), m_library.get(), g_ProgramBuffer),
      m_check(new CFanuc0iCheckPage(this)),
      m_block(new CFanuc0iBlockPage(this)) {
    m_mdiPage->hide();
    m_check->hide();
    m_block->hide();
    m_check->SetVariantSource([this] { return Screen().ScreenVariant(); });
    if (m_library) {
        // The library loads into the lathe's own slots, never over the mill's directory.
        g_pStateParams->TakeFanucTurn(CStateParams::FanucUnit::Lathe);
        CFanuc0iLibrary::Load(*g_pStateParams);
    }
    m_lib->hide();
}

bool CFanuc0iPagePrg::CheckViewRelative() const { return !m_check->Absolute(); }

// The bottom 22 pixels belong to the key-in line, and every view ends above it. With a height of
// 400 the line starts at 378, the text view is 378 high, and the MDI view, starting at 5, is 373
// high and also ends at 378. The max with 0 keeps heights from going negative on a page lower than
// the line.
void CFanuc0iPagePrg::LayoutPage(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    KeyInLine()->SetWindowPos(0, height - 22, width, 22);
    // The program view ends above the key-in line.
    m_prgPage->setGeometry(0, 0, width, std::max(0, height - 22));
    m_prgPage->PlaceCells();
    m_lib->setGeometry(0, 0, width, std::max(0, height - 22));
    m_mdiPage->setGeometry(5, 5, std::min(300, width - 5), std::max(0, height - 27));
    // The check and block views take at most 162 pixels from the top, less on a low page: a height
    // of 150 gives them 128.
    m_check->setGeometry(0, 0, width, std::min(162, std::max(0, height - 22)));
    m_check->PlaceProgramWindow();
    m_block->setGeometry(0, 0, width, std::min(162, std::max(0, height - 22)));
}

// Passes the variant's look on to the views. Variants 5 to 8 are the framed ones. The directory is
// refreshed last, after its font and list layout have been set.
void CFanuc0iPagePrg::ApplyLayout() {
    const int v = Screen().ScreenVariant();
    const bool framed = v >= 5 && v <= 8;
    const QFont& font = Screen().ScreenFont(IFanuc0iScreen::Font::Times14);
    m_prgPage->ApplyLayout(v, font);
    m_lib->setFont(font);
    m_mdiPage->ApplyFont(font);
    m_mdiPage->RefreshModalInfo();
    m_check->ApplyColours(font);
    m_block->ApplyColours(v, font);
    m_lib->SetListLayout(framed);
    m_lib->RefreshDirectory();
}

// Modes in one group share a menu state, so going from mode 16 to 17 keeps the view that was open.
// A mode not listed here falls into Other, where editing keys are refused.
CFanuc0iPagePrg::Group CFanuc0iPagePrg::GroupOf(int mode) {
    switch (mode) {
    case 1: case 16: case 17: return Group::Mem;
    case 7: case 13: case 14: case 15: return Group::Mdi;
    case 25: return Group::Edit;
    default: return Group::Other;
    }
}

// Reads the mode anew at each call, so a mode change needs no notice to this page; the next
// Refresh picks the views of the new group.
CFanuc0iPagePrg::Group CFanuc0iPagePrg::CurrentGroup() const { return GroupOf(g_OperatingMode.load()); }

int CFanuc0iPagePrg::State(Group group) const {
    return group == Group::Mem ? m_memState : group == Group::Mdi ? m_mdiState : group == Group::Other ? m_otherState : m_edit.State();
}

// Puts all groups back to their first view, not just the current one. Only the text is repainted
// here; which views are visible changes at the next Refresh.
void CFanuc0iPagePrg::ResetModeStates() {
    m_memState = m_mdiState = m_otherState = 0;
    m_edit.ResetState();
    m_text->update();
}

// The block view has the states 2 and 3 in MEM and MDI but 1 and 2 in OTHER, which has no view on
// soft key 2. Soft key 3 thus gives state 2 in MEM and state 1 in OTHER. These numbers must stay
// in step with SoftKey and UpdateSoftKeys.
bool CFanuc0iPagePrg::BlockViewShown() const {
    switch (CurrentGroup()) {
    case Group::Mem: return m_memState == 2 || m_memState == 3;
    case Group::Mdi: return m_mdiState == 2 || m_mdiState == 3;
    case Group::Other: return m_otherState == 1 || m_otherState == 2;
    case Group::Edit: return false;
    }
    return false;
}

// The operation menu (state 4 in MEM and MDI, 3 in OTHER) changes the soft keys but keeps the
// program text in view, so it counts here along with state 0.
bool CFanuc0iPagePrg::TextViewShown() const {
    switch (CurrentGroup()) {
    case Group::Mem: return m_memState == 0 || m_memState == 4;
    case Group::Mdi: return m_mdiState == 0 || m_mdiState == 4;
    case Group::Other: return m_otherState == 0 || m_otherState == 3;
    case Group::Edit: return !m_edit.ShowsDirectory();
    }
    return true;
}

// Turns mode and menu states into visible widgets. A view's contents are brought up to date only
// when it is shown, so a hidden view may hold old values until then.
void CFanuc0iPagePrg::Refresh() {
    // In MDI the key-in line belongs to the MDI view and the operation menu.
    const bool keyIn = CurrentGroup() != Group::Mdi || m_mdiState == 1 || m_mdiState == 4;
    KeyInLine()->setVisible(keyIn);
    const bool text = TextViewShown();
    m_prgPage->setVisible(text);
    const bool mdi = MdiViewShown();
    m_mdiPage->setVisible(mdi);
    if (mdi) {
        m_mdiPage->ShowModalInfo(g_ControlVariant != 11);
        m_mdiPage->RefreshModalInfo();
    }
    // MEM: the check view in the check state and its coordinate choice.
    const bool check = CurrentGroup() == Group::Mem && (m_memState == 1 || m_memState == 5);
    m_check->setVisible(check);
    if (check) m_check->UpdateValues(!g_FanucLatheSettings.hasPlayed), m_check->Refresh();
    const bool block = BlockViewShown();
    m_block->setVisible(block);
    if (block) m_block->Refresh();
    const bool directory = CurrentGroup() == Group::Edit && m_edit.ShowsDirectory();
    m_lib->setVisible(directory);
    if (directory) m_lib->RefreshDirectory();
    m_text->update();
}

// The MEM states 4 and 5 and the MDI state 4 set no title, so the one of the view they were opened
// from stays. In EDIT a missing title likewise leaves the line as it is.
void CFanuc0iPagePrg::UpdateTitle() {
    switch (CurrentGroup()) {
    case Group::Mem:
        if (m_memState == 1) Screen().SetTitleText(Text("TITLECHECK"));
        else if (m_memState != 4 && m_memState != 5) Screen().SetTitleText(Text("TITLEPRG"));
        break;
    case Group::Mdi:
        if (m_mdiState != 4) Screen().SetTitleText(EditText("MAIN0") + " (MDI)");
        break;
    case Group::Other: Screen().SetTitleText(EditText("MAIN0")); break;
    case Group::Edit:
        if (const auto title = m_edit.GetCaptions().title) Screen().SetTitleText(*title);
        break;
    }
}

// Writes the five captions and returns the number of the key to light, 0 for none. In MEM and MDI
// that is the state plus one. OTHER skips the blank key 2: state 0 lights key 1, state 1 lights
// key 3, state 2 lights key 4.
int CFanuc0iPagePrg::UpdateSoftKeys() {
    // Labels fill the keys from 1 upwards. Callers pass five texts, with empty ones for blank
    // keys, so that no caption of the previous menu is left standing.
    auto labels = [this](std::initializer_list<std::string> texts) {
        int n = 1;
        for (const std::string& t : texts) Screen().SetCaptionText(n++, t);
    };
    const std::string other2 = Text("OTHER2"), other3 = Text("OTHER3"), other4 = Text("OTHER4");
    switch (CurrentGroup()) {
    case Group::Mem:
        if (m_memState == 4) {
            labels({"BG-EDT", Text("AUTOPT1"), Text("AUTOPT2"), "", "REWIND"});
            return 0;
        }
        if (m_memState == 5) {
            labels({Text("CHKPOS0"), Text("CHKPOS1"), "", "", ""});
            return m_check->Absolute() ? 1 : 2;
        }
        labels({Text("OTHER0"), Text("OTHER1"), other2, other3, other4});
        return m_memState + 1;
    case Group::Mdi:
        if (m_mdiState == 4) {
            labels({"BG-EDT", "", EditText("EDTOPT2"), EditText("EDTOPT3"), "REWIND"});
            return 0;
        }
        labels({EditText("MAIN0"), "MDI", other2, other3, other4});
        return m_mdiState + 1;
    case Group::Other:
        if (m_otherState == 3) {
            labels({"BG-EDT", "", "", "", ""});
            return 0;
        }
        labels({EditText("MAIN0"), "", other2, other3, other4});
        return m_otherState == 0 ? 1 : m_otherState + 2;
    case Group::Edit: {
        const CFanuc0iPagePrgEdit::Captions captions = m_edit.GetCaptions();
        // A label that m_edit leaves unset keeps the caption already on that key.
        for (int i = 0; i < 5; ++i)
            if (captions.labels[size_t(i)]) Screen().SetCaptionText(i + 1, *captions.labels[size_t(i)]);
        return captions.lit;
    }
    }
    return 0;
}

// Changes the menu state of the current group or runs the operation behind the key. The block view
// is switched at the end because BlockViewShown has to see the new state; this also keeps key 3 of
// the MEM operation menu, a sequence number search, from touching it.
void CFanuc0iPagePrg::SoftKey(int n) {
    m_prgPage->ForgetConfirmText();
    const bool running = g_RunFlag.load() != 0;
    switch (CurrentGroup()) {
    case Group::Mem:
        // No key of this menu changes m_memState; ReturnKey leads out of it. Rewind and both
        // searches are ignored while a program runs, and a search that fails keeps the key-in for
        // correction.
        if (m_memState == 4) {
            if (n == 5 && !running) {
                m_prgPage->Rewind();
            } else if (n == 2 && !running) {
                if (m_library && m_library->SearchProgram()) ClearKeyIn();
            } else if (n == 3 && !running) {
                if (m_prgPage->SearchSequenceNumber()) ClearKeyIn();
            }
        } else if (m_memState == 5) {
            if (n == 1) m_check->ShowAbsolute(), m_memState = 1;
            else if (n == 2) m_check->ShowRelative();
        } else if (n == 1) {
            m_memState = 0;
        } else if (n == 2) {
            // A first press opens the check view (0 to 1), a second one its coordinate choice (1
            // to 5).
            m_memState = m_memState == 1 ? 5 : 1;
        } else if (n == 3 || n == 4) {
            m_memState = n - 1;
        } else if (n == 5) {
            m_memState = 4;
        }
        break;
    case Group::Mdi:
        // Keys 1 to 4 select the states 0 to 3, except in the operation menu, where they do
        // nothing and ReturnKey leads back.
        if (n == 5) m_mdiState = 4;
        else if (m_mdiState != 4) m_mdiState = n - 1;
        break;
    case Group::Other:
        if (n == 5) m_otherState = 3;
        else if (m_otherState != 3 && n != 2) m_otherState = n == 1 ? 0 : n - 2;
        break;
    case Group::Edit:
        // Soft key 2 takes the key-in only as a program word.
        if (n == 2 && !CheckKeyIn()) return;
        m_edit.OnSoftKey(n);
        Refresh();
        break;
    }
    // CURRNT brings the modal state beside the block, NEXT the next block.
    if ((n == 3 || n == 4) && BlockViewShown()) n == 3 ? m_block->ShowModalView() : m_block->ShowNextBlockView();
    CursorMoved();
}

// Goes up one menu level. The MEM operation menu returns to the program text even if it was opened
// from the check view, while the coordinate choice returns to the check view.
void CFanuc0iPagePrg::ReturnKey() {
    switch (CurrentGroup()) {
    case Group::Mem:
        if (m_memState == 4) m_memState = 0;
        else if (m_memState == 5) m_memState = 1;
        break;
    case Group::Mdi:
        if (m_mdiState == 4) m_mdiState = 0;
        break;
    case Group::Other:
        if (m_otherState == 3) m_otherState = 0;
        break;
    case Group::Edit:
        m_edit.OnSoftKeyReturn();
        ShowConfirmText();
        Refresh();
        break;
    }
}

void CFanuc0iPagePrg::NextMenuKey() {
    if (CurrentGroup() != Group::Edit) return;
    m_edit.OnSoftKeyNext();
    Refresh();
}

// Tests the whole key-in line and sets or clears the format prompt to match. Callers give up on
// false and leave the line as typed, so it can be corrected.
bool CFanuc0iPagePrg::CheckKeyIn() {
    if (!::CheckProgramWord(KeyInText())) {
        Screen().ShowPromptText(kFormatError);
        return false;
    }
    Screen().ShowPromptText(kNoPrompt);
    return true;
}

// The character is appended before the test, so a malformed word stays in the line with the prompt
// beside it. In EDIT such a word also returns before the menu change. In MDI typing is taken in
// state 1 alone.
void CFanuc0iPagePrg::TypeChar(char c) {
    if (CurrentGroup() == Group::Mdi && m_mdiState != 1) return;
    KeyInLine()->AppendChar(c);
    ShowTip(-1, false);
    const std::string k = KeyInText();
    // A program number being typed is not a program word.
    if (!k.empty() && k[0] != 'O' && !::CheckProgramWord(k)) {
        Screen().ShowPromptText(kFormatError);
        return;
    }
    if (CurrentGroup() == Group::Edit && (m_edit.State() == 0 || m_edit.State() == 4)) {
        // The menu changes; the directory stays in view until the views are refreshed.
        m_edit.OnTypedChar();
        Screen().RefreshSoftKeyLine();
    }
}

// The test runs on what is left after the backspace, so the format prompt goes once the remaining
// text is a valid word again.
void CFanuc0iPagePrg::Cancel() {
    KeyInLine()->Backspace();
    ShowTip(-1, false);
    const std::string k = KeyInText();
    if (!k.empty() && k[0] != 'O' && ::CheckProgramWord(k)) Screen().ShowPromptText(kNoPrompt);
}

// Acts in EDIT; MEM and OTHER get the wrong-mode prompt. The key-in is cleared only after m_edit
// has acted and the confirm text is shown.
void CFanuc0iPagePrg::Input() {
    const Group g = CurrentGroup();
    if (g == Group::Mem || g == Group::Other) Screen().ShowPromptText(kWrongMode);
    if (g != Group::Edit) return;
    m_edit.OnInput();
    // The tip line tells what EXEC will copy or move.
    ShowConfirmText();
    ClearKeyIn();
    EditKeyDone();
}

// Common end of the EDIT keys. They may change m_edit's state as well as the text, so views, title
// and soft keys are all brought up to date.
void CFanuc0iPagePrg::EditKeyDone() {
    Refresh();
    CursorMoved();
    Screen().RefreshSoftKeyLine();
}

// Offers a key to the MDI view. True means the view was shown and the key is used up, even if the
// edit itself was rejected; the caller must then return, or the same key would also change
// g_ProgramBuffer.
bool CFanuc0iPagePrg::MdiKey(const std::function<void()>& key) {
    if (!MdiViewShown()) return false;
    key();
    m_mdiPage->ProgramControl().update();
    return true;
}

void CFanuc0iPagePrg::ShowMdiLine(int line) {
    m_mdiProgram.SetCursorLine(line);
    m_mdiPage->RefreshModalInfo();
}

void CFanuc0iPagePrg::ResetMdiProgram() {
    m_mdiProgram.Reset();
    m_mdiPage->RefreshModalInfo();
}

// Runs one editor command, given as a member pointer, on the program buffer. MEM and OTHER are
// refused with a prompt, and MDI passes only in states 0 and 4, where the program text is in view.
// With clear set, the key-in is emptied after the command, which may still need it.
void CFanuc0iPagePrg::EditAtCursor(void (CFanuc0iPrgEditor::*edit)(), bool clear) {
    const Group g = CurrentGroup();
    if (g == Group::Mem || g == Group::Other) {
        Screen().ShowPromptText(kWrongMode);
        return;
    }
    if (g == Group::Mdi && m_mdiState != 0 && m_mdiState != 4) return;  // the MDI view's
    (m_text->Editor().*edit)();
    CursorMoved();
    if (clear) ClearKeyIn();
}

void CFanuc0iPagePrg::Alter() {
    if (MdiKey([this] {
            // A rejected key-in stays in the line for correction; an accepted one is cleared.
            if (!m_mdiProgram.AlterKeyIn()) Screen().ShowPromptText(kEditRejected);
            else ClearKeyIn();
        }))
        return;
    if (CurrentGroup() == Group::Edit) {
        // The edit comes first, since UpdateLibraryEntry copies the buffer as it then stands.
        m_edit.OnAlter();
        UpdateLibraryEntry();
        ClearKeyIn();
        return EditKeyDone();
    }
    EditAtCursor(&CFanuc0iPrgEditor::AlterKeyIn, true);
}

void CFanuc0iPagePrg::Delete() {
    if (MdiKey([this] {
            // An O number keyed in is a program of the library, never a word of the MDI program.
            const std::string k = KeyInText();
            if (!k.empty() && k[0] == 'O') {
                m_lib->RefreshDirectory();
                return;
            }
            m_mdiProgram.DeleteAtCursor();
            ClearKeyIn();
        }))
        return;
    if (CurrentGroup() == Group::Edit) {
        m_edit.OnDelete();
        UpdateLibraryEntry();
        return EditKeyDone();
    }
    // EDIT has returned by now, and MEM and OTHER leave EditAtCursor before its clear, so the
    // key-in is emptied for MDI.
    EditAtCursor(&CFanuc0iPrgEditor::DeleteAtCursor, CurrentGroup() == Group::Mdi);
}

void CFanuc0iPagePrg::InsertMdi() {
    if (MdiKey([this] {
            if (!m_mdiProgram.InsertKeyIn()) Screen().ShowPromptText(kEditRejected);
            else ClearKeyIn();
        }))
        return;
    EditAtCursor(&CFanuc0iPrgEditor::InsertKeyIn, false);
}

void CFanuc0iPagePrg::InsertEdit(const std::string&) {
    if (CurrentGroup() != Group::Edit) return;
    m_edit.OnInsert();
    UpdateLibraryEntry();
    EditKeyDone();
}

// Hands the full buffer text to the library, so it must run after the edit. Without a library it
// does nothing.
void CFanuc0iPagePrg::UpdateLibraryEntry() {
    if (CurrentGroup() != Group::Edit || !m_library) return;
    m_library->UpdateCurrentEntry(g_ProgramBuffer.GetText());
    m_lib->RefreshDirectory();
}

// Pages the MDI program, whatever m_edit has in view, or the text in MDI states 0 and 4. In MEM
// and OTHER the key has no effect beyond dropping the confirm text.
void CFanuc0iPagePrg::PageKey(bool up) {
    m_prgPage->ForgetConfirmText();
    if (MdiKey([this, up] { up ? m_mdiProgram.PageUp() : m_mdiProgram.PageDown(); })) return;
    const Group g = CurrentGroup();
    if (g == Group::Edit) {
        up ? m_edit.OnPageUp() : m_edit.OnPageDown();
        return CursorMoved();
    }
    if (g == Group::Mem || g == Group::Other || (g == Group::Mdi && m_mdiState != 0 && m_mdiState != 4)) return;
    up ? m_text->Editor().PageUp() : m_text->Editor().PageDown();
    CursorMoved();
}

// The values of which are 0 left, 1 right, 2 up and 3 down. Down first needs a valid program word
// in the key-in, except in the MDI view; if the check fails, nothing moves and the line is kept.
void CFanuc0iPagePrg::CursorKey(int which) {
    m_prgPage->ForgetConfirmText();
    if (MdiKey([this, which] {
            switch (which) {
            case 0: m_mdiProgram.CursorLeft(); break;
            case 1: m_mdiProgram.CursorRight(); break;
            case 2: m_mdiProgram.CursorUp(); break;
            default: m_mdiProgram.CursorDown(); break;
            }
        }))
        return;
    const Group g = CurrentGroup();
    if (g == Group::Mem) {
        // In MEM the cursor keys only open the keyed-in program, and not while a program runs.
        if (which == 3 && !CheckKeyIn()) return;
        if ((m_memState == 0 || m_memState == 4) && g_RunFlag.load() == 0 && m_library) m_library->OpenOrCreateProgram(true, false);
        ClearKeyIn();
        return;
    }
    if (which == 3 && !CheckKeyIn()) return;
    if (g == Group::Edit) {
        switch (which) {
        case 0: m_edit.OnCursorLeft(); break;
        case 1: m_edit.OnCursorRight(); break;
        case 2: m_edit.OnCursorUp(); break;
        default: m_edit.OnCursorDown(); break;
        }
        ClearKeyIn();
        return EditKeyDone();
    }
    // In OTHER and in the MDI block view no cursor moves, but the key-in is still cleared below.
    const bool moves = g == Group::Mdi && (m_mdiState == 0 || m_mdiState == 4);
    CFanuc0iPrgEditor& editor = m_text->Editor();
    if (moves) {
        switch (which) {
        case 0: editor.CursorLeft(); break;
        case 1: editor.CursorRight(); break;
        // Up and down may search instead of stepping, so the key-in is cleared only after these
        // calls.
        case 2: m_prgPage->CursorUpOrSearch(); break;
        default: m_prgPage->CursorDownOrSearch(); break;
        }
        CursorMoved();
    }
    ClearKeyIn();
}

// The title line is refreshed together with the text, so call this after anything that moves the
// cursor or replaces the program.
void CFanuc0iPagePrg::CursorMoved() {
    m_text->update();
    Screen().RefreshTitleLine();
}

void CFanuc0iPagePrg::ShowTip(int code, bool syntaxForm) { m_prgPage->ShowTip(code, syntaxForm); }

void CFanuc0iPagePrg::ShowConfirmText() { m_prgPage->ShowConfirmText(m_edit.GetConfirmText()); }

// Gives an empty path when there is no state or the selected index lies outside 0 to kPrograms -
// 1. The negative test must come before the cast to size_t, which would turn -1 into a huge index.
std::string CFanuc0iPagePrg::ProgramPath() const {
    const CStateParams* state = g_pStateParams;
    if (!state || state->m_selectedProgram < 0 || state->m_selectedProgram >= CStateParams::kPrograms) return {};
    return state->m_programPaths[size_t(state->m_selectedProgram)];
}

bool CFanuc0iPagePrg::SequenceNumbersOn() const { return g_pStateParams && g_pStateParams->AutoSequenceNumbers(); }

void CFanuc0iPagePrg::PostSearchAlarm() {
    g_FanucPendingAlarm = 71;
    Screen().ShowAlarmPage(1);
}

void CFanuc0iPagePrg::Warn(const std::string& text) {
    AddOutputWarning(text, 1, 0);
    kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONWARNING);
}

// The number is stored before the alarm page is opened, so it is already pending when the page
// comes up.
void CFanuc0iPagePrg::RaiseAlarm(int number) {
    g_FanucPendingAlarm = number;
    Screen().ShowAlarmPage(1);
}

// Kind 0 is a message, 1 a warning, and any other value an error. The output lists take the text
// in code page 936; Qt needs it converted. The box is modal, so the call returns only after the
// user closes it.
void CFanuc0iPagePrg::Report(int kind, const std::string& text, bool box) {
    if (kind == 0) AddOutputMessage(text, 1);
    else if (kind == 1) AddOutputWarning(text, 1, 1);
    else AddOutputError(text, 1, 1);
    if (box) QMessageBox::information(this, QString(), kt::FromCp936(text));
}

// Replaces the buffer with the selected program's file, so text in the buffer that was not stored
// there is lost. The cursor and the marks refer to the old text and must be reset after the load.
void CFanuc0iPagePrg::ProgramChanged() {
    // The program buffer shows the current program's file.
    const std::string path = ProgramPath();
    g_WorkFilePath = path;
    g_ProgramBuffer.LoadFile(path);
    m_text->Editor().ResetCursor();
    m_edit.ClearMarks();
    if (m_library) Screen().SetProgramNumber(m_library->CurrentNumber());
    m_lib->RefreshDirectory();
    CursorMoved();
}

// With no program selected the buffer is emptied directly, without trying to load a file from an
// empty path.
void CFanuc0iPagePrg::TakeSelectedProgram() {
    if (!ProgramPath().empty()) {
        ProgramChanged();
        return;
    }
    g_WorkFilePath.clear();
    g_ProgramBuffer.SetText("");
    m_text->Editor().ResetCursor();
    m_edit.ClearMarks();
    CursorMoved();
}

// Passing an empty chooser brings the file dialog back.
void CFanuc0iPagePrg::SetFileChooser(FileChooser chooser) { g_fileChooser = std::move(chooser); }

// Appends directly instead of through TypeChar, so there is no word check, no prompt and no change
// of the EDIT menu.
void CFanuc0iPagePrg::SetKeyInText(const std::string& text) {
    ClearKeyIn();
    for (char c : text) KeyInLine()->AppendChar(c);
}

void CFanuc0iPagePrg::Inform(const std::string& text) {
    AddOutputMessage(text, 1);
    QMessageBox::information(this, QString(), kt::FromCp936(text));
}

// Returns false on cancel and then leaves path unchanged. The filter is a list of name and pattern
// pairs split by bars and closed by a double bar. The chosen name is returned in the local 8-bit
// encoding, so characters outside it do not survive.
bool CFanuc0iPagePrg::ChooseFile(bool save, std::string& path) {
    if (g_fileChooser) return g_fileChooser(save, path);
    const std::string filter = g_LangMain.GetValueNoMark("FILE", "NCFILE") + " (*.cnc;*.nc;*.txt)|*.cnc;*.nc;*.txt|" +
                               g_LangMain.GetValueNoMark("FILE", "ALLFILE") + " (*.*)|*.*||";
    COpenFileDialog dialog(!save, save ? QStringLiteral("rec") : QString(), QString(), 4 | 2, kt::FromCp936(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toLocal8Bit().toStdString();
    return true;
}

// Without state parameters programs count as unprotected.
bool CFanuc0iPagePrg::ProgramProtected() const { return g_pStateParams && g_pStateParams->m_programProtect; }

int CFanuc0iPagePrg::ListMode() const { return m_lib->ListMode(); }

void CFanuc0iPagePrg::SetListMode(int mode) { m_lib->SetListMode(mode); }

void CFanuc0iPagePrg::DirectoryPage(bool up) { up ? m_lib->PageUp() : m_lib->PageDown(); }

// Qt reports a widget as visible only if its parents are too, so this is false while the page
// itself is hidden, even with the directory selected.
bool CFanuc0iPagePrg::DirectoryShown() const { return m_lib->isVisible(); }
