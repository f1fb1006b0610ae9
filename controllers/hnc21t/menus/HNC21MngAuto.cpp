/*
 * Runs the automatic-mode menu as a state machine over m_state. The state decides whether an F key
 * acts on the top row or picks a submenu row, and whether other keys move a selection, edit the
 * input line or answer a question. m_programFlag is set once a program has been chosen and opens
 * the program keys. Results appear through m_screen, and ShowMenu and ShowPages bring the labels
 * and pages in line with the current state.
 */
#include "controllers/hnc21t/menus/HNC21MngAuto.h"

#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"

using namespace hnc21t;

namespace {

std::string Cp(const char* utf8) { return hnc21t::ScreenText(utf8); }


// Relies on the display states being numbered without gaps from kSwitch in the order of
// DisplayMenu, as state minus kSwitch is cast to a menu. A state put in between would open the
// wrong one.
bool IsDisplayState(int state) { return state >= CHNC21MngAuto::kSwitch && state <= CHNC21MngAuto::kSystem; }

}  // namespace

void CHNC21MngAuto::ShowMenu() {
    static const char* const kChosen[10] = {"程序\n选择\nF1", "程序\n平移\nF2", "程序\n校验\nF3", "重新\n运行\nF4",
                                            "保存\n断点\nF5", "恢复\n断点\nF6", "停止\n运行\nF7", "指定行\n运行\nF8",
                                            "显示\n切换\nF9", "返回\n\nF10"};
    std::array<std::string, 10> labels;
    // Without a program just F1, F9 and F10 (i = 0, 8 and 9) get a label; the others stay blank,
    // matching the keys that OnTopKey then ignores.
    for (size_t i = 0; i < labels.size(); ++i)
        if (m_programFlag || i == 0 || i >= 8) labels[i] = Cp(kChosen[i]);
    m_screen.SetFKeyLabels(labels);
}

void CHNC21MngAuto::ShowPages() {
    HideTablePages(m_screen);
    const bool on = m_screen.IsPowered() != 0;
    // In states other than kTop and kFilePage neither of these two pages is touched, so a submenu
    // or a question keeps the page it was opened over.
    if (m_state == kTop) {
        m_screen.ShowPage(kMonitorPage, on);
        m_screen.ShowPage(kProgramFilePage, false);
        if (on) m_screen.RefreshMonitor();
    } else if (m_state == kFilePage) {
        m_screen.ShowPage(kProgramFilePage, on);
        m_screen.ShowPage(kMonitorPage, false);
    }
}

// -1 marks a state without a submenu. It makes the row test in OnFKey turn every key away and
// fails the rows > 0 tests of Enter and the arrow keys.
int CHNC21MngAuto::SubmenuRowCount() const {
    if (m_state == kSource) return 3;
    if (IsDisplayState(m_state)) return DisplayMenuRows(DisplayMenu(m_state - kSwitch));
    return -1;
}

void CHNC21MngAuto::OnFKey(int n) {
    if (m_state == kTop) {
        OnTopKey(n);
        return;
    }
    if (n >= SubmenuRowCount()) return;
    if (m_state == kSource) {
        OnSourceRow(n);
        return;
    }
    // next is filled by ChooseDisplayRow and read only when that returns true, meaning that
    // another display menu follows; otherwise the menu goes back to the top.
    DisplayMenu next;
    m_state = ChooseDisplayRow(m_screen, DisplayMenu(m_state - kSwitch), n, next) ? kSwitch + int(next) : kTop;
}

void CHNC21MngAuto::OnTopKey(int n) {
    switch (n) {
    case 0:
        m_state = kSource;
        m_screen.ShowSubmenu(0, SubmenuRows({"磁盘程序", "编辑程序", "串口程序"}));
        return;
    case 8:
        m_state = kSwitch;
        OpenDisplayMenu(m_screen, DisplayMenu::Switch);
        return;
    case 9:
        m_screen.SetMessage("");
        m_screen.SetMenuTitle(Cp("主菜单:"));
        m_screen.SetActiveManager(kMainMenu);
        return;
    default: break;
    }
    // F1, F9 and F10 have returned by now, so this guard holds back the program keys alone.
    if (!m_programFlag) return;
    switch (n) {
    case 1:
        m_screen.SetMenuTitle(Cp("程序平移(X,Z 单位:毫米):"));
        m_screen.SetInputText("0.000 0.000", 1);
        m_screen.ShowInput(1);
        m_state = kShift;
        break;
    case 3:
        m_screen.SetMenuTitle(Cp("自动加工:"));
        m_screen.SetMessage(Cp("是否重新开始执行Y/N?(Y)"));
        m_state = kRestart;
        break;
    case 4:
        m_screen.SetMenuTitle(Cp("自动加工:"));
        m_screen.SetInputText("O1111.bp1", 1);
        m_screen.ShowInput(1);
        m_state = kBreakpoint;
        break;
    default: break;
    }
}

