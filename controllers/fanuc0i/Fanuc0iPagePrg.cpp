#include "controllers/fanuc0i/Fanuc0iPagePrg.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/FanucTipCtrl.h"
#include "nc/FanucProgramWord.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"

#include <QMessageBox>

namespace {

std::string Text(const char* key) { return g_LangFanucPages.GetValueNoMark("Fanuc0iPagePrgAuto", key); }
std::string EditText(const char* key) { return g_LangCnc.GetValueNoMark("Fanuc0iPagePrgEdit", key); }
constexpr int kWrongMode = 4, kFormatError = 0, kNoPrompt = 6;

}  // namespace

CFanuc0iPagePrg::CFanuc0iPagePrg(IFanuc0iScreen& screen, QWidget* parent)
    : CFanuc0iScreenPage(screen, kTemplateId, parent),
      m_text(new CFanuc0iPrgCtrl(g_ProgramBuffer, *this, this)),
      m_tip(new CFanucTipCtrl(this)) {
    m_tip->SetColors(kt::RGB(192, 195, 203), kt::RGB(0, 255, 0));
    m_text->SetTipSink([this](int code) { ShowTip(code, true); });
}

void CFanuc0iPagePrg::LayoutPage(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    KeyInLine()->SetWindowPos(0, height - 22, width, 22);
    m_text->SetWindowPos(5, 5, 290, 140);
    m_tip->setGeometry(5, 150, 290, 30);
    m_tip->ShowTip(-1, false);
}

void CFanuc0iPagePrg::ApplyLayout() {
    const int v = Screen().ScreenVariant();
    const bool framed = v >= 5 && v <= 8;
    const QFont& font = Screen().ScreenFont(IFanuc0iScreen::Font::Times14);
    m_text->SetColors(framed ? kt::RGB(81, 179, 201) : kt::RGB(192, 195, 203), 0);
    m_tip->SetColors(kt::RGB(192, 195, 203), framed || v == 3 || v == 4 ? 0 : kt::RGB(0, 255, 0));
    m_tip->setFont(font);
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
    m_memState = m_mdiState = m_otherState = 0;
    m_text->update();
}

bool CFanuc0iPagePrg::TextViewShown() const {
    switch (CurrentGroup()) {
    case Group::Mem: return m_memState == 0 || m_memState == 4;
    case Group::Mdi: return m_mdiState == 0 || m_mdiState == 4;
    case Group::Other: return m_otherState == 0 || m_otherState == 3;
    case Group::Edit: return true;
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
    case Group::Edit: Screen().SetTitleText(Text("TITLEPRG")); break;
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
            return 1;  // the check view's coordinates come with that view: absolute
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
        labels({Text("OTHER0"), "", "", "", ""});
        return 1;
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
            if (n == 1) m_memState = 1;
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
    case Group::Edit: break;
    }
    m_text->update();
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
    case Group::Edit: break;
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

void CFanuc0iPagePrg::EditAtCursor(void (CFanuc0iPrgEditor::*edit)(), bool clear) {
    const Group g = CurrentGroup();
    if (g == Group::Mem || g == Group::Other) {
        Screen().ShowPromptText(kWrongMode);
        return;
    }
    if (g == Group::Mdi && m_mdiState != 0 && m_mdiState != 4) return;  // the MDI view's
    (m_text->Editor().*edit)();
    m_text->update();
    if (clear) ClearKeyIn();
}

void CFanuc0iPagePrg::Alter() { EditAtCursor(&CFanuc0iPrgEditor::AlterKeyIn, true); }

void CFanuc0iPagePrg::Delete() { EditAtCursor(&CFanuc0iPrgEditor::DeleteAtCursor, CurrentGroup() == Group::Mdi); }

void CFanuc0iPagePrg::InsertMdi() { EditAtCursor(&CFanuc0iPrgEditor::InsertKeyIn, false); }

void CFanuc0iPagePrg::InsertEdit(const std::string&) { EditAtCursor(&CFanuc0iPrgEditor::InsertKeyIn, false); }

void CFanuc0iPagePrg::PageKey(bool up) {
    const Group g = CurrentGroup();
    if (g == Group::Mem || g == Group::Other || (g == Group::Mdi && m_mdiState != 0 && m_mdiState != 4)) return;
    up ? m_text->Editor().PageUp() : m_text->Editor().PageDown();
    m_text->update();
}

void CFanuc0iPagePrg::CursorKey(int which) {
    const Group g = CurrentGroup();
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
        m_text->update();
    }
    ClearKeyIn();
}

void CFanuc0iPagePrg::ShowTip(int code, bool syntaxForm) { m_tip->UpdateTip(KeyInText(), code, syntaxForm); }

std::string CFanuc0iPagePrg::ProgramPath() const {
    const CStateParams* state = g_pStateParams;
    if (!state || state->m_selectedProgram < 0 || state->m_selectedProgram >= CStateParams::kPrograms) return {};
    return state->m_programPaths[size_t(state->m_selectedProgram)];
}

// The SETTING page's SEQUENCE NO. comes with that page: no automatic numbers until then.
bool CFanuc0iPagePrg::SequenceNumbersOn() const { return false; }

void CFanuc0iPagePrg::PostSearchAlarm() {
    g_FanucPendingAlarm = 71;
    Screen().ShowAlarmPage(1);
}

void CFanuc0iPagePrg::Warn(const std::string& text) {
    AddOutputWarning(text, 1, 0);
    QMessageBox::warning(this, QString(), kt::FromCp936(text));
}
