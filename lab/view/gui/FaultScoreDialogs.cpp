/*
 * Shows the fault rows, choices and totals worked out from a lab model, in one window for viewing
 * a result and in another for editing scores. Both windows build their three tabs and fill their
 * tables through the same helpers, which turn code page 936 text into QString. The check window
 * loads its sheet once and later swaps just the parameter rows when another device is chosen. In
 * the setting window, handlers pass each change to the settings object and then read rows and
 * totals back from it. That window keeps a copy of the shown rows, and table row r must stay entry
 * r of that copy.
 */
#include "lab/view/gui/FaultScoreDialogs.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/model/LabModelHost.h"
#include "lab/view/gui/FaultFileDialogs.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// Returns the language file text unconverted, in code page 936. The sheet functions of the model
// side take this function itself as their source of texts, so its signature matters to them too.
std::string FaultInfoText(const char* key) { return g_LangMain.GetValueNoMark("FAULTINFO", key); }

namespace {

QString Info(const char* key) { return kt::FromCp936(FaultInfoText(key)); }

// The three tabs of lists; the third page has the device choice above its list.
QComboBox* AddListTabs(QTabWidget* tabs, std::array<QTableWidget*, 3>& lists,
                       const std::vector<std::pair<QString, int>> (&columns)[3]) {
    // The tab order is fixed: the index of a page is also the index of its list and, in the
    // setting window, of its rows in m_rows.
    const char* tabKeys[3] = {"TABITEMDEVICE", "TABITEMLINK", "TABITEMPARAM"};
    QComboBox* combo = nullptr;
    for (int t = 0; t < 3; ++t) {
        lists[size_t(t)] = MakeFaultList(tabs, columns[t]);
        QWidget* page = lists[size_t(t)];
        // The first two lists are pages themselves. The third shares a page with the combo, so the
        // list, first made as a child of the tabs, moves under that page.
        if (t == 2) {
            page = new QWidget(tabs);
            auto* v = new QVBoxLayout(page);
            combo = new QComboBox(page);
            v->addWidget(combo);
            lists[2]->setParent(page);
            v->addWidget(lists[2]);
        }
        tabs->addTab(page, kt::FromCp936(FaultInfoText(tabKeys[t])));
    }
    return combo;
}

// Column 0..n-1 of the rows; only `editable` (if any) can be edited in place.
void FillList(QTableWidget* list, const std::vector<tag_FaultSheetRow>& rows, int editable = -1) {
    // Setting items emits cellChanged. Unblocked, a refill of the parameter list would run
    // OnParamCellChanged, which refills the list again.
    const QSignalBlocker block(list);
    // Going through zero rows drops the old items and their selection, even when the new row count
    // equals the old one.
    list->setRowCount(0);
    list->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < list->columnCount(); ++c) {
            // Each row must bring at least as many cells as the list has columns, since
            // columnCount alone bounds c: a list of seven columns reads cells 0 to 6.
            auto* item = new QTableWidgetItem(kt::FromCp936(rows[size_t(r)].cells[size_t(c)]));
            item->setTextAlignment(Qt::AlignCenter);
            // The default -1 matches no column, so every item loses its edit flag. With 2, the
            // items of column 2 keep it.
            if (c != editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            list->setItem(r, c, item);
        }
    // Has to follow the loop, because the cell texts decide whether a column needs widening.
    FitFaultListColumns(list);
}

QLineEdit* ReadOnlyBox(QWidget* parent) {
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setReadOnly(true);
    box->setMaximumWidth(70);
    return box;
}

QString Colon(const char* key) { return Info(key) + QStringLiteral(":"); }

}  // namespace

// ---- the student's check ------------------------------------------------------------------------------

