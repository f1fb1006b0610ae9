/*
 * Presents a CPmcIoProgram, which holds the items, the cursor, the captions and the status text.
 * Each key changes that object and then calls DrawList, which takes rows, cursor, status and soft
 * keys afresh from it. Captions, header and key-in text go through callbacks of the host, and each
 * callback may be left empty. The header isn't part of DrawList and has to be asked for through
 * UpdateHeader.
 */
#include "controllers/fanuc0i/Fanuc0iPagePLCIOPrm.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"
#include "controllers/fanuc0i/PmcPageLook.h"

#include <QResizeEvent>

// m_host is declared before m_program, so it is filled first. The program must be built from
// m_host.project and not from the parameter, which has been moved from by then.
CFanuc0iPagePLCIOPrm::CFanuc0iPagePLCIOPrm(Host host, QWidget* parent)
    : QWidget(parent),
      m_host(std::move(host)),
      m_program(m_host.project),
      m_list(new CSkinListCtrl(this)),
      m_status(new CColorStaticST(this)) {
    setObjectName(QStringLiteral("fanuc0iPlcIoPrm"));
    fanuc0i::SetUpPmcPage(*this, *m_list, *m_status);
    static const int kWidths[] = {90, 10, 90, 5};
    for (int c = 0; c < 4; ++c) m_list->InsertColumn(c, "", LVCFMT_LEFT, kWidths[c]);
    m_list->SetColumnCount(4);
}

void CFanuc0iPagePLCIOPrm::OnInitDialog(const std::string& path) {
    // An empty path selects the default file in the program folder; a given one is used unchanged.
    m_program.LoadItems(path.empty() ? kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "fanuc0im", "pmc_param", "pmc_io_prm.ini")) : path);
    DrawList();
}

void CFanuc0iPagePLCIOPrm::SetPageFont(const QFont& font) {
    m_list->setFont(font);
    m_status->setFont(font);
}

const std::string& CFanuc0iPagePLCIOPrm::StatusText() const { return m_program.StatusText(); }

void CFanuc0iPagePLCIOPrm::UpdateSoftKeys() {
    // DrawList comes through here on each redraw, so a host without captions must be harmless.
    if (!m_host.setCaption) return;
    const auto captions = m_program.Captions();
    // Keys count from 1, captions from 0. Keys 6 and 7 don't depend on the current item.
    for (int n = 1; n <= 5; ++n) m_host.setCaption(n, captions[size_t(n - 1)]);
    m_host.setCaption(6, "");
    m_host.setCaption(7, "+");
}

void CFanuc0iPagePLCIOPrm::UpdateHeader() {
    if (m_host.setHeader) m_host.setHeader(fanuc0i::CPmcIoProgram::kTitle, "MONIT", m_program.RunText());
}

// Also runs on each resize, since it sets the geometry of the list and the status line.
void CFanuc0iPagePLCIOPrm::DrawList() {
    UpdateSoftKeys();
    m_list->DeleteAllItems();
    const auto rows = m_program.ListRows();
    for (size_t r = 0; r < rows.size(); ++r) {
        m_list->InsertItem(int(r), rows[r][0]);
        m_list->SetItemText(int(r), 1, rows[r][1]);
        m_list->SetItemText(int(r), 2, rows[r][2]);
    }
    // Each item takes two rows, so item 3 has its cursor on row 6.
    m_list->SetCursorCell(2 * m_program.CurrentItem(), m_program.CursorColumn());
    // The list is centred with a sixth of the width free on either side: a page of 300 by 180
    // gives a list at 50, 20 that is 200 wide and 140 high, with the status line below it at 160.
    m_list->setGeometry(width() / 6, 20, 2 * width() / 3, std::max(height() - 40, 0));
    m_status->SetText(m_program.StatusText(), false);
    m_status->setGeometry(0, std::max(height() - 20, 0), width(), 15);
    m_list->update();
}

void CFanuc0iPagePLCIOPrm::OnExec() {
    // The status text may change with the execution, and DrawList fetches it afterwards.
    m_program.OnExec();
    DrawList();
}

void CFanuc0iPagePLCIOPrm::OnCancelExec() {
    m_program.OnCancelExec();
    DrawList();
}

void CFanuc0iPagePLCIOPrm::OnChoose(int n) {
    m_program.OnChoose(n);
    DrawList();
}

void CFanuc0iPagePLCIOPrm::OnCursorUp() {
    m_program.OnCursorUp();
    DrawList();
}

void CFanuc0iPagePLCIOPrm::OnCursorDown() {
    m_program.OnCursorDown();
    DrawList();
}

void CFanuc0iPagePLCIOPrm::OnCursorLeft() {
    m_program.OnCursorLeft();
    DrawList();
}

void CFanuc0iPagePLCIOPrm::OnCursorRight() {
    m_program.OnCursorRight();
    DrawList();
}

void CFanuc0iPagePLCIOPrm::OnInput() {
    // Without the callback there is no text to read, and calling an empty std::function would
    // throw.
    if (!m_host.takeKeyIn) return;
    // The host empties the line as it hands over the text, so it can be read just once for each
    // key.
    m_program.OnInput(m_host.takeKeyIn());
    DrawList();
}

void CFanuc0iPagePLCIOPrm::resizeEvent(QResizeEvent*) { DrawList(); }
