#pragma once
// The answered-paper viewer's window: the examinee's details, the questions in a tree by type, and
// for the chosen question its texts, scores and picture. Scores typed here stay in memory only.
#include "companions/paperans/PaperAnsFile.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace paperans {

class CPaperAnsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 710, kHeight = 390;
    enum : int {
        IDC_NAME = 282, IDC_UNIT = 283, IDC_NUMBER = 284, IDC_SEAT = 211, IDC_MARKED = 212, IDC_TREE = 206,
        IDC_IDENT = 1043, IDC_QUESTION = 201, IDC_STANDARD = 207, IDC_ANSWER = 203, IDC_SCORELINE = 205,
        IDC_OBTAINED = 208, IDC_TOTAL = 209, IDC_TOTALUP = 210, IDC_PICTURE = 204,
    };

    // Takes the paper; typesRead false when no Exam.ini could be read (the types are then numbers).
    CPaperAnsDlg(std::unique_ptr<CEkcncPaper> paper, const std::vector<std::string>& typeNames, bool typesRead,
                 bool english, QWidget* parent = nullptr);
    ~CPaperAnsDlg() override;

    QTreeWidget* Tree() const { return m_tree; }
    QWidget* Control(int id) const;
    // Selects the question at its index in the paper (as a click on its tree item does).
    void SelectQuestion(int index);
    const CEkcncPaper* Paper() const { return m_paper.get(); }
    // OK: frees the paper and closes.
    void accept() override;

private:
    void OnItemChanged(QTreeWidgetItem* item);
    void ShowPicture(const CEkcncQElem& element);
    void SetTexts();
    // The examinee line in the captions of the language: each label as wide as its text, the
    // exam-number field wide enough for an admission-ticket number of 18 digits.
    void LayOutExamineeLine();

    std::unique_ptr<CEkcncPaper> m_paper;
    bool m_english;
    int m_current = -1;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_picture = nullptr;
    QLineEdit* m_obtained = nullptr;
};

}  // namespace paperans
