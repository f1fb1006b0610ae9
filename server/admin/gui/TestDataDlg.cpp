/*
 * Shows one batch of examinees in a filtered, editable list, takes new examinees through an entry
 * dialog, and registers the commands that open the three exam dialogs. OnAddExaminee runs the
 * entry dialog, whose accept gathers 16 texts; the row goes to the database first and into the
 * list only when the insert succeeded. One order of columns, from 0 for the ID number to 15 for
 * the source, is shared by the entry's results, the column widths, the choice columns and the
 * list. Texts are code page 936 in the engine and QString in the widgets, converted where they
 * cross.
 */
#include "server/admin/gui/TestDataDlg.h"

#include "server/admin/gui/TestAddmissionTicketDlg.h"
#include "server/admin/gui/TestScoreDlg.h"

#include "common/IniFile.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"
#include "server/core/gui/MainFrame.h"
#include "ui/ComboListCtrl.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const char* const kSection = "CTestDataDlg";
const char* const kEntry = "CEnterTakerInfoDlg";
constexpr int kColumns = 16;
constexpr int kWidths[kColumns] = {122, 61, 72, 62, 50, 68, 160, 38, 62, 62, 90, 100, 100, 60, 49, 61};
constexpr int kExamDataCommand = 32796;
constexpr int kScoreCommand = 32799;
constexpr int kTicketCommand = 1237;
// One date form whatever the desktop's locale: the ticket numbers split dates at "-".
const char* const kDateForm = "yyyy-M-d";

QString Text(const char* section, const std::string& key) { return kt::FromCp936(ServerText(section, key)); }

std::vector<std::string> LevelTexts() { return {"1", "2", "3", "4", "5"}; }
std::vector<std::string> Numbers(int count) {
    std::vector<std::string> numbers;
    for (int n = 0; n < count; ++n) numbers.push_back(std::to_string(n));
    return numbers;
}
// The keys count from 1, not from 0: prefix "From" with count 4 reads From1, From2, From3 and
// From4.
std::vector<std::string> Keys(const char* section, const char* prefix, int count) {
    std::vector<std::string> texts;
    for (int k = 1; k <= count; ++k) texts.push_back(ServerText(section, prefix + std::to_string(k)));
    return texts;
}
// How many EDU keys are read depends on the server's language; the entry dialog and the list's
// education column both ask here, so they offer the same number.
int EducationCount() { return g_nLanguage == 0 ? 11 : 8; }

void Fill(QComboBox* combo, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) combo->addItem(kt::FromCp936(text));
    if (combo->count() > 0) combo->setCurrentIndex(0);
}

QComboBox* List(QWidget* parent, const std::vector<std::string>& texts, bool sorted = false) {
    auto* combo = new QComboBox(parent);
    Fill(combo, texts);
    if (sorted) {
        combo->model()->sort(0);
        // Sorting moves the items, and the current one moves with them, so the first item has to
        // be chosen again after the sort.
        combo->setCurrentIndex(0);
    }
    return combo;
}

// A date field holds no date until one is chosen: at today's date, a field left as it was stored
// today as the examinee's date of birth. The earliest date stands for none.
const QDate kNoDate(1900, 1, 1);

// The calendar of a field without a date opens on a month near the dates it is for.
class CalendarPage : public QObject {
public:
    // Being a child of the date field, the filter is deleted with it and needs no other owner.
    CalendarPage(QDateEdit* date, int yearsBack) : QObject(date), m_date(date), m_yearsBack(yearsBack) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // A field that already holds a date keeps the calendar's own page. Without one, a field
        // with yearsBack 30 opens on the present month 30 years ago, instead of January 1900.
        if (event->type() == QEvent::Show && m_date->date() == kNoDate) {
            const QDate near = QDate::currentDate().addYears(-m_yearsBack);
            m_date->calendarWidget()->setCurrentPage(near.year(), near.month());
        }
        // False lets the show event go on to the calendar; the filter only turns the page
        // beforehand.
        return false;
    }

private:
    QDateEdit* m_date;
    int m_yearsBack;
};

// The field shows a blank instead of kNoDate because Qt puts the special text in place of the
// minimum value, so the minimum and the date set here must both be kNoDate. The text is a space
// since Qt takes an empty special text as none at all.
QDateEdit* DatePicker(QWidget* parent, int yearsBack) {
    auto* date = new QDateEdit(parent);
    date->setDisplayFormat(kDateForm);
    date->setCalendarPopup(true);
    date->setMinimumDate(kNoDate);
    date->setSpecialValueText(" ");
    date->setDate(kNoDate);
    date->calendarWidget()->installEventFilter(new CalendarPage(date, yearsBack));
    return date;
}

std::string DateText(const QDateEdit* date) {
    return date->date() == kNoDate ? std::string() : kt::ToCp936(date->date().toString(kDateForm));
}

QLineEdit* Digits(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    return edit;
}

