#include "controllers/fanuc0i/Fanuc0iPagePrg.h"

#include "controllers/fanuc0i/Fanuc0iMdiPage.h"
#include "controllers/fanuc0i/Fanuc0iBlockPage.h"
#include "controllers/fanuc0i/Fanuc0iCheckPage.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLibPage.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/FanucTipCtrl.h"
#include "nc/FanucLatheConversion.h"
#include "nc/FanucProgramWord.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <QMessageBox>

namespace {

std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark("Fanuc0iPagePrgAuto", key); }
std::string EditText(const char* key) { return g_LangCnc.GetValueNoMark("Fanuc0iPagePrgEdit", key); }
constexpr int kWrongMode = 4, kFormatError = 0, kEditRejected = 5, kNoPrompt = 6;

}  // namespace

CFanuc0iPagePrg::CFanuc0iPagePrg(IFanuc0iScreen& screen, QWidget* parent)
    : CFanuc0iScreenPage(screen, kTemplateId, parent),
      m_text(new CFanuc0iPrgCtrl(g_ProgramBuffer, *this, this)),
      m_tip(new CFanucTipCtrl(this)),
      m_library(g_pStateParams ? std::make_unique<CFanuc0iLibrary>(*g_pStateParams, static_cast<IFanuc0iLibraryHost&>(*this)) : nullptr),
      m_noState(m_library ? nullptr : std::make_unique<CStateParams>()),
      m_noLibrary(m_library ? nullptr : std::make_unique<CFanuc0iLibrary>(*m_noState, static_cast<IFanuc0iLibraryHost&>(*this))),
      m_lib(new CFanuc0iLibPage(m_library ? *m_library : *m_noLibrary, this)),
      m_mdiProgram([this] { return KeyInText(); }, [this] { return SequenceNumbersOn(); }),
      m_mdiPage(new CFanuc0iMdiPage(m_mdiProgram, this)),
      m_check(new CFanuc0iCheckPage(this)),
      m_block(new CFanuc0iBlockPage(this)) {
    m_mdiPage->hide();
    m_check->hide();
    m_block->hide();
    m_check->SetVariantSource([this] { return Screen().ScreenVariant(); });
    if (m_library) CFanuc0iLibrary::Load(*g_pStateParams);
    m_lib->hide();
    m_tip->SetColors(kt::RGB(192, 195, 203), kt::RGB(0, 255, 0));
    m_text->SetTipSink([this](int code) { ShowTip(code, true); });
}

void CFanuc0iPagePrg::LayoutPage(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    KeyInLine()->SetWindowPos(0, height - 22, width, 22);
    m_text->SetWindowPos(5, 5, 290, 140);
    m_tip->setGeometry(5, 150, 290, 30);
    m_tip->ShowTip(-1, false);
    m_lib->setGeometry(0, 0, width, std::max(0, height - 22));
    m_mdiPage->setGeometry(5, 5, std::min(300, width - 5), std::max(0, height - 27));
    m_check->setGeometry(0, 0, width, std::min(162, std::max(0, height - 22)));
    m_check->PlaceProgramWindow();
    m_block->setGeometry(0, 0, width, std::min(162, std::max(0, height - 22)));
}

void CFanuc0iPagePrg::ApplyLayout() {
    const int v = Screen().ScreenVariant();
    const bool framed = v >= 5 && v <= 8;
    const QFont& font = Screen().ScreenFont(IFanuc0iScreen::Font::Times14);
    m_text->SetColors(framed ? kt::RGB(81, 179, 201) : kt::RGB(192, 195, 203), 0);
    m_tip->SetColors(kt::RGB(192, 195, 203), framed || v == 3 || v == 4 ? 0 : kt::RGB(0, 255, 0));
    m_tip->setFont(font);
    m_lib->setFont(font);
    m_mdiPage->ApplyFont(font);
    m_mdiPage->RefreshModalInfo();
    m_check->ApplyColours(font);
    m_block->ApplyColours(v, font);
    m_lib->SetListLayout(framed);
    m_lib->RefreshDirectory();
}

CFanuc0iPagePrg::Group CFanuc0iPagePrg::GroupOf(int mode) {
    switch (mode) {
    case 1: case 16: case 17: return Group::Mem;
    case 7: case 13: case 14: case 15: return Group::Mdi;
    case 25: return Group::Edit;
    default: return Group::Other;
    }
}

CFanuc0iPagePrg::Group CFanuc0iPagePrg::CurrentGroup() const { return GroupOf(g_OperatingMode.load()); }

int CFanuc0iPagePrg::State(Group group) const {
    return group == Group::Mem ? m_memState : group == Group::Mdi ? m_mdiState : group == Group::Other ? m_otherState : 0;
}

void CFanuc0iPagePrg::ResetModeStates() {
    m_memState = m_mdiState = m_otherState = m_editState = 0;
    m_text->update();
}

bool CFanuc0iPagePrg::BlockViewShown() const {
    switch (CurrentGroup()) {
    case Group::Mem: return m_memState == 2 || m_memState == 3;
    case Group::Mdi: return m_mdiState == 2 || m_mdiState == 3;
    case Group::Other: return m_otherState == 1 || m_otherState == 2;
    case Group::Edit: return false;
    }
    return false;
}

