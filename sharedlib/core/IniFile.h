#pragma once
// The shared library's INI file class, used by the library's own dialogs and by the teacher's
// server. It keeps the program's class's text form, lookups and string operations, and differs in:
//  - a path ending in ".dat" (any case) is read and written in the record form (each line a 32-bit
//    little-endian byte count and the bytes), written to the path ending in ".dat";
//  - WriteFile returns nothing;
//  - GetValueNoMark turns backslash-r-backslash-n marks into CR LF and backslash-n into LF;
//  - GetValueI gives -1 for a missing or empty value;
//  - only some of the typed operations.
// It lives in namespace lumo so that a program holding both classes never mixes them up.
#include "common/GLMaterial.h"
#include "common/IniStore.h"
#include "sharedlib/core/LumoExport.h"

#include <string>

namespace lumo {

class LUMO_API CIniFile {
public:
    CIniFile();
    explicit CIniFile(std::string path);
    virtual ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    void SetPath(std::string path);
    const std::string& GetPath() const { return m_path; }

    bool ReadFile();
    void WriteFile();
    void Reset();

    int FindKey(std::string section) const;
    int FindValue(int sectionIndex, std::string name) const;
    int FindName(int sectionIndex, std::string value) const;
    int GetNumKeys() const;
    int GetNumValues(std::string section) const;
    std::string GetSectionName(int sectionIndex) const;
    std::string GetKeyName(int sectionIndex, int entryIndex) const;

    std::string GetValue(std::string section, std::string name);
    std::string GetValueNoMark(std::string section, std::string name);
    std::string GetName(std::string section, std::string value);
    bool SetValue(std::string section, std::string name, std::string value, bool create = true);
    bool DeleteValue(std::string section, std::string name);
    bool DeleteKey(std::string section);

    void SetLang(int selector) { m_lang = selector; }
    const std::string& GetErrorText() const { return m_error; }

    int GetValueI(std::string section, std::string name);  // -1 when missing or empty
    double GetValueF(std::string section, std::string name);
    unsigned GetValueRGB(std::string section, std::string name);
    unsigned GetValueRGB(std::string section, std::string name, bool& found);
    int GetValueRGBA(std::string section, std::string name, float rgba[4]);
    int GetValue2V(std::string section, std::string name, double v[2]);
    int GetValue3V(std::string section, std::string name, double v[3]);
    int GetValue4V(std::string section, std::string name, double v[4]);
    int GetValueMaterial(std::string section, std::string name, CGLMaterial& material);

    bool SetValueI(std::string section, std::string name, int value, bool create = true);
    bool SetValueF(std::string section, std::string name, double value, bool create = true);
    bool SetValueRGB(std::string section, std::string name, unsigned colour, bool create = true);
    bool SetValueRGBA(std::string section, std::string name, const float rgba[4], bool create = true);

private:
    kt::IniStore m_store;
    std::string m_path;
    int m_lang = 0;
    std::string m_error;
};

}  // namespace lumo
