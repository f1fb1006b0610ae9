/*
 * Shows the axis adjustment items as a four-column list. CAxisAdjust holds the items and the
 * cursor; the list is a copy that FillList rebuilds, so it must run after the items change. Key-in
 * text, captions and title go through the host, which is kept by reference and must outlive the
 * page.
 */
#include "controllers/fanuc0i/Fanuc0iPageDGNOSAxiAdj.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "controllers/fanuc0i/Fanuc0iLineInputCtrl.h"
#include "ui/SkinListCtrl.h"

namespace {

std::string Text(const std::string& key) { return g_LangFanucPages.GetValueNoMark("CFanuc0iPageDGNOSAxiAdj", key); }

}  // namespace

CFanuc0iPageDGNOSAxiAdj::CFanuc0iPageDGNOSAxiAdj(const Fanuc0iDgnosHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_items(Text), m_list(new CSkinListCtrl(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_list->InitFlatScrollBars();
    m_list->SetColors(kt::RGB(0, 0, 0), kt::RGB(192, 195, 203), kt::RGB(192, 195, 203), kt::RGB(0, 0, 0));
    m_list->SetRowHeight(15);
    int column = 0;
    for (const char* title : {"NAME1", "INFO1", "NAME2", "INFO2"}) m_list->InsertColumn(column++, title, LVCFMT_LEFT, 80);
    m_list->SetColumnCount(4);
    // The columns have no heading on the screen: their names are the table's own.
    m_list->SetHeaderHeight(0);
    // Stays hidden until FillList has given it rows and a size.
    m_list->hide();
}

void CFanuc0iPageDGNOSAxiAdj::SetPageFont(const QFont& font) { m_list->setFont(font); }

void CFanuc0iPageDGNOSAxiAdj::resizeEvent(QResizeEvent*) {
    // At a width of 300 each column gets 300 / 4 - 20 = 55 pixels.
    for (int c = 0; c < 4; ++c) m_list->SetColumnWidth(c, width() / 4 - 20);
}

void CFanuc0iPageDGNOSAxiAdj::FillList() {
    m_list->DeleteAllItems();
    int row = 0;
    for (const DGNOSMENU& item : m_items.Items()) {
        // Column 0 creates the row; the other three cells can only be set once it exists.
        m_list->InsertItem(row, item.name1);
        for (int c = 1; c < 4; ++c) m_list->SetItemText(row, c, fanuc0i::CAxisAdjust::Cell(item, c));
        ++row;
    }
    m_list->setGeometry(0, 0, width(), height());
    m_list->show();
    // Comes last, when the row under the cursor exists again.
    m_list->SetCursorCell(m_items.CursorRow(), m_items.CursorColumn());
}

void CFanuc0iPageDGNOSAxiAdj::OnInput() {
    // On an item without a name the key-in text is not consumed and stays in the line.
    if (!m_items.CursorNamed()) return;
    // Copied before Clear empties the line.
    const std::string value = m_host.keyIn->Text();
    m_host.keyIn->Clear();
    m_items.Input(value);
    // The whole list is rebuilt because one input can write to several items.
    FillList();
}

void CFanuc0iPageDGNOSAxiAdj::SetSoftKeys() {
    m_host.setCaption(1, "");
    m_host.setCaption(2, "ON:1");
    m_host.setCaption(3, "OFF:0");
    m_host.setCaption(4, "");
    m_host.setCaption(5, "(" + Text("ITEMINPUT") + ")");
    m_host.highlight(2);
}

void CFanuc0iPageDGNOSAxiAdj::UpdateTitle() { m_host.setTitle(Text("ITEMINPUT")); }

// Renews the texts in the items only; the list shows them after the next FillList.
void CFanuc0iPageDGNOSAxiAdj::ReloadTexts() { m_items.ReloadTexts(Text); }
