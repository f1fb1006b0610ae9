#include "common/IniTypedAccess.h"

#include "common/IniValues.h"
#include "platform/Numbers.h"

namespace kt {
namespace {
std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += ' ';
        out += p;
    }
    return out;
}
constexpr size_t kTypedMax = 255;
constexpr size_t kMaterialMax = 511;
constexpr int kMissingInt = -999999;
}  // namespace

std::string IniTypedAccess::GetValue(const std::string& section, const std::string& name) {
    const std::string* value = nullptr;
    switch (m_store.Get(section, name, &value)) {
    case IniStore::Lookup::Found: return *value;
    case IniStore::Lookup::NoSection: m_error = IniErrorText(IniError::SectionMissing, m_lang); break;
    case IniStore::Lookup::NoEntry: m_error = IniErrorText(IniError::EntryMissing, m_lang); break;
    }
    return {};
}

std::string IniTypedAccess::GetName(const std::string& section, const std::string& value) {
    int k = m_store.FindKey(section);
    if (k < 0) {
        m_error = IniErrorText(IniError::SectionMissing, m_lang);
        return {};
    }
    int i = m_store.FindName(k, value);
    if (i < 0) {
        m_error = IniErrorText(IniError::EntryMissingName, m_lang);
        return {};
    }
    return m_store.EntryName(k, i);
}

const std::string* IniTypedAccess::TypedValue(const std::string& section, const std::string& name, bool valueStyleError) {
    const std::string* value = nullptr;
    switch (m_store.Get(section, name, &value)) {
    case IniStore::Lookup::Found: return value;
    case IniStore::Lookup::NoSection:
        m_error = IniErrorText(valueStyleError ? IniError::SectionMissing : IniError::SectionMissingTyped, m_lang);
        break;
    case IniStore::Lookup::NoEntry: m_error = IniErrorText(IniError::EntryMissing, m_lang); break;
    }
    return nullptr;
}

std::string IniTypedAccess::Cut(const std::string& value, size_t maxLength) {
    return value.size() <= maxLength ? value : value.substr(0, maxLength);
}

int IniTypedAccess::GetValueI(const std::string& section, const std::string& name, int missing) {
    const std::string* v = TypedValue(section, name, true);
    if (!v || v->empty()) return missing;
    return AtoI(*v);
}

double IniTypedAccess::GetValueF(const std::string& section, const std::string& name) {
    const std::string* v = TypedValue(section, name, false);
    return v ? AtoF(*v) : 0.0;
}

unsigned IniTypedAccess::GetValueRGB(const std::string& section, const std::string& name) {
    int r = 0, g = 0, b = 0;
    if (const std::string* v = TypedValue(section, name, true)) ScanFields(Cut(*v, kTypedMax), "%d %d %d", {&r, &g, &b});
    return MakeRgb(r, g, b);
}

int IniTypedAccess::GetValueRGBA(const std::string& section, const std::string& name, float c[4]) {
    const std::string* v = TypedValue(section, name, true);
    if (!v) return 0;
    ScanFields(Cut(*v, kTypedMax), "%f %f %f %f", {&c[0], &c[1], &c[2], &c[3]});
    return 1;
}

int IniTypedAccess::GetValue2V(const std::string& section, const std::string& name, double d[2]) {
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    ScanFields(Cut(*v, kTypedMax), "%lf %lf", {&d[0], &d[1]});
    return 1;
}

int IniTypedAccess::GetValue3V(const std::string& section, const std::string& name, double d[3]) {
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    ScanFields(Cut(*v, kTypedMax), "%lf %lf %lf", {&d[0], &d[1], &d[2]});
    return 1;
}

int IniTypedAccess::GetValue4V(const std::string& section, const std::string& name, double d[4]) {
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    ScanFields(Cut(*v, kTypedMax), "%lf %lf %lf %lf", {&d[0], &d[1], &d[2], &d[3]});
    return 1;
}

int IniTypedAccess::GetValue2F(const std::string& section, const std::string& name, float f[2]) {
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    ScanFields(Cut(*v, kTypedMax), "%f %f", {&f[0], &f[1]});
    return 1;
}

int IniTypedAccess::GetValue3I(const std::string& section, const std::string& name, int n[3]) {
    n[0] = n[1] = n[2] = 0;
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    ScanFields(Cut(*v, kTypedMax), "%d %d %d", {&n[0], &n[1], &n[2]});
    return 1;
}

int IniTypedAccess::GetValue3IComma(const std::string& section, const std::string& name, int n[3]) {
    n[0] = n[1] = n[2] = 0;
    const std::string* v = TypedValue(section, name, false);
    if (!v || v->empty()) return 0;
    ScanFields(Cut(*v, kTypedMax), "%d,%d,%d", {&n[0], &n[1], &n[2]});
    return 1;
}

