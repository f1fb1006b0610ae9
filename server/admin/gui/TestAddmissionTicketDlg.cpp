/*
 * Edits the ticket holders of an exam batch through two dialogs: a small entry form for one
 * holder, and the list dialog that stores holders, numbers their tickets and prints them. Changes
 * go to the batch's table through the shared engine, and the list either gets the one new row or
 * is refilled from the table. Columns are addressed by bare index throughout, so the widths, the
 * read-only and choice columns, the value order of a new holder and the column sets in OnUpdate
 * must change together. One print job object serves both preview and print and keeps its settings
 * between them.
 */
#include "server/admin/gui/TestAddmissionTicketDlg.h"

#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/admin/gui/TicketNUMGenerateDlg.h"
#include "server/core/ServerGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const char* const kSection = "CTestAddmissionTicketDlg";
const char* const kEntry = "CEnterTicketDataDlg";
constexpr int kColumns = 19;
// One width per column, in the same column order that FillChoices, OnAddHolder and OnUpdate use by
// number.
constexpr int kWidths[kColumns] = {40, 60, 120, 120, 180, 120, 80, 80, 80, 80, 80, 150, 150, 150, 150, 150, 150, 150, 80};
// Column 3 holds the ID number: OnAddHolder puts the entry dialog's fourth result there.
constexpr int kKeyColumn = 3;

const CExamListDlg::Captions kCaptions = {
    kSection, "IDC_TICKET_ADMSNTKT_BATCH", "IDC_TICKET_ADDTICKET", "IDC_TICKET_DELTICKET",
    "IDC_TICKET_ADMSNTKT_PERMITMANG", "IDC_TICKET_ADDTAKERTICKET", "IDC_TICKET_DELTAKERTICKET",
    "IDC_TICKET_EXPORTTAKERTICKET", "IDC_TICKET_IMPORTTAKERTICKET", "IDC_TICKET_PREVIEW", "IDC_TICKET_PRINTTICKET"};

QString Text(const char* section, const std::string& key) { return kt::FromCp936(ServerText(section, key)); }
std::string Cp936(const QString& text) { return kt::ToCp936(text); }

std::vector<std::string> Educations(const char* section) {
    std::vector<std::string> texts;
    // The number of texts follows the language: EDU1 to EDU11 when g_nLanguage is 0, EDU1 to EDU8
    // otherwise.
    for (int k = 1; k <= (g_nLanguage == 0 ? 11 : 8); ++k) texts.push_back(ServerText(section, "EDU" + std::to_string(k)));
    return texts;
}

// A drop-down list of the texts, sorted when asked, its first entry chosen.
QComboBox* Sorted(QWidget* parent, const std::vector<std::string>& texts, bool sorted, bool editable = false) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable);
    for (const std::string& text : texts) combo->addItem(kt::FromCp936(text));
    // Sorting has to come before the choice below, so that index 0 is the first text in sorted
    // order and not the first one passed in.
    if (sorted) combo->model()->sort(0);
    if (combo->count() > 0) combo->setCurrentIndex(0);
    return combo;
}

const std::vector<std::string> kLevels = {"1", "2", "3", "4", "5"};

}  // namespace

CEnterTicketDataDlg::CEnterTicketDataDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text(kEntry, "TITLE"));
    auto* box = new QGroupBox(Text(kEntry, "IDC_TICKET_ADDTICKET_PERMITDATA"), this);
    auto* grid = new QGridLayout(box);
    name = new QLineEdit(box);
    sex = Sorted(box, {ServerText(kEntry, "MALE"), ServerText(kEntry, "FEMALE")}, true);
    ticketNumber = new QLineEdit(box);
    id = new QLineEdit(box);
    unit = new QLineEdit(box);
    CIniFile occupations;
    // An unreadable occupation file gives an empty drop-down; the dialog still opens and the
    // occupation result is then an empty text.
    occupation = Sorted(box, ReadOccupationFile(occupations) ? OccupationNames(occupations) : std::vector<std::string>(), false);
    level = Sorted(box, kLevels, true);
    education = Sorted(box, Educations(kEntry), true);
    const auto label = [&](const char* key) { return new QLabel(Text(kEntry, key), box); };
    grid->addWidget(label("IDC_TICKET_ADDTICKET_NAME"), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(label("IDC_TICKET_ADDTICKET_GENDER"), 0, 2);
    grid->addWidget(sex, 0, 3);
    grid->addWidget(label("IDC_TICKET_ADDTICKET_PERMITNO"), 1, 0);
    grid->addWidget(ticketNumber, 1, 1, 1, 3);
    grid->addWidget(label("IDC_TICKET_ADDTICKET_ID"), 2, 0);
    grid->addWidget(id, 2, 1, 1, 3);
    grid->addWidget(label("IDC_TICKET_ADDTICKET_UNIT"), 3, 0);
    grid->addWidget(unit, 3, 1, 1, 3);
    grid->addWidget(label("IDC_TICKET_ADDTICKET_TYPE"), 4, 0);
    grid->addWidget(occupation, 4, 1, 1, 3);
    grid->addWidget(label("IDC_TICKET_ADDTICKET_LEVEL"), 5, 0);
    grid->addWidget(level, 5, 1);
    grid->addWidget(label("IDC_TICKET_ADDTICKET_EDUCATION"), 5, 2);
    grid->addWidget(education, 5, 3);
    LayOutEntry(this, box);
}