std::string Cp936(const QString& text) { return kt::ToCp936(text); }


}  // namespace

CEnterTakerInfoDlg::CEnterTakerInfoDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text(kEntry, "TITLE"));
    auto* box = new QGroupBox(Text(kEntry, "IDC_TEST_TAKERINFO_INFO"), this);
    auto* grid = new QGridLayout(box);
    id = new QLineEdit(box);
    name = new QLineEdit(box);
    occupation = new QComboBox(box);
    // The occupation can also be typed, so an unreadable occupation file leaves an empty list but
    // still a usable field.
    occupation->setEditable(true);
    CIniFile occupations;
    if (ReadOccupationFile(occupations)) Fill(occupation, OccupationNames(occupations));
    level = List(box, LevelTexts());
    sex = List(box, {ServerText(kEntry, "MALE"), ServerText(kEntry, "FEMALE")});
    birth = DatePicker(box, 30);
    company = new QLineEdit(box);
    service = List(box, Numbers(40));
    education = List(box, Keys(kEntry, "EDU", EducationCount()), true);
    oversea = List(box, {"000", "001"}, true);
    started = DatePicker(box, 0);
    sameCertificate = Digits(box);
    formerCertificate = Digits(box);
    formerOccupation = new QLineEdit(box);
    formerLevel = List(box, LevelTexts());
    source = List(box, Keys(kEntry, "From", 4));
    const std::pair<const char*, QWidget*> fields[] = {
        {"IDC_TEST_TAKERINFO_ID", id},           {"IDC_TEST_TAKERINFO_NAME", name},
        {"IDC_TEST_TAKERINFO_PRO", occupation},  {"IDC_TEST_TAKERINFO_LEVEL", level},
        {"IDC_TEST_TAKERINFO_GENDER", sex},      {"IDC_TEST_TAKERINFO_BIRTHDAY", birth},
        {"IDC_TEST_TAKERINFO_UNIT", company},    {"IDC_TEST_TAKERINFO_SERVERTIME", service},
        {"IDC_TEST_TAKERINFO_EDUCATION", education}, {"IDC_TEST_TAKERINFO_GOBROAD", oversea},
        {"IDC_TEST_TAKERINFO_BEGIN", started},   {"IDC_TEST_TAKERINFO_CID", sameCertificate},
        {"IDC_TEST_TAKERINFO_OID", formerCertificate}, {"IDC_TEST_TAKERINFO_OPRO", formerOccupation},
        {"IDC_TEST_TAKERINFO_OLEVEL", formerLevel}, {"IDC_TEST_TAKERINFO_FROM", source},
    };
    // Two fields stand in each grid row, every one with its label on its left. Field 5, the birth
    // date, gets row 5 / 2 = 2 and the right-hand pair: label in column 2, field in column 3.
    int i = 0;
    for (const auto& [key, field] : fields) {
        grid->addWidget(new QLabel(Text(kEntry, key), box), i / 2, (i % 2) * 2);
        grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    LayOutEntry(this, box);
}

void CEnterTakerInfoDlg::accept() {
    // A missing name or ID number has been told by the check; returning without the base accept
    // keeps the dialog open with what was typed, and results stays as it was.
    if (!NameAndIdGiven(Cp936(name->text()), Cp936(id->text()))) return;
    // The position in this array is the column in the table and in the list, so a text moved here
    // lands in another column without any error.
    results = {Cp936(id->text()),          Cp936(name->text()),
               Cp936(occupation->currentText()), Cp936(level->currentText()),
               Cp936(sex->currentText()),  DateText(birth),
               Cp936(company->text()),     Cp936(service->currentText()),
               Cp936(education->currentText()), Cp936(oversea->currentText()),
               DateText(started),          Cp936(sameCertificate->text()),
               Cp936(formerCertificate->text()), Cp936(formerOccupation->text()),
               Cp936(formerLevel->currentText()), Cp936(source->currentText())};
    occupationIndex = occupation->currentIndex();
    QDialog::accept();
}

// Being const at namespace scope, this table is private to its source, which is why the score
// dialog can have one of the same name.
const CExamListDlg::Captions kCaptions = {
    kSection,        "IDD_TEST_DATA_NO",    "IDC_TEST_ADDTEST",       "IDC_TEST_DELTEST",
    "IDD_TEST_DATA_STDMANG", "IDC_TEST_ADDTAKERSINFO", "IDC_TEST_DELTAKERSINFO", "IDC_TEST_EXPORTDATA",
    "IDC_TEST_IMPORTDATA",   "IDC_TEST_PRINTPREVIWEEXCEL", "IDC_TEST_PRINTEXCEL"};

