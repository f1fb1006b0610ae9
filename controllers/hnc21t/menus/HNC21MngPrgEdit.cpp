#include "controllers/hnc21t/menus/HNC21MngPrgEdit.h"

#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"

using namespace hnc21t;

namespace {

std::string Cp(const char* utf8) { return hnc21t::ScreenText(utf8); }

std::string Say(const char* utf8, std::initializer_list<kt::FormatArg> args) { return kt::FormatText(Cp(utf8), args); }

bool IsDisplayState(int state) { return state >= CHNC21MngPrgEdit::kSwitch && state <= CHNC21MngPrgEdit::kSystem; }

}  // namespace

void CHNC21MngPrgEdit::ShowMenu() {
    std::array<std::string, 10> labels;
    labels[0] = Cp("文件\n管理\nF1");
    labels[1] = Cp("选择编\n辑程序\nF2");
    if (m_programOpen) {
        if (m_edit.EditIsModified()) labels[3] = Cp("保存\n文件\nF4");
        labels[5] = Cp("查找\n替换\nF6");
        labels[6] = Cp("块\n操作\nF7");
        labels[7] = Cp("行\n删除\nF8");
    }
    labels[8] = Cp("显示\n切换\nF9");
    labels[9] = Cp("返回\n\nF10");
    m_screen.SetFKeyLabels(labels);
}

void CHNC21MngPrgEdit::ShowPages() {
    HideTablePages(m_screen);
    const bool on = m_screen.IsPowered() != 0;
    int shown = -1;
    switch (m_state) {
    case kIdle:
    case kSaveAsType:
    case kDeleteConfirm:
    case kCopyType: shown = m_programOpen ? kEditPage : kMonitorPage; break;
    case kFiles: shown = kMonitorPage; break;
    case kRenameChoose:
    case kRenameType:
    case kCopyChoose:
    case kDeleteChoose:
    case kOpenChoose:
    case kFilesDeleteConfirm: shown = kProgramFilePage; break;
    default: return;
    }
    for (HncPage page : {kEditPage, kMonitorPage, kProgramFilePage}) m_screen.ShowPage(page, on && page == shown);
}

int CHNC21MngPrgEdit::SubmenuRowCount() const {
    switch (m_state) {
    case kFiles:
    case kFilesDeleteConfirm: return 7;
    case kChoice: return 2;
    case kBlock: return 5;
    default: return IsDisplayState(m_state) ? DisplayMenuRows(DisplayMenu(m_state - kSwitch)) : -1;
    }
}

bool CHNC21MngPrgEdit::IsInputState() const {
    return m_state == kRenameType || m_state == kSaveAsType || m_state == kNewType || m_state == kCopyType;
}

bool CHNC21MngPrgEdit::IsChoosingState() const {
    return m_state == kRenameChoose || m_state == kCopyChoose || m_state == kDeleteChoose || m_state == kOpenChoose;
}

std::string CHNC21MngPrgEdit::TypedName() const { return kt::Cp936Trim(m_screen.GetInputText()); }

void CHNC21MngPrgEdit::HideInput() { m_screen.ShowInput(0); }

void CHNC21MngPrgEdit::OnFKey(int n) {
    if (m_state == kIdle) {
        OnIdleKey(n);
        return;
    }
    if ((m_state == kRenameChoose || m_state == kOpenChoose) && n == 9) {
        m_state = kIdle;
        return;
    }
    if (m_state == kBlock) {
        if (n >= 5) OnBlockRow(n - 5);
        return;
    }
    if (m_state == kSwitch && n == 5) {
        m_screen.HideSubmenu();
        m_state = kIdle;
        return;
    }
    if (n >= SubmenuRowCount() || m_state == kFilesDeleteConfirm) return;
    if (m_state == kFiles) {
        OnFilesRow(n);
        return;
    }
    if (m_state == kChoice) {
        m_screen.HideSubmenu();
        if (n == 0) {
            m_screen.SetMessage("");
            m_state = kOpenChoose;
        } else {
            m_state = kIdle;
            AfterSaveQuestion(kChoice);
        }
        return;
    }
    if (IsDisplayState(m_state)) {
        DisplayMenu next;
        // Here "ZX平面图形" shows the combined values.
        m_state = ChooseDisplayRow(m_screen, DisplayMenu(m_state - kSwitch), n, next, 3) ? kSwitch + int(next) : kIdle;
    }
}

