// The alarm lists of the FANUC controllers (active alarms, history, the alarm page's list) and the
// power-on check that validates the machine parameters.
#include "state/StateParams.h"

#include "common/AppGlobals.h"
#include "platform/TextFormat.h"
#include "state/FanucCrtLink.h"
#include "state/MachiningLink.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps three alarm collections and runs the parameter check that reports into them. m_alarmList
// holds what is raised now, m_alarmHistory grows with each AddAlarm that is neither muted nor a
// quick repeat, and m_activeAlarms remembers alarms across the clearing of m_alarmList.
// ApplyParameters empties m_alarmList, tests the position and the stored parameters, and reports
// through PostAlarm, which hands the alarm to the CRT of the current machine kind. Alarm records
// count axes from 1, with -1 for none, while the arrays and FanucOverTravel count from 0.
constexpr int kAlarmParamWrite = 100;
constexpr int kAlarmPlusOverTravel = 506;
constexpr int kAlarmMinusOverTravel = 507;
constexpr int kAlarmServoSettings = 417;
constexpr int kAlarmAmplifier = 466;
constexpr int kAlarmSpindleParams = 9012;

bool Matches(const ALARMMSG& a, int number, int axis) { return a.number == number && a.axis == axis; }

// Whether the history's last entry already tells of this alarm within the last minute or so.
bool RecentlyInHistory(const ALARMMSG& last, const ALARMMSG& now) {
    // Another axis or type makes it a different alarm, even under the same number. With the rest
    // of the time equal, an entry of 10:15 still covers a repeat at 10:16, but not one at 10:17.
    if (last.number != now.number || last.axis != now.axis || last.type != now.type) return false;
    const AlarmTime &a = last.time, &b = now.time;
    return a.year >= b.year && a.month >= b.month && a.day >= b.day && a.hour >= b.hour &&
           int(b.minute) - int(a.minute) <= 1;
}

// Number 100 falls between the ranges, so the parameter-write alarm survives
// ClearResettableAlarms. So do 417, 466, 506 and 507, while 9012 is cleared.
bool IsResettable(int number) { return (number >= 0 && number <= 99) || (number >= 101 && number <= 255) || number >= 5000; }

}  // namespace

void CStateParams::AddAlarm(int number, int type, int axis) {
    ALARMMSG record;
    record.number = number;
    record.axis = axis;
    record.type = type;
    record.time = m_alarmClock();

    auto same = std::find_if(m_alarmList.begin(), m_alarmList.end(), [&](const ALARMMSG& a) {
        // For 466 the axis field carries a count, not an axis, so it must not take part in the
        // comparison; otherwise a changed count would add a second entry.
        return a.number == number && a.type == type && (number == kAlarmAmplifier || a.axis == axis);
    });
    if (same == m_alarmList.end())
        m_alarmList.push_back(record);
    else if (number == kAlarmAmplifier)
        same->axis = axis;  // the count of mismatched axes is updated in place

    int quiet = 0;
    // Bit 5 of parameter 3112 mutes the history alone: the alarm is already in m_alarmList at this
    // point.
    GetParamBit(3112, 5, quiet, -1, 1);
    if (quiet == 1) return;
    if (!m_alarmHistory.empty() && RecentlyInHistory(m_alarmHistory.back(), record)) return;
    m_alarmHistory.push_back(record);
}

void CStateParams::RemoveAlarm(int number, int axis) {
    for (auto it = m_alarmList.rbegin(); it != m_alarmList.rend(); ++it)
        if (Matches(*it, number, axis)) {
            // The search runs from the back, so the newest match goes. A reverse iterator's base()
            // points one element further on, hence the step with next before erase.
            m_alarmList.erase(std::next(it).base());
            return;
        }
}

int CStateParams::HasAlarmsOfType(int type) const {
    return std::any_of(m_alarmList.begin(), m_alarmList.end(), [&](const ALARMMSG& a) { return a.type == type; }) ? 1
                                                                                                                  : 0;
}

void CStateParams::ClearResettableAlarms() {
    std::erase_if(m_alarmList, [](const ALARMMSG& a) { return IsResettable(a.number); });
}

