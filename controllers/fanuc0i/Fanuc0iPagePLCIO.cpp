/*
 * Shows the module table of a CPmcIoModules object, which holds the assignments, the current page
 * and the cursor. Each key first changes that object and then has FillList rebuild the list from
 * it, so the list widget has no state of its own to keep in step. OnInitDialog has to run first to
 * load the assignments.
 */
#include "controllers/fanuc0i/Fanuc0iPagePLCIO.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"
#include "controllers/fanuc0i/PmcPageLook.h"

#include <QResizeEvent>

CFanuc0iPagePLCIO::CFanuc0iPagePLCIO(Host host, QWidget* parent)
    : QWidget(parent), m_host(std::move(host)), m_list(new CSkinListCtrl(this)), m_prompt(new CColorStaticST(this)) {
    setObjectName(QStringLiteral("fanuc0iPlcIo"));
    fanuc0i::SetUpPmcPage(*this, *m_list, *m_prompt);
    // The narrow sixth column has a blank title and isn't part of the column count of 5 set below.
    static const std::pair<const char*, int> kColumns[] = {{"ADDRESS", 60}, {"GROUP", 60}, {"BASE", 60}, {"SLOT", 60}, {"NAME", 120}, {" ", 5}};
    int column = 0;
    for (const auto& [title, width] : kColumns) m_list->InsertColumn(column++, title, LVCFMT_LEFT, width);
    m_list->SetColumnCount(5);
    m_prompt->SetText("GROUP.BASE.SLOT.NAME=", false);
}

void CFanuc0iPagePLCIO::OnInitDialog(const std::string& path) {
    // A path from the caller is used as it stands; just the default one is resolved.
    m_modules.LoadModules(path.empty() ? kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "pmc_param", "pmc_io.ini")) : path);
    m_modules.Start();
    FillList();
}

void CFanuc0iPagePLCIO::SetPageFont(const QFont& font) {
    m_list->setFont(font);
    m_prompt->setFont(font);
}

// Rebuilds rows, cursor and geometry in one go. The cursor is set again from the modules because
// the old rows are gone.
void CFanuc0iPagePLCIO::FillList() {
    m_list->DeleteAllItems();
    const auto rows = m_modules.PageRows();
    for (size_t r = 0; r < rows.size(); ++r) {
        m_list->InsertItem(int(r), rows[r][0]);
        for (int c = 1; c < 5; ++c) m_list->SetItemText(int(r), c, rows[r][size_t(c)]);
    }
    m_list->SetCursorCell(m_modules.CursorRow(), m_modules.CursorColumn());
    // At a height of 180 the list takes 160 pixels and the prompt the 15 below. The lower bound of
    // 0 covers a widget that is less than 20 high.
    m_list->setGeometry(0, 0, width(), std::max(height() - 20, 0));
    m_prompt->setGeometry(0, std::max(height() - 20, 0), width(), 15);
    // The lathe's screen is lower than the ten rows of a page: the list follows the cursor row.
    m_list->EnsureVisible(m_modules.CursorRow());
    m_list->update();
}

void CFanuc0iPagePLCIO::OnPageUp() {
    m_modules.OnPageUp();
    FillList();
}

void CFanuc0iPagePLCIO::OnPageDown() {
    m_modules.OnPageDown();
    FillList();
}

void CFanuc0iPagePLCIO::MoveRowUp() {
    m_modules.MoveRowUp();
    FillList();
}

void CFanuc0iPagePLCIO::MoveRowDown() {
    m_modules.MoveRowDown();
    FillList();
}

void CFanuc0iPagePLCIO::OnInputModule() {
    // Calling an empty std::function would throw, so a host without a key-in line makes this key
    // do nothing.
    if (!m_host.takeKeyIn) return;
    // The line is emptied even when the modules refuse the text; the list is rebuilt only when
    // they accept it.
    if (m_modules.OnInputModule(m_host.takeKeyIn())) FillList();
}

void CFanuc0iPagePLCIO::OnSearch() {
    if (!m_host.takeKeyIn) return;
    m_modules.OnSearch(m_host.takeKeyIn());
    FillList();
}

// The geometry is worked out in FillList, so a new size needs a full fill.
void CFanuc0iPagePLCIO::resizeEvent(QResizeEvent*) { FillList(); }
