#pragma once
// The paper library behind the teacher's paper dialog, headless: the question libraries of
// Exam.ini (one question list per type), the papers of Paper.ini and the current paper's questions
// in the paper's own order. Operations answer with the message key the dialog shows (section
// "CPaperLibDlg"), empty when there is nothing to tell. Every switch of paper, a new paper, an
// import and the close save the current paper first; a save that fails is told with the path
// (MSG_FAILSAVE) and the paper stays current and in memory.
#include "common/IniFile.h"
#include "server/papers/QuestionFiles.h"

#include <array>
#include <string>
#include <vector>

class CPaperLibrary {
public:
    static constexpr int kMaxTypes = 10;

    struct Library {
        std::string name, folder;
    };

    // The exam tree ("files/Exam"), the interface language (0 Chinese, 7 Hungarian, any other the
    // English sections) and the number of question types the language file names (cut to 0-10).
    CPaperLibrary(std::string examFolder, int language, int typeCount);

    // Reads Exam.ini and Paper.ini, selects the first library and the first paper. False when
    // either file cannot be read (nothing is listed then).
    bool Open();

    const std::vector<Library>& Libraries() const { return m_libraries; }
    int TypeCount() const { return m_typeCount; }
    // Reads the library's type files (an index outside the list empties every type).
    void SelectLibrary(int index);
    int CurrentLibrary() const { return m_library; }
    const QuestionList& LibraryQuestions(int type) const { return m_types[size_t(type)]; }
    // The description of a type (0-based) in the current language, empty when none.
    std::string TypeComment(int type);

    const std::vector<std::string>& Papers() const { return m_papers; }
    int CurrentPaper() const { return m_paper; }
    // Saves the current paper, then reads the paper at the index (-1: none). A failed save keeps
    // the current paper and answers MSG_FAILSAVE.
    std::string SelectPaper(int index);
    const QuestionList& Paper() const { return m_questions; }
    double Total() const;
    // "<exam folder>/Paper/<name>.pap"; empty while no paper is current.
    std::string CurrentPaperPath() const;

    // A copy of the library question appended to the paper: MSG_EXISTPP when its identifier is in
    // the paper already, MSG_NOPP while no paper is current.
    std::string CopyToPaper(const CEkcncQElem& question);
    // The paper's question at the index removed.
    void Remove(int index);
    // Swaps the question with the previous (or next) question of its type; false when there is
    // none (a question never leaves its type).
    bool Move(int index, bool up);
    // The score of the questions at the indexes, or of every question of the type.
    void SetScore(const std::vector<int>& indexes, double score);
    void SetTypeScore(int type, double score);

    // A composed paper: appended to the paper of that name (without case) when there is one, else a
    // new paper listed at the end of Paper.ini (its file comes with the next save). The questions
    // are taken over. MSG_BADNAME for a name that is no file name; "" with nothing done for an
    // empty name.
    std::string NewPaper(const std::string& name, QuestionList composed);
    // MSG_TPNOEXIST, MSG_BADNAME, MSG_TPEXIST (another paper's name without case), MSG_FAILRENAME.
    std::string Rename(const std::string& name);
    // Deletes the current paper's file and its entry (the entries after it move down); the paper
    // now at the same place becomes current, else the last one, else none.
    std::string Delete();
    // The current paper in its own order into any file; false (FailedPath the file) when it
    // cannot be written.
    bool Export(const std::string& path);
    // Appends the file's questions (not compared with the paper's), saves and rereads the paper.
    std::string Import(const std::string& path);
    // "" or MSG_FAILSAVE; nothing to do while no paper is current.
    std::string SavePaper();
    // Saves; false (and the paper kept) when the save failed.
    bool Close(std::string& message);
    // The path the last MSG_FAILSAVE concerns.
    const std::string& FailedPath() const { return m_failedPath; }

private:
    std::string LibrarySection() const;
    std::string TypeSection() const;
    bool WritePaperIni();
    void ReadCurrentPaper();

    std::string m_examFolder;
    int m_language;
    int m_typeCount;
    CIniFile m_examIni, m_paperIni;
    std::vector<Library> m_libraries;
    int m_library = -1;
    std::array<QuestionList, kMaxTypes> m_types;
    std::vector<std::string> m_papers;
    int m_paper = -1;
    std::string m_paperFile;  // name + ".pap", empty while none is current
    QuestionList m_questions;
    std::string m_failedPath;
};