bool CFanuc0iPagePrg::TextViewShown() const {
    switch (CurrentGroup()) {
    case Group::Mem: return m_memState == 0 || m_memState == 4;
    case Group::Mdi: return m_mdiState == 0 || m_mdiState == 4;
    case Group::Other: return m_otherState == 0 || m_otherState == 3;
    case Group::Edit: return m_editState != 4;
    }
    return true;
}

void CFanuc0iPagePrg::Refresh() {
    // In MDI the key-in line belongs to the MDI view and the operation menu.
    const bool keyIn = CurrentGroup() != Group::Mdi || m_mdiState == 1 || m_mdiState == 4;
    KeyInLine()->setVisible(keyIn);
    const bool text = TextViewShown();
    m_text->setVisible(text);
    m_tip->setVisible(text);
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
    const bool directory = CurrentGroup() == Group::Edit && m_editState == 4;
    m_lib->setVisible(directory);
    if (directory) m_lib->RefreshDirectory();
    m_text->update();
}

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
    case Group::Edit: Screen().SetTitleText(EditText(m_editState == 4 ? "TITLEDIR" : "TITLEEXEC")); break;
    }
}

int CFanuc0iPagePrg::UpdateSoftKeys() {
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
    case Group::Edit:
        if (m_editState == 1) {
            labels({"BG-EDT", EditText("EDTOPT1"), EditText("EDTOPT2"), EditText("EDTOPT3"), "REWIND"});
            return 0;
        }
        labels({EditText("MAIN0"), m_lib->ListMode() == 3 ? "DIR+" : "DIR", "", "", EditText("MAIN4")});
        return m_editState == 4 ? 2 : 1;
    }
    return 0;
}

void CFanuc0iPagePrg::SoftKey(int n) {
    const bool running = g_RunFlag.load() != 0;
    switch (CurrentGroup()) {
    case Group::Mem:
        if (m_memState == 4) {
            if (n == 5 && !running) {
                m_text->ShowBlock(-100);
            } else if (n == 3 && !running) {
                // N SRH: an N with digits only, forward, else backward.
                const std::string k = KeyInText();
                const bool number = k.size() > 1 && k[0] == 'N' && k.find_first_not_of("0123456789", 1) == std::string::npos;
                if (number && !m_text->Editor().SearchForward()) m_text->Editor().SearchBackward();
                if (number) ClearKeyIn();
            }
        } else if (m_memState == 5) {
            if (n == 1) m_check->ShowAbsolute(), m_memState = 1;
            else if (n == 2) m_check->ShowRelative();
        } else if (n == 1) {
            m_memState = 0;
        } else if (n == 2) {
            m_memState = m_memState == 1 ? 5 : 1;
        } else if (n == 3 || n == 4) {
            m_memState = n - 1;
        } else if (n == 5) {
            m_memState = 4;
        }
        break;
    case Group::Mdi:
        if (n == 5) m_mdiState = 4;
        else if (m_mdiState != 4) m_mdiState = n - 1;
        break;
    case Group::Other:
        if (n == 5) m_otherState = 3;
        else if (m_otherState != 3 && n != 2) m_otherState = n == 1 ? 0 : n - 2;
        break;
    case Group::Edit:
        if (m_editState == 1) {
            if (n == 2 && m_library && m_library->SearchProgram()) ClearKeyIn();
            else if (n == 3 || n == 4) {
                n == 3 ? (void)m_text->Editor().SearchForward() : (void)m_text->Editor().SearchBackward();
                ClearKeyIn();
            } else if (n == 5) m_text->ShowBlock(-100);
        } else if (n == 1) {
            m_editState = 0;
        } else if (n == 2) {
            if (m_editState == 4) m_lib->SetListMode(m_lib->ListMode() == 2 ? 3 : 2);
            m_editState = 4;
        } else if (n == 5) {
            m_editState = 1;
        }
        Refresh();
        break;
    }
    // CURRNT brings the modal state beside the block, NEXT the next block.
    if ((n == 3 || n == 4) && BlockViewShown()) n == 3 ? m_block->ShowModalView() : m_block->ShowNextBlockView();
    CursorMoved();
}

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
        if (m_editState == 1) m_editState = 0;
        Refresh();
        break;
    }
}

bool CFanuc0iPagePrg::CheckKeyIn() {
    if (!::CheckProgramWord(KeyInText())) {
        Screen().ShowPromptText(kFormatError);
        return false;
    }
    Screen().ShowPromptText(kNoPrompt);
    return true;
}

void CFanuc0iPagePrg::TypeChar(char c) {
    if (CurrentGroup() == Group::Mdi && m_mdiState != 1) return;
    KeyInLine()->AppendChar(c);
    ShowTip(-1, false);
    const std::string k = KeyInText();
    // A program number being typed is not a program word.
    if (!k.empty() && k[0] != 'O' && !::CheckProgramWord(k)) Screen().ShowPromptText(kFormatError);
}

