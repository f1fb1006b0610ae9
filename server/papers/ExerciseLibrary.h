#pragma once
// The exercise libraries behind the teacher's exercise editor, headless: the libraries of
// Exe/Exam.ini ([LIB] LIBNUM, sections LIB1.. with NAME and DIR), the shown library's exercises one
// list per type ([TYPE] TYPENUM, TYPE1.. NAME), the ".lib" exchange file, and adding, renaming and
// deleting libraries. Folder and file names from Exam.ini must be single safe names; an entry that
// is not is logged and never read, written or deleted.
#include "common/IniFile.h"
#include "server/papers/ExerciseFiles.h"

#include <string>
#include <vector>

class CExerciseLibrary {
public:
    enum class Change {
        Done,
        BadName,     // empty, or holds \, /, : or ".." (MSG_BADNAME)
        NameTaken,   // another library's name, without case (DIRFAIL)
        NotCreated,  // the folder exists already or cannot be made, or Exam.ini cannot be written (ADDLIBFAIL)
    };

    explicit CExerciseLibrary(std::string exeFolder);

    // Reads Exam.ini and shows the first library; false when it cannot be read. Missing counts are 0.
    bool Open();
    const std::vector<std::string>& Names() const { return m_names; }
    int TypeCount() const { return int(m_types.size()); }
    int Current() const { return m_current; }
    // Drops the exercises held and reads the library at the index (-1 or outside: none).
    void Select(int index);
    ExerciseList& Exercises(int type) { return m_types[size_t(type)]; }
    // Writes every type's list to its file of the shown library; false when one could not be written.
    bool Save();
    bool Export(const std::string& path) const;
    // Appends a ".lib" file's exercises to their types (types outside the list dropped, and an
    // exercise whose key an earlier one of its type has, without case), saves and reads the library
    // again; when the save fails (saved false) the lists stay as they are. False, nothing changed,
    // when the file cannot be read whole.
    bool Import(const std::string& path, bool* saved = nullptr);

    // Saves, makes the folder of the name, lists it and shows it.
    Change Add(const std::string& name);
    // A new name for the shown library; its folder stays.
    Change Rename(const std::string& name);
    // Deletes the shown library's type files and, when then empty, its folder; the entries after it
    // move down and the library now at its place (or the last one) is shown.
    bool Delete();

private:
    std::string TypeFile(int type) const;  // "" when the library or the type names no safe file
    bool WriteIni();

    std::string m_folder;
    CIniFile m_ini;
    std::vector<std::string> m_names, m_dirs;  // a dir "" is an unsafe entry
    int m_current = -1;
    std::vector<ExerciseList> m_types;
};
