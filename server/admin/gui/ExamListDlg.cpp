/*
 * Builds the window shared by the exam lists and passes its buttons, clicks and list messages on
 * to m_engine, which does the work on the database and the workbooks. The constructor lays out the
 * controls and connects them; Start must follow, since it gives the engine its database, schema
 * and controls and loads the batches. Clicks reach the engine through the event filter, while
 * requests for choices and finished cell edits arrive as window messages. The delete button
 * follows the engine's selection.
 */
#include "server/admin/gui/ExamListDlg.h"

#include "platform/Codepage.h"
#include "server/controls/PrinterJob.h"
#include "server/core/ServerGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

CExamListDlg::CExamListDlg(QWidget* parent, const Captions& captions, int listId, int keyColumn)
    : kt::MessageWindow<QDialog>(parent), m_section(captions.section), m_keyColumn(keyColumn) {
    const auto text = [&](const char* key) { return kt::FromCp936(ServerText(captions.section, key)); };
    setWindowTitle(text("TITLE"));
    auto* batchBox = new QGroupBox(text(captions.batchBox), this);
    auto* batchRow = new QHBoxLayout(batchBox);
    m_batches = new QComboBox(batchBox);
    m_batches->setMinimumWidth(200);
    auto* addBatch = new QPushButton(text(captions.addBatch), batchBox);
    auto* deleteBatch = new QPushButton(text(captions.deleteBatch), batchBox);
    batchRow->addWidget(m_batches, 1);
    batchRow->addWidget(addBatch);
    batchRow->addWidget(deleteBatch);

    // The list tells this dialog (its parent) of choices to fill and edited cells.
    m_list = new CComboListCtrl(this);
    m_list->SetDlgCtrlID(listId);
    m_list->ModifyStyle(0, LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    m_list->setMinimumSize(760, 260);
    // The list's mouse events must pass through eventFilter, since that is where a click becomes a
    // selection in the engine.
    m_list->installEventFilter(this);

    m_addRow = new QPushButton(text(captions.addRow), this);
    m_deleteRow = new QPushButton(text(captions.deleteRow), this);
    // Stays disabled until OnListClick reports a selected row, so nothing can be deleted before
    // one is chosen.
    m_deleteRow->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addRow);
    buttons->addWidget(m_deleteRow);
    int tool = 0;
    // The order of these keys fixes the places in m_tools: 0 export, 1 import, 2 preview, 3 print.
    // The connections below rely on it, so both must change together.
    for (const char* key : {captions.exportRows, captions.importRows, captions.preview, captions.print}) {
        m_tools[size_t(tool++)] = new QPushButton(text(key), this);
        buttons->addWidget(m_tools[size_t(tool - 1)]);
    }
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(batchBox);
    m_layout->addWidget(new QLabel(text(captions.listBox), this));
    m_layout->addWidget(m_list, 1);
    m_layout->addLayout(buttons);

    connect(addBatch, &QPushButton::clicked, this, [this] { m_engine.AddBatch(); });
    connect(deleteBatch, &QPushButton::clicked, this, [this] {
        m_engine.DeleteBatch();
        // The list still shows the rows of the deleted batch until it is filled again for the
        // batch now chosen.
        m_engine.Refresh();
    });
    connect(m_addRow, &QPushButton::clicked, this, [this] { OnAddRow(); });
    connect(m_deleteRow, &QPushButton::clicked, this, [this] {
        m_engine.DeleteSelected("IDNum", m_keyColumn);
        m_deleteRow->setEnabled(false);
    });
    connect(m_tools[0], &QPushButton::clicked, this, [this] { OnExport(); });
    connect(m_tools[1], &QPushButton::clicked, this, [this] { OnImport(); });
    connect(m_tools[2], &QPushButton::clicked, this, [this] { OnPreview(); });
    connect(m_tools[3], &QPushButton::clicked, this, [this] { OnPrint(); });
    // Qt sends activated only when the user picks an entry, so filling the box from code does not
    // trigger a refresh through this connection.
    connect(m_batches, &QComboBox::activated, this, [this] { m_engine.Refresh(); });
}

