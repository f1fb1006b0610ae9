/*
 * Asks for exam date, room, exam batch and first serial, and numbers the rows of the ticket list
 * with them. The dialog only collects the values; accept turns box positions into numbers, which
 * works because the constructor fills each box with an unbroken run. NumberTickets does the work
 * through the engine it is given, row by row in the order the list shows, and then fills the list
 * again from the table.
 */
#include "server/admin/gui/TicketNUMGenerateDlg.h"

#include "platform/Codepage.h"
#include "platform/TextFormat.h"
#include "server/admin/TicketNumbers.h"
#include "server/admin/gui/TestClassesCommon.h"
#include "server/core/ServerGlobals.h"
#include "ui/ComboListCtrl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char* const kSection = "CTicketNUMGenerateDlg";
constexpr int kAtNumColumn = 2;
constexpr int kIdColumn = 3;

QString Text(const std::string& key) { return kt::FromCp936(ServerText(kSection, key)); }

// A list that offers only its items: a typed text would match none.
QComboBox* Choices(QWidget* parent, const std::string& pattern, int first, int last) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    // With a pattern, the number is set into the server's text; without one, the item is the bare
    // number. Either way the index is n - first, on which accept relies.
    for (int n = first; n <= last; ++n)
        combo->addItem(kt::FromCp936(pattern.empty() ? std::to_string(n) : kt::FormatText(pattern, {n})));
    combo->setCurrentIndex(0);
    return combo;
}

}  // namespace

CTicketNUMGenerateDlg::CTicketNUMGenerateDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text("TITLE"));
    auto* box = new QGroupBox(Text("IDC_TICKETNUM_PARAMSET"), this);
    auto* grid = new QGridLayout(box);
    date = new QDateEdit(QDate::currentDate(), box);
    // One date form whatever the desktop's locale: the number splits the date at "-".
    date->setDisplayFormat("yyyy-M-d");
    date->setCalendarPopup(true);
    starts = Choices(box, "", 0, 99);
    rooms = Choices(box, ServerText(kSection, "sTemp1"), 1, 10);
    batches = Choices(box, ServerText(kSection, "sTemp2"), 1, 100);
    grid->addWidget(new QLabel(Text("IDC_TICKETNUM_EXAMTIME"), box), 0, 0);
    grid->addWidget(date, 0, 1, 1, 2);
    grid->addWidget(new QLabel(Text("IDC_TICKETNUM_ROOM"), box), 1, 0);
    grid->addWidget(rooms, 1, 1, 1, 2);
    grid->addWidget(new QLabel(Text("IDC_TICKETNUM_EXAMBATCH"), box), 2, 0);
    grid->addWidget(batches, 2, 1, 1, 2);
    grid->addWidget(new QLabel(Text("IDC_TICKETNUM_FROM"), box), 3, 0);
    grid->addWidget(starts, 3, 1);
    grid->addWidget(new QLabel(Text("IDC_TICKETNUM_NUMBER"), box), 3, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(ExamOkCancel(this));
}

void CTicketNUMGenerateDlg::accept() {
    examDate = kt::ToCp936(date->text());
    // Rooms and batches start at 1, so the third entry, index 2, is room 3. The serials start at
    // 0, so their index is the serial itself. Changing a range in the constructor means changing
    // it here.
    room = rooms->currentIndex() + 1;
    batch = batches->currentIndex() + 1;
    firstSerial = starts->currentIndex();
    QDialog::accept();
}

bool NumberTickets(CTestClassesCommon& engine, const std::string& examDate, int room, int batch, int firstSerial) {
    CComboListCtrl* list = engine.list;
    const int rows = list->GetItemCount();
    if (rows == 0) return false;
    const ExamDateParts parts = SplitExamDate(examDate);
    const std::string table = engine.CurrentBatch();
    std::string failure;
    for (int row = 0; row < rows; ++row) {
        // Serials follow the rows: with a first serial of 5, rows 0, 1 and 2 get 5, 6 and 7.
        const std::string number = TicketNumber(parts, room, batch, firstSerial + row);
        list->SetItemText(row, kAtNumColumn, number);
        const std::string failed = engine.GetDatabase().UpdateAndReselect(table, "ATNum", number, "IDNum",
                                                                          list->GetItemText(row, kIdColumn));
        // Only the first failure is kept, so a database that refuses many rows is told once; the
        // remaining rows are still tried.
        if (failure.empty()) failure = failed;
    }
    CTestClassesCommon::Told(failure);
    // The loop left the database on its last reselect, so the whole batch is queried again before
    // the list is filled. A number the database refused disappears from the list here.
    engine.GetDatabase().Select(table);
    engine.FillList();
    return true;
}