int CStateParams::IsActiveAlarm(int number, int axis) const {
    return std::any_of(m_activeAlarms.begin(), m_activeAlarms.end(),
                       [&](const ALARMMSG& a) { return Matches(a, number, axis); })
               ? 1
               : 0;
}

void CStateParams::RemoveActiveAlarm(int number, int axis) {
    auto it = std::find_if(m_activeAlarms.begin(), m_activeAlarms.end(),
                           [&](const ALARMMSG& a) { return Matches(a, number, axis); });
    if (it != m_activeAlarms.end()) m_activeAlarms.erase(it);
}

void CStateParams::AddOrUpdateActiveAlarm(const ALARMMSG& record) {
    for (ALARMMSG& a : m_activeAlarms)
        if (Matches(a, record.number, record.axis)) {
            // The time alone is refreshed, so a repeated alarm keeps its place and its type.
            a.time = record.time;
            return;
        }
    m_activeAlarms.push_back(record);
}

void CStateParams::ActivateAlarm(int number, int axis) {
    // Copies the record out of m_alarmList, so the alarm has to be listed there first; with no
    // match nothing happens.
    for (const ALARMMSG& a : m_alarmList)
        if (Matches(a, number, axis)) {
            AddOrUpdateActiveAlarm(a);
            return;
        }
}

void CStateParams::MergeActiveAlarms() {
    for (const ALARMMSG& active : m_activeAlarms) {
        bool listed = std::any_of(m_alarmList.begin(), m_alarmList.end(),
                                  [&](const ALARMMSG& a) { return Matches(a, active.number, active.axis); });
        if (!listed) m_alarmList.push_back(active);
    }
}

std::string CStateParams::FormatAlarmNumber(int number) {
    return kt::FormatText(number < 999 ? "%03d" : "%d", {number});
}

void CStateParams::PostAlarm(int number, int axis) {
    if (IFanucCrt* crt = FanucCrtForKind(GetCurrentMachineKind())) crt->PostAlarm(number, axis);
}

int CStateParams::FanucOverTravel(int axis, int side) {
    if (axis < 0 || axis > 2) return 0;
    if (side == 0) {
        m_overTravel[size_t(axis)] = 0;
        m_overTravel[size_t(3 + axis)] = 0;
        return 0;
    }
    // Slots 0 to 2 hold the minus side and 3 to 5 the plus side. Axis 1 with side 1 sets slot 4
    // and returns 506; side 0 clears both slots of the axis.
    m_overTravel[size_t(side > 0 ? 3 + axis : axis)] = 1;
    return side > 0 ? kAlarmPlusOverTravel : kAlarmMinusOverTravel;
}

