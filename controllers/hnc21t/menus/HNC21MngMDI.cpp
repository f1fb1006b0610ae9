#include "controllers/hnc21t/menus/HNC21MngMDI.h"

#include "controllers/hnc21t/pages/HncCoordPage.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/pages/HncToolTables.h"
#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "controllers/hnc21t/translator/HncTexts.h"
#include "platform/Codepage.h"

using namespace hnc21t;

namespace {

std::string Cp(const char* utf8) { return hnc21t::ScreenText(utf8); }

bool IsDisplayState(int state) { return state >= CHNC21MngMDI::kSwitch && state <= CHNC21MngMDI::kSystem; }

}  // namespace

HncToolTable* CHNC21MngMDI::Table() const {
    switch (m_state) {
    case kToolLib: return &m_lib;
    case kToolOffset: return &m_offsets;
    case kToolCompensate: return &m_compensation;
    default: return nullptr;
    }
}

void CHNC21MngMDI::ShowMenu() {
    static const char* const kTop[10] = {"刀库\n表\nF1", "刀偏\n表\nF2", "刀补\n表\nF3", "坐标\n系\nF4", "\n\n",
                                         "MDI\n运行\nF6", "\n\n", "\n\n", "显示\n切换\nF9", "返回\n\nF10"};
    static const char* const kOffsets[10] = {"X轴\n置零\nF1", "Z轴\n置零\nF2", "X Z\n置零\nF3", "\n\n", "标刀\n选择\nF5",
                                             "\n\n", "\n\n", "\n\n", "\n\n", "返回\n\nF10"};
    static const char* const kTable[10] = {"\n\n", "\n\n", "\n\n", "\n\n", "\n\n", "\n\n", "\n\n", "\n\n", "\n\n", "返回\n\nF10"};
    static const char* const kMdi[10] = {"", "", "", "返回\n断点\nF4", "重新\n对刀\nF5", "\n\n", "\n\n", "\n\n",
                                         "显示\n切换\nF9", "返回\n\nF10"};
    const char* const* texts = m_state == kToolOffset                 ? kOffsets
                               : m_state == kMdiRun                   ? kMdi
                               : Table() || m_state == kCoordinates ? kTable
                                                                      : kTop;
    std::array<std::string, 10> labels;
    for (size_t i = 0; i < labels.size(); ++i) labels[i] = Cp(texts[i]);
    if (m_state == kMdiRun && !m_mdi.IsEmpty()) labels[6] = Cp("MDI\n清除\nF7");
    m_screen.SetFKeyLabels(labels);
}

void CHNC21MngMDI::ShowPages() {
    if (IsDisplayState(m_state)) return;
    HideTablePages(m_screen);
    const bool on = m_screen.IsPowered() != 0;
    m_screen.ShowPage(kProgramFilePage, false);
    m_screen.ShowPage(kMonitorPage, on && m_state == kTop);
    m_screen.ShowPage(kToolLibraryPage, on && m_state == kToolLib);
    m_screen.ShowPage(kToolOffsetPage, on && m_state == kToolOffset);
    m_screen.ShowPage(kToolCompensationPage, on && m_state == kToolCompensate);
    m_screen.ShowPage(kCoordinatePage, on && m_state == kCoordinates);
    m_screen.ShowPage(kMdiRunPage, on && m_state == kMdiRun);
    if (on && m_state == kTop) m_screen.RefreshMonitor();
}

int CHNC21MngMDI::SubmenuRowCount() const {
    return IsDisplayState(m_state) ? DisplayMenuRows(DisplayMenu(m_state - kSwitch)) : -1;
}

void CHNC21MngMDI::OnFKey(int n) {
    if (IsDisplayState(m_state)) {
        if (n >= SubmenuRowCount()) return;
        DisplayMenu next;
        m_state = ChooseDisplayRow(m_screen, DisplayMenu(m_state - kSwitch), n, next) ? kSwitch + int(next) : kTop;
        return;
    }
    if (Table()) {
        if (n == 9) {
            // An edit in progress stays where it is until the page is visited again.
            m_screen.SetMessage("");
            m_screen.SetMenuTitle(Cp(m_state == kToolCompensate ? "MDI:" : "刀具补偿:"));
            m_state = kTop;
        } else if (n == 4 && m_state == kToolOffset) {
            m_screen.SetMessage("");
            m_screen.SetMenuTitle(Cp("刀偏表编辑:"));
            m_offsets.SelectStandardTool();
        }
        return;
    }
    if (TypesIntoInput()) {
        OnInputPageKey(n);
        return;
    }
    switch (n) {
    case 0:
        m_screen.SetMenuTitle(Cp("刀库表编辑:"));
        m_state = kToolLib;
        break;
    case 1:
        m_screen.SetMenuTitle(Cp("刀偏表编辑:"));
        m_state = kToolOffset;
        break;
    case 2:
        m_screen.SetMenuTitle(Cp("刀补表编辑:"));
        m_state = kToolCompensate;
        break;
    case 3: OpenInputPage("坐标系:", kCoordinates); break;
    case 5: OpenInputPage("MDI运行:", kMdiRun); break;
    case 8:
        OpenDisplaySwitch();
        break;
    case 9:
        m_screen.SetMessage("");
        m_screen.SetMenuTitle(Cp("主菜单:"));
        m_screen.SetActiveManager(kMainMenu);
        break;
    default: break;
    }
}

