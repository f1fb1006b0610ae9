#pragma once
// The work coordinate screen of the FANUC 0i T without its window: EXT and G54-G59 (numbers 0-6)
// with their X (a diameter) and Z, four a screen page (page 1 shows 04-06, its slot 3 hidden),
// the cell cursor in its two orders, number search and the edits INPUT, +INPUT and measuring.
// The values are the controller state's work offsets.
#include "controllers/fanuc0i/core/Fanuc0iOftMenu.h"

#include <string_view>

namespace fanuc0i {

class CFanuc0iWorkCoords {
public:
    enum Axis { kX, kZ };
    static constexpr int kSlots = 4, kNumbers = 7;
    // What an edit came to: nothing (text not accepted or no controller state), stored, or the
    // warning of section "FILE" key "MEASURETFORMAT".
    enum Result { kIgnored, kStored, kMeasureFormatWarning };

    int Page() const { return m_page; }
    int Slot() const { return m_slot; }
    int Axis() const { return m_axis; }
    // The number a slot of a screen page shows, -1 for page 1's hidden slot 3.
    static int NumberAt(int page, int slot);
    int Number() const { return NumberAt(m_page, m_slot); }
    static bool SlotShown(int page, int slot) { return NumberAt(page, slot) >= 0; }

    // False when the cursor stays.
    bool Move(IOftSubPages::Dir d);
    bool PageMove(bool up);
    // Number n 0-6 under the cursor, on its X; false for any other n.
    bool Search(int n);

    // X or Z of a number from the controller state (millimetres), 0 without one.
    static double Value(int number, int axis);
    // INPUT (add false) or +INPUT of the key-in text into the cursor cell.
    Result Input(std::string_view keyIn, bool add);
    // "X" or "Z" and the coordinate the touched point has; distanceX (a radius) and distanceZ are
    // the tool's distance from the machine origin. EXT gets m - v, G54-G59 m - v - EXT, where m is
    // the measured position less the work shift page's measured value. The cursor goes to the
    // letter's axis.
    Result Measure(std::string_view keyIn, double distanceX, double distanceZ);

private:
    bool Store(int axis, double value);

    int m_page = 0, m_slot = 0, m_axis = kX;
};

}  // namespace fanuc0i
