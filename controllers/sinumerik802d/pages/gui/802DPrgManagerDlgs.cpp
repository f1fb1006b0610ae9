/*
 * Builds and paints the windows of the program manager from coloured labels, radio buttons and
 * input fields. The constructors create the child controls, Layout places them, and the Set and
 * Show methods write the texts; no key is handled here. A form creates just the controls of its
 * own kind and leaves the other pointers null, so the Show method called must match the kind.
 */
#include "controllers/sinumerik802d/pages/gui/802DPrgManagerDlgs.h"

#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "platform/Codepage.h"
#include "ui/ColorStaticST.h"

#include <QPainter>

namespace {
const kt::COLORREF kGrey = kt::RGB(192, 192, 192);
const kt::COLORREF kWhite = kt::RGB(255, 255, 255);
const kt::COLORREF kBlack = kt::RGB(0, 0, 0);
const kt::COLORREF kBlue = kt::RGB(30, 80, 130);
const kt::COLORREF kRed = kt::RGB(255, 0, 25);
}  // namespace

// ---- rows ----------------------------------------------------------------------------------------

C802DRowsDlg::C802DRowsDlg(bool scrollBar, QWidget* parent) : QWidget(parent) {
    m_normal = Font802D(15);
    m_bold = Font802D(15);
    m_bold.setBold(true);
    auto cell = [this](kt::COLORREF bk, const QFont* font) {
        auto* c = new CColorStaticST(this);
        c->SetColorsAndFont(bk, kBlack, font);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return c;
    };
    for (auto& h : m_headers) h = cell(kGrey, &m_normal);
    for (auto& row : m_cells)
        for (auto& c : row) c = cell(kWhite, &m_bold);
    m_memory = cell(kWhite, &m_normal);
    // Having a scroll bar is also the mark of the cycles directory: Layout tests the pointer to
    // narrow the third column.
    if (scrollBar) {
        m_scroll = new CSIMENSScrollBar_802DM(this);
        m_scroll->SetBkColor(kGrey);
    }
}

void C802DRowsDlg::Layout() {
    const bool cycles = m_scroll != nullptr;
    m_headers[0]->setGeometry(0, 0, 150, 20);
    m_headers[1]->setGeometry(150, 0, 100, 20);
    m_headers[2]->setGeometry(250, 0, 205, 20);
    for (int r = 0; r < 16; ++r) {
        // Row 15 starts at 21 + 15 * 15 = 246 and ends at 261, one pixel above the memory line at
        // 262.
        const int y = kRowTop + kRowHeight * r;
        m_cells[size_t(r)][0]->setGeometry(0, y, 150, kRowHeight);
        m_cells[size_t(r)][1]->setGeometry(150, y, 100, kRowHeight);
        // Beside the scroll bar the column ends at 250 + 189 = 439, one pixel short of the bar;
        // otherwise it runs to the edge at 455.
        m_cells[size_t(r)][2]->setGeometry(250, y, cycles ? 189 : 205, kRowHeight);
    }
    m_memory->setGeometry(0, 262, 455, 27);
    if (m_scroll) {
        m_scroll->SetWindowPosSize(440, 20, 15, 241);
        m_scroll->raise();
    }
}

void C802DRowsDlg::SetHeaders(const std::string& name, const std::string& type, const std::string& length,
                              const std::string& memory) {
    m_headers[0]->SetText(name);
    m_headers[1]->SetText(type);
    m_headers[2]->SetText(length);
    m_memory->SetText(memory);
}

// Keeps a copy of each cell's text and writes to the label only when the text differs, as the page
// sends all sixteen rows again after a cursor move. A row outside 0 to 15 is ignored.
void C802DRowsDlg::SetRow(int r, const std::string& name, const std::string& type, const std::string& length) {
    if (r < 0 || r >= 16) return;
    const std::string texts[3] = {name, type, length};
    for (int c = 0; c < 3; ++c) {
        if (m_texts[size_t(r)][size_t(c)] == texts[c]) continue;
        m_texts[size_t(r)][size_t(c)] = texts[c];
        m_cells[size_t(r)][size_t(c)]->SetText(texts[c]);
    }
}

// r must be 0 to 15 and column 0 to 2, as both index the array directly. The text is the copy kept
// by SetRow.
const std::string& C802DRowsDlg::CellText(int r, int column) const { return m_texts[size_t(r)][size_t(column)]; }

// Repaints two rows at most, the old cursor row white and the new one grey. From -1 to 5 the range
// test skips the first paint and row 5 turns grey; from 5 to -1 row 5 just turns white.
void C802DRowsDlg::SetCursorRow(int r) {
    if (r == m_cursor) return;
    auto paint = [this](int row, kt::COLORREF bk) {
        if (row < 0 || row >= 16) return;
        for (CColorStaticST* c : m_cells[size_t(row)]) c->SetBkColor(bk);
    };
    paint(m_cursor, kWhite);
    paint(r, kGrey);
    m_cursor = r;
}

