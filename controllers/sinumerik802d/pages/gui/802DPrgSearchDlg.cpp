/*
 * Takes a text or a line number in one input field and carries the search out in the text window
 * of the view it was given; the choice box says how the input is read. m_focus sends the keys to
 * the field or to the choice. Execute leaves the form filled, so emptying it takes a call to
 * Cancel. The number parser at the top also serves the search dialog of the program area.
 */
#include "controllers/sinumerik802d/pages/gui/802DPrgSearchDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "controllers/sinumerik802d/pages/gui/802DPrgBlkSearchDlg.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SComboBox.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "ui/ColorStaticST.h"

#include <QPainter>

#include <charconv>

namespace {
const kt::COLORREF kGrey = kt::RGB(192, 192, 192);
const kt::COLORREF kBlue = kt::RGB(30, 80, 130);
const kt::COLORREF kWhite = kt::RGB(255, 255, 255);
const kt::COLORREF kBlack = kt::RGB(0, 0, 0);

std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }
}  // namespace

// Reads the number at the start of the text and ignores what follows it: "12N" gives 12 and "-3"
// gives -3. Empty text, text that starts with a letter and a number too large for int all give 0,
// the same as a typed 0.
int SearchLineNumber(const std::string& text) {
    int n = 0;
    // std::from_chars does not skip leading blanks, so they are passed over first.
    const char* begin = text.data();
    while (begin < text.data() + text.size() && *begin == ' ') ++begin;
    if (std::from_chars(begin, text.data() + text.size(), n).ec != std::errc()) return 0;
    return n;
}

C802DPrgSearchDlg::C802DPrgSearchDlg(C802DPrgBlkSearchDlg* view, QWidget* parent) : QWidget(parent), m_view(view) {
    m_font = Font802D(14);
    auto cell = [this](kt::COLORREF bk, kt::COLORREF text) {
        auto* c = new CColorStaticST(this);
        c->SetColorsAndFont(bk, text, &m_font);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return c;
    };
    m_title = cell(kGrey, kBlue);
    m_textLabel = cell(kWhite, kBlack);
    m_kindLabel = cell(kWhite, kBlack);
    m_textField = new CSIEMENS802SEdit_802DM(this);
    m_textField->setFont(m_font);
    m_choice = new CSIEMENS802SComboBox(this);
    FillChoice();
    ShowFieldColours();
}

void C802DPrgSearchDlg::ShowFieldColours() {
    const bool active = m_focus == 0;
    m_textField->sinumerik::SinumerikParameterField::SetColors(active ? kBlack : kBlue,
                                                               active ? kt::RGB(255, 0, 25) : kGrey);
    m_textField->Redraw();
}

// Execute compares the selected index with kByLine, so the order of the two entries must match
// that value.
void C802DPrgSearchDlg::FillChoice() {
    m_choice->ResetContent();
    m_choice->AddString(Text("C802SPrgSearchDlg", "REALCURSOR"));
    m_choice->AddString(Text("C802SPrgSearchDlg", "BYLINE"));
    m_choice->SetCurSel(0);
}

void C802DPrgSearchDlg::Layout() {
    m_title->setGeometry(0, 0, 400, 14);
    m_textLabel->setGeometry(10, 20, 90, 15);
    m_textField->SetWindowPosSize(200, 20, 90, 15);
    m_kindLabel->setGeometry(10, 38, 90, 15);
    m_choice->SetWindowPosSize(200, 38, 90, 15);
}

void C802DPrgSearchDlg::LoadTexts() {
    m_title->SetText(" " + Text("C802SPrgSearchDlg", "SEARCHTXT1"));
    m_textLabel->SetText(Text("802DDLG", "TITLESEARCH"));
    m_kindLabel->SetText(Text("802DDLG", "TITLESEARCHDIR"));
    // Refilling selects entry 0, so the user's selection is kept aside and restored.
    const int chosen = m_choice->GetCurSel();
    FillChoice();
    m_choice->SetCurSel(chosen);
}

std::string C802DPrgSearchDlg::TitleText() const { return m_title->GetText(); }

void C802DPrgSearchDlg::FocusText() {
    if (m_focus != 1) return;
    m_choice->Deactivate();
    m_textField->Activate();
    m_focus = 0;
    ShowFieldColours();
}

void C802DPrgSearchDlg::FocusChoice() {
    if (m_focus != 0) return;
    m_textField->Deactivate();
    m_choice->Activate();
    m_focus = 1;
    ShowFieldColours();
}

void C802DPrgSearchDlg::CaretLeft() {
    if (m_focus == 0) m_textField->CursorLeft();
}
void C802DPrgSearchDlg::CaretRight() {
    if (m_focus == 0) m_textField->CursorRight();
}
void C802DPrgSearchDlg::Backspace() {
    if (m_focus == 0) m_textField->Backspace();
}
void C802DPrgSearchDlg::DeleteChar() {
    if (m_focus == 0) m_textField->DeleteChar();
}
void C802DPrgSearchDlg::InsertChar(int ch) {
    if (m_focus == 0) m_textField->TypeChar(char(ch));
}

void C802DPrgSearchDlg::NextChoice() {
    if (m_focus != 1 || m_choice->GetCount() == 0) return;
    // Steps round the list: with two entries 0 goes to 1 and 1 back to 0. The test above rules out
    // a remainder by zero.
    m_choice->SetCurSel((m_choice->GetCurSel() + 1) % m_choice->GetCount());
    m_choice->Redraw();
}

// Resets the contents, but neither the focus nor the cursor of the view.
void C802DPrgSearchDlg::Cancel() {
    m_textField->Clear();
    m_textField->Redraw();
    m_choice->SetCurSel(0);
    m_choice->Redraw();
}

// Returns false in one case, a line search without a usable number. A text search returns true
// whether or not the text is found, and also without a view.
bool C802DPrgSearchDlg::Execute() {
    CSIEMENS802SPrgRichEdit* view = m_view ? m_view->View() : nullptr;
    if (m_choice->GetCurSel() == kByLine) {
        const int n = SearchLineNumber(m_textField->m_strText);
        // 0 ends the search here, whereas the program area's dialog passes it on as a move to the
        // last line.
        if (n == 0) return false;
        // SetCursorLine counts from 0, so a typed 12 goes in as 11.
        if (view) view->SetCursorLine(n - 1);
    } else if (view) {
        view->SearchText(m_textField->m_strText);
    }
    if (view) view->Redraw();
    return true;
}

void C802DPrgSearchDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