void CHNC21MngPrgEdit::OnIdleKey(int n) {
    switch (n) {
    case 0:
        m_state = kFiles;
        m_screen.ShowSubmenu(0, SubmenuRows({"更改文件名", "新建文件", "拷贝文件", "删除文件", "文件另存为", "映射网络盘", "断开网络盘"}));
        break;
    case 1:
        m_state = kChoice;
        m_screen.ShowSubmenu(1, SubmenuRows({"磁盘程序", "正在加工的程序"}));
        break;
    case 3:
        if (m_programOpen && m_edit.EditIsModified()) Save();
        break;
    case 6:
        if (m_programOpen) {
            m_state = kBlock;
            std::array<std::string, 20> rows{};
            static const char* const kRows[5] = {"粘帖", "剪切", "复制", "定义块头", "定义块尾"};
            for (int i = 0; i < 5; ++i) rows[size_t(2 * i)] = Cp(kRows[i]), rows[size_t(2 * i + 1)] = "F" + std::to_string(i + 6);
            m_screen.ShowSubmenu(6, rows);
        }
        break;
    case 7: m_edit.EditDeleteLine(); break;
    case 8:
        m_state = kSwitch;
        OpenDisplayMenu(m_screen, DisplayMenu::Switch);
        break;
    case 9:
        m_screen.SetActiveManager(kMainMenu);
        m_screen.SetMessage("");
        m_screen.SetMenuTitle(Cp("主菜单:"));
        break;
    default: break;
    }
}

bool CHNC21MngPrgEdit::Save() {
    m_screen.SetMenuTitle(Cp("编辑:"));
    std::string name;
    // A write that failed is said, and the edit stays in the editor, still unsaved.
    if (!m_edit.EditSave(name)) {
        m_screen.SetMessage(Cp("出错,保存文件失败!"));
        return false;
    }
    m_edit.RefillFilePage();
    m_screen.SetMessage(Say("保存文件: %s成功。", {name}));
    const int run = m_edit.EditedRunProgramIndex();
    if (run >= 0) m_screen.SelectProgram(run);
    return true;
}

void CHNC21MngPrgEdit::SaveThenOpen() {
    // An edit that could not be written is not replaced by the program asked for.
    if (!Save()) {
        m_state = kIdle;
        return;
    }
    DoOpening(m_pending);
}

void CHNC21MngPrgEdit::AfterSaveQuestion(int action) {
    if (!(m_programOpen && m_edit.EditHasUnsavedChanges())) {
        DoOpening(action);
        return;
    }
    m_pending = action;
    m_pendingInput = action == kNewType || action == kCopyType;
    if (m_pendingInput) HideInput();
    m_screen.SetMessage(m_edit.ChangedProgramQuestion());
    m_state = kSaveQuestion;
}

void CHNC21MngPrgEdit::OnFilesRow(int row) {
    m_screen.HideSubmenu();
    switch (row) {
    case 0:
        m_screen.SetMenuTitle("");
        m_screen.SetMessage("");
        m_state = kRenameChoose;
        break;
    case 1:
        m_screen.SetMenuTitle(Cp("输入新文件名:"));
        m_screen.SetInputText("", 1);
        m_screen.ShowInput(1);
        m_state = kNewType;
        break;
    case 2:
        m_screen.SetMenuTitle(Cp("选择拷贝源文件:"));
        m_screen.SetInputText("", 1);
        HideInput();
        m_state = kCopyChoose;
        break;
    case 3:
        m_screen.SetMenuTitle(Cp("选择删除文件:"));
        m_screen.SetMessage("");
        m_screen.SetInputText("", 1);
        HideInput();
        m_state = kDeleteChoose;
        break;
    case 4:
        if (!m_programOpen) {
            m_screen.SetMessage(Cp("没有编辑文件!"));
            m_state = kIdle;
            break;
        }
        m_screen.SetMenuTitle(Cp("文件另存为:"));
        m_screen.SetInputText(m_edit.EditProgramName(), 1);
        m_screen.ShowInput(1);
        m_state = kSaveAsType;
        break;
    default: m_state = kIdle; break;
    }
}

