#pragma once
// The language list "lang/lantool.ini" of the data folder: the languages by index (entry n of
// section LANNUMS is language index n - 1), the languages the sign-in offers (section LANGIND)
// and each language's text files (its section, named by NAME<n> in upper case).
#include "common/IniFile.h"

#include <string>
#include <vector>

class CLanguageList {
public:
    struct Offered {
        int index;         // language index
        std::string name;  // display name (CP936)
    };

    // Reads the list of the current data folder; false (and an empty list) when it cannot be read.
    bool Read();
    // Reads the list from a path; false (and an empty list) when it cannot be read.
    bool ReadFrom(const std::string& path);
    bool IsRead() const { return m_read; }

    // The display name of a language index ("LANNUMS"/"NAME<index + 1>"); empty when missing.
    std::string GetName(int index) const;
    // The section of a language index: its name with ASCII letters in upper case.
    std::string GetSection(int index) const;
    // A file name of the language's section (FILENAME2 sign-in, FILENAME3 main, FILENAME5 lab,
    // FILENAME6 FANUC screens); empty when missing.
    std::string GetFileName(int index, const std::string& key) const;
    // The languages of the sign-in list in list order: LAN<k> for k = 1 .. NUM of LANGIND. A
    // negative or missing count offers none; entries whose index is missing are skipped.
    std::vector<Offered> GetOffered() const;
    // The list position of a language index among GetOffered(); 0 when it is not offered.
    int PositionOf(int index) const;
    // The document folder of a language index ("DOCFOLDER"/"DIR<index + 1>"); empty when missing.
    std::string GetDocFolder(int index) const;

private:
    std::string Value(const std::string& section, const std::string& key) const;

    mutable CIniFile m_ini;  // its lookups keep an error text
    bool m_read = false;
};
