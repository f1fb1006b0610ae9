/*
 * Takes the current local time apart into the fields of an alarm's time stamp.
 */
#include "state/AlarmMsg.h"

#include <chrono>
#include <ctime>

AlarmTime LocalAlarmTime() {
    // Read once for both seconds and milliseconds, so that they belong to the same instant.
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    AlarmTime t;
    // struct tm counts years from 1900 and months from 0.
    t.year = uint16_t(local.tm_year + 1900);
    t.month = uint16_t(local.tm_mon + 1);
    t.dayOfWeek = uint16_t(local.tm_wday);
    t.day = uint16_t(local.tm_mday);
    t.hour = uint16_t(local.tm_hour);
    t.minute = uint16_t(local.tm_min);
    t.second = uint16_t(local.tm_sec);
    t.millisecond = uint16_t(ms);
    return t;
}