void CHNC21MngPrgEdit::OnBlockRow(int row) {
    m_screen.HideSubmenu();
    m_state = kIdle;
    int ok = 1;
    if (row == 0) ok = m_edit.EditPasteBlock();
    else if (row == 1) ok = m_edit.EditCutBlock();
    else if (row == 2) ok = m_edit.EditCopyBlock();
    else if (row == 3) m_edit.EditBlockHead();
    else m_edit.EditBlockTail();
    if (row <= 2) {
        if (!ok) m_screen.SetMessage(Cp("没有定义块"));
        m_screen.SetMenuTitle(Cp("编辑:"));
        if (row <= 1) ShowMenu();
    }
}

void CHNC21MngPrgEdit::DeleteChosen(int back) {
    m_programIndex = m_screen.GetFileSelectedIndex();
    const std::string name = m_edit.ProgramName(m_programIndex);
    std::string msg;
    if (m_edit.DeleteProgram(m_programIndex, msg)) {
        m_screen.SetMessage(Say("已将文件%s删除!", {name}));
        if (m_programIndex == m_edit.ProgramCount()) m_edit.FileMoveUpOneRow();
        m_state = back;
        m_edit.UpdateFilePageCount();
        m_edit.RefillFilePage();
    } else {
        m_edit.ShowError(msg);
    }
}

void CHNC21MngPrgEdit::OnEnterAction() {
    const int chosen = m_screen.GetFileSelectedIndex();
    std::string msg;
    int index = -1;
    switch (m_state) {
    case kOpenChoose:
    case kNewType:
    case kCopyType: AfterSaveQuestion(m_state); break;
    case kRenameChoose:
        m_screen.SetMenuTitle(Cp("文件改名为:"));
        m_programIndex = chosen;
        m_screen.SetInputText(m_edit.ProgramName(chosen), 1);
        m_screen.ShowInput(1);
        m_state = kRenameType;
        break;
    case kRenameType:
        m_state = kRenameConfirm;
        HideInput();
        m_screen.SetMessage(Say("确实要将文件%s改名吗(Y/N)?Y", {m_edit.ProgramName(m_programIndex)}));
        break;
    case kRenameConfirm: {
        const std::string old = m_edit.ProgramName(m_programIndex), name = TypedName();
        if (m_edit.RenameProgram(m_programIndex, name, msg)) {
            m_screen.SetMessage(Say("已将文件%s改名为%s!", {old, name}));
            m_state = kIdle;
            HideInput();
            m_edit.RefillFilePage();
        } else {
            m_edit.ShowError(msg);
        }
        break;
    }
    case kCopyChoose:
        m_screen.SetMenuTitle(Cp("输入目标文件:"));
        m_screen.SetInputText(m_edit.ProgramName(chosen), 1);
        m_screen.ShowInput(1);
        m_programIndex = chosen;
        m_state = kCopyType;
        break;
    case kDeleteChoose:
        m_state = kDeleteConfirm;
        m_programIndex = chosen;
        m_screen.SetMenuTitle(Cp("选择删除文件:"));
        m_screen.SetMessage(Say("确实要删除文件%s吗(Y/N)?Y", {m_edit.ProgramName(chosen)}));
        break;
    case kDeleteConfirm: DeleteChosen(kIdle); break;
    case kSaveAsType:
        m_state = kIdle;
        HideInput();
        if (m_edit.SaveProgramAs(TypedName(), index, msg)) {
            m_screen.SetMessage(Cp("已经成功保存文件!"));
            m_edit.UpdateFilePageCount();
            m_edit.RefillFilePage();
        } else {
            m_screen.SetMessage(Cp("出错,保存文件失败!"));
            m_edit.ShowError(msg);
        }
        break;
    default: break;
    }
}

