/*
 * Shows one batch of scores as an editable list of six columns and takes new rows through an entry
 * dialog. It builds on the same base as the examinee dialog but has no occupation or level filter,
 * and its key, the ID number, stands in column 1 behind the name. Adding and importing first ask
 * HasBatch, since both need a table to write to. A new row goes to the database first and is shown
 * only when the insert succeeded.
 */
#include "server/admin/gui/TestScoreDlg.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "server/core/ServerGlobals.h"
#include "ui/ComboListCtrl.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const char* const kSection = "CTestScoreDlg";
const char* const kEntry = "CEnterScoreDlg";
constexpr int kColumns = 6;
constexpr int kWidths[kColumns] = {62, 122, 84, 102, 240, 240};
// Must match the place of the ID number in the entry's results and in kWidths; the base gets it as
// the column that holds a row's key.
constexpr int kKeyColumn = 1;

QString Text(const char* section, const std::string& key) { return kt::FromCp936(ServerText(section, key)); }
std::string Cp936(const QString& text) { return kt::ToCp936(text); }

QComboBox* Scores(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    // The items run from 0 to 100, which makes 101 entries whose index equals the score; the first
    // one, 0, is chosen at the start.
    for (int score = 0; score <= 100; ++score) combo->addItem(QString::number(score));
    combo->setCurrentIndex(0);
    return combo;
}


}  // namespace

CEnterScoreDlg::CEnterScoreDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text(kEntry, "TITLE"));
    auto* box = new QGroupBox(Text(kEntry, "IDC_TESTSCORE_ADD_SCORE"), this);
    auto* grid = new QGridLayout(box);
    name = new QLineEdit(box);
    id = new QLineEdit(box);
    // Made in the order they stand, so that the Tab key reaches the theory score first.
    theoryScore = Scores(box);
    practicalScore = Scores(box);
    theoryInfo = new QLineEdit(box);
    practicalInfo = new QLineEdit(box);
    grid->addWidget(new QLabel(Text(kEntry, "IDC_TESTSCORE_ADD_NAME"), box), 0, 0);
    grid->addWidget(name, 0, 1, 1, 3);
    grid->addWidget(new QLabel(Text(kEntry, "IDC_TESTSCORE_ADD_ID"), box), 1, 0);
    grid->addWidget(id, 1, 1, 1, 3);
    grid->addWidget(new QLabel(Text(kEntry, "IDC_TESTSCORE_ADD_THEORY"), box), 2, 0);
    // Each score box takes one grid column, so both scores share row 2, while the text fields span
    // three columns to end at the same edge.
    grid->addWidget(theoryScore, 2, 1);
    grid->addWidget(new QLabel(Text(kEntry, "IDC_TESTSCORE_ADD_OPERATE"), box), 2, 2);
    grid->addWidget(practicalScore, 2, 3);
    grid->addWidget(new QLabel(Text(kEntry, "IDC_TESTSCORE_ADD_THEORYINFO"), box), 3, 0);
    grid->addWidget(theoryInfo, 3, 1, 1, 3);
    grid->addWidget(new QLabel(Text(kEntry, "IDC_TESTSCORE_ADD_OPERATEINFO"), box), 4, 0);
    grid->addWidget(practicalInfo, 4, 1, 1, 3);
    LayOutEntry(this, box);
}

void CEnterScoreDlg::accept() {
    // Only the ID number is demanded here; an empty name is accepted and stored as an empty text.
    // The early return keeps the dialog open with its entries.
    if (id->text().isEmpty()) {
        kt::MessageBox(ServerText("ExamLibMSG", "IDNUMNULL"));
        return;
    }
    // Each remark goes into the field of its own exam.
    results = {Cp936(name->text()),           Cp936(id->text()),         Cp936(theoryScore->currentText()),
               Cp936(practicalScore->currentText()), Cp936(theoryInfo->text()), Cp936(practicalInfo->text())};
    QDialog::accept();
}

const CExamListDlg::Captions kCaptions = {
    kSection,              "IDC_TESTSCORE_BATCH",         "IDC_TESTSCORE_ADD",       "IDC_TESTSCORE_DEL",
    "IDC_TESTSCORE_SCORE", "IDC_TESTSCORE_ADDTAKERSCORE", "IDC_TESTSCORE_DELTAKERSSCORE",
    "IDC_TESTSCORE_EXPORTDATA", "IDC_TESTSCORE_IMPORTDATA", "IDC_TESTSCORE_PREVIEW", "IDC_TESTSCORE_PRINTEXCEL"};

CTestScoreDlg::CTestScoreDlg(QWidget* parent) : CExamListDlg(parent, kCaptions, 1233, kKeyColumn) {
    // The two null pointers stand for the occupation and level filters, which this list does not
    // have.
    Start(SCHEMA_SCORE, nullptr, nullptr, kWidths);
    // Columns 2 and 3 are the theory and practical score; cells edited in the list take digits
    // only, as the entry dialog offers only numbers.
    List()->SetValidChars(2, "0123456789");
    List()->SetValidChars(3, "0123456789");
    resize(900, 520);
}

// Tells "newtable" itself, so callers just return on false. A filled box is not enough: the engine
// must also name a current batch. The cast is needed because Engine is called on a non-const
// dialog, though the check changes nothing.
bool CTestScoreDlg::HasBatch() const {
    if (Batches()->count() > 0 && !const_cast<CTestScoreDlg*>(this)->Engine().CurrentBatch().empty()) return true;
    kt::MessageBox(ServerText(kSection, "newtable"));
    return false;
}

namespace {
// The score files' filter heading: the export text and "Worksheet Files".
std::string FileCaption() { return ServerText(kSection, "OpenExportDlg") + " Worksheet Files"; }
}  // namespace

// The empty path makes the engine ask for a file. The headers written here are the captions by
// which an import finds its columns again.
void CTestScoreDlg::OnExport() { Engine().ExportWorkbook(FileCaption(), m_headers, kColumns, {}); }

void CTestScoreDlg::OnImport() {
    if (!HasBatch()) return;
    Engine().ImportWorkbook(FileCaption(), m_headers, kColumns, {});
}

// With no filters to name, the subtitle is a fixed text, unlike the examinee list's. Preview and
// print both come through here, so they show the same job.
void CTestScoreDlg::PrepareJob() {
    m_job.SetList(List());
    m_job.SetTitle(ServerText(kSection, "Scorelist"));
    m_job.SetSubtitle(ServerText(kSection, "Typeofwork"));
    m_job.Reset(m_job.Info());
}

void CTestScoreDlg::OnPreview() {
    PrepareJob();
    ShowPreview(m_job);
}

void CTestScoreDlg::OnPrint() {
    PrepareJob();
    m_job.Print();
}

void CTestScoreDlg::OnAddScore() {
    if (!HasBatch()) return;
    CEnterScoreDlg entry(this);
    const bool ok = runEntry ? runEntry(entry) : entry.exec() == QDialog::Accepted;
    if (!ok) return;
    // The results are already in the order of the table's columns and go in unchanged. When the
    // insert is refused, the list stays as it was.
    if (!CTestClassesCommon::Told(Engine().GetDatabase().Insert(Engine().CurrentBatch(), entry.results))) return;
    const int row = List()->InsertItem(List()->GetItemCount(), entry.results[0]);
    for (int c = 1; c < kColumns; ++c) List()->SetItemText(row, c, entry.results[size_t(c)]);
}
