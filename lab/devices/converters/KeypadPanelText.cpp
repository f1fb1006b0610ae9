/*
 * Converts and edits the short texts an inverter keypad shows. A parameter being edited is
 * formatted by EntryValueText, changed by StepDigit at a cursor counted from the right, and turned
 * back into a raw integer by ParseValueText.
 */
#include "lab/devices/converters/KeypadPanelText.h"

#include "lab/devices/params/ConverterParamTable.h"
#include "platform/Codepage.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace keypad_text {

const std::string& Gbk(const char* utf8) {
    struct Entry {
        const char* key;
        std::string text;
    };
    static std::vector<Entry> cache;
    // The key is the pointer, not the characters, so pass literals, whose address stays fixed.
    // Equal text at another address gets its own entry.
    for (const Entry& e : cache)
        if (e.key == utf8) return e.text;
    cache.push_back({utf8, kt::Utf8ToCp936(utf8)});
    return cache.back().text;
}

std::string FormatReal(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string MonitorNumber(int hundredths) {
    char text[32];
    // Padding to four characters guarantees room for the point: 5 becomes 0005 and then 00.05.
    std::snprintf(text, sizeof text, "%04d", hundredths);
    std::string s = text;
    s.insert(s.size() - 2, ".");
    return s;
}

char RollDigit(char c, bool up) {
    const int d = c >= '1' && c <= '9' ? c - '0' : 0;
    return char('0' + (up ? (d == 9 ? 0 : d + 1) : (d == 0 ? 9 : d - 1)));
}

void StepDigit(std::string& value, int cursor, bool up) {
    // In 060.00 a cursor of 4 gives index 1, so a step up makes 070.00. A cursor beyond the text
    // changes nothing.
    const int p = int(value.size()) - cursor - 1;
    if (p >= 0 && p < int(value.size())) value[size_t(p)] = RollDigit(value[size_t(p)], up);
}

std::string BlankAt(std::string value, int cursor) {
    const int p = int(value.size()) - cursor - 1;
    if (p >= 0 && p < int(value.size())) value[size_t(p)] = ' ';
    return value;
}

std::string EntryValueText(const ConverterParamTable& t, int& digits, int& decimals) {
    digits = decimals = 0;
    std::string value = t.FormatValueText(-1, digits, decimals);
    if (decimals != 0) {
        char format[32];
        // The width is digits + 1 because the point takes a place too.
        std::snprintf(format, sizeof format, "%%0%d.%df", digits + 1, decimals);
        double divisor = 1;
        for (int i = 0; i < decimals; ++i) divisor *= 10;
        value = FormatReal(format, std::atoi(value.c_str()) / divisor);
    }
    return value;
}

int ParseValueText(std::string value) {
    const size_t point = value.find('.');
    if (point != std::string::npos) value.erase(point, 1);
    return std::atoi(value.c_str());
}

}  // namespace keypad_text
