/*
 * Builds the dialogs that describe, list and pick fault files and fault templates, and the window
 * that shows how many faults of four kinds there are. Captions come from one section of the
 * language file, and the tables share the same setup and row filling. Strings are code page 936
 * bytes in the members and are converted where they enter or leave a widget. Where a dialog stores
 * a result, it does so just before accept(), so callers read it after the dialog was accepted. The
 * hint window instead stays modeless and registers itself with CLabFaultHint for as long as it
 * lives.
 */
#include "lab/view/gui/FaultFileDialogs.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// For widgets only. Code that needs the bytes, such as the gender text or the cells given to
// SetRow, asks g_LangMain directly.
QString FaultUploadText(const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark("FAULTFILEUPLOAD", key)); }

// Each pair holds a header and the least width of its column in pixels. The list starts without
// rows and belongs to the parent.
QTableWidget* MakeFaultList(QWidget* parent, const std::vector<std::pair<QString, int>>& columns) {
    auto* list = new QTableWidget(0, int(columns.size()), parent);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    for (int c = 0; c < int(columns.size()); ++c) {
        list->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[size_t(c)].first));
        // The English headers are longer than the widths laid out for the Chinese ones.
        const int header = list->horizontalHeader()->fontMetrics().horizontalAdvance(columns[size_t(c)].first) + kCellMargin;
        // The larger width wins: a header 95 pixels wide in a column laid out for 80 gives 95 plus
        // kCellMargin, while a short header leaves the 80.
        list->setColumnWidth(c, std::max(columns[size_t(c)].second, header));
    }
    return list;
}

// Call it once the rows are filled, since it measures the items present. Columns are only widened,
// so the laid-out widths remain the minimum.
void FitFaultListColumns(QTableWidget* list) {
    // The header and the cells can have different fonts, so each text is measured with its own.
    const QFontMetrics header = list->horizontalHeader()->fontMetrics();
    const QFontMetrics cells = list->fontMetrics();
    for (int c = 0; c < list->columnCount(); ++c) {
        int need = 0;
        if (const QTableWidgetItem* h = list->horizontalHeaderItem(c)) need = header.horizontalAdvance(h->text());
        for (int r = 0; r < list->rowCount(); ++r)
            if (const QTableWidgetItem* item = list->item(r, c)) need = std::max(need, cells.horizontalAdvance(item->text()));
        // Compared with the margin included: a widest text of 130 pixels widens a column of 120 to
        // 130 plus kCellMargin, and a column already that wide is left alone.
        if (need + kCellMargin > list->columnWidth(c)) list->setColumnWidth(c, need + kCellMargin);
    }
}