void C802DRowsDlg::SetScroll(int maximum, int position) {
    if (!m_scroll) return;
    m_scroll->SetRange(0, maximum);
    m_scroll->SetPos(position);
}

void C802DRowsDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The dark ground shows where no cell lies, such as the pixel line between the titles and row
    // 0, and so forms the dividing lines.
    p.fillRect(rect(), QColor(30, 30, 30));
}

// ---- forms ---------------------------------------------------------------------------------------

C802DFileFormDlg::C802DFileFormDlg(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    m_font = Font802D(15);
    m_font.setWeight(QFont::Medium);
    auto cell = [this](kt::COLORREF bk, kt::COLORREF text) {
        auto* c = new CColorStaticST(this);
        c->SetColorsAndFont(bk, text, &m_font);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return c;
    };
    m_title = cell(kGrey, kBlue);
    // The other titles begin with their own blanks.
    if (kind == kNew) m_title->setContentsMargins(4, 0, 0, 0);
    // The delete form is complete with its title and two radio buttons. It leaves here, so Field()
    // gives null for it.
    if (kind == kDelete) {
        m_item1 = new CSiemens802DRadio(this);
        m_item2 = new CSiemens802DRadio(this);
        for (CSiemens802DRadio* item : {m_item1, m_item2}) {
            item->SetBkColor(kWhite);
            item->SetTextColor(kBlack);
            item->setFont(m_font);
        }
        return;
    }
    m_line1 = cell(kWhite, kind == kNew ? kBlue : kBlack);
    if (kind == kCopyRename) m_line2 = cell(kWhite, kBlack);
    m_field = new CSIEMENS802SEdit_802DM(this);
    m_field->setFont(m_font);
    if (kind == kNew) {
        m_field->SetColorsAndFont(kGrey, kBlue, &m_font);
        // The class name in the call picks that class's own SetColors, even if a class derived
        // from it declares another.
        m_field->sinumerik::SinumerikParameterField::SetColors(kWhite, kt::RGB(185, 100, 25));
    } else {
        m_field->SetColorsAndFont(kRed, kWhite, &m_font);
        m_field->sinumerik::SinumerikParameterField::SetColors(kWhite, kRed);
    }
    m_field->m_nState = sinumerik::InputField802D::kTyping;
}

void C802DFileFormDlg::Layout() {
    m_title->setGeometry(0, 0, 400, 18);
    switch (m_kind) {
    case kNew:
        m_line1->setGeometry(60, 30, 100, 15);
        m_field->SetWindowPosSize(60, 50, 100, 15);
        break;
    case kCopyRename:
        m_line1->setGeometry(2, 30, 200, 16);
        m_line2->setGeometry(2, 46, 200, 16);
        m_field->SetWindowPosSize(2, 62, 200, 16);
        break;
    case kDelete:
        m_item1->SetWindowPosSize(2, 30, 200, 20);
        m_item2->SetWindowPosSize(2, 50, 200, 20);
        break;
    }
}

void C802DFileFormDlg::ShowNew(const std::string& title, const std::string& label) {
    m_title->SetText(title);
    m_line1->SetText(label);
    // The typed text lives in the field, which the model was given to work on, so a redraw is
    // enough here.
    m_field->Redraw();
}

void C802DFileFormDlg::ShowCopy(const sinumerik802d::CopyRenameForm& form) {
    m_title->SetText(form.title);
    m_line1->SetText(form.asLine);
    m_line2->SetText(form.prompt);
    m_field->Redraw();
}

void C802DFileFormDlg::ShowDelete(const std::string& title, const std::string& item1, const std::string& item2,
                                  int choice) {
    m_title->SetText(title);
    m_item1->setText(kt::FromCp936(item1));
    m_item2->setText(kt::FromCp936(item2));
    // 1 selects the second item, any other value the first. The old button is unchecked before the
    // new one is checked, so the two are not on together.
    if (choice == 1) {
        m_item1->Uncheck();
        m_item2->Check();
    } else {
        m_item2->Uncheck();
        m_item1->Check();
    }
}

std::string C802DFileFormDlg::TitleText() const { return m_title->GetText(); }

// n = 1 reads the first line or choice, any other n the second. The new form has no second line
// and gives an empty string. The delete form's text comes back as UTF-8, not in the code page it
// was passed in.
std::string C802DFileFormDlg::LineText(int n) const {
    if (m_kind == kDelete) return (n == 1 ? m_item1 : m_item2)->text().toStdString();
    CColorStaticST* line = n == 1 ? m_line1 : m_line2;
    return line ? line->GetText() : std::string();
}

void C802DFileFormDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kWhite));
    p.setPen(kt::ToQColor(kGrey));
    // drawRect with a thin pen covers one pixel more than the rectangle's size. Without the -1 the
    // right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
