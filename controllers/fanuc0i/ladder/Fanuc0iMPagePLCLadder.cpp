/*
 * Hosts the ladder logic of CLadderListModel in a Qt widget: key and soft-key calls go to the
 * model first, then a repaint shows either the ladder or the child list of functional
 * instructions, as the model's listMode says. The hosting unit drives the page and supplies
 * callbacks through Host; they may be unset and are tested before each call. OnInitDialog loads
 * the ladder and styles the list, and Layout then gives the list its columns and rows.
 */
#include "controllers/fanuc0i/ladder/Fanuc0iMPagePLCLadder.h"

#include "controllers/fanuc0i/ladder/FunctionElementList.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FontMap.h"
#include "ui/CNCListCtrl.h"

#include <QPainter>

namespace {
constexpr kt::COLORREF kPageColour = kt::RGB(192, 195, 203);
constexpr int kColumnsShown = 8;
constexpr int kRowsPerColumn = 15;
}  // namespace

CFanuc0iMPagePLCLadder::CFanuc0iMPagePLCLadder(Host host, QWidget* parent)
    : QWidget(parent), m_host(std::move(host)), m_list(new CCNCListCtrl(this)) {
    setObjectName(QStringLiteral("fanuc0iPlcLadder"));
    // Mouse events pass through the page and its list to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_list->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_list->SetMouseInput(false);
    m_list->hide();
}

std::string CFanuc0iMPagePLCLadder::LadderPath() { return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "PLC.ini")); }

void CFanuc0iMPagePLCLadder::OnInitDialog(const std::string& path) {
    m_model.LoadLadder(path.empty() ? LadderPath() : path);
    m_model.FindCurrentNet();
    m_list->SetColors(kt::RGB(0, 0, 0), kPageColour, kPageColour, kt::RGB(0, 0, 0), kt::RGB(0, 0, 0), kt::RGB(255, 255, 255));
    m_list->SetListFont(kt::MappedFont("Times New Roman", 12));
    m_list->SetRowHeight(12);
    m_list->InitFlatScrollBar();
    // LoadLadder leaves both modes alone, so the starting state, display mode with the ladder in
    // view, is set here.
    m_model.displayMode = 1;
    m_model.listMode = 0;
}

void CFanuc0iMPagePLCLadder::Refresh() {
    UpdateSoftKeys();
    if (m_host.highlightSoftKey) m_host.highlightSoftKey(m_model.HighlightedKey(m_host.millHost));
}

void CFanuc0iMPagePLCLadder::UpdateSoftKeys() {
    if (!m_host.setCaption) return;
    const auto keys = m_model.Captions(m_host.millHost);
    for (int n = 1; n <= 5; ++n) m_host.setCaption(n, keys[size_t(n - 1)]);
}

void CFanuc0iMPagePLCLadder::Layout(int x, int y, int width, int height) {
    // Hidden while it is rebuilt; the next Repaint or paintEvent shows it again if the list mode
    // is on.
    m_list->hide();
    m_list->setGeometry(0, 0, width, height);
    // Columns of an earlier layout go first, so a second call does not pile up eight more.
    while (m_list->DeleteColumn(0)) {
    }
    for (int c = 0; c < kColumnsShown; ++c) {
        // The first NAME/NO. pair is wider than the others: a width of 640 gives two columns of 83
        // and six of 77.
        const int w = c < 2 ? width / 8 + 3 : width / 8 - 3;
        m_list->InsertColumn(c, c % 2 == 0 ? "NAME" : "NO.", 0, w);
    }
    FillFunctionList();
    setGeometry(x, y, width, height);
}

// Fills four NAME/NO. pairs from top to bottom, 15 entries each, under a heading row, so at most
// 60 entries are shown and the rest are dropped. Entry 17 lands in row 17 % 15 + 1 = 3, columns 2
// and 3.
void CFanuc0iMPagePLCLadder::FillFunctionList() {
    m_list->DeleteAllItems();
    m_list->InsertItem(0, "NAME");
    for (int c = 0; c < kColumnsShown; ++c) m_list->SetItemText(0, c, c % 2 == 0 ? "NAME" : "NO.");
    std::vector<std::pair<std::string, int>> entries;
    if (m_host.functionList) {
        entries = m_host.functionList();
    } else {
        ladder::FunctionElements().LoadOnce();
        for (const auto& e : ladder::FunctionElements().Entries()) entries.emplace_back(e.name, e.number);
    }
    for (size_t n = 0; n < entries.size() && n < size_t(kColumnsShown / 2 * kRowsPerColumn); ++n) {
        const int row = int(n % kRowsPerColumn) + 1, column = 2 * int(n / kRowsPerColumn);
        // The first 15 entries create the rows; later ones fill further columns of rows that
        // already exist.
        if (n < size_t(kRowsPerColumn)) m_list->InsertItem(row, "");
        m_list->SetItemText(row, column, entries[n].first);
        m_list->SetItemText(row, column + 1, std::to_string(entries[n].second));
    }
}

void CFanuc0iMPagePLCLadder::OnKeyInput() {
    if (!m_host.keyInText) return;
    // The key-in line is cleared only when the model took the text, so a blank line stays as it
    // is.
    if (m_model.OnKeyInput(m_host.keyInText()) && m_host.clearKeyIn) m_host.clearKeyIn();
    Repaint();
}

void CFanuc0iMPagePLCLadder::OnSoftKey(int n) {
    m_model.OnSoftKey(n);
    Repaint();
}

void CFanuc0iMPagePLCLadder::Then(void (CLadderListModel::*step)()) {
    (m_model.*step)();
    Repaint();
}

void CFanuc0iMPagePLCLadder::Repaint() {
    m_list->setVisible(m_model.listMode != 0);
    update();
}

void CFanuc0iMPagePLCLadder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kPageColour));
    // Set here as well as in Repaint, because OnInitDialog and callers of Model() can change
    // listMode without a Repaint.
    m_list->setVisible(m_model.listMode != 0);
    if (m_model.listMode) return;
    m_model.Paint(p, m_host.highlightSelected && m_host.highlightSelected());
}
