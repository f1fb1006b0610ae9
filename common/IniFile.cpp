/*
 * Offers typed reading and writing of named settings over one in-memory store, and moves that
 * store to and from disk as text or binary. Getters go through an accessor that Access builds over
 * the store, the error text and the language; setters format their data with kt::IniFormat into a
 * single string and pass it to SetValue. Setters change memory only, so a change is lost unless
 * WriteFile or SaveBinary follows. Both of these write to the same m_path, as both loaders read
 * from it. The marked-value pair carries selected entries between two such objects.
 */
#include "common/IniFile.h"

#include "common/IniTypedAccess.h"
#include "common/IniValues.h"
#include "platform/Paths.h"

#include <utility>
#include <vector>

using kt::IniError;
using kt::IniStore;
namespace F = kt::IniFormat;

// Built anew for each call, so a language chosen with SetLang counts from the next getter on.
kt::IniTypedAccess CIniFile::Access() { return kt::IniTypedAccess(m_store, m_error, m_lang); }

// Entries in the file overwrite held ones of the same section and name, and the other held entries
// stay. Call Reset first when only the file's content is wanted.
bool CIniFile::ReadFile() {
    std::string path = kt::ResolvePath(m_path);
    if (path.empty() || !kt::PathExists(path)) return false;
    std::string data;
    // The bytes are read completely before the merge starts, and MergeText refuses them before it
    // stores anything, so either failure leaves the store as it was.
    if (!kt::ReadWholeFile(path, data) || !m_store.MergeText(data)) {
        m_error = kt::IniErrorText(IniError::CannotOpen, m_lang);
        return false;
    }
    return true;
}

int CIniFile::ReadLine(std::FILE* stream, char* buffer, size_t size) {
    size_t stored = 0;
    bool any = false;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
        // Set before the newline test, so an empty line gives 0 with an empty buffer and only the
        // end of the stream gives -1.
        any = true;
        if (c == '\n') break;
        // One byte is kept free for the terminating zero. Reading goes on after the buffer is
        // full, so the next call starts on the next line: with size 4, "abcdef" gives "abc" and
        // "def" is dropped.
        if (stored + 1 < size) buffer[stored++] = static_cast<char>(c);
    }
    if (size > 0) buffer[stored] = 0;
    return any ? 0 : -1;
}

bool CIniFile::WriteFile() {
    if (m_path.empty()) return false;
    // Reads back through ReadFile; a section that has no entries is not written.
    return kt::WriteWholeFile(kt::ResolveWritePath(m_path), m_store.ToText("\r\n"));
}

std::string CIniFile::GetValue(std::string section, std::string name) { return Access().GetValue(section, name); }

std::string CIniFile::GetValueNoMark(const std::string& section, const std::string& name) {
    const std::string* value = nullptr;
    switch (m_store.Get(section, name, &value)) {
    case IniStore::Lookup::Found: {
        // A mark and its replacement are both two bytes: one copy, changed where the marks stand.
        std::string text = *value;
        // The search resumes two bytes on, behind the pair just written. The four bytes a,
        // backslash, n, b become a, blank, line feed, b, and the length stays 4.
        for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2)) {
            text[at] = ' ';
            text[at + 1] = '\n';
        }
        return text;
    }
    // Both error texts here are taken with selector 1, whatever SetLang chose.
    case IniStore::Lookup::NoSection: m_error = kt::IniErrorText(IniError::SectionMissing, 1); break;
    case IniStore::Lookup::NoEntry: m_error = kt::IniErrorText(IniError::EntryMissing, 1); break;
    }
    return {};
}

std::string CIniFile::GetName(std::string section, std::string value) { return Access().GetName(section, value); }

