#include "controllers/hnc21t/menus/HNC21MngPLC.h"

#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"

#include <iterator>

using namespace hnc21t;

namespace {

std::string Cp(const char* utf8) { return hnc21t::ScreenText(utf8); }

const char* const kBlank = "\n\n";

}  // namespace

bool CHNC21MngPLC::IsInput() const {
    return m_state == kLoadPassword || m_state == kEditPassword || m_state == kBackupPassword || m_state == kLoadPath;
}

void CHNC21MngPLC::ShowMenu() {
    std::array<std::string, 10> l;
    l.fill(kBlank);
    const std::string back = Cp("返回\n\nF10");
    if (m_state == kIdle) {
        l = {Cp("装入\nPLC\nF1"), Cp("编辑\nPLC\nF2"), Cp("输入\n输出\nF3"), Cp("状态\n显示\nF4"), "", "", Cp("备份\nPLC\nF7"),
             kBlank, Cp("显示\n切换\nF9"), back};
    } else if (IsView(m_state)) {
        l[3] = Cp("状态\n显示\nF4");
        l[9] = back;
        // The bases never change here: X, Y, R binary, F, G, P hexadecimal; B has none.
        const int v = m_state - kViewX;
        const int base = v == 0 || v == 1 ? m_baseXYR[v] : v == 4 ? m_baseXYR[2] : v == 2 || v == 3 ? m_baseFGP[v - 2]
                                                                             : v == 5 ? m_baseFGP[2] : 0;
        if (base == 1) l[5] = Cp("十进\n制\nF6");
        if (base == 1 || base == 3) l[6] = Cp("十六\n进制\nF7");
    } else if (m_state == kLoadPassword) {
        l[0] = Cp("装入\nPLC\nF1");
    } else if (m_state == kStatus) {
        l[2] = Cp("输入\n输出\nF3");
        l[9] = back;
    } else {
        return;
    }
    m_screen.SetFKeyLabels(l);
}

void CHNC21MngPLC::ShowPages() {
    for (HncPage p : {kParamLoadPage, kMachineParamPage, kEditPage, kToolLibraryPage, kToolOffsetPage, kToolCompensationPage,
                      kCoordinatePage, kMdiRunPage})
        m_screen.ShowPage(p, false);
    const bool on = m_screen.IsPowered() != 0;
    m_params.ShowPlcStatusPage(m_state == kStatus && on);
    m_params.ShowRegisterView(IsView(m_state) && on ? m_state - kViewX : -1);
}

void CHNC21MngPLC::AskPassword(int state, bool hideSubmenu) {
    m_screen.SetMenuTitle(Cp("输入口令:"));
    m_screen.SetInputText("", 1);
    m_screen.ShowInput(1);
    if (hideSubmenu) m_screen.HideSubmenu();
    m_state = state;
}

void CHNC21MngPLC::BackToIdle() {
    m_screen.HideSubmenu();
    m_screen.SetMenuTitle("PLC:");
    m_screen.ShowInput(0);
    m_state = kIdle;
}

void CHNC21MngPLC::IdleAfter(int ms, int state) {
    m_params.After(ms, [this, state] {
        if (m_state != state) return;
        if (state == kLoadPassword) m_screen.ShowInput(0);
        m_state = kIdle;
    });
}

