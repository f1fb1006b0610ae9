#pragma once
// One FANUC alarm as the alarm lists of the controller state keep it.
#include <cstdint>

// Local date and time, field by field.
struct AlarmTime {
    uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

struct ALARMMSG {
    int32_t number = 0;
    int32_t axis = 0;  // 1 X, 2 Y, 3 Z, -1 or 0 none; for alarm 466 the number of mismatched axes
    int32_t type = 0;  // the alarm-page list the entry belongs to
    AlarmTime time;
};

// The current local time.
AlarmTime LocalAlarmTime();
