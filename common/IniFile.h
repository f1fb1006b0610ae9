#pragma once
// An INI-style file held in memory: ordered sections of name/value strings (CP936 bytes), with
// exact, case-sensitive lookups. The settings, data and language files of the program are read,
// queried, changed and written through it. ReadFile merges into what is already held; a failed
// read or a damaged file changes nothing.
//
// Text form: ";" comment lines, "[name]" section lines, "name=value" lines split at the first "=";
// written with CR LF line ends and an empty line after each section. Lines longer than 1023 bytes
// keep their first 1023 bytes. A file holding zero bytes is not text and is refused.
#include "common/GLMaterial.h"
#include "common/IniStore.h"
#include "common/IniTypedAccess.h"

#include <array>
#include <cstdio>
#include <string>

class CIniFile {
public:
    CIniFile() = default;
    explicit CIniFile(std::string path) : m_path(std::move(path)) {}
    virtual ~CIniFile() = default;
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // The buffer the text reader reads a line into: lines of up to 1023 characters are read whole.
    static constexpr size_t kLineBuffer = 1024;
    // Reads one line of a stream into a buffer of `size` bytes: the characters before the newline
    // (a carriage return before it stays), cut at size - 1 with the rest of the line skipped, then
    // a terminating zero. -1 when the stream ended before any character, else 0 (also for a last
    // line without newline).
    static int ReadLine(std::FILE* stream, char* buffer, size_t size = kLineBuffer);

    void SetPath(std::string path) { m_path = std::move(path); }
    const std::string& GetPath() const { return m_path; }

    // False when no file exists (error text untouched) or it cannot be read ("Unable to open ini
    // file."); the content is then as before.
    bool ReadFile();
    // False when the file could not be written; a failed write leaves the old file in place.
    bool WriteFile();
    void Reset() { m_store.Reset(); }

    int FindKey(std::string section) const { return m_store.FindKey(section); }
    int FindValue(int sectionIndex, std::string name) const { return m_store.FindValue(sectionIndex, name); }
    int FindName(int sectionIndex, std::string value) const { return m_store.FindName(sectionIndex, value); }

    int GetNumKeys() const { return m_store.NumKeys(); }
    int GetNumValues(std::string section) const { return m_store.NumValues(m_store.FindKey(section)); }
    std::string GetSectionName(int sectionIndex) const { return m_store.SectionName(sectionIndex); }
    std::string GetKeyName(int sectionIndex, int entryIndex) const { return m_store.EntryName(sectionIndex, entryIndex); }

    std::string GetValue(std::string section, std::string name);
    // The language-text lookup: each backslash-n mark becomes a blank and a line feed.
    std::string GetValueNoMark(const std::string& section, const std::string& name);
    std::string GetName(std::string section, std::string value);
    // The value as stored, or false without the entry; the error text is left alone, so readers on
    // other threads may ask while nothing changes the file.
    bool FindText(const std::string& section, const std::string& name, std::string& value) const {
        const std::string* found = nullptr;
        if (m_store.Get(section, name, &found) != kt::IniStore::Lookup::Found || !found) return false;
        value = *found;
        return true;
    }

    bool SetValue(std::string section, std::string name, std::string value, bool create = true) {
        return m_store.SetValue(section, name, value, create);
    }
    bool DeleteValue(std::string section, std::string name) { return m_store.DeleteValue(section, name); }
    bool DeleteKey(std::string section) { return m_store.DeleteKey(section); }

    void SetLang(int selector) { m_lang = selector; }
    const std::string& GetErrorText() const { return m_error; }

    // Typed getters. The ones with outputs return 1 when the entry exists (whatever could be read
    // of it) and 0 when the section or entry is missing.
    int GetValueI(std::string section, std::string name);  // -999999 when missing or empty
    double GetValueF(std::string section, std::string name);  // 0.0 when missing or unreadable
    unsigned GetValueRGB(std::string section, std::string name);  // 0x00BBGGRR, black when missing
    int GetValueRGBA(std::string section, std::string name, float rgba[4]);
    int GetValue2V(std::string section, std::string name, double v[2]);
    int GetValue3V(std::string section, std::string name, double v[3]);
    int GetValue4V(std::string section, std::string name, double v[4]);
    int GetValue2F(std::string section, std::string name, float v[2]);
    int GetValue3I(std::string section, std::string name, int v[3]);
    int GetValue3IComma(std::string section, std::string name, int v[3]);
    int GetValue4I(std::string section, std::string name, int v[4]);
    int GetValue4IRecord(std::string section, std::string name, int v[4]);
    int GetValue6I(std::string section, std::string name, int v[6]);
    int GetValueElemSpec(std::string section, std::string name, int ints[5], std::string& word1, std::string& word2);
    int GetValueLinkSpec(std::string section, std::string name, int ints[3], std::string& word1, std::string& word2);
    int GetValueWordSpec(std::string section, std::string name, int ints[2], std::string& word1, std::string& word2);
    int GetValueMaterial(std::string section, std::string name, CGLMaterial& material);

    // Typed setters: the data formatted as one value line, stored with SetValue.
    bool SetValueI(std::string section, std::string name, int value, bool create = true);
    bool SetValueF(std::string section, std::string name, double value, bool create = true);
    bool SetValueRGB(std::string section, std::string name, unsigned colour, bool create = true);
    bool SetValueRGBA(std::string section, std::string name, const float rgba[4], bool create = true);
    bool SetValue2V(std::string section, std::string name, const double v[2], bool create = true);
    bool SetValue3V(std::string section, std::string name, const double v[3], bool create = true);
    bool SetValue4V(std::string section, std::string name, const double v[4], bool create = true);
    bool SetValue2F(std::string section, std::string name, const float v[2], bool create = true);
    bool SetValue3I(std::string section, std::string name, const int v[3], bool create = true);
    bool SetValue4I(std::string section, std::string name, const int v[4], bool create = true);
    bool SetValue4IRecord(std::string section, std::string name, const int v[4], bool create = true);
    bool SetValue6I(std::string section, std::string name, const int v[6], bool create = true);
    bool SetValueLinkSpec(std::string section, std::string name, const int ints[3], const std::string& word1,
                          const std::string& word2, bool create = true);
    bool SetValueElemSpec(std::string section, std::string name, const int ints[5], const std::string& word1,
                          const std::string& word2, bool create = true);

    // Binary form: counts and length-prefixed strings. LoadBinaryFile merges like ReadFile; a
    // damaged file gives false and changes nothing.
    bool SaveBinary();
    bool LoadBinaryFile();

    // Copies every entry whose name ends in "D" into one section of the target as
    // "section::name"; ImportMarkedValues copies such entries back into existing entries.
    bool ExportMarkedValues(std::string targetSection, CIniFile& target);
    bool ImportMarkedValues(std::string sourceSection, CIniFile& target);

private:
    kt::IniTypedAccess Access();

    kt::IniStore m_store;
    std::string m_path;
    int m_lang = 0;
    std::string m_error;
};
