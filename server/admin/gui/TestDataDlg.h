#pragma once
// The examinee dialog (174): the batches of the examinee database, one at a time in an editable
// list filtered by occupation and level, with add and delete of batches and examinees; and the
// entry dialog of one examinee (175). Every change goes to the database at once.
#include "server/admin/gui/ExamListDlg.h"
#include "server/admin/gui/ListPrint.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

class CServerDoc;
class QComboBox;
class QDateEdit;
class QLineEdit;

class CEnterTakerInfoDlg : public QDialog {
public:
    explicit CEnterTakerInfoDlg(QWidget* parent = nullptr);
    void accept() override;

    // After OK: the 16 column texts in the examinee schema's order, and the occupation's entry.
    std::array<std::string, 16> results;
    int occupationIndex = -1;

    QLineEdit* id = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* occupation = nullptr;
    QComboBox* level = nullptr;
    QComboBox* sex = nullptr;
    QDateEdit* birth = nullptr;
    QLineEdit* company = nullptr;
    QComboBox* service = nullptr;
    QComboBox* education = nullptr;
    QComboBox* oversea = nullptr;
    QDateEdit* started = nullptr;
    QLineEdit* sameCertificate = nullptr;
    QLineEdit* formerCertificate = nullptr;
    QLineEdit* formerOccupation = nullptr;
    QComboBox* formerLevel = nullptr;
    QComboBox* source = nullptr;
};

class CTestDataDlg : public CExamListDlg {
public:
    explicit CTestDataDlg(QWidget* parent = nullptr);

    // The choices of a choice column (none unless the focus is in the list).
    void OnFillChoices(int column, std::vector<std::string>& choices);
    void OnAddExaminee();
    // The entry dialog (a test answers it instead).
    std::function<bool(CEnterTakerInfoDlg& dialog)> runEntry;

    QComboBox* Occupations() const { return m_occupations; }
    QComboBox* Levels() const { return m_levels; }
    CEkcncListPrint& ListJob() { return m_job; }
    // The list job set up for this list: title and the subtitle of the filters run together.
    void PrepareJob();
    // The page set-up before a preview (a test answers it instead): false when cancelled.
    std::function<bool()> askSetup;

protected:
    void FillChoices(int column, ChoiceList& choices) override { OnFillChoices(column, choices); }
    void OnAddRow() override { OnAddExaminee(); }
    void OnPreview() override;
    void OnPrint() override;

private:
    QComboBox* m_occupations = nullptr;
    QComboBox* m_levels = nullptr;
    CEkcncListPrint m_job;
};

// Commands 32796 (examinees), 1237 (admission tickets) and 32799 (scores).
void RegisterExamDataCommands(CServerDoc& document);