int IniTypedAccess::GetValue4I(const std::string& section, const std::string& name, int n[4]) {
    n[0] = n[1] = n[2] = n[3] = 0;
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    ScanFields(Cut(*v, kTypedMax), "%d %d %d %d", {&n[0], &n[1], &n[2], &n[3]});
    return 1;
}

int IniTypedAccess::GetValue4IRecord(const std::string& section, const std::string& name, int n[4]) {
    n[0] = n[1] = n[2] = n[3] = -99999;
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    ScanFields(Cut(*v, kTypedMax), "%d %d %d %d", {&n[0], &n[1], &n[2], &n[3]});
    return 1;
}

int IniTypedAccess::GetValue6I(const std::string& section, const std::string& name, int n[6]) {
    for (int i = 0; i < 6; ++i) n[i] = -99999;
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    ScanFields(Cut(*v, kTypedMax), "%d %d %d %d %d %d", {&n[0], &n[1], &n[2], &n[3], &n[4], &n[5]});
    return 1;
}

int IniTypedAccess::GetValueElemSpec(const std::string& section, const std::string& name, int n[5], std::string& w1, std::string& w2) {
    for (int i = 0; i < 5; ++i) n[i] = kMissingInt;
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    w1.clear();
    w2.clear();
    ScanFields(Cut(*v, kTypedMax), "%d %d %d %d %s %s %d", {&n[0], &n[1], &n[2], &n[3], &w1, &w2, &n[4]});
    return 1;
}

int IniTypedAccess::GetValueLinkSpec(const std::string& section, const std::string& name, int n[3], std::string& w1, std::string& w2) {
    for (int i = 0; i < 3; ++i) n[i] = kMissingInt;
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    w1.clear();
    w2.clear();
    ScanFields(Cut(*v, kTypedMax), "%d %d %s %s %d", {&n[0], &n[1], &w1, &w2, &n[2]});
    return 1;
}

int IniTypedAccess::GetValueWordSpec(const std::string& section, const std::string& name, int n[2], std::string& w1, std::string& w2) {
    n[0] = n[1] = kMissingInt;
    const std::string* v = TypedValue(section, name, false);
    if (!v) return 0;
    w1.clear();
    w2.clear();
    ScanFields(Cut(*v, kTypedMax), "%d %d %s %s", {&n[0], &n[1], &w1, &w2});
    return 1;
}

int IniTypedAccess::GetValueMaterial(const std::string& section, const std::string& name, CGLMaterial& m) {
    const std::string* v = TypedValue(section, name, true);
    if (!v) return 0;
    ScanFields(Cut(*v, kMaterialMax), "%f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f %f",
                   {&m.ambient[0], &m.ambient[1], &m.ambient[2], &m.ambient[3], &m.diffuse[0], &m.diffuse[1],
                    &m.diffuse[2], &m.diffuse[3], &m.specular[0], &m.specular[1], &m.specular[2], &m.specular[3],
                    &m.emission[0], &m.emission[1], &m.emission[2], &m.emission[3], &m.shininess});
    return 1;
}

namespace IniFormat {

std::string Int(int v) { return FormatInt(v); }
std::string Exp(double v) { return FormatExp(v, 6, 3); }
std::string Rgb(unsigned c) {
    return Join({FormatInt(c & 0xFF, 3), FormatInt((c >> 8) & 0xFF, 3), FormatInt((c >> 16) & 0xFF, 3)});
}

namespace {
template <typename T, typename Format>
std::string JoinEach(const T* v, int n, Format format) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i) out += ' ';
        out += format(v[i]);
    }
    return out;
}
}  // namespace

std::string Floats(const float* v, int n) { return JoinEach(v, n, [](float x) { return FormatFixed(x); }); }
std::string Doubles(const double* v, int n) { return JoinEach(v, n, [](double x) { return FormatFixed(x); }); }
std::string Ints(const int* v, int n) { return JoinEach(v, n, [](int x) { return FormatInt(x); }); }

std::string LinkSpec(const int n[3], const std::string& w1, const std::string& w2) {
    return Join({FormatInt(n[0]), FormatInt(n[1]), w1, w2, FormatInt(n[2])});
}

std::string ElemSpec(const int n[5], const std::string& w1, const std::string& w2) {
    return Join({FormatInt(n[0]), FormatInt(n[1]), FormatInt(n[2]), FormatInt(n[3]), w1, w2, FormatInt(n[4])});
}

}  // namespace IniFormat
}  // namespace kt