void CExamListDlg::Start(int schemaIndex, QComboBox* occupations, QComboBox* levels, const int* widths) {
    // The OK and Cancel row is added here and not in the constructor, so that whatever is put into
    // m_layout before Start stands above it.
    m_layout->addWidget(ExamOkCancel(this));
    const int columns = ExamColumnCount(schemaIndex);
    std::vector<std::string>& headers = m_headers;
    // The captions come from the keys "rgtsz0" upwards, six of them for the score schema. They are
    // appended, so a second Start would double them; export and import use the same list as their
    // column captions.
    for (int c = 0; c < columns; ++c) headers.push_back(ServerText(m_section, "rgtsz" + std::to_string(c)));
    m_engine.dialogParent = this;
    // A refill can take away the row that was selected, so the delete button waits for a new
    // click.
    m_engine.onRefilled = [this] { m_deleteRow->setEnabled(false); };
    m_engine.SetDatabasePath(ExamDatabasePath(schemaIndex));
    m_engine.SetSchemaIndex(schemaIndex);
    m_engine.SetControls(m_list, m_batches, occupations, levels);
    m_engine.SetupColumns(columns, widths, headers);
    m_engine.LoadBatches();
    m_list->SetIdentityColumn(m_keyColumn, true);
    // Either filter box may be null for a list that has no such choice.
    for (QComboBox* filter : {occupations, levels})
        if (filter) connect(filter, &QComboBox::activated, this, [this] { m_engine.Refresh(); });
}

void CExamListDlg::OnExport() {
    m_engine.ExportWorkbook(ServerText(m_section, "OpenExportDlg"), m_headers, int(m_headers.size()), {});
}

void CExamListDlg::OnImport() {
    m_engine.ImportWorkbook(ServerText(m_section, "OpenImportDlg"), m_headers, int(m_headers.size()), {});
}

void CExamListDlg::ShowPreview(CPrinterJob& job) {
    job.Preview();
    QWidget* preview = job.PreviewWindow();
    // A preview window already adopted by an earlier call is left as it is, and a job without a
    // window needs nothing more.
    if (!preview || preview->parentWidget() == this) return;
    // Qt::Window keeps the preview a window of its own although the dialog now owns it. Changing
    // the parent hides a widget, so it must be shown again below.
    preview->setParent(this, Qt::Window);
    if (const QScreen* screen = this->screen()) preview->setGeometry(screen->availableGeometry());
    preview->showMaximized();
}

bool CExamListDlg::eventFilter(QObject* watched, QEvent* event) {
    // The list's click: after the press has selected the row, as a click notice arrives.
    if (watched == m_list && event->type() == QEvent::MouseButtonRelease)
        OnListClick(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The event still goes to the base class, so the filter only watches the release and does not
    // swallow it.
    return kt::MessageWindow<QDialog>::eventFilter(watched, event);
}

void CExamListDlg::OnListClick(QPoint point) {
    m_engine.ClickAt(m_keyColumn, point);
    // Read after ClickAt, which settles whether the point hit a row; a click beside the rows can
    // thus disable the button again.
    m_deleteRow->setEnabled(m_engine.hasSelection);
}

// For both messages lParam carries a pointer that must stay valid during the call: a ChoiceList to
// be filled for the column or id in wParam, or the finished edit. 1 reports the message as handled
// and 0 leaves it to others.
kt::LRESULT CExamListDlg::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    if (message == WM_CLC_GETCHOICES) {
        FillChoices(int(wParam), *reinterpret_cast<ChoiceList*>(lParam));
        return 1;
    }
    if (message == WM_CLC_CELLEDITED) {
        m_engine.CommitCellEdit(*reinterpret_cast<const LVDispInfo*>(lParam));
        return 1;
    }
    return 0;
}

bool CExamListDlg::FocusInList() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    // Compares screen positions instead of parents, so an edit box lying over a cell counts as
    // inside the list whichever widget owns it. Only the top left corner of the focused widget is
    // tested.
    return QRect(m_list->mapToGlobal(QPoint(0, 0)), m_list->size()).contains(focus->mapToGlobal(QPoint(0, 0)));
}
