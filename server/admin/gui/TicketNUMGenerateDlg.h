#pragma once
// The ticket-number generator (181): exam date, room, exam batch and first serial, and the
// numbering of the admission-ticket list's rows with them.
#include <QDialog>

#include <string>

class CTestClassesCommon;
class QComboBox;
class QDateEdit;

class CTicketNUMGenerateDlg : public QDialog {
public:
    explicit CTicketNUMGenerateDlg(QWidget* parent = nullptr);
    void accept() override;

    QDateEdit* date = nullptr;
    QComboBox* rooms = nullptr;
    QComboBox* batches = nullptr;
    QComboBox* starts = nullptr;
    // After OK.
    std::string examDate;
    int room = 0;
    int batch = 0;
    int firstSerial = 0;
};

// Numbers the rows the ticket list shows, from the top, each ATNum (column 2) stored by the row's
// IDNum (column 3), then shows the whole batch. False, with nothing changed, for an empty list.
bool NumberTickets(CTestClassesCommon& engine, const std::string& examDate, int room, int batch, int firstSerial);