void CHNC21MngPrgEdit::DoOpening(int action) {
    const int chosen = m_screen.GetFileSelectedIndex();
    std::string msg;
    int index = -1;
    switch (action) {
    case kChoice:
        m_state = kIdle;
        if (m_edit.EditOpenRunning()) {
            m_programOpen = 1;
            m_screen.SetMessage("");
        } else {
            m_screen.SetMessage(Cp("当前通道没有选择加工程序!"));
        }
        break;
    case kOpenChoose:
        m_state = kIdle;
        HideInput();
        m_screen.SetMessage("");
        m_programOpen = 1;
        m_edit.OpenProgramForEdit(chosen);
        m_edit.EditReset();
        break;
    case kNewType:
        if (m_edit.CreateProgram(TypedName(), index, msg)) {
            HideInput();
            m_screen.SetMessage("");
            m_state = kIdle;
            m_programOpen = 1;
            m_edit.OpenProgramForEdit(index);
            m_edit.UpdateFilePageCount();
            m_edit.RefillFilePage();
            m_edit.EditReset();
        } else {
            m_state = kNewType;
            m_screen.ShowInput(1);
            m_edit.ShowError(msg);
        }
        break;
    case kCopyType:
        if (m_edit.CopyProgram(m_programIndex, TypedName(), index, msg)) {
            m_screen.SetMessage(Say("已将文件%s拷贝到%s!", {m_edit.ProgramName(m_programIndex), m_screen.GetInputText()}));
            HideInput();
            m_state = kIdle;
            m_programOpen = 1;
            m_edit.UpdateFilePageCount();
            m_edit.RefillFilePage();
            m_edit.OpenProgramForEdit(index);
            m_edit.EditReset();
        } else {
            m_state = kCopyType;
            m_screen.ShowInput(1);
            m_edit.ShowError(msg);
        }
        break;
    default: break;
    }
}


void CHNC21MngPrgEdit::OnEnter() {
    if (m_state == kIdle) {
        if (m_programOpen) m_edit.EditInsertNewLine();
        return;
    }
    if (m_state == kFilesDeleteConfirm) return;
    if (m_state == kSaveQuestion) {
        SaveThenOpen();
        return;
    }
    if (SubmenuRowCount() > 0) {
        OnFKey(KeyOfRow(m_screen.GetSubmenuHighlight()));
        return;
    }
    OnEnterAction();
}

void CHNC21MngPrgEdit::OnEsc() {
    if (m_state == kSaveQuestion) {
        m_screen.SetMessage("");
        m_state = kIdle;
    } else if (IsInputState()) {
        HideInput();
        m_state = m_state == kRenameType ? kRenameChoose : kIdle;
    } else if (SubmenuRowCount() > 0 && m_state != kFilesDeleteConfirm) {
        m_screen.HideSubmenu();
        m_state = kIdle;
    } else if (m_state == kRenameChoose || m_state == kOpenChoose || m_state == kCopyChoose || m_state == kDeleteChoose) {
        m_screen.HideSubmenu();
        m_state = kIdle;
    }
}

