#pragma once
// The question libraries behind the teacher's library editor, headless: the libraries of Exam.ini
// (names and folders in the language's section, "LIB", "LIB_HU" or "LIB_EN"), the open library's
// questions one list per type, its question files, the ".lib" exchange file, and adding, renaming
// and deleting libraries. Every folder and file name taken from Exam.ini is a single safe name;
// an entry that is not is logged and never read, written or deleted.
#include "common/IniFile.h"
#include "server/papers/QuestionFiles.h"

#include <array>
#include <string>
#include <vector>

class CExamLibrary {
public:
    static constexpr int kMaxTypes = 10;

    enum class Change {
        Done,
        BadName,     // empty, or holds \, /, : or ".." (MSG_BADNAME)
        NameTaken,   // another library's name, without case
        NotCreated,  // the folder or Exam.ini could not be made
    };

    // The exam tree ("files/Exam"), the interface language (0 Chinese, 7 Hungarian, any other the
    // English sections) and the number of question types the language file names (above 10 cut).
    CExamLibrary(std::string examFolder, int language, int typeCount);

    // Reads Exam.ini and opens the first library. False when Exam.ini cannot be read (no
    // libraries then). A missing LIBNUM counts as none.
    bool Open();
    const std::vector<std::string>& Names() const { return m_names; }
    int TypeCount() const { return m_typeCount; }
    int Current() const { return m_current; }
    // Drops the questions held and reads the library at the index (-1 or outside: none).
    void OpenLibrary(int index);
    QuestionList& Questions(int type) { return m_types[size_t(type)]; }
    // Writes every type's list to its file of the open library. A file that was damaged when read
    // and whose list is still empty is kept as it is. False when any file could not be written;
    // failed then names the first such file.
    bool SaveQuestionFiles(std::string* failed = nullptr);
    // The banner text of a type: COMMENT of the language's type section ("" when none).
    std::string TypeComment(int type);

    // Every type's questions in type order into one file; false when it cannot be written.
    bool Export(const std::string& path) const;
    // Appends a ".lib" file's questions to their types: types outside the list are dropped, and so
    // is a question whose identifier (without case) an earlier question of its type has. Then
    // saves and reads the library again. False, nothing changed, when the file cannot be read whole.
    // When the save fails the merged library stays in memory, not read again, and unsaved names
    // the first file that could not be written.
    bool Import(const std::string& path, std::string* unsaved = nullptr);

    // Saves the open library, makes the folder of the name, lists it and opens it.
    Change Add(const std::string& name);
    // A new name for the open library (its folder stays); its unsaved changes are dropped.
    Change Rename(const std::string& name);
    // Deletes the open library's question files and, when then empty, its folder; the entries
    // after it move down, and the library now at its place (or the last one) opens.
    bool Delete();

private:
    std::string Section() const;
    std::string TypeFile(int type) const;  // "" when the library or the type names no safe file
    bool WriteExamIni();

    std::string m_examFolder;
    int m_language;
    int m_typeCount;
    CIniFile m_ini;
    std::vector<std::string> m_names, m_folders;  // a folder "" is an unsafe entry
    int m_current = -1;
    std::array<QuestionList, kMaxTypes> m_types;
    std::array<bool, kMaxTypes> m_damaged{};
};
