#pragma once
// What the MSG page of the FANUC 0i units shows, without its window: the mode (alarms, operator
// messages 2000-2999, history, history operation), its soft keys and title, and the rows of the
// controller state's alarm list and history.
#include "controllers/fanuc0i/alarms/FanucAlarm.h"

#include <array>
#include <string>
#include <vector>

class CStateParams;
struct ALARMMSG;

namespace fanuc0i {

class CFanuc0iAlarmPageModel {
public:
    enum Mode { kAlarm = 0, kMessage = 1, kHistory = 2, kOperation = 3 };
    static constexpr int kListRowHeight = 14, kHistoryRowHeight = 28;
    struct Row {
        std::string number, text;
        int subNumber = -1;
    };

    // The texts from the alarm list file at that path.
    explicit CFanuc0iAlarmPageModel(const std::string& alarmListPath) : m_table(alarmListPath) {}
    int Mode() const { return m_mode; }

    // Records the alarm (operator messages 2000-2999 in the message list) and shows its list;
    // a negative number or one without a text changes nothing. True when recorded.
    bool AddAlarm(CStateParams& state, int number, int subNumber);
    bool HasAlarms(const CStateParams& state) const;
    // Soft key 1-5 of the mode; true when what the list shows changed.
    bool OnSoftKey(CStateParams& state, int key);
    // The rows of the shown list (alarm or message records of the mode, or the history).
    std::vector<Row> Rows(const CStateParams& state) const;
    bool ShowsHistory() const { return m_mode == kHistory || m_mode == kOperation; }
    int RowHeight() const { return ShowsHistory() ? kHistoryRowHeight : kListRowHeight; }
    // The five soft-key and two side-key captions of the mode, and the key to highlight (0 none).
    int SoftKeys(std::array<std::string, 5>& keys, std::array<std::string, 2>& side) const;
    // The language key of the mode's title (section "Fanuc0iPageAlarm").
    const char* TitleKey() const;
    // The record's text: its "%d" filled with a sub-number of 1 or more.
    std::string AlarmText(const ALARMMSG& record) const;

private:
    CFanucAlarm m_table;
    int m_mode = kAlarm;
};

}  // namespace fanuc0i