void CStateParams::ApplyParameters(int powerOn) {
    const int kind = GetCurrentMachineKind();
    m_alarmList.clear();

    // Once set, the flag makes every later call post alarm 100 again, until it is changed
    // elsewhere.
    if (powerOn) m_parameterWrite = 1;
    if (m_parameterWrite == 1) PostAlarm(kAlarmParamWrite, -1);

    // Over-travel of the position the machine stands at, against the stored stroke limits.
    StatePositions positions = GetPositions();
    // Without a milling document the reference stays at zero and the machine position is compared
    // as it is.
    double reference[3] = {0.0, 0.0, 0.0};
    if (IMillingDocument* doc = GetMillingDocument()) doc->GetReferencePosition(reference);
    double d[3];
    for (int k = 0; k < 3; ++k) {
        d[k] = positions.prevMachine[size_t(k)] - reference[k];
        if (std::fabs(d[k]) < 0.001) d[k] = 0.0;
    }
    int limits[3] = {0, 0, 0};
    if (GetParamInts(1320, limits, 3))
        for (int k = 0; k < 3; ++k)
            if (limits[k] <= 0 || limits[k] < d[k]) {
                PostAlarm(kAlarmPlusOverTravel, k + 1);
                m_overTravel[size_t(3 + k)] = 1;
            }
    if (GetParamInts(1321, limits, 3))
        for (int k = 0; k < 3; ++k)
            if (limits[k] >= 0 || limits[k] > d[k]) {
                PostAlarm(kAlarmMinusOverTravel, k + 1);
                m_overTravel[size_t(k)] = 1;
            }

    // Servo initialisation asked for ("00000000" in 2000) checks the servo settings of the axis.
    std::string servo[3];
    // If parameter 2000 has no type entry, the flags of the previous call stay in force.
    if (!GetParamValues(2000, 3, servo).empty())
        for (int k = 0; k < 3; ++k) m_servoFlags[size_t(k)] = servo[k] == "00000000" ? 1 : 0;
    if (powerOn) m_activeAlarms.clear();

    auto readable = [&](int number, int values[3]) { return GetParamInts(number, values, 3) == 1; };
    // These arrays are not initialised, and a failed read leaves them so. Each test below must
    // therefore stay behind its own flag.
    int motor[3], p2022[3], p2023[3], p2024[3], p2084[3], p2085[3], p1023[3];
    bool hasMotor = readable(2020, motor), has2022 = readable(2022, p2022), has2023 = readable(2023, p2023);
    bool has2024 = readable(2024, p2024), has2084 = readable(2084, p2084), has2085 = readable(2085, p2085);
    bool has1023 = readable(1023, p1023);
    for (int k = 0; k < 3; ++k) {
        const int axis = k + 1;
        bool error = false;
        if (m_servoFlags[size_t(k)] == 1) {
            error = (hasMotor && GetServoMotorName(motor[k]).empty()) ||
                    (has2022 && p2022[k] != 111 && p2022[k] != -111) || (has2023 && p2023[k] != 8192) ||
                    (has2024 && p2024[k] != 12500) || (has2084 && p2084[k] == 0) || (has2085 && p2085[k] == 0) ||
                    (has1023 && p1023[k] != axis);
        }
        // An earlier servo alarm is raised again while no check is requested, since m_alarmList
        // was emptied above. It leaves m_activeAlarms when a requested check passes, or at
        // power-on.
        if (error || (m_servoFlags[size_t(k)] == 0 && IsActiveAlarm(kAlarmServoSettings, axis))) {
            PostAlarm(kAlarmServoSettings, axis);
            // Has to follow PostAlarm, because ActivateAlarm looks the record up in m_alarmList.
            ActivateAlarm(kAlarmServoSettings, axis);
        } else if (m_servoFlags[size_t(k)] == 1) {
            RemoveActiveAlarm(kAlarmServoSettings, axis);
        }
    }

    if (!m_alarmList.empty())
        if (IFanucCrt* crt = FanucCrtForKind(kind)) crt->ShowAlarmPage(1, -1);

    // Amplifier and motor of each axis that is not disabled (1023 = -128).
    int p2165[3];
    if (has1023 && hasMotor && readable(2165, p2165)) {
        struct Expected {
            int axis, motor, amplifier;
        };
        const Expected expected[3] = {{1, 156, 20}, {2, 156, 20}, {3, 156, 40}};
        const bool checkY = (kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD) && GetFanucCrt(FanucCrtUnit::Mill);
        int mismatched = 0;
        for (int k = 0; k < 3; ++k) {
            if (k == 1 && !checkY) continue;
            if (p1023[k] == -128) continue;
            const Expected& e = expected[k];
            if (p1023[k] != e.axis || motor[k] != e.motor || p2165[k] != e.amplifier) ++mismatched;
        }
        // The count goes in place of the axis: wrong motors on X and Z alone post 466 with 2.
        // AddAlarm relies on this meaning when it updates the entry.
        if (mismatched > 0) PostAlarm(kAlarmAmplifier, mismatched);
    }

    if (powerOn) {
        SetParamBit(3103, 2, 1, -1, 1);
        // Turns the alarm history back on for alarms added after this point, as AddAlarm reads
        // this bit.
        SetParamBit(3112, 5, 0, -1, 1);
    }
    // The check also writes the cached spindle values back, so the alarm tells of a change that
    // has already been undone.
    if (!CheckSpindleParams()) PostAlarm(kAlarmSpindleParams, -1);
    // Takes the request back: the next call finds no "00000000" and skips the servo tests unless
    // the parameter is set again.
    for (int k = 0; k < 3; ++k) SetParamText(2000, k, "00001010");
}
