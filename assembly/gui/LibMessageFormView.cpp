/*
 * Keeps the lab's messages and lists those that pass the current filter, or shows the tool dialog
 * in their place. The deque holds the messages, newest first, and the tree is a view of it that
 * can be rebuilt at any time. A new message enters the deque first and gets a row if the filter
 * lets it through. A change of filter or colours, or clearing, ends in Rebuild(), because a row's
 * colours are fixed when it is inserted.
 */
#include "assembly/gui/LibMessageFormView.h"

#include "assembly/gui/LibEleSelectBar.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QString BarText(const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark("CMessageBar", key)); }

// The red byte is the lowest, the reverse of QRgb: 0x0000FF is pure red and 0x008000 a mid green.
QColor FromColorRef(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

unsigned ToColorRef(const QColor& c) { return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16; }

}  // namespace

CLibMessageFormView::CLibMessageFormView(QWidget* parent) : QWidget(parent) {
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnCount(4);
    m_list->header()->setDefaultAlignment(Qt::AlignCenter);
    m_list->header()->setStretchLastSection(true);
    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = new QPushButton(this);
        m_buttons[i]->setFlat(true);
        // The button's index is captured by value and added to ID_ALL, so the buttons must stay in
        // the order of the Command ids; the captions in ApplyTexts() follow the same order.
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { OnCommand(ID_ALL + i); });
    }
    ApplyTexts();
    m_toolDialog = new CLibEleToolSelectDlg(this);
    // Comes last because SetMode() touches the list, the buttons and the tool dialog, which must
    // all exist by then.
    SetMode(m_mode);
}

void CLibMessageFormView::ApplyTexts() {
    m_list->setHeaderLabels({BarText("LIST_COL1"), BarText("LIST_COL2"), BarText("LIST_COL3"), BarText("LIST_COL4")});
    static const char* const kKeys[] = {"BUTTON_ALL", "BUTTON_NORMAL", "BUTTON_WARNING", "BUTTON_ERROR", "BUTTON_CLEAR"};
    for (int i = 0; i < 5; ++i) m_buttons[i]->setText(BarText(kKeys[i]));
}

void CLibMessageFormView::resizeEvent(QResizeEvent*) { Layout(); }

void CLibMessageFormView::Layout() {
    const int r = width(), b = height();
    m_list->setGeometry(2, 2, std::max(1, r - 4), std::max(1, b - 30));
    const int w = m_list->width();
    // The first three columns get 15 percent each and the stretched last one takes the rest: a
    // list 400 wide gives 60, 60 and 60, and about 220 for the text.
    for (int c = 0; c < 3; ++c) m_list->setColumnWidth(c, w * 15 / 100);
    for (int i = 0; i < 5; ++i) m_buttons[i]->setGeometry(2 + 42 * i, b - 26, 40, 24);
    m_toolDialog->setGeometry(0, 0, r, b);
    // Qt holds back the resize event of a hidden widget until it is shown, so the dialog's layout
    // is run directly.
    m_toolDialog->Layout();
}

// Mode 0 shows the list with its buttons, mode 1 the tool dialog; another value hides both. The
// messages and the filter are untouched, so the list is up to date when mode 0 returns.
void CLibMessageFormView::SetMode(int mode) {
    m_mode = mode;
    m_toolDialog->setVisible(mode == 1);
    m_list->setVisible(mode == 0);
    for (QPushButton* b : m_buttons) b->setVisible(mode == 0);
}

// The message is kept even when the filter hides it, so that a later switch of filter can list it.
void CLibMessageFormView::AddMessage(const AssemblyMsg& message) {
    m_messages.push_front(message);
    if (m_filter == 0 || m_filter == message.m_kind) InsertRow(message);
}

CLibMessageFormView::Colours CLibMessageFormView::ColoursOf(int kind) const {
    switch (kind) {
    case 1: return m_normal;
    case 2: return m_warning;
    case 3: return m_error;
    default: return m_plain;
    }
}

void CLibMessageFormView::InsertRow(const AssemblyMsg& message) {
    auto* item = new QTreeWidgetItem({kt::FromCp936(message.m_time), kt::FromCp936(message.m_element), kt::FromCp936(message.m_tool),
                                      kt::FromCp936(message.m_text)});
    // Each row takes the colours of its own message.
    const Colours colours = ColoursOf(message.m_kind);
    for (int c = 0; c < 4; ++c) {
        item->setForeground(c, FromColorRef(colours.text));
        item->setBackground(c, FromColorRef(colours.background));
        item->setData(c, Qt::UserRole, message.m_kind);
        item->setTextAlignment(c, c == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    // Inserting at the top keeps the newest row first, and the tree takes ownership of the item.
    m_list->insertTopLevelItem(0, item);
}

// Walks from the oldest message to the newest, because InsertRow() puts each row above the last.
// With c, b, a in the deque the rows go in as a, b, c, and c ends on top.
void CLibMessageFormView::Rebuild() {
    m_list->clear();
    for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it)
        if (m_filter == 0 || m_filter == it->m_kind) InsertRow(*it);
}

// A filter id becomes a message kind by its distance from ID_ALL: 882 gives 2, warnings, and 880
// gives 0, which lets all kinds through. Clearing empties the deque but leaves the filter as it
// is.
void CLibMessageFormView::OnCommand(int id) {
    if (id >= ID_ALL && id <= ID_ERROR) m_filter = id - ID_ALL;
    else if (id == ID_CLEAR) m_messages.clear();
    else return;
    Rebuild();
}

void CLibMessageFormView::SetNormalColours(unsigned background, unsigned text) {
    m_normal = {background, text};
    Rebuild();
}

void CLibMessageFormView::SetWarningColours(unsigned background, unsigned text) {
    m_warning = {background, text};
    Rebuild();
}

void CLibMessageFormView::SetErrorColours(unsigned background, unsigned text) {
    m_error = {background, text};
    Rebuild();
}

int CLibMessageFormView::RowCount() const { return m_list->topLevelItemCount(); }

// A row outside the list yields an empty string, since topLevelItem() returns null for it.
std::string CLibMessageFormView::RowText(int row, int column) const {
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item ? kt::ToCp936(item->text(column)) : std::string();
}

// Column 0 speaks for the whole row, as InsertRow() colours all four alike. A missing row gives 0,
// the same value as black text.
unsigned CLibMessageFormView::RowTextColour(int row) const {
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item ? ToColorRef(item->foreground(0).color()) : 0;
}
