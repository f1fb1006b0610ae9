/*
 * Shows the diagnosis records one page at a time in a list that covers the widget. Cursor and page
 * keys move only m_paging; FillList then rebuilds the rows, cursor and geometry from it, so the
 * list holds no state of its own. The records are the shared g_dgnosMenuList, loaded by the
 * constructor before the first FillList.
 */
#include "controllers/fanuc0i/Fanuc0iPageDGNOSCommon.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "ui/SkinListCtrl.h"

#include <QResizeEvent>

CFanuc0iPageDGNOSCommon::CFanuc0iPageDGNOSCommon(Host host, QWidget* parent)
    : QWidget(parent), m_host(std::move(host)), m_list(new CSkinListCtrl(this)), m_paging(g_dgnosMenuList) {
    // Mouse events pass through this page and its list to whatever lies beneath, so the screen is
    // worked by the On... methods alone.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(192, 195, 203));
    setPalette(back);
    m_list->InitFlatScrollBars();
    m_list->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0));
    m_list->SetRowHeight(15);
    static const std::pair<const char*, int> kColumns[] = {{"NAME", 100}, {"INFO.", 160}, {"NAME", 10}, {"INFO.", 20}, {"NAME", 5}};
    int column = 0;
    for (const auto& [title, width] : kColumns) m_list->InsertColumn(column++, title, LVCFMT_LEFT, width);
    m_list->SetColumnCount(5);
    // The columns have no heading on the screen: their names are the table's own.
    m_list->SetHeaderHeight(0);
    g_dgnosMenuList.LoadOnce(fanuc0i::DiagnosisFilePath(), g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSCommon", "FILENOEXIST"));
    FillList();
}

void CFanuc0iPageDGNOSCommon::SetPageFont(const QFont& font) { m_list->setFont(font); }

void CFanuc0iPageDGNOSCommon::FillList() {
    m_list->DeleteAllItems();
    for (int row = 0; row < fanuc0i::DiagnosisPaging::kRows; ++row) {
        const DGNOSMENU* record = m_paging.RowRecord(row);
        // A last page with fewer records ends here; the rows below stay empty because all items
        // were deleted first.
        if (!record) break;
        m_list->InsertItem(row, record->name1);
        m_list->SetItemText(row, 1, record->Name(g_LanguageIndex));
        m_list->SetItemText(row, 2, record->name2);
        m_list->SetItemText(row, 3, record->info2);
    }
    m_list->SetCursorCell(m_paging.CursorRow(), m_paging.CursorColumn());
    // At least the header and eight rows, so the last row of a page is never cut.
    const int rows = 15 * (fanuc0i::DiagnosisPaging::kRows + 1) + 4;
    // With eight rows the minimum is 15 * 9 + 4 = 139: a height of 300 gives 247, 150 gives 139,
    // and 100 gives 100.
    m_list->setGeometry(0, 0, width(), std::max(std::min(rows, height()), height() - 53));
    m_list->show();
    m_list->update();
}

void CFanuc0iPageDGNOSCommon::UpdateTitle() { m_host.setTitle(g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSCommon", "TITLE")); }

void CFanuc0iPageDGNOSCommon::OnCursorUp() {
    m_paging.CursorUp();
    FillList();
}

void CFanuc0iPageDGNOSCommon::OnCursorDown() {
    m_paging.CursorDown();
    FillList();
}

void CFanuc0iPageDGNOSCommon::PrevPage() {
    m_paging.PrevPage();
    FillList();
}

void CFanuc0iPageDGNOSCommon::NextPage() {
    m_paging.NextPage();
    FillList();
}

// FillList also sets the list's geometry, so a resize needs nothing more.
void CFanuc0iPageDGNOSCommon::resizeEvent(QResizeEvent*) { FillList(); }
