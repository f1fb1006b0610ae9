#pragma once
// The texts of the FANUC alarms and operator messages, read once from "alarmlist.ini" of the data
// folder: [NUM] COUNT and NAME001 ... give the alarm numbers in order, [ENU] and [CHS] the texts
// keyed by number. The table does not change after it is built; the language is chosen at each
// lookup as the screens choose theirs: parameter 3190 bit 6 at 1 keeps the program's language,
// at 0 (or unreadable) English.
#include <string>
#include <vector>

struct tag_AlamInfoItem {
    std::string number;  // trimmed, as the file writes it ("073", "2001")
    std::string english;
    std::string chinese;
};

class CFanucAlarm {
public:
    // More NAME entries are not looked at: a damaged COUNT must not stall the reader.
    static constexpr int kMaxCount = 9999;

    // Reads "<data folder>/alarmlist.ini"; a missing or damaged file gives an empty table.
    CFanucAlarm();
    explicit CFanucAlarm(const std::string& path);
    virtual ~CFanucAlarm() = default;

    // 1 and the text of the first entry whose number equals `number` ignoring case; 0 and `text`
    // unchanged when there is none.
    int GetAlarmText(const std::string& number, std::string& text) const;
    // Empties the controller state's alarm list.
    void ClearAlarms();

    const std::vector<tag_AlamInfoItem>& Entries() const { return m_entries; }

private:
    void Read(const std::string& path);

    std::vector<tag_AlamInfoItem> m_entries;
};
