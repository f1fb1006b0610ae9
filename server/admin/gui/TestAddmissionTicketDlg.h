#pragma once
// The admission-ticket dialog (180): the ticket holders of an exam batch in an editable list,
// the data a whole batch shares (registration office, test site, candidate category, web address,
// telephone, time and place of the three exams) written into every row, and the ticket numbers;
// and the entry dialog of one holder (182).
#include "server/admin/gui/ExamListDlg.h"
#include "server/admin/gui/ListPrint.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

class CEnterTicketDataDlg : public QDialog {
public:
    explicit CEnterTicketDataDlg(QWidget* parent = nullptr);
    void accept() override;

    QLineEdit* name = nullptr;
    QComboBox* sex = nullptr;
    QLineEdit* ticketNumber = nullptr;
    QLineEdit* id = nullptr;
    QLineEdit* unit = nullptr;
    QComboBox* occupation = nullptr;
    QComboBox* level = nullptr;
    QComboBox* education = nullptr;
    // After OK: name, sex, ticket number, ID number, unit, occupation, level, education.
    std::vector<std::string> results;
};

class CTestAddmissionTicketDlg : public CExamListDlg {
public:
    explicit CTestAddmissionTicketDlg(QWidget* parent = nullptr);

    void OnAddHolder();
    // 1266 common data, 1249 theory, 1257 practical, 1258 foreign-language exam.
    void OnUpdate(int command);
    void OnGenerateNumbers();
    // A time value: the date text, a blank and the time text up to its last ":".
    static std::string TimeValue(const QDateEdit* date, const QTimeEdit* time);

    std::function<bool(CEnterTicketDataDlg& dialog)> runEntry;
    std::function<bool(class CTicketNUMGenerateDlg& dialog)> runGenerator;

    QComboBox* Occupations() const { return m_occupations; }
    QComboBox* Offices() const { return m_offices; }
    QComboBox* Categories() const { return m_categories; }
    QLineEdit* web = nullptr;
    QLineEdit* site = nullptr;
    QLineEdit* phone = nullptr;
    struct ExamTime {
        QDateEdit* date = nullptr;
        QTimeEdit* time = nullptr;
        QLineEdit* place = nullptr;
    };
    ExamTime theory, practical, foreign;
    QCheckBox* stubs = nullptr;
    CEkcncAddmissionTicketPrint& TicketJob() { return m_job; }

protected:
    void FillChoices(int column, ChoiceList& choices) override;
    void OnAddRow() override { OnAddHolder(); }
    // The preview keeps the layout of the last print; a print takes the stub box's.
    void OnPreview() override;
    void OnPrint() override;

private:
    QComboBox* m_occupations = nullptr;
    QComboBox* m_offices = nullptr;
    QComboBox* m_categories = nullptr;
    CEkcncAddmissionTicketPrint m_job;
};
