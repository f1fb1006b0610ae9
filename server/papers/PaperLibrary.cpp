/*
 * Keeps the libraries and papers in memory in step with Exam.ini, Paper.ini and the paper files.
 * Open has to run first, since it fills the lists that the index-based methods check against.
 * m_paper is the chosen entry of m_papers, while a filled m_paperFile says that this entry has a
 * usable file name; saving, importing and copying depend on the latter. Edits change only
 * m_questions until SavePaper writes them, so SelectPaper, NewPaper and Import save before they
 * drop or reread them.
 */
#include "server/papers/PaperLibrary.h"

#include "common/TransferNames.h"
#include "platform/DiagnosticLog.h"
#include "server/papers/IndexCounts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// m_types has room for kMaxTypes lists and SelectLibrary fills them up to m_typeCount, so the
// clamp keeps its index inside the array.
CPaperLibrary::CPaperLibrary(std::string examFolder, int language, int typeCount)
    : m_examFolder(std::move(examFolder)), m_language(language), m_typeCount(std::clamp(typeCount, 0, kMaxTypes)) {
    m_examIni.SetPath(m_examFolder + "/Exam.ini");
    m_paperIni.SetPath(m_examFolder + "/Paper.ini");
}

std::string CPaperLibrary::LibrarySection() const {
    return m_language == 0 ? "LIB" : m_language == 7 ? "LIB_HU" : "LIB_EN";
}

std::string CPaperLibrary::TypeSection() const {
    return m_language == 0 ? "TYPE" : m_language == 7 ? "TYPE_HU" : "TYPE_EN";
}

bool CPaperLibrary::Open() {
    if (!m_examIni.ReadFile() || !m_paperIni.ReadFile()) return false;
    const std::string section = LibrarySection();
    const int libraries = IndexCount(m_examIni, section, "LIBNUM");
    for (int i = 1; i <= libraries; ++i) {
        Library library{m_examIni.GetValue(section, "NAME" + std::to_string(i)),
                        m_examIni.GetValue(section, "DIR" + std::to_string(i))};
        // An entry with an unusable folder stays listed with an empty one, so positions still
        // match the numbers in Exam.ini: index 2 is NAME3 and DIR3.
        if (!IsSafeName(library.folder)) {
            kt::WriteDiagnostic("papers: library " + std::to_string(i) + " of Exam.ini names no folder of the exam tree");
            library.folder.clear();
        }
        m_libraries.push_back(std::move(library));
    }
    if (!m_libraries.empty()) SelectLibrary(0);
    const int papers = IndexCount(m_paperIni, "PAPER", "LIBNUM");
    for (int i = 1; i <= papers; ++i) m_papers.push_back(m_paperIni.GetValue("LIB" + std::to_string(i), "NAME"));
    if (!m_papers.empty()) {
        m_paper = 0;
        ReadCurrentPaper();
    }
    return true;
}

void CPaperLibrary::SelectLibrary(int index) {
    for (auto& list : m_types) list.clear();
    m_library = index >= 0 && index < int(m_libraries.size()) ? index : -1;
    if (m_library < 0 || m_libraries[size_t(m_library)].folder.empty()) return;
    const std::string folder = m_examFolder + "/" + m_libraries[size_t(m_library)].folder + "/";
    // Type index t belongs to section TYPE<t + 1>, so list 0 is filled from TYPE1. The file name
    // comes from the plain TYPE sections in every language; only the description in TypeComment
    // follows the language.
    for (int t = 0; t < m_typeCount; ++t) {
        const std::string name = m_examIni.GetValue("TYPE" + std::to_string(t + 1), "NAME");
        if (!IsSafeName(name)) continue;
        if (!ReadQuestionFile(folder + name, m_types[size_t(t)]) && fs::exists(folder + name))
            kt::WriteDiagnostic("papers: the question file " + folder + name + " is damaged and was not read");
    }
}

std::string CPaperLibrary::TypeComment(int type) {
    return m_examIni.GetValue(TypeSection() + std::to_string(type + 1), "COMMENT");
}

std::string CPaperLibrary::CurrentPaperPath() const {
    return m_paperFile.empty() ? std::string() : m_examFolder + "/Paper/" + m_paperFile;
}

