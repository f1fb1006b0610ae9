#pragma once
// The texts of the FANUC 0i alarms and operator messages, English and Chinese, read once from
// alarmlist.ini: [NUM] COUNT and NAME001.. give the numbers, [ENU] and [CHS] the texts by number.
#include <string>
#include <vector>

class CIniFile;

class CFanucAlarm {
public:
    struct Entry {
        std::string number, english, chinese;
    };
    CFanucAlarm() = default;
    // Reads the file; a missing or unreadable file leaves the table empty.
    explicit CFanucAlarm(const std::string& path);
    void Load(CIniFile& file);
    // The entry of the number text ("073", "2001", compared ignoring case): its Chinese text when
    // parameter 3190 bit 6 is 1, else its English text. 0 and the text left alone when none.
    int GetAlarmText(const std::string& number, std::string& text) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