void CHNC21MngPrgEdit::OnChar(char c) {
    if (IsInputState()) {
        m_screen.InsertChar(c);
        return;
    }
    const bool yes = c == 'Y' || c == 'y', no = c == 'N' || c == 'n';
    switch (m_state) {
    case kIdle:
        if (m_programOpen) {
            m_edit.EditInsertChar(c);
            m_edit.EditUpdateCursorInfo();
        }
        break;
    case kRenameConfirm:
        if (yes) OnEnterAction();
        else if (no) m_state = kIdle, m_screen.SetMessage("");
        break;
    case kDeleteConfirm:
        if (yes) DeleteChosen(kIdle);
        else if (no) m_state = kIdle, m_screen.SetMessage("");
        break;
    case kSaveQuestion:
        if (yes) {
            SaveThenOpen();
        } else if (no) {
            m_edit.EditDiscard();
            m_screen.SetMessage("");
            DoOpening(m_pending);
        }
        break;
    case kFilesDeleteConfirm:
        if (yes) DeleteChosen(kFiles);
        else if (no) m_state = kFiles, m_screen.SetMessage("");
        break;
    default: break;
    }
}

void CHNC21MngPrgEdit::OnDelete() {
    if (IsInputState()) {
        m_screen.DeleteChar();
    } else if (m_state == kIdle && m_programOpen) {
        m_edit.EditDeleteChar();
        m_edit.EditUpdateCursorInfo();
    } else if (m_state == kFiles) {
        m_programIndex = m_screen.GetFileSelectedIndex();
        m_screen.SetMenuTitle(Cp("选择删除文件:"));
        m_screen.SetMessage(Say("确实要删除文件%s吗(Y/N)?Y", {m_edit.ProgramName(m_programIndex)}));
        m_state = kFilesDeleteConfirm;
    }
}

void CHNC21MngPrgEdit::OnBackspace() {
    if (IsInputState()) {
        m_screen.Backspace();
    } else if (m_state == kIdle && m_programOpen) {
        m_edit.EditBackspace();
        m_edit.EditUpdateCursorInfo();
    }
}

void CHNC21MngPrgEdit::OnLeft() {
    if (IsInputState()) {
        m_screen.CursorLeft();
    } else if (m_state == kIdle && m_programOpen) {
        m_edit.EditCursorLeft();
        m_edit.EditUpdateCursorInfo();
    }
}

void CHNC21MngPrgEdit::OnRight() {
    if (IsInputState()) {
        m_screen.CursorRight();
    } else if (m_state == kIdle && m_programOpen) {
        m_edit.EditCursorRight();
        m_edit.EditUpdateCursorInfo();
    }
}

void CHNC21MngPrgEdit::OnUp() {
    if (IsChoosingState()) {
        m_screen.MoveFileSelectionUp();
    } else if (m_state == kIdle && m_programOpen) {
        m_edit.EditCursorUp(false);
        m_edit.EditUpdateCursorInfo();
    } else if (SubmenuRowCount() > 0 && m_state != kFilesDeleteConfirm) {
        m_screen.SetSubmenuHighlight(SubmenuRowUp(m_screen.GetSubmenuHighlight(), SubmenuRowCount()));
    }
}

void CHNC21MngPrgEdit::OnDown() {
    if (IsChoosingState()) {
        m_screen.MoveFileSelectionDown();
    } else if (m_state == kIdle && m_programOpen) {
        m_edit.EditCursorDown(false);
        m_edit.EditUpdateCursorInfo();
    } else if (SubmenuRowCount() > 0 && m_state != kFilesDeleteConfirm) {
        m_screen.SetSubmenuHighlight(SubmenuRowDown(m_screen.GetSubmenuHighlight(), SubmenuRowCount()));
    }
}

void CHNC21MngPrgEdit::OnPageUp() {
    if (IsChoosingState()) {
        m_edit.FilePreviousPage();
    } else if (m_state == kIdle && m_programOpen) {
        m_edit.EditCursorUp(true);
        m_edit.EditUpdateCursorInfo();
    }
}

void CHNC21MngPrgEdit::OnPageDown() {
    if (IsChoosingState()) {
        m_edit.FileNextPage();
    } else if (m_state == kIdle && m_programOpen) {
        m_edit.EditCursorDown(true);
        m_edit.EditUpdateCursorInfo();
    }
}
