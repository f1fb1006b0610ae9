/*
 * Keeps the list of exercise libraries from Exam.ini and holds the exercises of one library in
 * memory, one list per type. Open comes first and fills names, folders and types; Select then
 * loads a library through TypeFile, which turns a type into a path, or into an empty text that
 * callers skip. Select drops whatever the lists hold, so Add and Rename call Save before it. Names
 * and folders run in parallel, and a library's index plus one is its LIB section number.
 */
#include "server/papers/ExerciseLibrary.h"

#include "platform/DiagnosticLog.h"
#include "server/papers/IndexCounts.h"
#include "server/papers/QuestionFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

CExerciseLibrary::CExerciseLibrary(std::string exeFolder) : m_folder(std::move(exeFolder)) {
    m_ini.SetPath(m_folder + "/Exam.ini");
}

bool CExerciseLibrary::Open() {
    m_names.clear();
    m_dirs.clear();
    m_types.clear();
    if (!m_ini.ReadFile()) {
        Select(-1);
        return false;
    }
    // TypeCount is the length of m_types, so the lists must exist before Select runs through the
    // types.
    m_types.resize(size_t(ExerciseTypeCount(m_ini.GetValueI("TYPE", "TYPENUM"))));
    const int count = IndexCount(m_ini, "LIB", "LIBNUM");
    for (int i = 1; i <= count; ++i) {
        const std::string section = "LIB" + std::to_string(i);
        std::string dir = m_ini.GetValue(section, "DIR");
        if (!IsSafePaperName(dir)) {
            kt::WriteDiagnostic("exercises: library " + std::to_string(i) + " of Exam.ini names no folder of the exercise tree");
            // The entry stays, with an empty folder, because leaving it out would shift the later
            // ones against their LIB sections.
            dir.clear();
        }
        m_names.push_back(m_ini.GetValue(section, "NAME"));
        m_dirs.push_back(std::move(dir));
    }
    Select(m_names.empty() ? -1 : 0);
    return true;
}

// Types count from 0 here and from 1 in the ini: type 0 reads section TYPE1.
std::string CExerciseLibrary::TypeFile(int type) const {
    if (m_current < 0 || m_dirs[size_t(m_current)].empty()) return {};
    const std::string name = const_cast<CIniFile&>(m_ini).GetValue("TYPE" + std::to_string(type + 1), "NAME");
    if (!IsSafePaperName(name)) return {};
    return m_folder + "/" + m_dirs[size_t(m_current)] + "/" + name;
}

void CExerciseLibrary::Select(int index) {
    for (auto& list : m_types) list.clear();
    // Set before the loop because TypeFile works from m_current; with -1 each path is empty and
    // the lists stay empty.
    m_current = index >= 0 && index < int(m_names.size()) ? index : -1;
    for (int t = 0; t < TypeCount(); ++t) {
        const std::string path = TypeFile(t);
        if (path.empty() || !fs::exists(path)) continue;
        if (!ReadExerciseFile(path, m_types[size_t(t)]))
            kt::WriteDiagnostic("exercises: the exercise file " + path + " is damaged and was not read");
    }
}

bool CExerciseLibrary::Save() {
    bool written = true;
    for (int t = 0; t < TypeCount(); ++t) {
        const std::string path = TypeFile(t);
        if (path.empty()) continue;
        std::vector<const CEkcncExeElem*> list;
        for (const auto& e : m_types[size_t(t)]) list.push_back(e.get());
        // A damaged file with nothing in its place stays as it is.
        if (list.empty() && !fs::exists(path)) continue;
        // A failure is remembered, but the remaining types are still written.
        if (!WriteExerciseFile(path, list)) written = false;
    }
    return written;
}

bool CExerciseLibrary::Export(const std::string& path) const {
    std::vector<const CEkcncExeElem*> all;
    for (const auto& list : m_types)
        for (const auto& e : list) all.push_back(e.get());
    return WriteExerciseFile(path, all);
}

