/*
 * Loads the alarm list into memory once and answers lookups by a linear search over it. The
 * language is chosen at each lookup, so a changed parameter takes effect without a reload.
 */
#include "controllers/fanuc0i/core/FanucAlarm.h"

#include "common/IniFile.h"
#include "platform/TextFormat.h"
#include "state/StateParams.h"

#include <cctype>

namespace {

std::string Trimmed(std::string s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t lead = 0;
    while (lead < s.size() && blank(s[lead])) ++lead;
    return s.substr(lead);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Bytes above ASCII must match exactly, since toupper depends on the locale there and
        // could alter part of a multibyte character.
        if (x >= 0x80 || y >= 0x80) {
            if (x != y) return false;
            continue;
        }
        if (std::toupper(x) != std::toupper(y)) return false;
    }
    return true;
}

}  // namespace

CFanucAlarm::CFanucAlarm(const std::string& path) {
    CIniFile file(path);
    if (file.ReadFile()) Load(file);
}

void CFanucAlarm::Load(CIniFile& file) {
    m_entries.clear();
    const int count = file.GetValueI("NUM", "COUNT");
    // Keys count from 1 and are padded to three digits, so 7 reads NAME007 and 1000 reads
    // NAME1000. The upper bound limits the loop when COUNT is absurdly large.
    for (int i = 1; i <= count && i <= 100000; ++i) {
        const std::string number = Trimmed(file.GetValue("NUM", kt::FormatText("NAME%03d", {i})));
        if (number.empty()) continue;
        m_entries.push_back({number, file.GetValue("ENU", number), file.GetValue("CHS", number)});
    }
}

int CFanucAlarm::GetAlarmText(const std::string& number, std::string& text) const {
    for (const Entry& e : m_entries) {
        // Numbers are compared as text, so "73" does not find "073"; of duplicates the first wins.
        if (!EqualNoCase(e.number, number)) continue;
        int chinese = 0;
        if (g_pStateParams && !g_pStateParams->GetParamBit(3190, 6, chinese, -1, 1)) chinese = 0;
        text = chinese == 1 ? e.chinese : e.english;
        return 1;
    }
    return 0;
}
