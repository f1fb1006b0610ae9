#include "controllers/hnc21t/menus/HNC21MngParam.h"

#include "controllers/hnc21t/menus/HncDisplayMenus.h"
#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"

using namespace hnc21t;

namespace {

std::string Cp(const char* utf8) { return hnc21t::ScreenText(utf8); }

// The axis submenu's state to its shown group's state and its first parameter group.
int GroupState(int menu) { return menu == CHNC21MngParam::kQuadMenu ? CHNC21MngParam::kQuadGroup : menu + 31; }
int FirstGroup(int menu) {
    switch (menu) {
    case CHNC21MngParam::kAxisMenu: return 1;
    case CHNC21MngParam::kServoMenu: return 4;
    case CHNC21MngParam::kCompMenu: return 7;
    default: return 11;
    }
}

}  // namespace

void CHNC21MngParam::ShowMenu() {
    if (m_state != kIdle && m_state != kPassword && m_state != kMachine && m_state != kPmc) return;
    std::array<std::string, 10> l{};
    l[0] = Cp("参数\n索引\nF1");
    l[9] = Cp("返回\n\nF10");
    if (m_state == kMachine || m_state == kPmc) {
        l[4] = Cp("置出\n厂值\nF5");
        l[5] = Cp("恢复\n前值\nF6");
    } else {
        l[2] = Cp("输入\n口令\nF3");
        if (m_password) {
            l[1] = Cp("修改\n口令\nF2");
            l[6] = Cp("备份\n参数\nF7");
            l[7] = Cp("装入\n参数\nF8");
        }
        if (m_password && m_visited) {
            l[4] = Cp("置出\n厂值\nF5");
            l[5] = Cp("恢复\n前值\nF6");
        }
    }
    m_screen.SetFKeyLabels(l);
}

void CHNC21MngParam::ShowPages() {
    for (HncPage p : {kEditPage, kMdiRunPage, kPlcStatusPage}) m_screen.ShowPage(p, false);
    HncPage shown = kPageCount;
    if (m_state == kIdle) shown = kMonitorPage;
    else if (m_state == kMachine || m_state == kPmc || (m_state >= kAxisGroup && m_state <= kQuadGroup)) shown = kMachineParamPage;
    else if (m_state == kLoadList) shown = kParamLoadPage;
    if (shown == kPageCount) return;
    const bool on = m_screen.IsPowered() != 0;
    for (HncPage p : {kMonitorPage, kToolLibraryPage, kMachineParamPage, kParamLoadPage})
        if (p != shown) m_screen.ShowPage(p, false);
    for (HncPage p : {kToolOffsetPage, kToolCompensationPage, kCoordinatePage}) m_screen.ShowPage(p, false);
    m_screen.ShowPage(shown, on);
    if (shown == kMonitorPage && on) m_screen.RefreshMonitor();
}

void CHNC21MngParam::OpenGroupMenu() {
    m_state = kGroupMenu;
    if (m_params.PasswordFlag()) {
        m_screen.ShowSubmenu(0, SubmenuRows({"机床参数", "轴参数", "伺服参数", "轴补偿参数", "PMC用户参数", "过象限突跳补偿"}));
    } else {
        std::array<std::string, 20> rows;
        rows[0] = Cp("机床参数"), rows[1] = "F1", rows[2] = Cp("PMC用户参数"), rows[3] = "F5";
        m_screen.ShowSubmenu(0, rows);
    }
}

void CHNC21MngParam::OpenAxisMenu(int state) {
    std::array<std::string, 20> rows;
    rows[0] = Cp("轴0"), rows[2] = Cp("轴1"), rows[4] = Cp("轴2");
    m_screen.ShowSubmenu(0, rows);
    m_state = state;
}

void CHNC21MngParam::ChooseGroup(int group, int state) {
    m_screen.HideSubmenu();
    m_params.SetParamGroup(group);
    m_state = state;
}

void CHNC21MngParam::Leave() {
    m_state = kIdle;
    m_params.ClearPasswordFlag();
    m_password = 0;
    m_visited = 0;
    m_screen.SetMenuTitle(Cp("扩展菜单:"));
    m_screen.SetActiveManager(kMainMenu);
}