void CPaperLibrary::ReadCurrentPaper() {
    m_questions.clear();
    m_paperFile.clear();
    // An entry with an empty name keeps m_paper, so Delete can still remove it, but m_paperFile
    // stays empty and nothing is saved for it. An index past the end becomes -1.
    if (m_paper < 0 || m_paper >= int(m_papers.size()) || m_papers[size_t(m_paper)].empty()) {
        m_paper = m_paper < int(m_papers.size()) ? m_paper : -1;
        return;
    }
    const std::string& name = m_papers[size_t(m_paper)];
    if (!IsSafePaperName(name)) {
        kt::WriteDiagnostic("papers: the paper name \"" + name + "\" of Paper.ini is no file name and was not read");
        return;
    }
    // Set before the read: a paper whose file does not exist yet is current with no questions, and
    // its first save creates the file.
    m_paperFile = name + ".pap";
    const std::string path = CurrentPaperPath();
    if (!ReadQuestionFile(path, m_questions) && fs::exists(path))
        kt::WriteDiagnostic("papers: the paper file " + path + " is damaged and was not read");
}

std::string CPaperLibrary::SelectPaper(int index) {
    if (std::string message = SavePaper(); !message.empty()) return message;
    m_paper = index >= 0 && index < int(m_papers.size()) ? index : -1;
    ReadCurrentPaper();
    return {};
}

double CPaperLibrary::Total() const {
    double total = 0.0;
    for (const auto& question : m_questions) total += question->m_dScore;
    return total;
}

std::string CPaperLibrary::CopyToPaper(const CEkcncQElem& question) {
    for (const auto& held : m_questions)
        if (held->m_szId == question.m_szId) return "MSG_EXISTPP";
    if (m_paperFile.empty()) return "MSG_NOPP";
    m_questions.push_back(std::make_unique<CEkcncQElem>(question));
    return {};
}

void CPaperLibrary::Remove(int index) {
    if (index < 0 || index >= int(m_questions.size())) return;
    m_questions.erase(m_questions.begin() + index);
}

// Passes over questions of other types and swaps with the nearest one of the same type, so each
// position keeps its type: with types 0, 1, 0, moving index 2 up exchanges 2 and 0 and leaves
// index 1 alone.
bool CPaperLibrary::Move(int index, bool up) {
    if (index < 0 || index >= int(m_questions.size())) return false;
    const int32_t type = m_questions[size_t(index)]->m_nType;
    const int step = up ? -1 : 1;
    for (int other = index + step; other >= 0 && other < int(m_questions.size()); other += step) {
        if (m_questions[size_t(other)]->m_nType != type) continue;
        std::swap(m_questions[size_t(index)], m_questions[size_t(other)]);
        return true;
    }
    return false;
}

void CPaperLibrary::SetScore(const std::vector<int>& indexes, double score) {
    for (int index : indexes)
        if (index >= 0 && index < int(m_questions.size())) m_questions[size_t(index)]->m_dScore = score;
}

void CPaperLibrary::SetTypeScore(int type, double score) {
    for (auto& question : m_questions)
        if (question->m_nType == type) question->m_dScore = score;
}

bool CPaperLibrary::WritePaperIni() {
    if (!m_paperIni.WriteFile()) {
        m_failedPath = m_paperIni.GetPath();
        return false;
    }
    return true;
}

// The current paper is saved before the name is looked up, as both branches replace m_questions.
// The composed questions are then added in memory only, behind those read from the file when the
// name is already listed.
std::string CPaperLibrary::NewPaper(const std::string& name, QuestionList composed) {
    if (name.empty()) return {};
    if (!IsSafePaperName(name)) return "MSG_BADNAME";
    if (std::string message = SavePaper(); !message.empty()) return message;
    const auto found = std::find_if(m_papers.begin(), m_papers.end(),
                                    [&](const std::string& paper) { return SameNameNoCase(paper, name); });
    if (found != m_papers.end()) {
        m_paper = int(found - m_papers.begin());
        ReadCurrentPaper();
    } else {
        const int count = int(m_papers.size()) + 1;
        m_paperIni.SetValueI("PAPER", "LIBNUM", count, true);
        m_paperIni.SetValue("LIB" + std::to_string(count), "NAME", name, true);
        // m_papers and the current paper are still unchanged here, so taking back the two INI
        // entries is the whole undo. With 3 papers, count is 4, the new section LIB4 and the new
        // index 3.
        if (!WritePaperIni()) {
            m_paperIni.SetValueI("PAPER", "LIBNUM", count - 1, true);
            m_paperIni.DeleteKey("LIB" + std::to_string(count));
            return "MSG_FAILSAVE";
        }
        m_papers.push_back(name);
        m_paper = count - 1;
        m_questions.clear();
        m_paperFile = name + ".pap";
    }
    for (auto& question : composed) m_questions.push_back(std::move(question));
    return {};
}