CFaultCheckDlg::CFaultCheckDlg(CEDeviceLabModel* model, QWidget* parent) : QDialog(parent), m_model(model) {
    setWindowTitle(Info("TITLEMARKING"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    const QString socket = Info("LISTSOCKET");
    // Cell c of a row lands under title c, so these titles must keep the order in which the sheet
    // functions deliver their cells.
    const std::vector<std::pair<QString, int>> columns[3] = {
        {{Info("LISTITEMNAME"), 150}, {Info("LISTITEMTIP"), 100}, {Info("LISTITEMSTATUS"), 80},
         {Info("LISTITEMCHTIME"), 120}, {Info("LISTITEMPOINT"), 80}, {Info("LISTITEMSCORE"), 80}},
        {{socket + "1", 200}, {socket + "2", 200}, {Info("LISTITEMSTATUS"), 80}, {Info("LISTITEMCHTIME"), 120},
         {Info("LISTITEMPOINT"), 80}, {Info("LISTITEMSCORE"), 80}},
        {{Info("LISTITEMPARAM"), 100}, {Info("LISTITEMCURVAL"), 80}, {Info("LISTITEMDFTVAL"), 80},
         {Info("LISTITEMSTATUS"), 60}, {Info("LISTITEMPOINT"), 60}, {Info("LISTITEMSCORE"), 60}}};
    m_combo = AddListTabs(m_tabs, m_lists, columns);
    layout->addWidget(m_tabs, 1);

    if (model) {
        FillParamValueTexts(*model);
        m_sheet = BuildFaultCheckSheet(*model, FaultInfoText);
        FillList(m_lists[0], m_sheet.devices);
        FillList(m_lists[1], m_sheet.links);
        // The element id travels as item data, so SelectDevice can get from a combo index to the
        // device without the choices.
        for (const tag_FaultChoice& c : m_sheet.choices) m_combo->addItem(kt::FromCp936(c.text), c.elementId);
    }
    // Connected after the combo is filled. The first item added becomes current by itself, and
    // with the connection in place that would run SelectDevice and change the model's selection
    // while the window opens.
    connect(m_combo, &QComboBox::currentIndexChanged, this, &CFaultCheckDlg::SelectDevice);
    if (m_combo->count() > 0) {
        // The rows of the first device are filled directly with the signal blocked, which again
        // leaves the model's selection alone. Entry 0 of the combo is choices[0] because the items
        // were added in that order.
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(0);
        if (m_model) FillList(m_lists[2], FaultCheckParamRows(*m_model, m_sheet.choices[0].elementId, FaultInfoText));
    }

    auto* scores = new QHBoxLayout;
    const char* labels[4] = {"LABELTOTAL", "LABELGETPOINT", "LABELTIME", "LABELMONENY"};
    // Paired with the labels by position; ShownScores returns the boxes in this same order.
    const int values[4] = {m_sheet.totalScore, m_sheet.modelScore, m_sheet.timeScore, m_sheet.economyScore};
    for (size_t i = 0; i < 4; ++i) {
        scores->addWidget(new QLabel(Colon(labels[i]), this));
        m_scores[i] = new QLineEdit(QString::number(values[i]), this);
        m_scores[i]->setValidator(new QIntValidator(m_scores[i]));
        m_scores[i]->setMaximumWidth(70);
        scores->addWidget(m_scores[i]);
    }
    scores->addStretch(1);
    auto* box = new QDialogButtonBox(this);
    // Both buttons just close the window. The caller can tell them apart by the dialog result,
    // Accepted or Rejected.
    box->addButton(Info("BTNOK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    box->addButton(Colon("LABELSETSCORE"), QDialogButtonBox::RejectRole);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    scores->addWidget(box);
    layout->addLayout(scores);
}

void CFaultCheckDlg::SelectTab(int tab) { m_tabs->setCurrentIndex(tab); }

void CFaultCheckDlg::SelectDevice(int index) {
    // A combo without a current entry reports index -1, which ends here, as does a call without a
    // model.
    if (!m_model || index < 0 || index >= m_combo->count()) return;
    const int eid = m_combo->itemData(index).toInt();
    FillList(m_lists[2], FaultCheckParamRows(*m_model, eid, FaultInfoText));
    // Besides changing the rows, the choice selects the device in the model, and the redraw comes
    // last so that the lab view shows the new selection.
    m_model->TakeModifiedFlags();
    m_model->SelectItem(1, eid);
    m_model->Host().Redraw();
}

// Reads the boxes and not m_sheet, so a number typed over a score is what comes back.
std::array<QString, 4> CFaultCheckDlg::ShownScores() const {
    return {m_scores[0]->text(), m_scores[1]->text(), m_scores[2]->text(), m_scores[3]->text()};
}

// ---- the teacher's fault scores ------------------------------------------------------------------------

CFaultSettingDlg::CFaultSettingDlg(CEDeviceLabModel& model, QWidget* parent)
    : QDialog(parent), m_model(model),
      m_settings(std::make_unique<CFaultScoreSettings>(model, g_LanguageIndex != 0 ? "Yes" : "\xca\xc7")) {
    setWindowTitle(Info("TITLESETFAULT"));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    const QString point = Info("LISTITEMPOINT"), device = Info("TABITEMDEVICE"), socket = Info("LISTITEMSOCKET");
    const QString typeDevice = Info("TABTYPE") + "[" + device + "][" + Info("TABLABEL") + "]";
    const std::vector<std::pair<QString, int>> columns[3] = {
        {{device + "ID", 60}, {point, 40}, {Info("LISTITEMDEVICE"), 150}, {Info("LISTITEMTIP"), 150}},
        {{Info("TABITEMLINK") + "ID", 40}, {point, 40}, {Info("TABITEMCABLE"), 60}, {socket + "A", 120},
         {socket + "B", 150}, {typeDevice + "A", 150}, {typeDevice + "B", 150}},
        {{Info("TABORDER"), 30}, {Info("TABFAULT"), 40}, {point, 50}, {Info("TABTYPE") + "[" + device + "]", 150},
         {Info("TABLABEL"), 60}, {Info("LISTITEMPARAM"), 150}, {Info("TABDESC"), 250}}};
    m_combo = AddListTabs(m_tabs, m_lists, columns);
    // Turns editing on for this list alone. Which cells then open an editor is decided by the item
    // flags from FillList, here the points in column 2.
    m_lists[2]->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    for (QTableWidget* list : m_lists)
        connect(list, &QTableWidget::cellClicked, this, [this](int row, int) { OnClickRow(row); });
    connect(m_lists[2], &QTableWidget::cellChanged, this, &CFaultSettingDlg::OnParamCellChanged);
    layout->addWidget(m_tabs, 1);

    auto* bottom = new QHBoxLayout;
    auto* deductions = new QGroupBox(Info("SCORETIP1"), this);
    auto* dg = new QGridLayout(deductions);
    const char* goodKeys[3] = {"GOODDEV", "GOODLINK", "GOODCABLE"};
    // The first three of the four values get a box, and OnBnClickedOk hands the same three back in
    // this order.
    const std::array<int, 4> kept = m_settings->GetDeductions();
    for (int i = 0; i < 3; ++i) {
        dg->addWidget(new QLabel(Info(goodKeys[i]), deductions), i, 0);
        m_deductions[size_t(i)] = new QLineEdit(QString::number(kept[size_t(i)]), deductions);
        m_deductions[size_t(i)]->setMaximumWidth(70);
        dg->addWidget(m_deductions[size_t(i)], i, 1);
    }
    bottom->addWidget(deductions);

    auto* scoring = new QGroupBox(Info("SCORETIP2"), this);
    auto* sg = new QGridLayout(scoring);
    sg->addWidget(new QLabel(Info("ITEMDETAILNO"), scoring), 0, 0);
    // The user cannot type here: the number arrives through OnClickRow, or from code through
    // NumberBox. It starts empty instead of "0" because no row is chosen yet.
    m_number = ReadOnlyBox(scoring);
    m_number->clear();
    sg->addWidget(m_number, 0, 1);
    sg->addWidget(new QLabel(Info("ITEMDETAILPOINT"), scoring), 1, 0);
    m_score = new QLineEdit(QStringLiteral("0"), scoring);
    m_score->setMaximumWidth(70);
    sg->addWidget(m_score, 1, 1);
    auto* set = new QPushButton(Info("BTNSET"), scoring);
    auto* del = new QPushButton(Info("BTNDEL"), scoring);
    sg->addWidget(set, 0, 2);
    sg->addWidget(del, 1, 2);
    connect(set, &QPushButton::clicked, this, &CFaultSettingDlg::OnSetScore);
    connect(del, &QPushButton::clicked, this, &CFaultSettingDlg::OnDeleteFault);
    bottom->addWidget(scoring);

    auto* totals = new QGroupBox(Info("SCORETIP3"), this);
    auto* tg = new QGridLayout(totals);
    const char* rowKeys[3] = {"TABITEMDEVICE", "TABITEMLINK", "LISTITEMPARAM"};
    for (int i = 0; i < 3; ++i) {
        tg->addWidget(new QLabel(Info(rowKeys[i]), totals), i, 0);
        // Even indexes hold counts and odd ones sums: the wires, i = 1, use boxes 2 and 3. Boxes 6
        // and 7 hold the overall count and sum, and UpdateTotals relies on this layout.
        m_totals[size_t(2 * i)] = ReadOnlyBox(totals);
        tg->addWidget(m_totals[size_t(2 * i)], i, 1);
        tg->addWidget(new QLabel(Info("ADDPOINT"), totals), i, 2);
        m_totals[size_t(2 * i + 1)] = ReadOnlyBox(totals);
        tg->addWidget(m_totals[size_t(2 * i + 1)], i, 3);
    }
    tg->addWidget(new QLabel(Info("ADDSUM"), totals), 3, 0);
    m_totals[6] = ReadOnlyBox(totals);
    tg->addWidget(m_totals[6], 3, 1);
    tg->addWidget(new QLabel(Info("LABELTOTAL"), totals), 3, 2);
    m_totals[7] = ReadOnlyBox(totals);
    tg->addWidget(m_totals[7], 3, 3);
    bottom->addWidget(totals);
    layout->addLayout(bottom);

    auto* close = new QPushButton(Info("BTNOK"), this);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    connect(close, &QPushButton::clicked, this, &CFaultSettingDlg::OnBnClickedOk);
    // The pages were added before this connection, so the settings object keeps its own starting
    // tab until the first switch.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CFaultSettingDlg::OnSelchangeTab);
    connect(m_combo, &QComboBox::currentIndexChanged, this, &CFaultSettingDlg::OnSelchangeDevice);

    m_model.RebuildParamList(0);
    // The combo is already connected here, and its first item becomes current by itself, which
    // runs OnSelchangeDevice. That handler writes to the parameter list and the total boxes, so
    // this loop must stay after their creation.
    for (const tag_FaultChoice& c : m_settings->DeviceChoices()) m_combo->addItem(kt::FromCp936(c.text), c.elementId);
    {
        const QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);
    }
    // -1 stands for no device, the same value OnSelchangeDevice passes on for an empty choice. It
    // has to be set before FillLists, which asks for the rows of the current device.
    m_settings->SelectDevice(m_combo->count() > 0 ? m_combo->itemData(0).toInt() : -1);
    FillLists();
}

// Runs however the window was closed, so the lab view is redrawn after a cancel as well. The model
// is held by reference and must outlive the dialog.
CFaultSettingDlg::~CFaultSettingDlg() {
    m_model.TakeModifiedFlags();
    m_model.Host().Redraw();
}

// The rows are kept beside the tables because OnClickRow and OnParamCellChanged look up a row by
// its table index. Sorting a table on its own would break that match.
void CFaultSettingDlg::FillLists() {
    m_rows[0] = m_settings->DeviceRows();
    m_rows[1] = m_settings->LinkRows();
    FillList(m_lists[0], m_rows[0]);
    FillList(m_lists[1], m_rows[1]);
    FillParamList();
}

void CFaultSettingDlg::FillParamList() {
    m_rows[2] = m_settings->ParamRows(m_settings->GetDevice());
    // The 2 is the points column; OnParamCellChanged tests for the same number, so both change
    // together if a column is inserted before it.
    FillList(m_lists[2], m_rows[2], 2);
    // Refreshing the totals here also covers FillLists, which ends with this method.
    UpdateTotals();
}

void CFaultSettingDlg::UpdateTotals() {
    const CFaultScoreSettings::Totals t = m_settings->GetTotals();
    const int values[8] = {t.deviceCount, t.deviceSum, t.linkCount, t.linkSum, t.paramCount, t.paramSum, t.count, t.sum};
    for (size_t i = 0; i < 8; ++i) m_totals[i]->setText(QString::number(values[i]));
}

void CFaultSettingDlg::OnSelchangeTab(int tab) {
    // The settings object must know the new tab, since OnClickRow picks its rows by GetTab and not
    // by the tab widget.
    m_settings->SelectTab(tab);
    // A number from the old tab would mean something else in the new one, so it goes, together
    // with the row highlights.
    m_number->clear();
    for (QTableWidget* list : m_lists) list->clearSelection();
}

void CFaultSettingDlg::OnSelchangeDevice(int index) {
    const int eid = index >= 0 ? m_combo->itemData(index).toInt() : -1;
    m_settings->SelectDevice(eid);
    // On the parameter tab the number came from the previous device's list. On the other two tabs
    // it is a device or wire number, which a change of the combo leaves valid.
    if (m_tabs->currentIndex() == CFaultScoreSettings::kParams) m_number->clear();
    m_model.TakeModifiedFlags();
    m_model.SelectItem(1, eid);
    m_model.Host().Redraw();
    FillParamList();
}

void CFaultSettingDlg::OnClickRow(int row) {
    const auto& rows = m_rows[size_t(m_settings->GetTab())];
    if (row < 0 || row >= int(rows.size())) return;
    // ClickRow comes first: the number and score put into the boxes are read back from the
    // settings object after it has taken the row.
    m_settings->ClickRow(rows[size_t(row)]);
    m_number->setText(kt::FromCp936(m_settings->GetNumberText()));
    m_score->setText(QString::number(m_settings->GetScore()));
}

void CFaultSettingDlg::TakeTypedNumber() {
    // On the parameter tab the box is not read back; there the row handed over by ClickRow counts.
    if (m_settings->GetTab() != CFaultScoreSettings::kParams)
        m_settings->SetNumberText(kt::ToCp936(m_number->text().trimmed()));
}

void CFaultSettingDlg::OnSetScore() {
    TakeTypedNumber();
    bool ok = false;
    const int score = m_score->text().trimmed().toInt(&ok);
    // Empty text or letters fail the conversion and get the same warning as a number out of range,
    // and no score is stored. Blanks around a number do no harm: " 7 " gives 7.
    if (!ok || score < 0 || score > CFaultScoreSettings::kMaxScore) {
        m_model.Host().ShowMessage(FaultInfoText("ERRSCORERANGE"), "", kt::MB_OK | kt::MB_ICONWARNING);
        return;
    }
    // When the settings object refuses the score, the lists stay as they are and no message comes
    // from here. On success all three lists and the totals are read anew.
    if (!m_settings->SetScore(score)) return;
    FillLists();
}

void CFaultSettingDlg::OnDeleteFault() {
    TakeTypedNumber();
    if (!m_settings->DeleteFault()) return;
    // The deleted entry's number is cleared so that a second press does not name it again; after a
    // refused delete it stays in the box.
    m_number->clear();
    FillLists();
}

void CFaultSettingDlg::OnParamCellChanged(int row, int column) {
    // Edits arrive through column 2 alone. The row is checked against m_rows because the key of
    // the edited fault is taken from there, not from the table.
    if (column != 2 || row < 0 || row >= int(m_rows[2].size())) return;
    bool ok = false;
    const int score = m_lists[2]->item(row, 2)->text().trimmed().toInt(&ok);
    // A value outside 0..20 goes back to the stored one.
    if (ok) m_settings->EditParamScore(m_rows[2][size_t(row)].key, score);
    // Refills in every case, so the cell ends up showing the stored score: after typing "x" the
    // conversion fails, nothing is passed on and the old number returns.
    FillParamList();
}

void CFaultSettingDlg::OnBnClickedOk() {
    // Text that is not a whole number counts as 0, so an emptied box stores a deduction of 0.
    auto value = [](QLineEdit* box) {
        bool ok = false;
        const int v = box->text().trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    // The deductions are stored before the check for missing points, so they are kept even when
    // the message holds the window open. Closing with Escape does not come through here and leaves
    // them unstored.
    m_settings->StoreDeductions(value(m_deductions[0]), value(m_deductions[1]), value(m_deductions[2]));
    const std::string message = m_settings->UnscoredMessage();
    if (!message.empty()) {
        m_model.Host().ShowMessage(message, "", kt::MB_OK);
        return;
    }
    accept();
}

// Returns the texts in the order UpdateTotals writes them, as of its last run.
std::array<QString, 8> CFaultSettingDlg::ShownTotals() const {
    std::array<QString, 8> out;
    for (size_t i = 0; i < 8; ++i) out[i] = m_totals[i]->text();
    return out;
}
