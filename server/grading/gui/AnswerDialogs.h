#pragma once
// The answered-paper library (157) with its marking (158), search (161), analysis (168) and the
// export's file dialog (162). Texts come from the server's language file by the dialog's class
// name.
#include "server/grading/AnsweredPaperLib.h"
#include "server/grading/ResultListExport.h"

#include <QDialog>
#include <QFileDialog>

#include <array>
#include <string>
#include <vector>

class CEkcncPaper;
class CEkcncQElem;
class CNSChartCtrl;
class CServerDoc;
class CTabCtrlKTL;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// Marks one loaded paper: the candidate's data, the questions by type, each question's score.
// OK writes the edited values into the paper; the caller writes the file.
class CPaperAnsDlg : public QDialog {
public:
    CPaperAnsDlg(CEkcncPaper& paper, const std::string& examIni, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return m_tree; }
    QLineEdit* Field(const char* name) const;  // "name", "unit", "no", "seat", "score", "total", "user"
    QPlainTextEdit* GivenAnswer() const { return m_given; }
    QLabel* Picture() const { return m_picture; }
    QCheckBox* Reviewed() const { return m_reviewed; }
    int OpeningHeight() const { return m_openingHeight; }

    void OnSelchangedTree();
    void OnCalcTotal();
    // Ctrl+Shift+A: the candidate's answer editable or read-only again.
    void ToggleAnswerLock();
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // False when the score field holds no finite number; the question then keeps its score.
    bool TakeOverQuestion(bool withScore);
    void ResizeBelow(int extra);
    CEkcncPaper& m_paper;
    CEkcncQElem* m_shown = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel *m_labelLine = nullptr, *m_scoreLine = nullptr, *m_picture = nullptr;
    QPlainTextEdit *m_question = nullptr, *m_answer = nullptr, *m_given = nullptr;
    QLineEdit *m_user = nullptr, *m_name = nullptr, *m_unit = nullptr, *m_no = nullptr, *m_seat = nullptr;
    QLineEdit *m_score = nullptr, *m_total = nullptr;
    QCheckBox* m_reviewed = nullptr;
    QPushButton* m_ok = nullptr;
    int m_openingWidth = 0, m_openingHeight = 0;
};

// Five criteria on five tabs: name, unit, number range, date range, score range.
class CAnsSearch : public QDialog {
public:
    explicit CAnsSearch(QWidget* parent = nullptr);
    // 1 and the text when not empty, else 0 and out unchanged.
    int GetName(std::string& out) const;
    int GetUnit(std::string& out) const;
    void GetNumberRange(std::string& from, std::string& to) const;
    void GetDateRange(int& from, int& to) const;
    void GetScoreRange(double& lower, double& upper) const;
    grading::SearchCriteria Criteria() const;
    CTabCtrlKTL* Tabs() const { return m_tabs; }
    QLineEdit* Edit(int control) const;  // by the template's control id: 1114, 1116, 1117, 1118, 1119, 1120, 1122 (1118/1119 on the date page as 2118/2119)
    // OK: each page's exchange; a field that is not of its type keeps its value and says so.
    void accept() override;

private:
    CTabCtrlKTL* m_tabs = nullptr;
    QLineEdit *m_name = nullptr, *m_unit = nullptr, *m_numberFrom = nullptr, *m_numberTo = nullptr;
    QLineEdit *m_dateFrom = nullptr, *m_dateTo = nullptr, *m_scoreLow = nullptr, *m_scoreHigh = nullptr;
    std::string m_nameText, m_unitText, m_from, m_to;
    int m_nDateFrom = 20010419, m_nDateTo = 0;
    double m_dLow = 0.0, m_dHigh = 100.0;
};