void CHNC21MngPLC::OnFKey(int n) {
    if (m_state == kIdle) {
        switch (n) {
        case 0: AskPassword(kLoadPassword, true); break;
        case 1: AskPassword(kEditPassword, true); break;
        case 6: AskPassword(kBackupPassword, false); break;
        case 2:
            m_screen.SetMenuTitle("PLC:");
            m_state = kStatus;
            break;
        case 3: {
            m_screen.SetMenuTitle("PLC:");
            static const char* const kRows[] = {"机床输入到PMC:X", "F1", "PMC输出到机床:Y", "F2", "CNC输出到PMC:F", "F3",
                                                "PMC输入到CNC:G", "F4", "中间继电器:R",    "F5", "参数:P",         "F6",
                                                "断电保护区:B",   "F8", "取消",            "F9"};
            std::array<std::string, 20> rows;
            for (size_t i = 0; i < std::size(kRows); ++i) rows[i] = Cp(kRows[i]);
            m_screen.ShowSubmenu(3, rows);
            m_state = kRegisterMenu;
            break;
        }
        case 9:
            m_screen.SetMessage("");
            m_screen.SetMenuTitle(Cp("扩展菜单:"));
            m_screen.SetActiveManager(kMainMenu);
            break;
        default: break;
        }
        return;
    }
    if (m_state == kRegisterMenu) {
        // Rows X, F, G, R, P, B; Y is listed but not offered.
        static const int kViews[10] = {kViewX, -1, 3, 4, 5, 6, -1, kViewB, -1, -1};
        if (kViews[n] < 0) return;
        m_screen.SetMenuTitle("PLC:");
        m_screen.ShowInput(0);
        m_screen.HideSubmenu();
        m_state = kViews[n];
        return;
    }
    if (IsView(m_state)) {
        if (n == 3 && m_state == kViewX) {
            m_state = kIdle;
            OnFKey(3);
        } else if (n == 9) {
            BackToIdle();
            m_screen.SetMessage("");
        }
        return;
    }
    if (n == 9 && (m_state == kLoadPassword || m_state == kEditPassword || m_state == kStatus || m_state == kBackupPassword)) {
        BackToIdle();
        m_screen.SetMessage("");
    }
}

void CHNC21MngPLC::OnEsc() {
    if (m_state == kLoadPassword || m_state == kEditPassword || m_state == kStatus || m_state == kRegisterMenu ||
        m_state == kBackupPassword)
        BackToIdle();
}

void CHNC21MngPLC::OnEnter() {
    switch (m_state) {
    case kLoadPassword:
        if (m_params.CheckPassword()) {
            m_screen.SetMenuTitle(Cp("被装入PLC路径:"));
            m_screen.SetInputText("A:\\PLC", 1);
            m_screen.ShowInput(1);
            m_state = kLoadPath;
        } else {
            m_screen.SetInputText(Cp("口令错误"), 0);
            IdleAfter(200, kLoadPassword);
        }
        break;
    case kLoadPath:
        m_screen.SetMenuTitle(Cp("请确认:"));
        m_screen.SetInputText(Cp("拷贝全部PLC文件吗(Y/N)?Y"), 0);
        m_screen.ShowInput(1);
        m_state = kLoadConfirm;
        break;
    case kLoadConfirm:
        // Nothing is copied: the load is only shown.
        m_screen.SetMenuTitle(Cp("请确认:"));
        m_screen.SetInputText(Cp("成功装入PLC文件，请重新启动数控系统"), 0);
        m_screen.ShowInput(1);
        IdleAfter(500, kLoadConfirm);
        break;
    case kEditPassword:
        if (m_params.CheckPassword()) {
            m_screen.SetMenuTitle(Cp("参数:"));
            m_screen.SetInputText(Cp("编辑PLC将退出系统，继续吗(Y/N)?Y"), 0);
            m_screen.ShowInput(1);
            m_state = kIdle;
        }
        break;
    default: break;
    }
}

void CHNC21MngPLC::OnChar(char c) {
    if (IsInput()) m_screen.InsertChar(c);
}

void CHNC21MngPLC::OnBackspace() {
    if (IsInput()) m_screen.Backspace();
}

void CHNC21MngPLC::OnDelete() {
    if (IsInput()) m_screen.DeleteChar();
}

void CHNC21MngPLC::OnLeft() {
    if (IsInput()) m_screen.CursorLeft();
}

void CHNC21MngPLC::OnRight() {
    if (IsInput()) m_screen.CursorRight();
}

void CHNC21MngPLC::OnPageUp() {
    if (m_state == kStatus) m_params.PlcPreviousPage();
}

void CHNC21MngPLC::OnPageDown() {
    if (m_state == kStatus) m_params.PlcNextPage();
}
