#pragma once
// The setting screen of the FANUC 0i T without its window: the nine handy settings on page 0
// (PARAMETER WRITE is the controller state's parameter-write flag, the other eight its setting
// values), the mirror images X and Z on page 1, the cursor row wrapping over both pages, and
// INPUT of "0" or "1".
#include <string_view>

namespace fanuc0i {

class CFanuc0iSettings {
public:
    static constexpr int kPages = 2;
    int Page() const { return m_page; }
    int Row() const { return m_row; }
    static int RowsOf(int page) { return page == 0 ? 9 : 2; }

    // The cursor always moves; true when it changed the page.
    bool Down();
    bool Up();
    // The other page; on the mirror page a row past its last goes to row 0.
    void PageMove();

    // A row's value from the controller state (page 1: the mirror switches), 0 without one.
    static int Value(int page, int row);

    struct InputResult {
        bool stored = false;    // "0" or "1" went into the row
        bool alarm100 = false;  // parameter write is on: alarm 100 and the alarm page
        bool redraw = false;    // a mirror row: the machining view draws again
    };
    // "1" on a mirror row switches it on about the work origin's coordinate of its axis.
    InputResult Input(std::string_view keyIn, double workOriginX, double workOriginZ);

private:
    int m_page = 0, m_row = 0;
};

}  // namespace fanuc0i