void CFanuc0iPagePrg::Cancel() {
    KeyInLine()->Backspace();
    ShowTip(-1, false);
    const std::string k = KeyInText();
    if (!k.empty() && k[0] != 'O' && ::CheckProgramWord(k)) Screen().ShowPromptText(kNoPrompt);
}

void CFanuc0iPagePrg::Input() {
    const Group g = CurrentGroup();
    if (g == Group::Mem || g == Group::Other) Screen().ShowPromptText(kWrongMode);
}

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
            if (!m_mdiProgram.AlterKeyIn()) Screen().ShowPromptText(kEditRejected);
            else ClearKeyIn();
        }))
        return;
    EditAtCursor(&CFanuc0iPrgEditor::AlterKeyIn, true);
    UpdateLibraryEntry();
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
    if (LibraryKey(&CFanuc0iLibrary::DeleteProgram)) return;
    EditAtCursor(&CFanuc0iPrgEditor::DeleteAtCursor, CurrentGroup() == Group::Mdi);
    UpdateLibraryEntry();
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
    // INSERT of an O number creates that program; it never opens one that exists.
    if (LibraryKey(nullptr)) return;
    EditAtCursor(&CFanuc0iPrgEditor::InsertKeyIn, false);
    UpdateLibraryEntry();
}

bool CFanuc0iPagePrg::LibraryKey(int (CFanuc0iLibrary::*operation)()) {
    const std::string k = KeyInText();
    if (CurrentGroup() != Group::Edit || !m_library || k.size() < 2 || k[0] != 'O') return false;
    if (g_pStateParams && g_pStateParams->m_programProtect && operation) {
        Warn(g_LangCnc.GetValueNoMark("FILE", "EDITPROTECT"));
        return true;
    }
    if (operation) (m_library.get()->*operation)();
    else m_library->OpenOrCreateProgram(false, true);
    ClearKeyIn();
    m_lib->RefreshDirectory();
    return true;
}

void CFanuc0iPagePrg::UpdateLibraryEntry() {
    if (CurrentGroup() != Group::Edit || !m_library) return;
    m_library->UpdateCurrentEntry(g_ProgramBuffer.GetText());
    m_lib->RefreshDirectory();
}

void CFanuc0iPagePrg::PageKey(bool up) {
    if (MdiKey([this, up] { up ? m_mdiProgram.PageUp() : m_mdiProgram.PageDown(); })) return;
    const Group g = CurrentGroup();
    if (g == Group::Edit && m_editState == 4) {
        up ? m_lib->PageUp() : m_lib->PageDown();
        return;
    }
    if (g == Group::Mem || g == Group::Other || (g == Group::Mdi && m_mdiState != 0 && m_mdiState != 4)) return;
    up ? m_text->Editor().PageUp() : m_text->Editor().PageDown();
    CursorMoved();
}

void CFanuc0iPagePrg::CursorKey(int which) {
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
    // DOWN with an O number keyed in opens that program (MEM and EDIT).
    const std::string k = KeyInText();
    if (which == 3 && m_library && (g == Group::Edit || g == Group::Mem) && k.size() >= 2 && k[0] == 'O') {
        if (m_library->SearchProgram()) ClearKeyIn();
        return;
    }
    if (which == 3 && !CheckKeyIn()) return;
    const bool moves = g == Group::Edit || (g == Group::Mdi && (m_mdiState == 0 || m_mdiState == 4));
    CFanuc0iPrgEditor& editor = m_text->Editor();
    if (moves) {
        const bool search = !KeyInText().empty();
        switch (which) {
        case 0: editor.CursorLeft(); break;
        case 1: editor.CursorRight(); break;
        case 2: search ? (void)editor.SearchBackward() : editor.CursorUp(); break;
        default: search ? (void)editor.SearchForward() : editor.CursorDown(); break;
        }
        CursorMoved();
    }
    ClearKeyIn();
}

void CFanuc0iPagePrg::CursorMoved() {
    m_text->update();
    Screen().RefreshTitleLine();
}

void CFanuc0iPagePrg::ShowTip(int code, bool syntaxForm) { m_tip->UpdateTip(KeyInText(), code, syntaxForm); }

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
    QMessageBox::warning(this, QString(), kt::FromCp936(text));
}

void CFanuc0iPagePrg::RaiseAlarm(int number) {
    g_FanucPendingAlarm = number;
    Screen().ShowAlarmPage(1);
}

void CFanuc0iPagePrg::Report(int kind, const std::string& text, bool box) {
    if (kind == 0) AddOutputMessage(text, 1);
    else if (kind == 1) AddOutputWarning(text, 1, 1);
    else AddOutputError(text, 1, 1);
    if (box) QMessageBox::information(this, QString(), kt::FromCp936(text));
}

void CFanuc0iPagePrg::ProgramChanged() {
    // The program buffer shows the current program's file.
    const std::string path = ProgramPath();
    g_WorkFilePath = path;
    g_ProgramBuffer.LoadFile(path);
    m_text->Editor().ResetCursor();
    if (m_library) Screen().SetProgramNumber(m_library->CurrentNumber());
    m_lib->RefreshDirectory();
    CursorMoved();
}
