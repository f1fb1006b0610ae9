/*
 * Lists the simulation's files by kind, lets the user select several, and on OK saves or opens
 * each selected one through CMillingServices. The list is filled on the first show, and each item
 * carries its kind as user data, which OnOK reads back. The chosen kinds stay in m_chosen after
 * the dialog closes, so that UnsavedChoice can ask the services whether any of them is still
 * changed.
 */
#include "ui/SaveSelectDlg.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/gui/WidgetMessageBox.h"
#include "ui/MillingServices.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString LangText(const char* section, const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark(section, key)); }

// Rows no wider than the list, so that a path too long for it is elided in the middle: the kind in
// front and the file name at the end stay readable.
class CListWideRows : public QStyledItemDelegate {
public:
    explicit CListWideRows(QListWidget* list) : QStyledItemDelegate(list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The view elides text to the row's rectangle, so a row wider than the viewport would be
        // cut off at the right instead. With 300 pixels of viewport, a 700 pixel path yields a 300
        // pixel row.
        size.setWidth(std::min(size.width(), m_list->viewport()->width()));
        return size;
    }

private:
    QListWidget* m_list;
};
}  // namespace

CSaveSelectDlg::CSaveSelectDlg(int mode, QWidget* parent) : QDialog(parent), m_mode(mode) {
    kt::OwnDialog(*this, parent);
    setWindowTitle(QString::fromUtf8("保存文件选择"));
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lays the rows out again when the list changes width, so that the delegate's viewport-bound
    // widths follow.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setItemDelegate(new CListWideRows(m_list));
    m_ok = new QPushButton(QString::fromUtf8("确定"), this);
    m_cancel = new QPushButton(QString::fromUtf8("取消"), this);
    m_selectAll = new QPushButton(QString::fromUtf8("全选"), this);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_selectAll);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CSaveSelectDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CSaveSelectDlg::OnCancel);
    connect(m_selectAll, &QPushButton::clicked, this, &CSaveSelectDlg::OnSelectAll);
}

void CSaveSelectDlg::showEvent(QShowEvent* event) {
    // Filled once only: showing the dialog again keeps the items and the user's selection.
    if (!m_initialised) OnInitDialog();
    QDialog::showEvent(event);
}

bool CSaveSelectDlg::OnInitDialog() {
    m_initialised = true;
    static const char* const keys[CMillingServices::KINDS] = {"TOOLFILE", "WPFILE", "FIXFILE", "NCFILE", "PRJFILE"};
    const int machine = GetCurrentMachineKind();
    CMillingServices& services = CMillingServices::Get();
    m_list->clear();
    for (int kind = 0; kind < CMillingServices::KINDS; ++kind) {
        // Machine kinds 1 to 3 get no fixture entry, even when a fixture file is loaded.
        if (kind == CMillingServices::FIXTURE && machine >= 1 && machine <= 3) continue;
        const CMillingServices::CurrentFile file = services.GetCurrentFile(kind);
        // Save mode also takes files that are changed but not loaded; a file with neither flag is
        // left out in both modes.
        const bool listed = m_mode == 1 ? (file.changed || file.loaded) : file.loaded;
        if (!listed) continue;
        auto* item = new QListWidgetItem(LangText("FILE", keys[kind]) + kt::FromCp936(file.name), m_list);
        // Skipped kinds make row and kind differ: if kind 0 is not listed, row 0 may hold kind 1.
        // The kind therefore travels with the item.
        item->setData(Qt::UserRole, kind);
        item->setToolTip(item->text());
    }
    m_list->clearSelection();
    // Has to follow the filling, since it measures the item texts.
    FitWidthToPaths();
    // A text missing from the language file leaves the built-in one.
    auto apply = [](const QString& text, auto set) {
        if (!text.isEmpty()) set(text);
    };
    apply(LangText("FILE", "SAVESELFILE"), [this](const QString& t) { setWindowTitle(t); });
    apply(LangText("MENU", "SELALL"), [this](const QString& t) { m_selectAll->setText(t); });
    apply(LangText("APPMSG", "IDOK"), [this](const QString& t) { m_ok->setText(t); });
    apply(LangText("APPMSG", "IDCANCEL"), [this](const QString& t) { m_cancel->setText(t); });
    return true;
}

void CSaveSelectDlg::FitWidthToPaths() {
    const QFontMetrics metrics(m_list->font());
    int widest = 0;
    for (int i = 0; i < m_list->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(m_list->item(i)->text()));
    // The dialog's margins, the list's frame, the scroll bar a long list shows and the row's own
    // margins around its text.
    const QMargins margins = layout()->contentsMargins();
    const int chrome = margins.left() + margins.right() + 2 * m_list->frameWidth() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                       4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QScreen* screen = this->screen();
    const int limit = screen ? screen->availableGeometry().width() * 3 / 4 : 1200;
    // Only ever widens the dialog. On a screen with 1920 available pixels the limit is 1440: a
    // need of 1600 gives 1440, while a need of 300 leaves a 500 pixel dialog at 500.
    resize(std::max(width(), std::min(widest + chrome, limit)), height());
}

std::vector<int> CSaveSelectDlg::ListedKinds() const {
    std::vector<int> kinds;
    for (int i = 0; i < m_list->count(); ++i) kinds.push_back(m_list->item(i)->data(Qt::UserRole).toInt());
    return kinds;
}

bool CSaveSelectDlg::UnsavedChoice() const {
    if (m_mode != 1) return false;
    const CMillingServices& services = CMillingServices::Get();
    // Reads the flags afresh, so the answer reflects what the saves in OnOK achieved. Before OK
    // the list of chosen kinds is empty and the result is false.
    return std::any_of(m_chosen.begin(), m_chosen.end(), [&](int kind) { return services.GetCurrentFile(kind).changed; });
}

void CSaveSelectDlg::OnSelectAll() {
    for (int i = 0; i < m_list->count(); ++i) m_list->item(i)->setSelected(true);
}

void CSaveSelectDlg::OnOK() {
    CMillingServices& services = CMillingServices::Get();
    // Drops the kinds of an earlier OK, so that UnsavedChoice judges this round alone.
    m_chosen.clear();
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        if (!item->isSelected()) continue;
        const int kind = item->data(Qt::UserRole).toInt();
        m_chosen.push_back(kind);
        if (m_mode == 1 && m_saveAs)
            services.OnSaveFileAs(kind);
        else if (m_mode == 1)
            services.OnSaveFile(kind);
        else
            services.OnOpenFile(kind);
    }
    const std::string data = services.GetDataFolder();
    // Sets the working directory of the whole process, after the last save or open has run. An
    // empty folder name leaves it as it is.
    if (!data.empty()) QDir::setCurrent(QString::fromStdString(data));
    // Closes as accepted whatever became of the single files, and also with nothing selected; a
    // caller in save mode learns of unsaved files from UnsavedChoice.
    accept();
}
