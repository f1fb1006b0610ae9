#pragma once
// The examinee dialog (174): the batches of the examinee database, one at a time in an editable
// list filtered by occupation and level, with add and delete of batches and examinees; and the
// entry dialog of one examinee (175). Every change goes to the database at once.
#include "platform/gui/MessageWindow.h"
#include "server/admin/gui/TestClassesCommon.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class CComboListCtrl;
class CServerDoc;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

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

class CTestDataDlg : public kt::MessageWindow<QDialog> {
public:
    explicit CTestDataDlg(QWidget* parent = nullptr);

    // The choices of a choice column (none unless the focus is in the list).
    void OnFillChoices(int column, std::vector<std::string>& choices);
    void OnAddExaminee();
    // The entry dialog (a test answers it instead).
    std::function<bool(CEnterTakerInfoDlg& dialog)> runEntry;

    CTestClassesCommon& Engine() { return m_engine; }
    CComboListCtrl* List() const { return m_list; }
    QComboBox* Batches() const { return m_batches; }
    QComboBox* Occupations() const { return m_occupations; }
    QComboBox* Levels() const { return m_levels; }
    QPushButton* DeleteRowButton() const { return m_deleteRow; }
    // The list's click at a point of its client area.
    void OnListClick(QPoint point);

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTestClassesCommon m_engine;
    CComboListCtrl* m_list = nullptr;
    QComboBox* m_batches = nullptr;
    QComboBox* m_occupations = nullptr;
    QComboBox* m_levels = nullptr;
    QPushButton* m_deleteRow = nullptr;
    std::vector<std::string> m_headerTexts;
};

// Command 32796: the examinee dialog.
void RegisterExamDataCommands(CServerDoc& document);
