#pragma once
// The SINUMERIK software limit switch alarm (10620) of the 802S/C and 802D panels: an axis whose
// move the machining view refused at its travel end. The alarm stands until RESET once the axis
// has moved back inside its travel; RESET with the axis still at the end leaves it.
#include <array>
#include <string>

class CSoftLimitAlarms {
public:
    static constexpr int kAlarm = 10620;
    // axis 0 X, 1 Y, 2 Z; side +1 the plus end, -1 the minus end, 0 back inside the travel.
    void OverTravel(int axis, int side);
    // RESET: the alarms whose axis is back inside go. True when one went.
    bool Reset();
    // The alarm to show: the first axis whose alarm stands, -1 for none.
    int ShownAxis() const;
    // "Axis X reached software limit switch +" in the session's language (section 802CDLG, key
    // ALARMTEXT10620); empty without one.
    std::string Text() const;

private:
    std::array<int, 3> m_side{};        // the end the alarm names, 0 none
    std::array<bool, 3> m_atLimit{};    // the axis still stands at that end
};