// A stored -999999 cannot be told from a missing entry by this result; FindText can tell them
// apart.
int CIniFile::GetValueI(std::string section, std::string name) { return Access().GetValueI(section, name, -999999); }
double CIniFile::GetValueF(std::string section, std::string name) { return Access().GetValueF(section, name); }
unsigned CIniFile::GetValueRGB(std::string section, std::string name) { return Access().GetValueRGB(section, name); }
int CIniFile::GetValueRGBA(std::string section, std::string name, float c[4]) {
    return Access().GetValueRGBA(section, name, c);
}
int CIniFile::GetValue2V(std::string section, std::string name, double v[2]) { return Access().GetValue2V(section, name, v); }
int CIniFile::GetValue3V(std::string section, std::string name, double v[3]) { return Access().GetValue3V(section, name, v); }
int CIniFile::GetValue4V(std::string section, std::string name, double v[4]) { return Access().GetValue4V(section, name, v); }
int CIniFile::GetValue2F(std::string section, std::string name, float v[2]) { return Access().GetValue2F(section, name, v); }
int CIniFile::GetValue3I(std::string section, std::string name, int v[3]) { return Access().GetValue3I(section, name, v); }
int CIniFile::GetValue3IComma(std::string section, std::string name, int v[3]) {
    return Access().GetValue3IComma(section, name, v);
}
int CIniFile::GetValue4I(std::string section, std::string name, int v[4]) { return Access().GetValue4I(section, name, v); }
int CIniFile::GetValue4IRecord(std::string section, std::string name, int v[4]) {
    return Access().GetValue4IRecord(section, name, v);
}
int CIniFile::GetValue6I(std::string section, std::string name, int v[6]) { return Access().GetValue6I(section, name, v); }
int CIniFile::GetValueElemSpec(std::string section, std::string name, int n[5], std::string& w1, std::string& w2) {
    return Access().GetValueElemSpec(section, name, n, w1, w2);
}
int CIniFile::GetValueLinkSpec(std::string section, std::string name, int n[3], std::string& w1, std::string& w2) {
    return Access().GetValueLinkSpec(section, name, n, w1, w2);
}
int CIniFile::GetValueWordSpec(std::string section, std::string name, int n[2], std::string& w1, std::string& w2) {
    return Access().GetValueWordSpec(section, name, n, w1, w2);
}
int CIniFile::GetValueMaterial(std::string section, std::string name, CGLMaterial& m) {
    return Access().GetValueMaterial(section, name, m);
}

// Like the setters below, this gives false and stores nothing when create is false and the section
// or entry does not exist yet.
bool CIniFile::SetValueI(std::string section, std::string name, int value, bool create) {
    return SetValue(section, name, F::Int(value), create);
}
bool CIniFile::SetValueF(std::string section, std::string name, double value, bool create) {
    return SetValue(section, name, F::Exp(value), create);
}
bool CIniFile::SetValueRGB(std::string section, std::string name, unsigned c, bool create) {
    return SetValue(section, name, F::Rgb(c), create);
}
// An array parameter is a plain pointer in C++, so the compiler does not check that the caller
// really passes four elements. The same holds for the other array setters and their counts.
bool CIniFile::SetValueRGBA(std::string section, std::string name, const float c[4], bool create) {
    return SetValue(section, name, F::Floats(c, 4), create);
}
bool CIniFile::SetValue2V(std::string section, std::string name, const double v[2], bool create) {
    return SetValue(section, name, F::Doubles(v, 2), create);
}
bool CIniFile::SetValue3V(std::string section, std::string name, const double v[3], bool create) {
    return SetValue(section, name, F::Doubles(v, 3), create);
}
bool CIniFile::SetValue4V(std::string section, std::string name, const double v[4], bool create) {
    return SetValue(section, name, F::Doubles(v, 4), create);
}
bool CIniFile::SetValue2F(std::string section, std::string name, const float v[2], bool create) {
    return SetValue(section, name, F::Floats(v, 2), create);
}
bool CIniFile::SetValue3I(std::string section, std::string name, const int v[3], bool create) {
    return SetValue(section, name, F::Ints(v, 3), create);
}
bool CIniFile::SetValue4I(std::string section, std::string name, const int v[4], bool create) {
    return SetValue(section, name, F::Ints(v, 4), create);
}
// Stores the same text form as SetValue4I; only the getters of the two differ.
bool CIniFile::SetValue4IRecord(std::string section, std::string name, const int v[4], bool create) {
    return SetValue(section, name, F::Ints(v, 4), create);
}
bool CIniFile::SetValue6I(std::string section, std::string name, const int v[6], bool create) {
    return SetValue(section, name, F::Ints(v, 6), create);
}
bool CIniFile::SetValueLinkSpec(std::string section, std::string name, const int n[3], const std::string& w1,
                                const std::string& w2, bool create) {
    return SetValue(section, name, F::LinkSpec(n, w1, w2), create);
}
bool CIniFile::SetValueElemSpec(std::string section, std::string name, const int n[5], const std::string& w1,
                                const std::string& w2, bool create) {
    return SetValue(section, name, F::ElemSpec(n, w1, w2), create);
}