void CHNC21MngMDI::OpenDisplaySwitch() {
    m_screen.SetMenuTitle(Cp("MDI运行:"));
    m_screen.SetMessage("");
    OpenDisplayMenu(m_screen, DisplayMenu::Switch);
    m_state = kSwitch;
}

void CHNC21MngMDI::OpenInputPage(const char* title, int state) {
    m_screen.SetMenuTitle(Cp(title));
    m_screen.SetInputText("", 1);
    m_screen.ShowInput(1);
    m_messageShown = false;
    m_state = state;
}

void CHNC21MngMDI::OnInputPageKey(int n) {
    if (n == 9) {
        m_screen.SetMessage("");
        m_screen.SetMenuTitle("MDI:");
        m_state = kTop;
        return;
    }
    if (m_state != kMdiRun) return;
    switch (n) {
    case 3:
    case 6:
        m_screen.HideSubmenu();
        m_mdi.ClearPage();
        break;
    case 4:
        m_screen.HideSubmenu();
        m_mdi.ShowZeroPosition();
        break;
    case 8:
        OpenDisplaySwitch();
        break;
    default: break;
    }
}

void CHNC21MngMDI::TypingKey() {
    if (!m_messageShown) return;
    m_messageShown = false;
    m_screen.SetMessage("");
    m_screen.ShowInput(1);
}

void CHNC21MngMDI::OnEsc() {
    if (IsDisplayState(m_state)) {
        m_screen.HideSubmenu();
        m_state = kTop;
    } else if (HncToolTable* table = Table()) {
        if (table->OnEsc()) m_state = kTop;
    } else if (m_state == kCoordinates) {
        m_screen.SetMenuTitle("MDI:");
        m_screen.SetInputText("", 1);
        m_screen.ShowInput(0);
        m_state = kTop;
    } else if (m_state == kMdiRun) {
        m_screen.SetInputText("", 1);
    }
}

void CHNC21MngMDI::OnEnter() {
    if (HncToolTable* table = Table()) {
        // The refusal speaks of the value just refused; a new edit or a stored value takes it away.
        const bool refused = table->OnEnter() == HncToolTable::EnterResult::NotANumber;
        m_screen.SetMessage(refused ? HncText(HncTextId::NumberNotValid) : "");
        return;
    }
    if (m_state == kCoordinates) {
        const bool refused = m_coord.OnEnter(m_screen.GetInputText()) == CHNC21PageCoord::EnterResult::NotANumber;
        m_screen.SetInputText("", 1);
        // The message stands where the input line is, until the next key types again.
        m_screen.SetMessage(refused ? HncText(HncTextId::NumberNotValid) : "");
        if (refused) m_screen.ShowInput(0);
        m_messageShown = refused;
        return;
    }
    if (m_state == kMdiRun) {
        m_mdi.OnEnter(m_screen.GetInputText());
        m_screen.SetInputText("", 1);
        return;
    }
    if (SubmenuRowCount() > 0) OnFKey(m_screen.GetSubmenuHighlight());
}

void CHNC21MngMDI::OnUp() {
    if (HncToolTable* table = Table()) table->CursorUp();
    else if (IsDisplayState(m_state)) m_screen.SetSubmenuHighlight(SubmenuRowUp(m_screen.GetSubmenuHighlight(), SubmenuRowCount()));
}

void CHNC21MngMDI::OnDown() {
    if (HncToolTable* table = Table()) table->CursorDown();
    else if (IsDisplayState(m_state))
        m_screen.SetSubmenuHighlight(SubmenuRowDown(m_screen.GetSubmenuHighlight(), SubmenuRowCount()));
}

void CHNC21MngMDI::OnLeft() {
    if (HncToolTable* table = Table()) table->Editing() ? table->EditLeft() : table->ColumnLeft();
    else if (TypesIntoInput()) {
        TypingKey();
        m_screen.CursorLeft();
    }
}

void CHNC21MngMDI::OnRight() {
    if (HncToolTable* table = Table()) table->Editing() ? table->EditRight() : table->ColumnRight();
    else if (TypesIntoInput()) {
        TypingKey();
        m_screen.CursorRight();
    }
}

void CHNC21MngMDI::OnPageUp() {
    if (HncToolTable* table = Table()) table->PageUp();
    else if (m_state == kCoordinates) m_coord.PageUp();
}

void CHNC21MngMDI::OnPageDown() {
    if (HncToolTable* table = Table()) table->PageDown();
    else if (m_state == kCoordinates) m_coord.PageDown();
}

void CHNC21MngMDI::OnBackspace() {
    if (HncToolTable* table = Table()) table->EditBackspace();
    else if (TypesIntoInput()) {
        TypingKey();
        m_screen.Backspace();
    }
}

void CHNC21MngMDI::OnDelete() {
    if (HncToolTable* table = Table()) table->EditDelete();
    else if (TypesIntoInput()) {
        TypingKey();
        m_screen.DeleteChar();
    }
}

void CHNC21MngMDI::OnChar(char c) {
    if (HncToolTable* table = Table()) table->OnChar(c);
    else if (TypesIntoInput()) {
        TypingKey();
        m_screen.InsertChar(c);
    }
}
