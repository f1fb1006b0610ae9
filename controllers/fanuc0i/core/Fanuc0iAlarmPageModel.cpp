#include "controllers/fanuc0i/core/Fanuc0iAlarmPageModel.h"

#include "platform/TextFormat.h"
#include "state/StateParams.h"

namespace fanuc0i {

std::string CFanuc0iAlarmPageModel::AlarmText(const ALARMMSG& record) const {
    std::string text;
    m_table.GetAlarmText(CStateParams::FormatAlarmNumber(record.number), text);
    if (record.axis >= 1 && text.find("%d") != std::string::npos) text = kt::FormatText(text, {int(record.axis)});
    return text;
}

bool CFanuc0iAlarmPageModel::AddAlarm(CStateParams& state, int number, int subNumber) {
    if (number < 0) return false;
    std::string text;
    if (!m_table.GetAlarmText(CStateParams::FormatAlarmNumber(number), text)) return false;
    m_mode = number >= 2000 && number <= 2999 ? kMessage : kAlarm;
    state.AddAlarm(number, m_mode, subNumber);
    return true;
}

bool CFanuc0iAlarmPageModel::HasAlarms(const CStateParams& state) const { return state.HasAlarmsOfType(m_mode) != 0; }

bool CFanuc0iAlarmPageModel::OnSoftKey(CStateParams& state, int key) {
    const int before = m_mode;
    switch (key) {
    case 1:
        if (m_mode == kMessage || m_mode == kHistory) m_mode = kAlarm;
        break;
    case 2:
        if (m_mode == kAlarm || m_mode == kHistory) m_mode = kMessage;
        else if (m_mode == kOperation) m_mode = kAlarm;
        break;
    case 3:
        if (m_mode == kAlarm || m_mode == kMessage) m_mode = kHistory;
        else if (m_mode == kOperation) {
            state.ClearAlarmHistory();
            return true;
        }
        break;
    case 5:
        if (m_mode == kHistory) m_mode = kOperation;
        break;
    default: break;
    }
    return m_mode != before;
}

std::vector<CFanuc0iAlarmPageModel::Row> CFanuc0iAlarmPageModel::Rows(const CStateParams& state) const {
    std::vector<Row> rows;
    if (ShowsHistory()) {
        int i = 0;
        for (const ALARMMSG& r : state.m_alarmHistory) {
            const AlarmTime& t = r.time;
            rows.push_back({kt::FormatText("%d", {++i}),
                            kt::FormatText("%d-%02d-%02d %02d:%02d:%02d",
                                           {int(t.year), int(t.month), int(t.day), int(t.hour), int(t.minute), int(t.second)}) +
                                "\r\n" + AlarmText(r),
                            r.axis});
        }
        return rows;
    }
    for (const ALARMMSG& r : state.m_alarmList)
        if (r.type == m_mode) rows.push_back({CStateParams::FormatAlarmNumber(r.number), AlarmText(r), r.axis});
    return rows;
}

int CFanuc0iAlarmPageModel::SoftKeys(std::array<std::string, 5>& keys, std::array<std::string, 2>& side) const {
    side = {"", ""};
    if (m_mode == kOperation) {
        keys = {"SELECT", "RETURN", "CLEAR", "", ""};
        return 0;
    }
    keys = {"ALARM", "MSG", "HISTRY", "", m_mode == kHistory ? "(OPRT)" : ""};
    if (m_mode == kHistory) side[1] = "+";
    return m_mode + 1;
}

const char* CFanuc0iAlarmPageModel::TitleKey() const {
    static constexpr const char* kKeys[] = {"TITLEALMMESSAGE", "TITLEMESSAGE", "TITLEALMHISTORY", "TITLEOPERATOR"};
    return kKeys[m_mode];
}

}  // namespace fanuc0i