std::string CPaperLibrary::Rename(const std::string& name) {
    if (m_paper < 0 || m_paperFile.empty()) return "MSG_TPNOEXIST";
    if (!IsSafePaperName(name)) return "MSG_BADNAME";
    // The paper itself is left out of the comparison, which allows a change of case alone, such as
    // test to Test.
    for (int i = 0; i < int(m_papers.size()); ++i)
        if (i != m_paper && SameNameNoCase(m_papers[size_t(i)], name)) return "MSG_TPEXIST";
    // The paper as it stands goes under the new name, so an unsaved paper is not lost.
    if (std::string message = SavePaper(); !message.empty()) return message;
    // The save above also means that this file exists, even for a new paper that had not been
    // written before.
    const std::string from = CurrentPaperPath();
    const std::string to = m_examFolder + "/Paper/" + name + ".pap";
    std::error_code error;
    if (from != to) fs::rename(from, to, error);
    if (error) return "MSG_FAILRENAME";
    const std::string section = "LIB" + std::to_string(m_paper + 1);
    const std::string old = m_papers[size_t(m_paper)];
    m_paperIni.SetValue(section, "NAME", name, true);
    // The file already has its new name, so a failed write has to undo both the INI entry and the
    // file name. m_papers and m_paperFile follow only when both steps have succeeded.
    if (!WritePaperIni()) {
        m_paperIni.SetValue(section, "NAME", old, true);
        fs::rename(to, from, error);
        return "MSG_FAILSAVE";
    }
    m_papers[size_t(m_paper)] = name;
    m_paperFile = name + ".pap";
    return {};
}

std::string CPaperLibrary::Delete() {
    if (m_paper < 0) return {};
    const int count = int(m_papers.size());
    // Each later name moves down one section: with 4 papers and index 1 deleted, LIB2 takes LIB3's
    // name, LIB3 takes LIB4's, LIB4 is dropped and LIBNUM becomes 3. The order must ascend, so
    // that a name is read before it is overwritten.
    for (int m = m_paper + 1; m < count; ++m)
        m_paperIni.SetValue("LIB" + std::to_string(m), "NAME", m_paperIni.GetValue("LIB" + std::to_string(m + 1), "NAME"),
                            true);
    m_paperIni.DeleteKey("LIB" + std::to_string(count));
    m_paperIni.SetValueI("PAPER", "LIBNUM", count - 1, true);
    if (!WritePaperIni()) {
        // The list as it was: nothing is deleted.
        m_paperIni.ReadFile();
        return "MSG_FAILSAVE";
    }
    // The file goes only after the shortened list is written, so a failed write costs no
    // questions. m_paperFile still names the deleted paper until ReadCurrentPaper runs.
    if (!m_paperFile.empty()) {
        std::error_code error;
        fs::remove(CurrentPaperPath(), error);
    }
    m_papers.erase(m_papers.begin() + m_paper);
    // Deleting the last of 3 papers takes m_paper from 2 to 1; deleting the only one gives -1, and
    // ReadCurrentPaper then just clears the questions.
    if (m_paper >= int(m_papers.size())) m_paper = int(m_papers.size()) - 1;
    ReadCurrentPaper();
    return {};
}

bool CPaperLibrary::Export(const std::string& path) {
    std::vector<const CEkcncQElem*> order;
    for (const auto& question : m_questions) order.push_back(question.get());
    if (WriteQuestionFile(path, order)) return true;
    m_failedPath = path;
    return false;
}

std::string CPaperLibrary::Import(const std::string& path) {
    if (m_paperFile.empty()) return "MSG_NOPP";
    if (!ReadQuestionFile(path, m_questions)) return {};
    if (std::string message = SavePaper(); !message.empty()) return message;
    // SavePaper wrote the questions grouped by type but left m_questions in its old order;
    // rereading brings the appended questions to their types' places.
    ReadCurrentPaper();
    return {};
}

std::string CPaperLibrary::SavePaper() {
    if (m_paperFile.empty()) return {};
    std::error_code error;
    // An error here needs no test of its own: without the folder the write below fails, and that
    // is reported.
    fs::create_directories(m_examFolder + "/Paper", error);
    const std::string path = CurrentPaperPath();
    if (!WriteQuestionFile(path, GroupedByType(m_questions))) {
        m_failedPath = path;
        return "MSG_FAILSAVE";
    }
    return {};
}

bool CPaperLibrary::Close(std::string& message) {
    message = SavePaper();
    return message.empty();
}
