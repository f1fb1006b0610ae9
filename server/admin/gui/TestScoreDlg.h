#pragma once
// The score dialog (179): the official scores of an exam batch (name, ID number, theory and
// practical score, a remark on each exam) in an editable list, with add and delete of batches and
// score rows; and the entry dialog of one examinee's scores (183).
#include "server/admin/gui/ExamListDlg.h"
#include "server/admin/gui/ListPrint.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

class CEnterScoreDlg : public QDialog {
public:
    explicit CEnterScoreDlg(QWidget* parent = nullptr);
    void accept() override;

    QLineEdit* name = nullptr;
    QLineEdit* id = nullptr;
    QComboBox* theoryScore = nullptr;
    QComboBox* practicalScore = nullptr;
    QLineEdit* theoryInfo = nullptr;
    QLineEdit* practicalInfo = nullptr;
    // After OK: the row in the score schema's order (name, ID, theory, practical, theory remark,
    // practical remark).
    std::vector<std::string> results;
};

class CTestScoreDlg : public CExamListDlg {
public:
    explicit CTestScoreDlg(QWidget* parent = nullptr);

    void OnAddScore();
    // The entry dialog (a test answers it instead).
    std::function<bool(CEnterScoreDlg& dialog)> runEntry;
    CEkcncListPrint& ListJob() { return m_job; }
    void PrepareJob();

protected:
    void OnAddRow() override { OnAddScore(); }
    void OnExport() override;
    // Refused with "newtable" while there is no batch.
    void OnImport() override;
    void OnPreview() override;
    void OnPrint() override;

private:
    bool HasBatch() const;
    CEkcncListPrint m_job;
};