namespace {

// Only the reject side is connected here. Each dialog connects accepted itself, because some must
// store their fields before closing.
QDialogButtonBox* Buttons(QDialog* dialog, const char* okKey, const char* cancelKey) {
    auto* box = new QDialogButtonBox(dialog);
    box->addButton(FaultUploadText(okKey), QDialogButtonBox::AcceptRole)->setDefault(true);
    box->addButton(FaultUploadText(cancelKey), QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// The row must already exist, so callers set the row count first. Cells fill the columns from the
// left in the order given.
void SetRow(QTableWidget* list, int row, const std::vector<std::string>& cells) {
    for (int c = 0; c < int(cells.size()); ++c) {
        auto* item = new QTableWidgetItem(kt::FromCp936(cells[size_t(c)]));
        item->setTextAlignment(Qt::AlignCenter);
        // The table takes ownership of the item and deletes the one it replaces.
        list->setItem(row, c, item);
    }
}

}  // namespace

// ---- the student's upload form -------------------------------------------------------------------

CFaultClientFileUploadDlg::CFaultClientFileUploadDlg(QWidget* parent) : QDialog(parent) {
    // Matches the combo's first entry, so the member has a valid text before OnOK runs.
    m_genderText = g_LangMain.GetValueNoMark("FAULTFILEUPLOAD", "STUINFOMALE");
    setWindowTitle(FaultUploadText("TITLEUPLOADFAULTFILE"));
    auto* form = new QFormLayout(this);
    auto* tip = new QLabel(FaultUploadText("LABELCHECKTIP"), this);
    tip->setWordWrap(true);
    form->addRow(tip);
    m_gender = new QComboBox(this);
    m_gender->addItem(FaultUploadText("STUINFOMALE"));
    m_gender->addItem(FaultUploadText("STUINFOFEMALE"));
    m_gender->setCurrentIndex(0);
    // The defaults, the labels and m_edits share one index: name, number, test number, unit. OnOK
    // fills m_values in the same order, so a change to one array must be made in all.
    const QString defaults[4] = {FaultUploadText("EDITDEFAULTNAME"), QStringLiteral("098801"),
                                 QStringLiteral("k00012356"), FaultUploadText("EDITDEFAULTUNIT")};
    const char* labels[4] = {"LABELNAME", "LABELNO", "LABELTESTNO", "LABELUNIT"};
    for (size_t i = 0; i < m_edits.size(); ++i) {
        m_edits[i] = new QLineEdit(defaults[i], this);
        m_edits[i]->setMinimumWidth(220);
        form->addRow(FaultUploadText(labels[i]), m_edits[i]);
        // Puts the gender row directly below the name without giving it a place in m_edits.
        if (i == 0) form->addRow(FaultUploadText("LABELGENDER"), m_gender);
    }
    QDialogButtonBox* box = Buttons(this, "LABELFINISH", "LABELCANCEL");
    connect(box, &QDialogButtonBox::accepted, this, &CFaultClientFileUploadDlg::OnOK);
    form->addRow(box);
}

// The fields are copied only here, so cancelling leaves m_values and m_genderText as they were.
void CFaultClientFileUploadDlg::OnOK() {
    for (size_t i = 0; i < m_edits.size(); ++i) m_values[i] = kt::ToCp936(m_edits[i]->text());
    // Combo index 0 is male, in the order the constructor added the entries. The stored word is
    // the language file's own, not a code.
    m_genderText = g_LangMain.GetValueNoMark("FAULTFILEUPLOAD", m_gender->currentIndex() == 0 ? "STUINFOMALE" : "STUINFOFEMALE");
    accept();
}

// ---- the template's description ------------------------------------------------------------------

CFaultTempFileUploadDlg::CFaultTempFileUploadDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(FaultUploadText("TITLEUPLOADFAULTTEMPLATE"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(FaultUploadText("LABELFAULTTEMPLATEDESC"), this));
    m_edit = new QLineEdit(this);
    m_edit->setMinimumWidth(320);
    layout->addWidget(m_edit);
    QDialogButtonBox* box = Buttons(this, "BTNOK", "BTNCANCEL");
    connect(box, &QDialogButtonBox::accepted, this, &CFaultTempFileUploadDlg::OnOK);
    layout->addWidget(box);
}

// Sets the member as well as the box, so the description is right even if the dialog is never
// accepted.
void CFaultTempFileUploadDlg::SetDescription(const std::string& text) {
    m_description = text;
    m_edit->setText(kt::FromCp936(text));
}

void CFaultTempFileUploadDlg::OnOK() {
    m_description = kt::ToCp936(m_edit->text());
    accept();
}

// ---- the students' fault files ---------------------------------------------------------------------

CFaultFileDlg::CFaultFileDlg(QWidget* parent, std::string root) : QDialog(parent), m_root(std::move(root)) {
    setWindowTitle(FaultUploadText("TITLEOPENFAULTFILE"));
    resize(1080, 480);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(FaultUploadText("LABELSELECTFAULTTEMP"), this));
    m_combo = new QComboBox(this);
    m_combo->setMinimumWidth(200);
    top->addWidget(m_combo);
    m_description = new QLabel(this);
    top->addWidget(m_description, 1);
    layout->addLayout(top);
    // The column order must match the cells that SelectTemplate passes to SetRow.
    m_list = MakeFaultList(this, {{FaultUploadText("LABELTESTNO"), 200}, {FaultUploadText("LABELNAME"), 80},
                               {FaultUploadText("LABELGENDER"), 60}, {FaultUploadText("LABELNO"), 120},
                               {FaultUploadText("LABELUNIT"), 200}, {FaultUploadText("LABELFILENAME"), 120},
                               {FaultUploadText("LABELTOTAL"), 120}, {FaultUploadText("LABELSCORE"), 120}});
    layout->addWidget(m_list, 1);
    QDialogButtonBox* box = Buttons(this, "BTNOPEN", "BTNCLOSE");
    connect(box, &QDialogButtonBox::accepted, this, &CFaultFileDlg::OnOpen);
    layout->addWidget(box);

    m_folders = ListFaultTemplateFolders(m_root);
    for (const tag_FaultTemplateFolder& f : m_folders) m_combo->addItem(kt::FromCp936(f.name));
    // Connected after the combo is filled, so adding the entries does not list any files.
    connect(m_combo, &QComboBox::currentIndexChanged, this, &CFaultFileDlg::SelectTemplate);
    m_combo->setCurrentIndex(0);
    // The first addItem already made index 0 current, so setCurrentIndex(0) sends no signal and
    // the first listing needs this direct call. Without folders the range check in SelectTemplate
    // returns at once.
    SelectTemplate(0);
}

QString CFaultFileDlg::DescriptionText() const { return m_description->text(); }

void CFaultFileDlg::SelectTemplate(int index) {
    // The combo reports -1 when it has no current entry.
    if (index < 0 || index >= int(m_folders.size())) return;
    m_description->setText(kt::FromCp936(m_folders[size_t(index)].description));
    const std::vector<tag_FaultFileRow> rows = ListFaultFiles(m_root, m_folders[size_t(index)], m_folders);
    // Going through zero rows drops the old items and the selection, so OnOpen cannot take a row
    // chosen under the previous template.
    m_list->setRowCount(0);
    m_paths.clear();
    m_list->setRowCount(int(rows.size()));
    // Left as bytes because SetRow does the conversion.
    const std::string damaged = g_LangMain.GetValueNoMark("FAULTFILEUPLOAD", "LABELDAMAGED");
    for (int r = 0; r < int(rows.size()); ++r) {
        const tag_FaultFileRow& row = rows[size_t(r)];
        const tag_FaultFileHeaderFields& h = row.header;
        // Damaged files get an entry too, which keeps m_paths[r] the path of table row r.
        m_paths.push_back(row.path);
        // A damaged file shows only the damaged text in the first column and its title in the
        // sixth; its header fields are left out.
        if (row.damaged)
            SetRow(m_list, r, {damaged, {}, {}, {}, {}, row.fileTitle, {}, {}});
        else
            SetRow(m_list, r, {h.testNumber, h.studentName, h.gender, h.studentNumber, h.unit, row.fileTitle,
                               std::to_string(h.total), std::to_string(h.score)});
    }
}

// Without a selection the dialog is still accepted, with an empty m_result, so the caller must
// test for that.
void CFaultFileDlg::OnOpen() {
    const QList<QTableWidgetSelectionRange> ranges = m_list->selectedRanges();
    // Single selection of whole rows means that the first range's top row is the chosen one.
    const int row = ranges.isEmpty() ? -1 : ranges.front().topRow();
    m_result = row >= 0 && row < int(m_paths.size()) ? m_paths[size_t(row)] : std::string();
    accept();
}

// ---- the server's templates ------------------------------------------------------------------------

CFaultTemplateDlg::CFaultTemplateDlg(QWidget* parent, std::string folder) : QDialog(parent), m_folder(std::move(folder)) {
    setWindowTitle(FaultUploadText("TITLEOPENFAULTTEMPFILE"));
    resize(540, 360);
    auto* layout = new QVBoxLayout(this);
    m_list = MakeFaultList(this, {{FaultUploadText("LABELFILENAME"), 120},
                               {FaultUploadText("LABELREMARK"), 290},
                               {FaultUploadText("LABELSIZE") + QStringLiteral("(Kb)"), 80}});
    layout->addWidget(m_list, 1);
    QDialogButtonBox* box = Buttons(this, "BTNOPEN", "BTNCLOSE");
    // Nothing is copied on accept here; the choice is held only by the list's selection.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
    ListTemplates();
}

void CFaultTemplateDlg::ListTemplates() {
    const std::vector<tag_FaultTemplateRow> rows = ListFaultTemplates(m_folder);
    const std::string damaged = g_LangMain.GetValueNoMark("FAULTFILEUPLOAD", "LABELDAMAGED");
    m_list->setRowCount(0);
    m_list->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const tag_FaultTemplateRow& row = rows[size_t(r)];
        // A damaged template keeps its file name and size; only the remark gives way to the
        // damaged text.
        SetRow(m_list, r, {row.fileName, row.damaged ? damaged : row.remark, row.sizeText});
        // SetRow centres each cell, so the size column is aligned after it. The item exists
        // because SetRow has just filled three cells.
        m_list->item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// ---- the fault hint window ---------------------------------------------------------------------------

CFaultInfoClient::CFaultInfoClient(QWidget* parent) : QDialog(parent) {
    setWindowTitle(FaultUploadText("TITLEFAULTHINT"));
    auto* layout = new QVBoxLayout(this);
    // This order, devices, links, parameters, sockets, is also the index order of m_edits and
    // m_counts.
    const struct {
        const char *group, *count, *desc;
    } kinds[4] = {{"LABELDEVICEFAULT", "LABELFAULTNUM", "LABELDEVICEFAULTDESC"},
                  {"LABELLINKFAULT", "LABELFAULTNUM", "LABELLINKFAULTDESC"},
                  {"LABELPARAMFAULT", "LABELFAULTNUM", "LABELPARAMFAULTDESC"},
                  {"LABELSOCKETFAULT", "LABELFAULTNUM", "LABELSOCKETFAULTDESC"}};
    for (size_t i = 0; i < 4; ++i) {
        auto* group = new QGroupBox(FaultUploadText(kinds[i].group), this);
        auto* grid = new QGridLayout(group);
        grid->addWidget(new QLabel(FaultUploadText(kinds[i].count), group), 0, 0);
        m_edits[i] = new QLineEdit(QStringLiteral("0"), group);
        m_edits[i]->setReadOnly(true);
        m_edits[i]->setMaximumWidth(80);
        grid->addWidget(m_edits[i], 0, 1);
        auto* desc = new QLabel(FaultUploadText(kinds[i].desc), group);
        desc->setWordWrap(true);
        grid->addWidget(desc, 1, 0, 1, 3);
        grid->setColumnStretch(2, 1);
        layout->addWidget(group);
    }
    auto* box = new QDialogButtonBox(this);
    box->addButton(FaultUploadText("BTNCLOSE"), QDialogButtonBox::AcceptRole);
    // Closing only hides the window; it stays registered and can be shown again with new counts.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::hide);
    layout->addWidget(box);
    setModal(false);
    CLabFaultHint::Install(this);
}

CFaultInfoClient::~CFaultInfoClient() {
    // Unregisters only itself: if another hint was installed since, that one stays.
    if (CLabFaultHint::Get() == this) CLabFaultHint::Install(nullptr);
}

// The parameters come last in the call but third in storage, to match the group boxes:
// SetCounts(1, 2, 3, 4) stores 1, 2, 4, 3. The fields change only at the next Refresh.
void CFaultInfoClient::SetCounts(int devices, int wires, int terminals, int params) { m_counts = {devices, wires, params, terminals}; }

void CFaultInfoClient::Refresh() {
    for (size_t i = 0; i < 4; ++i) m_edits[i]->setText(QString::number(m_counts[i]));
}

void CFaultInfoClient::ShowAndRefresh() {
    // The fields are filled before the window shows, so old counts do not appear first.
    Refresh();
    show();
    raise();
}

// Reads the fields, not m_counts: after SetCounts without Refresh it still gives the earlier
// numbers, or "0" four times if there was no Refresh yet.
std::array<QString, 4> CFaultInfoClient::ShownCounts() const {
    return {m_edits[0]->text(), m_edits[1]->text(), m_edits[2]->text(), m_edits[3]->text()};
}
