#include "controllers/hnc21t/menus/HNC21MngMain.h"

#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "controllers/hnc21t/panels/HncScreenLogic.h"

using namespace hnc21t;

namespace {

std::string Cp(const char* utf8) { return hnc21t::ScreenText(utf8); }


constexpr int kF5 = 4;

}  // namespace

void CHNC21MngMain::ShowMenu() {
    static const char* const kBasic[10] = {"自动\n加工\nF1", "程序\n编辑\nF2", "故障\n诊断\nF3", "MDI\n \nF4", "相对\n值\nF5",
                                           "毛坯\n尺寸\nF6", "", "", "显示\n切换\nF9", "扩展\n功能\nF10"};
    static const char* const kExtended[10] = {"PLC\n\nF1", "", "参数\n\nF3", "版本\n信息\nF4", "串口\n通讯\nF5",
                                              "", "帮助\n信息\nF7", "", "显示\n切换\nF9", "基本\n功能\nF10"};
    std::array<std::string, 10> labels;
    for (size_t i = 0; i < labels.size(); ++i) labels[i] = Cp(m_extended ? kExtended[i] : kBasic[i]);
    m_screen.SetFKeyLabels(labels);
}

void CHNC21MngMain::ShowPages() {
    HideTablePages(m_screen);
    m_screen.ShowPage(kProgramFilePage, false);
    const bool on = m_screen.IsPowered() != 0;
    m_screen.ShowPage(kMonitorPage, on);
    if (on) m_screen.RefreshMonitor();
}

int CHNC21MngMain::SubmenuRowCount() const {
    switch (m_state) {
    case kRelative: return 4;
    case kSwitch:
    case kMode:
    case kValue:
    case kSystem: return DisplayMenuRows(DisplayMenu(m_state - kSwitch));
    default: return -1;
    }
}

void CHNC21MngMain::OnFKey(int n) {
    if (m_state == kTop) {
        OnTopKey(n);
        return;
    }
    if (IsInputState()) {
        // F10 toggles the menu row and leaves the typed value where it is.
        if (n == 9) {
            m_state = kTop;
            m_extended = m_extended ? 0 : 1;
        }
        return;
    }
    if (n >= SubmenuRowCount()) return;
    if (m_state == kRelative) {
        OnRelativeRow(n);
        return;
    }
    DisplayMenu next;
    m_state = ChooseDisplayRow(m_screen, DisplayMenu(m_state - kSwitch), n, next) ? kSwitch + int(next) : kTop;
}

void CHNC21MngMain::OnTopKey(int n) {
    if (n == 8) {
        m_state = kSwitch;
        OpenDisplayMenu(m_screen, DisplayMenu::Switch);
        return;
    }
    if (n == 9) {
        m_extended = m_extended ? 0 : 1;
        m_screen.SetMenuTitle(Cp(m_extended ? "扩展菜单:" : "主菜单:"));
        return;
    }
    if (!m_extended) {
        switch (n) {
        case 0:
            m_screen.SetActiveManager(kAutoMenu);
            m_screen.SetMenuTitle(Cp("自动加工"));
            break;
        case 1: m_screen.SetActiveManager(kEditMenu); break;
        case 3:
            m_screen.SetActiveManager(kMdiMenu);
            m_screen.SetMenuTitle(Cp("刀具补偿:"));
            break;
        case 4:
            m_state = kRelative;
            m_screen.ShowSubmenu(kF5, SubmenuRows({"X坐标置零", "Z坐标置零", "置X坐标值", "置Z坐标值"}));
            break;
        default: break;
        }
        return;
    }
    switch (n) {
    case 0:
        m_screen.SetActiveManager(kPlcMenu);
        m_screen.SetMenuTitle("PLC:");
        break;
    case 2:
        m_screen.SetActiveManager(kParamMenu);
        m_screen.SetMenuTitle(Cp("参数："));
        break;
    case 3: m_screen.SetMenuTitle(Cp("版本信息:")); break;
    default: break;
    }
}

void CHNC21MngMain::OnRelativeRow(int row) {
    m_screen.HideSubmenu();
    m_state = kTop;
    if (row == 0 || row == 1) {
        m_screen.ZeroRelativeAxis(row == 0 ? 0 : 2);
        m_screen.SetDisplayValue(1);
        m_screen.SetCoordSystem(2);
        return;
    }
    m_screen.SetMenuTitle(Cp(row == 2 ? "输入X坐标值:" : "输入Z坐标值:"));
    m_screen.SetInputText("", 1);
    m_screen.ShowInput(1);
    m_state = row == 2 ? kRelativeX : kRelativeZ;
}

void CHNC21MngMain::OnEsc() {
    if (IsInputState()) m_screen.ShowInput(0);
    else if (m_state != kTop) m_screen.HideSubmenu();
    m_state = kTop;
}

void CHNC21MngMain::OnEnter() {
    if (IsInputState()) {
        // What is no finite number reads 0.
        const double value = InputLineNumber(m_screen.GetInputText());
        const int axis = m_state == kRelativeX ? 0 : 2;
        m_screen.SetCoordSystem(2);
        m_screen.SetRelativeValue(value, axis);
        m_screen.ShowInput(0);
        m_state = kTop;
        return;
    }
    if (SubmenuRowCount() > 0) OnFKey(m_screen.GetSubmenuHighlight());
}

void CHNC21MngMain::OnUp() {
    const int rows = SubmenuRowCount();
    if (rows > 0) m_screen.SetSubmenuHighlight(SubmenuRowUp(m_screen.GetSubmenuHighlight(), rows));
}

void CHNC21MngMain::OnDown() {
    const int rows = SubmenuRowCount();
    if (rows > 0) m_screen.SetSubmenuHighlight(SubmenuRowDown(m_screen.GetSubmenuHighlight(), rows));
}

void CHNC21MngMain::OnLeft() {
    if (IsInputState()) m_screen.CursorLeft();
}

void CHNC21MngMain::OnRight() {
    if (IsInputState()) m_screen.CursorRight();
}

void CHNC21MngMain::OnBackspace() {
    if (IsInputState()) m_screen.Backspace();
}

void CHNC21MngMain::OnDelete() {
    if (IsInputState()) m_screen.DeleteChar();
}

void CHNC21MngMain::OnChar(char c) {
    if (IsInputState()) m_screen.InsertChar(c);
}
