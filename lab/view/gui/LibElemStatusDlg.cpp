/*
 * Keeps a table of the active lab view's elements, one flat row per element, in a single shared
 * tool window. Column 0 of a row carries the element id as user data, and lookup, removal and
 * highlighting go by that id, not by row position. Open and RefreshIfShown lead to RefreshList,
 * which merges the view's elements into the existing rows, while SetItem and RemoveItem touch a
 * single row. Clicks and the fit button fetch the active view afresh and do nothing without one.
 */
#include "lab/view/gui/LibElemStatusDlg.h"

#include "common/GlobalIni.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/Codepage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

namespace {

// The language table's texts are code page 936 bytes and have to be converted before Qt can show
// them.
QString SectionText(const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark("Siemens802C", key)); }

CLibElemStatusDlg* g_window = nullptr;

}  // namespace

CLibElemStatusDlg::CLibElemStatusDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("libElemStatus"));
    setWindowTitle(SectionText("LABELPOWERSTATUS"));
    m_powerLabel = new QLabel(SectionText("LABELPOWERSTATUS"), this);
    m_empty = new QLabel(this);
    m_fit = new QPushButton(SectionText("LABELFULLSCREEN"), this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list%1").arg(kListId));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({SectionText("LISTITEMONOFF"), SectionText("LISTITEMNAME"), SectionText("LISTITEMTIP")});
    m_list->header()->setDefaultAlignment(Qt::AlignLeft);
    m_list->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    m_list->setColumnWidth(0, 40);
    m_list->setColumnWidth(1, 150);
    m_list->setColumnWidth(2, 60);
    auto* top = new QHBoxLayout;
    top->addWidget(m_powerLabel);
    top->addWidget(m_empty, 1);
    top->addWidget(m_fit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    resize(300, 360);
    // The signal's column argument is dropped. Rows have no children, so the top-level index is
    // enough to find the row again.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OnRowClicked(m_list->indexOfTopLevelItem(item)); });
    connect(m_fit, &QPushButton::clicked, this, &CLibElemStatusDlg::OnFit);
}

CLibElemStatusDlg::~CLibElemStatusDlg() {
    // The Qt parent may delete the window at any time; without this reset Open and RefreshIfShown
    // would use a dangling pointer. The comparison keeps a dialog constructed outside Open from
    // clearing it.
    if (g_window == this) g_window = nullptr;
}

CLibElemStatusDlg* CLibElemStatusDlg::Open(QWidget* parent) {
    // Once the window exists, the parent argument of later calls is ignored.
    if (!g_window) {
        g_window = new CLibElemStatusDlg(parent);
        // Comes before show, because changing a window flag hides a widget that is already
        // visible.
        g_window->setWindowFlag(Qt::Tool);
    }
    g_window->RefreshList();
    g_window->show();
    g_window->raise();
    return g_window;
}

void CLibElemStatusDlg::RefreshIfShown() {
    // A hidden window can be skipped, since Open refreshes the list before showing it.
    if (g_window && g_window->isVisible()) g_window->RefreshList();
}

std::string CLibElemStatusDlg::OnOffText(int state) {
    if (state == 1) return g_LangMain.GetValueNoMark("Siemens802C", "ITEMON");
    if (state == 2) return g_LangMain.GetValueNoMark("Siemens802C", "ITEMOFF");
    return {};
}

// Linear search by the stored id. Null makes RefreshList and SetItem append a row and RemoveItem
// leave the list as it is.
QTreeWidgetItem* CLibElemStatusDlg::FindRow(int eid) const {
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == eid) return m_list->topLevelItem(i);
    return nullptr;
}

void CLibElemStatusDlg::SetTexts(QTreeWidgetItem* row, const std::string& onOff, const std::string& name,
                                 const std::string& tip) {
    row->setText(0, kt::FromCp936(onOff));
    row->setTextAlignment(0, Qt::AlignCenter);
    row->setText(1, kt::FromCp936(name));
    row->setText(2, kt::FromCp936(tip));
}

void CLibElemStatusDlg::RefreshList() {
    // OnRowClicked ignores clicks until the flag is set again at the end, when rows and elements
    // match.
    m_ready = false;
    CEDeviceView* view = CEDeviceView::GetActive();
    std::set<int> present;
    bool changed = false;
    if (view) {
        for (const auto& element : view->GetModel().GetElements()) {
            const int eid = element->GetEID();
            present.insert(eid);
            QTreeWidgetItem* row = FindRow(eid);
            if (!row) {
                row = new QTreeWidgetItem(m_list);
                row->setData(0, Qt::UserRole, eid);
                changed = true;
            }
            // Known rows are rewritten as well, as their state, name or tip may differ by now;
            // this alone does not count as a change for the repaint below.
            SetTexts(row, OnOffText(element->GetOnOffState()), element->GetName(), element->GetTipText());
        }
    }
    // Rows of elements that left the lab go, the others keep their places.
    if (!present.empty())
        for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i)
            if (!present.count(m_list->topLevelItem(i)->data(0, Qt::UserRole).toInt())) {
                // Counting down keeps the indexes still to be visited valid after a removal.
                // takeTopLevelItem hands over ownership, so the item is deleted here. With rows 5,
                // 7, 9 and elements 5 and 9, row 7 goes and the other two keep their order.
                delete m_list->takeTopLevelItem(i);
                changed = true;
            }
    if (changed) m_list->viewport()->update();
    m_ready = true;
}

void CLibElemStatusDlg::SetItem(int eid, const std::string& onOff, const std::string& name, const std::string& tip) {
    QTreeWidgetItem* row = FindRow(eid);
    if (!row) {
        row = new QTreeWidgetItem(m_list);
        row->setData(0, Qt::UserRole, eid);
    }
    SetTexts(row, onOff, name, tip);
    m_list->viewport()->update();
}

void CLibElemStatusDlg::RemoveItem(int eid) {
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    if (QTreeWidgetItem* row = FindRow(eid)) delete row;
    m_list->viewport()->update();
}

void CLibElemStatusDlg::OnRowClicked(int row) {
    // indexOfTopLevelItem gives -1 for an item that is not in the list; the range check stops that
    // too.
    if (!m_ready || row < 0 || row >= m_list->topLevelItemCount()) return;
    if (CEDeviceView* view = CEDeviceView::GetActive())
        view->HighlightItem(m_list->topLevelItem(row)->data(0, Qt::UserRole).toInt(), 1);
}

void CLibElemStatusDlg::OnFit() {
    CEDeviceView* view = CEDeviceView::GetActive();
    if (!view) return;
    view->FitView(-1, -1);
    view->Redraw();
}