void CHNC21MngParam::OnFKey(int n) {
    const bool idle = m_state == kIdle || m_state == kBackupDone;
    if (n == 9) {
        if (idle) {
            Leave();
        } else if (m_state == kPassword) {
            m_screen.ShowInput(0);
            m_state = kIdle;
        } else if (m_state >= kMachine && m_state <= kQuadMenu) {
            m_visited = m_params.PasswordFlag() ? 1 : 0;
            OpenGroupMenu();
        } else if (m_state >= kAxisGroup && m_state <= kQuadGroup) {
            OpenAxisMenu(m_state == kQuadGroup ? kQuadMenu : m_state - 31);
        } else if (m_state == kGroupMenu) {
            m_screen.HideSubmenu();
            m_state = kIdle;
        }
        return;
    }
    if (n == 0 && (idle || m_state == kMachine || (m_state >= kAxisGroup && m_state <= kQuadGroup))) {
        OpenGroupMenu();
        return;
    }
    if (m_state == kGroupMenu) {
        if (n == 0) {
            ChooseGroup(0, kMachine);
        } else if (n == 4) {
            ChooseGroup(10, kPmc);
        } else if (m_params.PasswordFlag() && (n == 1 || n == 2 || n == 3 || n == 5)) {
            m_screen.HideSubmenu();
            OpenAxisMenu(n == 5 ? kQuadMenu : n + 1);
        }
        return;
    }
    if (!idle) return;
    if (n == 2) {
        m_screen.SetInputText("", 1);
        m_screen.ShowInput(1);
        m_screen.HideSubmenu();
        m_state = kPassword;
    } else if (n == 6 && m_params.PasswordFlag()) {
        m_screen.SetInputText(Cp("备份文件到当前参数路径吗Y/N？(Y)"), 0);
        m_screen.ShowInput(1);
        m_state = kBackupQuestion;
    } else if (n == 7 && m_params.PasswordFlag()) {
        m_screen.SetInputText(Cp("备份文件来源于当前参数路径吗Y/N?(Y)"), 0);
        m_screen.ShowInput(1);
        m_state = kLoadQuestion;
    } else if (n == 8 && m_state == kIdle) {
        m_screen.SetMenuTitle(Cp("MDI运行:"));
        m_screen.SetMessage("");
        OpenDisplayMenu(m_screen, DisplayMenu::Switch);
        m_state = kDisplay;
    }
}

void CHNC21MngParam::OnEsc() {
    if (m_state == kGroupMenu || m_state == kDisplay) {
        m_screen.HideSubmenu();
        m_state = kIdle;
    } else if (m_state == kPassword) {
        m_screen.ShowInput(0);
        m_state = kIdle;
    }
}

void CHNC21MngParam::OnEnter() {
    if (IsAxisMenu(m_state)) {
        const int axis = m_screen.GetSubmenuHighlight();
        if (axis >= 0 && axis <= 2) ChooseGroup(FirstGroup(m_state) + axis, GroupState(m_state));
        return;
    }
    switch (m_state) {
    case kPassword:
        m_password = m_params.CheckPassword() ? 1 : 0;
        m_screen.SetInputText(Cp(m_password ? "口令正确" : "口令错误"), 0);
        m_screen.ShowInput(1);
        m_state = kIdle;
        break;
    case kBackupQuestion:
    case kLoadQuestion: OnChar('Y'); break;
    case kBackupName:
        m_screen.SetInputText(Cp(m_params.AddBackupFromInput() ? "备份完毕！" : "备份失败！"), 0);
        m_screen.ShowInput(1);
        m_state = kBackupDone;
        break;
    case kLoadList:
    case kLoadFloppy: {
        // Nothing is read: the load always succeeds.
        m_screen.SetInputText(Cp("装入参数完毕！"), 0);
        const int state = m_state;
        m_params.After(500, [this, state] {
            if (m_state != state) return;
            m_screen.ShowInput(0);
            m_state = kIdle;
        });
        break;
    }
    default: break;
    }
}

void CHNC21MngParam::OnChar(char c) {
    const bool yes = c == 'Y' || c == 'y', no = c == 'N' || c == 'n';
    if (m_state == kBackupQuestion && (yes || no)) {
        m_screen.SetInputText(yes ? "OPARA.BAP" : "A:\\OPARA.BAP", 1);
        m_screen.ShowInput(1);
        m_state = kBackupName;
    } else if (m_state == kLoadQuestion && yes) {
        m_screen.ShowInput(0);
        m_state = kLoadList;
    } else if (m_state == kLoadQuestion && no) {
        m_screen.SetInputText("A:\\OPARA.BAP", 0);
        m_screen.ShowInput(1);
        m_state = kLoadFloppy;
    } else if (IsInput()) {
        m_screen.InsertChar(c);
    }
}

void CHNC21MngParam::OnBackspace() {
    if (IsInput()) m_screen.Backspace();
}

void CHNC21MngParam::OnDelete() {
    if (IsInput()) m_screen.DeleteChar();
}

void CHNC21MngParam::OnUp() {
    if (IsAxisMenu(m_state)) m_screen.SetSubmenuHighlight(SubmenuRowUp(m_screen.GetSubmenuHighlight(), 3));
    else if (m_state == kLoadList) m_params.ParamLoadKey(HncLoadKey::Up);
}

void CHNC21MngParam::OnDown() {
    if (IsAxisMenu(m_state)) m_screen.SetSubmenuHighlight(SubmenuRowDown(m_screen.GetSubmenuHighlight(), 3));
    else if (m_state == kLoadList) m_params.ParamLoadKey(HncLoadKey::Down);
}

void CHNC21MngParam::OnLeft() {
    if (IsInput()) m_screen.CursorLeft();
    else if (m_state == kLoadList) m_params.ParamLoadKey(HncLoadKey::PreviousMemory);
}

void CHNC21MngParam::OnRight() {
    if (IsInput()) m_screen.CursorRight();
    else if (m_state == kLoadList) m_params.ParamLoadKey(HncLoadKey::NextMemory);
}

void CHNC21MngParam::OnPageUp() {
    if (m_state == kLoadList) m_params.ParamLoadKey(HncLoadKey::PageUp);
}

void CHNC21MngParam::OnPageDown() {
    if (m_state == kLoadList) m_params.ParamLoadKey(HncLoadKey::PageDown);
}
