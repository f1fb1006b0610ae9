/*
 * Keeps the teacher's question libraries in step with Exam.ini. Two parallel lists hold the names
 * and folders, and one library at a time has its questions in memory, one list per type. Opening a
 * library drops those lists, so unsaved questions survive a switch only when SaveQuestionFiles ran
 * before it. Exam.ini numbers libraries and types from 1 while the lists count from 0, so list
 * place i belongs to the entries numbered i + 1.
 */
#include "server/papers/ExamLibrary.h"

#include "common/TransferNames.h"
#include "platform/DiagnosticLog.h"
#include "server/papers/IndexCounts.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The identifier is a fixed array that may be full with no closing zero, so the search for its end
// stops at the array's size.
std::string IdOf(const CEkcncQElem& question) {
    return std::string(question.m_szId.data(), strnlen(question.m_szId.data(), question.m_szId.size()));
}

}  // namespace

// m_types and m_damaged have kMaxTypes slots, and the clamped count keeps every loop over the
// types inside them: 12 named types give 10, a negative count gives 0.
CExamLibrary::CExamLibrary(std::string examFolder, int language, int typeCount)
    : m_examFolder(std::move(examFolder)), m_language(language), m_typeCount(std::clamp(typeCount, 0, kMaxTypes)) {
    if (typeCount > kMaxTypes)
        kt::WriteDiagnostic("libraries: " + std::to_string(typeCount) + " question types named, the first " +
                            std::to_string(kMaxTypes) + " are used");
    m_ini.SetPath(m_examFolder + "/Exam.ini");
}

std::string CExamLibrary::Section() const { return m_language == 0 ? "LIB" : m_language == 7 ? "LIB_HU" : "LIB_EN"; }

bool CExamLibrary::Open() {
    m_names.clear();
    m_folders.clear();
    if (!m_ini.ReadFile()) {
        // With the names already cleared this also drops the questions of a library that was open
        // before.
        OpenLibrary(-1);
        return false;
    }
    const int count = IndexCount(m_ini, Section(), "LIBNUM");
    for (int i = 1; i <= count; ++i) {
        std::string folder = m_ini.GetValue(Section(), "DIR" + std::to_string(i));
        if (!IsSafePaperName(folder)) {
            kt::WriteDiagnostic("libraries: library " + std::to_string(i) + " of Exam.ini names no folder of the exam tree");
            // Emptied, not skipped: Rename and Delete work out the ini number from the list place.
            // With DIR2 unsafe, library 3 must still stand at place 2.
            folder.clear();
        }
        m_names.push_back(m_ini.GetValue(Section(), "NAME" + std::to_string(i)));
        m_folders.push_back(std::move(folder));
    }
    OpenLibrary(m_names.empty() ? -1 : 0);
    return true;
}

// Type 0 is section "TYPE1", in every language, so the file names do not depend on the interface
// language as the comments do. The open library's folder "A" and the NAME "b" give "<exam
// folder>/A/b".
std::string CExamLibrary::TypeFile(int type) const {
    if (m_current < 0 || m_folders[size_t(m_current)].empty()) return {};
    CIniFile& ini = const_cast<CIniFile&>(m_ini);
    const std::string name = ini.GetValue("TYPE" + std::to_string(type + 1), "NAME");
    if (!IsSafePaperName(name)) return {};
    return m_examFolder + "/" + m_folders[size_t(m_current)] + "/" + name;
}

void CExamLibrary::OpenLibrary(int index) {
    for (auto& list : m_types) list.clear();
    m_damaged.fill(false);
    // Set before the loop because TypeFile reads it. At -1 every path comes back empty and all
    // lists stay empty.
    m_current = index >= 0 && index < int(m_names.size()) ? index : -1;
    for (int t = 0; t < m_typeCount; ++t) {
        const std::string path = TypeFile(t);
        // A file that does not exist is no damage: the type starts empty, and the next save writes
        // its file.
        if (path.empty() || !fs::exists(path)) continue;
        // Whole or not at all: a damaged file is not half read, and is kept (see the save).
        if (!ReadQuestionFile(path, m_types[size_t(t)])) {
            m_damaged[size_t(t)] = true;
            kt::WriteDiagnostic("libraries: the question file " + path + " is damaged and was not read");
        }
    }
}

std::string CExamLibrary::TypeComment(int type) {
    const std::string prefix = m_language == 0 ? "TYPE" : m_language == 7 ? "TYPE_HU" : "TYPE_EN";
    return m_ini.GetValue(prefix + std::to_string(type + 1), "COMMENT");
}

// One file that fails does not stop the others from being saved. Once questions have been added to
// a damaged type, its list is written over the file and the mark is cleared.
bool CExamLibrary::SaveQuestionFiles(std::string* failed) {
    bool ok = true;
    for (int t = 0; t < m_typeCount; ++t) {
        const std::string path = TypeFile(t);
        if (path.empty() || (m_damaged[size_t(t)] && m_types[size_t(t)].empty())) continue;
        // Borrowed pointers; the lists keep the questions.
        std::vector<const CEkcncQElem*> order;
        for (const auto& question : m_types[size_t(t)]) order.push_back(question.get());
        if (WriteQuestionFile(path, order)) {
            m_damaged[size_t(t)] = false;
        } else {
            if (ok && failed) *failed = path;
            ok = false;
        }
    }
    return ok;
}