// Replaces whatever lies at m_path, a text file included. Comment lines are not part of the binary
// form, so they do not survive a save and a load into an empty object.
bool CIniFile::SaveBinary() {
    if (m_path.empty()) return false;
    return kt::WriteWholeFile(kt::ResolveWritePath(m_path), m_store.ToBinary());
}

bool CIniFile::LoadBinaryFile() {
    std::string path = kt::ResolvePath(m_path);
    if (path.empty() || !kt::PathExists(path)) return false;
    std::string data;
    // Unlike ReadFile, a failure here leaves the error text alone, so the result is the only sign
    // of it.
    return kt::ReadWholeFile(path, data) && m_store.MergeBinary(data);
}

bool CIniFile::ExportMarkedValues(std::string targetSection, CIniFile& target) {
    // Collected first: the target may be this object, whose lists grow while they are stored.
    std::vector<std::pair<std::string, std::string>> marked;
    for (int k = 0; k < m_store.NumKeys(); ++k) {
        const std::string& section = m_store.SectionName(k);
        for (int i = 0; i < m_store.NumValues(k); ++i) {
            const std::string& name = m_store.EntryName(k, i);
            // The test is for a capital D as the last byte, and the check for an empty name must
            // come first because back() needs a character. Entry "FeedD" of section "Tool" is
            // collected as "Tool::FeedD".
            if (!name.empty() && name.back() == 'D') marked.emplace_back(section + "::" + name, m_store.EntryValue(k, i));
        }
    }
    for (auto& [name, value] : marked) target.SetValue(targetSection, name, value, true);
    return true;
}

bool CIniFile::ImportMarkedValues(std::string sourceSection, CIniFile& target) {
    auto equalNoCase = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            // Only A to Z are folded, independent of the locale. Going through unsigned char keeps
            // bytes above 127 from turning negative.
            auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
            if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
        }
        return true;
    };
    int k = -1;
    // FindKey compares exactly, so the sections are walked here instead; of several names that
    // differ only in case, the first in store order wins.
    for (int s = 0; s < m_store.NumKeys() && k < 0; ++s)
        if (equalNoCase(m_store.SectionName(s), sourceSection)) k = s;
    // A missing section means there is nothing to import, which counts as success.
    if (k < 0) return true;
    for (int i = 0; i < m_store.NumValues(k); ++i) {
        const std::string& name = m_store.EntryName(k, i);
        size_t sep = name.find("::");
        // Entries without a separator, or with nothing in front of it, name no section and are
        // passed over.
        if (sep == std::string::npos || sep == 0) continue;
        // "Tool::FeedD" goes back to entry "FeedD" of section "Tool". With create false, entries
        // the target lacks are dropped silently. It also means no list grows, so the reference in
        // name stays valid even when the target is this object.
        target.SetValue(name.substr(0, sep), name.substr(sep + 2), m_store.EntryValue(k, i), false);
    }
    return true;
}
