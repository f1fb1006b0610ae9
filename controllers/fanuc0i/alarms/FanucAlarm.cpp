#include "controllers/fanuc0i/alarms/FanucAlarm.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "state/DataFolder.h"
#include "state/StateParams.h"

#include <cstdio>

namespace {

std::string Trimmed(std::string text) {
    static const char* const kBlank = " \t\r\n\v\f";
    text.erase(text.find_last_not_of(kBlank) + 1);
    text.erase(0, text.find_first_not_of(kBlank));
    return text;
}

}  // namespace

CFanucAlarm::CFanucAlarm() { Read(GetDataDirectory() + "/alarmlist.ini"); }

CFanucAlarm::CFanucAlarm(const std::string& path) { Read(path); }

void CFanucAlarm::Read(const std::string& path) {
    CIniFile file(path);
    if (!file.ReadFile()) return;
    const int count = file.GetValueI("NUM", "COUNT");
    if (count < 1) return;
    for (int i = 1; i <= count && i <= kMaxCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "NAME%03d", i);
        std::string number = Trimmed(file.GetValue("NUM", name));
        if (number.empty()) continue;
        std::string english = file.GetValue("ENU", number);
        std::string chinese = file.GetValue("CHS", number);
        m_entries.push_back({std::move(number), std::move(english), std::move(chinese)});
    }
}

int CFanucAlarm::GetAlarmText(const std::string& number, std::string& text) const {
    for (const tag_AlamInfoItem& entry : m_entries) {
        if (kt::Cp936CompareNoCase(entry.number, number) != 0) continue;
        int ownLanguage = 0;
        if (!g_pStateParams || !g_pStateParams->GetParamBit(3190, 6, ownLanguage, -1, 1)) ownLanguage = 0;
        // An English program shows English screens whatever the bit says.
        text = ownLanguage == 1 && g_LanguageIndex == 0 ? entry.chinese : entry.english;
        return 1;
    }
    return 0;
}

void CFanucAlarm::ClearAlarms() {
    if (g_pStateParams) g_pStateParams->ClearAlarms();
}