bool CExamLibrary::Export(const std::string& path) const {
    std::vector<const CEkcncQElem*> order;
    for (int t = 0; t < m_typeCount; ++t)
        for (const auto& question : m_types[size_t(t)]) order.push_back(question.get());
    return WriteQuestionFile(path, order);
}

bool CExamLibrary::Import(const std::string& path, std::string* unsaved) {
    QuestionList read;
    if (!ReadQuestionFile(path, read)) return false;
    for (auto& question : read) {
        const int type = question->m_nType;
        if (type < 0 || type >= m_typeCount) continue;
        QuestionList& list = m_types[size_t(type)];
        const std::string id = IdOf(*question);
        // The list already holds what this import has appended, so a repeat inside the imported
        // file is dropped too: of "a1" and "A1" in one type the first stays.
        if (std::any_of(list.begin(), list.end(), [&](const auto& q) { return SameNameNoCase(IdOf(*q), id); }))
            continue;
        list.push_back(std::move(question));
    }
    std::string failed;
    // Read again from files that were not written, the import and every change not yet saved
    // would be gone.
    if (!SaveQuestionFiles(&failed)) {
        if (unsaved) *unsaved = failed;
        // Still true, since the file was read and merged; a caller learns of the failed save
        // through unsaved.
        return true;
    }
    OpenLibrary(m_current);
    return true;
}

bool CExamLibrary::WriteExamIni() {
    if (m_ini.WriteFile()) return true;
    kt::WriteDiagnostic("libraries: " + m_examFolder + "/Exam.ini cannot be written");
    return false;
}

CExamLibrary::Change CExamLibrary::Add(const std::string& name) {
    if (!IsSafePaperName(name)) return Change::BadName;
    // Must come before OpenLibrary below, which drops the questions of the library open now.
    SaveQuestionFiles();
    if (std::any_of(m_names.begin(), m_names.end(), [&](const std::string& n) { return SameNameNoCase(n, name); }))
        return Change::NameTaken;
    std::error_code error;
    // create_directory returns false without an error when the folder is already there, so a new
    // library never takes over an existing folder.
    if (!fs::create_directory(m_examFolder + "/" + name, error) || error) return Change::NotCreated;
    const int count = int(m_names.size()) + 1;
    m_ini.SetValue(Section(), "LIBNUM", std::to_string(count));
    m_ini.SetValue(Section(), "NAME" + std::to_string(count), name);
    m_ini.SetValue(Section(), "DIR" + std::to_string(count), name);
    if (!WriteExamIni()) {
        // The folder was made just above and is still empty, so it can be removed. The new NAME
        // and DIR values stay in memory, but their number is above LIBNUM again and Open does not
        // read that far.
        fs::remove(m_examFolder + "/" + name, error);
        m_ini.SetValue(Section(), "LIBNUM", std::to_string(count - 1));
        return Change::NotCreated;
    }
    m_names.push_back(name);
    m_folders.push_back(name);
    OpenLibrary(count - 1);
    return Change::Done;
}

CExamLibrary::Change CExamLibrary::Rename(const std::string& name) {
    if (m_current < 0) return Change::NotCreated;
    if (!IsSafePaperName(name)) return Change::BadName;
    // The open library's own entry is passed over, so a change of case alone is allowed.
    for (size_t i = 0; i < m_names.size(); ++i)
        if (int(i) != m_current && SameNameNoCase(m_names[i], name)) return Change::NameTaken;
    const std::string key = "NAME" + std::to_string(m_current + 1);
    const std::string old = m_names[size_t(m_current)];
    m_ini.SetValue(Section(), key, name);
    if (!WriteExamIni()) {
        // Put back so that a later write of Exam.ini does not carry the name that was refused
        // here.
        m_ini.SetValue(Section(), key, old);
        return Change::NotCreated;
    }
    m_names[size_t(m_current)] = name;
    OpenLibrary(m_current);
    return Change::Done;
}

bool CExamLibrary::Delete() {
    if (m_current < 0) return false;
    const int at = m_current;
    std::error_code error;
    // Only below the exam tree: an unsafe entry names no folder and nothing of it is removed.
    if (!m_folders[size_t(at)].empty()) {
        for (int t = 0; t < m_typeCount; ++t)
            if (const std::string path = TypeFile(t); !path.empty()) fs::remove(path, error);
        fs::remove(m_examFolder + "/" + m_folders[size_t(at)], error);  // only when empty
    }
    m_names.erase(m_names.begin() + at);
    m_folders.erase(m_folders.begin() + at);
    const int count = int(m_names.size());
    m_ini.SetValue(Section(), "LIBNUM", std::to_string(count));
    // Deleting place 1 of four libraries leaves count 3, and j runs from 2 to 3: entry 3 moves to
    // 2 and entry 4 to 3. The old entry 4 remains above LIBNUM and is not read.
    for (int j = at + 1; j <= count; ++j) {
        m_ini.SetValue(Section(), "NAME" + std::to_string(j), m_ini.GetValue(Section(), "NAME" + std::to_string(j + 1)));
        m_ini.SetValue(Section(), "DIR" + std::to_string(j), m_ini.GetValue(Section(), "DIR" + std::to_string(j + 1)));
    }
    const bool written = WriteExamIni();
    // After deleting place 3 of four, count is 3 and place 2 opens; after place 1, place 1 opens,
    // which is the library that moved down.
    OpenLibrary(count == 0 ? -1 : std::min(at, count - 1));
    return written;
}