bool CExerciseLibrary::Import(const std::string& path, bool* saved) {
    ExerciseList read;
    if (!ReadExerciseFile(path, read)) return false;
    for (auto& exercise : read) {
        // The type stands in the record itself, which is why Export can join the lists in one file
        // without marking where each begins.
        const int type = exercise->GetType();
        if (type < 0 || type >= TypeCount()) continue;
        ExerciseList& list = m_types[size_t(type)];
        // The list grows as the loop runs, so a key that comes twice in the file is also taken
        // only once.
        const bool known = std::any_of(list.begin(), list.end(), [&](const auto& e) {
            return SameNameNoCase(e->GetId(), exercise->GetId());
        });
        if (!known) list.push_back(std::move(exercise));
    }
    // Read again from files that were not written, the import and every change not yet saved
    // would be gone.
    const bool written = Save();
    if (saved) *saved = written;
    if (written) Select(m_current);
    return true;
}

bool CExerciseLibrary::WriteIni() {
    m_ini.SetValue("LIB", "LIBNUM", std::to_string(m_names.size()));
    for (size_t i = 0; i < m_names.size(); ++i) {
        const std::string section = "LIB" + std::to_string(i + 1);
        m_ini.SetValue(section, "NAME", m_names[i]);
        m_ini.SetValue(section, "DIR", m_dirs[i]);
    }
    return m_ini.WriteFile();
}

CExerciseLibrary::Change CExerciseLibrary::Add(const std::string& name) {
    if (!IsSafePaperName(name)) return Change::BadName;
    for (const std::string& other : m_names)
        if (SameNameNoCase(other, name)) return Change::NameTaken;
    Save();
    std::error_code error;
    // A folder left by a renamed library is not taken over.
    if (!fs::create_directory(m_folder + "/" + name, error)) return Change::NotCreated;
    m_names.push_back(name);
    m_dirs.push_back(name);
    if (!WriteIni()) {
        m_names.pop_back();
        m_dirs.pop_back();
        return Change::NotCreated;
    }
    Select(int(m_names.size()) - 1);
    return Change::Done;
}

CExerciseLibrary::Change CExerciseLibrary::Rename(const std::string& name) {
    if (m_current < 0) return Change::NotCreated;
    if (!IsSafePaperName(name)) return Change::BadName;
    // The library's own entry is passed over, so a change of case alone, such as unit to Unit, is
    // accepted.
    for (size_t i = 0; i < m_names.size(); ++i)
        if (int(i) != m_current && SameNameNoCase(m_names[i], name)) return Change::NameTaken;
    Save();
    const std::string old = m_names[size_t(m_current)];
    m_names[size_t(m_current)] = name;
    if (!WriteIni()) {
        m_names[size_t(m_current)] = old;
        return Change::NotCreated;
    }
    Select(m_current);
    return Change::Done;
}

bool CExerciseLibrary::Delete() {
    if (m_current < 0) return false;
    std::error_code error;
    // The files go first, as TypeFile needs the entry that is erased below.
    for (int t = 0; t < TypeCount(); ++t) {
        const std::string path = TypeFile(t);
        if (!path.empty()) fs::remove(path, error);
    }
    // Only an emptied folder goes; one that holds other files stays.
    if (!m_dirs[size_t(m_current)].empty()) fs::remove(m_folder + "/" + m_dirs[size_t(m_current)], error);
    const int s = m_current;
    m_names.erase(m_names.begin() + s);
    m_dirs.erase(m_dirs.begin() + s);
    // The entries behind the erased one move down and leave the highest number over: with three
    // libraries and the second deleted, two remain, LIB3 is dropped here and WriteIni writes LIB1
    // and LIB2 anew.
    m_ini.DeleteKey("LIB" + std::to_string(m_names.size() + 1));
    WriteIni();
    // Deleting the only library gives 0 - 1 = -1, which selects none.
    Select(s < int(m_names.size()) ? s : int(m_names.size()) - 1);
    return true;
}
