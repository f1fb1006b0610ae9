// LINK: fanuc0i_alarms state common platform
// alarmlist.ini holding arbitrary bytes: the alarm text table reads what it can, never more than
// its bound of entries, each with a trimmed, non-empty number that finds an entry again.
#include "controllers/fanuc0i/alarms/FanucAlarm.h"
#include "tools/fuzz/FuzzFile.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFanucAlarm table(FuzzWriteFile("alarmlist.ini", data, size));
    Check(table.Entries().size() <= size_t(CFanucAlarm::kMaxCount));
    for (const tag_AlamInfoItem& entry : table.Entries()) {
        Check(!entry.number.empty());
        Check(!std::isspace((unsigned char)entry.number.front()) && !std::isspace((unsigned char)entry.number.back()));
        std::string text;
        Check(table.GetAlarmText(entry.number, text) == 1);
    }
    std::string text = "kept";
    if (!table.GetAlarmText("", text)) Check(text == "kept");
    return 0;
}
