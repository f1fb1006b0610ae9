/*
 * Lets the user pick a thread insert from an ini table and hands the name and five dimensions back
 * in public members. The constructor only lays out the controls; the first show runs InitDialog,
 * which loads the table, fills the list and sets the translated texts. A mouse release in the list
 * reaches OnListClick through the event filter, and that fills the result members and the
 * information text. The table stays loaded for those clicks, and row r of the list stands for
 * section THREAD(r + 1). Table and language texts are CP936 and are converted on their way to and
 * from Qt.
 */
#include "sharedlib/dialogs/TThreadToolDlg.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "platform/gui/FontMap.h"
#include "sharedlib/dialogs/DialogLayout.h"
#include "sharedlib/core/LumoSetup.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr char kToolSection[] = "CSRDCNTOOLDLG";
// The first five are list columns 1 to 5 and numeric results, in this order; MATERIAL appears only
// in the information text.
const char* const kKeys[6] = {"L", "t", "S", "b", "e", "MATERIAL"};

std::string Label(int i) { return i < 5 ? kKeys[i] : lumo::LangText(kToolSection, "MATERIAL"); }

QPixmap Picture(const char* relative, int width, int height) {
    QPixmap picture(QString::fromStdString(kt::ResolvePath(lumo::DataPath(relative))));
    // A missing picture comes back null and unscaled. Otherwise the aspect ratio is kept, so the
    // result may be smaller than the box in one direction.
    return picture.isNull() ? picture : picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

CTThreadToolDlg::CTThreadToolDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("刀片"));
    auto place = [this](QWidget* w, int x, int y, int cx, int cy) { lumo::PlaceControl(this, w, x, y, cx, cy); };
    m_typeGroup = new QGroupBox(QString::fromUtf8("刀片类型"));
    place(m_typeGroup, 7, 7, 387, 112);
    m_dataGroup = new QGroupBox(QString::fromUtf8("刀片数据"));
    place(m_dataGroup, 7, 121, 387, 118);
    m_insertPicture = new QLabel;
    place(m_insertPicture, 13, 25, 16, 14);
    m_list = new QTreeWidget;
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    place(m_list, 93, 17, 295, 95);
    m_info = new QLabel("Static");
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The "%10s" padding of the information lines puts the colons under each other only in a
    // fixed-width face.
    m_info->setFont(kt::MappedFont("Courier New"));
    place(m_info, 13, 143, 142, 80);
    m_threadPicture = new QLabel;
    place(m_threadPicture, 167, 129, 16, 14);
    m_ok = new QPushButton(QString::fromUtf8("确定"));
    m_ok->setDefault(true);
    place(m_ok, 235, 242, 50, 14);
    m_cancel = new QPushButton(QString::fromUtf8("取消"));
    place(m_cancel, 324, 242, 50, 14);
    lumo::SetTemplateSize(this, 401, 263);
    m_list->setColumnCount(6);
    // Mouse events of a scrolling view go to its viewport, so a filter on the list itself would
    // not see them.
    m_list->viewport()->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CTThreadToolDlg::showEvent(QShowEvent* event) {
    // An owner may call InitDialog before showing the window; the flag then keeps the rows from
    // being added a second time.
    if (!m_initialised) InitDialog();
    QDialog::showEvent(event);
}

bool CTThreadToolDlg::eventFilter(QObject* watched, QEvent* event) {
    // A mouse click, and only a mouse click, picks the insert (the keyboard moves the selection only).
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) OnListClick();
    return QDialog::eventFilter(watched, event);
}

