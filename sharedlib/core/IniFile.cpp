#include "sharedlib/core/IniFile.h"

#include "common/IniTypedAccess.h"
#include "common/IniValues.h"
#include "platform/Paths.h"

using kt::IniError;
using kt::IniStore;
namespace F = kt::IniFormat;

namespace lumo {
namespace {

bool IsRecordPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return ext == ".dat";
}

}  // namespace

CIniFile::CIniFile() = default;
CIniFile::CIniFile(std::string path) : m_path(std::move(path)) {}
CIniFile::~CIniFile() = default;

void CIniFile::SetPath(std::string path) { m_path = std::move(path); }

bool CIniFile::ReadFile() {
    std::string path = kt::ResolvePath(m_path);
    if (path.empty() || !kt::PathExists(path)) return false;
    std::string data;
    bool ok = kt::ReadWholeFile(path, data);
    if (ok) ok = IsRecordPath(m_path) ? m_store.MergeRecords(data) : m_store.MergeText(data);
    if (!ok) m_error = kt::IniErrorText(IniError::CannotOpen, m_lang);
    return ok;
}

void CIniFile::WriteFile() {
    if (m_path.empty()) return;
    if (IsRecordPath(m_path)) {
        std::string target = m_path.substr(0, m_path.size() - 4) + ".dat";
        kt::WriteWholeFile(kt::ResolveWritePath(target), m_store.ToRecords());
    } else {
        kt::WriteWholeFile(kt::ResolveWritePath(m_path), m_store.ToText("\r\n"));
    }
}

void CIniFile::Reset() { m_store.Reset(); }
int CIniFile::FindKey(std::string section) const { return m_store.FindKey(section); }
int CIniFile::FindValue(int k, std::string name) const { return m_store.FindValue(k, name); }
int CIniFile::FindName(int k, std::string value) const { return m_store.FindName(k, value); }
int CIniFile::GetNumKeys() const { return m_store.NumKeys(); }
int CIniFile::GetNumValues(std::string section) const { return m_store.NumValues(m_store.FindKey(section)); }
std::string CIniFile::GetSectionName(int k) const { return m_store.SectionName(k); }
std::string CIniFile::GetKeyName(int k, int i) const { return m_store.EntryName(k, i); }

std::string CIniFile::GetValue(std::string section, std::string name) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetValue(section, name);
}

std::string CIniFile::GetValueNoMark(std::string section, std::string name) {
    const std::string* value = nullptr;
    switch (m_store.Get(section, name, &value)) {
    case IniStore::Lookup::Found: return kt::ReplaceAll(kt::ReplaceAll(*value, "\\r\\n", "\r\n"), "\\n", "\n");
    case IniStore::Lookup::NoSection: m_error = kt::IniErrorText(IniError::SectionMissing, 1); break;
    case IniStore::Lookup::NoEntry: m_error = kt::IniErrorText(IniError::EntryMissing, 1); break;
    }
    return {};
}

std::string CIniFile::GetName(std::string section, std::string value) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetName(section, value);
}

bool CIniFile::SetValue(std::string section, std::string name, std::string value, bool create) {
    return m_store.SetValue(section, name, value, create);
}
bool CIniFile::DeleteValue(std::string section, std::string name) { return m_store.DeleteValue(section, name); }
bool CIniFile::DeleteKey(std::string section) { return m_store.DeleteKey(section); }

int CIniFile::GetValueI(std::string section, std::string name) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetValueI(section, name, -1);
}
double CIniFile::GetValueF(std::string section, std::string name) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetValueF(section, name);
}
unsigned CIniFile::GetValueRGB(std::string section, std::string name) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetValueRGB(section, name);
}
unsigned CIniFile::GetValueRGB(std::string section, std::string name, bool& found) {
    found = m_store.FindValue(m_store.FindKey(section), name) >= 0;
    return GetValueRGB(std::move(section), std::move(name));
}
int CIniFile::GetValueRGBA(std::string section, std::string name, float c[4]) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetValueRGBA(section, name, c);
}
int CIniFile::GetValue2V(std::string section, std::string name, double v[2]) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetValue2V(section, name, v);
}
int CIniFile::GetValue3V(std::string section, std::string name, double v[3]) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetValue3V(section, name, v);
}
int CIniFile::GetValue4V(std::string section, std::string name, double v[4]) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetValue4V(section, name, v);
}
int CIniFile::GetValueMaterial(std::string section, std::string name, CGLMaterial& m) {
    return kt::IniTypedAccess(m_store, m_error, m_lang).GetValueMaterial(section, name, m);
}

bool CIniFile::SetValueI(std::string section, std::string name, int value, bool create) {
    return SetValue(section, name, F::Int(value), create);
}
bool CIniFile::SetValueF(std::string section, std::string name, double value, bool create) {
    return SetValue(section, name, F::Exp(value), create);
}
bool CIniFile::SetValueRGB(std::string section, std::string name, unsigned c, bool create) {
    return SetValue(section, name, F::Rgb(c), create);
}
bool CIniFile::SetValueRGBA(std::string section, std::string name, const float c[4], bool create) {
    return SetValue(section, name, F::Floats(c, 4), create);
}

}  // namespace lumo