void CHNC21MngAuto::OnSourceRow(int row) {
    m_screen.HideSubmenu();
    // The top state is the default here: the file page and the question replace it below, and the
    // serial source leaves it.
    m_state = kTop;
    if (row == 0) {
        m_screen.SetMessage("");
        m_state = kFilePage;
    } else if (row == 1) {
        // Unsaved edits are asked about first. Enter or Y saves them, N drops them, and Esc gives
        // up the choice.
        if (m_screen.EditedProgramChanged()) {
            m_screen.SetMessage(m_screen.ChangedProgramQuestion());
            m_state = kEditedQuestion;
        } else {
            ChooseEditedProgram();
        }
    } else {
        // No transfer takes place: the serial source is only announced.
        m_screen.SetMessage(Cp("正在获取DNC G代码行"));
        m_screen.SetMonitorFileName(Cp("DNC程序"));
    }
}

// The common end of three ways to the edited program: nothing changed, changes saved, changes
// dropped. If there is none to select, m_programFlag keeps its value, so keys opened by an earlier
// choice stay open.
void CHNC21MngAuto::ChooseEditedProgram() {
    m_state = kTop;
    if (m_screen.SelectEditedProgram()) m_programFlag = 1;
    else m_screen.SetMessage(Cp("当前没有编辑G代码程序"));
}

void CHNC21MngAuto::CloseInput() {
    m_screen.SetMenuTitle(Cp("自动加工:"));
    m_screen.ShowInput(0);
    m_state = kTop;
}

void CHNC21MngAuto::OnEsc() {
    if (m_state == kEditedQuestion) {
        m_screen.SetMessage("");
        m_state = kTop;
    } else if (m_state == kShift || m_state == kBreakpoint) {
        CloseInput();
        m_screen.SetMessage("");
    } else if (m_state >= kSwitch && m_state <= kFilePage) {
        // The range goes by the numbering of the states, so moving or inserting one between
        // kSwitch and kFilePage changes what Esc closes.
        m_screen.HideSubmenu();
        m_state = kTop;
    }
}

void CHNC21MngAuto::OnEnter() {
    switch (m_state) {
    case kFilePage:
        m_state = kTop;
        // A refused choice leaves the menu as it was: no program, no program keys.
        if (m_screen.SelectProgram(m_screen.GetFileSelectedIndex())) m_programFlag = 1;
        return;
    case kShift:
        // The shift is confirmed and not applied to the program.
        CloseInput();
        return;
    case kRestart:
        m_state = kTop;
        m_screen.SetMessage(Cp("程序开始"));
        return;
    case kEditedQuestion:
        m_screen.SetMessage("");
        // The program is chosen only after a successful save. If saving fails, the error is shown
        // and the changes are not discarded here.
        if (m_screen.SaveEditedProgram()) {
            ChooseEditedProgram();
        } else {
            m_screen.SetMessage(Cp("出错,保存文件失败!"));
            m_state = kTop;
        }
        return;
    case kBreakpoint:
        // No breakpoint file is written.
        CloseInput();
        m_screen.SetMessage(Cp("断点保存成功!"));
        return;
    default: break;
    }
    // The states handled above have returned, so Enter now acts like the F key of the highlighted
    // row: row 0 equals F1. At the top the count is -1 and nothing happens.
    if (SubmenuRowCount() > 0) OnFKey(m_screen.GetSubmenuHighlight());
}

void CHNC21MngAuto::OnUp() {
    if (m_state == kFilePage) {
        m_screen.MoveFileSelectionUp();
        return;
    }
    const int rows = SubmenuRowCount();
    if (rows > 0) m_screen.SetSubmenuHighlight(SubmenuRowUp(m_screen.GetSubmenuHighlight(), rows));
}

void CHNC21MngAuto::OnDown() {
    if (m_state == kFilePage) {
        m_screen.MoveFileSelectionDown();
        return;
    }
    const int rows = SubmenuRowCount();
    if (rows > 0) m_screen.SetSubmenuHighlight(SubmenuRowDown(m_screen.GetSubmenuHighlight(), rows));
}

// The cursor and editing keys reach the input line in kShift alone; in other states they do
// nothing.
void CHNC21MngAuto::OnLeft() {
    if (m_state == kShift) m_screen.CursorLeft();
}

void CHNC21MngAuto::OnRight() {
    if (m_state == kShift) m_screen.CursorRight();
}

void CHNC21MngAuto::OnBackspace() {
    if (m_state == kShift) m_screen.Backspace();
}

void CHNC21MngAuto::OnDelete() {
    if (m_state == kShift) m_screen.DeleteChar();
}

void CHNC21MngAuto::OnChar(char c) {
    if (m_state == kShift) {
        m_screen.InsertChar(c);
        return;
    }
    if (m_state == kEditedQuestion) {
        if (c == 'Y' || c == 'y') {
            // Y takes the same way as Enter, which keeps saving and its failure in one place.
            OnEnter();
        } else if (c == 'N' || c == 'n') {
            m_screen.SetMessage("");
            // The changes have to go before the choice, so that the program is selected without
            // them.
            m_screen.DiscardEditedChanges();
            ChooseEditedProgram();
        }
        return;
    }
    // A character other than Y or N leaves the question standing, here as with the edited program
    // above.
    if (m_state != kRestart) return;
    if (c == 'Y' || c == 'y') {
        m_state = kTop;
        m_screen.ResetBlockLines();
        m_screen.SetMessage("");
        m_screen.CompileProgram();
    } else if (c == 'N' || c == 'n') {
        m_state = kTop;
        m_screen.SetMessage("");
    }
}