bool CTThreadToolDlg::InitDialog() {
    // Set before the table is read, so a failed read is not tried again at the next show.
    m_initialised = true;
    int width = m_list->width();
    QStringList titles {kt::FromCp936(lumo::LangText(kToolSection, "RGTSZ0")), "L", "t", "S", "b", "e"};
    m_list->setHeaderLabels(titles);
    m_list->setColumnWidth(0, width / 5);
    for (int i = 1; i < 6; ++i) m_list->setColumnWidth(i, width / 6);

    m_table.Reset();
    m_table.SetPath(kt::ResolvePath(lumo::DataPath("tools/turn/T_Thread.ini")));
    if (!m_table.ReadFile()) return false;
    m_nCount = m_table.GetValueI("THREAD", "NUM");
    // Bounded: a damaged NUM must not make the list endless.
    if (m_nCount < 0) m_nCount = 0;
    // For example, a NUM of 1000 with GetNumKeys() at 12 gives 12 rows.
    if (m_nCount > m_table.GetNumKeys()) m_nCount = m_table.GetNumKeys();
    for (int i = 1; i <= m_nCount; ++i) {
        std::string section = kt::FormatText("THREAD%d", {i});
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, kt::FromCp936(m_table.GetValue(section, "NAME")));
        for (int k = 0; k < 5; ++k) item->setText(k + 1, kt::FromCp936(m_table.GetValue(section, kKeys[k])));
        // Each odd-numbered entry becomes current in turn, so the last one stays selected: entry 5
        // of 5, or entry 3 of 4. This does not run OnListClick, so the result members keep their
        // values.
        if ((i - 1) % 2 == 0) m_list->setCurrentItem(item);
    }

    std::string info = kt::FormatText("%s:\n\n", {lumo::LangText(kToolSection, "INSERTTYPE")});
    for (int i = 0; i < 6; ++i) info += kt::FormatText("%10s :  \n", {Label(i)});
    m_info->setText(kt::FromCp936(info));

    // These are pixels and replace the small template rectangles given in the constructor; they
    // match the sizes passed to Picture.
    m_insertPicture->setGeometry(20, 26, 115, 142);
    m_insertPicture->setPixmap(Picture("Tools/turn/Trapetool.gif", 115, 142));
    m_threadPicture->setGeometry(250, 214, 333, 160);
    m_threadPicture->setPixmap(Picture("Tools/turn/Trapezoid.gif", 333, 160));

    setWindowTitle(kt::FromCp936(lumo::LangText("CTTHREADTOOLDLG", "TITLE")));
    m_typeGroup->setTitle(kt::FromCp936(lumo::LangText(kToolSection, "INSERTTYPE")));
    m_dataGroup->setTitle(kt::FromCp936(lumo::LangText(kToolSection, "IDC_INSERTTYPE_STATIC")));
    m_ok->setText(kt::FromCp936(lumo::LangText("GLOBALS", "IDOK")));
    m_cancel->setText(kt::FromCp936(lumo::LangText("GLOBALS", "IDCANCEL")));
    return true;
}

void CTThreadToolDlg::OnListClick() {
    QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // The row number is turned straight into a section number, so the list must keep the table's
    // order; sorting it would show another insert's data. No selection gives -1 and section
    // THREAD0.
    int row = selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
    std::string section = kt::FormatText("THREAD%d", {row + 1});
    std::string info = kt::FormatText("%s: %s \n\n", {lumo::LangText(kToolSection, "INSERTTYPE"), m_table.GetValue(section, "NAME")});
    for (int i = 0; i < 6; ++i) info += kt::FormatText("%10s :  %s \n", {Label(i), m_table.GetValue(section, kKeys[i])});
    m_info->setText(kt::FromCp936(info));

    auto cell = [&](int column) { return row < 0 ? std::string() : kt::ToCp936(selected.first()->text(column)); };
    m_strName = cell(0);
    // The order must match kKeys, since value k is read from column k + 1.
    double* values[5] = {&m_dL, &m_dt, &m_dS, &m_db, &m_de};
    for (int k = 0; k < 5; ++k) *values[k] = kt::AtoF(cell(k + 1));
}

std::string CTThreadToolDlg::InformationText() const { return kt::ToCp936(m_info->text()); }
