#include "common/IniValues.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"

#include <climits>

namespace kt {
namespace {

size_t SkipSpace(std::string_view t, size_t i) {
    while (i < t.size() && IsSpace(t[i])) ++i;
    return i;
}

}  // namespace

int ScanFields(std::string_view text, std::string_view format, std::initializer_list<ScanField> fields) {
    const ScanField* field = fields.begin();
    int read = 0;
    size_t t = 0;
    size_t f = 0;
    while (f < format.size()) {
        char c = format[f];
        if (IsSpace(c)) {
            t = SkipSpace(text, t);
            ++f;
            continue;
        }
        if (c != '%') {
            if (t >= text.size() || text[t] != c) break;
            ++t;
            ++f;
            continue;
        }
        bool isLong = f + 1 < format.size() && format[f + 1] == 'l';
        size_t convAt = f + 1 + (isLong ? 1 : 0);
        if (convAt >= format.size() || field == fields.end()) break;
        char conv = format[convAt];
        f = convAt + 1;
        std::string_view rest = text.substr(t);
        size_t used = 0;
        if (conv == 'd') {
            long long v = 0;
            used = ParseIntPrefix(rest, v);
            if (used == 0) break;
            if (int* const* p = std::get_if<int*>(field))
                **p = int(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
        } else if (conv == 'f') {
            if (float* const* p = std::get_if<float*>(field)) {
                used = ParseFloatPrefix(rest, **p);
            } else if (double* const* q = std::get_if<double*>(field)) {
                used = ParseDoublePrefix(rest, **q);
            }
            if (used == 0) break;
        } else if (conv == 's') {
            size_t b = SkipSpace(rest, 0), e = b;
            while (e < rest.size() && !IsSpace(rest[e])) ++e;
            if (e == b) break;
            if (std::string* const* p = std::get_if<std::string*>(field)) (*p)->assign(rest.substr(b, e - b));
            used = e;
        } else {
            break;
        }
        t += used;
        ++field;
        ++read;
    }
    return read;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}

const std::string& IniErrorText(IniError error, int lang) {
    // Built once: readers set one of these on every missing key, and a catalogue asks for many.
    static const std::string english[] = {"Unable to locate specified key.", "Unable to locate specified key.",
                                          "Unable to locate specified value.", "Unable to locate specified value.",
                                          "Unable to open ini file."};
    static const std::string chinese[] = {Utf8ToCp936("不能定位指定的密钥"), Utf8ToCp936("不能定位指定的key"),
                                          Utf8ToCp936("不能定位指定的值."), Utf8ToCp936("不能定位指定的值"),
                                          "Unable to open ini file."};
    const auto index = static_cast<size_t>(error);
    return lang != 0 ? english[index] : chinese[index];
}

}  // namespace kt
