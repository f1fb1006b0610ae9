#include "controllers/fanuc0i/pmcscreens/gui/PmcLists.h"

#include "ui/CNCListCtrl.h"

#include <QPalette>
#include <QWidget>

#include <string>

namespace fanuc0i {

void FillListCells(CReportListCtrl& list, const PmcCells& cells) {
    while (list.GetItemCount() > cells.Rows()) list.DeleteItem(list.GetItemCount() - 1);
    while (list.GetItemCount() < cells.Rows()) list.InsertItem(list.GetItemCount(), "");
    for (int r = 0; r < cells.Rows(); ++r)
        for (int c = 0; c < cells.Columns() && c < list.ColumnCount(); ++c)
            if (list.GetItemText(r, c) != cells.At(r, c)) list.SetItemText(r, c, cells.At(r, c));
    list.update();
}

void FillListRows(CReportListCtrl& list, const std::vector<PmcRow>& rows, int most) {
    list.DeleteAllItems();
    for (int r = 0; r < int(rows.size()) && r < most; ++r) {
        list.InsertItem(r, std::to_string(r));
        list.SetItemText(r, 0, rows[size_t(r)].name);
        list.SetItemText(r, 1, rows[size_t(r)].separator);
        list.SetItemText(r, 2, rows[size_t(r)].info);
    }
    list.update();
}

CCNCListCtrl* MakePmcList(QWidget* parent, const std::vector<std::pair<const char*, int>>& columns) {
    auto* list = new CCNCListCtrl(parent);
    list->InitFlatScrollBar();
    list->SetMouseInput(false);
    list->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0), kt::RGB(0, 0, 0),
                    kt::RGB(255, 255, 255));
    list->SetRowHeight(15);
    int column = 0;
    for (const auto& [title, width] : columns) list->InsertColumn(column++, title, LVCFMT_LEFT, width);
    list->hide();
    return list;
}

void PaintPmcBackground(QWidget& page) {
    page.setAttribute(Qt::WA_TransparentForMouseEvents);
    page.setAutoFillBackground(true);
    QPalette back = page.palette();
    back.setColor(QPalette::Window, QColor(192, 195, 203));
    page.setPalette(back);
}

}  // namespace fanuc0i