// The last argument of the base is the key column, here 0, the ID number. The two filter boxes are
// made before Start because Start is handed their pointers.
CTestDataDlg::CTestDataDlg(QWidget* parent) : CExamListDlg(parent, kCaptions, 1179, 0) {
    m_levels = new QComboBox(this);
    m_occupations = new QComboBox(this);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(Text(kSection, "IDD_TEST_DATA_PRO"), this));
    filters->addWidget(m_occupations, 1);
    filters->addWidget(new QLabel(Text(kSection, "IDD_TEST_DATA_LEVEL"), this));
    filters->addWidget(m_levels, 1);
    m_layout->addLayout(filters);
    Start(SCHEMA_EXAMINEE, m_occupations, m_levels, kWidths);

    CComboListCtrl* list = List();
    // Typed text in the two certificate columns and in the years of service is limited to digits.
    for (int c : {11, 12, 7}) list->SetValidChars(c, "0123456789");
    list->SetValidChars(9, "01");
    // These are the columns for which OnFillChoices has a case; a column marked here without a
    // case there would open an empty list.
    for (int c : {2, 3, 4, 7, 8, 9, 14, 15}) list->SetChoiceColumn(c, true);
    list->SetComboVScroll(true);
    // The entry for all levels comes first, so the index of every other entry equals its level:
    // index 3 is level "3".
    m_levels->addItem(Text(kSection, "AllLevel"));
    for (const std::string& level : LevelTexts()) m_levels->addItem(kt::FromCp936(level));
    m_levels->setCurrentIndex(0);
    resize(900, 560);
}

void CTestDataDlg::OnAddExaminee() {
    CEnterTakerInfoDlg entry(this);
    const bool ok = runEntry ? runEntry(entry) : entry.exec() == QDialog::Accepted;
    if (!ok) return;
    const std::vector<std::string> values(entry.results.begin(), entry.results.end());
    // A refused insert has been told by Told, and the list stays without the row, in step with the
    // table.
    if (!CTestClassesCommon::Told(Engine().GetDatabase().Insert(Engine().CurrentBatch(), values))) return;
    // Shown at the end even when the filters would hide it.
    const int row = List()->InsertItem(List()->GetItemCount(), values[0]);
    for (int c = 1; c < kColumns; ++c) List()->SetItemText(row, c, values[size_t(c)]);
}

// Called when a choice cell needs its items. The choices are emptied first, so a column without a
// case, or a call while the focus is elsewhere, offers nothing left from the column before.
void CTestDataDlg::OnFillChoices(int column, std::vector<std::string>& choices) {
    choices.clear();
    if (!FocusInList()) return;
    switch (column) {
    case 2: {
        CIniFile occupations;
        // The file is read again at each call, so changed occupations show without reopening the
        // dialog; an unreadable file leaves the choices empty.
        if (ReadOccupationFile(occupations)) choices = OccupationNames(occupations);
        break;
    }
    case 3: case 14: choices = LevelTexts(); break;
    case 4: choices = {ServerText(kSection, "MALE"), ServerText(kSection, "FEMALE")}; break;
    case 7: choices = Numbers(40); break;
    // The texts come from this dialog's own section, not from the entry dialog's, and keep the
    // order of their keys, while the entry dialog sorts its list.
    case 8: choices = Keys(kSection, "EDU", EducationCount()); break;
    case 9: choices = {"000", "001"}; break;
    case 15: choices = Keys(kSection, "From", 4); break;
    default: break;
    }
}

// Run before each preview and print, because the subtitle holds the filter texts as they stand at
// that moment: the two captions, each followed by the text of its filter.
void CTestDataDlg::PrepareJob() {
    m_job.SetList(List());
    m_job.SetTitle(ServerText(kSection, "TestTakersList"));
    m_job.SetSubtitle(ServerText(kSection, "TypeofWork") + Cp936(m_occupations->currentText()) +
                      ServerText(kSection, "Level") + Cp936(m_levels->currentText()));
    m_job.Reset(m_job.Info());
}

void CTestDataDlg::OnPreview() {
    if (askSetup) {
        if (!askSetup()) return;
    } else {
        // The set-up works on the job's own printer, so the chosen page is the one that the
        // preview uses. Cancelling returns before PrepareJob and leaves title and subtitle alone.
        QPageSetupDialog setup(m_job.Info().printer.get(), this);
        if (setup.exec() != QDialog::Accepted) return;
    }
    PrepareJob();
    ShowPreview(m_job);
}

void CTestDataDlg::OnPrint() {
    PrepareJob();
    m_job.Print();
}

// Each command builds its dialog on the stack and runs it modally, so it is gone when the command
// ends. The main frame is read when the command runs, so it need not exist yet at registration.
void RegisterExamDataCommands(CServerDoc& document) {
    document.RegisterCommand(kExamDataCommand, [] {
        CTestDataDlg dialog(g_pMainFrame);
        dialog.exec();
    });
    document.RegisterCommand(kTicketCommand, [] {
        CTestAddmissionTicketDlg dialog(g_pMainFrame);
        dialog.exec();
    });
    document.RegisterCommand(kScoreCommand, [] {
        CTestScoreDlg dialog(g_pMainFrame);
        dialog.exec();
    });
}
