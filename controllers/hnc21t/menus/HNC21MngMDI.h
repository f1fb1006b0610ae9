#pragma once
// The HNC-21T tool-compensation menu (F4 of the main menu): the tool library, tool-offset and
// tool-compensation tables, the coordinate-system page and the MDI run page, with the keys routed
// to the open page, and the display-switch submenus.
#include "controllers/hnc21t/menus/HncDisplayMenus.h"

namespace hnc21t {
class HncToolTable;
class CHNC21PageToolLib;
class CHNC21PageToolOffset;
class CHNC21PageToolCompensate;
class CHNC21PageCoord;
class CHNC21PageMDIRun;
}  // namespace hnc21t

class CHNC21MngMDI {
public:
    // 0 top level; 3-6 display switch, mode, value, coordinate system; 12 tool library;
    // 13 tool offsets; 14 tool compensation; 15 coordinate systems; 16 MDI run.
    enum State : int { kTop = 0, kSwitch = 3, kMode = 4, kValue = 5, kSystem = 6, kToolLib = 12, kToolOffset = 13,
                       kToolCompensate = 14, kCoordinates = 15, kMdiRun = 16 };

    CHNC21MngMDI(hnc21t::IHncMenuScreen& screen, hnc21t::CHNC21PageToolLib& lib, hnc21t::CHNC21PageToolOffset& offsets,
                 hnc21t::CHNC21PageToolCompensate& compensation, hnc21t::CHNC21PageCoord& coord,
                 hnc21t::CHNC21PageMDIRun& mdi)
        : m_screen(screen), m_lib(lib), m_offsets(offsets), m_compensation(compensation), m_coord(coord), m_mdi(mdi) {}
    virtual ~CHNC21MngMDI() = default;

    void ShowMenu();
    void ShowPages();
    void OnF1() { OnFKey(0); }
    void OnF2() { OnFKey(1); }
    void OnF3() { OnFKey(2); }
    void OnF4() { OnFKey(3); }
    void OnF5() { OnFKey(4); }
    void OnF6() { OnFKey(5); }
    void OnF7() { OnFKey(6); }
    void OnF8() { OnFKey(7); }
    void OnF9() { OnFKey(8); }
    void OnF10() { OnFKey(9); }
    void OnEsc();
    void OnEnter();
    void OnUp();
    void OnDown();
    void OnLeft();
    void OnRight();
    void OnPageUp();
    void OnPageDown();
    void OnBackspace();
    void OnDelete();
    void OnChar(char c);
    void SetState(int state) { m_state = state; }
    int State() const { return m_state; }

private:
    void OnFKey(int n);
    // The table of a table state, else null.
    hnc21t::HncToolTable* Table() const;
    int SubmenuRowCount() const;
    // States 15 and 16 type into the input line.
    bool TypesIntoInput() const { return m_state == kCoordinates || m_state == kMdiRun; }
    void OpenInputPage(const char* title, int state);
    void OpenDisplaySwitch();
    // A key of the input line: a refusal's message gives the line back first.
    void TypingKey();
    void OnInputPageKey(int n);

    hnc21t::IHncMenuScreen& m_screen;
    hnc21t::CHNC21PageToolLib& m_lib;
    hnc21t::CHNC21PageToolOffset& m_offsets;
    hnc21t::CHNC21PageToolCompensate& m_compensation;
    hnc21t::CHNC21PageCoord& m_coord;
    hnc21t::CHNC21PageMDIRun& m_mdi;
    int m_state = kTop;
    bool m_messageShown = false;
};
