#pragma once
// The teacher's paper dialogs: the paper library (153) with its score prompt (169), the paper
// composition (159) and the name prompt (152), the exam run (154) and the student selection (186).
// Texts come from the server's language file by the dialog's class name.
#include "server/papers/ExamRun.h"
#include "server/papers/PaperLibrary.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class CKCSideBannerWnd;
class CQuickList;
class CServerDoc;
class CTreeCtrlEx;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The logged-in users by login name with a tick each. OK puts the ticked names into the
// document's selection (g_SelectedUserNames), Cancel empties it.
class CSelectStudentDlg : public QDialog {
public:
    explicit CSelectStudentDlg(QWidget* parent = nullptr);
    CQuickList* List() const { return m_list; }
    QCheckBox* SelectAll() const { return m_all; }
    QLabel* Tip() const { return m_tip; }
    bool IsChecked(int row) const;
    void OnSelectAll();
    // The right-click menu: 1904 ticks the highlighted rows, 1905 clears them.
    void OnMenuCommand(int command);
    void RefreshList();
    void accept() override;
    void reject() override;

private:
    CQuickList* m_list = nullptr;
    QCheckBox* m_all = nullptr;
    QLabel* m_tip = nullptr;
    bool m_selectAllOn = false;
};

// One name; OK with an empty name tells MSG_NAMENULL and stays open.
class CNewLibDlg : public QDialog {
public:
    CNewLibDlg(const std::string& caption, QWidget* parent = nullptr);
    // Replaces the caption before the dialog runs.
    void SetCaption(const std::string& caption);
    // The name as typed (not trimmed).
    std::string Name() const;
    QLineEdit* Edit() const { return m_edit; }
    void accept() override;

private:
    QLineEdit* m_edit = nullptr;
};

// A question's score (and its identifier, editable only when one is given).
class CPaperQlemSetDlg : public QDialog {
public:
    CPaperQlemSetDlg(const std::string& id, double score, QWidget* parent = nullptr);
    double Score() const;
    QDoubleSpinBox* ScoreBox() const { return m_score; }

private:
    QLineEdit* m_id = nullptr;
    QDoubleSpinBox* m_score = nullptr;
};

// Libraries to draw from, the paper's name and a count per type (the first eight types).
class CNewPaperDlg : public QDialog {
public:
    CNewPaperDlg(const std::string& examFolder, int language, int typeCount, const std::vector<std::string>& papers,
                 QWidget* parent = nullptr);
    void accept() override;
    std::string PaperName() const;
    // The drawn questions, handed over after OK.
    QuestionList TakePool() { return std::move(m_pool); }
    QListWidget* Libraries() const { return m_libraries; }
    QComboBox* NameBox() const { return m_name; }
    QSpinBox* CountBox(int type) const { return m_counts[size_t(type)]; }
    QLabel* CountLabel(int type) const { return m_labels[size_t(type)]; }

private:
    void OnLibrarySelChange();
    std::string m_examFolder;
    int m_typeCount;
    std::unique_ptr<CIniFile> m_examIni;
    std::vector<std::string> m_folders;
    QListWidget* m_libraries = nullptr;
    QComboBox* m_name = nullptr;
    std::vector<QLabel*> m_labels;
    std::vector<QSpinBox*> m_counts;
    QuestionList m_pool;
};

class CPaperLibDlg : public QDialog {
public:
    CPaperLibDlg(const std::string& examFolder, int language, QWidget* parent = nullptr);
    ~CPaperLibDlg() override;

    CPaperLibrary& Library() { return m_library; }
    QTreeWidget* LibraryTree() const { return m_libraryTree; }
    CTreeCtrlEx* PaperTree() const { return m_paperTree; }
    QComboBox* PaperBox() const { return m_paperBox; }
    QLabel* ScoreLine() const { return m_scoreLine; }
    QLabel* Picture() const { return m_picture; }
    CKCSideBannerWnd* Banner() const { return m_banner; }

    void OnCopyToPaper();
    void OnRemove();
    void OnMove(bool up);
    void OnSetScore();
    void OnNewPaper();
    void OnRename();
    void OnDelete();
    void OnExport();
    void OnImport();
    void OnSave();
    // Close: saves; a paper that cannot be saved keeps the dialog open.
    void accept() override;
    void reject() override { accept(); }

private:
    void FillLibraryTree();
    void FillPaperTree(int selectIndex = -1);
    void OnLibrarySelected();
    void OnPaperSelected();
    void OnPaperBoxChanged(int index);
    void ShowQuestion(const CEkcncQElem* question, bool inPaper);
    void ClearQuestion();
    void ShowPicture(const CEkcncQElem* question);
    void Tell(const std::string& key, unsigned icon = 0);
    std::vector<int> SelectedPaperIndexes() const;
    std::string TotalText() const;

    CPaperLibrary m_library;
    std::string m_examFolder;
    int m_language;
    CKCSideBannerWnd* m_banner = nullptr;
    QComboBox* m_libraryBox = nullptr;
    QComboBox* m_paperBox = nullptr;
    QTreeWidget* m_libraryTree = nullptr;
    CTreeCtrlEx* m_paperTree = nullptr;
    QToolBar* m_toolBar = nullptr;
    QPushButton* m_copy = nullptr;
    QLabel* m_label = nullptr;
    QPlainTextEdit* m_question = nullptr;
    QPlainTextEdit* m_answer = nullptr;
    QLabel* m_scoreLine = nullptr;
    QLabel* m_picture = nullptr;
    const CEkcncQElem* m_libraryQuestion = nullptr;
    bool m_filling = false;
};

class CExamExeDlg : public QDialog {
public:
    CExamExeDlg(CServerDoc& document, const std::string& examFolder, int language, QWidget* parent = nullptr);
    CExamRun& Run() { return m_run; }
    QComboBox* PaperBox() const { return m_paperBox; }
    QPushButton* StartButton() const { return m_start; }
    QPushButton* SendButton() const { return m_send; }
    QPlainTextEdit* TitleEdit() const { return m_title; }
    QPlainTextEdit* NoticeEdit() const { return m_notice; }
    QSpinBox* MinutesBox() const { return m_minutes; }
    // How Send paper asks for the students (the selection dialog unless a test replaces it):
    // true for OK, false for a cancel; the dialog fills the document's selection.
    using Selector = std::function<bool(QWidget* parent)>;
    void SetSelector(Selector selector) { m_selector = std::move(selector); }

    void OnSendPaper();
    void OnExamStart();
    void OnExamStop();

    QPushButton* StopButton() const { return m_stop; }

private:
    // The document's run: the exam started from an earlier dialog still runs in this one.
    CExamRun& m_run;
    Selector m_selector;
    QComboBox* m_paperBox = nullptr;
    QPlainTextEdit* m_title = nullptr;
    QPlainTextEdit* m_notice = nullptr;
    QSpinBox* m_minutes = nullptr;
    QCheckBox* m_shuffle = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
};

// Commands 32788 (paper library) and 32789 (exam run) of the main menu and tool bar.
void RegisterPaperCommands(CServerDoc& document, QWidget* parent);
// The NC operation test's commands 32784-32786: the shared library's number dialog and this
// student selection.
void RegisterOperationTestCommands(CServerDoc& document, QWidget* parent);