// The ten score bands as a pie and as bars, each with its choice of tens, twenties or 0-40/40-100.
class CAnsLibAnalyseDlg : public QDialog {
public:
    explicit CAnsLibAnalyseDlg(QWidget* parent = nullptr);
    void SetCounts(const std::array<int, 10>& counts);
    CNSChartCtrl* PieChart() const { return m_pie; }
    CNSChartCtrl* BarChart() const { return m_bars; }
    void ShowBands(bool pie, grading::BandChoice choice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<int, 10> m_counts{};
    CNSChartCtrl *m_pie = nullptr, *m_bars = nullptr;
    std::array<QRadioButton*, 6> m_choices{};
};

// The export's save dialog: the file chooser with author, title and remark below it.
class CAnsFileDialog : public QFileDialog {
public:
    CAnsFileDialog(const QString& filter, QWidget* parent = nullptr);
    grading::ExportFields Fields() const;
    QLineEdit *m_author = nullptr, *m_title = nullptr;
    QPlainTextEdit* m_remark = nullptr;
};

// The search dialog; false when cancelled, else its criteria.
bool RunAnsSearch(QWidget* parent, grading::SearchCriteria& criteria);
// The analysis dialog on ten counts, modal.
void RunAnsAnalysis(QWidget* parent, const std::array<int, 10>& counts);

// The export's save dialog over the three forms; false when cancelled.
// typeKey: the text of section ExamLibMSG that describes the three types.
bool AskResultListExport(QWidget* parent, std::string& path, grading::ExportFields& fields,
                         const char* typeKey = "OpenPPLDlg");
// Writes the rows in the path's form with the web page's texts; a file that cannot be written is
// told (MSG_FAILEXPORT) and false returned.
bool ExportRows(const std::string& path, const grading::ExportColumns& columns, const grading::ExportFields& fields,
                const grading::Rows& rows, const grading::WebTexts& web);
// Writes the first `count` cells of each list row in the path's form; a file that cannot be
// written is told (MSG_FAILEXPORT) and false returned.
bool ExportResultList(const std::string& path, const grading::ExportColumns& columns, const grading::ExportFields& fields,
                      const QTreeWidget& list, int count);

// The library of answered papers in the answer folder.
class CPaperAnsLibDlg : public QDialog {
public:
    CPaperAnsLibDlg(CServerDoc* document, const std::string& examFolder, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    QComboBox* Target() const { return m_target; }
    const std::vector<grading::PaperRow>& Rows() const { return m_rows; }
    std::string AnswerFolder() const { return m_answerFolder; }

    void OnUpdate();
    void OnSearch();
    void OnReview();
    void OnDelete();
    void OnDeleteAll();
    void OnSaveCopy();
    void OnImport();
    void OnExportScores();
    void OnAnalyse();
    void OnAutoScore();
    void OnSendBack();
    // The selected rows whose files still hold what they listed; false (and MSG_FAILSEL told) when a
    // selected row's file changed, false without a word when nothing is selected.
    bool FindSelectedFiles(std::vector<const grading::PaperRow*>& rows);

    // What the teacher is asked; tests answer in place of the dialogs.
    virtual bool RunMarking(CEkcncPaper& paper);
    virtual bool RunSearch(grading::SearchCriteria& criteria);
    virtual void RunAnalysis(const std::array<int, 10>& counts);
    virtual std::string AskSavePath();
    virtual std::string AskFolder();
    virtual std::vector<std::string> AskImportFiles();
    virtual bool AskExport(std::string& path, grading::ExportFields& fields);
    virtual void OpenExported(const std::string& path);

private:
    void Show(const std::vector<grading::PaperRow>& rows);
    std::vector<int> SelectedRows() const;
    CServerDoc* m_document;
    std::string m_examFolder, m_answerFolder, m_sAllName;
    QTreeWidget* m_list = nullptr;
    QComboBox* m_target = nullptr;
    std::vector<grading::PaperRow> m_rows;
};

// Command 32793 opens the library.
void RegisterAnswerLibraryCommand(CServerDoc& document, QWidget* parent);