void CEnterTicketDataDlg::accept() {
    // A missing name or ID has been reported by the check itself; returning here keeps the dialog
    // open with everything typed so far.
    if (!NameAndIdGiven(Cp936(name->text()), Cp936(id->text()))) return;
    // The order is a contract with OnAddHolder, which picks these eight texts by index.
    results = {Cp936(name->text()), Cp936(sex->currentText()),        Cp936(ticketNumber->text()),
               Cp936(id->text()),   Cp936(unit->text()),              Cp936(occupation->currentText()),
               Cp936(level->currentText()), Cp936(education->currentText())};
    QDialog::accept();
}

CTestAddmissionTicketDlg::CTestAddmissionTicketDlg(QWidget* parent)
    : CExamListDlg(parent, kCaptions, 1240, kKeyColumn) {
    const auto text = [](const char* key) { return Text(kSection, key); };
    // The data the whole batch shares.
    auto* common = new QGroupBox(text("IDC_TICKET_ADMSNTKT_BATCHSET"), this);
    auto* grid = new QGridLayout(common);
    web = new QLineEdit(common);
    site = new QLineEdit(common);
    phone = new QLineEdit(common);
    std::vector<std::string> offices;
    for (int n = 1; n <= 10; ++n) offices.push_back(ServerText(kSection, "RegOffice") + std::to_string(n));
    // Sorted, and editable so that an office outside the ten listed can be typed; OnUpdate takes
    // the current text, not the index.
    m_offices = Sorted(common, offices, true, true);
    m_categories =
        Sorted(common, {ServerText(kSection, "TheoryOperate"), ServerText(kSection, "LangTest")}, true, true);
    auto* updateCommon = new QPushButton(text("IDC_TICKET_UPDATECOMMONDATA"), common);
    const std::pair<const char*, QWidget*> fields[] = {
        {"IDC_TICKET_ADMSNTKT_WEBSITE", web},    {"IDC_TICKET_ADMSNTKT_TYPE", m_categories},
        {"IDC_TICKET_ADMSNTKT_LOCAL", site},     {"IDC_TICKET_ADMSNTKT_PHONE", phone},
        {"IDC_TICKET_ADMSNTKT_UNIT", m_offices},
    };
    int i = 0;
    for (const auto& [key, field] : fields) {
        // Two fields share a grid row, each as a label and its widget: i = 3 gives row 1, with the
        // label in column 2 and the widget in column 3.
        grid->addWidget(new QLabel(text(key), common), i / 2, (i % 2) * 2);
        grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // The fifth field, i = 4, takes columns 0 and 1 of row 2, which leaves column 3 there for the
    // button.
    grid->addWidget(updateCommon, 2, 3);

    // The three exams' times and places.
    auto* times = new QHBoxLayout;
    // Ties each exam's widgets to its captions and to the command number that OnUpdate switches
    // on; a new number here needs a case there.
    const struct {
        ExamTime* exam;
        const char* timeKey;
        const char* placeKey;
        const char* updateKey;
        int command;
    } exams[] = {{&theory, "IDC_TICKET_ADMSNTKT_THEORYTIME", "IDC_TICKET_ADMSNTKT_THEORYLOCAL", "IDC_TICKET_UPDATETTEST", 1249},
                 {&practical, "IDC_TICKET_ADMSNTKT_OPERATETIME", "IDC_TICKET_ADMSNTKT_OPERATELOCAL", "IDC_TICKET_UPDATEPTEST", 1257},
                 {&foreign, "IDC_TICKET_ADMSNTKT_FOREIGNTIME", "IDC_TICKET_ADMSNTKT_FOREIGNLOCAL", "IDC_TICKET_UPDATEFLTEST", 1258}};
    for (const auto& e : exams) {
        auto* group = new QGroupBox(text(e.timeKey), this);
        auto* form = new QGridLayout(group);
        // Fixed forms whatever the desktop's locale: the ticket numbers split dates at "-" and the
        // time value ends at the last ":".
        e.exam->date = new QDateEdit(QDate::currentDate(), group);
        e.exam->date->setDisplayFormat("yyyy-M-d");
        e.exam->date->setCalendarPopup(true);
        e.exam->time = new QTimeEdit(QTime::currentTime(), group);
        e.exam->time->setDisplayFormat("H:mm:ss");
        e.exam->place = new QLineEdit(group);
        auto* update = new QPushButton(text(e.updateKey), group);
        form->addWidget(e.exam->date, 0, 0);
        form->addWidget(e.exam->time, 0, 1);
        form->addWidget(new QLabel(text(e.placeKey), group), 1, 0);
        form->addWidget(e.exam->place, 1, 1);
        form->addWidget(update, 2, 1);
        // A copy for the lambda to hold: e refers into the local array, which is gone once the
        // constructor returns, long before a click.
        const int command = e.command;
        connect(update, &QPushButton::clicked, this, [this, command] { OnUpdate(command); });
        times->addWidget(group);
    }
    connect(updateCommon, &QPushButton::clicked, this, [this] { OnUpdate(1266); });
    // Inserted at 1 and then 2, so the common box follows the base layout's first item and the
    // exam times come right after the box.
    m_layout->insertWidget(1, common);
    m_layout->insertLayout(2, times);

    auto* tools = new QHBoxLayout;
    auto* generate = new QPushButton(text("IDC_TICKET_GENERATENUM"), this);
    connect(generate, &QPushButton::clicked, this, &CTestAddmissionTicketDlg::OnGenerateNumbers);
    stubs = new QCheckBox(text("IDC_TICKET_ISSTUB"), this);
    stubs->setChecked(true);
    m_occupations = new QComboBox(this);
    tools->addWidget(generate);
    tools->addWidget(stubs);
    tools->addWidget(new QLabel(text("IDC_TICKET_ADMSNTKT_PRINTBYTYPE"), this));
    tools->addWidget(m_occupations, 1);
    m_layout->addLayout(tools);
    // The occupation combo is passed by pointer here, so it has to be created before this call.
    // The null stands for the level combo this dialog does not have.
    Start(SCHEMA_TICKET, m_occupations, nullptr, kWidths);

    CComboListCtrl* list = List();
    // Exactly the columns that OnUpdate writes for the whole batch: 5, 8, 10, 17 and 18 from the
    // common data, 11 to 16 from the three exams.
    for (int c : {5, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18}) list->SetReadOnlyColumn(c, true);
    // These four are the columns FillChoices has texts for; a column added here needs a case
    // there, or its choices come out empty.
    for (int c : {1, 6, 7, 9}) list->SetChoiceColumn(c, true);
    list->SetComboVScroll(true);
    resize(1100, 760);
}

void CTestAddmissionTicketDlg::FillChoices(int column, ChoiceList& choices) {
    // Cleared before the focus test, so that leaving early hands back no choices instead of those
    // of an earlier column.
    choices.clear();
    if (!FocusInList()) return;
    switch (column) {
    case 1: choices = {ServerText(kSection, "MALE"), ServerText(kSection, "FEMALE")}; break;
    case 6: {
        CIniFile occupations;
        // The file is read again on each request, so the choices follow its present content; if it
        // cannot be read they stay empty.
        if (ReadOccupationFile(occupations)) choices = OccupationNames(occupations);
        break;
    }
    case 7: choices = kLevels; break;
    case 9: choices = Educations(kSection); break;
    default: break;
    }
}

void CTestAddmissionTicketDlg::OnAddHolder() {
    CEnterTicketDataDlg entry(this);
    // When runEntry is set it takes the place of the modal run, and its false counts as a cancel.
    const bool ok = runEntry ? runEntry(entry) : entry.exec() == QDialog::Accepted;
    if (!ok) return;
    const std::vector<std::string>& r = entry.results;
    // The eight results go around columns 5 and 8, which belong to the common data and start as a
    // blank: r[5] lands in column 6, r[7] in column 9.
    std::vector<std::string> values = {r[0], r[1], r[2], r[3], r[4], " ", r[5], r[6], " ", r[7]};
    // Ten values grow to nineteen, one for each column; the nine new ones, columns 10 to 18, are
    // blanks as well.
    values.resize(kColumns, " ");
    // The table comes first: if it refuses the row, the user has been told and the list stays as
    // it was.
    if (!CTestClassesCommon::Told(Engine().GetDatabase().Insert(Engine().CurrentBatch(), values))) return;
    // The list shows empty cells where the table got a blank, and columns 10 to 18 are not set at
    // all. The row is appended without reading the table again.
    const std::vector<std::string> shown = {r[0], r[1], r[2], r[3], r[4], "", r[5], r[6], "", r[7]};
    const int row = List()->InsertItem(List()->GetItemCount(), shown[0]);
    for (int c = 1; c < int(shown.size()); ++c) List()->SetItemText(row, c, shown[size_t(c)]);
}

std::string CTestAddmissionTicketDlg::TimeValue(const QDateEdit* date, const QTimeEdit* time) {
    const std::string clock = Cp936(time->text());
    // Cuts the seconds off: 9:05:30 has its last colon at index 4 and becomes 9:05. A text without
    // a colon adds nothing after the blank.
    const size_t colon = clock.rfind(':');
    return Cp936(date->text()) + " " + (colon == std::string::npos ? std::string() : clock.substr(0, colon));
}

void CTestAddmissionTicketDlg::OnUpdate(int command) {
    // The two vectors run in parallel: values[i] is written to column columns[i], so both need the
    // same length and order.
    std::vector<int> columns;
    std::vector<std::string> values;
    switch (command) {
    case 1266:
        columns = {5, 8, 10, 17, 18};
        values = {Cp936(m_offices->currentText()), Cp936(site->text()), Cp936(m_categories->currentText()),
                  Cp936(web->text()), Cp936(phone->text())};
        break;
    case 1249: columns = {11, 12}; values = {TimeValue(theory.date, theory.time), Cp936(theory.place->text())}; break;
    case 1257:
        columns = {13, 14};
        values = {TimeValue(practical.date, practical.time), Cp936(practical.place->text())};
        break;
    case 1258: columns = {15, 16}; values = {TimeValue(foreign.date, foreign.time), Cp936(foreign.place->text())}; break;
    // An unknown command leaves before the table is touched.
    default: return;
    }
    // This reaches every row of the batch in the table, including rows a filter keeps out of the
    // list, and refills the list afterwards.
    Engine().SetColumnForAll(columns, values, int(columns.size()));
}

void CTestAddmissionTicketDlg::OnGenerateNumbers() {
    CTicketNUMGenerateDlg generator(this);
    const bool ok = runGenerator ? runGenerator(generator) : generator.exec() == QDialog::Accepted;
    if (!ok) return;
    // Runs only after an accepted dialog, with the date, room, batch and first serial read
    // straight from the generator's members.
    NumberTickets(Engine(), generator.examDate, generator.room, generator.batch, generator.firstSerial);
}

void CTestAddmissionTicketDlg::OnPreview() {
    // The job starts out with a null list and a preview may come before any print, so the list is
    // handed over here too.
    m_job.SetList(List());
    m_job.Reset(m_job.Info());
    ShowPreview(m_job);
}

void CTestAddmissionTicketDlg::OnPrint() {
    m_job.Reset(m_job.Info());
    if (!m_job.OnPreparePrinting(m_job.Info(), false, 1)) return;  // a cancelled print changes nothing
    // The job outlives this call, so list and layout mode are set only once the print is accepted;
    // PrintPages has to come after both.
    m_job.SetList(List());
    m_job.SetLayoutMode(stubs->isChecked() ? 1 : 0);
    m_job.PrintPages(m_job.Info());
}
